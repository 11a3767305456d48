// The progress file's life on disk in real folders: what the model disk
// stands in for, checked where a test can make it (a FIFO, links, a huge
// sparse file, a second process) and, as root, on small tmpfs mounts (a full
// disk, a read-only folder).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "AllocationProbe.h"
#include "Generations.h"
#include "TestFiles.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressStore.h"
#include "nrbf/SaveFile.h"

namespace dj::nrbf::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The order of a directory listing is unspecified, so callers may index the result only after
// checking that it has one entry.
std::vector<std::string> setAsideIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".unreadable-") != std::string::npos) names.push_back(name);
    }
    return names;
}

// The record a file holds; -1 when it holds none.
int generationIn(const fs::path& path) {
    // Reads the file without a store, so checking it takes no lock and moves nothing aside.
    const auto decoded = decodeProgress(readBytes(path));
    return decoded ? generationOf(decoded.value()) : -1;
}

struct Loaded {
    int generation;
    bool saved;
};

// One whole life of a store, like one run of the game. The store is gone on return, so the caller
// can open another on the same path.
Loaded loadThenSave(const std::string& path, int next = 7) {
    ProgressStore store(path);
    const int generation = generationOf(store.load());
    const bool saved = store.save(record(next));
    store.flush();
    return {generation, saved};
}

TEST(SaveFolder, WhatStandsInPlaceOfTheProgressFile) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture; the path and the folder
        // reach them as arguments. It returns void because ASSERT_EQ needs that.
        void (*make)(const std::string& path, const fs::path& folder);
        int loads;
        bool setAside;
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p, const fs::path&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, 0,
         true},
        {"folder",
         [](const std::string& p, const fs::path&) { fs::create_directories(fs::path(p) / "inside"); }, 0,
         true},
        {"link to a record",
         [](const std::string& p, const fs::path& folder) {
             writeBytes(folder / "real.dat", encodeProgress(record(3)));
             fs::create_symlink(folder / "real.dat", p);
         },
         3, false},
        {"link to nothing",
         [](const std::string& p, const fs::path& folder) { fs::create_symlink(folder / "x", p); }, 0, true},
        {"link to a device",
         [](const std::string& p, const fs::path&) { fs::create_symlink("/dev/zero", p); }, 0, true},
        {"trailing junk",
         [](const std::string& p, const fs::path&) {
             Bytes bytes = encodeProgress(record(2));
             // The record stays whole in front of 4000 filler bytes, so it loads and the file is
             // not set aside.
             bytes.resize(bytes.size() + 4000, 0xee);
             writeBytes(p, bytes);
         },
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "GameProgress.dat";
        c.make(path, dir.path());
        // Coming back at all is part of the test: a plain open of a FIFO without a writer blocks,
        // and /dev/zero never ends.
        const Loaded result = loadThenSave(path);
        EXPECT_EQ(result.generation, c.loads);
        EXPECT_TRUE(result.saved);
        EXPECT_EQ(setAsideIn(dir.path()).size(), c.setAside ? 1u : 0u);
        // symlink_status looks at the link and not at its target, so this fails if the save wrote
        // through a link instead of replacing it.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(generationIn(path), 7);
        // Only the case with a link to a record makes this file.
        if (fs::exists(dir / "real.dat")) {
            EXPECT_EQ(readBytes(dir / "real.dat"),
                      encodeProgress(record(3)));  // a link's target is left alone
        }
    }
}

// A valid record followed by 1 GiB (sparse): refused from its size, without
// reading it, in bounded memory and time; the copy beside it loads.
TEST(SaveFolder, HugeFileIsRefusedWithoutBeingRead) {
    TempDir dir;
    const std::string path = dir / "GameProgress.dat";
    writeBytes(path, encodeProgress(record(2)));
    writeBytes(path + ".bak", encodeProgress(record(1)));
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 30), 0);
    const auto start = std::chrono::steady_clock::now();
    std::size_t largest = 0;
    int loaded = -1;
    {
        ProgressStore store(path);
        // Started after the store is built, so that it measures the load.
        AllocationProbe probe;
        loaded = generationOf(store.load());
        largest = probe.largest();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(loaded, 1);
    // Reading the file whole would take a buffer of 1 GiB, far over this bound.
    EXPECT_LT(largest, kMaxSaveFileSize);
    EXPECT_LT(seconds, 1.0);
    ASSERT_EQ(setAsideIn(dir.path()).size(), 1u);
    // The refused file is set aside at its full size of 1073741824 bytes, not shortened.
    EXPECT_EQ(fs::file_size(dir.path() / setAsideIn(dir.path())[0]), std::uintmax_t{1} << 30);
}

