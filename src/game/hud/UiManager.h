#pragma once

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Tuning.h"

namespace dj {

// The heads-up display of a run, on the UI canvas tagged "UiManager": the
// score, the best score, the star total, the sound and pause toggles, the tap
// hint, and a bonus star for every further 10 points. It also holds what other
// features read: the hints, the continue countdown and the camera's aspect.
//
// The scene sets the references; the rectangles and the camera are taken on
// creation. The scene sizes the score panel to widen into the room it leaves,
// and its texts shrink to fit every score past the last grade.
class UiManager final : public Component {
  public:
    static constexpr float kDefaultAspectRatio = tuning::kReferenceAspect;  // until creation
    static constexpr float kWidening = 1.2f;                                // per grade of the score display
    static constexpr int kScoreGrades = 4;                                  // at 100, 1000, 10000 and 100000
    // The score display's width at its last grade, in times its scene width:
    // the scene leaves room for this much.
    static constexpr float widestScoreFactor() {
        float factor = 1.0f;
        for (int i = 0; i < kScoreGrades; ++i) factor *= kWidening;
        return factor;
    }

    Ref<ui::Text> currentScoreText;  // its parent is the score panel
    Ref<ui::Text> topScoreText;      // its parent is the best-score background
    Ref<ui::Text> totalStarsTxt;     // on the object tagged "StarCounter"
    Ref<SceneObject> continueCountdown;
    Ref<SceneObject> tutorialTap;
    Ref<SceneObject> tutorialMove;
    // The bonus-star effect: an audio source, a box collider and an animator.
    Template starEarnedPrefab;
    Ref<SceneObject> soundOn;
    Ref<SceneObject> soundOff;
    int currentScoreGrade = 0;
    Ref<ui::RectTransform> scoreCurrentTextRectTrans;
    Ref<ui::RectTransform> scoreBckgCurrentTextRectTrans;
    Ref<ui::RectTransform> scoreTopTextRectTrans;
    Ref<ui::RectTransform> scoreBckgTopTextRectTrans;
    Ref<SceneObject> player;
    Ref<Camera> mainCam;
    int bounsStarsGrade = 1;
    // Shown while the pause toggle holds the game; optional.
    Ref<SceneObject> pausePanel;
    // Marks a daily climb while it runs; optional.
    Ref<SceneObject> dailyMark;
    // Marks a run on slower platforms; optional.
    Ref<SceneObject> slowerMark;

    float AspectRatio() const { return aspectRatio; }

    // The run's new score: its text, the best line once the score passes it,
    // a bonus star at each further multiple of 10 (one per call) and the
    // widening of the display at 100, 1000, ...
    void SetCurrentScore(float topScore);
    // Click handlers; `button` is the clicked button's own object, whose
    // children 0 and 1 are its two pictures.
    void setSoundOnOff(SceneObject* button);
    void setPauseOnOff(SceneObject* button);

    // Applies the saved sound choice: volume and icons.
    void ManageSoundState();
    void ActivateStarAnim();
    Routine DestroyObyAfterAnim(Ref<Animator> starPickUpAnim);
    // Widens the best-score line once for the digits of `topScore`.
    void SetTopScoreSubstrateWidth(int topScore);

  protected:
    const char* componentName() const override { return "UiManager"; }
    void wiring(Wiring& wiring) const override;
    void awake() override;
    void start() override;

  private:
    void showSoundState(bool on);
    void showBest(int best);
    void widenScoreDisplay(float topScore);

    float aspectRatio = kDefaultAspectRatio;
    int bestShown_ = 0;
};

}  // namespace dj
