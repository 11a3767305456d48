/*
 * Reads, writes and sets aside named files in one folder, keeping disk space back for the progress
 * file. When setAside cannot move an unreadable file, it remembers the name in inTheWay_, and
 * write tries the move again before it replaces anything. A write then has to fit beside the
 * reserve from progressRoom before it is saved atomically. Without mayWrite_, setAside, write and
 * removeStrays leave the disk as it is.
 */
#include "nrbf/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <exception>

#include "nrbf/SaveFile.h"

namespace dj::nrbf {
namespace {

constexpr std::uint64_t kBlock = 4096;

std::uint64_t blocksOf(std::uint64_t bytes) {
    // Rounds up to whole blocks: 1 gives 4096, 4096 stays as it is, and 4097 gives 8192.
    return (bytes + kBlock - 1) / kBlock * kBlock;
}

// The size of a regular file, or 0.
std::uint64_t sizeOf(const std::string& path, FileSystem& fs) {
    FileSystem::Handle handle = -1;
    FileKind kind = FileKind::Missing;
    std::uint64_t size = 0;
    if (fs.openRead(path, handle, kind, size) != 0) return 0;
    fs.close(handle);
    return kind == FileKind::Regular ? size : 0;
}

}  // namespace

FileRead readDataFile(const std::string& path, std::size_t limit, FileSystem& fs) {
    FileRead result;
    FileKind kind = FileKind::Missing;
    const int probe = fs.kindOf(path, kind);
    // A folder that cannot be looked into counts as "there", so that reading
    // it reports why; a dangling link is there too, and unreadable.
    if (probe == ENOENT || probe == ENOTDIR) return result;
    // Assumed until readFile succeeds, so an error it returns or an exception it throws leaves
    // this state, with the cause in `why`.
    result.state = FileRead::State::Unreadable;
    try {
        auto bytes = readFile(path, limit, fs);
        if (!bytes) {
            result.why = bytes.error();
            return result;
        }
        result.state = FileRead::State::Read;
        result.bytes = std::move(bytes).value();
    } catch (const std::exception& failure) {
        result.why = "cannot read " + path + ": " + failure.what();
    }
    return result;
}

DataFolder::DataFolder(std::string folder, bool mayWrite, std::string progressName, FileSystem& fs)
    : folder_(std::move(folder)), mayWrite_(mayWrite), progressName_(std::move(progressName)), fs_(&fs) {}

FileRead DataFolder::read(const std::string& name, std::size_t limit) {
    return readDataFile(pathOf(name), limit, *fs_);
}

std::string DataFolder::setAside(const std::string& name, const std::string& what, const std::string& why,
                                 std::string* movedTo) {
    const std::string problem = what + " cannot be read (" + why + ")";
    if (!mayWrite_) return problem + "; left as it is for the copy of the game that holds the folder";
    const auto moved = setAsideUnreadable(pathOf(name), *fs_);
    if (!moved) {
        inTheWay_.insert(name);
        return problem + "; it cannot be set aside (" + moved.error() + "), so it is not replaced";
    }
    // Clears a mark left by an earlier failed move, so that write no longer tries to move the file
    // itself.
    inTheWay_.erase(name);
    if (movedTo) *movedTo = moved.value();
    return problem + "; set aside as " + moved.value();
}

// With a progress file of 10000 bytes, which fills 12288 in blocks, the reserve is 36864 bytes
// plus kSlack. With no file yet, one block is assumed, giving 12288 plus kSlack.
std::uint64_t DataFolder::progressRoom() {
    const std::string progress = pathOf(progressName_);
    // The larger of the two counts, so a missing or shorter progress file does not shrink the
    // reserve below what its backup calls for.
    const std::uint64_t record = std::max(sizeOf(progress, *fs_), sizeOf(progress + ".bak", *fs_));
    // A save holds its temporary beside the file it replaces, and the old file
    // stays open until the writer thread has synced the new one; the copy is
    // then replaced the same way.
    return 3 * blocksOf(std::max<std::uint64_t>(record, kBlock)) + kSlack;
}

bool DataFolder::hasRoomFor(std::uint64_t bytes) {
    std::uint64_t free = 0;
    // Free space that cannot be determined does not hold up the write.
    if (fs_->freeSpace(folder_, free) != 0) return true;
    return free >= blocksOf(bytes) + progressRoom();
}

Status DataFolder::write(const std::string& name, std::span<const std::uint8_t> bytes) {
    // Done here means only that nothing failed: no bytes reach the disk.
    if (!mayWrite_) return Done{};
    const std::string path = pathOf(name);
    // The name stays marked until a move succeeds, so until then each write fails instead of
    // replacing the unreadable file.
    if (inTheWay_.contains(name)) {
        if (const auto moved = setAsideUnreadable(path, *fs_); !moved)
            return Failure{"the unreadable " + path + " is still in the way: " + moved.error()};
        inTheWay_.erase(name);
    }
    if (!hasRoomFor(bytes.size()))
        return Failure{"not written: the disk is nearly full, and its last " +
                       std::to_string(progressRoom() / 1024) + " KiB are kept for the progress file"};
    return saveAtomically(path, bytes, *fs_);
}

std::vector<std::string> DataFolder::removeStrays(const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    if (!mayWrite_) return lines;
    for (const std::string& name : names)
        for (const std::string& stray : removeTemporaries(pathOf(name), *fs_))
            lines.push_back("removed " + stray + ", left by a write that was cut short");
    return lines;
}

}  // namespace dj::nrbf
