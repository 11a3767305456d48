/*
 * Fills the slots of the decoration spawner with templates, which hold the recipe for an object
 * and not the object itself. One helper makes them all from a name, a drawing, a size and whether
 * it sways; the builder goes through the families, pairing each slot with its art by position. The
 * spawner component sits on the player and is returned for further wiring.
 */
#include "game/scene/Decorations.h"

#include <span>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/core/DrawOrder.h"
#include "game/scene/Drawing.h"
#include "game/scene/WorldArt.h"
#include "game/scene/WorldTuning.h"
#include "game/world/ElementMoveManager.h"
#include "game/world/LevelElementSpawner.h"

namespace dj {

namespace {

// `name` after "Element_", its drawing `size` world units, and its sway.
Template element(const std::string& name, const char* sprite, Vec2 size, bool sways) {
    // The recipe runs later, when a decoration is made, so it holds copies of its values. The
    // sprite is copied only as a pointer: its string must outlive the template.
    return {"Element_" + name, [sprite, size, sways](SceneObject& element) {
                drawing(element, sprite, size, order::kDecoration);
                // The same box serves every decoration, whatever the size of its drawing; the last
                // argument makes it a trigger.
                element.addComponent<BoxCollider>(tuning::kDecorationBox, Vec2{}, true);
                if (sways) element.addComponent<ElementMoveManager>();
            }};
}

}  // namespace

LevelElementSpawner& buildDecorations(SceneObject& player) {
    const art::DecorationArt& a = art::kDecorations;
    auto& spawner = player.addComponent<LevelElementSpawner>();
    spawner.elementAlienPrefab = element("Alien", a.alien, {1.5f, 1.17f}, true);
    spawner.elementRocketPrefab = element("Rocket", a.rocket, {1.0f, 1.5f}, true);
    // Pointers to the spawner's separate fields, so that a loop can fill them. Position i gets art
    // i and the number i + 1: the first slot becomes "Element_Circle_1". Slots, art and loop count
    // must stay in step, here and in the families below.
    Template* circles[] = {&spawner.elementCircle_1_Prefab, &spawner.elementCircle_2_Prefab,
                           &spawner.elementCircle_3_Prefab};
    for (int i = 0; i < 3; ++i)
        *circles[i] = element("Circle_" + std::to_string(i + 1), a.circles[static_cast<std::size_t>(i)],
                              {2.4f, 2.4f}, true);
    Template* clouds[] = {&spawner.elementCloud_1_Prefab, &spawner.elementCloud_2_Prefab,
                          &spawner.elementCloud_3_Prefab, &spawner.elementCloud_4_Prefab};
    // Widths by cloud number, all 1 unit high: Cloud_3 is 3.0 by 1.0.
    const float cloudWidths[] = {2.6f, 2.2f, 3.0f, 2.0f};
    for (int i = 0; i < 4; ++i)
        *clouds[i] = element("Cloud_" + std::to_string(i + 1), a.clouds[static_cast<std::size_t>(i)],
                             {cloudWidths[i], 1.0f}, true);
    Template* fields[] = {&spawner.elementStars_1_Prefab, &spawner.elementStars_2_Prefab,
                          &spawner.elementStars_3_Prefab, &spawner.elementStars_4_Prefab,
                          &spawner.elementStars_5_Prefab, &spawner.elementStars_6_Prefab,
                          &spawner.elementStars_7_Prefab};
    // The last argument is false, so star fields get no ElementMoveManager and stay still.
    for (int i = 0; i < 7; ++i)
        *fields[i] = element("Stars_" + std::to_string(i + 1), a.starFields[static_cast<std::size_t>(i)],
                             {3.0f, 3.0f}, false);
    Template* astro[] = {&spawner.elementAstro_1_Prefab, &spawner.elementAstro_2_Prefab,
                         &spawner.elementAstro_3_Prefab, &spawner.elementAstro_4_Prefab,
                         &spawner.elementAstro_5_Prefab, &spawner.elementAstro_6_Prefab,
                         &spawner.elementAstro_7_Prefab, &spawner.elementAstro_8_Prefab,
                         &spawner.elementAstro_9_Prefab, &spawner.elementAstro_10_Prefab};
    // One size for each slot above, in the same order: Astro_8 is 1.8 by 1.5. A slot added there
    // needs its size here, or the loop would read past the end.
    const Vec2 astroSizes[] = {{2.0f, 1.3f}, {1.8f, 0.9f}, {1.5f, 1.2f}, {1.6f, 1.4f}, {2.0f, 1.2f},
                               {1.7f, 1.1f}, {1.7f, 1.2f}, {1.8f, 1.5f}, {1.6f, 1.1f}, {1.8f, 1.1f}};
    for (int i = 0; i < 10; ++i)
        *astro[i] = element("Astro_" + std::to_string(i + 1), a.astro[static_cast<std::size_t>(i)],
                            astroSizes[i], true);
    Template* planets[] = {&spawner.elementPlanet_1_Prefab, &spawner.elementPlanet_2_Prefab,
                           &spawner.elementPlanet_3_Prefab, &spawner.elementPlanet_4_Prefab,
                           &spawner.elementPlanet_5_Prefab, &spawner.elementPlanet_6_Prefab};
    for (int i = 0; i < 6; ++i)
        *planets[i] = element("Planet_" + std::to_string(i + 1), a.planets[static_cast<std::size_t>(i)],
                              {2.2f, 1.6f}, true);
    // A single star, without a number. Its full name, "Element_Star", is also how the names of the
    // star fields begin, so a search by prefix would match both.
    spawner.elementStar_Prefab = element("Star", a.star, {1.6f, 1.6f}, true);
    // Made one at a time at landings, far above the view: their art is made
    // as they come near it, not kept from the start.
    return spawner;
}

}  // namespace dj
