#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/services/ReviewService.h"

namespace dj::testing {

// An in-app review whose requests complete when the test says, and which
// writes down every launch.
class ScriptedReview : public ReviewService {
  public:
    void requestReviewFlow(RequestDone onComplete) override { requests.push_back(std::move(onComplete)); }
    void launchReviewFlow(const ReviewInfo& info, std::function<void()>) override {
        launched.push_back(info.token);
    }

    // Completes the oldest open request.
    void complete(const ReviewRequestResult& result) {
        RequestDone done = std::move(requests.front());
        requests.erase(requests.begin());
        if (done) done(result);
    }
    void succeed(const std::string& token) { complete({ReviewInfo{token}, 0}); }
    void fail(int code) { complete({std::nullopt, code}); }

    std::vector<RequestDone> requests;
    std::vector<std::string> launched;
};

}  // namespace dj::testing
