// Feeds arbitrary bytes to the stream reader and the record decoders. Besides
// "no crash, no sanitizer report", every record that decodes must survive an
// encode and decode unchanged, and encode to the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "nrbf/NrbfReader.h"
#include "nrbf/ProgressCodec.h"

namespace {

using namespace dj::nrbf;

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto graph = readStream(std::span<const std::uint8_t>(data, size));
    if (!graph) {
        require(graph.error().rfind("offset ", 0) == 0);
        return 0;
    }
    if (const auto progress = progressFromGraph(graph.value())) {
        const auto bytes = encodeProgress(progress.value());
        const auto again = decodeProgress(bytes);
        require(again.ok() && again.value() == progress.value());
        require(encodeProgress(again.value()) == bytes);
    }
    if (const auto version = dataVersionFromGraph(graph.value())) {
        const auto again = decodeDataVersion(encodeDataVersion(version.value()));
        require(again.ok() && again.value() == version.value());
    }
    return 0;
}
