#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "nrbf/FileSystem.h"

namespace dj::nrbf::test {

// A model of a disk as the save path sees it through FileSystem, which tells
// what a reader sees now from what a power cut would leave:
// - a file's content is durable only up to its last sync(); until then a
//   power cut may leave the synced content, the new one, nothing, a torn
//   prefix or zeros of the new length;
// - creations, renames, links and removals of names are durable only after
//   syncFolder(); until then a power cut keeps any prefix of them, in order
//   (a journal of names), each rename whole.
// A kill of the process loses nothing that a call has done. Faults can be
// injected per call, and every state between two calls can be recorded, to
// replay a crash at each of them.
class ModelDisk : public FileSystem {
  public:
    using Bytes = std::vector<std::uint8_t>;
    using NodeId = int;

    struct Node {
        FileKind kind = FileKind::Regular;  // Regular, Symlink or Other (a FIFO)
        Bytes data;                         // what a reader sees
        Bytes durable;                      // what a power cut keeps
        std::string target;                 // of a symbolic link
    };
    struct NameChange {
        enum class Kind { Bind, Unbind, Move } kind;
        std::string name;
        std::string to;  // of a Move
        NodeId node = 0;
    };
    struct State {
        std::map<NodeId, Node> nodes;
        std::map<std::string, NodeId> names;         // what a reader sees
        std::map<std::string, NodeId> durableNames;  // what a power cut keeps, before `pending`
        std::vector<NameChange> pending;             // since the last syncFolder(), in order
        std::set<std::string> folders;
        NodeId nextNode = 1;
    };
    // The state after one call, and what the test had marked at that moment.
    struct Snapshot {
        State state;
        std::string call;
        int mark = 0;
    };
    struct Fault {
        std::string call;      // "createNew", "write", "sync", "rename", "syncFolder", "read", ...
        std::string pathPart;  // the fault hits paths that contain this ("" for all)
        int error = EIO;
        int times = -1;  // -1: every time
    };

    ModelDisk();
    explicit ModelDisk(State state);

    // Setting up.
    void addFolder(const std::string& path);
    void put(const std::string& path, const Bytes& bytes);  // durable at once
    void putFifo(const std::string& path);
    void putLink(const std::string& path, const std::string& target);
    void removeFolder(const std::string& path);

    // Looking.
    bool has(const std::string& path) const;
    Bytes get(const std::string& path) const;
    std::vector<std::string> namesIn(const std::string& folder) const;
    State state() const;

    // Faults. A read may also throw, as an allocation does when memory runs out.
    void fail(Fault fault);
    bool readOnly = false;
    std::size_t capacity = SIZE_MAX;  // bytes of file content the disk holds
    std::string throwOnReadOf;        // reads of this path throw std::bad_alloc
    std::size_t reportedSize = 0;     // when set, what openRead() tells of every regular file's size

    // Recording: a snapshot after every call that changes the state.
    bool recording = false;
    int mark = 0;
    const std::vector<Snapshot>& snapshots() const { return snapshots_; }
    // Called before every call (outside the disk's lock), with its name and
    // first path; a test runs the other thread's work from here.
    std::function<void(const std::string& call, const std::string& path)> beforeCall;
    int calls() const { return calls_; }
    std::size_t openFiles() const {
        std::lock_guard lock(mutex_);
        return open_.size();
    }

    // Every state that a crash right after `state` may leave: after a kill,
    // the state as it is; after a power cut, each choice of durable names and
    // contents described above.
    static State afterKill(const State& state);
    static std::vector<State> afterPowerCut(const State& state);

    int kindOf(const std::string& path, FileKind& kind) override;
    int openRead(const std::string& path, Handle& handle, FileKind& kind, std::uint64_t& size) override;
    int read(Handle handle, std::uint8_t* buffer, std::size_t capacity, std::size_t& got) override;
    int createNew(const std::string& path, Handle& handle) override;
    int reserve(Handle handle, std::uint64_t bytes) override;
    int write(Handle handle, std::span<const std::uint8_t> bytes) override;
    int sync(Handle handle) override;
    int close(Handle handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int syncFolder(const std::string& folder) override;
    int list(const std::string& folder, std::vector<std::string>& names) override;
    int lockFolder(const std::string& folder, Handle& handle) override;
    void unlockFolder(Handle handle) override;
    // capacity less what the files hold; ENOSYS for a disk without a capacity.
    int freeSpace(const std::string& folder, std::uint64_t& bytes) override;

  private:
    struct Open {
        NodeId node;
        std::string path;
        std::size_t position = 0;
        bool writing = false;
    };
    int enter(const std::string& call, const std::string& path);
    void changed(const std::string& call);
    // 0 when the folder of `path` exists; ENOENT or ENOTDIR when not.
    int folderError(const std::string& path) const;
    void apply(const NameChange& change);
    std::size_t used() const;

    mutable std::recursive_mutex mutex_;
    State state_;
    std::map<Handle, Open> open_;
    Handle nextHandle_ = 3;
    std::set<std::string> locked_;
    std::map<Handle, std::string> lockHandles_;
    std::vector<Fault> faults_;
    std::vector<Snapshot> snapshots_;
    int calls_ = 0;
    bool inHook_ = false;
};

}  // namespace dj::nrbf::test
