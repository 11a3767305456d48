#include "nrbf/ProgressStore.h"

#include <cerrno>
#include <chrono>
#include <exception>
#include <system_error>
#include <utility>

#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"

namespace dj::nrbf {
namespace {

struct Attempt {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    GameProgressData record;
    std::vector<std::uint8_t> bytes;
    std::string why;
};

// What a temporary made ahead reserves for the next record: the last one's
// size in whole pages, since the next is about as long.
std::uint64_t roomFor(std::size_t size) {
    constexpr std::uint64_t kPage = 4096;
    return (size + kPage - 1) / kPage * kPage;
}

// Any failure at all while reading a file, running out of memory included,
// makes it unreadable: nothing escapes to the caller.
Attempt attempt(const std::string& path, FileSystem& fs) {
    Attempt result;
    FileKind kind = FileKind::Missing;
    const int probe = fs.kindOf(path, kind);
    // A folder that cannot be looked into counts as "there", so that reading
    // it reports why.
    if (probe == ENOENT || probe == ENOTDIR) return result;
    result.state = Attempt::State::Unreadable;
    try {
        auto bytes = readFile(path, kMaxSaveFileSize, fs);
        if (!bytes) {
            result.why = bytes.error();
            return result;
        }
        auto record = decodeProgress(bytes.value());
        if (!record) {
            result.why = path + " holds no progress record: " + record.error();
            return result;
        }
        result.state = Attempt::State::Read;
        result.record = std::move(record).value();
        result.bytes = std::move(bytes).value();
    } catch (const std::exception& failure) {
        result.why = "cannot read " + path + ": " + failure.what();
    }
    return result;
}

}  // namespace

ProgressStore::ProgressStore(std::string path, FileSystem& fs, Syncing syncing, std::string tag)
    : path_(std::move(path)), fs_(fs), syncing_(syncing), tag_(tag.empty() ? processTag() : std::move(tag)) {}

ProgressStore::~ProgressStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (worker_.joinable()) {
        wake_.notify_all();
        worker_.join();
    } else {
        syncPending();
    }
    dropSpares();
    if (current_ >= 0) fs_.close(current_);
    if (locked_) fs_.unlockFolder(lock_);
}

void ProgressStore::info(std::string text) {
    std::lock_guard lock(mutex_);
    messages_.push_back({false, std::move(text)});
}

void ProgressStore::detail(std::string text) {
    std::lock_guard lock(mutex_);
    messages_.push_back({false, std::move(text), true});
}

void ProgressStore::error(std::string text) {
    std::lock_guard lock(mutex_);
    messages_.push_back({true, std::move(text)});
}

std::vector<ProgressStore::Message> ProgressStore::takeMessages() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

bool ProgressStore::claim() {
    if (claimed_) return mayWrite_;
    claimed_ = true;
    const std::string folder = folderOf(path_);
    const int locked = fs_.lockFolder(folder, lock_);
    if (locked == EWOULDBLOCK) {
        error("another copy of the game is using the save folder " + folder +
              ": this copy will not save its progress");
        return false;
    }
    if (locked == 0) {
        locked_ = true;
    } else {
        info("cannot lock the save folder " + folder + " (" + errorText(locked) + "); saving without a lock");
    }
    mayWrite_ = true;
    for (const std::string& stray : removeTemporaries(path_, fs_))
        info("removed " + stray + ", left by a save that was cut short");
    // Started now rather than by the first save, which would wait for it.
    if (syncing_ == Syncing::Background) startWriter();
    return true;
}

bool ProgressStore::setAside(const std::string& file) {
    const auto moved = setAsideUnreadable(file, fs_);
    if (!moved) {
        error("cannot set the unreadable file aside: " + moved.error());
        return false;
    }
    info("unreadable file kept as " + moved.value());
    return true;
}

std::optional<GameProgressData> ProgressStore::load() {
    claim();
    Attempt current = attempt(path_, fs_);
    if (current.state == Attempt::State::Read) {
        if (mayWrite_) {
            // Without a synced copy, the first save's rename could leave
            // nothing readable after a power cut.
            const auto kept = readFile(backupPath(), kMaxSaveFileSize, fs_);
            if (!kept || kept.value() != current.bytes) {
                const auto copied = saveAtomically(backupPath(), current.bytes, fs_, tag_);
                if (!copied) error("cannot keep a copy of the progress: " + copied.error());
            }
            FileKind kind = FileKind::Missing;
            std::uint64_t size = 0;
            FileSystem::Handle handle = -1;
            if (current_ < 0 && fs_.openRead(path_, handle, kind, size) == 0) {
                if (kind == FileKind::Regular)
                    current_ = handle;
                else
                    fs_.close(handle);
            }
        }
        return std::move(current.record);
    }
    if (current.state == Attempt::State::Unreadable) {
        error("progress file unreadable: " + current.why);
        if (mayWrite_ && !setAside(path_)) inTheWay_.push_back(path_);
    }
    Attempt previous = attempt(backupPath(), fs_);
    if (previous.state == Attempt::State::Read) {
        info("progress loaded from the previous copy " + backupPath());
        return std::move(previous.record);
    }
    if (previous.state == Attempt::State::Unreadable) {
        error("previous copy of the progress unreadable: " + previous.why);
        if (mayWrite_ && !setAside(backupPath())) inTheWay_.push_back(backupPath());
    }
    return std::nullopt;
}

