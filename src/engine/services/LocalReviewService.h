#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/services/ReviewArt.h"
#include "engine/services/ReviewService.h"

namespace dj {

struct LocalReviewSettings {
    enum class Mode {
        Ok,     // a request completes with review information
        Error,  // a request completes with errorCode
    };
    Mode mode = Mode::Ok;
    double requestSeconds = 0.5;  // real seconds from a request to its completion
    int errorCode = ReviewService::kStoreNotFound;

    // "ok" or "error".
    static std::optional<Mode> parseMode(std::string_view text);
};

// The desktop's in-app review, which behaves like the store's: a request
// completes a while later; a launch shows a small review sheet over the game
// (five stars, "Not now" and "Submit"), drawn by the `art` given. Each review
// information launches once. It runs in real time through tick(), where
// completions reach their callbacks, so they arrive on the main thread between
// frames. It writes down what was asked and what the player answered.
class LocalReviewService : public ReviewService {
  public:
    static constexpr double kSlideSeconds = 0.25;

    explicit LocalReviewService(LocalReviewSettings settings = {}, ReviewArt* art = nullptr);

    void requestReviewFlow(RequestDone onComplete) override;
    void launchReviewFlow(const ReviewInfo& info, std::function<void()> onComplete = {}) override;

    // Advances by real time and runs the completions that are due.
    void tick(double realDelta);
    // Draws the sheet, if it is up, over what `target` already holds.
    void draw(RenderBackend& target);
    // The primary pointer, in pixels of a target of `screen` pixels. While the
    // sheet is up it takes every press, and its release.
    bool pointerPressed(Vec2 pixel, Vec2 screen);
    bool pointerReleased();
    // The back key closes the sheet, as "Not now" does; true if it was up.
    bool backPressed();

    bool sheetShown() const { return sheet_.has_value(); }
    int sheetRating() const { return sheet_ ? sheet_->rating : 0; }
    int requestCount() const { return requestCount_; }
    int launchCount() const { return launchCount_; }
    // The sheets that were shown, and the ratings submitted on them.
    int sheetsShown() const { return sheetsShown_; }
    const std::vector<int>& submittedRatings() const { return ratings_; }
    int dismissals() const { return dismissals_; }
    const LocalReviewSettings& settings() const { return settings_; }

    // The sheet's layout in a target of `size` pixels, `shade` of the way in.
    static ReviewSheetView layout(Vec2 size, float shade = 1.0f);

  private:
    struct Request {
        double due;
        RequestDone done;
    };
    struct Sheet {
        double openedAt;
        int rating = 0;
        std::function<void()> done;
    };

    void close(bool submitted);
    ReviewSheetView view(Vec2 size) const;

    LocalReviewSettings settings_;
    ReviewArt* art_;
    double now_ = 0.0;
    std::deque<Request> requests_;
    std::deque<std::function<void()>> completions_;
    std::optional<Sheet> sheet_;
    std::set<std::string> unusedTokens_;
    int issued_ = 0;
    int requestCount_ = 0;
    int launchCount_ = 0;
    int sheetsShown_ = 0;
    std::vector<int> ratings_;
    int dismissals_ = 0;
    bool pressTaken_ = false;
};

}  // namespace dj
