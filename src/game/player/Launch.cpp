#include "game/player/Launch.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/core/Tuning.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"
#include "game/player/FallManager.h"
#include "game/player/PickUp.h"
#include "game/world/BelowView.h"
#include "game/world/Bounce.h"
#include "game/world/PushRule.h"

namespace dj {

void Launch::start() {
    body_ = sceneObject().getComponent<RigidBody>();
    for (auto* box : sceneObject().getComponents<BoxCollider>())
        if (!box->isTrigger()) box_ = box;
    for (SceneObject* child : sceneObject().children())
        if (child->name() == "Left" || child->name() == "Right")
            if (auto* side = child->getComponent<BoxCollider>()) sides_.emplace_back(side);
    SceneObject* canvas = world().findWithTag("UiManager");
    defeatManager_ = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    SceneObject* fall = world().findWithTag("FallManager");
    fallManager_ = fall ? fall->getComponent<FallManager>() : nullptr;
    controller_ = sceneObject().getComponent<Controller>();
    belowView_ = world().findComponent<BelowView>();
}

void Launch::begin(Throw kind) {
    if (!box_) start();
    // A bounce that a power-up's throw came down onto is part of it.
    const bool continued = shielding_ && (passing_ || settling_ > 0);
    settling_ = 0;
    ++throws_;
    risen_ = false;
    waited_ = 0;
    thrownFrom_ = box_ ? box_->bounds().min.y : sceneObject().position().y;
    pass(true);
    protect(true);
    shield(kind != Throw::Bounce || continued);
}

void Launch::protect(bool on) {
    if (protecting_ == on) return;
    protecting_ = on;
    if (!fallManager_) return;
    fallManager_->IsThrown(on);
    if (!on) fallManager_->OnObjectNumCanged(fallManager_->OnObjectNumCanged());
}

void Launch::shield(bool on) {
    if (shielding_ == on) return;
    shielding_ = on;
    if (!fallManager_) return;
    if (on) {
        fallManager_->IsPowerUpActive(true);
        return;
    }
    // A jetpack flight under way keeps its own protection to its end.
    if (jetPackFlying()) return;
    fallManager_->IsPowerUpActive(false);
    fallManager_->OnObjectNumCanged(fallManager_->OnObjectNumCanged());
}

void Launch::settle() {
    if (!shielding_) return;
    // A jump of its own leaves what the throw came down on at once.
    const bool jumping = body_ && body_->velocity().y > kRising;
    if (settling_ > 0 && --settling_ > 0 && !jumping) return;
    settling_ = 0;
    shield(false);
}

bool Launch::jetPackFlying() const {
    if (!controller_ || !controller_->jetPackInstance) return false;
    const auto* pack = controller_->jetPackInstance->getComponent<PickUp>();
    return pack && pack->powerUpActive();
}

void Launch::pass(bool passing) {
    if (passing_ == passing) return;
    passing_ = passing;
    if (box_) box_->setTrigger(passing);
    for (const auto& side : sides_)
        if (side) side->setEnabled(!passing);
}

void Launch::fixedUpdate() {
    const bool dead = defeatManager_ && defeatManager_->IsDead();
    const bool revived = wasDead_ && !dead;
    wasDead_ = dead;
    if (!passing_) {
        if (revived) shield(false);
        if (!dead) settle();
        return;
    }
    if (revived) {
        pass(false);
        protect(false);
        shield(false);
        return;
    }
    if (dead || !body_) return;
    // The push acts in the step after it is given: until the player has
    // risen, it still stands on what threw it.
    if (body_->velocity().y > 0.0f) {
        risen_ = true;
        return;
    }
    if (!risen_ && ++waited_ <= kRiseSteps) return;
    const float floor = belowView_ ? belowView_->edge() : thrownFrom_ - kStep;
    if (box_ && box_->bounds().min.y < floor) {
        protect(false);
        shield(false);
    }
    if (land()) {
        pass(false);
        protect(false);
        // Down on a typed platform, the power-up waits for its bounce.
        if (landedOn_ && landedOn_->getComponent<Bounce>())
            settling_ = kSettleSteps;
        else
            shield(false);
    }
}

bool Launch::land() {
    landedOn_.reset();
    if (!box_) return true;
    const Rect me = box_->bounds();
    const float dt = world().clock().fixedDeltaTime;
    const float feet = me.min.y;
    const float reach = feet + std::min(body_->velocity().y * dt, 0.0f) - kSink;
    const float width = me.size().x - 2.0f * kFooting;
    // The highest top between the feet and where this step's fall takes them.
    const BoxCollider* under = nullptr;
    float top = reach;
    for (BoxCollider* hit : world().physics().overlapBox({me.center().x, (feet + kSink + reach) * 0.5f},
                                                         {width, feet + kSink - reach})) {
        const float hitTop = hit->bounds().max.y;
        if (hitTop >= top && hitTop <= feet + kSink) {
            top = hitTop;
            under = hit;
        }
    }
    if (!under) return false;
    // Set down just above it, if nothing else stands where the body would be.
    const Vec2 shift{0.0f, top + tuning::kContactGap - feet};
    const Rect placed{me.min + shift, me.max + shift};
    for (BoxCollider* hit : world().physics().overlapBox(placed.center(), placed.size() - Vec2{0.04f, 0.04f}))
        if (hit != under) return false;
    sceneObject().translate(shift);
    landedOn_ = &under->sceneObject();
    return true;
}

}  // namespace dj
