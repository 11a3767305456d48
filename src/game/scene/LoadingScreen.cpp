#include "game/scene/LoadingScreen.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/DrawOrder.h"
#include "game/core/LoadingManager.h"
#include "game/core/TranslationKeys.h"
#include "game/core/Translator.h"
#include "game/scene/Catalogue.h"
#include "game/scene/LookKeys.h"
#include "game/scene/SceneArt.h"
#include "game/scene/UiKit.h"

namespace dj {

namespace {

using looks::key;
using ui::RectTransform;

// Where things stand, in reference canvas units and fractions of the screen's
// height. The view is 10 units tall whatever the screen's shape, and the player
// waits 1.5 under its middle: the character lands where the game's character
// will stand, on a shadow where its platform will be, and the name stands
// where the start panel's name will, so the game comes out of the sky around
// them. The bar and "Loading…" sit where the video button will.
constexpr float kFeetHeight = 0.5f - (1.5f + 0.45f) / 10.0f;  // of the screen, from the bottom
constexpr Vec2 kCharacter{300.0f, 300.0f};
constexpr float kDrop = 1400.0f;  // from above the screen's top
constexpr Vec2 kShadow{190.0f, 34.0f};
constexpr Vec2 kTitle{960.0f, 200.0f};
constexpr float kTitleFromTop = 330.0f;
constexpr Vec2 kBar{520.0f, 26.0f};
constexpr float kBarY = 400.0f;  // from the bottom
constexpr Vec2 kLoading{800.0f, 90.0f};
constexpr float kLoadingY = 320.0f;

// The splash's timeline, in seconds.
constexpr float kLanded = 0.42f;
constexpr float kSettled = 0.72f;
constexpr float kFadeFrom = 1.3f;
constexpr float kEnd = 1.6f;
constexpr float kRevealLength = 0.6f;

ui::Image& sky(World& world, const char* name, SceneObject& parent) {
    RectTransform& rt = RectTransform::create(world, name, &parent);
    rt.stretch();
    rt.bleed = true;
    ui::Image& image = rt.sceneObject().addComponent<ui::Image>();
    image.sprite = art::kLoading.sky;
    image.raycastTarget = true;
    return image;
}

std::vector<LookTrack> splashLooks() {
    const float fade = kFadeFrom, end = kEnd;
    return {
        // It drops in, squashes on landing, stretches up and settles.
        {"Character",
         {{key(0.0f, {0.0f, kDrop}, {0.92f, 1.1f}, 1.0f, Ease::InQuad),
           key(kLanded, {0.0f, 0.0f}, {1.22f, 0.78f}, 1.0f, Ease::OutQuad),
           key(kLanded + 0.12f, {0.0f, 26.0f}, {0.94f, 1.08f}, 1.0f, Ease::InOutSine),
           key(kSettled, {}, 1.0f, 1.0f, Ease::InOutSine), key(fade, {}, 1.0f, 1.0f, Ease::InQuad),
           key(end, {0.0f, 40.0f}, 1.0f, 0.0f, Ease::Linear)}}},
        // Its shadow grows as it comes down.
        {"Shadow",
         {{key(0.0f, {}, 0.2f, 0.0f, Ease::InQuad), key(kLanded, {}, {1.2f, 1.0f}, 1.0f, Ease::OutQuad),
           key(kSettled, {}, 1.0f, 1.0f, Ease::Linear), key(fade, {}, 1.0f, 1.0f, Ease::InQuad),
           key(end, {}, 1.0f, 0.0f, Ease::Linear)}}},
        // The name springs up once it has landed.
        {"Title",
         {{key(0.0f, {0.0f, -30.0f}, 0.5f, 0.0f, Ease::Linear),
           key(kLanded, {0.0f, -30.0f}, 0.5f, 0.0f, Ease::OutBack),
           key(kSettled, {}, 1.0f, 1.0f, Ease::Linear), key(fade, {}, 1.0f, 1.0f, Ease::InQuad),
           key(end, {}, 1.06f, 0.0f, Ease::Linear)}}},
        // The bar fills over the whole of it.
        {"Bar",
         {{key(0.0f, {}, 1.0f, 1.0f, Ease::Linear), key(fade, {}, 1.0f, 1.0f, Ease::InQuad),
           key(end, {}, 1.0f, 0.0f, Ease::Linear)}}},
        {"Bar/Fill",
         {{key(0.0f, {}, {0.02f, 1.0f}, 1.0f, Ease::InOutSine),
           key(fade, {}, {1.0f, 1.0f}, 1.0f, Ease::Linear), key(end, {}, {1.0f, 1.0f}, 0.0f, Ease::Linear)}}},
        {"Loading",
         {{key(0.0f, {}, 1.0f, 0.5f, Ease::InOutSine), key(0.4f, {}, 1.0f, 1.0f, Ease::InOutSine),
           key(0.8f, {}, 1.0f, 0.5f, Ease::InOutSine), key(1.2f, {}, 1.0f, 1.0f, Ease::InOutSine),
           key(end, {}, 1.0f, 0.0f, Ease::Linear)}}},
    };
}

void splash(World& world, SceneObject& root, ClipPtr jingle) {
    RectTransform& splash = RectTransform::create(world, "Splash", &root);
    splash.stretch();
    SceneObject& s = splash.sceneObject();
    uikit::panel(uikit::place(world, "Shadow", &s, {0.5f, kFeetHeight}, {0.5f, 0.5f}, {}, kShadow),
                 art::kScreens.cardEdge, kShadow.y * 0.5f);
    // Squashed and stretched about its feet.
    RectTransform& figure =
        uikit::place(world, "Character", &s, {0.5f, kFeetHeight}, {0.5f, 0.0f}, {0.0f, -6.0f}, kCharacter);
    ui::Image& drawing = figure.sceneObject().addComponent<ui::Image>();
    drawing.sprite = characters().front().idle;
    drawing.raycastTarget = false;
    RectTransform& title =
        uikit::place(world, "Title", &s, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -kTitleFromTop}, kTitle);
    ui::Text& name = uikit::label(title, 150.0f, art::kPalette.ink);
    name.shadowOffset = {0.0f, -9.0f};
    name.wrap = false;
    uikit::translate(name, textid::GameTitle);

