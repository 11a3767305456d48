/*
 * Checks how a Translator turns its text id into label text, on a UI text and on a world mesh. The
 * fixture writes an English and a German file and selects German before a label exists; the tests
 * then add their objects and run frames with step(), the first of which makes the translation.
 * What a label should show follows from which file holds its id.
 */
#include <gtest/gtest.h>

#include <string>

#include "TranslationFixture.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Translator.h"

namespace dj::testing {
namespace {

class TranslatorLabel : public TranslationFixture {
  protected:
    TranslatorLabel() {
        writeFile("en.txt", "play=Play\nstars=Stars\n");
        // The doubled backslash puts a backslash and an n into the file, so the entry stays on one
        // line and the real line break has to come from the translation.
        writeFile("de.txt", "play=Spielen\nrate_body=Zeile 1\\nZeile 2\n");
        useLanguage("de");
    }
    ui::Text& uiLabel(const std::string& textId) {
        SceneObject& object = world.createObject("Label " + textId);
        object.addComponent<ui::RectTransform>();
        auto& text = object.addComponent<ui::Text>();
        text.text = "placeholder";
        object.addComponent<Translator>(textId);
        return text;
    }
};

TEST_F(TranslatorLabel, SetsItsLabelAtStart) {
    ui::Text& play = uiLabel("play");
    EXPECT_EQ(play.text, "placeholder") << "nothing happens before start";
    step();
    EXPECT_EQ(play.text, "Spielen");
}

TEST_F(TranslatorLabel, ShowsTheLanguageCodeForISOCode) {
    ui::Text& code = uiLabel("ISOCode");
    step();
    EXPECT_EQ(code.text, "de");
}

TEST_F(TranslatorLabel, ShowsSwedishAsTheFileCodeNotTheIsoOne) {
    useLanguage("sv");
    ui::Text& code = uiLabel("ISOCode");
    step();
    EXPECT_EQ(code.text, "sw");
}

TEST_F(TranslatorLabel, ALineBreakInTheFileBreaksTheLabel) {
    ui::Text& body = uiLabel("rate_body");
    step();
    EXPECT_EQ(body.text, "Zeile 1\nZeile 2");
}

// "stars" is only in en.txt, so the German label falls back to "Stars"; an id found in neither
// file is shown as it is.
TEST_F(TranslatorLabel, AMissingKeyShowsEnglishNeverNothing) {
    ui::Text& stars = uiLabel("stars");
    ui::Text& unknown = uiLabel("no_such_key");
    step();
    EXPECT_EQ(stars.text, "Stars");
    EXPECT_EQ(unknown.text, "no_such_key");
}

TEST_F(TranslatorLabel, IsSetOnceAndLaterChangesOfTheIdDoNotReachIt) {
    ui::Text& label = uiLabel("play");
    step();
    label.sceneObject().getComponent<Translator>()->TextId = "stars";
    step(3);
    EXPECT_EQ(label.text, "Spielen");
}

TEST_F(TranslatorLabel, TranslatesAWorldTextMeshToo) {
    SceneObject& object = world.createObject("Marker");
    auto& mesh = object.addComponent<TextMesh>();
    object.addComponent<Translator>("play");
    step();
    EXPECT_EQ(mesh.text, "Spielen");
}

TEST_F(TranslatorLabel, AnObjectWithoutALabelIsLeftAlone) {
    SceneObject& object = world.createObject("Bare");
    object.addComponent<Translator>("play");
    step();
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace
}  // namespace dj::testing
