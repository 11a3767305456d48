#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "nrbf/FileSystem.h"

namespace dj::nrbf {

// What reading one file of the data folder found.
struct FileRead {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    std::vector<std::uint8_t> bytes;  // of a file that was read
    std::string why;                  // of one that could not be
};

// Reads `path` with the progress file's rules: no such name is Missing; a
// regular file of at most `limit` bytes (or a link to one) is Read; anything
// else (a folder, a FIFO, a device, a dangling link, a larger file, a read
// error) is Unreadable, without reading more than `limit` bytes of it.
FileRead readDataFile(const std::string& path, std::size_t limit, FileSystem& fs = systemFileSystem());

// The files of the data folder besides the progress record, which
// ProgressStore keeps itself, under the same rules:
// - only the copy of the game that holds the folder's lock writes, moves or
//   removes a file; the other one reads and keeps nothing, as its start said
//   once (ProgressStore::claim);
// - a file that cannot be read or understood is set aside under a dated name
//   and never replaced in place: while it cannot be moved, writes of it are
//   refused;
// - the room that the progress file, its temporary and its copy need stays
//   free: a write that would take it is refused, and the record is saved;
// - stray temporaries of every file are removed when the folder is taken.
// Names are given as the game's constants hold them: "/Settings.txt".
class DataFolder {
  public:
    // Room kept free beyond the progress file's own blocks.
    static constexpr std::uint64_t kSlack = 64 * 1024;

    DataFolder() = default;
    DataFolder(std::string folder, bool mayWrite, std::string progressName = "/GameProgress.dat",
               FileSystem& fs = systemFileSystem());

    const std::string& folder() const { return folder_; }
    bool mayWrite() const { return mayWrite_; }
    std::string pathOf(const std::string& name) const { return folder_ + name; }

    FileRead read(const std::string& name, std::size_t limit);
    // Moves a file that cannot be used out of the way (by the writer only)
    // and returns the one log line about it: `what` names the file for the
    // player, `why` says what is wrong with it. `movedTo` gets the new path.
    std::string setAside(const std::string& name, const std::string& what, const std::string& why,
                         std::string* movedTo = nullptr);

    // Replaces the file with `bytes`, atomically and synced. Refused (with
    // the reason) for a file still in the way and when the write would take
    // the progress file's room. A copy that does not hold the folder writes
    // nothing and succeeds.
    Status write(const std::string& name, std::span<const std::uint8_t> bytes);
    // Whether `bytes` more can be written and the progress file's room stays
    // free; true when the file system cannot tell.
    bool hasRoomFor(std::uint64_t bytes);

    // Removes the temporaries of each named file that killed writers left;
    // one log line each.
    std::vector<std::string> removeStrays(const std::vector<std::string>& names);

  private:
    std::uint64_t progressRoom();

    std::string folder_;
    bool mayWrite_ = false;
    std::string progressName_;
    FileSystem* fs_ = &systemFileSystem();
    std::set<std::string> inTheWay_;
};

}  // namespace dj::nrbf
