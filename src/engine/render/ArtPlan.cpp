#include "engine/render/ArtPlan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDraw.h"

namespace dj {

namespace {

constexpr float kSampleRate = 60.0f;

struct Planner {
    float pixelsPerUnit;
    std::vector<ArtSize> plain;     // at scale 1
    std::vector<ArtSize> animated;  // the rest
    // A copy of a template planned as if it hung under `mount`.
    const SceneObject* graft = nullptr;
    const SceneObject* mount = nullptr;

    const SceneObject* up(const SceneObject* o) const { return o == graft ? mount : o->parent(); }

    void add(const std::string& name, Vec2 units, Vec2 scale, float rotation, bool animatedLook) {
        if (name.empty()) return;
        // The sign of a scale only mirrors a drawing, so it is dropped here. Sizes under half a
        // pixel are left out, the limit that SceneRenderer::placeSprite uses too.
        const float w = std::abs(units.x * scale.x) * pixelsPerUnit;
        const float h = std::abs(units.y * scale.y) * pixelsPerUnit;
        if (w < 0.5f || h < 0.5f) return;
        (animatedLook ? animated : plain)
            .push_back({name, RenderBackend::rasterSize(w), RenderBackend::rasterSize(h), rotation});
    }

    // The path by which an animator at `root` names `object` ("Body", "Panel/Title").
    bool pathOf(const SceneObject& root, const SceneObject& object, std::string& path) const {
        path.clear();
        for (const SceneObject* o = &object; o != &root; o = up(o)) {
            if (!o) return false;
            path = path.empty() ? o->name() : o->name() + "/" + path;
        }
        return true;
    }

    // The sprite (or the frame that stands in for it now) and the frames of
    // its looks, each at scale 1, at its look now and through its looks.
    void sprite(const SpriteRenderer& sprite) {
        const SceneObject& object = sprite.sceneObject();
        const Vec2 units = scaled(sprite.size, object.lossyScale());
        std::vector<const LookTimeline*> looks;
        std::string path;
        for (const SceneObject* holder = &object; holder; holder = up(holder)) {
            if (!pathOf(*holder, object, path)) continue;
            for (const Animator* animator : holder->getComponents<Animator>())
                for (const AnimState& state : animator->states())
                    for (const LookTrack& track : state.looks)
                        if (track.target == path) looks.push_back(&track.timeline);
        }
        std::vector<std::string> names{sprite.sprite};
        for (const LookTimeline* look : looks)
            for (const auto& frame : look->frames)
                if (std::find(names.begin(), names.end(), frame) == names.end()) names.push_back(frame);
        const float turn = object.rotation();
        for (const auto& name : names) {
            add(name, units, {1.0f, 1.0f}, turn, false);
            add(name, units, sprite.look.scale, turn + sprite.look.rotation, true);
        }
        for (const LookTimeline* look : looks) {
            const int samples = static_cast<int>(std::ceil(look->end() * kSampleRate));
            for (int i = 0; i <= samples; ++i) {
                const Look at = sampleLook(look->keys, static_cast<float>(i) / kSampleRate);
                if (at.scale == Vec2{1.0f, 1.0f} && at.rotation == 0.0f) continue;
                for (const auto& name : names) add(name, units, at.scale, turn + at.rotation, true);
            }
        }
    }

    void subtree(const SceneObject& root) {
        if (!root.artPlanned()) return;
        for (const auto* s : root.getComponents<SpriteRenderer>()) sprite(*s);
        for (const SceneObject* child : root.children()) subtree(*child);
    }
};

// The camera the scene will be drawn through: the main one now, else the one
// tagged as main or any camera at all, active or not, since a scene may hold
// its camera back while it starts (behind a loading screen).
const Camera* planningCamera(World& world) {
    if (const Camera* active = SceneRenderer::mainCamera(world)) return active;
    const Camera* any = nullptr;
    for (const Component* c : world.componentsOfType<Camera>()) {
        if (c->sceneObject().isBeingDestroyed()) continue;
        const auto* camera = static_cast<const Camera*>(c);
        if (c->sceneObject().tag() == "MainCamera") return camera;
        if (!any) any = camera;
    }
    return any;
}

}  // namespace

std::vector<ArtSize> planArt(World& world, Vec2 targetSize, bool throughLooks) {
    const Camera* camera = planningCamera(world);
    if (!camera || targetSize.y <= 0.0f) return {};
    Planner planner{targetSize.y / (2.0f * std::max(camera->orthographicSize, 1e-4f)), {}, {}};
    for (const auto& object : world.objects())
        if (!object->parent() && !object->isBeingDestroyed()) planner.subtree(*object);
    if (!world.preloads().empty()) {
        // A copy of each template under an inactive holder: nothing of it comes alive.
        SceneObject& holder = world.createObject("Preload");
        holder.setActive(false);
        for (const Template& blueprint : world.preloads())
            planner.subtree(world.instantiate(blueprint, {}, 0.0f, &holder));
        world.destroyNow(holder);
    }
    for (const World::MountedPreload& preload : world.mountedPreloads()) {
        if (!preload.mount) continue;
        SceneObject& holder = world.createObject("Preload");
        holder.setActive(false);
        SceneObject& copy = world.instantiate(preload.blueprint, {}, 0.0f, &holder);
        copy.setName(preload.name);
        planner.graft = &copy;
        planner.mount = preload.mount.get();
        planner.subtree(copy);
        planner.graft = planner.mount = nullptr;
        world.destroyNow(holder);
    }
    // The UI's art, hidden screens too: each image at its size (through its
    // looks, a small one also a quarter larger, for a pop or a press); the
    // discs of rounded panels.
    const Vec2 screen = world.screen().size();
    ui::visitAllUi(world, [&](const ui::SeenGraphic& seen) {
        const auto* image = dynamic_cast<const ui::Image*>(&seen.graphic);
        const PixelRect& r = seen.state.rect;
        if (!image || r.w < 0.5f || r.h < 0.5f) return;
        if (image->sprite.empty()) {
            if (image->cornerRadius > 0.0f) {
                ArtSize corners =
                    RenderBackend::roundedCorners(r, image->cornerRadius * seen.state.pixelsPerUnit);
                if (!corners.name.empty()) planner.plain.push_back(std::move(corners));
            }
            return;
        }
        const int w = RenderBackend::rasterSize(r.w), h = RenderBackend::rasterSize(r.h);
        planner.plain.push_back({image->sprite, w, h, 0.0f});
        if (r.w < screen.x * 0.5f && r.h < screen.y * 0.25f)
            planner.animated.push_back({image->sprite, RenderBackend::rasterSize(r.w * 1.25f),
                                        RenderBackend::rasterSize(r.h * 1.25f), 0.0f});
    });
    // Rounded corners are cut from discs, small and many (panels drawn by
    // code, not only images): every one up to 48 pixels across, some 80 KB.
    for (int r = 1; r <= 24; ++r) {
        const ArtSize disc =
            RenderBackend::roundedCorners({0.0f, 0.0f, 2.0f * r, 2.0f * r}, static_cast<float>(r));
        planner.plain.push_back(disc);
    }
    std::vector<ArtSize> plan = std::move(planner.plain);
    if (throughLooks) plan.insert(plan.end(), planner.animated.begin(), planner.animated.end());
    return plan;
}

}  // namespace dj
