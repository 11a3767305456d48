// driftjump-save: look at and make the game's save files.
#include <cstdio>
#include <string>
#include <string_view>

#include "nrbf/NrbfReader.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressText.h"
#include "nrbf/SaveFile.h"

namespace {

using namespace dj;
using namespace dj::nrbf;

constexpr const char* kUsage =
    "usage: driftjump-save COMMAND FILE\n"
    "\n"
    "  show FILE   print every field of a progress file, one name=value line each\n"
    "  check FILE  exit 0 if FILE is a valid progress or data-version file, else 1\n"
    "  new FILE    write a progress file holding the default record\n"
    "  --help      print this text\n";

// Returns the exit status 1, so a caller can report and leave in one statement.
int failWith(const std::string& file, const std::string& message) {
    std::fprintf(stderr, "driftjump-save: %s: %s\n", file.c_str(), message.c_str());
    return 1;
}

// Reads the bytes and parses them into an object graph. A failure of either step travels back in
// the Result with its message, and nothing is printed here: show and check pass it to failWith.
Result<ObjectGraph> load(const std::string& file) {
    const auto bytes = readFile(file);
    if (!bytes) return Failure{bytes.error()};
    return readStream(bytes.value());
}

// Each stage must succeed before the next one runs, so stdout stays empty unless the whole record
// could be decoded.
int show(const std::string& file) {
    const auto graph = load(file);
    if (!graph) return failWith(file, graph.error());
    const auto progress = progressFromGraph(graph.value());
    if (!progress) return failWith(file, progress.error());
    std::fputs(formatProgress(progress.value()).c_str(), stdout);
    return 0;
}

// The file is parsed once and the graph is then tried as two kinds of record, progress first and
// data version second. Either match gives 0.
int check(const std::string& file) {
    const auto graph = load(file);
    if (!graph) return failWith(file, graph.error());
    if (const auto progress = progressFromGraph(graph.value())) {
        std::printf("%s: valid progress file\n", file.c_str());
        return 0;
    }
    const auto version = dataVersionFromGraph(graph.value());
    if (version) {
        std::printf("%s: valid data-version file (%d.%d)\n", file.c_str(), version.value().major,
                    version.value().minor);
        return 0;
    }
    // Report what is wrong with it as a progress file, unless it was meant as a version file.
    const ClassObject* root = graph.value().rootClass();
    // The graph may have no root class, so the pointer is tested first. Such a file is then
    // reported with the progress error.
    const bool meantAsVersion = root && root->className() == "DataVersion";
    // Both conversions have failed by this point, so either one has an error to give. The progress
    // result lived only inside the if above, which is why that conversion runs again for its
    // message.
    return failWith(file, meantAsVersion ? version.error() : progressFromGraph(graph.value()).error());
}

int create(const std::string& file) {
    const auto saved = saveAtomically(file, encodeProgress(GameProgressData{}));
    if (!saved) return failWith(file, saved.error());
    std::printf("%s: wrote the default progress record\n", file.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Help is recognised only as the sole argument. With a file after it, "--help" is looked up as
    // a command and ends in status 2.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string_view command = argv[1];
    const std::string file = argv[2];
    if (command == "show") return show(file);
    if (command == "check") return check(file);
    if (command == "new") return create(file);
    std::fprintf(stderr, "driftjump-save: unknown command \"%s\"\n\n%s", argv[1], kUsage);
    return 2;
}
