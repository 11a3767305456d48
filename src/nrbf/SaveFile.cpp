#include "nrbf/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace dj::nrbf {
namespace {

Failure systemFailure(const std::string& what, const std::string& path, int error) {
    return Failure{what + " " + path + ": " + std::strerror(error)};
}

std::string folderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

Result<std::vector<std::uint8_t>> readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return systemFailure("cannot open", path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return systemFailure("cannot read", path, error);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

Status saveAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return systemFailure("cannot create", temp, errno);
    auto abandon = [&](const char* what, int error) {
        ::unlink(temp.c_str());
        return systemFailure(what, temp, error);
    };
    if (!writeAll(fd, bytes)) {
        const int error = errno ? errno : EIO;
        ::close(fd);
        return abandon("cannot write", error);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon("cannot flush", error);
    }
    // close() is where some file systems report a deferred write error.
    if (::close(fd) != 0) return abandon("cannot close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return abandon(("cannot rename over " + path + " from").c_str(), errno);

    // Makes the rename itself durable. The new content is in place by now, so
    // a folder that cannot be synced at all (EINVAL) is no failure.
    const std::string folder = folderOf(path);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return systemFailure("saved, but cannot open folder", folder, errno);
    const int synced = ::fsync(dir);
    const int error = errno;
    ::close(dir);
    if (synced != 0 && error != EINVAL) return systemFailure("saved, but cannot flush folder", folder, error);
    return Done{};
}

std::string setAsideName(const std::string& path, const std::tm& localTime) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    return path + ".unreadable-" + stamp;
}

Result<std::string> setAsideUnreadable(const std::string& path, const std::tm& when) {
    const std::string base = setAsideName(path, when);
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // link() refuses an existing target, so a set-aside file is never replaced.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0)
                return systemFailure("copied to " + target + " but cannot remove", path, errno);
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno == ENOENT) return systemFailure("cannot set aside", path, errno);
        // File systems without hard links: check, then rename.
        if (exists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) != 0)
            return systemFailure("cannot set aside", path, errno);
        return target;
    }
    return Failure{"cannot set aside " + path + ": every name from " + base + " on is taken"};
}

Result<std::string> setAsideUnreadable(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return setAsideUnreadable(path, local);
}

}  // namespace dj::nrbf
