#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/player/Controller.h"
#include "game/scene/Tuning.h"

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

// A platform turns in a frame step, and its body carries it in the physics steps.
void turn(float x, float& velocityX) {
    if (x > kTurnX)
        velocityX = -std::abs(velocityX);
    else if (x < -kTurnX)
        velocityX = std::abs(velocityX);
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
        if (!object->nameStartsWith("Platform") || object->isBeingDestroyed() || !object->activeInHierarchy())
            continue;
        auto* box = object->getComponent<BoxCollider>();
        if (!box || box->isTrigger()) continue;
        Track t{object.get(), object->position(), 0.0f, box->bounds()};
        auto before = std::find_if(platforms_.begin(), platforms_.end(),
                                   [&](const Track& o) { return o.object.get() == object.get(); });
        if (auto* body = object->getComponent<RigidBody>())
            t.velocityX = body->velocity().x;
        else if (before != platforms_.end() && dt > 0.0f)
            t.velocityX = (t.position.x - before->position.x) / dt;
        seen.push_back(t);
    }
    platforms_ = std::move(seen);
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
    const auto p = player();
    if (!p) return std::nullopt;
    // Frames and physics steps are played through as the world runs them: in
    // each frame the platforms may turn, then the frame's time is added to what
    // the physics steps gather and the steps that this fills run, each moving
    // the platforms and the player together. The next frames are taken to last
    // as long as the last one.
    const float frameDt = world_.clock().deltaTime;
    const float stepDt = world_.clock().fixedDeltaTime;
    if (frameDt <= 0.0f || stepDt <= 0.0f) return std::nullopt;  // time stands still: nothing to time
    const float g = -world_.physics().gravity().y * Controller::kGravityScale;
    const float feet0 = p->position.y - p->half.y;

    struct Moving {
        float x, vx, halfWidth, bottom, top;
    };
    std::vector<Moving> moving;
    for (const auto& t : platforms_)
        if (t.box.max.y > feet0 + 0.1f)
            moving.push_back({t.position.x, t.velocityX, t.box.size().x * 0.5f, t.box.min.y, t.box.max.y});

    // The tap is seen in the frame step of frame waitFrames + 1, which adds the
    // force; the first physics step of that frame or a later one carries it.
    const int forceFrame = waitFrames + 1;
    double gathered = world_.fixedStepAccumulator();
    float y = feet0;
    float vy = 0.0f;
    int steps = 0;  // physics steps since the force
    for (int frame = 1; steps < kFlightSteps; ++frame) {
        for (auto& m : moving) turn(m.x, m.vx);
        gathered += frameDt;
        for (; gathered >= stepDt - 1e-7; gathered -= stepDt) {
            for (auto& m : moving) m.x += m.vx * stepDt;
            if (frame < forceFrame) continue;  // still standing
            vy = steps == 0 ? stepDt * (Controller::kJumpForce / tuning::kPlayerMass - g) : vy - g * stepDt;
            ++steps;
            const float before = y;
            y += vy * stepDt;
            const float head = y + 2.0f * p->half.y;
            for (const auto& m : moving) {
                const float gap = std::abs(m.x - p->position.x);
                const bool crossesTop = vy < 0.0f && before >= m.top - 0.02f && y < m.top;
                if (crossesTop && gap < m.halfWidth + p->half.x - kFooting) return m.x;
                const bool level = head > m.bottom && y < m.top;
                if ((level || crossesTop) && gap < m.halfWidth + p->half.x + kClearance) return std::nullopt;
            }
            if (vy < 0.0f && y <= feet0) return std::nullopt;
        }
    }
    return std::nullopt;
}

int Autoplay::framesUntilLaterStep() const {
    const float frameDt = world_.clock().deltaTime;
    const float stepDt = world_.clock().fixedDeltaTime;
    if (frameDt <= 0.0f || stepDt <= 0.0f) return 1;
    // A tap now has its force in the first physics step from the next frame on;
    // a later tap moves it one step on once the frames waited have run one.
    double gathered = world_.fixedStepAccumulator();
    int wait = 0;
    do {
        gathered += frameDt;
        ++wait;
    } while (gathered < stepDt - 1e-7);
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
    const float miss = std::abs(*now - target);
    // Compared with the next chance that jumps at another physics step.
    const auto later = landingIfTapped(framesUntilLaterStep());
    const bool best = !later || miss <= std::abs(*later - target);
    const bool perfect = std::abs(*now - from) <= kAim && best;
    const bool settle = waited_ > kPatience && std::abs(*now - p->position.x) < 0.5f && best;
    if (!perfect && !settle) return;
    world_.input().press(kTapAt);
    world_.input().release();
    ++taps_;
    waited_ = 0.0f;
    tapUnseen_ = true;
}

}  // namespace dj
