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
#include "game/player/AdDefeatManager.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"
#include "game/scene/Tuning.h"
#include "game/services/AdsManager.h"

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
// Where it taps the play field, in fractions of the screen: below the
// middle, above the banner.
constexpr Vec2 kTapAt{0.5f, 0.75f};
// How far ahead it plans a tap, in seconds of game time, and how long it
// waits to look again when no chance is in sight.
constexpr double kPlanSeconds = 3.0;
constexpr double kReplanSeconds = 0.25;
// Real seconds from a button coming into reach to the press.
constexpr double kReaction = 0.3;

void drift(float& x, float& velocityX, float dt) {
    if (velocityX == 0.0f) return;
    if (x > kTurnX)
        velocityX = -std::abs(velocityX);
    else if (x < -kTurnX)
        velocityX = std::abs(velocityX);
    x += velocityX * dt;
}
}  // namespace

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
    };
    std::vector<Moving> moving;
    for (const auto& t : platforms_)
        if (t.box.max.y > feet0 + 0.1f)
            moving.push_back({t.position.x, t.velocityX, t.box.size().x * 0.5f, t.box.min.y, t.box.max.y});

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
            for (const auto& m : moving) {
                const float gap = std::abs(m.x - p->position.x);
                const bool crossesTop = vy < 0.0f && before >= m.top - 0.02f && y < m.top;
                if (crossesTop && gap < m.halfWidth + p->half.x - kFooting) return m.x;
                const bool level = head > m.bottom && y < m.top;
                if ((level || crossesTop) && gap < m.halfWidth + p->half.x + kClearance) return std::nullopt;
            }
            if (vy < 0.0f && y <= feet0) return std::nullopt;
        }
        for (auto& m : moving) drift(m.x, m.vx, frameDt);
    }
    return std::nullopt;
}

SceneObject* Autoplay::offerVideoButton(const World& world) {
    SceneObject* canvas = world.findWithTag("UiManager");
    const DefeatManager* defeat = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    SceneObject* offer = defeat ? defeat->adDefeatScreen.get() : nullptr;
    if (!offer || !offer->activeInHierarchy()) return nullptr;
    const auto* manager = offer->getComponent<AdDefeatManager>();
    const ui::Button* close = manager ? manager->adClose.get() : nullptr;
    std::vector<SceneObject*> open(offer->children().begin(), offer->children().end());
    while (!open.empty()) {
        SceneObject* o = open.front();
        open.erase(open.begin());
        if (!o->activeInHierarchy()) continue;
        if (const auto* button = o->getComponent<ui::Button>(); button && button != close) return o;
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

// The start panel's play button, and the continue offer's video when one is
// ready; while the offer is up without one, nothing: it runs out.
bool Autoplay::pressButtons() {
    if (pressWhenSeen(namedElement(world_, "resumeBtn"), playPresses_)) return true;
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

std::optional<int> Autoplay::bestWait(const Player& p, const Track& standing) const {
    const float frameDt = world_.clock().deltaTime;
    const float stepDt = world_.clock().fixedDeltaTime;
    if (frameDt <= 0.0f || stepDt <= 0.0f) return std::nullopt;
    // A landing is judged against the platform stood on (the start platform
    // stands in the middle, which is what the first landing is judged by).
    const float from = standing.position.x;
    const float target = from + std::clamp(p.position.x - from, -kAim, kAim);
    // Waits that put the force on the same physics step play alike: one
    // forecast for each step, at the first wait that reaches it.
    std::vector<int> waits;
    const int horizon = static_cast<int>(kPlanSeconds / frameDt) + 1;
    double gathered = world_.fixedStepAccumulator();
    long steps = 0, last = -1;
    for (int wait = 0; wait <= horizon; ++wait) {
        // The force frame of this wait is wait + 1; the steps up to it.
        gathered += frameDt;
        for (; gathered >= stepDt - 1e-7; gathered -= stepDt) ++steps;
        if (steps != last) waits.push_back(wait);
        last = steps;
    }
    std::optional<float> next = landingIfTapped(waits.front());
    for (std::size_t i = 0; i < waits.size(); ++i) {
        const std::optional<float> now = next;
        next = i + 1 < waits.size() ? landingIfTapped(waits[i + 1]) : std::nullopt;
        if (!now) continue;
        const bool best = !next || std::abs(*now - target) <= std::abs(*next - target);
        if (!best) continue;
        const bool perfect = std::abs(*now - from) <= kAim;
        const bool settle = waited_ + static_cast<float>(waits[i]) * frameDt > kPatience &&
                            std::abs(*now - p.position.x) < 0.5f;
        if (perfect || settle) return waits[i];
    }
    return std::nullopt;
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
    forceDueAfterStep_.reset();
    const Track* standing = platformUnderFeet(*p);
    const float frameDt = world_.clock().deltaTime;
    if (!standing || std::abs(p->velocity.y) > 1e-3f || frameDt <= 0.0f) {
        if (frameDt > 0.0f) waited_ = 0.0f;
        tapAt_.reset();
        return;
    }
    waited_ += frameDt;
    const double now = world_.clock().time;
    // A plan holds while the same platforms are in sight.
    std::vector<const void*> seen;
    for (const auto& t : platforms_) seen.push_back(t.object.get());
    if (seen != planFor_) {
        planFor_ = std::move(seen);
        tapAt_.reset();
        replanAt_ = 0.0;
    }
    if (!tapAt_ && now >= replanAt_) {
        if (const auto wait = bestWait(*p, *standing)) {
            if (!intent_) intent_ = drawIntent();
            tapAt_ = now + static_cast<double>(*wait) * frameDt + intent_->error;
        } else {
            replanAt_ = now + kReplanSeconds;
        }
    }
    if (!tapAt_ || now + 0.5 * frameDt < *tapAt_) return;
    const Vec2 screen = world_.screen().size();
    tap({screen.x * kTapAt.x, screen.y * kTapAt.y});
    ++taps_;
    mistimed_ += intent_ && intent_->mistimed;
    intent_.reset();
    tapAt_.reset();
    waited_ = 0.0f;
    tapUnseen_ = true;
}

}  // namespace dj
