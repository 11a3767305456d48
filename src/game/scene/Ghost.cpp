#include "game/scene/Ghost.h"

#include "engine/scene/World.h"
#include "game/core/DrawOrder.h"
#include "game/core/GameSession.h"
#include "game/core/Tuning.h"
#include "game/player/Controller.h"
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
    // When the track gives no point, the object stays where it was last put, at first the track's
    // opening point.
    if (const auto at = track.at(clock_.seconds())) sceneObject().setPosition(*at);
}

GhostRunner* buildGhost(World& world, const GameSession& session, SceneObject& player) {
    // The best run drifted at full speed: out of step with the platforms of
    // a daily climb or a slower run.
    if (!session.settings.ghost || session.daily.active() || session.slowerRun() || !session.bestRun)
        return nullptr;
    const GhostTrack& best = *session.bestRun;

    SceneObject& ghost = world.createObject("Ghost");
    ghost.setTag(kUnhashedTag);
    ghost.setPosition(best.points.front());
    SceneObject& body = world.createObject("GhostBody", &ghost);
    body.setTag(kUnhashedTag);
    // Where the player's own drawing sits on it.
    body.setLocalPosition(tuning::kPlayerSpriteOffset);
    SpriteRenderer& figure =
        drawing(body, chosenCharacter(session.progress).idle, tuning::kPlayerSprite, order::kPlayer - 1);
    figure.color = {0.85f, 0.92f, 1.0f, kGhostAlpha};
    auto& runner = ghost.addComponent<GhostRunner>();
    runner.track = best;
    runner.controller = player.getComponent<Controller>();
    return &runner;
}

}  // namespace dj
