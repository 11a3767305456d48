// Feeds arbitrary bytes to the reader of the desktop's notification file.
// Besides "no crash, no sanitizer report": a file that reads, written back,
// reads as the same file, and writing that again gives the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/NotificationFile.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto file = dj::parseNotificationFile(text);
    if (!file) return 0;
    const std::string written = dj::formatNotificationFile(file.value());
    const auto again = dj::parseNotificationFile(written);
    require(again.ok());
    require(again.value() == file.value());
    require(dj::formatNotificationFile(again.value()) == written);
    return 0;
}
