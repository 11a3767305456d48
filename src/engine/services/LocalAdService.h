#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/services/AdArt.h"
#include "engine/services/AdService.h"

namespace dj {

struct LocalAdSettings {
    enum class Mode {
        Ok,     // videos play to the end unless the viewer skips
        Never,  // nothing ever becomes ready
        Fail,   // placements get ready, but every video fails to play
        Skip,   // the viewer skips every video skipAfter seconds in
    };
    Mode mode = Mode::Ok;
    double readyAfter = 1.5;    // real seconds from initialisation, and after each video, to readiness
    double videoSeconds = 5.0;  // length of a video
    double skipAfter = 1.0;

    // "ok", "never", "fail" or "skip".
    static std::optional<Mode> parseMode(std::string_view text);
};

// A placement of the local service, by the name the game shows it under.
struct LocalAdPlacement {
    enum class Kind { Video, RewardedVideo, Banner };
    std::string id;
    Kind kind = Kind::Video;
};

// The desktop's advertising service, which behaves like a phone's: its
// placements load a while after initialisation; the banner is a strip over the
// game; a video is a full-screen overlay with a countdown and a skip button.
// What they show is the `art` given (none: nothing is drawn). It runs in real time through tick(), where
// notifications reach the listener, so they always arrive on the main thread between frames.
class LocalAdService : public AdService {
  public:
    explicit LocalAdService(std::vector<LocalAdPlacement> placements, LocalAdSettings settings = {},
                            AdArt* art = nullptr);

    void initialise(const std::string& gameId, bool testMode) override;
    void setListener(AdListener* listener) override { listener_ = listener; }
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement) override;
    void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void showBanner(const std::string& placement) override;
    void hideBanner() override { bannerShown_ = false; }

    // Advances by real time (whatever the game's time scale) and delivers
    // what has happened since the last tick.
    void tick(double realDelta);
    // Draws the banner, or a playing video, over what `target` already holds.
    void draw(RenderBackend& target);
    // The primary pointer, in pixels of a target of `screen` pixels, as drawn
    // on. True when the service takes the press (a playing video takes them
    // all); its release is then taken too. The game must not see what is taken.
    bool pointerPressed(Vec2 pixel, Vec2 screen);
    bool pointerReleased();

    bool videoPlaying() const { return video_.has_value(); }
    bool bannerShown() const { return bannerShown_; }
    int initialiseCount() const { return initialiseCount_; }
    int bannerClicks() const { return bannerClicks_; }
    const LocalAdSettings& settings() const { return settings_; }

    // Layout in a target of `size` pixels.
    static PixelRect bannerRect(Vec2 size, BannerPosition position);
    static PixelRect skipRect(Vec2 size);

  private:
    struct Placement {
        std::string id;
        LocalAdPlacement::Kind kind;
        bool video() const { return kind != LocalAdPlacement::Kind::Banner; }
        bool ready = false;
        double readyAt = 0.0;
    };
    struct Notice {
        enum class Kind { Ready, Error, Start, Finish } kind;
        std::string text;  // placement, or the error message
        ShowResult result = ShowResult::Failed;
    };
    struct Video {
        std::string placement;
        double startedAt;
    };

    Placement* find(std::string_view id);
    const Placement* find(std::string_view id) const;
    void fail(const std::string& placement, const std::string& why);
    void endVideo(ShowResult result);
    void reload(Placement& placement);

    LocalAdSettings settings_;
    AdListener* listener_ = nullptr;
    std::vector<Placement> placements_;
    AdArt* art_ = nullptr;
    std::deque<Notice> notices_;
    std::optional<Video> video_;
    double now_ = 0.0;
    bool initialised_ = false;
    bool validGame_ = false;
    int initialiseCount_ = 0;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    int bannerClicks_ = 0;
    bool pressTaken_ = false;
};

}  // namespace dj
