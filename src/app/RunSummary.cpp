/*
 * Keeps a session's totals while scenes come and go, and prints them as one line of JSON. attach
 * places a tally object that survives loads, and join hooks the current scene's defeat manager.
 * afterFrame notices that the player has gone, closes that run with the values last seen, and then
 * reads the new scene. The counters sit behind shared pointers because the handlers that raise
 * them can live longer than the summary.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string_view>

#include "engine/scene/StateHash.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/RunTally.h"
#include "game/core/Saturating.h"
#include "game/hud/UiManager.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"

namespace dj {

namespace {
// Counts the landings the platforms announce on the bus. It outlives scene
// loads and joins each new scene's bus once the scene has found it.
class LandingTally : public Component {
  public:
    // The count is shared with RunSummary, so it stays valid whichever of the two goes first.
    explicit LandingTally(std::shared_ptr<int> count) : count_(std::move(count)) {}
    void OnPlayerDetected(SceneObject* /*platform*/, const std::string& param) {
        // The event carries its state as text; any value but "true" is not a landing.
        if (param == "true") ++*count_;
    }

  protected:
    void start() override { join(); }
    void update() override {
        // A bus differing from the one joined means a new scene. While the instance is null the
        // component waits and tries again next frame.
        if (EventManager::instance && EventManager::instance != joined_) join();
    }
    void onDestroy() override { EventManager::StopListening("OnPlayerDetected", listener()); }

  private:
    void join() {
        EventManager::StartListening("OnPlayerDetected", listener());
        joined_ = EventManager::instance;
    }
    // Built from the same object and method at each call, so that starting and stopping name the
    // same listener.
    EventListener listener() { return EventListener::of<&LandingTally::OnPlayerDetected>(*this); }
    std::shared_ptr<int> count_;
    Ref<EventManager> joined_;
};

float playerHeight(World& world) {
    SceneObject* player = world.findWithTag("Player");
    // Zero stands for no player, which is why afterFrame looks for one before it raises the
    // maximum.
    return player ? player->position().y : 0.0f;
}

