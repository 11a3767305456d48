#pragma once

#include <functional>
#include <optional>
#include <string>

namespace dj {

// What a successful review request hands back: a ticket for one launch.
struct ReviewInfo {
    std::string token;
};

// How a review request completed: with review information, or with an error code.
struct ReviewRequestResult {
    std::optional<ReviewInfo> info;
    int errorCode = 0;  // one of ReviewService's codes when there is no info

    bool ok() const { return info.has_value(); }
};

// The app store's in-app review: a request for a review flow completes later,
// on the main thread; its information then launches the store's own review
// sheet over the app. Whether the player rated is never told.
class ReviewService {
  public:
    // Error codes of a failed request.
    static constexpr int kStoreNotFound = -1;
    static constexpr int kInvalidRequest = -2;
    static constexpr int kInternalError = -100;

    using RequestDone = std::function<void(const ReviewRequestResult&)>;

    virtual ~ReviewService() = default;
    virtual void requestReviewFlow(RequestDone onComplete) = 0;
    // `onComplete` runs once the flow is over, whatever the player did.
    virtual void launchReviewFlow(const ReviewInfo& info, std::function<void()> onComplete = {}) = 0;
};

// The service where a build has none: a request never completes.
class NoReviewService : public ReviewService {
  public:
    void requestReviewFlow(RequestDone) override {}
    void launchReviewFlow(const ReviewInfo&, std::function<void()>) override {}
};

}  // namespace dj