bool ProgressStore::save(const GameProgressData& record) {
    if (!claim()) {
        if (!refusalLogged_) error("progress not saved: another copy of the game is using the save folder");
        refusalLogged_ = true;
        return false;
    }
    std::erase_if(inTheWay_, [&](const std::string& file) { return setAside(file); });
    if (!inTheWay_.empty()) {
        error("progress not saved: the unreadable file " + inTheWay_.front() + " is still in the way");
        return false;
    }
    Job job{encodeProgress(record), -1, {}};
    Status written = Done{};
    if (std::optional<Spare> spare = takeSpare()) {
        written = replaceFromTemporary(path_, job.bytes, fs_, spare->name, spare->handle, spare->room);
        if (written) job.written = spare->handle;
    } else {
        written = replaceFileKeepingOpen(path_, job.bytes, fs_, tag_, job.written);
    }
    if (!written) {
        error("progress not saved: " + written.error());
        return false;
    }
    if (current_ >= 0) job.retire.push_back(current_);
    current_ = job.written;
    post(std::move(job));
    return true;
}

void ProgressStore::post(Job job) {
    // Files held open for the writer thread to close: when saves come faster
    // than it closes them, the rest are closed here, so that the open files
    // stay few.
    constexpr std::size_t kMostHeld = 16;
    std::vector<FileSystem::Handle> closeHere;
    {
        std::lock_guard lock(mutex_);
        // A save not yet synced is overtaken; what it was to close, this one closes.
        if (pending_) job.retire.insert(job.retire.begin(), pending_->retire.begin(), pending_->retire.end());
        while (job.retire.size() > kMostHeld) {
            closeHere.push_back(job.retire.front());
            job.retire.erase(job.retire.begin());
        }
        spareRoom_ = roomFor(job.bytes.size());
        ++posts_;
        pending_ = std::move(job);
    }
    for (const FileSystem::Handle handle : closeHere) fs_.close(handle);
    if (syncing_ != Syncing::Background) return;
    startWriter();
    if (syncHere_) {
        syncPending();
        return;
    }
    wake_.notify_one();
}

void ProgressStore::startWriter() {
    if (syncHere_ || worker_.joinable()) return;
    try {
        worker_ = std::thread([this] { workerLoop(); });
    } catch (const std::system_error& refused) {
        // A platform without threads (a browser page without them): every
        // save syncs as it is made, on the caller's thread.
        syncHere_ = true;
        detail(std::string("no writer thread (") + refused.what() + "): saves sync as they are made");
    }
}

void ProgressStore::workerLoop() {
    using Clock = std::chrono::steady_clock;
    // Saves that come sooner than this after a sync wait for the time to be
    // up, and the last of them is synced: each sync writes the folder, and a
    // save renaming in the folder meanwhile waits for that write. Once the
    // time is up, the sync starts right after a save, the moment when the
    // next one is furthest off; when none comes for as long again, it starts
    // all the same.
    constexpr auto kSyncEvery = std::chrono::milliseconds(200);
    Clock::time_point lastSync{};
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return pending_ || stopping_; });
        if (!pending_) break;
        busy_ = true;
        const Clock::time_point due = lastSync + kSyncEvery;
        std::uint64_t seen = posts_;
        bool afterSave = true;  // woken by one
        for (;;) {
            if (!pending_ || stopping_ || hurry_) break;
            const bool newSave = posts_ != seen;
            seen = posts_;
            const Clock::time_point now = Clock::now();
            if (now >= due && (afterSave || newSave)) break;
            if (now >= due + kSyncEvery) break;
            afterSave = false;
            // Between syncs: the next saves' temporaries, and the files that
            // saves since replaced, all but the one synced last.
            std::vector<FileSystem::Handle> replaced;
            if (pending_->retire.size() > 1) {
                replaced.assign(pending_->retire.begin() + 1, pending_->retire.end());
                pending_->retire.resize(1);
            }
            lock.unlock();
            makeSpares();
            for (const FileSystem::Handle handle : replaced) fs_.close(handle);
            lock.lock();
            if (posts_ == seen && !stopping_ && !hurry_)
                wake_.wait_until(lock, now < due ? due : due + kSyncEvery);
        }
        if (!pending_) {  // taken by a syncPending() of the caller's
            busy_ = false;
            idle_.notify_all();
            continue;
        }
        Job job = std::move(*pending_);
        pending_.reset();
        lock.unlock();
        // The next save's temporary first: it costs the sync little.
        makeSpares();
        runJob(job);
        lastSync = Clock::now();
        lock.lock();
        busy_ = false;
        if (!pending_) hurry_ = false;
        idle_.notify_all();
    }
}

