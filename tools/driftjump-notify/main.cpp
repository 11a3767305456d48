// driftjump-notify: what the desktop's notification service holds for a data folder.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/services/LocalNotificationService.h"
#include "engine/services/NotificationFile.h"

namespace {

constexpr const char* kUsage =
    "usage: driftjump-notify list DIR\n"
    "\n"
    "  list DIR   print the notifications pending in the data folder DIR, one line each:\n"
    "             identifier, channel, fire time (ISO 8601, local time) and title, tab-separated\n"
    "  --help     print this text\n";

// The result is the exit status: 0 once the listing is done or when the file can't be opened, 1
// when its text can't be parsed. Error messages go to stderr, so stdout carries records alone.
int list(const std::string& dir) {
    const std::string path = dir + dj::LocalNotificationService::kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;  // nothing was ever scheduled there
    std::ostringstream text;
    text << in.rdbuf();
    // The parser gets the whole text at once, and no record is printed until it has accepted all
    // of it.
    const auto file = dj::parseNotificationFile(text.str());
    if (!file) {
        std::fprintf(stderr, "driftjump-notify: %s: %s\n", path.c_str(), file.error().c_str());
        return 1;
    }
    for (const auto& n : file.value().notifications) {
        if (n.state != dj::StoredNotification::State::Scheduled) continue;
        std::string title = n.notification.title;
        // A tab or newline in the title would start a new field or record, so each becomes a space
        // in this copy: "Climb<tab>again" prints as "Climb again".
        for (char& c : title)
            if (c == '\n' || c == '\t') c = ' ';
        std::printf("%d\t%s\t%s\t%s\n", n.id, n.channel.c_str(), n.notification.fireTime.iso8601().c_str(),
                    title.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Without arguments the command is empty, matches neither test below, and ends in the usage
    // text with status 2.
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "list" && argc == 3) return list(argv[2]);
    std::fputs(kUsage, stderr);
    return 2;
}
