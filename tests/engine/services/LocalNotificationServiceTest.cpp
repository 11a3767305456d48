/*
 * Runs a notification service against a clock the test sets, a presenter that records its calls,
 * and a real file in a temporary folder. The service is sent notifications, then destroyed and
 * rebuilt over the same folder, so what the second instance knows has come through the file. Time
 * moves when a test sets the clock, and a due notification appears on the next load, send or full
 * second of ticks. The later tests leave the service out and check the file's text format and the
 * date text it relies on directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/services/LocalNotificationService.h"
#include "engine/services/NotificationFile.h"

namespace dj {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kHour = 3600;

LocalDateTime at(const char* iso) {
    return LocalDateTime::parseIso8601(iso).value();
}

// Writes down what the desktop would show and close.
class Screen : public NotificationPresenter {
  public:
    void show(int id, const Notification& n) override {
        lines.push_back("show " + std::to_string(id) + " " + n.title);
    }
    void close(int id) override { lines.push_back("close " + std::to_string(id)); }
    // Empties the record as it returns it, so an expectation sees just the calls made since the
    // last take. Reading lines directly leaves them in place for the next check.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

NotificationChannel channel(const std::string& id = "channel_id") {
    NotificationChannel c;
    c.id = id;
    c.name = "Notifications Channel";
    c.description = "Reminder notifications";
    return c;
}

// Gives equal notifications for equal arguments, so a test can rebuild the one it sent and compare
// it whole with what came back from the file.
Notification reminder(const std::string& title, LocalDateTime fire) {
    Notification n;
    n.title = title;
    n.text = "Come back!";
    n.smallIcon = "app_icon_small";
    n.largeIcon = "app_icon_large_reminder";
    n.fireTime = fire;
    n.style = NotificationStyle::BigText;
    n.number = 1;
    return n;
}

// A data folder of its own, a clock the test sets, and a service over them
// that the test can start again, as a new run of the app would.
class LocalNotificationServiceTest : public ::testing::Test {
  protected:
    LocalNotificationServiceTest() {
        // The process number and the test's name keep test processes running side by side out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("driftjump-notify-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        device.setDataPath(dir.string());
        // The clock must be set before the first restart, because loading compares fire times with
        // it and delivers what is due.
        now(at("2025-03-01T12:00:00"));
        restart();
    }
    ~LocalNotificationServiceTest() override { fs::remove_all(dir); }

    void now(LocalDateTime time) { device.setLocalNow(time); }
    // The settings are not remembered: a later restart() without arguments goes back to the
    // defaults. The screen is kept, so its lines run on across restarts, while a reference
    // returned earlier dangles once the service is replaced.
    LocalNotificationService& restart(LocalNotificationSettings settings = {}) {
        service = std::make_unique<LocalNotificationService>(device, &screen, settings);
        service->load();
        return *service;
    }
    // Reads the bytes unchanged. If the file cannot be opened, the result is an empty string, not
    // an error.
    std::string fileText() const {
        std::ifstream in(dir / "Notifications.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    BasicDevice device;
    Screen screen;
    // Declared last so that it is destroyed first, while the device and screen it was given still
    // exist.
    std::unique_ptr<LocalNotificationService> service;
};

TEST_F(LocalNotificationServiceTest, AScheduledNotificationOutlastsTheAppAndIsDeliveredWhenItsTimeComes) {
    service->registerChannel(channel());
    const int id = service->sendNotification(reminder("Miss you", at("2025-03-02T12:00:00")), "channel_id");
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Scheduled);
    EXPECT_TRUE(screen.take().empty());

    now(at("2025-03-02T11:59:59"));
    restart();
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Scheduled);
    ASSERT_EQ(service->pending().size(), 1u);
    // Compares the whole notification, so a field lost or altered on its way through the file
    // fails here, not just a wrong title or time.
    EXPECT_EQ(service->pending()[0].notification, reminder("Miss you", at("2025-03-02T12:00:00")));
    EXPECT_EQ(service->channels(), std::vector<NotificationChannel>{channel()});

    // The clock reaches the fire time while the app runs: the next look delivers it.
    now(at("2025-03-02T12:00:00"));
    // The clock has already reached the fire time, but half a second of ticks is too little for a
    // look; the second half brings the sum to 1.0 and the notification is shown.
    service->tick(0.5);
    EXPECT_TRUE(screen.lines.empty()) << "looks once a second";
    service->tick(0.5);
    EXPECT_EQ(screen.take(), (Lines{"show " + std::to_string(id) + " Miss you"}));
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Delivered);
    EXPECT_TRUE(service->pending().empty());

    service->cancelAllDisplayed();
    EXPECT_EQ(screen.take(), (Lines{"close " + std::to_string(id)}));
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Unknown);
    // The fresh service finds nothing, so the removal reached the file as well as memory.
    EXPECT_TRUE(restart().notifications().empty());
}

TEST_F(LocalNotificationServiceTest, ADueNotificationIsDeliveredAtStart) {
    service->registerChannel(channel());
    const int id = service->sendNotification(reminder("Jump", at("2025-03-02T12:00:00")), "channel_id");
    // Twenty hours past the fire time. Loading alone must deliver it; no tick is made in this
    // test.
    now(at("2025-03-03T08:00:00"));
    restart();
    EXPECT_EQ(screen.take(), (Lines{"show " + std::to_string(id) + " Jump"}));
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Delivered);
    // The delivered state was saved by the previous run, so this load finds the fire time past but
    // shows nothing again.
    restart();
    EXPECT_TRUE(screen.lines.empty()) << "delivered once";
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Delivered);
}

// The fire time is a local date and time: whichever way the clock jumps, the
// reminder is neither dropped nor moved; it fires when the clock reads that time.
TEST_F(LocalNotificationServiceTest, AClockThatJumpsKeepsThePendingReminder) {
    service->registerChannel(channel());
    const int id = service->sendNotification(reminder("Jump", at("2025-03-02T12:00:00")), "channel_id");

    now(at("2024-11-20T09:00:00"));  // set back by months
    restart();
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Scheduled);
    ASSERT_EQ(service->pending().size(), 1u);
    EXPECT_EQ(service->pending()[0].notification.fireTime.iso8601(), "2025-03-02T12:00:00");

    now(at("2031-01-01T00:00:00"));  // far ahead
    service->tick(1.0);
    EXPECT_EQ(screen.take(), (Lines{"show " + std::to_string(id) + " Jump"}));
    // The fire time now lies ahead once more. The stored state decides, not a fresh comparison
    // with the clock, or the reminder would turn back to scheduled and fire twice.
    now(at("2025-03-01T12:00:00"));  // and back again: delivered stays delivered
    restart();
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Delivered);
    EXPECT_EQ(service->notifications().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, CancelAllRemovesScheduledAndShownAlike) {
    service->registerChannel(channel());
    // Due an hour before the fixture's noon clock, so sending shows it at once, without a tick.
    const int shown = service->sendNotification(reminder("Old", at("2025-03-01T11:00:00")), "channel_id");
    const int later = service->sendNotification(reminder("New", at("2025-03-02T12:00:00")), "channel_id");
    EXPECT_EQ(screen.take(), (Lines{"show " + std::to_string(shown) + " Old"})) << "its time had come";
    service->cancelAll();
    // One close line for two cancelled notifications: the scheduled one was never on the screen,
    // so there is nothing to close for it.
    EXPECT_EQ(screen.take(), (Lines{"close " + std::to_string(shown)}));
    EXPECT_EQ(service->checkStatus(later), NotificationStatus::Unknown);
    EXPECT_TRUE(restart().notifications().empty());
}

TEST_F(LocalNotificationServiceTest, IdentifiersStayUniqueAcrossRunsAndUnknownChannelsDropTheNotification) {
    service->registerChannel(channel());
    const int first = service->sendNotification(reminder("A", at("2025-03-02T12:00:00")), "channel_id");
    // With no notification left in the file, the next identifier cannot be worked out from the
    // highest one present; it has to be stored by itself.
    service->cancelAll();
    restart();
    const int second = service->sendNotification(reminder("B", at("2025-03-02T12:00:00")), "channel_id");
    EXPECT_GT(second, first);
    // A notification for an unregistered channel still uses up an identifier and returns it,
    // though nothing is kept under it.
    const int dropped =
        service->sendNotification(reminder("C", at("2025-03-02T12:00:00")), "no_such_channel");
    EXPECT_GT(dropped, second);
    EXPECT_EQ(service->checkStatus(dropped), NotificationStatus::Unknown);
    EXPECT_EQ(service->notifications().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, RegisteringAChannelAgainUpdatesItAndAnUnchangedOneWritesNothing) {
    service->registerChannel(channel());
    const auto written = fs::last_write_time(dir / "Notifications.txt");
    const std::string before = fileText();
    // Puts the file's time back an hour, so that a rewrite would show even where file times are
    // too coarse to tell two quick writes apart.
    fs::last_write_time(dir / "Notifications.txt", written - std::chrono::hours(1));
    service->registerChannel(channel());
    EXPECT_EQ(fs::last_write_time(dir / "Notifications.txt"), written - std::chrono::hours(1));
    NotificationChannel renamed = channel();
    renamed.name = "Reminders";
    service->registerChannel(renamed);
    EXPECT_NE(fileText(), before);
    // One channel comes back, not two: the same id replaces the entry.
    EXPECT_EQ(restart().channels(), std::vector<NotificationChannel>{renamed});
}

TEST_F(LocalNotificationServiceTest, AServiceThatCannotTellAStatusAnswersUnknown) {
    restart({false});
    service->registerChannel(channel());
    const int id = service->sendNotification(reminder("A", at("2025-03-02T12:00:00")), "channel_id");
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Unknown);
    // The notification is still held and pending, so with this setting an Unknown status does not
    // mean that it is gone.
    EXPECT_EQ(service->pending().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, AnUnreadableFileIsSetAsideAndReplaced) {
    // Plain text without the header, three raw bytes whose length is given because the first is
    // zero, and a correct header followed by a notification line that stops after its first field.
    for (const std::string& content :
         {std::string("not a notification file\n"), std::string("\0\xff\x01", 3),
          std::string("driftjump-notifications 1\nnext-id\t2\nnotification\t1")}) {
        { std::ofstream(dir / "Notifications.txt", std::ios::binary) << content; }
        // The stream that wrote the content was closed at the end of its own block, so the load
        // reads the complete bytes.
        restart();
        EXPECT_TRUE(service->notifications().empty());
        EXPECT_FALSE(service->lastError().empty());
        ASSERT_FALSE(service->setAsidePath().empty());
        std::ifstream aside(service->setAsidePath(), std::ios::binary);
        std::ostringstream kept;
        kept << aside.rdbuf();
        EXPECT_EQ(kept.str(), content) << "kept as it was";
        EXPECT_TRUE(parseNotificationFile(fileText())) << "replaced by a readable file";
        // Clears the copy away so that the next content is set aside in a folder without one.
        fs::remove(service->setAsidePath());
    }
    // The service is the one that met the last bad content. It must go on working and saving, and
    // the channel comes first because sending to an unknown one drops the notification.
    service->registerChannel(channel());
    EXPECT_GT(service->sendNotification(reminder("A", at("2025-03-02T12:00:00")), "channel_id"), 0);
    EXPECT_EQ(restart().pending().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, AFolderThatCannotBeWrittenLeavesTheServiceWorkingFromMemory) {
    // Neither folder of this path exists, so saving fails while the data in memory stays usable.
    device.setDataPath((dir / "missing" / "folder").string());
    restart();
    service->registerChannel(channel());
    const int id = service->sendNotification(reminder("A", at("2025-03-02T12:00:00")), "channel_id");
    EXPECT_EQ(service->checkStatus(id), NotificationStatus::Scheduled);
    EXPECT_NE(service->lastError().find("cannot create"), std::string::npos) << service->lastError();
}

// ---------------------------------------------------------------- the file

NotificationFile sample() {
    NotificationFile file;
    // One above the highest identifier used below, 11; the parser refuses a file where this does
    // not hold.
    file.nextId = 12;
    NotificationChannel c = channel();
    c.importance = NotificationImportance::High;
    c.canShowBadge = true;
    c.enableVibration = true;
    c.vibrationPattern = {0, 250, 100, 250};
    c.lockScreenVisibility = LockScreenVisibility::Secret;
    // The tab in this id is also the file's field separator, so it reads back only if escaped,
    // both here and in the notification that names the channel.
    file.channels = {c, channel("other\tone")};
    // Holds a real tab, a real line break, and a backslash followed by n that must not come back
    // as a line break.
    Notification odd = reminder("Tabs\tand\nbreaks \\n stay", at("2025-12-31T23:59:59"));
    odd.text = "";
    odd.group = "g";
    odd.groupSummary = true;
    odd.sortKey = "k";
    odd.intentData = "x=1";
    odd.showTimestamp = true;
    odd.usesStopwatch = true;
    odd.shouldAutoCancel = true;
    // An alpha of 128 / 255 is written as 80 in hexadecimal, giving the #33669980 that the damaged
    // colour case looks for.
    odd.color = Color::rgb(0x336699, 128 / 255.0f);
    odd.repeatIntervalSeconds = 86400;
    odd.style = NotificationStyle::None;
    file.notifications = {
        {3, "channel_id", StoredNotification::State::Delivered, reminder("Plain", at("2025-03-02T12:00:00"))},
        {11, "other\tone", StoredNotification::State::Scheduled, odd}};
    return file;
}

TEST(NotificationFile, EveryFieldReadsBackAsWritten) {
    const NotificationFile file = sample();
    const std::string text = formatNotificationFile(file);
    const auto back = parseNotificationFile(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), file);
    // The header, the next identifier, two channels and two notifications make six; the line break
    // inside the title must be escaped or the count would be seven.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << "one line per channel and notification";
}

TEST(NotificationFile, DamagedFilesAreRefused) {
    const std::string good = formatNotificationFile(sample());
    // Counts from zero: 0 is the header, 1 the next identifier, 2 and 3 the channels, 4 and 5 the
    // notifications. The line break is dropped, so the cases add it back.
    const auto line = [&](int n) {
        std::istringstream in(good);
        std::string l;
        for (int i = 0; i <= n; ++i) std::getline(in, l);
        return l;
    };
    // Changes the first match only. Text that does not occur makes replace throw, so a change of
    // format cannot quietly turn a case into the undamaged file.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Each case spoils one thing in a file that otherwise parses. Lowering the next identifier
    // from 12 to 11, for example, makes it equal to the last notification's own, which is already
    // too low.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 5)},
        {"another version", replaced("notifications 1", "notifications 2")},
        {"no next identifier", replaced(line(1) + "\n", "")},
        {"identifier not below the next", replaced("next-id\t12", "next-id\t11")},
        {"twice the same identifier", good + line(5) + "\n"},
        {"twice the same channel", good + line(2) + "\n"},
        {"a field missing", replaced("\tbigtext", "")},
        {"a bad state", replaced("delivered", "shown")},
        {"a bad date", replaced("2025-12-31T23:59:59", "2025-02-30T10:00:00")},
        {"a bad escape", replaced("Plain", "Pl\\ain")},
        {"a negative badge", replaced("\tbigtext\t1\t", "\tbigtext\t-1\t")},
        {"an unknown line", good + "comment\tthis\n"},
        {"a bad colour", replaced("#33669980", "#3366998")},
    };
    for (const auto& [what, text] : cases) {
        const auto parsed = parseNotificationFile(text);
        // Stops here on a file that was accepted, since there would be no error to read on the
        // next line.
        ASSERT_FALSE(parsed) << what;
        EXPECT_FALSE(parsed.error().empty()) << what;
    }
}

TEST(LocalDateTimeText, Iso8601RoundTripsAndRefusesWhatIsNotADate) {
    for (const char* text :
         {"0001-01-01T00:00:01", "2024-02-29T23:59:59", "2025-03-01T12:00:00", "9999-12-31T23:59:59"})
        EXPECT_EQ(at(text).iso8601(), text);
    EXPECT_EQ(at("2025-03-01T12:00:00").plusSeconds(24 * kHour).iso8601(), "2025-03-02T12:00:00");
    // Half past eleven at night plus 3600 seconds carries through hour, day, month and year at
    // once.
    EXPECT_EQ(at("2024-12-31T23:30:00").plusSeconds(kHour).iso8601(), "2025-01-01T00:30:00");
    // Ticks count from the start of 0001-01-01, so one day later is 86400 seconds' worth.
    EXPECT_EQ(at("0001-01-02T00:00:00").ticks, 86400 * LocalDateTime::kTicksPerSecond);
    // Wrong separator, a month of one digit, 29 February outside a leap year, hour 24, year zero,
    // a trailing zone letter and minute 60 are refused, not rounded or corrected.
    for (const char* bad :
         {"", "2025-03-01 12:00:00", "2025-3-01T12:00:00", "2023-02-29T00:00:00", "2025-03-01T24:00:00",
          "0000-01-01T00:00:00", "2025-03-01T12:00:00Z", "2025-03-01T12:60:00"})
        EXPECT_FALSE(LocalDateTime::parseIso8601(bad)) << bad;
}

// Checks that the ticks alone carry the date, not that the system clock is right.
TEST(LocalDateTimeText, TicksOfTheSystemClockMatchItsDate) {
    const LocalDateTime now = BasicDevice::systemLocalNow();
    const LocalDateTime again = LocalDateTime::fromTicks(now.ticks);
    EXPECT_EQ(again.iso8601(), now.iso8601());
}

}  // namespace
}  // namespace dj
