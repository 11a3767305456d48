/*
 * Models a disk in memory for tests of the save path. The state holds two views: the names and
 * contents that running calls see, and the durable ones that were synced, with the name changes
 * made since the last folder sync queued in order between them. File calls pass through enter(),
 * which runs the test's hook and injects faults, and then work under the lock. Calls that change
 * the state end in changed(), which snapshots it while recording. afterKill() and afterPowerCut()
 * turn such a snapshot into the disks that a restarted program could find.
 */
#include "ModelDisk.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace dj::nrbf::test {
namespace {

std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Replays one queued name change on a name table. Bind and Move overwrite a name that is already
// there, as a rename over an existing file does. Move erases the old name before it sets the new
// one, so a move onto itself keeps the file.
void applyTo(std::map<std::string, ModelDisk::NodeId>& names, const ModelDisk::NameChange& change) {
    using Kind = ModelDisk::NameChange::Kind;
    switch (change.kind) {
        case Kind::Bind:
            names[change.name] = change.node;
            break;
        case Kind::Unbind:
            names.erase(change.name);
            break;
        case Kind::Move:
            names.erase(change.name);
            names[change.to] = change.node;
            break;
    }
}

}  // namespace

ModelDisk::ModelDisk() = default;

ModelDisk::ModelDisk(State state) : state_(std::move(state)) {}

void ModelDisk::addFolder(const std::string& path) {
    std::lock_guard lock(mutex_);
    state_.folders.insert(path);
}

// Places a file as if it had been synced long ago: contents and name are the same in both views
// and nothing is queued, so a power cut cannot undo it. It bypasses enter() and changed(), so
// setting up a test triggers no fault and records no crash point.
void ModelDisk::put(const std::string& path, const Bytes& bytes) {
    std::lock_guard lock(mutex_);
    const NodeId id = state_.nextNode++;
    state_.nodes[id] = Node{FileKind::Regular, bytes, bytes, {}};
    state_.names[path] = id;
    state_.durableNames[path] = id;
}

void ModelDisk::putFifo(const std::string& path) {
    std::lock_guard lock(mutex_);
    const NodeId id = state_.nextNode++;
    state_.nodes[id] = Node{FileKind::Other, {}, {}, {}};
    state_.names[path] = id;
    state_.durableNames[path] = id;
}

// The target is stored as given and need not exist; only openRead() follows it, while kindOf()
// reports the link itself.
void ModelDisk::putLink(const std::string& path, const std::string& target) {
    std::lock_guard lock(mutex_);
    const NodeId id = state_.nextNode++;
    state_.nodes[id] = Node{FileKind::Symlink, {}, {}, target};
    state_.names[path] = id;
    state_.durableNames[path] = id;
}

void ModelDisk::removeFolder(const std::string& path) {
    std::lock_guard lock(mutex_);
    state_.folders.erase(path);
}

bool ModelDisk::has(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return state_.names.count(path) || state_.folders.count(path);
}

// A missing name gives empty bytes, just as an empty file does; has() tells the two apart.
ModelDisk::Bytes ModelDisk::get(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = state_.names.find(path);
    return it == state_.names.end() ? Bytes{} : state_.nodes.at(it->second).data;
}

std::vector<std::string> ModelDisk::namesIn(const std::string& folder) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, node] : state_.names)
        if (parentOf(name) == folder) names.push_back(baseOf(name));
    for (const auto& sub : state_.folders)
        if (parentOf(sub) == folder) names.push_back(baseOf(sub) + "/");
    return names;
}

