#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "app/TapPlaces.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "game/core/Tuning.h"
#include "game/player/AdDefeatManager.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"
#include "game/services/AdsManager.h"
#include "game/world/Bounce.h"
#include "game/world/EnemyManager.h"
#include "game/world/OneWayPlatform.h"

namespace dj {

namespace {
// What play teaches about the platforms: they turn beyond x = +-2.5.
constexpr float kTurnX = 2.5f;
// Room kept around the player's box while a drifting platform passes at its
// height, wider than the reach of the side areas. A platform that stands
// still (one landed on) only stops the box itself.
constexpr float kClearance = 0.4f;
// How far inside a platform's edge the feet must come down.
constexpr float kFooting = 0.2f;
// A perfect landing is within 0.3 of the platform stood on; aim within this.
constexpr float kAim = 0.2f;
// After this long (in seconds of game time) without a perfect chance, any
// sound landing will do.
constexpr float kPatience = 4.0f;
// How many physics steps of a jump are played through, 4 s at 60 Hz.
constexpr int kFlightSteps = 240;
// Where it taps the play field, in fractions of the screen: below the
// middle, above the banner.
constexpr Vec2 kTapAt{0.5f, 0.75f};
// How far ahead it plans a tap, in seconds of game time, and how long it
// waits to look again when no chance is in sight.
constexpr double kPlanSeconds = 3.0;
constexpr double kReplanSeconds = 0.25;
// Real seconds from a button coming into reach to the press.
constexpr double kReaction = 0.3;
// Taps in a row that make no jump although the player stands: it is stuck.
constexpr int kFailedJumps = 3;
// Game seconds a player may stand without a tap before it gets one whatever
// the plan says, and such taps in a row before a new run is started.
constexpr float kStallSeconds = 8.0f;
constexpr int kStallTaps = 3;
// The pause toggle, and the button on the pause veil that starts a new run.
constexpr const char* kPause = "PausePlay";
constexpr const char* kRestart = "Restart";
// The result screen's button for the next run.
constexpr const char* kPlayAgain = "PlayAgain";
// How long a landing spot has to stay clear of enemies, in seconds: time for
// the next jump to come.
constexpr float kSafeStand = 1.2f;
// An enemy this close in time to where the player stands makes it go.
constexpr float kEnemySoon = 2.0f;
// How far ahead, and how finely, an enemy's way is foreseen.
constexpr float kEnemyHorizon = 5.0f;
constexpr float kEnemyStep = 1.0f / 30.0f;
// Room kept around an enemy's area.
constexpr float kEnemyClearance = 0.25f;

// A platform turns in a frame step, and its body carries it in the physics steps.
void turn(float x, float& velocityX) {
    if (x > kTurnX)
        velocityX = -std::abs(velocityX);
    else if (x < -kTurnX)
        velocityX = std::abs(velocityX);
}

// A platform above the feet, as it moves.
struct Moving {
    float x, vx, halfWidth, bottom, top;
    float clearance;
    bool oneWay;   // a typed platform: passed from below, landed on from above
    bool bounces;  // it throws the player on with a bounce that enemies do not spare
};

// The player's box, standing.
struct Body {
    float x, feet, halfX, halfY;
};

// What a jump would do: land on a platform (at its x), meet one on the way,
// or come down where it started (or meet an enemy, which is no landing).
struct Jump {
    enum Kind { Lands, Meets, Clears } kind = Clears;
    float x = 0.0f;
    bool onTyped = false;  // it lands on a typed platform, which throws the player on
};

// Whether an enemy is at a box with its feet at `feet`, from `from` to `to`
// seconds from now; none when there are no enemies.
using EnemyCheck = std::function<bool(float feet, float from, float to)>;

}  // namespace

// The coming frames and physics steps as the world runs them: in each frame
// the platforms may turn, then the frame's time is added to what the physics
// steps gather and the steps that this fills run, each moving the platforms
// and the player together; the frames are taken to last as long as the last
// one. The platforms' places at each step
// are worked out once, for every jump asked of it.
class Autoplay::Foresight {
  public:
    Foresight(double gathered, float frameDt, float stepDt, std::vector<Moving> moving, int lastWait)
        : stepDt_(stepDt), moving_(std::move(moving)) {
        stepsThrough_.push_back(0);
        long steps = 0;
        const auto needed = [&] {
            return static_cast<int>(stepsThrough_.size()) <= lastWait ||
                   steps < stepsThrough_[static_cast<std::size_t>(lastWait)] + kFlightSteps;
        };
        while (needed()) {
            for (Moving& m : moving_) turn(m.x, m.vx);
            gathered += frameDt;
            for (; gathered >= stepDt - 1e-7; gathered -= stepDt) {
                ++steps;
                for (Moving& m : moving_) {
                    m.x += m.vx * stepDt;
                    xs_.push_back(m.x);
                }
            }
            stepsThrough_.push_back(static_cast<int>(steps));
        }
    }

