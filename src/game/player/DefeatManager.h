#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/RunOutcome.h"

namespace dj {

class UiManager;
class Notice;

// Ends a run. On the UI canvas tagged "UiManager", beside UiManager.
//
// The scene starts on hold (time scale 0) until the play button `resumeBtn`
// is pressed. Every defeat reaches ConfigureDefeatGUI (from the fall
// detector, a drifting platform's side or underside, an enemy): a fall sound,
// the knock-back of the figure, and 0.5 s of game time later the game freezes
// behind the continue offer `adDefeatScreen` (the first defeat in the scene)
// or the result screen `defeatScreen` (any later one, or the offer declined).
// The run's end records the displayed score as last (and if higher best)
// score, or as the day's best of a daily climb, or as the best on slower
// platforms, and saves; the result screen
// then stays until the player chooses: play again, which reloads the scene
// and starts the next run at once, or a carousel.
//
// The scene sets the fields down to `fallClips`; the start step finds the
// rest. Any reference the scene leaves empty is skipped where it is used; a
// scene without `adDefeatScreen` goes straight to the defeat screen and the
// restart.
class DefeatManager final : public Component {
  public:
    static constexpr float kDefeatDelay = 0.5f;       // game seconds from the knock-back to the screens
    static constexpr float kFallGravityScale = 5.0f;  // while the figure falls away, and after a revival
    static constexpr float kSidePush = 200.0f;        // away from the side that was hit
    static constexpr float kLift = 280.0f;            // upward, when the figure was not rising
    static constexpr float kTilt = 20.0f;             // degrees, of the figure
    static constexpr int kCharacterPrice = 50;        // stars
    static constexpr int kVideoStars = 5;

    Ref<UiManager> uiManager;
    // The result screen, shown at the end of a run.
    Ref<SceneObject> defeatScreen;
    // On the result screen: a new run, and the two carousels, which open as
    // the start panel's buttons open them.
    Ref<ui::Button> playAgainBtn;
    Ref<ui::Button> resultCharacterBtn;
    Ref<ui::Button> resultLevelBtn;
    // Says that no video is ready, when one is asked for.
    Ref<Notice> noVideoNotice;
    // The in-run display; its parent is shown when the run begins.
    Ref<SceneObject> gameplayGUI;
    Ref<ui::Button> adBtn;
    // Child 0: the next-character hint, with a text label on its own child 0;
    // child 1: a label with a Translator.
    Ref<ui::Button> characterBtn;
    Ref<ui::Button> levelBtn;
    // The play button; its parent is the start panel, hidden when it is pressed.
    Ref<ui::Button> resumeBtn;
    // Buy-or-play buttons of the carousels; child 0 is shown in the play state.
    Ref<ui::Button> buyPlayBtn;
    Ref<ui::Button> backToLevel;
    Ref<ui::Button> buyPlayLevelBtn;
    Ref<ui::Button> backToStartLevel;
    ClipPtr btnClickClip;
    ClipPtr adSuccessClip;
    // The continue offer; carries AdDefeatManager.
    Ref<SceneObject> adDefeatScreen;
    // The cause of the last defeat, set when its screens are shown.
    Ref<SceneObject> deathCauseGO;
    std::vector<ClipPtr> fallClips;

    // True from the knock-back until a revival.
    bool IsDead() const { return isDead_; }
    void IsDead(bool dead) { isDead_ = dead; }

    Ref<SceneObject> player;              // tag "Player"
    Ref<SceneObject> musicHolder;         // tag "Music"
    Ref<AudioSource> themeMusic;          // on musicHolder
    Ref<AudioSource> genericAudioSource;  // on musicHolder's child 0: every one-shot of this component
    Ref<ui::Text> starCounter;            // on the object tagged "StarCounter"
    bool isAdDefeatScreenShown = false;
    Ref<SceneObject> playerCamera;             // detached at the knock-back
    Ref<SceneObject> activeLevelGOBackground;  // detached at the knock-back

    // Told of every defeat taken (not of those ignored while dead) and of
    // every revival, for whoever keeps count of a session.
    std::function<void(SceneObject* cause, const std::string& collisionDir)> onDefeat;
    std::function<void()> onRevival;

    // A defeat caused by `deathGameObject`. `collisionDir` "Left" or "Right"
    // (exactly) is the side of the player that was hit; any other text means
    // none. Ignored while IsDead.
    void ConfigureDefeatGUI(SceneObject* deathGameObject, const std::string& collisionDir);
    // Undoes the knock-back for a revival: alive, controller and animator on,
    // gravity back, camera and background on the player again.
    void PlayerAssemble();
    // Time scale 1 and the theme music.
    void ResumeGame();
    // The end of the run: records it (once) and shows the result screen over
    // the frozen game.
    void ShowResult();
    // The result screen's play again: the run recorded, a new one that starts
    // at once, on the same day's platforms after a daily climb.
    void PlayAgain();
    // Records the run if it is not yet, asks for the banner and reloads the
    // scene after this frame.
    void ResumeAndRestartGame();
    // The run's end, once it is recorded.
    const std::optional<RunOutcome>& outcome() const { return outcome_; }
    void playBtnClick();
    ClipPtr getRandomFallClip();
    // The knock-back: the figure stops sideways, falls away, and is pushed
    // and tilted away from a side hit.
    void PlayerReassamble(const std::string& collisionDir);
    Routine ActivateDefeatGUI(Ref<SceneObject> deathGameObject);

    // The video for stars: 5 stars and a restart when watched to the end; a
    // restart without stars otherwise, also when none is ready.
    void AdBtnClicked();
    void SuccessCoins();

  protected:
    const char* componentName() const override { return "DefeatManager"; }
    void wiring(Wiring& wiring) const override;
    void start() override;

  private:
    void wireButtons();
    void onClick(const Ref<ui::Button>& button, void (DefeatManager::*handler)());
    void clickAd();
    void clickCarousel();
    void clickResume();
    // Play: the start panel goes and the run's display comes.
    void beginPlay();
    // Records the displayed score, once: the progress record's best and last
    // score, the day's best of a daily climb, or the slower platforms' best;
    // and saves.
    void recordRun();
    void sayNoVideo();
    void clickBuyPlay();
    void clickBuyPlayLevel();
    void clickBack();
    void showNextCharacterHint();
    void playOnce(const ClipPtr& clip);

    bool isDead_ = false;
    std::optional<RunOutcome> outcome_;
};

}  // namespace dj
