#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "nrbf/FileSystem.h"
#include "nrbf/GameProgressData.h"

namespace dj::nrbf {

// The progress file on disk, kept so that no end of the game, no power cut
// and no second copy of the game on the same folder costs the player more
// than the saves of the last moments.
//
// - One writer per folder: claim() takes an advisory lock on the folder. A
//   copy that cannot take it reads the record but never writes, moves or
//   removes a file.
// - A save writes the record under a temporary name of this process and
//   renames it over the progress file, on the calling thread: once save()
//   returns, the record is in place for any later start of the game, however
//   this process ends. The syncing that makes it survive a power cut is left
//   to a writer thread, which then copies the record, synced, to
//   "<file>.bak"; it syncs at most every 200 ms, the last of the saves made
//   meanwhile. Until it has, the copy from before covers a power cut. The
//   calling thread never syncs, and never frees a replaced file's blocks
//   either: the file it replaces is held open until the writer closes it.
//   Nor does it create the temporary, as a rule: after each save the writer
//   thread makes the next ones ahead, empty, with their room reserved, so
//   that a save only writes and renames.
// - A progress file that cannot be read (damage from outside, a power cut
//   between a save and its syncing) is set aside under a name of its own, and
//   the .bak copy loads instead.
//
// Not thread-safe itself: one thread (the game's) calls it; the writer thread
// is its own.
class ProgressStore {
  public:
    enum class Syncing {
        Background,  // a writer thread syncs after each save
        OnRequest,   // syncPending() does it, on the caller's thread (tests)
    };
    struct Message {
        bool error;
        std::string text;
        bool detail = false;  // of interest only when looking into the saves
    };

    explicit ProgressStore(std::string path, FileSystem& fs = systemFileSystem(),
                           Syncing syncing = Syncing::Background, std::string tag = {});
    // Finishes the syncing of the last save, then lets go of the folder.
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // Takes the folder's lock and, with it, removes the temporary files of
    // writers that were killed. False when another copy of the game holds the
    // folder: this store then never writes.
    bool claim();
    bool mayWrite() const { return mayWrite_; }

    // The newest record that can be read: the progress file's, else the .bak
    // copy's. Whatever cannot be read is set aside first (by the folder's
    // writer). Nothing when there is no record at all. A record that comes
    // without a synced copy is copied to .bak, synced, before this returns,
    // so that the first save cannot lose it.
    std::optional<GameProgressData> load();

    // Replaces the progress file with `record`; false, with a message, when
    // it is not saved.
    bool save(const GameProgressData& record);

    // Waits until the writer thread has synced every save, and removes the
    // temporaries made ahead for the next ones.
    void flush();
    // With Syncing::OnRequest: does the syncing of the last save now.
    void syncPending();

    // What happened since the last call, for the game's log. Messages of the
    // writer thread are among them.
    std::vector<Message> takeMessages();

    const std::string& path() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }

  private:
    // A temporary made ahead for a save: created, empty, open.
    struct Spare {
        std::string name;
        FileSystem::Handle handle = -1;
        std::uint64_t room = 0;  // bytes reserved
    };
    struct Job {
        std::vector<std::uint8_t> bytes;
        FileSystem::Handle written = -1;         // the saved file, open, to sync
        std::vector<FileSystem::Handle> retire;  // files replaced since, to close
    };

    void info(std::string text);
    void detail(std::string text);
    void error(std::string text);
    // Sets an unreadable file aside; false when it is still in the way.
    bool setAside(const std::string& file);
    void post(Job job);
    // Makes spare temporaries until there are enough (none once stopping).
    void makeSpares();
    std::optional<Spare> takeSpare();
    void dropSpares();
    void startWriter();
    void runJob(const Job& job);
    void workerLoop();
    void workerReport(bool failed, const std::string& text);

    std::string path_;
    FileSystem& fs_;
    Syncing syncing_;
    std::string tag_;
    bool claimed_ = false;
    bool mayWrite_ = false;
    FileSystem::Handle lock_ = -1;
    bool locked_ = false;
    // An unreadable file could not be moved aside yet, so a save must not
    // replace it (the progress file itself, or its .bak copy).
    std::vector<std::string> inTheWay_;
    bool refusalLogged_ = false;
    // The file now named path_, held open so that the next save's rename does
    // not free it on this thread; the writer thread closes it after that.
    FileSystem::Handle current_ = -1;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> pending_;
    std::vector<Spare> spares_;
    std::atomic<unsigned> sparesMade_{0};  // for their names
    std::uint64_t spareRoom_ = 0;          // what a spare reserves: the last record's size, in whole pages
    bool busy_ = false;
    bool stopping_ = false;
    bool hurry_ = false;       // flush(): sync what is pending now
    std::uint64_t posts_ = 0;  // saves handed to the writer thread
    std::thread worker_;
    bool syncHere_ = false;  // no writer thread could be started: post() syncs
    std::vector<Message> messages_;
    std::string lastWorkerError_;
};

}  // namespace dj::nrbf
