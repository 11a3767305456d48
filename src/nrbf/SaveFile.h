#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "nrbf/FileSystem.h"

namespace dj::nrbf {

// No record the game writes comes near this size; a larger file is refused
// without being read.
inline constexpr std::size_t kMaxSaveFileSize = 1 << 20;

// Whole content of a regular file (a link to one counts) of at most `limit`
// bytes. Anything else (a folder, a FIFO, a device, a larger file) is refused
// without reading it, and memory never grows past `limit`.
Result<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t limit = kMaxSaveFileSize,
                                           FileSystem& fs = systemFileSystem());

// A name for this process's temporary files, different in every process
// that is alive at the same time.
std::string processTag();
// "<path>.<tag>.tmp": a temporary beside `path`, for the writer named by `tag`.
std::string temporaryName(const std::string& path, const std::string& tag);
// Whether `name` (a file name without folder) is a temporary that some writer
// of `fileName` made, this version's or an older one ("<fileName>.tmp").
bool isTemporaryOf(const std::string& name, const std::string& fileName);
// Removes every temporary of `path`'s file name in its folder, left behind
// by a writer that was killed. Only the folder's one writer may call this.
// Returns the names removed.
std::vector<std::string> removeTemporaries(const std::string& path, FileSystem& fs = systemFileSystem());

// Writes `bytes` as the whole of `path` under a temporary name and renames it
// into place, without syncing: once this returns, any end of the process
// leaves the new content, and before it the old one. On failure the old file
// is untouched and the temporary is removed.
Status replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                   FileSystem& fs = systemFileSystem(), const std::string& tag = processTag());

// replaceFile() that leaves the new file open, so that it can be synced
// later through `handle`, which the caller closes. A replaced file that is
// still open elsewhere is not freed by the rename, which then costs no more
// than renaming to a new name (freeing a file's blocks inside rename() is
// the slow part of a replace on ext4).
Status replaceFileKeepingOpen(const std::string& path, std::span<const std::uint8_t> bytes, FileSystem& fs,
                              const std::string& tag, FileSystem::Handle& handle);

// A temporary made ahead of a save, so that the save itself only writes and
// renames: `temp` (a temporaryName()) is created empty and open as `handle`,
// with room for `room` bytes reserved where the file system can (`room`
// becomes 0 where it cannot).
int createTemporaryAhead(const std::string& temp, std::uint64_t& room, FileSystem& fs,
                         FileSystem::Handle& handle);
// replaceFileKeepingOpen() through a temporary from createTemporaryAhead(),
// with `reserved` bytes of room: `bytes` are written to it (more room
// reserved first when they need it) and it is renamed over `path`, `handle`
// staying open for the caller. On failure the temporary is closed and removed.
Status replaceFromTemporary(const std::string& path, std::span<const std::uint8_t> bytes, FileSystem& fs,
                            const std::string& temp, FileSystem::Handle handle, std::uint64_t reserved);

// replaceFile() that also survives a power cut: the temporary is synced
// before the rename and the folder after it.
Status saveAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                      FileSystem& fs = systemFileSystem(), const std::string& tag = processTag());

// "<path>.unreadable-YYYYMMDD-HHMMSS" for the given local time.
std::string setAsideName(const std::string& path, const std::tm& localTime);

// Moves an unreadable progress file out of the way before the first save
// replaces it, so the player's data can still be recovered by hand. The new
// name is setAsideName(path, when), with "-2", "-3", ... added when that is
// taken; an existing file is never overwritten. Returns the new path.
Result<std::string> setAsideUnreadable(const std::string& path, const std::tm& when,
                                       FileSystem& fs = systemFileSystem());
// Same, stamped with the current local time.
Result<std::string> setAsideUnreadable(const std::string& path, FileSystem& fs = systemFileSystem());

// The folder part of `path` ("." when it has none).
std::string folderOf(const std::string& path);

}  // namespace dj::nrbf