    // The steps run before the force of a tap after `wait` frames acts: the
    // tap is seen in frame wait + 1, which adds the force, and the first
    // physics step of that frame or a later one carries it.
    int stepsBeforeForce(int wait) const { return stepsThrough_[static_cast<std::size_t>(wait)]; }

    Jump jump(int wait, const Body& p, float g, const EnemyCheck& enemyAt) const {
        const std::size_t n = moving_.size();
        float y = p.feet;
        float vy = 0.0f;
        const std::size_t first = static_cast<std::size_t>(stepsBeforeForce(wait));
        const std::vector<std::size_t> reach = inReach(p, g);
        for (std::size_t k = 0; k < static_cast<std::size_t>(kFlightSteps); ++k) {
            vy = k == 0 ? stepDt_ * (Controller::kJumpForce / tuning::kPlayerMass - g) : vy - g * stepDt_;
            const float before = y;
            y += vy * stepDt_;
            const float head = y + 2.0f * p.halfY;
            const float* xs = xs_.data() + (first + k) * n;  // none when no platform is above
            const float at = static_cast<float>(first + k + 1) * stepDt_;
            if (enemyAt && enemyAt(y, at, at)) return {};
            for (const std::size_t i : reach) {
                const Moving& m = moving_[i];
                const float gap = std::abs(xs[i] - p.x);
                const bool crossesTop = vy < 0.0f && before >= m.top - 0.02f && y < m.top;
                if (crossesTop && gap < m.halfWidth + p.halfX - kFooting) {
                    if (enemyAt && enemyAt(m.top, at, at + kSafeStand)) return {};
                    if (enemyAt && m.bounces && bounceMeetsEnemy(m.top, at, g, enemyAt)) return {};
                    return {Jump::Lands, xs[i], m.oneWay};
                }
                const bool level = head > m.bottom && y < m.top;
                if (!m.oneWay && (level || crossesTop) && gap < m.halfWidth + p.halfX + m.clearance)
                    return {Jump::Meets, xs[i]};
            }
            if (vy < 0.0f && y <= p.feet) return {};
        }
        return {};
    }

  private:
    // The platforms a jump from `p` can meet or land on, in their order: the
    // others lie wholly above the highest the head comes (with room to
    // spare), so the jump need not look at them.
    std::vector<std::size_t> inReach(const Body& p, float g) const {
        float y = p.feet, vy = 0.0f, highest = p.feet;
        for (int k = 0; k < kFlightSteps; ++k) {
            vy = k == 0 ? stepDt_ * (Controller::kJumpForce / tuning::kPlayerMass - g) : vy - g * stepDt_;
            y += vy * stepDt_;
            highest = std::max(highest, y);
            if (vy < 0.0f) break;
        }
        constexpr float kSpare = 0.05f;
        std::vector<std::size_t> reach;
        for (std::size_t i = 0; i < moving_.size(); ++i)
            if (moving_[i].top - 0.02f <= highest + kSpare ||
                moving_[i].bottom < highest + 2.0f * p.halfY + kSpare)
                reach.push_back(i);
        return reach;
    }

