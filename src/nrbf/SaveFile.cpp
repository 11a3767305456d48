#include "nrbf/SaveFile.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace dj::nrbf {
namespace {

Failure systemFailure(const std::string& what, const std::string& path, int error) {
    return Failure{what + " " + path + ": " + errorText(error)};
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Creates the temporary `temp`, open as `handle`; a leftover of that name
// goes first.
int createTemporary(const std::string& temp, FileSystem& fs, FileSystem::Handle& handle) {
    int error = fs.createNew(temp, handle);
    if (error == EEXIST) {
        // Only a writer with this tag makes this name: a leftover of our own,
        // or of a killed process whose id has come round again.
        fs.remove(temp);
        error = fs.createNew(temp, handle);
    }
    return error;
}

// Fills the new, empty temporary `temp` (open as `handle`, with `reserved`
// bytes of room) with `bytes`, synced when `durable`, and closes it unless
// `open` is given to take its handle. On failure it is closed and removed.
Status fillTemporary(const std::string& temp, FileSystem::Handle handle, std::uint64_t reserved,
                     std::span<const std::uint8_t> bytes, FileSystem& fs, bool durable,
                     FileSystem::Handle* open) {
    const char* what = nullptr;
    int error = 0;
    // Blocks allocated up front leave nothing for the rename to flush: ext4
    // starts writing a replacing file's delayed blocks inside rename(), which
    // would make the caller wait for a busy disk.
    if (bytes.size() > reserved && (error = fs.reserve(handle, bytes.size())) && error != EOPNOTSUPP &&
        error != EINVAL) {
        what = "cannot allocate";
    } else if ((error = fs.write(handle, bytes))) {
        what = "cannot write";
    } else if (durable && (error = fs.sync(handle))) {
        what = "cannot flush";
    }
    if (open && !what) {
        *open = handle;
        return Done{};
    }
    const int closed = fs.close(handle);
    if (!what && closed) {
        what = "cannot close";
        error = closed;
    }
    if (what) {
        fs.remove(temp);
        return systemFailure(what, temp, error);
    }
    return Done{};
}

// Renames the filled temporary over `path`, then, when `durable`, syncs the
// folder. On failure the temporary is closed (when `open` holds it) and
// removed.
Status renameIntoPlace(const std::string& temp, const std::string& path, FileSystem& fs, bool durable,
                       FileSystem::Handle* open) {
    if (const int error = fs.rename(temp, path)) {
        if (open) fs.close(*open);
        fs.remove(temp);
        return systemFailure("cannot rename over " + path + " from", temp, error);
    }
    if (!durable) return Done{};
    // The new content is in place by now, so a folder that cannot be synced
    // at all (EINVAL) is no failure.
    const std::string folder = folderOf(path);
    const int error = fs.syncFolder(folder);
    if (error && error != EINVAL) return systemFailure("saved, but cannot flush folder", folder, error);
    return Done{};
}

Status replace(const std::string& path, std::span<const std::uint8_t> bytes, FileSystem& fs,
               const std::string& tag, bool durable, FileSystem::Handle* open = nullptr) {
    const std::string temp = temporaryName(path, tag);
    FileSystem::Handle handle = -1;
    if (const int error = createTemporary(temp, fs, handle))
        return systemFailure("cannot create", temp, error);
    if (auto filled = fillTemporary(temp, handle, 0, bytes, fs, durable, open); !filled) return filled;
    return renameIntoPlace(temp, path, fs, durable, open);
}

}  // namespace

std::string folderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

Result<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t limit, FileSystem& fs) {
    FileSystem::Handle handle = -1;
    FileKind kind = FileKind::Missing;
    std::uint64_t size = 0;
    if (const int error = fs.openRead(path, handle, kind, size))
        return systemFailure("cannot open", path, error);
    auto refuse = [&](const std::string& why) {
        fs.close(handle);
        return Failure{"cannot read " + path + ": " + why};
    };
    if (kind == FileKind::Directory) return refuse("it is a folder");
    if (kind != FileKind::Regular) return refuse("it is not a regular file");
    if (size > limit)
        return refuse("it holds " + std::to_string(size) + " bytes, more than any save file (" +
                      std::to_string(limit) + ")");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    for (;;) {
        // One byte of room past the end tells a file that grew from one that ended.
        if (filled == bytes.size()) {
            if (bytes.size() > limit) return refuse("it grew past " + std::to_string(limit) + " bytes");
            bytes.resize(std::min(limit + 1, std::max<std::size_t>(bytes.size() * 2, bytes.size() + 4096)));
        }
        std::size_t got = 0;
        if (const int error = fs.read(handle, bytes.data() + filled, bytes.size() - filled, got)) {
            fs.close(handle);
            return systemFailure("cannot read", path, error);
        }
        if (got == 0) break;
        filled += got;
    }
    fs.close(handle);
    if (filled > limit)
        return Failure{"cannot read " + path + ": it grew past " + std::to_string(limit) + " bytes"};
    bytes.resize(filled);
    return bytes;
}

