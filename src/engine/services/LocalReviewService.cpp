/*
 * Plays an in-app review on a clock that only tick() advances. A request waits in a queue until it
 * is due and then yields a single-use token; launching with that token opens the sheet, and a
 * press or the back key ends it through close(). Callers' callbacks are queued along the way and
 * run only from tick().
 */
#include "engine/services/LocalReviewService.h"

#include <algorithm>
#include <utility>

#include "engine/services/PortraitLayout.h"

namespace dj {

std::optional<LocalReviewSettings::Mode> LocalReviewSettings::parseMode(std::string_view text) {
    if (text == "ok") return Mode::Ok;
    if (text == "error") return Mode::Error;
    return std::nullopt;
}

LocalReviewService::LocalReviewService(LocalReviewSettings settings, ReviewArt* art)
    : settings_(settings), art_(art) {}

void LocalReviewService::requestReviewFlow(RequestDone onComplete) {
    ++requestCount_;
    // The delay is the same for every request and the clock never runs back, so the queue is in
    // order of due time and tick() need only look at its front.
    requests_.push_back({now_ + settings_.requestSeconds, std::move(onComplete)});
}

void LocalReviewService::launchReviewFlow(const ReviewInfo& info, std::function<void()> onComplete) {
    ++launchCount_;
    // As in the store, information that was not handed out, or was used
    // already, launches nothing; the caller is not told.
    const bool valid = unusedTokens_.erase(info.token) > 0;
    // The token is spent by now, even if another sheet is up and this launch shows nothing.
    if (!valid || sheet_) {
        if (onComplete) completions_.push_back(std::move(onComplete));
        return;
    }
    ++sheetsShown_;
    sheet_ = Sheet{now_, 0, std::move(onComplete)};
}

void LocalReviewService::tick(double realDelta) {
    now_ += std::max(realDelta, 0.0);
    // One long step can complete several requests.
    while (!requests_.empty() && requests_.front().due <= now_) {
        Request request = std::move(requests_.front());
        requests_.pop_front();
        ReviewRequestResult result;
        if (settings_.mode == LocalReviewSettings::Mode::Ok) {
            result.info = ReviewInfo{"local-review-" + std::to_string(++issued_)};
            unusedTokens_.insert(result.info->token);
        } else {
            result.errorCode = settings_.errorCode;
        }
        // The result is captured by value, as the locals of this pass are gone when the call runs.
        completions_.push_back([done = std::move(request.done), result] {
            if (done) done(result);
        });
    }
    // A completion may ask again; what that queues runs at a later tick.
    std::deque<std::function<void()>> due;
    // Running from a local queue lets a callback launch or request again without changing the
    // queue being walked.
    due.swap(completions_);
    for (auto& call : due) call();
}

void LocalReviewService::close(bool submitted) {
    if (!sheet_) return;
    if (submitted)
        ratings_.push_back(sheet_->rating);
    else
        ++dismissals_;
    // The callback is taken out before reset() destroys the sheet that holds it.
    if (sheet_->done) completions_.push_back(std::move(sheet_->done));
    sheet_.reset();
}

ReviewSheetView LocalReviewService::layout(Vec2 size, float shade) {
    ReviewSheetView v;
    v.screen = {0.0f, 0.0f, size.x, size.y};
    v.shade = std::clamp(shade, 0.0f, 1.0f);
    // A bottom sheet across a portrait phone's width, centred on wider screens.
    const float unit = portraitUnit(size);
    const float height = unit * 0.78f;
    // Slows towards the end: at shade 0.5 the card is 0.75 of the way up. At 0 its top lies on the
    // bottom edge of the screen.
    const float rise = 1.0f - (1.0f - v.shade) * (1.0f - v.shade);
    v.card = {(size.x - unit) * 0.5f, size.y - height * rise, unit, height};
    const float star = unit * 0.13f, gap = unit * 0.025f;
    // The row is 5 * 0.13 + 4 * 0.025 = 0.75 of the unit, which leaves 0.125 on either side.
    const float row = 5.0f * star + 4.0f * gap;
    for (int i = 0; i < 5; ++i)
        v.stars[static_cast<std::size_t>(i)] = {v.card.x + (unit - row) * 0.5f + i * (star + gap),
                                                v.card.y + unit * 0.36f, star, star};
    const Vec2 button{unit * 0.34f, unit * 0.12f};
    const float buttonY = v.card.y + unit * 0.58f;
    v.notNow = {v.card.x + unit * 0.5f - unit * 0.03f - button.x, buttonY, button.x, button.y};
    v.submit = {v.card.x + unit * 0.5f + unit * 0.03f, buttonY, button.x, button.y};
    return v;
}

ReviewSheetView LocalReviewService::view(Vec2 size) const {
    // Needs an open sheet; both callers check first. With 0.25 seconds for the slide, 0.125
    // seconds gives shade 0.5, and layout() clamps later times to 1.
    ReviewSheetView v = layout(size, static_cast<float>((now_ - sheet_->openedAt) / kSlideSeconds));
    v.rating = sheet_->rating;
    v.time = now_ - sheet_->openedAt;
    return v;
}

void LocalReviewService::draw(RenderBackend& target) {
    if (art_ && sheet_) art_->drawSheet(target, view(target.size()));
}

bool LocalReviewService::pointerPressed(Vec2 pixel, Vec2 screen) {
    // Noted before the press is handled, because close() may remove the sheet and the release must
    // still be taken.
    pressTaken_ = sheet_.has_value();
    if (!sheet_) return false;
    // The same sliding layout as draw() uses, so hits match the picture while the card moves.
    const ReviewSheetView v = view(screen);
    for (int i = 0; i < 5; ++i)
        if (v.stars[static_cast<std::size_t>(i)].contains(pixel)) {
            sheet_->rating = i + 1;
            return true;
        }
    if (v.submit.contains(pixel)) {
        // Without a star chosen the press is taken but does nothing, so a submitted rating is from
        // 1 to 5.
        if (sheet_->rating > 0) close(true);
    } else if (v.notNow.contains(pixel) || !v.card.contains(pixel)) {
        close(false);
    }
    return true;
}

bool LocalReviewService::pointerReleased() {
    // Clearing the flag makes one press claim one release.
    return std::exchange(pressTaken_, false);
}

bool LocalReviewService::backPressed() {
    if (!sheet_) return false;
    close(false);
    return true;
}

}  // namespace dj
