#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Wiring.h"

namespace dj {

// The recycler. Its trigger area removes the platforms, enemies and pick-ups
// that reach it. For each platform it removes it places one of a random kind
// 14 units and a little above the player, anywhere in [-6, 6] across, and
// pushes it rightward until the doubled box around it is free; a plain
// platform ("Platform..."), once three platforms have been placed, now and
// then brings an enemy, and a power-up and a star pick-up on platforms it
// placed (one of each at a time). The kinds do not persist: any kind comes
// back as its own kind one time in six (one in fourteen for ShowHide),
// otherwise plain.
//
// It tells entrants apart by name prefix ("Platform", "Spring", "Break",
// "ShowHide", "Move", "JetPack", "Star") and enemies by the tag "Enemy".
class Destroy : public Component {
  public:
    static constexpr float kAbovePlayer = 14.0f;
    static constexpr Vec2 kLift{0.2f, 1.0f};    // on top of that
    static constexpr float kAcross = 6.0f;      // x in [-6, 6]
    static constexpr Vec2 kShiftX{2.0f, 3.0f};  // each push aside
    static constexpr Vec2 kShiftY{-2.0f, 2.0f};
    static constexpr float kPickUpLift = 1.0f;
    // Where an enemy template stands: far out of play, until the enemy
    // places itself against the player.
    static constexpr Vec2 kEnemyTemplateAt{0.0f, -10000.0f};

    Ref<SceneObject> player;
    Template platformPrefab;
    Template springPrefab;
    Template breakPrefab;
    Template showHidePrefab;
    Template movePrefab;
    std::vector<Template> enemies;
    std::vector<Template> powerUps;
    std::vector<Template> starPickUps;

    // The platforms placed so far that still exist, oldest first.
    std::vector<SceneObject*> placedPlatforms() const;
    // How often the last arrangement moved its platform aside.
    int lastArrangementSteps() const { return lastArrangementSteps_; }

  protected:
    const char* componentName() const override { return "Destroy"; }
    void wiring(Wiring& wiring) const override;
    void onTriggerEnter(BoxCollider& other) override;

  private:
    // The template a `kind`-named entrant comes back as: its own kind on 1
    // of 1..odds, else plain.
    const Template& sameOrPlain(const Template& kind, int odds);
    const Template& plainReplacement();
    void place(const Template& blueprint);
    void arrangePlatforms();
    void InstantiateRandomEnemy();
    Vec2 getRandomPlatformTransform();
    void InstantiateRandomPowerUps();
    void purge();

    std::vector<Ref<SceneObject>> spawnedPlatformsList;
    Ref<SceneObject> lastSpwanedPowerUp;
    Ref<SceneObject> lastSpwanedStarPickUps;
    int lastArrangementSteps_ = 0;
};

}  // namespace dj
