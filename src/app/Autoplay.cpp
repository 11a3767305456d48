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
// After this long without a perfect chance, any sound landing will do.
constexpr int kPatienceFrames = 240;
constexpr Vec2 kTapAt{270.0f, 720.0f};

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
        if (!object->nameStartsWith("Platform") || object->isBeingDestroyed() || !object->activeInHierarchy())
            continue;
        auto* box = object->getComponent<BoxCollider>();
        if (!box || box->isTrigger()) continue;
        Track t{object.get(), object->position(), 0.0f, box->bounds()};
        auto before = std::find_if(platforms_.begin(), platforms_.end(),
                                   [&](const Track& o) { return o.object.get() == object.get(); });
        if (before != platforms_.end() && dt > 0.0f) t.velocityX = (t.position.x - before->position.x) / dt;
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
    const float dt = world_.clock().fixedDeltaTime;
    const float g = -world_.physics().gravity().y * Controller::kGravityScale;
    const float feet0 = p->position.y - p->half.y;

    struct Moving {
        float x, vx, halfWidth, bottom, top;
    };
    std::vector<Moving> moving;
    for (const auto& t : platforms_)
        if (t.box.max.y > feet0 + 0.1f)
            moving.push_back({t.position.x, t.velocityX, t.box.size().x * 0.5f, t.box.min.y, t.box.max.y});
    // The tap is seen in the next frame's update: the platforms move in that
    // frame and in every wait frame before the force acts.
    for (int i = 0; i < waitFrames + 1; ++i)
        for (auto& m : moving) drift(m.x, m.vx, dt);

    float y = feet0;
    float vy = dt * (Controller::kJumpForce / tuning::kPlayerMass - g);
    for (int step = 0; step < 240; ++step) {
        const float before = y;
        y += vy * dt;
        const float head = y + 2.0f * p->half.y;
        for (const auto& m : moving) {
            const float gap = std::abs(m.x - p->position.x);
            const bool crossesTop = vy < 0.0f && before >= m.top - 0.02f && y < m.top;
            if (crossesTop && gap < m.halfWidth + p->half.x - kFooting) return m.x;
            const bool level = head > m.bottom && y < m.top;
            if ((level || crossesTop) && gap < m.halfWidth + p->half.x + kClearance) return std::nullopt;
        }
        if (vy < 0.0f && y <= feet0) return std::nullopt;
        vy -= g * dt;
        for (auto& m : moving) drift(m.x, m.vx, dt);
    }
    return std::nullopt;
}

void Autoplay::beforeFrame() {
    look();
    const auto p = player();
    if (!p) return;
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    const Track* standing = platformUnderFeet(*p);
    if (!standing || std::abs(p->velocity.y) > 1e-3f) {
        waited_ = 0;
        return;
    }
    ++waited_;
    // A landing is judged against the platform stood on (the start platform
    // stands in the middle, which is what the first landing is judged by).
    const float from = standing->position.x;
    const float target = from + std::clamp(p->position.x - from, -kAim, kAim);
    const auto now = landingIfTapped(0);
    if (!now) return;
    const float miss = std::abs(*now - target);
    const auto later = landingIfTapped(1);
    const bool best = !later || miss <= std::abs(*later - target);
    const bool perfect = std::abs(*now - from) <= kAim && best;
    const bool settle = waited_ > kPatienceFrames && std::abs(*now - p->position.x) < 0.5f && best;
    if (!perfect && !settle) return;
    world_.input().press(kTapAt);
    world_.input().release();
    ++taps_;
    waited_ = 0;
    cooldown_ = 2;
}

}  // namespace dj
