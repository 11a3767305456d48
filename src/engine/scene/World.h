#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/device/Log.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/StepList.h"
#include "engine/scene/Template.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace dj {

class Physics;
class Device;
class AudioBackend;
class AdService;
class ReviewService;
class ShareService;
class NotificationService;

// Owns the scene objects of the loaded scene (and those that survive loads) and
// drives them one frame at a time. The most recently created World is the
// current one, which the game's static lookups go through.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    void makeCurrent();

    // ---- objects
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& instantiate(const Template& blueprint, Vec2 position, float rotation = 0.0f,
                             SceneObject* parent = nullptr);
    // Destroyed at the end of this frame, or `delay` seconds of game time later.
    void destroy(SceneObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    // Destroyed before the call returns.
    void destroyNow(SceneObject& object);
    // Marks the root of `object` to survive scene loads.
    void keepAcrossLoads(SceneObject& object);

    SceneObject* findWithTag(std::string_view tag) const;
    SceneObject* find(std::string_view name) const;
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // The components of exactly type T (not of types derived from it) that
    // are not destroyed, on active objects or not, in the order they were
    // added: kept as components come and go, for the passes of every frame
    // that would otherwise walk every object.
    template <class T>
    const std::vector<Component*>& componentsOfType() const;

    // ---- scenes; the build index is the order of registration
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(std::string name, SceneBuilder build);
    void loadScene(const std::string& name);  // takes effect after this frame
    void reloadScene(int buildIndex);         // takes effect after this frame
    void loadSceneNow(const std::string& name);
    bool hasScene(const std::string& name) const;
    std::vector<std::string> sceneNames() const;  // in build index order
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const;

    // Templates the scene instantiates later, named so that what they need
    // (their art) can be made ready before they first appear. A scene load
    // clears them.
    void preload(const Template& blueprint) { preloads_.push_back(blueprint); }
    const std::vector<Template>& preloads() const { return preloads_; }
    // A template the scene will attach under `mount` by the name `name`: its
    // art is made ready as it will be drawn there, with the looks that
    // animators above it give it.
    struct MountedPreload {
        Template blueprint;
        Ref<SceneObject> mount;
        std::string name;
    };
    void preloadOn(SceneObject& mount, std::string name, const Template& blueprint) {
        mountedPreloads_.push_back({blueprint, Ref<SceneObject>(mount), std::move(name)});
    }
    const std::vector<MountedPreload>& mountedPreloads() const { return mountedPreloads_; }

    // ---- one frame of `realDelta` seconds; the order of its phases is in World.cpp
    void frame(double realDelta);
    // Game time gathered towards the next physics step, which runs in the
    // first frame that brings it to clock().fixedDeltaTime.
    double fixedStepAccumulator() const { return fixedAccumulator_; }
    std::function<void(World&)> onDraw;

    // ---- services
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics& physics() { return *physics_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    // The window this world is shown in: its cameras and canvases follow it.
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Random& random() { return random_; }
    Device& device() { return *device_; }
    AudioBackend& audio() { return *audio_; }
    AdService& ads() { return *ads_; }
    ReviewService& review() { return *review_; }
    NotificationService& notifications() { return *notifications_; }
    ShareService& share() { return *share_; }
    void setDevice(Device* device);
    void setAudio(AudioBackend* audio);
    void setAds(AdService* ads);                                // null: none, nothing is ever ready
    void setReview(ReviewService* review);                      // null: none, no request completes
    void setNotifications(NotificationService* notifications);  // null: none, nothing is kept
    void setShare(ShareService* share);                         // null: none, every share fails

    // ---- what the app lends the scenes of this world for the world's whole
    // life, one object of each type (the game's session): found by type, null
    // when none was lent. The lender keeps it alive longer than the world.
    template <class T>
    void lend(T* object) {
        lent_[lentKey<T>()] = object;
    }
    template <class T>
    T* lent() const {
        const auto found = lent_.find(lentKey<T>());
        return found == lent_.end() ? nullptr : static_cast<T*>(found->second);
    }

    // While a batch is open, new components wait to come alive until it closes,
    // so a scene or template is complete before any of its components awake.
    class Batch {
      public:
        explicit Batch(World& world) : world_(world) { ++world_.batchDepth_; }
        ~Batch() { world_.closeBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        World& world_;
    };

    // ---- used by SceneObject and Component
    void componentAttached(Component& component);
    void activeChanged(SceneObject& object, bool wasActive);
    void enabledChanged(Component& component);
    void tagChanged(SceneObject& object, const std::string& before);
    unsigned nextTransformVersion() { return ++transformVersion_; }
    // Bumped whenever an object is made, renamed, moved to another parent or
    // destroyed: what was found by walking the hierarchy is still right while
    // it stays the same.
    unsigned hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() { ++hierarchyVersion_; }
    // Runs one step of a component; a step that throws is logged and ends there.
    template <class F>
    void guarded(Component& component, const char* step, F&& call);

  private:
    // One address per type, as the key of what was lent.
    template <class T>
    static const void* lentKey() {
        static const char key = 0;
        return &key;
    }

    void bringAlive(Component& component);
    void joinSteps(Component& component);
    void leaveSteps(Component& component);
    void enable(Component& component);
    void disable(Component& component);
    void closeBatch();
    void runStarts();
    void runFixedStep();
    void runUpdates();
    void runDelayedDestructions();
    void processDestructions();
    void destroyObjectNow(SceneObject& object);
    void markDestroying(const std::vector<Ref<SceneObject>>& roots);
    void destroyComponentNow(Component& component);
    void processSceneLoad();
    void logStepError(Component& component, const char* step, const char* what);
    void checkWiring(const Component& component);

    Clock clock_;
    Log log_;
    Screen screen_;
    Input input_;
    Random random_;
    Scheduler scheduler_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Device> ownDevice_;
    std::unique_ptr<AudioBackend> ownAudio_;
    std::unique_ptr<AdService> ownAds_;
    std::unique_ptr<ReviewService> ownReview_;
    std::unique_ptr<NotificationService> ownNotifications_;
    std::unique_ptr<ShareService> ownShare_;
    Device* device_ = nullptr;
    AudioBackend* audio_ = nullptr;
    AdService* ads_ = nullptr;
    ReviewService* review_ = nullptr;
    NotificationService* notifications_ = nullptr;
    ShareService* share_ = nullptr;
    std::map<const void*, void*> lent_;

    void forgetComponent(Component& component);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    // The objects of each tag but none, in the order of objects_: what
    // findWithTag looks through.
    std::map<std::string, std::vector<SceneObject*>, std::less<>> byTag_;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    StepList updates_;       // started, enabled and active: the frame steps
    StepList fixedUpdates_;  // likewise, the physics steps
    std::uint64_t attached_ = 0;
    std::uint64_t created_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> pendingAwake_;
    struct Delayed {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Delayed> delayed_;
    std::vector<SceneObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    int batchDepth_ = 0;
    unsigned transformVersion_ = 0;
    unsigned hierarchyVersion_ = 0;
    double fixedAccumulator_ = 0.0;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    std::vector<SceneEntry> scenes_;
    std::vector<Template> preloads_;
    std::vector<MountedPreload> mountedPreloads_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
};

template <class T>
const std::vector<Component*>& World::componentsOfType() const {
    static const std::vector<Component*> none;
    const auto found = byType_.find(std::type_index(typeid(T)));
    return found == byType_.end() ? none : found->second;
}

template <class T>
T* World::findComponent() const {
    for (const auto& object : objects_) {
        if (object->isBeingDestroyed() || !object->activeInHierarchy()) continue;
        if (auto* found = object->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findComponents() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->isBeingDestroyed() || !object->activeInHierarchy()) continue;
        for (auto* c : object->getComponents<T>()) found.push_back(c);
    }
    return found;
}

template <class F>
void World::guarded(Component& component, const char* step, F&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        logStepError(component, step, ex.what());
    } catch (...) {
        logStepError(component, step, "unknown error");
    }
}

}  // namespace dj
