#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Button.h"

namespace dj {

class AudioSource;
class DefeatManager;
class UiManager;

// The continue offer, on its screen (DefeatManager's `adDefeatScreen`),
// which is shown at the first defeat of a scene while the game is frozen. A
// rewarded video watched to the end revives the player 2.15 above the cause
// of the defeat, with 5 stars, and play resumes after a 3-2-1 countdown in
// real time. When no video is ready as the offer opens, it offers the
// continue for kContinueStars stars instead, if the player has them: they go
// at once, and the same revival follows; with neither, it says so. Closing
// the offer, letting it run out (4 s of real time), or a video skipped,
// failed or not ready (which the notice says) ends the run with its result.
//
// The scene sets `uiManager` (its `continueCountdown` carries a text label
// on child 0; the parent of its `currentScoreText` is the score panel) and
// `adClose`, and binds the offer's video button to AdBtnClicked. It may set
// a group of the offer's content for each way to continue, of which the
// offer shows the one it offers; without them the video's stays as it is.
class AdDefeatManager final : public Component {
  public:
    static constexpr double kOfferSeconds = 4.0;      // real time
    static constexpr double kCountdownSeconds = 3.0;  // real time, to the resumption
    static constexpr float kReviveHeight = 2.15f;     // above the cause
    static constexpr int kVideoStars = 5;
    static constexpr int kContinueStars = 20;  // the price of a continue without a video

    // How the offer lets the run go on.
    enum class Way { Video, Stars, None };
    // The video when one is ready, else the stars when there are enough.
    static Way wayFor(bool videoReady, std::int64_t stars);

    Ref<UiManager> uiManager;
    Ref<ui::Button> adClose;
    // False from the offer's start until 3 s into a revival's countdown.
    bool canJump = true;
    Ref<DefeatManager> defeatManager;  // of the object tagged "UiManager"
    Ref<SceneObject> player;           // tag "Player"
    RoutineHandle disableObjCorutine;  // the time-out, while it runs
    // Played with each of "3", "2" and "1" on the defeat manager's source
    // of one-shots; optional.
    ClipPtr countdownTickClip;
    // The music under the offer, the video and the countdown, stopped when
    // play resumes; optional.
    Ref<AudioSource> offerMusic;
    // The offer's content for each way, one of them shown; optional.
    Ref<SceneObject> videoWay;
    Ref<SceneObject> starsWay;
    Ref<SceneObject> noWay;
    // In `starsWay`: the button bound to StarsClicked.
    Ref<ui::Button> starsBtn;

    // The offer's video button.
    void AdBtnClicked();
    // Hides the banner, stops the time-out and hides the offer's content (its
    // children); the screen itself stays, so the countdown runs on it.
    void DisableAdDefeatGUI();
    void SuccessCoins();
    // The continue for stars: they go, the record is saved, the revival follows.
    void StarsClicked();
    // What the offer offers, from its start on.
    Way way() const { return way_; }

    Routine DisableAfterSeconds();
    Routine ResumeGameCoroutine();
    // Shows the countdown over the hidden score panel and plays "3", "2", "1"
    // and "countdown_go" a second apart.
    void ActivateCounter();
    Routine WaitForSeconds(Ref<SceneObject> continueCountdown, std::string textMsg, double delay);

    // Real seconds until the offer runs out; 0 once it stopped counting.
    double offerTimeLeft() const;

  protected:
    const char* componentName() const override { return "AdDefeatManager"; }
    void wiring(Wiring& wiring) const override;
    void start() override;

  private:
    SceneObject* scorePanel() const;
    // The run's end and its result, through the defeat manager.
    void endRun();
    void showWay();
    // The player stands again above the cause, and the countdown starts.
    void revive();

    double offerStartedAt_ = 0.0;
    Way way_ = Way::Video;
};

}  // namespace dj