    // Whether the bounce off a typed platform's top at `top`, `at` seconds
    // from now, meets an enemy on its way up and back down to that top.
    bool bounceMeetsEnemy(float top, float at, float g, const EnemyCheck& enemyAt) const {
        float y = top;
        float vy = stepDt_ * (Bounce::kForce / tuning::kPlayerMass - g);
        for (int k = 0; k < kFlightSteps && (vy > 0.0f || y > top); ++k) {
            if (k > 0) vy -= g * stepDt_;
            y += vy * stepDt_;
            at += stepDt_;
            if (enemyAt(y, at, at)) return true;
        }
        return false;
    }

    float stepDt_;
    std::vector<Moving> moving_;
    std::vector<int> stepsThrough_;  // [f]: the steps run in frames 1 to f
    std::vector<float> xs_;          // the platforms' x at each step, step by step
};

Autoplay::Autoplay(World& world, AutoplaySettings settings)
    : world_(world), settings_(settings), random_(settings.seed ^ 0x5bd1e9955bd1e995ull) {
    press = [this](Vec2 window) {
        world_.input().press(window);
        world_.input().release();
    };
}

double Autoplay::uniform() {
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

Autoplay::Intent Autoplay::drawIntent() {
    Intent intent;
    if (settings_.missShare > 0.0 && uniform() < settings_.missShare) {
        intent.mistimed = true;
        const double size = AutoplaySettings::kMistimeMin +
                            uniform() * (AutoplaySettings::kMistimeMax - AutoplaySettings::kMistimeMin);
        intent.error = uniform() < 0.5 ? -size : size;
    } else if (settings_.jitterSeconds > 0.0) {
        // Box-Muller, from (0, 1] so that the logarithm is finite.
        const double u1 = 1.0 - uniform();
        const double u2 = uniform();
        intent.error =
            settings_.jitterSeconds * std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }
    return intent;
}

void Autoplay::tap(Vec2 window) {
    if (press) press(window);
}

std::optional<Autoplay::Player> Autoplay::player() const {
    SceneObject* object = world_.findWithTag("Player");
    if (!object) return std::nullopt;
    auto* body = object->getComponent<RigidBody>();
    BoxCollider* box = nullptr;
    for (auto* c : object->getComponents<BoxCollider>())
        if (!c->isTrigger()) box = c;
    if (!body || !box) return std::nullopt;
    const Rect r = box->bounds();
    return Player{r.center(), body->velocity(), r.size() * 0.5f};
}

namespace {
// The objects that hold the components of the World's list for T, each
// once, where that component is the object's first T, that are not on the
// way out and are active, in the order of World::objects(): the list is kept
// as components come and go, so no walk over every object is needed.
template <class T>
std::vector<std::pair<SceneObject*, T*>> holdersOf(const World& world, bool (*wanted)(const SceneObject&)) {
    std::vector<std::pair<SceneObject*, T*>> found;
    found.reserve(world.componentsOfType<T>().size());
    for (Component* c : world.componentsOfType<T>()) {
        SceneObject& object = c->sceneObject();
        if (!wanted(object) || object.isBeingDestroyed() || !object.activeInHierarchy()) continue;
        if (object.getComponent<T>() != c) continue;
        found.emplace_back(&object, static_cast<T*>(c));
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first->sequence() < b.first->sequence(); });
    return found;
}

// The drifting platforms, and the typed ones, which the player jumps
// through from below and lands on from above.
bool platformNamed(const SceneObject& object) {
    return object.nameStartsWith("Platform") || object.nameStartsWith("Spring") ||
           object.nameStartsWith("Break") || object.nameStartsWith("ShowHide") ||
           object.nameStartsWith("Move");
}

bool enemyTagged(const SceneObject& object) {
    return object.tag() == "Enemy";
}
}  // namespace

void Autoplay::look() {
    const float dt = world_.clock().deltaTime;
    std::vector<Track> seen;
    seen.reserve(platforms_.size() + 8);
    for (const auto& [object, box] : holdersOf<BoxCollider>(world_, platformNamed)) {
        const bool oneWay = object->getComponent<OneWayPlatform>() != nullptr;
        if (!oneWay && !object->nameStartsWith("Platform")) continue;
        if (box->isTrigger()) continue;
        Track t{object, object->position(), 0.0f, box->bounds()};
        t.oneWay = oneWay;
        // A spring's throw is a power-up; any other typed platform's bounce is not.
        t.bounces = object->getComponent<Bounce>() != nullptr;
        // Init-capture: clang before 16 (emscripten's) cannot capture a structured binding.
        auto before = std::find_if(platforms_.begin(), platforms_.end(),
                                   [held = object](const Track& o) { return o.object.get() == held; });
        // A drifting platform's body carries it; anything else is timed.
        if (auto* body = object->getComponent<RigidBody>(); body && body->bodyType() == BodyType::Kinematic) {
            t.known = true;
            t.velocityX = body->velocity().x;
        } else if (before != platforms_.end()) {
            t.known = before->known || dt > 0.0f;
            t.velocityX = dt > 0.0f ? (t.position.x - before->position.x) / dt : before->velocityX;
        }
        seen.push_back(t);
    }
    platforms_ = std::move(seen);
    lookForEnemies();
}

void Autoplay::lookForEnemies() {
    enemies_.clear();
    for (const auto& [object, walk] : holdersOf<EnemyManager>(world_, enemyTagged)) {
        auto* box = object->getComponent<BoxCollider>();
        if (!box) continue;
        // Its way: on toward the end it heads for, back to the other, and so on.
        Threat t{{}, box->bounds().size() * 0.5f};
        t.path.reserve(static_cast<std::size_t>(kEnemyHorizon / kEnemyStep) + 2);
        Vec2 at = box->bounds().center();
        const Vec2 offset = at - object->position();
        int heading = walk->waypointIndex();
        for (float time = 0.0f; time <= kEnemyHorizon; time += kEnemyStep) {
            t.path.push_back(at);
            const Vec2 end = walk->waypoints()[static_cast<std::size_t>(heading)] + offset;
            const Vec2 d = end - at;
            const float left = d.length(), step = walk->speed() * kEnemyStep;
            if (left <= step) {
                at = end;
                heading = 1 - heading;
            } else {
                at = at + d * (step / left);
            }
        }
        enemies_.push_back(std::move(t));
    }
}

bool Autoplay::enemyMeets(Vec2 half, float x, float feet, float from, float to) const {
    for (const auto& e : enemies_) {
        const auto first = static_cast<std::size_t>(std::max(from, 0.0f) / kEnemyStep);
        const auto last = std::min(static_cast<std::size_t>(to / kEnemyStep) + 1, e.path.size());
        for (std::size_t i = first; i < last; ++i) {
            const Vec2 at = e.path[i];
            if (std::abs(at.x - x) < e.half.x + half.x + kEnemyClearance &&
                at.y + e.half.y + kEnemyClearance > feet &&
                at.y - e.half.y - kEnemyClearance < feet + 2.0f * half.y)
                return true;
        }
    }
    return false;
}

const Autoplay::Track* Autoplay::platformUnderFeet(const Player& p) const {
    const float feet = p.position.y - p.half.y;
    for (const auto& t : platforms_)
        if (std::abs(t.box.max.y - feet) < 0.05f && t.box.min.x < p.position.x + p.half.x &&
            p.position.x - p.half.x < t.box.max.x)
            return &t;
    return nullptr;
}

// Where the player's box, at its x, would meet an enemy; nothing to ask when
// there are none.
std::function<bool(float, float, float)> Autoplay::enemyCheck(const Player& p) const {
    if (enemies_.empty()) return {};
    return [this, half = p.half, x = p.position.x](float feet, float from, float to) {
        return enemyMeets(half, x, feet, from, to);
    };
}

bool Autoplay::mustLeave(const Player& p) const {
    // An enemy crossing where the player stands: any sound landing will do.
    return enemyMeets(p.half, p.position.x, p.position.y - p.half.y, 0.0f, kEnemySoon);
}

float Autoplay::gravity() const {
    return -world_.physics().gravity().y * Controller::kGravityScale;
}

// The platforms above the feet as they will move, at the frames to come.
Autoplay::Foresight Autoplay::foresee(const Player& p, int lastWait) const {
    const float feet = p.position.y - p.half.y;
    std::vector<Moving> moving;
    for (const auto& t : platforms_)
        if (t.box.max.y > feet + 0.1f)
            moving.push_back({t.position.x, t.velocityX, t.box.size().x * 0.5f, t.box.min.y, t.box.max.y,
                              t.velocityX == 0.0f ? 0.0f : kClearance, t.oneWay, t.bounces});
    return Foresight(world_.fixedStepAccumulator(), world_.clock().deltaTime, world_.clock().fixedDeltaTime,
                     std::move(moving), lastWait);
}

std::optional<float> Autoplay::landingIfTapped(int waitFrames) const {
    if (world_.clock().deltaTime <= 0.0f || world_.clock().fixedDeltaTime <= 0.0f) return std::nullopt;
    const auto p = player();
    if (!p) return std::nullopt;
    const Body standing{p->position.x, p->position.y - p->half.y, p->half.x, p->half.y};
    const Jump jump = foresee(*p, waitFrames).jump(waitFrames, standing, gravity(), enemyCheck(*p));
    if (jump.kind != Jump::Lands) return std::nullopt;
    return jump.x;
}

namespace {
SceneObject* shownOffer(const World& world) {
    SceneObject* canvas = world.findWithTag("UiManager");
    const DefeatManager* defeat = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    SceneObject* offer = defeat ? defeat->adDefeatScreen.get() : nullptr;
    return offer && offer->activeInHierarchy() ? offer : nullptr;
}

// The offer up with no way to continue: it says so and runs out, and a tap
// on the play field would land on its close button.
bool offerWithoutAWay(const World& world) {
    SceneObject* offer = shownOffer(world);
    const auto* manager = offer ? offer->getComponent<AdDefeatManager>() : nullptr;
    return manager && manager->noWay && manager->noWay->activeInHierarchy();
}
}  // namespace

SceneObject* Autoplay::offerStarsButton(const World& world) {
    SceneObject* offer = shownOffer(world);
    const auto* manager = offer ? offer->getComponent<AdDefeatManager>() : nullptr;
    SceneObject* stars = manager && manager->starsBtn ? &manager->starsBtn->sceneObject() : nullptr;
    return stars && stars->activeInHierarchy() ? stars : nullptr;
}

SceneObject* Autoplay::offerVideoButton(const World& world) {
    SceneObject* offer = shownOffer(world);
    if (!offer) return nullptr;
    const auto* manager = offer->getComponent<AdDefeatManager>();
    const ui::Button* close = manager ? manager->adClose.get() : nullptr;
    const ui::Button* stars = manager ? manager->starsBtn.get() : nullptr;
    std::vector<SceneObject*> open(offer->children().begin(), offer->children().end());
    while (!open.empty()) {
        SceneObject* o = open.front();
        open.erase(open.begin());
        if (!o->activeInHierarchy()) continue;
        if (const auto* button = o->getComponent<ui::Button>(); button && button != close && button != stars)
            return o;
        open.insert(open.end(), o->children().begin(), o->children().end());
    }
    return nullptr;
}

// Presses `button` once it has been in reach for a moment, counting the
// press in `presses`; true while it is in reach, so that nothing else is
// pressed meanwhile.
bool Autoplay::pressWhenSeen(SceneObject* button, int& presses) {
    if (!button || !pressReaches(world_, *button)) return false;
    const double now = world_.clock().realTime;
    if (seenButton_.get() != button) {
        seenButton_ = button;
        seenSince_ = now;
    }
    if (now - seenSince_ >= kReaction - 1e-9) {
        tap(elementCentre(*button));
        ++presses;
        seenButton_.reset();
    }
    return true;
}

// The start panel's play button, the result screen's play again, and the
// continue offer's video when one is ready, or its continue for stars; while
// the offer is up without either, nothing: it runs out. A player who cannot
// jump pauses and starts a new run from the pause veil.
bool Autoplay::pressButtons() {
    for (const char* play : {"resumeBtn", kPlayAgain}) {
        SceneObject* button = namedElement(world_, play);
        if (!button) continue;
        unstick_ = false;
        failedJumps_ = 0;
        if (pressWhenSeen(button, playPresses_)) return true;
    }
    if (unstick_) {
        int pauses = 0;
        if (pressWhenSeen(namedElement(world_, kRestart), restarts_)) return true;
        if (pressWhenSeen(namedElement(world_, kPause), pauses)) return true;
    }
    if (SceneObject* stars = offerStarsButton(world_)) {
        if (pressWhenSeen(stars, starsPresses_)) return true;
        seenButton_.reset();
        return true;
    }
    if (offerWithoutAWay(world_)) {
        seenButton_.reset();
        return true;
    }
    if (SceneObject* video = offerVideoButton(world_)) {
        if (world_.ads().isReady(AdsManager::rewardedID) && pressWhenSeen(video, videoPresses_)) return true;
        seenButton_.reset();
        return true;
    }
    seenButton_.reset();
    return false;
}

void Autoplay::beforeFrame() {
    look();
    if (pressButtons()) return;
    playField();
}

std::optional<int> Autoplay::plannedWait(const Player& p, const Track& standing) {
    const float frameDt = world_.clock().deltaTime;
    const float stepDt = world_.clock().fixedDeltaTime;
    if (frameDt <= 0.0f || stepDt <= 0.0f) return std::nullopt;
    const int horizon = static_cast<int>(kPlanSeconds / frameDt) + 1;
    const Foresight ahead = foresee(p, horizon);
    const Body body{p.position.x, p.position.y - p.half.y, p.half.x, p.half.y};
    const float g = gravity();
    const EnemyCheck enemyAt = enemyCheck(p);
    // Waits that put the force on the same physics step play alike: one
    // jump for each step, at the first wait that reaches it.
    std::vector<int> waits;
    std::vector<Jump> jumps;
    for (int wait = 0; wait <= horizon; ++wait)
        if (wait == 0 || ahead.stepsBeforeForce(wait) != ahead.stepsBeforeForce(wait - 1)) {
            waits.push_back(wait);
            jumps.push_back(ahead.jump(wait, body, g, enemyAt));
        }
    // The best: a landing within a perfect step of the platform stood on
    // (the start platform stands in the middle, which is what the first
    // landing is judged by), nearer the aim than the next step's; or, after
    // long enough without one, any sound landing near the player, or on a
    // typed platform, which throws the player on; and any sound landing at
    // all when an enemy is about to cross the spot stood on.
    const float from = standing.position.x;
    const float target = from + std::clamp(p.position.x - from, -kAim, kAim);
    const bool leave = mustLeave(p);
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < waits.size() && !best; ++i) {
        if (jumps[i].kind != Jump::Lands) continue;
        const float now = jumps[i].x;
        const bool next = i + 1 < waits.size() && jumps[i + 1].kind == Jump::Lands;
        if (next && std::abs(now - target) > std::abs(jumps[i + 1].x - target)) continue;
        const bool perfect = std::abs(now - from) <= kAim;
        const bool settle = waited_ + static_cast<float>(waits[i]) * frameDt > kPatience &&
                            (std::abs(now - p.position.x) < 0.5f || jumps[i].onTyped);
        if (perfect || settle || leave) best = i;
    }
    if (!best) return std::nullopt;
    if (!intent_) intent_ = drawIntent();
    const double ideal = static_cast<double>(waits[*best]) * frameDt;
    const double aimed = ideal + intent_->error;
    if (intent_->mistimed) {
        // The jump nearest the aimed moment that meets the platform instead.
        std::optional<int> miss;
        double off = 0.0;
        for (std::size_t i = 0; i < waits.size(); ++i) {
            const double at = static_cast<double>(waits[i]) * frameDt;
            if (jumps[i].kind != Jump::Meets || std::abs(at - ideal) > AutoplaySettings::kMistimeMax)
                continue;
            if (!miss || std::abs(at - aimed) < off) {
                miss = waits[i];
                off = std::abs(at - aimed);
            }
        }
        if (miss) return miss;
    }
    return std::max(0, static_cast<int>(std::lround(aimed / frameDt)));
}