ModelDisk::State ModelDisk::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void ModelDisk::fail(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

// Returns the error to inject, or 0 to let the call proceed. Callers must not hold the lock,
// because it is taken here.
int ModelDisk::enter(const std::string& call, const std::string& path) {
    // The hook runs before the lock is taken, so it may call the disk itself, as when a test saves
    // in the middle of a sync. Without inHook_, those nested calls would start the hook again
    // without end.
    if (beforeCall && !inHook_) {
        inHook_ = true;
        beforeCall(call, path);
        inHook_ = false;
    }
    std::lock_guard lock(mutex_);
    ++calls_;
    for (Fault& fault : faults_) {
        // The first fault that matches wins. One with times at 0 is used up, a positive count
        // drops by one per hit, and a negative count never runs out.
        if (fault.call != call || fault.times == 0) continue;
        if (!fault.pathPart.empty() && path.find(fault.pathPart) == std::string::npos) continue;
        if (fault.times > 0) --fault.times;
        return fault.error;
    }
    return 0;
}

// The caller holds the lock and has already made its change, so the snapshot shows the moment
// right after the call, together with the mark the test had set by then.
void ModelDisk::changed(const std::string& call) {
    if (recording) snapshots_.push_back({state_, call, mark});
}

// Checks the folders above a path and returns 0 when a name could exist there. For "/save/a/b" it
// looks for a file at "/save/a" and then at "/save"; after that only the direct parent has to be a
// known folder. The caller holds the lock.
int ModelDisk::folderError(const std::string& path) const {
    // A file anywhere on the way is "not a folder"; a missing folder is missing.
    for (std::string up = parentOf(path); !up.empty(); up = parentOf(up))
        if (state_.names.count(up)) return ENOTDIR;
    const std::string parent = parentOf(path);
    if (parent.empty() || state_.folders.count(parent)) return 0;
    return ENOENT;
}

// What the disk holds now: the files that a name or an open handle keeps.
// A file whose last name is gone and that nobody holds open is freed, as a
// real file system frees it, whatever a power cut would bring back.
std::size_t ModelDisk::used() const {
    // A set, so that a file with two linked names, or one both named and open, is counted once.
    std::set<NodeId> held;
    for (const auto& [name, id] : state_.names) held.insert(id);
    for (const auto& [handle, open] : open_) held.insert(open.node);
    std::size_t total = 0;
    // An open folder has node 0, which has no entry among the nodes, hence the lookup that may
    // find nothing.
    for (const NodeId id : held)
        if (const auto node = state_.nodes.find(id); node != state_.nodes.end())
            total += node->second.data.size();
    return total;
}

int ModelDisk::kindOf(const std::string& path, FileKind& kind) {
    if (const int error = enter("kindOf", path)) return error;
    std::lock_guard lock(mutex_);
    kind = FileKind::Missing;
    if (state_.folders.count(path)) {
        kind = FileKind::Directory;
        return 0;
    }
    if (const auto it = state_.names.find(path); it != state_.names.end()) {
        kind = state_.nodes.at(it->second).kind;
        return 0;
    }
    const int error = folderError(path);
    return error ? error : ENOENT;
}

// Follows links, unlike kindOf(). The handle remembers the path that was asked for, not the link's
// target, so faults on later reads match the name the caller used.
int ModelDisk::openRead(const std::string& path, Handle& handle, FileKind& kind, std::uint64_t& size) {
    if (const int error = enter("openRead", path)) return error;
    std::lock_guard lock(mutex_);
    std::string at = path;
    for (int hops = 0;; ++hops) {
        // A chain of eight links still opens; a ninth, or a loop, ends here.
        if (hops > 8) return ELOOP;
        if (const int error = folderError(at)) return error;
        if (state_.folders.count(at)) {
            kind = FileKind::Directory;
            size = 0;
            handle = nextHandle_++;
            open_[handle] = Open{0, path};
            return 0;
        }
        const auto it = state_.names.find(at);
        if (it == state_.names.end()) return ENOENT;
        const Node& node = state_.nodes.at(it->second);
        if (node.kind == FileKind::Symlink) {
            at = node.target;
            continue;
        }
        kind = node.kind;
        // A non-zero reportedSize replaces the real length, so a test can make the announced size
        // disagree with what read() then delivers.
        size = node.kind == FileKind::Regular ? (reportedSize ? reportedSize : node.data.size()) : 0;
        handle = nextHandle_++;
        open_[handle] = Open{it->second, path};
        return 0;
    }
}

// The path is looked up under the lock, which is then released because enter() takes it again. The
// other calls on a handle follow the same pattern.
int ModelDisk::read(Handle handle, std::uint8_t* buffer, std::size_t room, std::size_t& got) {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        const auto it = open_.find(handle);
        if (it == open_.end()) return EBADF;
        path = it->second.path;
    }
    if (const int error = enter("read", path)) return error;
    if (path == throwOnReadOf) throw std::bad_alloc();
    std::lock_guard lock(mutex_);
    Open& file = open_.at(handle);
    if (file.node == 0) return EISDIR;
    const Bytes& data = state_.nodes.at(file.node).data;
    // At the end of the file got is 0 and the call still succeeds. Ten bytes read with room for 4
    // arrive as 4, 4, 2 and then 0.
    got = file.position < data.size() ? std::min(room, data.size() - file.position) : 0;
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(file.position), got, buffer);
    file.position += got;
    return 0;
}

