#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimLook.h"
#include "engine/anim/Animator.h"

// Shorthands for declaring the scene's animation states and their looks.
namespace dj::looks {

// At `time`: moved by `offset`, scaled by `scale`, at `alpha`, turned by
// `rotation` degrees; on to the next key along `ease`.
inline LookKey key(float time, Vec2 offset, Vec2 scale, float alpha, Ease ease, float rotation = 0.0f) {
    return {time, Look{offset, scale, rotation, alpha}, ease};
}
inline LookKey key(float time, Vec2 offset, float scale, float alpha, Ease ease, float rotation = 0.0f) {
    return key(time, offset, {scale, scale}, alpha, ease, rotation);
}

// A state that plays its looks once and holds their last keys.
inline AnimState once(std::string name, std::vector<LookTrack> looks) {
    return {std::move(name), 0.0f, false, "", std::move(looks)};
}
// A state that plays its looks over and over.
inline AnimState looping(std::string name, std::vector<LookTrack> looks) {
    return {std::move(name), 0.0f, true, "", std::move(looks)};
}
// A state that plays its looks once, then goes on to `next`.
inline AnimState then(std::string name, std::string next, std::vector<LookTrack> looks) {
    return {std::move(name), 0.0f, false, std::move(next), std::move(looks)};
}

}  // namespace dj::looks
