/*
 * Carries out the FileSystem interface with POSIX calls, one shared object serving the whole
 * process. Calls that can fail return 0 or an errno value and hand results back through reference
 * parameters. A handle is a plain file descriptor that the caller owns from a successful open,
 * create or lock until it passes it to close or unlockFolder. The object has no fields, so what
 * state there is lives in the kernel.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "nrbf/FileSystem.h"

namespace dj::nrbf {
namespace {

FileKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISLNK(mode)) return FileKind::Symlink;
    return FileKind::Other;
}

// Must run right after the call it judges, before anything else can change errno. EIO stands in
// for a zero errno, so a failure never reads as success.
int errorOf(int result) {
    return result == 0 ? 0 : (errno ? errno : EIO);
}

class PosixFileSystem final : public FileSystem {
  public:
    int kindOf(const std::string& path, FileKind& kind) override {
        // lstat does not follow a symbolic link, so a link is reported as Symlink even when its
        // target is gone.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            kind = FileKind::Missing;
            return errno;
        }
        kind = kindOfMode(info.st_mode);
        return 0;
    }

    int openRead(const std::string& path, Handle& handle, FileKind& kind, std::uint64_t& size) override {
        // O_NONBLOCK: opening a FIFO with no writer, or a device, must not wait.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return errno;
        struct stat info {};
        // Asking the descriptor rather than the path keeps kind and size true to the opened file
        // even if the name is replaced meanwhile. open follows links, so kind is that of the
        // target.
        if (::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        kind = kindOfMode(info.st_mode);
        size = static_cast<std::uint64_t>(info.st_size);
        handle = fd;
        return 0;
    }

    int read(Handle handle, std::uint8_t* buffer, std::size_t capacity, std::size_t& got) override {
        for (;;) {
            const ssize_t n = ::read(handle, buffer, capacity);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            // May be less than capacity; 0 for a nonzero capacity means end of file.
            got = static_cast<std::size_t>(n);
            return 0;
        }
    }

    int createNew(const std::string& path, Handle& handle) override {
        // O_EXCL makes an existing name, even a dangling link, fail with EEXIST instead of being
        // opened.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return errno;
        handle = fd;
        return 0;
    }

    int reserve(Handle handle, std::uint64_t bytes) override {
#ifdef __linux__
        // The length stays: a file reserved ahead of its content is still empty.
        if (::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) != 0) return errno;
        return 0;
#else
        (void)handle;
        (void)bytes;
        return EOPNOTSUPP;
#endif
    }

    int write(Handle handle, std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        // One write may take only part: of 10000 bytes, if 4096 go first, the next call offers the
        // remaining 5904 from offset 4096. An empty span returns 0 without a call.
        while (done < bytes.size()) {
            const ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            // Without this, a write that takes nothing would loop forever.
            if (n == 0) return EIO;
            done += static_cast<std::size_t>(n);
        }
        return 0;
    }

    int sync(Handle handle) override {
        return errorOf(::fsync(handle));
    }
    // close() is where some file systems report a deferred write error.
    int close(Handle handle) override {
        return errorOf(::close(handle));
    }
    int rename(const std::string& from, const std::string& to) override {
        return errorOf(::rename(from.c_str(), to.c_str()));
    }
    // Unlike rename, which replaces an existing target, this fails with EEXIST.
    int link(const std::string& from, const std::string& to) override {
        return errorOf(::link(from.c_str(), to.c_str()));
    }
    int remove(const std::string& path) override {
        return errorOf(::unlink(path.c_str()));
    }

    int syncFolder(const std::string& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        // Taken before close, which could overwrite errno.
        const int result = errorOf(::fsync(fd));
        ::close(fd);
        return result;
    }

    int list(const std::string& folder, std::vector<std::string>& names) override {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return errno;
        names.clear();
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        return 0;
    }

    int lockFolder(const std::string& folder, Handle& handle) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        // flock belongs to this open file description: a second open of the
        // folder, in this process or another, is a second holder.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Callers compare with EWOULDBLOCK alone to recognise a folder held elsewhere.
            const int error = errno == EAGAIN ? EWOULDBLOCK : errno;
            ::close(fd);
            return error;
        }
        handle = fd;
        return 0;
    }

    void unlockFolder(Handle handle) override {
        ::close(handle);
    }

    int freeSpace(const std::string& folder, std::uint64_t& bytes) override {
        struct statvfs info {};
        if (::statvfs(folder.c_str(), &info) != 0) return errno;
        // What an unprivileged writer may take: root's reserved blocks are no
        // room to count on.
        bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
        return 0;
    }
};

}  // namespace

FileSystem& systemFileSystem() {
    static PosixFileSystem system;
    return system;
}

std::string errorText(int error) {
    // Copied into a string at once, as a later strerror call may reuse its buffer.
    return std::strerror(error);
}

}  // namespace dj::nrbf