// Never replaces anything: a name in use gives EEXIST, even if it is a dangling link. The new name
// is only queued, so a power cut may forget the file until syncFolder() runs.
int ModelDisk::createNew(const std::string& path, Handle& handle) {
    if (const int error = enter("createNew", path)) return error;
    std::lock_guard lock(mutex_);
    if (const int error = folderError(path)) return error;
    if (state_.names.count(path) || state_.folders.count(path)) return EEXIST;
    if (readOnly) return EROFS;
    const NodeId id = state_.nextNode++;
    state_.nodes[id] = Node{};
    state_.names[path] = id;
    state_.pending.push_back({NameChange::Kind::Bind, path, {}, id});
    handle = nextHandle_++;
    open_[handle] = Open{id, path, 0, true};
    changed("createNew " + path);
    return 0;
}

// Room is only counted when the content is written.
int ModelDisk::reserve(Handle handle, std::uint64_t) {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        const auto it = open_.find(handle);
        if (it == open_.end() || !it->second.writing) return EBADF;
        path = it->second.path;
    }
    return enter("reserve", path);
}

// Appends to the file; the durable contents stay behind until sync().
int ModelDisk::write(Handle handle, std::span<const std::uint8_t> bytes) {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        const auto it = open_.find(handle);
        if (it == open_.end() || !it->second.writing) return EBADF;
        path = it->second.path;
    }
    if (const int error = enter("write", path)) return error;
    std::lock_guard lock(mutex_);
    Node& node = state_.nodes.at(open_.at(handle).node);
    // The comparison keeps the unsigned subtraction from wrapping when a test lowers the capacity
    // below what is in use.
    const std::size_t room = capacity > used() ? capacity - used() : 0;
    const std::size_t taken = std::min(room, bytes.size());
    // What fits is kept even when the call fails. With 30 bytes free, a write of 50 stores 30,
    // records a crash point and returns ENOSPC.
    node.data.insert(node.data.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
    changed("write " + path);
    return taken < bytes.size() ? ENOSPC : 0;
}

// Makes the contents durable but not the name; a new or renamed file also needs syncFolder() to be
// sure of surviving a power cut.
int ModelDisk::sync(Handle handle) {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        const auto it = open_.find(handle);
        if (it == open_.end()) return EBADF;
        path = it->second.path;
    }
    if (const int error = enter("sync", path)) return error;
    std::lock_guard lock(mutex_);
    if (const NodeId id = open_.at(handle).node) {
        Node& node = state_.nodes.at(id);
        node.durable = node.data;
    }
    changed("sync " + path);
    return 0;
}

// The handle is gone even when a fault is returned, so a second close gives EBADF. A file without
// a name stops taking up room here.
int ModelDisk::close(Handle handle) {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        const auto it = open_.find(handle);
        if (it == open_.end()) return EBADF;
        path = it->second.path;
    }
    const int error = enter("close", path);
    std::lock_guard lock(mutex_);
    open_.erase(handle);
    return error;
}