void Autoplay::playField() {
    const auto p = player();
    if (!p) return;
    // After a tap, wait until its force has acted: the frame after the tap
    // adds it, and the next physics step after that frame carries it.
    if (tapUnseen_) {
        tapUnseen_ = false;
        forceDueAfterStep_ = world_.physics().stepCount();
        return;
    }
    if (forceDueAfterStep_ && world_.physics().stepCount() <= *forceDueAfterStep_) return;
    if (forceDueAfterStep_) {
        // The force has had its step: the player rose, or the game took no jump.
        failedJumps_ = p->velocity.y > 1e-3f ? 0 : failedJumps_ + 1;
        if (failedJumps_ == kFailedJumps) {
            unstick_ = true;
            world_.log().info("autoplay: the player stands but does not jump; pause and play again");
        }
    }
    forceDueAfterStep_.reset();
    const float frameDt = world_.clock().deltaTime;
    if (playOutStall(*p, frameDt)) return;
    const Track* standing = platformUnderFeet(*p);
    if (!standing || std::abs(p->velocity.y) > 1e-3f || frameDt <= 0.0f) {
        if (frameDt > 0.0f) waited_ = 0.0f;
        tapAt_.reset();
        return;
    }
    waited_ += frameDt;
    const double now = world_.clock().time;
    // A plan holds while the same platforms are in sight, each drifting or
    // standing still as before; it waits until each one's drift is known.
    std::vector<std::pair<const void*, bool>> seen;
    bool known = true;
    for (const auto& t : platforms_) {
        seen.emplace_back(t.object.get(), t.velocityX == 0.0f);
        known = known && t.known;
    }
    if (seen != planFor_) {
        planFor_ = std::move(seen);
        tapAt_.reset();
        replanAt_ = 0.0;
    }
    if (known && !tapAt_ && now >= replanAt_) {
        if (const auto wait = plannedWait(*p, *standing)) {
            tapAt_ = now + static_cast<double>(*wait) * frameDt;
        } else {
            replanAt_ = now + kReplanSeconds;
        }
    }
    if (!tapAt_ || now + 0.5 * frameDt < *tapAt_) return;
    mistimed_ += intent_ && intent_->mistimed;
    stallTaps_ = 0;
    tapPlayField();
}

void Autoplay::tapPlayField() {
    const Rect column = world_.screen().column();
    tap(column.min + scaled(column.size(), kTapAt));
    ++taps_;
    intent_.reset();
    tapAt_.reset();
    waited_ = 0.0f;
    stoodFor_ = 0.0f;
    tapUnseen_ = true;
}

// However the plan fails (no landing ever in sight, a platform it cannot
// place), a player is never left standing: it gets a tap, and when such taps
// bring no planned one, a new run from the pause veil.
bool Autoplay::playOutStall(const Player& p, float frameDt) {
    if (frameDt <= 0.0f || unstick_) return false;
    stoodFor_ = std::abs(p.velocity.y) <= 1e-3f ? stoodFor_ + frameDt : 0.0f;
    if (stoodFor_ <= kStallSeconds) return false;
    if (++stallTaps_ > kStallTaps) {
        stallTaps_ = 0;
        stoodFor_ = 0.0f;
        unstick_ = true;
        world_.log().info("autoplay: the player stands with no jump in sight; pause and play again");
        return true;
    }
    world_.log().debug("autoplay: the player has stood for " + std::to_string(kStallSeconds) +
                       " s with no jump in sight; a tap");
    tapPlayField();
    return true;
}

}  // namespace dj
