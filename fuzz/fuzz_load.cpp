// The whole load path, from the bytes of a progress file to what a start of
// the game keeps, over the model disk: the first byte picks what lies beside
// the file (nothing, a good .bak copy, or a .bak holding the same bytes), the
// rest is the file. Besides "no crash, no sanitizer report":
// - bytes that decode load as that record, stay in place and get a synced
//   copy beside them;
// - bytes that do not are set aside whole under a name of their own, and the
//   good copy (if any) loads instead;
// - either way the next save goes through and the next start loads it, with
//   the set-aside bytes untouched.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "Generations.h"
#include "ModelDisk.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressStore.h"

namespace {

using namespace dj::nrbf;
using test::ModelDisk;

const std::string kFolder = "/save";
const std::string kPath = "/save/GameProgress.dat";
const std::string kBackup = "/save/GameProgress.dat.bak";

void require(bool condition) {
    if (!condition) std::abort();
}

int setAsideHolding(const ModelDisk& disk, const ModelDisk::Bytes& bytes) {
    int count = 0;
    for (const auto& name : disk.namesIn(kFolder))
        if (name.find(".unreadable-") != std::string::npos && disk.get(kFolder + "/" + name) == bytes)
            ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int beside = data[0] % 3;
    const ModelDisk::Bytes content(data + 1, data + size);
    const ModelDisk::Bytes good = encodeProgress(test::record(1));

    ModelDisk disk;
    disk.addFolder(kFolder);
    disk.put(kPath, content);
    if (beside == 1) disk.put(kBackup, good);
    if (beside == 2) disk.put(kBackup, content);

    const auto decoded = decodeProgress(content);
    int kept = 0;
    {
        ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "fuzz");
        const auto loaded = store.load();
        if (decoded) {
            require(loaded && *loaded == decoded.value());
            require(disk.get(kPath) == content);
            require(disk.get(kBackup) == content);
        } else {
            require(!disk.has(kPath));
            kept = setAsideHolding(disk, content);
            require(kept == (beside == 2 ? 2 : 1));
            require(beside == 1 ? loaded == test::record(1) : !loaded);
        }
        require(store.save(test::record(5)));
        store.syncPending();
    }
    ProgressStore again(kPath, disk, ProgressStore::Syncing::OnRequest, "again");
    require(test::generationOf(again.load()) == 5);
    require(setAsideHolding(disk, content) == kept);
    return 0;
}