int ModelDisk::rename(const std::string& from, const std::string& to) {
    // Both paths are joined for the fault check, so a fault can match either the old or the new
    // name; link() does the same.
    if (const int error = enter("rename", from + " " + to)) return error;
    std::lock_guard lock(mutex_);
    if (const int error = folderError(from)) return error;
    if (const int error = folderError(to)) return error;
    // Folder changes are not queued: afterPowerCut() copies the folders as they stand.
    if (state_.folders.count(from)) {
        if (state_.names.count(to)) return ENOTDIR;
        if (readOnly) return EROFS;
        state_.folders.erase(from);
        state_.folders.insert(to);
        changed("rename " + from + " " + to);
        return 0;
    }
    const auto it = state_.names.find(from);
    if (it == state_.names.end()) return ENOENT;
    if (state_.folders.count(to)) return EISDIR;
    if (readOnly) return EROFS;
    const NodeId id = it->second;
    // A file that had the name `to` loses it, but its node stays, since an open handle or the
    // durable names may still refer to it.
    state_.names.erase(it);
    state_.names[to] = id;
    state_.pending.push_back({NameChange::Kind::Move, from, to, id});
    changed("rename " + from + " " + to);
    return 0;
}

int ModelDisk::link(const std::string& from, const std::string& to) {
    if (const int error = enter("link", from + " " + to)) return error;
    std::lock_guard lock(mutex_);
    if (const int error = folderError(from)) return error;
    if (const int error = folderError(to)) return error;
    if (state_.folders.count(from)) return EPERM;
    const auto it = state_.names.find(from);
    if (it == state_.names.end()) return ENOENT;
    if (state_.names.count(to) || state_.folders.count(to)) return EEXIST;
    if (readOnly) return EROFS;
    // Both names now share one node, so later writes and syncs show under both.
    state_.names[to] = it->second;
    state_.pending.push_back({NameChange::Kind::Bind, to, {}, it->second});
    changed("link " + from + " " + to);
    return 0;
}

int ModelDisk::remove(const std::string& path) {
    if (const int error = enter("remove", path)) return error;
    std::lock_guard lock(mutex_);
    if (const int error = folderError(path)) return error;
    if (state_.folders.count(path)) return EISDIR;
    if (!state_.names.count(path)) return ENOENT;
    if (readOnly) return EROFS;
    state_.names.erase(path);
    state_.pending.push_back({NameChange::Kind::Unbind, path, {}, 0});
    changed("remove " + path);
    return 0;
}

int ModelDisk::syncFolder(const std::string& folder) {
    if (const int error = enter("syncFolder", folder)) return error;
    std::lock_guard lock(mutex_);
    if (!state_.folders.count(folder)) return state_.names.count(folder) ? ENOTDIR : ENOENT;
    // Settles the names of the whole disk, whichever folder is given. Contents are untouched, so a
    // durable name may still lead to unsynced data.
    state_.durableNames = state_.names;
    state_.pending.clear();
    changed("syncFolder " + folder);
    return 0;
}

int ModelDisk::list(const std::string& folder, std::vector<std::string>& names) {
    if (const int error = enter("list", folder)) return error;
    std::lock_guard lock(mutex_);
    if (!state_.folders.count(folder)) return state_.names.count(folder) ? ENOTDIR : ENOENT;
    names.clear();
    for (const auto& [name, node] : state_.names)
        if (parentOf(name) == folder) names.push_back(baseOf(name));
    for (const auto& sub : state_.folders)
        if (parentOf(sub) == folder) names.push_back(baseOf(sub));
    return 0;
}

// A second lock on the same folder fails even through the same object. Locks are not part of
// State, so a disk built from a snapshot starts unlocked, as after the death of the process that
// held them.
int ModelDisk::lockFolder(const std::string& folder, Handle& handle) {
    if (const int error = enter("lockFolder", folder)) return error;
    std::lock_guard lock(mutex_);
    if (!state_.folders.count(folder)) return state_.names.count(folder) ? ENOTDIR : ENOENT;
    if (locked_.count(folder)) return EWOULDBLOCK;
    locked_.insert(folder);
    handle = nextHandle_++;
    lockHandles_[handle] = folder;
    return 0;
}