TEST(SaveFolder, EveryTruncationOfARealFileIsKeptAndTheCopyLoads) {
    const Bytes full = golden("mono-many.dat");
    // Without this check a golden file that never decodes would make every cut below pass for the
    // wrong reason.
    ASSERT_TRUE(decodeProgress(full).ok());
    for (std::size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        TempDir dir;
        const std::string path = dir / "GameProgress.dat";
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        writeBytes(path, cut);
        writeBytes(path + ".bak", encodeProgress(record(1)));
        ProgressStore store(path);
        ASSERT_EQ(generationOf(store.load()), 1);
        const auto aside = setAsideIn(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(dir.path() / aside[0]), cut);
    }
}

// The lock belongs to the process that holds it: a second process neither
// writes nor removes anything, and takes over once the first is gone.
TEST(SaveFolder, ASecondProcessCannotWrite) {
    TempDir dir;
    const std::string path = dir / "GameProgress.dat";
    writeBytes(path, encodeProgress(record(1)));
    // Runs a store in a second process and returns what it managed as bits: 1 for the claim, 2 for
    // the save, so 0 is neither and 3 is both. A child that did not exit normally gives -1.
    auto inChild = [&](int next) {
        const pid_t child = ::fork();
        if (child == 0) {
            ProgressStore store(path);
            const bool mine = store.claim();
            const bool saved = store.save(record(next));
            // _exit runs no destructors, so the store has to be flushed by hand. It also keeps the
            // child from running the exit handlers it inherited from the test program.
            store.flush();
            ::_exit((mine ? 1 : 0) | (saved ? 2 : 0));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        ProgressStore first(path);
        ASSERT_TRUE(first.claim());
        writeBytes(temporaryName(path, "12345"), {1});  // as if the first copy were saving
        // The planted temporary file bears another process's tag, so the child must not take it
        // for a leftover of its own.
        EXPECT_EQ(inChild(5), 0);
        EXPECT_TRUE(fs::exists(temporaryName(path, "12345")));
        EXPECT_EQ(generationOf(first.load()), 1);
    }
    // The first store is gone with its block, so this child gets both the claim and the save: 1 |
    // 2 = 3.
    EXPECT_EQ(inChild(6), 3);
    EXPECT_EQ(generationIn(path), 6);
}

// A tmpfs of its own under the test's folder, for the cases that need root.
class Mount {
  public:
    Mount(const fs::path& at, const std::string& options) : at_(at) {
        fs::create_directories(at);
        // A failed mount is only remembered; the tests ask ok() and skip.
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~Mount() {
        // MNT_DETACH unmounts even if a file is still open. Declare a Mount after its TempDir, so
        // that it is destroyed first and the folder can then be removed.
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool ok() const { return mounted_; }
    bool remountReadOnly() {
        return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    fs::path at_;
    bool mounted_ = false;
};

TEST(SaveFolder, FullDiskKeepsTheLastSave) {
    TempDir dir;
    Mount disk(dir.path() / "disk", "size=64k");
    if (!disk.ok()) GTEST_SKIP() << "mounting a tmpfs needs root";
    const std::string path = (dir.path() / "disk" / "GameProgress.dat").string();
    // Record 1 is saved while there is room; it is what must survive the full disk.
    ASSERT_TRUE(loadThenSave(path, 1).saved);
    // Fill what is left.
    {
        std::FILE* filler = std::fopen((dir.path() / "disk" / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::vector<char> block(4096, 'x');
        // Of the sixteen 4096-byte blocks in 64 KiB, the filler takes what the save left. The
        // first short write means that the disk is full.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fclose(filler);
    }
    ProgressStore store(path);
    EXPECT_EQ(generationOf(store.load()), 1);
    EXPECT_FALSE(store.save(record(2)));
    const auto said = store.takeMessages();
    ASSERT_FALSE(said.empty());
    // The refused save speaks last, so its message is at the back even if the load said something
    // too.
    EXPECT_NE(said.back().text.find("No space left on device"), std::string::npos) << said.back().text;
    EXPECT_EQ(generationIn(path), 1);
    for (const auto& entry : fs::directory_iterator(dir.path() / "disk"))
        EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
}

TEST(SaveFolder, ReadOnlyFolderLoadsAndRefusesToSave) {
    TempDir dir;
    Mount disk(dir.path() / "disk", "size=1m");
    if (!disk.ok()) GTEST_SKIP() << "mounting a tmpfs needs root";
    const std::string path = (dir.path() / "disk" / "GameProgress.dat").string();
    ASSERT_TRUE(loadThenSave(path, 1).saved);
    // A leftover temporary file that nobody can remove once the folder is read-only; the load has
    // to put up with it.
    writeBytes(dir.path() / "disk" / "DataVersion.dat.77.tmp", {1});
    // Linux refuses this remount while a file is open for writing, so the store that saved record
    // 1 must be gone by now.
    ASSERT_TRUE(disk.remountReadOnly());
    ProgressStore store(path);
    EXPECT_EQ(generationOf(store.load()), 1);
    EXPECT_FALSE(store.save(record(2)));
    const auto said = store.takeMessages();
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.back().text.find("Read-only file system"), std::string::npos) << said.back().text;
    EXPECT_EQ(generationIn(path), 1);
}

}  // namespace
}  // namespace dj::nrbf::test
