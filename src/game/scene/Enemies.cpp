/*
 * Makes one template per entry of the enemy art table, joining each picture set to the shape at
 * the same index. The root object carries the tag, collider and EnemyManager, while a child holds
 * the drawing, so the hover look moves the picture and not the collider.
 */
#include "game/scene/Enemies.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/core/DrawOrder.h"
#include "game/scene/Drawing.h"
#include "game/scene/LookKeys.h"
#include "game/scene/WorldArt.h"
#include "game/scene/WorldTuning.h"
#include "game/world/EnemyManager.h"

namespace dj {

namespace {

using looks::key;

// Its two frames in turn, with a bob (and for the urchin a slow roll).
void animate(SceneObject& enemy, const art::EnemyArt& art, bool rolls) {
    LookTimeline look;
    look.frames = {art.frames[0], art.frames[1]};
    look.frameRate = rolls ? 4.0f : 8.0f;
    // The roll ends at -40 and restarts at 0, so the loop is seamless only for a picture that
    // repeats every 40 degrees. The other enemies tilt to 4 and return.
    look.keys = {key(0.0f, {}, 1.0f, 1.0f, Ease::InOutSine, 0.0f),
                 key(0.6f, {0.0f, 0.1f}, 1.04f, 1.0f, Ease::InOutSine, rolls ? -20.0f : 4.0f),
                 key(1.2f, {}, 1.0f, 1.0f, Ease::InOutSine, rolls ? -40.0f : 0.0f)};
    enemy.addComponent<Animator>().addState(looks::looping("Hover", {{"Body", look}}));
}

Template enemy(const art::EnemyArt& art, const tuning::EnemyShape& shape, bool rolls) {
    // `art` is held by reference and must outlive the template, as the table's entries do; `shape`
    // is copied.
    return {std::string("Enemy_") + art.name, [&art, shape, rolls](SceneObject& enemy) {
                enemy.setTag("Enemy");
                drawing(enemy.world().createObject("Body", &enemy), art.frames[0], shape.sprite,
                        order::kEnemy);
                enemy.addComponent<BoxCollider>(tuning::kEnemyBox, Vec2{}, true);
                enemy.addComponent<EnemyManager>(shape.speed);
                animate(enemy, art, rolls);
            }};
}

}  // namespace

std::vector<Template> buildEnemies() {
    std::vector<Template> enemies;
    // Both tables must keep the same order, and the rolling enemy must stay first.
    for (std::size_t i = 0; i < art::kEnemies.size(); ++i)
        enemies.push_back(enemy(art::kEnemies[i], tuning::kEnemyShapes[i], i == 0));
    return enemies;
}

}  // namespace dj
