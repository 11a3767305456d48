// The data folder's other files over the model disk: the progress record
// comes first when space is short, and a file that cannot be moved aside is
// never replaced.
#include "nrbf/DataFolder.h"

#include <gtest/gtest.h>

#include "Generations.h"
#include "ModelDisk.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressStore.h"

namespace dj::nrbf::test {
namespace {

using Bytes = ModelDisk::Bytes;
const std::string kFolder = "/save";
const std::string kProgress = "/save/GameProgress.dat";

// However full the disk, every save of the record goes through while the
// extras are refused once they would take its room; with the room free the
// same extras are written.
TEST(DataFolderSpace, TheProgressRecordComesFirst) {
    for (const std::size_t extra : {std::size_t{100}, std::size_t{20000}, std::size_t{200000}}) {
        ModelDisk disk;
        disk.addFolder(kFolder);
        const std::size_t recordSize = encodeProgress(record(40)).size();
        // Room for the record, its copy, a save's temporary and the file it
        // replaces, still open until synced, and a little.
        disk.capacity = 4 * recordSize + 8192 + extra;
        ProgressStore store(kProgress, disk, ProgressStore::Syncing::OnRequest, "t");
        ASSERT_TRUE(store.claim());
        DataFolder files(kFolder, true, "/GameProgress.dat", disk);
        int savesLost = 0;
        for (int generation = 1; generation <= 40; ++generation) {
            const Status wrote = files.write("/BestRun.dat", Bytes(extra + generation, 7));
            if (!wrote) {
                EXPECT_NE(wrote.error().find("kept for the progress file"), std::string::npos)
                    << wrote.error();
            }
            savesLost += !store.save(record(generation));
            store.syncPending();
            for (const auto& message : store.takeMessages()) EXPECT_FALSE(message.error) << message.text;
        }
        EXPECT_EQ(savesLost, 0) << "extra of " << extra;
        EXPECT_EQ(generationOf(ProgressStore(kProgress, disk, ProgressStore::Syncing::OnRequest, "u").load()),
                  40);
        disk.capacity = SIZE_MAX;
        EXPECT_TRUE(files.write("/BestRun.dat", Bytes(extra, 7)));
    }
}

// Every way a file can fail to read, over the model disk: each is kept aside
// by the writer and the name is free for a new file; the other copy leaves it.
TEST(DataFolderReads, WhatCannotBeReadIsKeptAsideByTheWriterOnly) {
    struct Case {
        const char* name;
        void (*make)(ModelDisk&, const std::string&);
    };
    const Case cases[] = {
        {"too large", [](ModelDisk& d, const std::string& p) { d.put(p, Bytes(5000, 1)); }},
        {"fifo", [](ModelDisk& d, const std::string& p) { d.putFifo(p); }},
        {"dangling link", [](ModelDisk& d, const std::string& p) { d.putLink(p, "/nowhere"); }},
        {"read error",
         [](ModelDisk& d, const std::string& p) {
             d.put(p, Bytes(10, 1));
             d.fail({"read", p, EIO});
         }},
    };
    for (const Case& c : cases) {
        for (const bool writer : {true, false}) {
            ModelDisk disk;
            disk.addFolder(kFolder);
            c.make(disk, kFolder + "/Settings.txt");
            DataFolder files(kFolder, writer, "/GameProgress.dat", disk);
            const FileRead read = files.read("/Settings.txt", 4096);
            EXPECT_EQ(read.state, FileRead::State::Unreadable) << c.name;
            const std::string line = files.setAside("/Settings.txt", "the settings file", read.why);
            EXPECT_NE(line.find(writer ? "set aside as /save/Settings.txt.unreadable-" : "left as it is"),
                      std::string::npos)
                << c.name << ": " << line;
            EXPECT_EQ(disk.has(kFolder + "/Settings.txt"), !writer) << c.name;
        }
    }
}

TEST(DataFolderReads, AFileThatCannotBeMovedAsideIsNotReplaced) {
    ModelDisk disk;
    disk.addFolder(kFolder);
    disk.put(kFolder + "/DailyBest.txt", {'x'});
    disk.fail({"link", "DailyBest", EIO});
    disk.fail({"rename", "DailyBest", EIO});
    DataFolder files(kFolder, true, "/GameProgress.dat", disk);
    EXPECT_NE(files.setAside("/DailyBest.txt", "the daily bests", "bad").find("not replaced"),
              std::string::npos);
    const Status wrote = files.write("/DailyBest.txt", Bytes{'y'});
    EXPECT_FALSE(wrote);
    EXPECT_EQ(disk.get(kFolder + "/DailyBest.txt"), Bytes{'x'});
}

}  // namespace
}  // namespace dj::nrbf::test