std::string processTag() {
    return std::to_string(::getpid());
}

std::string temporaryName(const std::string& path, const std::string& tag) {
    return path + "." + tag + ".tmp";
}

bool isTemporaryOf(const std::string& name, const std::string& fileName) {
    const std::string prefix = fileName + ".";
    return name.size() >= prefix.size() + 3 && name.starts_with(prefix) && name.ends_with(".tmp");
}

std::vector<std::string> removeTemporaries(const std::string& path, FileSystem& fs) {
    const std::string folder = folderOf(path);
    const std::string fileName = fileNameOf(path);
    std::vector<std::string> names;
    std::vector<std::string> removed;
    if (fs.list(folder, names) != 0) return removed;
    for (const std::string& name : names) {
        if (!isTemporaryOf(name, fileName)) continue;
        const std::string stray = (std::filesystem::path(folder) / name).string();
        FileKind kind = FileKind::Missing;
        // Only files: a folder of that name was not made by a writer.
        if (fs.kindOf(stray, kind) != 0 || kind == FileKind::Directory) continue;
        if (fs.remove(stray) == 0) removed.push_back(stray);
    }
    return removed;
}

Status replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, FileSystem& fs,
                   const std::string& tag) {
    return replace(path, bytes, fs, tag, false);
}

Status replaceFileKeepingOpen(const std::string& path, std::span<const std::uint8_t> bytes, FileSystem& fs,
                              const std::string& tag, FileSystem::Handle& handle) {
    return replace(path, bytes, fs, tag, false, &handle);
}

Status saveAtomically(const std::string& path, std::span<const std::uint8_t> bytes, FileSystem& fs,
                      const std::string& tag) {
    return replace(path, bytes, fs, tag, true);
}

int createTemporaryAhead(const std::string& temp, std::uint64_t& room, FileSystem& fs,
                         FileSystem::Handle& handle) {
    if (const int error = createTemporary(temp, fs, handle)) return error;
    // Room that the file system cannot reserve is asked for again when the
    // file is written.
    if (fs.reserve(handle, room) != 0) room = 0;
    return 0;
}

Status replaceFromTemporary(const std::string& path, std::span<const std::uint8_t> bytes, FileSystem& fs,
                            const std::string& temp, FileSystem::Handle handle, std::uint64_t reserved) {
    FileSystem::Handle open = -1;
    if (auto filled = fillTemporary(temp, handle, reserved, bytes, fs, false, &open); !filled) return filled;
    return renameIntoPlace(temp, path, fs, false, &open);
}

std::string setAsideName(const std::string& path, const std::tm& localTime) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    return path + ".unreadable-" + stamp;
}

Result<std::string> setAsideUnreadable(const std::string& path, const std::tm& when, FileSystem& fs) {
    const std::string base = setAsideName(path, when);
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // link() refuses an existing target, so a set-aside file is never replaced.
        int error = fs.link(path, target);
        if (error == 0) {
            if ((error = fs.remove(path)))
                return systemFailure("copied to " + target + " but cannot remove", path, error);
            return target;
        }
        if (error == EEXIST) continue;
        if (error == ENOENT) return systemFailure("cannot set aside", path, error);
        // Folders, and file systems without hard links: check, then rename.
        FileKind kind = FileKind::Missing;
        if (fs.kindOf(target, kind) != ENOENT) continue;
        if ((error = fs.rename(path, target))) return systemFailure("cannot set aside", path, error);
        return target;
    }
    return Failure{"cannot set aside " + path + ": every name from " + base + " on is taken"};
}

Result<std::string> setAsideUnreadable(const std::string& path, FileSystem& fs) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return setAsideUnreadable(path, local, fs);
}

}  // namespace dj::nrbf
