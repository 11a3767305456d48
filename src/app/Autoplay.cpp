#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/player/Controller.h"
#include "game/scene/Tuning.h"
#include "game/world/EnemyManager.h"
#include "game/world/OneWayPlatform.h"

namespace dj {

namespace {
// What play teaches about the platforms: they turn beyond x = +-2.5.
constexpr float kTurnX = 2.5f;
// Room kept around the player's box while a platform passes at its height,
// wider than the reach of the side areas.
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
constexpr Vec2 kTapAt{270.0f, 720.0f};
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

void drift(float& x, float& velocityX, float dt) {
    if (velocityX == 0.0f) return;
    if (x > kTurnX)
        velocityX = -std::abs(velocityX);
    else if (x < -kTurnX)
        velocityX = std::abs(velocityX);
    x += velocityX * dt;
}
}  // namespace

Autoplay::Autoplay(World& world) : world_(world) {}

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

void Autoplay::look() {
    const float dt = world_.clock().deltaTime;
    std::vector<Track> seen;
    for (const auto& object : world_.objects()) {
        // The drifting platforms, and the typed ones, which the player jumps
        // through from below and lands on from above.
        const bool named = object->nameStartsWith("Platform") || object->nameStartsWith("Spring") ||
                           object->nameStartsWith("Break") || object->nameStartsWith("ShowHide") ||
                           object->nameStartsWith("Move");
        if (!named || object->isBeingDestroyed() || !object->activeInHierarchy()) continue;
        const bool oneWay = object->getComponent<OneWayPlatform>() != nullptr;
        if (!oneWay && !object->nameStartsWith("Platform")) continue;
        auto* box = object->getComponent<BoxCollider>();
        if (!box || box->isTrigger()) continue;
        Track t{object.get(), object->position(), 0.0f, box->bounds(), oneWay};
        auto before = std::find_if(platforms_.begin(), platforms_.end(),
                                   [&](const Track& o) { return o.object.get() == object.get(); });
        if (before != platforms_.end() && dt > 0.0f) t.velocityX = (t.position.x - before->position.x) / dt;
        seen.push_back(t);
    }
    platforms_ = std::move(seen);
    lookForEnemies();
}

void Autoplay::lookForEnemies() {
    enemies_.clear();
    for (const auto& object : world_.objects()) {
        if (object->tag() != "Enemy" || object->isBeingDestroyed() || !object->activeInHierarchy()) continue;
        auto* box = object->getComponent<BoxCollider>();
        auto* walk = object->getComponent<EnemyManager>();
        if (!box || !walk) continue;
        // Its way: on toward the end it heads for, back to the other, and so on.
        Threat t{{}, box->bounds().size() * 0.5f};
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

bool Autoplay::enemyMeets(float x, float feet, float from, float to) const {
    const auto p = player();
    if (!p) return false;
    for (const auto& e : enemies_) {
        const auto first = static_cast<std::size_t>(std::max(from, 0.0f) / kEnemyStep);
        const auto last = std::min(static_cast<std::size_t>(to / kEnemyStep) + 1, e.path.size());
        for (std::size_t i = first; i < last; ++i) {
            const Vec2 at = e.path[i];
            if (std::abs(at.x - x) < e.half.x + p->half.x + kEnemyClearance &&
                at.y + e.half.y + kEnemyClearance > feet &&
                at.y - e.half.y - kEnemyClearance < feet + 2.0f * p->half.y)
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

std::optional<float> Autoplay::landingIfTapped(int waitFrames) const {
    landsOnTyped_ = false;
    const auto p = player();
    if (!p) return std::nullopt;
    // Frames and physics steps are played through as the world runs them: each
    // frame adds its time to what the physics steps gather and runs the steps
    // that this fills, then the platforms drift by the frame's time. The next
    // frames are taken to last as long as the last one.
    const float frameDt = world_.clock().deltaTime;
    const float stepDt = world_.clock().fixedDeltaTime;
    if (frameDt <= 0.0f || stepDt <= 0.0f) return std::nullopt;  // time stands still: nothing to time
    const float g = -world_.physics().gravity().y * Controller::kGravityScale;
    const float feet0 = p->position.y - p->half.y;

    struct Moving {
        float x, vx, halfWidth, bottom, top;
        bool oneWay;
    };
    std::vector<Moving> moving;
    for (const auto& t : platforms_)
        if (t.box.max.y > feet0 + 0.1f)
            moving.push_back(
                {t.position.x, t.velocityX, t.box.size().x * 0.5f, t.box.min.y, t.box.max.y, t.oneWay});

    // The tap is seen in the frame step of frame waitFrames + 1, which adds the
    // force; the first physics step after it carries the force.
    const int forceFrame = waitFrames + 1;
    double gathered = world_.fixedStepAccumulator();
    float y = feet0;
    float vy = 0.0f;
    int steps = 0;  // physics steps since the force
    for (int frame = 1; steps < kFlightSteps; ++frame) {
        gathered += frameDt;
        for (; gathered >= stepDt - 1e-7; gathered -= stepDt) {
            if (frame <= forceFrame) continue;  // still standing
            vy = steps == 0 ? stepDt * (Controller::kJumpForce / tuning::kPlayerMass - g) : vy - g * stepDt;
            ++steps;
            const float before = y;
            y += vy * stepDt;
            const float head = y + 2.0f * p->half.y;
            const float now = static_cast<float>(frame) * frameDt;
            if (enemyMeets(p->position.x, y, now, now)) return std::nullopt;
            for (const auto& m : moving) {
                const float gap = std::abs(m.x - p->position.x);
                const bool crossesTop = vy < 0.0f && before >= m.top - 0.02f && y < m.top;
                if (crossesTop && gap < m.halfWidth + p->half.x - kFooting) {
                    if (enemyMeets(p->position.x, m.top, now, now + kSafeStand)) return std::nullopt;
                    landsOnTyped_ = m.oneWay;
                    return m.x;
                }
                const bool level = head > m.bottom && y < m.top;
                if (!m.oneWay && (level || crossesTop) && gap < m.halfWidth + p->half.x + kClearance)
                    return std::nullopt;
            }
            if (vy < 0.0f && y <= feet0) return std::nullopt;
        }
        for (auto& m : moving) drift(m.x, m.vx, frameDt);
    }
    return std::nullopt;
}

bool Autoplay::mustLeave(const Player& p) const {
    // An enemy crossing where the player stands: any sound landing will do.
    return enemyMeets(p.position.x, p.position.y - p.half.y, 0.0f, kEnemySoon);
}

int Autoplay::framesUntilLaterStep() const {
    const float frameDt = world_.clock().deltaTime;
    const float stepDt = world_.clock().fixedDeltaTime;
    if (frameDt <= 0.0f || stepDt <= 0.0f) return 1;
    // A tap now has its force after the physics steps of the next frame; a
    // later tap moves it one step on once a frame after that runs a step.
    double gathered = world_.fixedStepAccumulator() + frameDt;
    while (gathered >= stepDt - 1e-7) gathered -= stepDt;
    int wait = 1;
    for (gathered += frameDt; gathered < stepDt - 1e-7; gathered += frameDt) ++wait;
    return wait;
}

void Autoplay::beforeFrame() {
    look();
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
    forceDueAfterStep_.reset();
    const Track* standing = platformUnderFeet(*p);
    if (!standing || std::abs(p->velocity.y) > 1e-3f) {
        waited_ = 0.0f;
        return;
    }
    waited_ += world_.clock().deltaTime;
    // A landing is judged against the platform stood on (the start platform
    // stands in the middle, which is what the first landing is judged by).
    const float from = standing->position.x;
    const float target = from + std::clamp(p->position.x - from, -kAim, kAim);
    const auto now = landingIfTapped(0);
    if (!now) return;
    // A typed platform throws the player on: once the wait is long, it will do.
    const bool throws = landsOnTyped_;
    const float miss = std::abs(*now - target);
    // Compared with the next chance that jumps at another physics step.
    const auto later = landingIfTapped(framesUntilLaterStep());
    const bool best = !later || miss <= std::abs(*later - target);
    const bool perfect = std::abs(*now - from) <= kAim && best;
    const bool settle = waited_ > kPatience && (std::abs(*now - p->position.x) < 0.5f || throws) && best;
    if (!perfect && !settle && !mustLeave(*p)) return;
    world_.input().press(kTapAt);
    world_.input().release();
    ++taps_;
    waited_ = 0.0f;
    tapUnseen_ = true;
}

}  // namespace dj