void ModelDisk::unlockFolder(Handle handle) {
    std::lock_guard lock(mutex_);
    if (const auto it = lockHandles_.find(handle); it != lockHandles_.end()) {
        locked_.erase(it->second);
        lockHandles_.erase(it);
    }
}

int ModelDisk::freeSpace(const std::string& folder, std::uint64_t& bytes) {
    bytes = 0;
    if (const int error = enter("freeSpace", folder)) return error;
    std::lock_guard lock(mutex_);
    // Unlimited capacity has no figure to report, so the caller sees a system that cannot answer.
    if (capacity == SIZE_MAX) return ENOSYS;
    bytes = capacity > used() ? capacity - used() : 0;
    return 0;
}

// A kill loses no writes or renames, synced or not; only open handles and locks go, and State does
// not hold those.
ModelDisk::State ModelDisk::afterKill(const State& state) {
    return state;
}

// Lists the disks a power cut may leave: for each number of queued name changes that landed, every
// combination of the contents offered for the named files. Different choices can give equal disks,
// so callers may want to skip repeats.
std::vector<ModelDisk::State> ModelDisk::afterPowerCut(const State& state) {
    std::vector<State> results;
    // Name changes land in order, never a later one without those before it. With a create of t
    // and a move of t to d queued, the cut leaves neither name, t alone, or d alone.
    for (std::size_t kept = 0; kept <= state.pending.size(); ++kept) {
        std::map<std::string, NodeId> names = state.durableNames;
        for (std::size_t i = 0; i < kept; ++i) applyTo(names, state.pending[i]);
        // The contents a power cut may leave in each file still named.
        std::vector<std::pair<NodeId, std::vector<Bytes>>> choices;
        for (const auto& entry : names) {
            const NodeId id = entry.second;
            // Two names linked to one file get a single choice, or they could show different
            // contents.
            if (std::any_of(choices.begin(), choices.end(), [&](const auto& c) { return c.first == id; }))
                continue;
            const Node& node = state.nodes.at(id);
            std::vector<Bytes> options;
            auto offer = [&](Bytes bytes) {
                if (std::find(options.begin(), options.end(), bytes) == options.end())
                    options.push_back(std::move(bytes));
            };
            offer(node.durable);
            offer(node.data);
            // Unsynced contents may also come back empty, cut to half, or at full length but
            // zeroed. For a new file holding 1 2 3 4 the options are empty, 1 2 3 4, 1 2 and 0 0 0
            // 0; a synced file keeps just one.
            if (node.data != node.durable) {
                offer(Bytes{});
                offer(Bytes(node.data.begin(),
                            node.data.begin() + static_cast<std::ptrdiff_t>(node.data.size() / 2)));
                offer(Bytes(node.data.size(), 0));
            }
            choices.emplace_back(id, std::move(options));
        }
        // Counts like an odometer, one digit per file. With 2 and 3 options it yields six states,
        // and it stops once the last digit wraps. With no files it still yields one empty state.
        std::vector<std::size_t> pick(choices.size(), 0);
        for (;;) {
            State cut;
            cut.folders = state.folders;
            // Carried over so that files created after the restart do not reuse the id of a
            // surviving one.
            cut.nextNode = state.nextNode;
            cut.names = names;
            // What survived the cut is the new durable state, with nothing queued.
            cut.durableNames = names;
            for (std::size_t i = 0; i < choices.size(); ++i) {
                Node node = state.nodes.at(choices[i].first);
                node.data = node.durable = choices[i].second[pick[i]];
                cut.nodes[choices[i].first] = std::move(node);
            }
            results.push_back(std::move(cut));
            std::size_t digit = 0;
            while (digit < pick.size() && ++pick[digit] == choices[digit].second.size()) pick[digit++] = 0;
            if (digit == pick.size()) break;
        }
    }
    return results;
}

}  // namespace dj::nrbf::test
