#include "app/RunSummary.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/StateHash.h"
#include "engine/scene/World.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/RunTally.h"
#include "game/player/Controller.h"

namespace dj {

namespace {
// Counts the landings the platforms announce on the bus. It outlives scene
// loads and joins each new scene's bus once the scene has found it.
class LandingTally : public Component {
  public:
    explicit LandingTally(std::shared_ptr<int> count) : count_(std::move(count)) {}
    void OnPlayerDetected(SceneObject* /*platform*/, const std::string& param) {
        if (param == "true") ++*count_;
    }

  protected:
    void start() override { join(); }
    void update() override {
        if (EventManager::instance && EventManager::instance != joined_) join();
    }
    void onDestroy() override { EventManager::StopListening("OnPlayerDetected", listener()); }

  private:
    void join() {
        EventManager::StartListening("OnPlayerDetected", listener());
        joined_ = EventManager::instance;
    }
    EventListener listener() { return EventListener::of<&LandingTally::OnPlayerDetected>(*this); }
    std::shared_ptr<int> count_;
    Ref<EventManager> joined_;
};

float playerHeight(World& world) {
    SceneObject* player = world.findWithTag("Player");
    return player ? player->position().y : 0.0f;
}

// The world's counts as JSON members.
std::string worldCounts(const RunTally& t) {
    char counts[256];
    std::snprintf(counts, sizeof counts,
                  "\"stars_picked\":%d,\"jetpack_flights\":%d,\"spring_pushes\":%d,\"platforms_broken\":%d,"
                  "\"enemies\":%d,\"markers_retired\":%d,\"fireworks\":%d,\"decorations\":%d",
                  t.starsPicked, t.jetpackFlights, t.springPushes, t.platformsBroken, t.enemies,
                  t.markersRetired, t.fireworks, t.decorations);
    return counts;
}

const Controller* playerController(World& world) {
    SceneObject* player = world.findWithTag("Player");
    return player ? player->getComponent<Controller>() : nullptr;
}
}  // namespace

void RunSummary::attach(World& world) {
    SceneObject& tally = world.createObject("RunSummary");
    tally.addComponent<LandingTally>(landings_);
    tally_ = tally.addComponent<RunTally>();
    world.keepAcrossLoads(tally);
    maxHeight_ = playerHeight(world);
}

void RunSummary::afterFrame(World& world) {
    if (world.findWithTag("Player")) maxHeight_ = std::max(maxHeight_, playerHeight(world));
}

std::string RunSummary::json(World& world) const {
    // The run in play: its score and combos, and the star total of the record.
    const Controller* run = playerController(world);
    const long score = run ? std::lrint(run->topScore) : 0;
    const int perfects = run ? run->perfectLandings() : 0;
    const int comboBest = run ? run->bestCombo() : 0;
    const int stars = DataManager::instance ? DataManager::instance->progress.currentStars : 0;
    char line[384];
    std::snprintf(line, sizeof line,
                  "{\"frames\":%llu,\"landings\":%d,\"score\":%ld,\"perfects\":%d,\"combo_best\":%d,"
                  "\"stars\":%d,\"height\":%.3f,\"maxHeight\":%.3f,\"objects\":%zu,\"hash\":\"%016llx\"}",
                  static_cast<unsigned long long>(world.clock().frameCount), *landings_, score, perfects,
                  comboBest, stars, playerHeight(world), maxHeight_, world.objects().size(),
                  static_cast<unsigned long long>(stateHash(world)));
    std::string out = line;
    if (tally_) {
        out.pop_back();  // the closing brace, after the world's counts
        out += "," + worldCounts(*tally_) + "}";
    }
    return out;
}

}  // namespace dj
