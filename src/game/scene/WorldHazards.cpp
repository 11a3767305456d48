/*
 * Sets up the typed platforms, the enemies and the pick-ups of a world in one pass. Templates are
 * built first, then handed to the recycler, preloaded, and used for the platforms that stand there
 * from the start. The platform spawner's area is moved under the same root as the recycler's, so
 * the two keep their distance from each other as that root moves.
 */
#include "game/scene/WorldHazards.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/player/Launch.h"
#include "game/scene/Enemies.h"
#include "game/scene/PickUps.h"
#include "game/scene/TypedPlatforms.h"
#include "game/scene/WorldTuning.h"
#include "game/world/BelowView.h"
#include "game/world/Destroy.h"

namespace dj {

namespace {

// Spring means the board and Coil the plain spring. The switch has no default, so a compiler that
// checks enum switches can point out a new kind without a case; until it has one, it gets the
// plain platform.
const Template& templateOf(const TypedPlatformTemplates& typed, tuning::TypedKind kind) {
    switch (kind) {
        case tuning::TypedKind::Spring:
            return typed.springBoard;
        case tuning::TypedKind::Coil:
            return typed.springCoil;
        case tuning::TypedKind::Break:
            return typed.breaks;
        case tuning::TypedKind::ShowHide:
            return typed.showHide;
        case tuning::TypedKind::Move:
            return typed.move;
        case tuning::TypedKind::Plain:
            break;
    }
    return typed.plain;
}

}  // namespace

WorldHazards buildWorldHazards(World& world, SceneObject& player, SceneObject& spawnerArea,
                               const GameSounds& sounds) {
    const TypedPlatformTemplates typed = buildTypedPlatforms(sounds);
    const PickUpTemplates pickUps = buildPickUps(sounds);

    // The areas' offsets are from the camera of a standing player, whose
    // view's bottom edge lies the orthographic size under it.
    SceneObject& below = world.createObject("BelowView");
    below.addComponent<BelowView>();
    const Vec2 fromEdge{0.0f, tuning::kOrthographicSize};
    // Read before setParent, so that it is still the offset from the camera, whatever the new
    // parent does to it.
    const Vec2 spawnerAt = spawnerArea.localPosition();
    spawnerArea.setParent(&below, false);
    spawnerArea.setLocalPosition(spawnerAt + fromEdge);
    SceneObject& area = world.createObject("Recycler", &below);
    // The same change of origin as for the spawner: -7.3 from the camera becomes kOrthographicSize
    // - 7.3 from the view's bottom edge.
    area.setLocalPosition(tuning::kRecyclerAreaOffset + fromEdge);
    area.addComponent<BoxCollider>(tuning::kRecyclerAreaSize, Vec2{}, true);
    auto& recycler = area.addComponent<Destroy>();
    recycler.player = player;
    // springCoil is not among the templates handed over; here only a Coil entry of the start list
    // makes one.
    recycler.platformPrefab = typed.plain;
    recycler.springPrefab = typed.springBoard;
    recycler.breakPrefab = typed.breaks;
    recycler.showHidePrefab = typed.showHide;
    recycler.movePrefab = typed.move;
    recycler.enemies = buildEnemies();
    recycler.powerUps = {pickUps.jetPack};
    recycler.starPickUps = {pickUps.star};

    // What the recycler places later: its art is made ready before.
    for (const Template* t : {&typed.plain, &typed.springBoard, &typed.springCoil, &typed.breaks,
                              &typed.showHide, &typed.move, &pickUps.jetPack, &pickUps.star})
        world.preload(*t);
    for (const Template& enemy : recycler.enemies) world.preload(enemy);

    // The result refers to the recycler and the root, which belong to the world, so it must not be
    // used after the world is gone. startPlatforms keeps the order of kStartTypedPlatforms: index
    // 0 is the plain one at (-2.2, -0.6).
    WorldHazards made{recycler, below, {}};
    for (const auto& placement : tuning::kStartTypedPlatforms)
        made.startPlatforms.emplace_back(world.instantiate(templateOf(typed, placement.kind), placement.at));

    player.addComponent<Launch>();
    return made;
}

}  // namespace dj
