/*
 * Checks which reminder NotificationManager leaves behind each time its scene starts. A start
 * clears displayed notifications, registers the channel, sends a reminder and asks for its status;
 * if that is Scheduled, it cancels everything and sends the same reminder again. The first tests
 * read these calls from ScriptedNotifications, the later ones look at the results in
 * LocalNotificationService. Time is the device clock, which the tests set by hand, and the service
 * has to be chosen with use() before startScene().
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/LocalNotificationService.h"
#include "game/core/TranslatorManager.h"
#include "game/services/NotificationManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptedNotifications.h"

namespace dj::testing {
namespace {

LocalDateTime at(const char* iso) {
    return LocalDateTime::parseIso8601(iso).value();
}

// A scene that holds a NotificationManager, as GameScene does, in English,
// on a clock the test sets.
class NotificationManagerTest : public EngineFixture {
  protected:
    NotificationManagerTest() {
        // The texts compared below are the English ones, so the language may not depend on the
        // machine.
        device.setLanguage("en");
        device.setLocalNow(at("2025-03-01T12:00:00"));
        world.lend(&translations);
        // The scene is only registered here and not loaded, which leaves each test time to choose
        // its service first.
        world.registerScene("GameScene", [](World& w) {
            w.createObject("NotificationManager").addComponent<NotificationManager>();
        });
    }

    // Loads the scene (again) and lets it start.
    void startScene() {
        // Every call creates a new manager, so calling it twice stands for two starts of the game.
        world.loadScene("GameScene");
        step(2);
    }
    // The world keeps the address only, so the service has to live until it is replaced or taken
    // out.
    void use(NotificationService& service) { world.setNotifications(&service); }
    Translations translations;
};

// The status is asked for the reminder just sent, number 1. Only Scheduled leads to more:
// cancelling all removes both this reminder and older ones, and sending it again as number 2
// leaves exactly one. For the other statuses nothing is cancelled and the first one stands.
TEST_F(NotificationManagerTest, OrderOfOperationsByTheStatusTheServiceReports) {
    const std::vector<std::string> common = {"cancel displayed", "channel channel_id", "send 1 channel_id",
                                             "status 1"};
    struct Case {
        NotificationStatus status;
        std::vector<std::string> then;
    };
    for (const Case& c : {Case{NotificationStatus::Scheduled, {"cancel all", "send 2 channel_id"}},
                          Case{NotificationStatus::Unknown, {}}, Case{NotificationStatus::Delivered, {}},
                          Case{NotificationStatus::Unavailable, {}}}) {
        // A new service in each round starts with an empty call list and numbers its reminders
        // from 1 again.
        ScriptedNotifications service;
        service.status = c.status;
        use(service);
        startScene();
        std::vector<std::string> expected = common;
        expected.insert(expected.end(), c.then.begin(), c.then.end());
        EXPECT_EQ(service.calls, expected) << static_cast<int>(c.status);
        if (c.status == NotificationStatus::Scheduled) {
            ASSERT_EQ(service.sent.size(), 2u);
            // Equality also covers the texts and the icon, so the variant is drawn once per start
            // and not anew for the second send.
            EXPECT_EQ(service.sent[1], service.sent[0]) << "the same reminder is sent again";
        }
        // The service ends with this round, so the world must let go of it first.
        world.setNotifications(nullptr);
    }
}

TEST_F(NotificationManagerTest, TheChannelAndTheReminderCarryTheirValues) {
    ScriptedNotifications service;
    use(service);
    startScene();
    ASSERT_EQ(service.channels.size(), 1u);
    const NotificationChannel& channel = service.channels[0];
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Notifications Channel");
    EXPECT_EQ(channel.description, "Reminder notifications");
    EXPECT_EQ(static_cast<int>(channel.importance), 3);
    EXPECT_EQ(static_cast<int>(channel.lockScreenVisibility), 0);
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration);
    EXPECT_TRUE(channel.vibrationPattern.empty());

    // Everything but the variant's texts and large icon is the same in each.
    const Notification& sent = service.sent.at(0);
    // Title, text and large icon are copied from the sent reminder because they vary at random.
    // The comparison then covers all the other fields, and those not set here must have kept their
    // defaults.
    Notification expected;
    expected.title = sent.title;
    expected.text = sent.text;
    expected.largeIcon = sent.largeIcon;
    expected.smallIcon = "app_icon_small";
    // One day after the noon that the fixture sets on the device clock.
    expected.fireTime = at("2025-03-02T12:00:00");
    expected.style = NotificationStyle::BigText;
    expected.number = 1;
    EXPECT_EQ(sent, expected);
}

TEST_F(NotificationManagerTest, AllThreeVariantsOccurAboutEquallyOftenWithTheirTexts) {
    ScriptedNotifications service;
    use(service);
    startScene();
    auto& manager = *world.findComponent<NotificationManager>();
    // Keyed by the large icon, so a title or text paired with the wrong icon is caught.
    const std::map<std::string, std::pair<std::string, std::string>> variants = {
        {"app_icon_large_trampoline",
         {"Ready to jump higher?", "Your perfect landings are waiting. Come back and chain a combo!"}},
        {"app_icon_large_character",
         {"New worlds to explore", "Collect stars to unlock new characters and worlds."}},
        {"app_icon_large_reminder",
         {"We miss you!", "The platforms keep drifting. How high can you jump today?"}},
    };
    std::map<std::string, int> seen;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        const Notification n = manager.getRandomAndroidNotif();
        ++seen[n.largeIcon];
        ASSERT_TRUE(variants.contains(n.largeIcon)) << n.largeIcon;
        EXPECT_EQ(std::make_pair(n.title, n.text), variants.at(n.largeIcon));
    }
    // The count comes first because a variant that never occurs has no entry and the loop below
    // would not miss it. One standard deviation is the root of 3000 x 1/3 x 2/3, about 25.8, so
    // three make 77.5, rounded up to 78.
    ASSERT_EQ(seen.size(), 3u);
    // 3 standard deviations of a binomial(3000, 1/3) either side of 1000.
    for (const auto& [icon, count] : seen) EXPECT_NEAR(count, kDraws / 3, 78) << icon;
}

// ---------------------------------------------------------------- with the desktop's service

class WithLocalService : public NotificationManagerTest {
  protected:
    // Writes down what the desktop would show and close.
    struct Screen : NotificationPresenter {
        void show(int id, const Notification&) override { lines.push_back("show " + std::to_string(id)); }
        void close(int id) override { lines.push_back("close " + std::to_string(id)); }
        std::vector<std::string> lines;
    };

    // Calling it again within a test plays a restart of the app: a new service takes over and
    // load() brings back what the former one kept. use() must follow, as the world still points to
    // the old service.
    void open(LocalNotificationSettings settings = {}) {
        service = std::make_unique<LocalNotificationService>(device, &screen, settings);
        service->load();
        use(*service);
    }
    // The base class cleans up first, while the service that the world points to still exists.
    void TearDown() override {
        NotificationManagerTest::TearDown();
        service.reset();
    }

    Screen screen;
    std::unique_ptr<LocalNotificationService> service;
};

// The first reminder is due on 2 March at 12:00. The second start finds its own reminder
// scheduled, cancels both and sends one due at 13:00.
TEST_F(WithLocalService, TwoStartsAnHourApartLeaveOneReminderDueADayAfterTheSecond) {
    open();
    startScene();
    device.setLocalNow(at("2025-03-01T13:00:00"));
    startScene();
    ASSERT_EQ(service->pending().size(), 1u);
    EXPECT_EQ(service->pending()[0].notification.fireTime.iso8601(), "2025-03-02T13:00:00");
    EXPECT_EQ(service->pending()[0].channel, "channel_id");

    // And so it stays when the app starts again later.
    open();
    // No scene is started after reopening, so this reminder can only come from what was stored.
    ASSERT_EQ(service->pending().size(), 1u);
    EXPECT_EQ(service->pending()[0].notification.fireTime.iso8601(), "2025-03-02T13:00:00");
}

TEST_F(WithLocalService, WhereTheStatusIsUnknownEachStartAddsAReminderAndCancelsNone) {
    // With this setting the service does not tell the status, so the branch that cancels is not
    // taken and the reminders pile up: 1, 2, 3.
    open({false});
    for (int start = 1; start <= 3; ++start) {
        startScene();
        EXPECT_EQ(service->pending().size(), static_cast<std::size_t>(start));
    }
}

TEST_F(WithLocalService, AShownReminderIsRemovedAtTheNextStart) {
    open();
    startScene();
    // The number is read and not assumed, because a single start may send twice.
    const int first = service->pending().at(0).id;
    // Half an hour past the due time of 12:00. The tick that follows is only one second long, so
    // the device clock decides what is due.
    device.setLocalNow(at("2025-03-02T12:30:00"));
    service->tick(1.0);
    EXPECT_EQ(screen.lines, std::vector<std::string>{"show " + std::to_string(first)});
    startScene();
    // Closing comes from the start's first action, clearing displayed notifications. The new
    // reminder is due a day after this start, at 12:30 on 3 March.
    EXPECT_EQ(screen.lines.at(1), "close " + std::to_string(first));
    ASSERT_EQ(service->notifications().size(), 1u);
    EXPECT_EQ(service->pending().at(0).notification.fireTime.iso8601(), "2025-03-03T12:30:00");
}

}  // namespace
}  // namespace dj::testing