    RectTransform& bar = uikit::place(world, "Bar", &s, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, kBarY}, kBar);
    uikit::panel(bar, art::kPalette.panel, kBar.y * 0.5f);
    RectTransform& fill =
        uikit::place(world, "Fill", &bar.sceneObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {}, kBar);
    uikit::panel(fill, art::kScreens.playFace, kBar.y * 0.5f);
    RectTransform& loading =
        uikit::place(world, "Loading", &s, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, kLoadingY}, kLoading);
    uikit::translate(uikit::label(loading, 56.0f, art::kPalette.ink), textid::Loading);

    auto& animator = s.addComponent<Animator>();
    animator.addState(looks::once("Loading", splashLooks()));
    // Its jingle comes alive with it, and ends with it.
    auto& sound = s.addComponent<AudioSource>();
    sound.clip = std::move(jingle);
    sound.playOnAwake = true;
}

}  // namespace

LoadingManager& buildLoadingScreen(World& world, ClipPtr jingle) {
    SceneObject& root = world.createObject("LoadingScreen");
    root.addComponent<ui::Canvas>().sortingOrder = order::kLoadingCanvas;
    sky(world, "Sky", root);
    splash(world, root, std::move(jingle));
    // Shown by the manager of the app's first load; a later load's copy
    // removes itself with them at once.
    for (SceneObject* child : root.children()) child->setActive(false);
    // Drawn first, made as it shows: a plan keeps it no longer than it is seen.
    root.setArtPlanned(false);
    return root.addComponent<LoadingManager>();
}

SceneObject& addEndTransition(World& world, SceneObject& canvas) {
    ui::Image& image = sky(world, "EndTransition", canvas);
    image.raycastTarget = false;  // what comes out of it can be pressed at once
    SceneObject& transition = image.sceneObject();
    auto& animator = transition.addComponent<Animator>();
    animator.unscaledTime = true;  // the game stands still behind the start panel meanwhile
    animator.addState(looks::once("Reveal", {{"",
                                              {{key(0.0f, {}, 1.0f, 1.0f, Ease::InOutSine),
                                                key(kRevealLength, {}, 1.0f, 0.0f, Ease::Linear)}}}}));
    transition.setActive(false);
    transition.setArtPlanned(false);  // the loading screen's sky, made by then
    return transition;
}

}  // namespace dj
