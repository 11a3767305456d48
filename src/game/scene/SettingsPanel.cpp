/*
 * Builds the settings button and its hidden panel of switch rows, and fits a finished display to
 * the saved settings. A tap on a row flips one bool in the session's settings, redraws that switch
 * and saves. The open and done buttons share a snapshot of the settings: opening refreshes it, and
 * closing compares against it to decide whether the scene loads again. The listeners keep the
 * session by reference and the world by pointer, so both must outlive the buttons.
 */
#include "game/scene/SettingsPanel.h"

#include <array>
#include <memory>
#include <string_view>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameSession.h"
#include "game/core/TranslationKeys.h"
#include "game/scene/SceneArt.h"
#include "game/scene/UiKit.h"

namespace dj {

namespace {

using ui::RectTransform;
constexpr const art::ScreenPalette& kColors = art::kScreens;

// In reference canvas units.
constexpr Vec2 kOpenButton{330.0f, 88.0f};  // room for the longest word at a readable size
// The x is the button's left edge; buildSettingsPanel adds half the width to place it, 40 + 165 =
// 205.
constexpr Vec2 kOpenAt{40.0f, -224.0f};     // from the top left: under the star counter
// The step from one row to the next. The row's button is 16 lower than this, which leaves that
// much gap between neighbours.
constexpr float kRowHeight = 150.0f;
// Above the rows: the title; below them: the done button.
constexpr float kCardFrame = 500.0f;
constexpr Vec2 kTrack{150.0f, 78.0f};
constexpr float kKnob = 62.0f;
constexpr Color kOn = Color::rgb(0x2f9e6e);  // a blue-green that reads as "on" by place too
constexpr Color kOff = Color::rgb(0xb9b0cc);

using Field = bool PlayerSettings::*;
// The pointer to member lets one listener body serve every row, whichever bool it switches.
struct Row {
    const char* name;
    std::string_view textId;
    Field field;
};
// Rows stand from top to bottom in this order, and the card's height follows the count. A new
// setting that is read only while the scene is built must also join the comparison in the done
// button's listener.
constexpr std::array<Row, 7> kRows{{
    {"ReducedMotion", textid::SettingReducedMotion, &PlayerSettings::reducedMotion},
    {"LargerText", textid::SettingLargerText, &PlayerSettings::largerText},
    {"LeftHanded", textid::SettingLeftHanded, &PlayerSettings::leftHanded},
    {"Ghost", textid::SettingGhost, &PlayerSettings::ghost},
    {"TimingLabel", textid::SettingTimingLabel, &PlayerSettings::timingLabel},
    {"SlowerPlatforms", textid::SettingSlowerPlatforms, &PlayerSettings::slowerPlatforms},
    {"Vibration", textid::SettingVibration, &PlayerSettings::vibration},
}};

// The card grows with its rows, which stand in its middle.
constexpr Vec2 kCard{940.0f, static_cast<float>(kRows.size()) * kRowHeight + kCardFrame};
// With 7 rows this is 6 * 150 / 2 = 450, so the rows run from 450 down to -450, even about the
// middle of a card 1550 high.
constexpr float kFirstRowY =
    static_cast<float>(kRows.size() - 1) * kRowHeight * 0.5f;  // from the card's middle

// The switch's look: the knob at the right on a green track when on.
void showSwitch(ui::Image& track, RectTransform& knob, bool on) {
    track.color = on ? kOn : kOff;
    // The knob's centre moves (150 - 78) / 2 = 36 either way, which leaves 8 units between the
    // 62-wide knob and the track's end. This counts from the track's middle, where row() anchors
    // the knob.
    knob.anchoredPosition = {on ? (kTrack.x - kTrack.y) * 0.5f : -(kTrack.x - kTrack.y) * 0.5f, 0.0f};
}

// The whole row is the button, so a tap on the words works as well as one on the switch, which has
// no listener of its own.
void row(World& world, GameSession& session, SceneObject& card, const Row& r, float y) {
    ui::Button& button = uikit::button(world, r.name, card, {0.0f, y}, {kCard.x - 60.0f, kRowHeight - 16.0f},
                                       kColors.quietFace, 36.0f);
    SceneObject& face = button.sceneObject();
    ui::Text& text = uikit::translated(world, "Text", face, r.textId, {-90.0f, 2.0f}, {640.0f, 120.0f}, 46.0f,
                                       kColors.cardInk);
    text.alignment = TextAlign::Left;
    text.shadowOffset = {};
    RectTransform& trackRt =
        uikit::place(world, "Switch", &face, {1.0f, 0.5f}, {1.0f, 0.5f}, {-30.0f, 0.0f}, kTrack);
    ui::Image& track = uikit::panel(trackRt, kOff, kTrack.y * 0.5f);
    RectTransform& knob =
        uikit::place(world, "Knob", &trackRt.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kKnob, kKnob});
    uikit::panel(knob, Color::rgb(0xffffff), kKnob * 0.5f);
    // The track was made in the off colour with its knob in the middle; this call gives both their
    // real first state.
    showSwitch(track, knob, session.settings.*r.field);
    const Ref<ui::Image> trackRef(track);
    const Ref<RectTransform> knobRef(knob);
    const Field field = r.field;
    World* w = &world;
    button.onClick.addListener([trackRef, knobRef, field, &session, w] {
        bool& value = session.settings.*field;
        value = !value;
        // The references are tested because the pictures may be gone by then; the setting is still
        // flipped and saved.
        if (trackRef && knobRef) showSwitch(*trackRef, *knobRef, value);
        session.saveSettings(*w);
    });
}

// Covers the object itself and everything below it. The factor multiplies what is there, so a
// second pass at 1.25 would give 1.5625: parts scaled separately must not lie inside one another.
void scaleTexts(SceneObject& object, float factor) {
    if (auto* text = object.getComponent<ui::Text>()) {
        text->fontSize *= factor;
        text->minFontSize *= factor;
    }
    for (SceneObject* child : object.children()) scaleTexts(*child, factor);
}

// Flips the object's own placement within its parent: an anchor at 0 with x 205 becomes an anchor
// at 1 with x -205. Children keep their layout, so words and icons inside are not reversed. Null
// is accepted, so a failed findBelow can be passed straight in.
void mirror(SceneObject* object) {
    if (!object) return;
    RectTransform& rt = RectTransform::of(*object);
    rt.anchorMin.x = 1.0f - rt.anchorMin.x;
    rt.anchorMax.x = 1.0f - rt.anchorMax.x;
    rt.pivot.x = 1.0f - rt.pivot.x;
    rt.anchoredPosition.x = -rt.anchoredPosition.x;
}

// Searches depth first and leaves out the root itself. With duplicate names, a deep match in an
// earlier branch wins over a shallow one in a later branch.
SceneObject* findBelow(SceneObject& root, std::string_view name) {
    for (SceneObject* child : root.children()) {
        if (child->name() == name) return child;
        if (SceneObject* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject& buildSettingsPanel(World& world, GameSession& session, SceneObject& startPanel,
                                SceneObject& canvas) {
    ui::Button& open =
        uikit::button(world, "settingsBtn", startPanel, {kOpenAt.x + kOpenButton.x * 0.5f, kOpenAt.y},
                      kOpenButton, art::kPalette.panel, kOpenButton.y * 0.5f, {0.0f, 1.0f});
    ui::Text& openText =
        uikit::translated(world, "Text", open.sceneObject(), textid::Settings, {0.0f, 2.0f},
                          {kOpenButton.x - 30.0f, kOpenButton.y - 16.0f}, 40.0f, art::kPalette.ink);
    openText.wrap = false;
    openText.minFontSize = 30.0f;
    // Done here because applyDisplaySettings moves only its three named parts, and this button is
    // not among them.
    if (session.settings.leftHanded) mirror(&open.sceneObject());

    RectTransform& screen = RectTransform::create(world, "SettingsPanel", &canvas);
    screen.stretch();
    uikit::veil(world, "Veil", screen.sceneObject(), kColors.veil);
    SceneObject& card =
        uikit::card(world, "Card", screen.sceneObject(), {}, kCard, kColors.card, kColors.cardEdge, 70.0f);
    uikit::translated(world, "Title", card, textid::Settings, {0.0f, kCard.y * 0.5f - 130.0f},
                      {900.0f, 130.0f}, 80.0f, kColors.cardInk)
        .shadowOffset = {};
    float y = kFirstRowY;
    for (const Row& r : kRows) {
        row(world, session, card, r, y);
        y -= kRowHeight;
    }
    ui::Button& done = uikit::button(world, "settingsDone", card, {0.0f, -kCard.y * 0.5f + 130.0f},
                                     {560.0f, 140.0f}, kColors.playFace, 70.0f);
    uikit::translated(world, "Text", done.sceneObject(), textid::SettingsDone, {0.0f, 4.0f}, {520.0f, 110.0f},
                      56.0f, kColors.playInk)
        .shadowOffset = {};
    screen.sceneObject().setActive(false);

    // The settings as the panel opened, to tell whether the scene must be built anew.
    auto laidOut = std::make_shared<PlayerSettings>();
    const Ref<SceneObject> screenRef(screen.sceneObject());
    // Both listeners own the snapshot, so it lives as long as either. As it is taken anew at each
    // opening, a switch flipped and flipped back before closing compares equal and loads nothing.
    open.onClick.addListener([screenRef, laidOut, &session] {
        *laidOut = session.settings;
        if (screenRef) screenRef->setActive(true);
    });
    World* w = &world;
    done.onClick.addListener([screenRef, laidOut, w, &session] {
        if (screenRef) screenRef->setActive(false);
        const PlayerSettings& now = session.settings;
        // The platforms' pace is taken as the scene starts, as the layout is.
        if (now.largerText != laidOut->largerText || now.leftHanded != laidOut->leftHanded ||
            now.slowerPlatforms != laidOut->slowerPlatforms)
            w->loadScene("GameScene");
    });
    return screen.sceneObject();
}

void applyDisplaySettings(SceneObject& hudCanvas, const PlayerSettings& s) {
    if (s.largerText) {
        // A part that is not found is skipped.
        for (const char* part : {"Gameplay", "Stars"})
            if (SceneObject* object = findBelow(hudCanvas, part)) scaleTexts(*object, 1.25f);
    }
    if (s.leftHanded) {
        for (const char* part : {"Stars", "SoundOnOff", "PausePlay"}) mirror(findBelow(hudCanvas, part));
    }
}

}  // namespace dj
