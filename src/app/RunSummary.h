#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/RunTally.h"

namespace dj {

class World;
class SceneObject;
class DefeatManager;

// What a session did, for --summary: frames, landings (every
// "OnPlayerDetected" on the scene's bus), the score, perfect landings and best
// combo of the run in play, the star total of the record and the stars gained
// since attach, how high the player got; and over the session the runs that
// ended (a run ends when the scene reloads for the next one; a revival
// continues it) with the score each ended on, the defeats by cause, the
// revivals, the runs that ended without a defeat, and the best and last
// score of the record; and what the world brought the session (stars
// picked, jetpack flights, spring pushes, broken platforms, enemies, retired
// markers, fireworks, decorations). Attach it after the scene is loaded and
// call afterFrame once per frame.
class RunSummary {
  public:
    enum class Cause { Fall, Side, Below, Enemy, Other };
    // The cause of a defeat reported to DefeatManager: an object tagged
    // "Enemy", the fall detector (tag "FallManager"), a platform striking a
    // side ("Left" or "Right") or from below, or something else.
    static Cause causeOf(const SceneObject* cause, const std::string& collisionDir);

    void attach(World& world);
    void afterFrame(World& world);
    // One line of JSON, without the line break.
    std::string json(World& world) const;

    int landings() const { return *landings_; }
    float maxHeight() const { return maxHeight_; }
    int runs() const { return static_cast<int>(scores_.size()); }
    const std::vector<int>& scores() const { return scores_; }  // shown at the end of each run
    int defeats() const;
    int defeats(Cause cause) const { return session_->defeats[static_cast<int>(cause)]; }
    int revivals() const { return session_->revivals; }
    // Runs that ended with the player alive: a new run from the pause veil
    // or a carousel, not through a defeat.
    int restarts() const { return restarts_; }
    int offers() const { return offers_; }  // times the continue offer came up
    // Called from afterFrame when a run has ended, the next one loaded.
    std::function<void()> onRunEnded;
    // What the world brought the session so far (RunTally), null before attach.
    const RunTally* worldTally() const { return tally_.get(); }

  private:
    struct Session {
        int defeats[5] = {};
        int revivals = 0;
    };
    void join(World& world);

    std::shared_ptr<int> landings_ = std::make_shared<int>(0);
    std::shared_ptr<Session> session_ = std::make_shared<Session>();
    Ref<RunTally> tally_;
    float maxHeight_ = -1e9f;
    std::vector<int> scores_;
    int shownScore_ = 0;  // of the run in play, as last seen
    int offers_ = 0;
    int restarts_ = 0;
    bool alive_ = false;  // the player of the run in play, as last seen
    bool offerUp_ = false;
    int starsAtStart_ = 0;
    // The run in play: its player, which goes with the scene, and the
    // defeat manager that tells of defeats and revivals.
    Ref<SceneObject> player_;
    Ref<DefeatManager> defeatManager_;
};

}  // namespace dj
