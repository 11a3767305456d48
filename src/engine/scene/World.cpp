/*
 * Drives objects and components from creation through awake, enable, start, the per-frame steps
 * and destruction, and swaps scenes. Attaching wakes a component at once or, inside a batch, when
 * the batch closes; runStarts later starts it, and joinSteps puts it in the step lists. The
 * destroy calls only flag and queue, and processDestructions does the freeing. Callbacks may
 * create, disable or free things while a list is being walked, so many loops here hold Refs or
 * move the list out first, and state flags are set before the callback runs. The lookup tables
 * byType_ and byTag_ must follow each attach, tag change and removal.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/device/Device.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Wiring.h"
#include "engine/services/AdService.h"
#include "engine/services/NotificationService.h"
#include "engine/services/ReviewService.h"
#include "engine/services/ShareService.h"

namespace dj {

namespace {
World* currentWorld = nullptr;
}

// Each service pointer starts on a fallback the World owns, so it is never null and callers need
// no check. The scheduler's error callback captures this, so the World must stay at one address.
World::World()
    : scheduler_(clock_, [this](const std::string& message) { log_.error(message); }),
      physics_(std::make_unique<Physics>(*this)),
      ownDevice_(std::make_unique<BasicDevice>()),
      ownAudio_(std::make_unique<SilentAudio>()),
      ownAds_(std::make_unique<NoAdService>()),
      ownReview_(std::make_unique<NoReviewService>()),
      ownNotifications_(std::make_unique<NoNotificationService>()),
      ownShare_(std::make_unique<NoShareService>()) {
    device_ = ownDevice_.get();
    audio_ = ownAudio_.get();
    ads_ = ownAds_.get();
    review_ = ownReview_.get();
    notifications_ = ownNotifications_.get();
    share_ = ownShare_.get();
    currentWorld = this;
}

World::~World() {
    // Made current again first, so that onDisable and onDestroy callbacks that ask for
    // World::current() get the world being torn down.
    currentWorld = this;
    // Held as Refs because the callbacks of one root may free another before its turn.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& o : objects_)
        if (!o->parent()) roots.emplace_back(o.get());
    markDestroying(roots);
    for (auto& root : roots)
        if (root) destroyObjectNow(*root);
    // A callback may have made another world current; that choice is left alone.
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::current() {
    return currentWorld;
}
void World::makeCurrent() {
    currentWorld = this;
}

// The device stays the caller's and must outlive its use here, since only the pointer is kept.
// Null goes back to the World's own fallback; the setters below work the same way.
void World::setDevice(Device* device) {
    device_ = device ? device : ownDevice_.get();
}
void World::setAudio(AudioBackend* audio) {
    audio_ = audio ? audio : ownAudio_.get();
}
void World::setAds(AdService* ads) {
    ads_ = ads ? ads : ownAds_.get();
}
void World::setShare(ShareService* share) {
    share_ = share ? share : ownShare_.get();
}

void World::setReview(ReviewService* review) {
    review_ = review ? review : ownReview_.get();
}
void World::setNotifications(NotificationService* notifications) {
    notifications_ = notifications ? notifications : ownNotifications_.get();
}

// ---------------------------------------------------------------- objects

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    // Numbers rise with creation and start at 1. Set before the object can get a tag, because
    // tagChanged sorts by it.
    object.sequence_ = ++created_;
    hierarchyChanged();
    if (parent) object.setParent(parent, false);
    return object;
}

SceneObject& World::instantiate(const Template& blueprint, Vec2 position, float rotation,
                                SceneObject* parent) {
    // While the batch is open, attached components wait in pendingAwake_, so no awake sees a
    // half-built object.
    Batch batch(*this);
    SceneObject& object = createObject(blueprint.name + "(Clone)", parent);
    // Placed after the parent is set, so position and rotation are world values; set earlier, they
    // would be taken as local to the parent. Placed before the build, so the build already sees
    // them.
    object.setPosition(position);
    object.setRotation(rotation);
    if (blueprint.build) blueprint.build(object);
    return object;
}

void World::destroy(SceneObject& object, float delay) {
    // The due moment is in game time, so it stands still while timeScale is 0. At time 10.0 a
    // delay of 0.5 falls due in the first frame whose time reaches 10.5. A delay of zero or less
    // queues the object at once.
    if (delay > 0.0f) {
        delayed_.push_back({Ref<SceneObject>(object), {}, clock_.time + delay});
        return;
    }
    // A second request does nothing, which keeps the object in the queue only once.
    if (object.destroying_) return;
    object.destroying_ = true;
    doomedObjects_.push_back(&object);
}

void World::destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        delayed_.push_back({{}, Ref<Component>(component), clock_.time + delay});
        return;
    }
    if (component.destroyed_) return;
    component.destroyed_ = true;
    // Leaves the type table at once, while onDisable, onDestroy and the freeing wait for
    // processDestructions.
    forgetComponent(component);
    doomedComponents_.push_back(&component);
}

// The object is freed before this returns, so the caller's reference and pointers to its
// components are dead afterwards.
void World::destroyNow(SceneObject& object) {
    destroyObjectNow(object);
}

void World::keepAcrossLoads(SceneObject& object) {
    // The flag goes on the root because processSceneLoad looks at roots only; on a child it would
    // have no effect.
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    root->survivesLoad_ = true;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    // Untagged objects are not in byTag_, so an empty tag needs the full scan below. Both ways
    // give the earliest created active match.
    if (!tag.empty()) {
        const auto found = byTag_.find(tag);
        if (found == byTag_.end()) return nullptr;
        for (SceneObject* o : found->second)
            if (!o->isBeingDestroyed() && o->activeInHierarchy()) return o;
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o->tag() == tag && !o->isBeingDestroyed() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* World::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name() == name && !o->isBeingDestroyed() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// Called once the object already has its new tag, with the old one passed in. Either may be empty,
// which means no entry on that side.
void World::tagChanged(SceneObject& object, const std::string& before) {
    if (!before.empty()) {
        const auto found = byTag_.find(before);
        if (found != byTag_.end()) {
            std::erase(found->second, &object);
            if (found->second.empty()) byTag_.erase(found);
        }
    }
    if (object.tag().empty()) return;
    auto& tagged = byTag_[object.tag()];
    // Keeps each list in creation order even when tags are set late: with sequences 2, 5 and 9 in
    // the list, object 7 goes in before 9.
    const auto at = std::upper_bound(tagged.begin(), tagged.end(), object.sequence(),
                                     [](std::uint64_t s, const SceneObject* o) { return s < o->sequence(); });
    tagged.insert(at, &object);
}

// ---------------------------------------------------------------- lifecycle

void World::componentAttached(Component& component) {
    // The order number is fixed here for life, so a component that is disabled and enabled again
    // returns to its old place in the step lists.
    component.order_ = ++attached_;
    byType_[std::type_index(typeid(component))].push_back(&component);
    // On an inactive object outside a batch nothing is queued; activeChanged wakes the component
    // when the object first becomes active.
    if (batchDepth_ > 0)
        pendingAwake_.emplace_back(component);
    else if (component.sceneObject().activeInHierarchy())
        bringAlive(component);
}

void World::bringAlive(Component& component) {
    if (component.awoken_ || component.destroyed_) return;
    // Set before the call, so an awake that toggles its own object cannot run awake twice.
    component.awoken_ = true;
    guarded(component, "awake", [&] { component.awake(); });
    // Checked after awake, which may have disabled the component or its object. The start is
    // queued either way; runStarts holds it until the component is active and enabled.
    if (component.isActiveAndEnabled()) enable(component);
    pendingStarts_.emplace_back(component);
}

// A component takes frame and physics steps from its start for as long as it
// stays enabled on an active object.
void World::joinSteps(Component& component) {
    // Called both on enabling and after start; whichever comes last finds the conditions met and
    // adds the component.
    if (!component.started_ || !component.enabledCalled_ || component.destroyed_) return;
    if (!component.takesNoUpdate_) updates_.add(component, component.order_);
    if (!component.takesNoFixedUpdate_) fixedUpdates_.add(component, component.order_);
}

void World::leaveSteps(Component& component) {
    updates_.remove(component.order_);
    fixedUpdates_.remove(component.order_);
}

void World::enable(Component& component) {
    // This flag pairs the callbacks: onEnable cannot run twice without an onDisable between,
    // however often the state is reported.
    if (component.enabledCalled_) return;
    component.enabledCalled_ = true;
    guarded(component, "onEnable", [&] { component.onEnable(); });
    joinSteps(component);
}

void World::disable(Component& component) {
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    // Leaves the lists before the callback, so a component that enables itself again in onDisable
    // joins anew and is not taken out afterwards.
    leaveSteps(component);
    guarded(component, "onDisable", [&] { component.onDisable(); });
}

void World::closeBatch() {
    // Batches nest, and only the outermost one wakes the components: closing at depth 2 just goes
    // down to 1.
    if (--batchDepth_ > 0) return;
    // Moved out because an awake may open a batch of its own and fill pendingAwake_ during the
    // walk. With the depth at 0, components attached by an awake outside such a batch wake at
    // once.
    auto waiting = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& ref : waiting)
        if (ref && ref->sceneObject().activeInHierarchy()) bringAlive(*ref);
}

void World::activeChanged(SceneObject& object, bool wasActive) {
    const bool nowActive = object.activeInHierarchy();
    // Under an inactive parent, changing the own flag has no effect on the effective state, so no
    // callbacks run.
    if (nowActive == wasActive) return;
    // Objects below an inactive child do not change state: they stay inactive.
    std::vector<SceneObject*> changed;
    // The affected objects are gathered before any callback can alter the hierarchy. Children are
    // pushed in reverse so that they pop in sibling order, each parent ahead of its children.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        changed.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(*it);
    }
    for (SceneObject* o : changed) {
        // Walked by index with the size read anew each time, since a callback may add components
        // and move the vector's storage.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            if (nowActive) {
                if (!c.awoken_) {
                    if (batchDepth_ > 0)
                        pendingAwake_.emplace_back(c);
                    else
                        bringAlive(c);
                } else if (c.enabled_) {
                    enable(c);
                }
            } else {
                disable(c);
                // Routines end when the object goes inactive and are not resumed later. Disabling
                // only the component, through enabledChanged, leaves them running, and named calls
                // are cancelled only on destruction.
                scheduler_.stopAll(c);
            }
        }
    }
}

void World::enabledChanged(Component& component) {
    // Before awake there is nothing to report; bringAlive reads the enabled state itself.
    if (!component.awoken_) return;
    if (component.isActiveAndEnabled())
        enable(component);
    else
        disable(component);
}

void World::logStepError(Component& component, const char* step, const char* what) {
    log_.error(component.sceneObject().name() + "." + step + " failed: " + what);
}

void World::checkWiring(const Component& component) {
    Wiring wiring;
    component.wiring(wiring);
    for (const std::string& field : wiring.missing())
        log_.error(std::string(component.componentName()) + " on \"" + component.sceneObject().name() +
                   "\": the scene did not set " + field);
}

// ---------------------------------------------------------------- the frame

void World::runStarts() {
    // A start step may create objects whose own start must also run before they update.
    for (int pass = 0; pass < 8 && !pendingStarts_.empty(); ++pass) {
        // Each pass takes the whole list, and starts queued meanwhile go to the next pass. After
        // eight passes the rest wait for the next call, so objects that keep spawning others
        // cannot hang the frame.
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        std::vector<Ref<Component>> waiting;
        bool ranAny = false;
        for (auto& ref : batch) {
            if (!ref || ref->started_ || ref->destroyed_) continue;
            if (!ref->isActiveAndEnabled() || ref->sceneObject().isBeingDestroyed()) {
                waiting.push_back(ref);
                continue;
            }
            ref->started_ = true;
            ranAny = true;
            checkWiring(*ref);
            guarded(*ref, "start", [&] { ref->start(); });
            // The start itself may have freed the component, so the Ref is tested again.
            if (ref) joinSteps(*ref);
        }
        // Those still waiting go back ahead of newer ones, keeping the queue in order of age.
        pendingStarts_.insert(pendingStarts_.begin(), waiting.begin(), waiting.end());
        // When only disabled or inactive components remain, further passes would change nothing.
        if (!ranAny) break;
    }
}

void World::runFixedStep() {
    clock_.inFixedStep = true;
    // During the step deltaTime reads as the fixed step, so shared code works in both kinds of
    // step; the frame's value is put back at the end.
    const float frameDelta = clock_.deltaTime;
    clock_.deltaTime = clock_.fixedDeltaTime;
    fixedUpdates_.run([&](Component& c) {
        if (c.destroyed_ || c.object_->isBeingDestroyed()) return;
        guarded(c, "fixedUpdate", [&] { c.fixedUpdate(); });
        // joinSteps keeps out components with this flag, so it can only be true here if it was set
        // after joining; the component then drops out of later steps.
        if (c.takesNoFixedUpdate_) fixedUpdates_.remove(c.order_);
    });
    physics_->step(clock_.fixedDeltaTime);
    clock_.deltaTime = frameDelta;
    clock_.inFixedStep = false;
}

void World::runUpdates() {
    updates_.run([&](Component& c) {
        if (c.destroyed_ || c.object_->isBeingDestroyed()) return;
        guarded(c, "update", [&] { c.update(); });
        if (c.takesNoUpdate_) updates_.remove(c.order_);
    });
}

void World::runDelayedDestructions() {
    // Entries still waiting on a live target move to the front. The back part holds those due and
    // those whose target has already gone, and the latter are simply dropped below.
    auto due = std::partition(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return clock_.time < d.due && (d.object || d.component);
    });
    std::vector<Delayed> ready(due, delayed_.end());
    delayed_.erase(due, delayed_.end());
    for (auto& d : ready) {
        if (d.object) destroy(*d.object);
        if (d.component) destroy(*d.component);
    }
}

void World::processDestructions() {
    // onDestroy may destroy more; keep going until nothing is left.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        // Copied into Refs, since destroying one entry may free another in the same round. The
        // queues are cleared before any callback, so new requests make up the next round.
        std::vector<Ref<Component>> components(doomedComponents_.begin(), doomedComponents_.end());
        std::vector<Ref<SceneObject>> objects(doomedObjects_.begin(), doomedObjects_.end());
        doomedComponents_.clear();
        doomedObjects_.clear();
        for (auto& c : components)
            if (c) destroyComponentNow(*c);
        for (auto& o : objects)
            if (o) destroyObjectNow(*o);
    }
}

void World::forgetComponent(Component& component) {
    // The key is the component's dynamic type, as in componentAttached, so this must run before
    // its destructor does. A repeated call finds nothing to erase.
    const auto found = byType_.find(std::type_index(typeid(component)));
    if (found != byType_.end()) std::erase(found->second, &component);
}

void World::destroyComponentNow(Component& component) {
    component.destroyed_ = true;
    forgetComponent(component);
    disable(component);
    scheduler_.stopAll(component);
    scheduler_.cancelAllInvokes(component);
    // A component that never woke gets no onDestroy, just as disable skips onDisable if onEnable
    // never ran.
    if (component.awoken_) guarded(component, "onDestroy", [&] { component.onDestroy(); });
    leaveSteps(component);
    auto& owned = component.object_->components_;
    // Looked up only now, because the callbacks above may have changed the list.
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != owned.end()) owned.erase(it);  // frees the component
}

// Everything a scene unload takes goes together: no object hears of another
// leaving its trigger area or its contacts while both are on the way out.
void World::markDestroying(const std::vector<Ref<SceneObject>>& roots) {
    std::vector<SceneObject*> todo;
    for (const auto& root : roots)
        if (root) todo.push_back(root.get());
    while (!todo.empty()) {
        SceneObject* object = todo.back();
        todo.pop_back();
        object->destroying_ = true;
        todo.insert(todo.end(), object->children_.begin(), object->children_.end());
    }
}

void World::destroyObjectNow(SceneObject& object) {
    object.destroying_ = true;
    // Taken now, it is no longer due at the end of the frame.
    std::erase(doomedObjects_, &object);
    // Children go first, last child first, so a parent outlives its children.
    while (!object.children_.empty()) destroyObjectNow(*object.children_.back());
    // Two passes: every component is turned off before the first onDestroy runs, and none is freed
    // until the object is, so an onDestroy can still reach its siblings through pointers it holds.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroyed_ = true;
        forgetComponent(c);
        // The queue holds plain pointers, which would dangle once the object is freed.
        std::erase(doomedComponents_, &c);
        disable(c);
        scheduler_.stopAll(c);
        scheduler_.cancelAllInvokes(c);
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
        leaveSteps(c);
    }
    // Done after the callbacks, so onDestroy can still see its parent. The loop over children
    // above ends only because each child takes itself out of the list here.
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    hierarchyChanged();
    if (!object.tag_.empty()) {
        // tagChanged reads the object's present tag as the new one, so the tag is emptied first;
        // the call then only removes the entry.
        const std::string before = std::move(object.tag_);
        object.tag_.clear();
        tagChanged(object, before);
    }
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);  // frees the object and its components
}

// One frame, in this order:
//  1. Time. A stall runs at most maximumDeltaTime of game time.
//  2. Input of this frame.
//  3. Start steps of components that came alive since the last frame.
//  4. Frame steps. A tap read here acts in the physics steps of this same
//     frame, so the motion it starts is drawn in this frame.
//  5. Due timed routines and named calls; delayed destructions fall due.
//  6. Start steps of what the frame steps and routines made, then the physics
//     steps for the accumulated game time; each runs the physics-step hooks,
//     steps Box2D and then delivers contacts and triggers. Then the start
//     steps of what the physics made, so nothing is drawn before its start.
//  7. Draw.
//  8. End-of-frame routines.
//  9. Deferred destructions.
// 10. A pending scene load.
void World::frame(double realDelta) {
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = static_cast<float>(realDelta);
    clock_.realTime += realDelta;
    // Only game time is capped and scaled. With a maximum of 0.1 and a timeScale of 0.5, a stall
    // of 0.5 s gives a deltaTime of 0.05, while unscaledDeltaTime stays 0.5.
    const double capped = std::min(realDelta, static_cast<double>(clock_.maximumDeltaTime));
    clock_.deltaTime = static_cast<float>(capped * clock_.timeScale);
    clock_.time += clock_.deltaTime;

    input_.beginFrame();

    runStarts();

    runUpdates();

    scheduler_.runFrameStep();
    runDelayedDestructions();

    runStarts();
    fixedAccumulator_ += clock_.deltaTime;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance lets a step run when rounding leaves the sum just short. fixedDeltaTime must be
    // above zero, or the loop would not end.
    while (fixedAccumulator_ >= clock_.fixedDeltaTime - 1e-7) {
        runFixedStep();
        fixedAccumulator_ -= clock_.fixedDeltaTime;
    }
    runStarts();

    if (onDraw) onDraw(*this);

    scheduler_.runEndOfFrame();

    processDestructions();

    processSceneLoad();
}

// ---------------------------------------------------------------- scenes

void World::registerScene(std::string name, SceneBuilder build) {
    // The position in this list is the build index that reloadScene takes. Of two scenes with one
    // name, loadScene finds the first.
    scenes_.push_back({std::move(name), std::move(build)});
}

void World::loadScene(const std::string& name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            // Only noted here and carried out at the end of the frame; a later request in the same
            // frame replaces it.
            pendingScene_ = static_cast<int>(i);
            return;
        }
    log_.error("no scene named " + name);
}

void World::reloadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        log_.error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
}

bool World::hasScene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
}

std::vector<std::string> World::sceneNames() const {
    std::vector<std::string> names;
    for (const SceneEntry& s : scenes_) names.push_back(s.name);
    return names;
}

void World::loadSceneNow(const std::string& name) {
    // Objects are freed during this call, so it must not be made from a component's own step,
    // whose object may be among them.
    loadScene(name);
    processSceneLoad();
}

const std::string& World::activeSceneName() const {
    static const std::string none;
    return activeScene_ >= 0 ? scenes_[static_cast<std::size_t>(activeScene_)].name : none;
}

void World::processSceneLoad() {
    if (pendingScene_ < 0) return;
    const int index = pendingScene_;
    // Cleared first, so a load requested by a callback or by the builder is kept for the next
    // time.
    pendingScene_ = -1;
    std::vector<Ref<SceneObject>> doomed;
    for (const auto& o : objects_)
        if (!o->parent() && !o->survivesLoad_) doomed.emplace_back(o.get());
    markDestroying(doomed);
    for (auto& o : doomed)
        if (o) destroyObjectNow(*o);
    // Clears what the callbacks queued on surviving objects before the new scene is built.
    processDestructions();
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const Delayed& d) { return !d.object && !d.component; }),
                   delayed_.end());
    // Changed after the teardown and before the build: onDestroy still sees the old scene's name,
    // the builder the new one.
    activeScene_ = index;
    preloads_.clear();
    mountedPreloads_.clear();
    // Stays open until the function returns, so the scene's components wake together after the
    // build. Their starts follow in the next frame.
    Batch batch(*this);
    scenes_[static_cast<std::size_t>(index)].build(*this);
}

}  // namespace dj
