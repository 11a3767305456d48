#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dj::nrbf {

enum class FileKind { Missing, Regular, Directory, Symlink, Other };

// The file operations that the save path makes, so that they can run against
// the real file system or against a model of a disk in tests. Every call
// returns 0 on success or an errno value; none throws for a file problem.
// Implementations are safe to call from two threads at once.
class FileSystem {
  public:
    using Handle = int;
    virtual ~FileSystem() = default;

    // What `path` names, without following a symbolic link.
    virtual int kindOf(const std::string& path, FileKind& kind) = 0;
    // Opens `path` for reading (following links) without ever blocking, even
    // on a FIFO or a device; `kind` and `size` describe what was opened, and
    // the caller decides whether it reads anything but a regular file.
    virtual int openRead(const std::string& path, Handle& handle, FileKind& kind, std::uint64_t& size) = 0;
    // Up to `capacity` bytes; `got` is 0 at the end.
    virtual int read(Handle handle, std::uint8_t* buffer, std::size_t capacity, std::size_t& got) = 0;
    // A new empty file open for writing; EEXIST when the name is taken.
    virtual int createNew(const std::string& path, Handle& handle) = 0;
    // Allocates room for the first `bytes` bytes of the file before they are
    // written, leaving its length as it is. A file system that cannot
    // (EOPNOTSUPP) writes as usual.
    virtual int reserve(Handle handle, std::uint64_t bytes) = 0;
    // Appends all of `bytes`.
    virtual int write(Handle handle, std::span<const std::uint8_t> bytes) = 0;
    // Makes the file's content durable.
    virtual int sync(Handle handle) = 0;
    virtual int close(Handle handle) = 0;
    // Replaces `to` atomically.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // A second name for the file; EEXIST when `to` is taken.
    virtual int link(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;
    // Makes the folder's names (creations, renames, removals) durable.
    virtual int syncFolder(const std::string& folder) = 0;
    virtual int list(const std::string& folder, std::vector<std::string>& names) = 0;
    // An exclusive advisory lock on the folder, taken without waiting:
    // EWOULDBLOCK while another holder has it. Held until unlockFolder().
    virtual int lockFolder(const std::string& folder, Handle& handle) = 0;
    virtual void unlockFolder(Handle handle) = 0;
    // The bytes that new files in `folder` may still take; ENOSYS where the
    // file system cannot tell.
    virtual int freeSpace(const std::string& folder, std::uint64_t& bytes) {
        (void)folder;
        bytes = 0;
        return ENOSYS;
    }
};

// The process's real file system (POSIX).
FileSystem& systemFileSystem();

// strerror() for the values these calls return.
std::string errorText(int error);

}  // namespace dj::nrbf
