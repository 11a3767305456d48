// Feeds arbitrary bytes to the decoder of recordings and best runs. Besides
// "no crash, no sanitizer report" (the ghost's sums overflow nowhere): a
// recording that decodes encodes to bytes that decode to the same one, and
// the sense check answers for any of them.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/replay/Recording.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto recording = dj::decodeRecording(bytes);
    if (!recording) return 0;
    (void)dj::checkForReplay(recording.value());
    const auto again = dj::decodeRecording(dj::encodeRecording(recording.value()));
    require(again.ok());
    require(dj::encodeRecording(again.value()) == dj::encodeRecording(recording.value()));
    return 0;
}
