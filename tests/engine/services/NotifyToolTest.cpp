// Runs the driftjump-notify executable as a process over a data folder that
// the desktop's notification service wrote.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/Device.h"
#include "engine/services/LocalNotificationService.h"
#include "support/CommandRun.h"

namespace dj {
namespace {

namespace fs = std::filesystem;

// stdout and stderr together
using ToolRun = dj::testing::CommandRun;

// The command goes through a shell, so the tool's path is quoted to survive spaces, and 2>&1 folds
// the error text into output, where the failure test looks for it. Arguments are pasted in as they
// are, so a caller must quote a folder path itself.
ToolRun tool(const std::string& arguments) {
    const std::string command = std::string("'") + DJ_NOTIFY_TOOL + "' " + arguments + " 2>&1";
    return dj::testing::runCommand(command);
}

class NotifyTool : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes running at the same time apart, and
    // clearing first removes what an earlier process with the same id left behind. The clock is
    // fixed at noon on 1 March so that the fire times below fall clearly before or after it.
    NotifyTool() {
        dir = fs::temp_directory_path() / ("driftjump-notify-tool-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        device.setDataPath(dir.string());
        device.setLocalNow(LocalDateTime::parseIso8601("2025-03-01T12:00:00"));
    }
    ~NotifyTool() override { fs::remove_all(dir); }

    fs::path dir;
    BasicDevice device;
};

TEST_F(NotifyTool, ListPrintsWhatIsPendingOneLineEach) {
    EXPECT_EQ(tool("list '" + dir.string() + "'").output, "") << "nothing scheduled yet";

    LocalNotificationService service(device);
    service.load();
    NotificationChannel channel;
    channel.id = "channel_id";
    service.registerChannel(channel);
    Notification n;
    n.title = "We miss you!";
    n.fireTime = LocalDateTime::parseIso8601("2025-03-02T12:00:00").value();
    // The returned id is kept because it is the first column of the line expected from the tool.
    const int late = service.sendNotification(n, "channel_id");
    n.title = "Already due\nnow";
    n.fireTime = LocalDateTime::parseIso8601("2025-03-01T11:00:00").value();
    service.sendNotification(n, "channel_id");  // delivered at once: no longer pending

    const ToolRun run = tool("list '" + dir.string() + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::to_string(late) + "\tchannel_id\t2025-03-02T12:00:00\tWe miss you!\n");
}

// The stream is a temporary, so it is closed and its text written out before the tool starts. Exit
// status 1 stands for data that cannot be read, with the file named in the message, and 2 for a
// missing or unknown command.
TEST_F(NotifyTool, AnUnreadableFileOrABadCommandFails) {
    { std::ofstream(dir / "Notifications.txt") << "garbage\n"; }
    const ToolRun bad = tool("list '" + dir.string() + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("Notifications.txt"), std::string::npos) << bad.output;
    EXPECT_EQ(tool("").status, 2);
    EXPECT_EQ(tool("show x").status, 2);
    const ToolRun help = tool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("list DIR"), std::string::npos);
}

}  // namespace
}  // namespace dj
