/*
 * Imitates an advertising service on a clock of its own: placements become ready after a set wait
 * and videos last a set time. The operations change state and queue notices; tick advances the
 * clock, readies placements, ends videos and then hands the queue to the listener, so without
 * regular ticks nothing loads and no notice goes out. A video placement is used up by showing it
 * and loads again when the video ends, while a banner stays ready. Drawing and pointer handling
 * share the same rectangles, so a button is hit where it is drawn.
 */
#include "engine/services/LocalAdService.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "engine/services/PortraitLayout.h"

namespace dj {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// isdigit needs a value in the range of unsigned char, hence the parameter type. "1234567" passes,
// "12345a7" does not.
bool isGameId(const std::string& id) {
    return id.size() == 7 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::optional<LocalAdSettings::Mode> LocalAdSettings::parseMode(std::string_view text) {
    if (text == "ok") return Mode::Ok;
    if (text == "never") return Mode::Never;
    if (text == "fail") return Mode::Fail;
    if (text == "skip") return Mode::Skip;
    return std::nullopt;
}

LocalAdService::LocalAdService(std::vector<LocalAdPlacement> placements, LocalAdSettings settings, AdArt* art)
    : settings_(settings), art_(art) {
    for (auto& p : placements) placements_.push_back({std::move(p.id), p.kind});
}

LocalAdService::Placement* LocalAdService::find(std::string_view id) {
    for (auto& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

const LocalAdService::Placement* LocalAdService::find(std::string_view id) const {
    return const_cast<LocalAdService*>(this)->find(id);
}

void LocalAdService::initialise(const std::string& gameId, bool /*testMode*/) {
    ++initialiseCount_;
    if (initialised_) {
        notices_.push_back({Notice::Kind::Error, "already initialised"});
        return;
    }
    // Set even when the id is then refused, so a later call with a good id still ends as already
    // initialised.
    initialised_ = true;
    validGame_ = isGameId(gameId);
    if (!validGame_) {
        notices_.push_back({Notice::Kind::Error, "game id \"" + gameId + "\" is not seven digits"});
        return;
    }
    for (auto& p : placements_) reload(p);
}

void LocalAdService::reload(Placement& placement) {
    placement.ready = false;
    // Loaded at clock 10 with a readyAfter of 2, a placement is ready at the first tick that
    // reaches 12. The clock does not reach infinity, so Never mode needs no test in tick.
    placement.readyAt = settings_.mode == LocalAdSettings::Mode::Never ? kNever : now_ + settings_.readyAfter;
}

bool LocalAdService::isReady(const std::string& placement) const {
    const Placement* p = find(placement);
    return p && p->ready;
}

void LocalAdService::fail(const std::string& placement, const std::string& why) {
    notices_.push_back({Notice::Kind::Error, why});
    // Sent although no Start went out, so a listener waiting for an end gets one.
    notices_.push_back({Notice::Kind::Finish, placement, ShowResult::Failed});
}

void LocalAdService::show(const std::string& placement) {
    Placement* p = find(placement);
    if (!p || !p->video()) return fail(placement, "no video placement named \"" + placement + "\"");
    // Tested before video_, so showing the playing placement again reports not ready; another
    // ready one gets the message about a playing video.
    if (!p->ready) return fail(placement, "placement \"" + placement + "\" is not ready");
    if (video_) return fail(placement, "a video is playing already");
    if (settings_.mode == LocalAdSettings::Mode::Fail) {
        reload(*p);
        return fail(placement, "video of \"" + placement + "\" failed to play");
    }
    p->ready = false;
    p->readyAt = kNever;  // loads the next one when this one ends
    video_ = Video{placement, now_};
    notices_.push_back({Notice::Kind::Start, placement});
}

void LocalAdService::showBanner(const std::string& placement) {
    const Placement* p = find(placement);
    if (!p || p->video() || !p->ready) {
        notices_.push_back({Notice::Kind::Error, "banner \"" + placement + "\" is not ready"});
        return;
    }
    bannerShown_ = true;
}

void LocalAdService::endVideo(ShowResult result) {
    // Needs a running video, whose placement name is read twice before reset clears it.
    notices_.push_back({Notice::Kind::Finish, video_->placement, result});
    if (Placement* p = find(video_->placement)) reload(*p);
    video_.reset();
    // The press that skipped is over with the video; its release still belongs to us.
}

void LocalAdService::tick(double realDelta) {
    now_ += std::max(realDelta, 0.0);
    // Placements are readied before a video may end, so Finish goes out before the Ready of the
    // next load, even with a readyAfter of 0.
    if (validGame_)
        for (auto& p : placements_)
            if (!p.ready && now_ >= p.readyAt) {
                p.ready = true;
                notices_.push_back({Notice::Kind::Ready, p.id});
            }
    if (video_) {
        const double elapsed = now_ - video_->startedAt;
        if (settings_.mode == LocalAdSettings::Mode::Skip && elapsed >= settings_.skipAfter)
            endVideo(ShowResult::Skipped);
        else if (elapsed >= settings_.videoSeconds)
            endVideo(ShowResult::Finished);
    }
    // A listener may call back into the service; what that queues goes out at the next tick.
    std::deque<Notice> due;
    due.swap(notices_);
    // With no listener the notices are dropped, not kept for one set later. The test inside the
    // loop covers a callback that removes the listener.
    if (!listener_) return;
    for (const auto& n : due) {
        switch (n.kind) {
            case Notice::Kind::Ready:
                listener_->onAdReady(n.text);
                break;
            case Notice::Kind::Error:
                listener_->onAdError(n.text);
                break;
            case Notice::Kind::Start:
                listener_->onAdStart(n.text);
                break;
            case Notice::Kind::Finish:
                listener_->onAdFinish(n.text, n.result);
                break;
        }
        if (!listener_) break;
    }
}

PixelRect LocalAdService::bannerRect(Vec2 size, BannerPosition position) {
    // A 320 x 50 banner across most of a portrait screen's width.
    const float width = portraitUnit(size) * 0.92f;
    // For a unit of 1000 the banner is 920 wide and 143.75 high.
    const float height = width * 50.0f / 320.0f;
    const float y = position == BannerPosition::TopCenter ? 0.0f : size.y - height;
    return {(size.x - width) * 0.5f, y, width, height};
}

PixelRect LocalAdService::skipRect(Vec2 size) {
    const float unit = portraitUnit(size);
    const float w = unit * 0.24f, h = unit * 0.1f, margin = unit * 0.04f;
    return {size.x - w - margin, margin, w, h};
}

void LocalAdService::draw(RenderBackend& target) {
    if (!art_) return;
    const Vec2 size = target.size();
    if (video_) {
        const Placement* p = find(video_->placement);
        const bool rewarded = p && p->kind == LocalAdPlacement::Kind::RewardedVideo;
        const double remaining = std::max(0.0, settings_.videoSeconds - (now_ - video_->startedAt));
        art_->drawVideo(target, now_ - video_->startedAt, settings_.videoSeconds, remaining, rewarded,
                        skipRect(size));
    } else if (bannerShown_) {
        art_->drawBanner(target, bannerRect(size, bannerPosition_), now_);
    }
}

bool LocalAdService::pointerPressed(Vec2 pixel, Vec2 screen) {
    pressTaken_ = false;
    // A video takes every press on the screen, not just one on its button. The screen size given
    // must be the one draw uses, or the button is tested away from its picture.
    if (video_) {
        if (skipRect(screen).contains(pixel)) endVideo(ShowResult::Skipped);
        pressTaken_ = true;
    } else if (bannerShown_ && bannerRect(screen, bannerPosition_).contains(pixel)) {
        ++bannerClicks_;
        pressTaken_ = true;
    }
    return pressTaken_;
}

bool LocalAdService::pointerReleased() {
    // True once for the release that follows a taken press, even if that press ended the video.
    return std::exchange(pressTaken_, false);
}

}  // namespace dj
