/*
 * Recycles what enters the trigger area: an entrant is recognised by tag or name prefix, destroyed
 * and, if it is a platform kind, replaced by a new platform above the player. Each entry ends in
 * arrangePlatforms, which purges the shared list and then moves its newest platform until there is
 * room. The list holds Refs in the order of placing, so an entry whose platform is destroyed turns
 * empty and waits there for the next purge.
 */
#include "game/world/Destroy.h"

#include "engine/core/RandomPick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace dj {

namespace {
// The box a platform is placed by: its collision box whether enabled or not
// (the arrangement turns it off while it looks for room), else its first box.
BoxCollider* placingBox(SceneObject& object) {
    for (auto* box : object.getComponents<BoxCollider>())
        if (!box->isTrigger()) return box;
    return object.getComponent<BoxCollider>();
}
}  // namespace

void Destroy::onTriggerEnter(BoxCollider& other) {
    SceneObject& entrant = other.sceneObject();
    Random& random = world().random();
    if (entrant.tag() == "Enemy") {
        world().destroy(entrant);
    } else if (entrant.nameStartsWith("JetPack") || entrant.nameStartsWith("Star")) {
        world().destroy(entrant);
    } else if (entrant.nameStartsWith("Platform")) {
        world().destroy(entrant);
        place(plainReplacement());
        // The list as it stands, before the arrangement purges it.
        if (spawnedPlatformsList.size() >= 3) {
            if (random.range(1, 24) == 1) InstantiateRandomEnemy();
            // back() is tested because an entry may already be empty here; the purge comes only in
            // arrangePlatforms.
            if (random.range(1, 2) == 1 && spawnedPlatformsList.back()) InstantiateRandomPowerUps();
        }
    } else if (entrant.nameStartsWith("Spring")) {
        world().destroy(entrant);
        place(sameOrPlain(springPrefab, 6));
    } else if (entrant.nameStartsWith("Break")) {
        world().destroy(entrant);
        place(sameOrPlain(breakPrefab, 6));
    } else if (entrant.nameStartsWith("ShowHide")) {
        world().destroy(entrant);
        place(sameOrPlain(showHidePrefab, 14));
    } else if (entrant.nameStartsWith("Move")) {
        world().destroy(entrant);
        place(sameOrPlain(movePrefab, 6));
    }
    arrangePlatforms();
}

const Template& Destroy::plainReplacement() {
    Random& random = world().random();
    // Each test draws anew, so the odds chain: a spring has 1/6, a break platform 5/6 x 1/6 =
    // 5/36, and plain is left with 5/6 x 5/6 x 13/14 x 5/6, about 54%. Which number a test
    // compares with makes no difference to its odds.
    if (random.range(1, 6) == 1) return springPrefab;
    if (random.range(1, 6) == 2) return breakPrefab;
    if (random.range(1, 14) == 3) return showHidePrefab;
    if (random.range(1, 6) == 4) return movePrefab;
    return platformPrefab;
}

const Template& Destroy::sameOrPlain(const Template& kind, int odds) {
    return world().random().range(1, odds) == 1 ? kind : platformPrefab;
}

void Destroy::place(const Template& blueprint) {
    Random& random = world().random();
    const float x = random.range(-kAcross, kAcross);
    const float y = (player ? player->position().y : sceneObject().position().y) + kAbovePlayer +
                    random.range(kLift.x, kLift.y);
    // The draws come before this check, so an unset template uses up as many random numbers as a
    // set one, but adds nothing to the list.
    if (!blueprint) return;
    spawnedPlatformsList.emplace_back(world().instantiate(blueprint, {x, y}));
}

void Destroy::purge() {
    // Runs from the back, so that an erase shifts only entries already looked at.
    for (auto i = spawnedPlatformsList.size(); i-- > 0;)
        if (!spawnedPlatformsList[i]) spawnedPlatformsList.erase(spawnedPlatformsList.begin() + i);
}

std::vector<SceneObject*> Destroy::placedPlatforms() const {
    std::vector<SceneObject*> live;
    for (const auto& platform : spawnedPlatformsList)
        if (platform) live.push_back(platform.get());
    return live;
}

void Destroy::InstantiateRandomEnemy() {
    const Template* enemy = pickRandom(world().random(), enemies);
    if (enemy) world().instantiate(*enemy, kEnemyTemplateAt);
}

Vec2 Destroy::getRandomPlatformTransform() {
    // After the purge a picked entry can be dereferenced; with nothing to pick the result is a
    // default Vec2.
    purge();
    const Ref<SceneObject>* platform = pickRandom(world().random(), spawnedPlatformsList);
    return platform ? (*platform)->position() : Vec2{};
}

void Destroy::InstantiateRandomPowerUps() {
    // The Ref doubles as the limit of one: it turns empty when the pick-up is destroyed, and only
    // then is another made. The star below has its own Ref and limit.
    if (!lastSpwanedPowerUp && !powerUps.empty()) {
        const Vec2 p = getRandomPlatformTransform();
        if (const Template* powerUp = pickRandom(world().random(), powerUps))
            lastSpwanedPowerUp = world().instantiate(*powerUp, {p.x, p.y + kPickUpLift});
    }
    if (!lastSpwanedStarPickUps && !starPickUps.empty()) {
        const Vec2 p = getRandomPlatformTransform();
        if (const Template* star = pickRandom(world().random(), starPickUps))
            lastSpwanedStarPickUps = world().instantiate(*star, {p.x, p.y + kPickUpLift});
    }
}

void Destroy::arrangePlatforms() {
    purge();
    lastArrangementSteps_ = 0;
    if (spawnedPlatformsList.empty()) return;
    // The purge has made the last entry a live one. When the entrant brought no new platform, this
    // is an older one, whose room is checked again.
    SceneObject& newest = *spawnedPlatformsList.back();
    BoxCollider* box = placingBox(newest);
    if (!box) return;
    Random& random = world().random();
    // Switched off so that the query does not find the platform's own box, which would keep the
    // loop going for ever.
    box->setEnabled(false);
    const Vec2 doubled = box->size() * 2.0f;
    while (!world().physics().overlapBox(box->bounds().center(), doubled).empty()) {
        // Each push goes at least 2 to the right, so a platform can end up outside the range it
        // was drawn from: from x = 5 one push takes it to between 7 and 8.
        const float dx = random.range(kShiftX.x, kShiftX.y);
        const float dy = random.range(kShiftY.x, kShiftY.y);
        newest.translate({dx, dy});
        ++lastArrangementSteps_;
    }
    box->setEnabled(true);
}

void Destroy::wiring(Wiring& wiring) const {
    wiring.need("player", player)
        .need("platformPrefab", platformPrefab)
        .need("springPrefab", springPrefab)
        .need("breakPrefab", breakPrefab)
        .need("showHidePrefab", showHidePrefab)
        .need("movePrefab", movePrefab)
        .needAll("enemies", enemies)
        .needAll("powerUps", powerUps)
        .needAll("starPickUps", starPickUps);
}

}  // namespace dj