// The world's counts as JSON members.
std::string worldCounts(const RunTally& t) {
    // The fixed text takes 129 characters and eight 32-bit counts at most 11 each, 217 in all, so
    // the line fits. It has no braces, as json splices it into its own object.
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

DefeatManager* defeatManager(World& world) {
    SceneObject* canvas = world.findWithTag("UiManager");
    return canvas ? canvas->getComponent<DefeatManager>() : nullptr;
}

const GameProgressData* record() {
    // Null until a DataManager exists; the callers then fall back to zero.
    return DataManager::instance ? &DataManager::instance->progress : nullptr;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

// The order decides: tags come first, then the direction, then the name. A platform reported with
// "Left" counts as Side although its name would also match Below, and a null cause with "Right" is
// still Side.
RunSummary::Cause RunSummary::causeOf(const SceneObject* cause, const std::string& collisionDir) {
    if (cause && cause->tag() == "Enemy") return Cause::Enemy;
    if (cause && cause->tag() == "FallManager") return Cause::Fall;
    if (startsWith(collisionDir, "Left") || startsWith(collisionDir, "Right")) return Cause::Side;
    if (cause && cause->nameStartsWith("Platform")) return Cause::Below;
    return Cause::Other;
}

int RunSummary::defeats() const {
    // Includes Other, which json does not list under defeatsBy, so the total can exceed the four
    // causes shown there.
    return std::accumulate(std::begin(session_->defeats), std::end(session_->defeats), 0);
}

void RunSummary::attach(World& world) {
    SceneObject& tally = world.createObject("RunSummary");
    tally.addComponent<LandingTally>(landings_);
    tally_ = tally.addComponent<RunTally>();
    world.keepAcrossLoads(tally);
    maxHeight_ = playerHeight(world);
    // The baseline for starsGained; without a record it stays at zero.
    if (const GameProgressData* progress = record()) starsAtStart_ = progress->currentStars;
    join(world);
}

// Follows the run in play: the player of the scene, and its defeat manager,
// which tells of defeats and revivals (after whatever else listens).
void RunSummary::join(World& world) {
    if (!player_) player_ = world.findWithTag("Player");
    DefeatManager* manager = defeatManager(world);
    // The handlers below wrap those already set, so hooking the same manager twice would count its
    // defeats twice. This return is what lets afterFrame call join in each frame.
    if (!manager || manager == defeatManager_.get()) return;
    defeatManager_ = manager;
    std::weak_ptr<Session> session = session_;
    // The earlier handler moves into the new one and still runs first. The weak pointer, with
    // causeOf being static, lets the handler outlive the summary: it then just passes the call on.
    manager->onDefeat = [session, before = std::move(manager->onDefeat)](SceneObject* cause,
                                                                         const std::string& collisionDir) {
        if (before) before(cause, collisionDir);
        if (auto s = session.lock()) ++s->defeats[static_cast<int>(causeOf(cause, collisionDir))];
    };
    manager->onRevival = [session, before = std::move(manager->onRevival)] {
        if (before) before();
        if (auto s = session.lock()) ++s->revivals;
    };
}

void RunSummary::afterFrame(World& world) {
    // The scene was loaded again: the run that was in play has ended.
    if (player_.anchor() && !player_) {
        // Reached when a player was found earlier and is gone now; before the first one there is
        // no anchor, so no run is closed. Resetting lets join look up the new player.
        player_.reset();
        offerUp_ = false;
        // The score label went with the old scene, so this is its value from an earlier frame. It
        // has to be stored before the reset here and the new reading further down.
        scores_.push_back(shownScore_);
        // Adds one if the player was last seen alive, that is, if no defeat ended the run.
        restarts_ += alive_;
        shownScore_ = 0;
        alive_ = false;
        // Hooks the new scene before onRunEnded is called, so that its handler finds the next run
        // already followed.
        join(world);
        if (onRunEnded) onRunEnded();
    }
    // Repeated in each frame because a player or manager may turn up some frames after the load.
    join(world);
    if (world.findWithTag("Player")) maxHeight_ = std::max(maxHeight_, playerHeight(world));
    SceneObject* canvas = world.findWithTag("UiManager");
    // Without a HUD or its label, the score last seen is kept.
    if (const UiManager* hud = canvas ? canvas->getComponent<UiManager>() : nullptr;
        hud && hud->currentScoreText)
        shownScore_ = labelCount(hud->currentScoreText->text);
    const bool offerUp = defeatManager_ && defeatManager_->adDefeatScreen &&
                         defeatManager_->adDefeatScreen->activeInHierarchy();
    // Counts the moment the offer appears, not the frames it stays up: hidden, shown, shown,
    // hidden, shown adds two.
    offers_ += offerUp && !offerUp_;
    offerUp_ = offerUp;
    // Read last, so the next frame still knows how this run stood if its scene is gone by then. A
    // revival turns it true again.
    if (defeatManager_) alive_ = !defeatManager_->IsDead();
}

std::string RunSummary::json(World& world) const {
    // The run in play: its score and combos, and the star total of the record.
    const Controller* run = playerController(world);
    const long score = run ? std::lrint(run->topScore) : 0;
    const int perfects = run ? run->perfectLandings() : 0;
    const int comboBest = run ? run->bestCombo() : 0;
    const GameProgressData* progress = record();
    const int stars = progress ? progress->currentStars : 0;
    // The list grows with the number of runs, so it is built as a string and kept out of the fixed
    // buffer. Runs of 12 and 40 give "12,40".
    std::string scores;
    for (const int s : scores_) scores += (scores.empty() ? "" : ",") + std::to_string(s);
    char line[640];
    // starsGained is widened before the subtraction so that it cannot overflow, and it is negative
    // when the total has dropped since attach.
    std::snprintf(line, sizeof line,
                  "{\"frames\":%llu,\"landings\":%d,\"score\":%ld,\"perfects\":%d,\"combo_best\":%d,"
                  "\"stars\":%d,\"starsGained\":%lld,\"runs\":%d,\"defeats\":%d,"
                  "\"defeatsBy\":{\"fall\":%d,\"side\":%d,\"below\":%d,\"enemy\":%d},\"revivals\":%d,"
                  "\"restarts\":%d,"
                  "\"topScore\":%d,\"lastScore\":%d,",
                  static_cast<unsigned long long>(world.clock().frameCount), *landings_, score, perfects,
                  comboBest, stars, static_cast<long long>(stars) - starsAtStart_, runs(), defeats(),
                  defeats(Cause::Fall), defeats(Cause::Side), defeats(Cause::Below), defeats(Cause::Enemy),
                  revivals(), restarts(), progress ? progress->topScore : 0,
                  progress ? progress->lastScore : 0);
    // Copied out here, since the same buffer is used again for the parts that follow.
    std::string out = line;
    out += "\"scores\":[" + scores + "],";
    // How early (-) or late (+) the run's taps were, in milliseconds.
    const TapTimings timings = run ? run->tapTimings() : TapTimings{};
    std::snprintf(line, sizeof line, "\"timing_ms_mean\":%.1f,\"timing_ms_sd\":%.1f,\"timed_landings\":%zu,",
                  timings.meanMs(), timings.sdMs(), timings.offsets.size());
    out += line;
    std::snprintf(line, sizeof line,
                  "\"height\":%.3f,\"maxHeight\":%.3f,\"objects\":%zu,\"hash\":\"%016llx\"}",
                  playerHeight(world), maxHeight_, world.objects().size(),
                  static_cast<unsigned long long>(stateHash(world)));
    out += line;
    // Before attach there is no tally, and the object stays closed as it is.
    if (tally_) {
        out.pop_back();  // the closing brace, after the world's counts
        out += "," + worldCounts(*tally_) + "}";
    }
    return out;
}

}  // namespace dj
