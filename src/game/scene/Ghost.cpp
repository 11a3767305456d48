#include "game/scene/Ghost.h"

#include "engine/device/Device.h"
#include "engine/device/Log.h"
#include "engine/scene/World.h"
#include "game/core/DrawOrder.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Tuning.h"
#include "game/player/Controller.h"
#include "game/replay/DailyClimb.h"
#include "game/scene/Catalogue.h"
#include "game/scene/ChosenItems.h"
#include "game/scene/Drawing.h"

namespace dj {

namespace {
constexpr float kGhostAlpha = 0.38f;
}  // namespace

void GhostRunner::update() {
    if (!controller) return;
    clock_.tick(world(), *controller);
    if (const auto at = track.at(clock_.seconds())) sceneObject().setPosition(*at);
}

GhostRunner* buildGhost(World& world, SceneObject& player) {
    if (!playerSettings().ghost || dailyClimb().active()) return nullptr;
    std::string note;
    auto best = loadBestRun(world.device().dataPath() + kBestRunFile, &note);
    if (!note.empty()) world.log().error(note);
    if (!best || best->ghost.points.empty()) return nullptr;

    SceneObject& ghost = world.createObject("Ghost");
    ghost.setTag(kUnhashedTag);
    ghost.setPosition(best->ghost.points.front());
    SceneObject& body = world.createObject("GhostBody", &ghost);
    body.setTag(kUnhashedTag);
    // Where the player's own drawing sits on it.
    body.setLocalPosition(tuning::kPlayerSpriteOffset);
    SpriteRenderer& figure = drawing(body, chosenCharacter().idle, tuning::kPlayerSprite, order::kPlayer - 1);
    figure.color = {0.85f, 0.92f, 1.0f, kGhostAlpha};
    auto& runner = ghost.addComponent<GhostRunner>();
    runner.track = std::move(best->ghost);
    runner.controller = player.getComponent<Controller>();
    return &runner;
}

}  // namespace dj
