/*
 * Lists the raster sizes that a world's sprites may need, without drawing anything. planArt
 * derives pixels per unit from the target height and the main camera, walks the object trees from
 * their roots, then walks temporary copies of the preloaded templates. For each sprite renderer,
 * Planner gathers the frames and scales that animators on the object or above it can give, and
 * files the sizes into two lists, joined at the end. The same size may appear more than once.
 */
#include "engine/render/ArtPlan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace dj {

namespace {

constexpr float kSampleRate = 60.0f;

struct Planner {
    float pixelsPerUnit;
    std::vector<ArtSize> plain;     // at scale 1
    std::vector<ArtSize> animated;  // the rest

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
    static bool pathOf(const SceneObject& root, const SceneObject& object, std::string& path) {
        path.clear();
        // Climbs from the object and puts each name in front: "Title", then "Panel/Title". An
        // object that is its own root gets an empty path; running out of parents means that root
        // is no ancestor.
        for (const SceneObject* o = &object; o != &root; o = o->parent()) {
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
        for (const SceneObject* holder = &object; holder; holder = holder->parent()) {
            if (!pathOf(*holder, object, path)) continue;
            for (const Animator* animator : holder->getComponents<Animator>())
                for (const AnimState& state : animator->states())
                    for (const LookTrack& track : state.looks)
                        if (track.target == path) looks.push_back(&track.timeline);
        }
        // Each name is kept once, because every name is multiplied by every sample below.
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
            // Rounding up puts the last sample at or after the end: 0.26 s is 15.6 steps, so i
            // runs from 0 to 16.
            const int samples = static_cast<int>(std::ceil(look->end() * kSampleRate));
            for (int i = 0; i <= samples; ++i) {
                const Look at = sampleLook(look->keys, static_cast<float>(i) / kSampleRate);
                // Unscaled and unturned is what the plain entry above already covers.
                if (at.scale == Vec2{1.0f, 1.0f} && at.rotation == 0.0f) continue;
                for (const auto& name : names) add(name, units, at.scale, turn + at.rotation, true);
            }
        }
    }

    void subtree(const SceneObject& root) {
        for (const auto* s : root.getComponents<SpriteRenderer>()) sprite(*s);
        for (const SceneObject* child : root.children()) subtree(*child);
    }
};

}  // namespace

std::vector<ArtSize> planArt(World& world, Vec2 targetSize) {
    const Camera* camera = SceneRenderer::mainCamera(world);
    if (!camera || targetSize.y <= 0.0f) return {};
    // A height of 960 pixels at orthographicSize 5 gives 96 pixels per unit; the floor keeps a
    // size of zero from dividing by zero.
    Planner planner{targetSize.y / (2.0f * std::max(camera->orthographicSize, 1e-4f)), {}, {}};
    // Roots only, since subtree reaches the children itself and would otherwise plan them again.
    for (const auto& object : world.objects())
        if (!object->parent() && !object->isBeingDestroyed()) planner.subtree(*object);
    if (!world.preloads().empty()) {
        // A copy of each template under an inactive holder: nothing of it comes alive.
        SceneObject& holder = world.createObject("Preload");
        holder.setActive(false);
        for (const Template& blueprint : world.preloads())
            planner.subtree(world.instantiate(blueprint, {}, 0.0f, &holder));
        // The plan holds names by value, so it outlives the copies removed here.
        world.destroyNow(holder);
    }
    std::vector<ArtSize> plan = std::move(planner.plain);
    plan.insert(plan.end(), planner.animated.begin(), planner.animated.end());
    return plan;
}

}  // namespace dj