void ProgressStore::syncPending() {
    std::optional<Job> job;
    {
        std::lock_guard lock(mutex_);
        job = std::exchange(pending_, std::nullopt);
        if (!job) return;
        busy_ = true;
    }
    runJob(*job);
    makeSpares();
    {
        std::lock_guard lock(mutex_);
        busy_ = false;
    }
    idle_.notify_all();
}

// On the syncing side, never on the game's thread when a writer thread runs.
void ProgressStore::makeSpares() {
    // For the next save and the ones that come while a sync keeps the writer
    // thread from making their replacements: a few milliseconds on a busy
    // disk.
    constexpr std::size_t kSpares = 3;
    for (;;) {
        std::uint64_t room = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || spares_.size() >= kSpares) return;
            room = spareRoom_;
        }
        Spare spare{temporaryName(path_, tag_ + "-" + std::to_string(++sparesMade_)), -1, room};
        // A folder that takes no new file now: the save makes its own, and
        // says why when it cannot either.
        if (createTemporaryAhead(spare.name, spare.room, fs_, spare.handle) != 0) return;
        std::lock_guard lock(mutex_);
        spares_.push_back(std::move(spare));
    }
}

std::optional<ProgressStore::Spare> ProgressStore::takeSpare() {
    std::lock_guard lock(mutex_);
    if (spares_.empty()) return std::nullopt;
    Spare spare = std::move(spares_.front());
    spares_.erase(spares_.begin());
    return spare;
}

void ProgressStore::dropSpares() {
    std::vector<Spare> spares;
    {
        std::lock_guard lock(mutex_);
        spares = std::exchange(spares_, {});
    }
    for (const Spare& spare : spares) {
        fs_.close(spare.handle);
        fs_.remove(spare.name);
    }
}

void ProgressStore::flush() {
    if (!worker_.joinable()) {
        syncPending();
    } else {
        std::unique_lock lock(mutex_);
        hurry_ = true;
        wake_.notify_one();
        idle_.wait(lock, [&] { return !pending_ && !busy_; });
    }
    dropSpares();
}

// On the writer thread. The saved file is synced and the files it replaced
// are closed (and so freed), then the job's record becomes the .bak copy,
// synced, which is what a power cut during the next save falls back on. The
// copy's folder sync makes the saved file's name durable too: until then a
// power cut may leave the progress file's name on an older record or on an
// unreadable one, with the copy from before beside it.
void ProgressStore::runJob(const Job& job) {
    std::string problem;
    auto note = [&](const std::string& text) { problem += (problem.empty() ? "" : "; ") + text; };
    if (const int synced = fs_.sync(job.written)) note("cannot flush " + path_ + ": " + errorText(synced));
    for (const FileSystem::Handle replaced : job.retire) fs_.close(replaced);
    // The copy that the new one replaces is held open over the rename and
    // freed after it: freeing a file inside rename() holds the folder, and a
    // save renaming there meanwhile would wait.
    FileSystem::Handle replacedCopy = -1;
    FileKind kind = FileKind::Missing;
    std::uint64_t size = 0;
    if (fs_.openRead(backupPath(), replacedCopy, kind, size) != 0) replacedCopy = -1;
    if (const auto kept = saveAtomically(backupPath(), job.bytes, fs_, tag_); !kept) note(kept.error());
    if (replacedCopy >= 0) fs_.close(replacedCopy);
    workerReport(!problem.empty(), problem);
}

// One line when syncing starts to fail, or fails differently, and one when
// it works again: a disk that fails every save does not fill the log.
void ProgressStore::workerReport(bool failed, const std::string& text) {
    std::lock_guard lock(mutex_);
    if (failed && text != lastWorkerError_) {
        messages_.push_back({true, "progress saved, but not synced to disk: " + text});
        lastWorkerError_ = text;
    } else if (!failed && !lastWorkerError_.empty()) {
        messages_.push_back({false, "progress synced to disk again"});
        lastWorkerError_.clear();
    }
}

}  // namespace dj::nrbf
