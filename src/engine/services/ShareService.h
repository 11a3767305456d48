#pragma once

#include <functional>
#include <string>

namespace dj {

class RenderBackend;

// A picture to hand on, with the words and the link that go with it.
struct ShareRequest {
    std::string title;  // the game's name
    std::string text;   // a sentence in the player's language
    std::string link;   // relative to the game's page: "driftjump.html?challenge=77:500"
    int width = 0;      // the picture's size in pixels
    int height = 0;
    // Draws the picture on a fresh target of that size (between its
    // beginFrame and the reading back).
    std::function<void(RenderBackend&)> draw;
};

// What became of a request.
struct ShareResult {
    enum class State {
        Saved,   // written to a file: `where`
        Handed,  // given to the platform, which goes on from there (a share sheet, a download)
        Failed,  // `why`
    };
    State state = State::Failed;
    std::string where;
    std::string shownWhere;  // `where` as a person reads it: the home folder as "~"
    std::string why;
};

// Hands a picture of the game to the platform: the browser's share sheet, a
// phone's, or a file on the desktop. A request is answered before share()
// returns; what the platform does after a handing is its own.
class ShareService {
  public:
    virtual ~ShareService() = default;
    virtual ShareResult share(const ShareRequest& request) = 0;
};

// Where nothing can be shared.
class NoShareService : public ShareService {
  public:
    ShareResult share(const ShareRequest&) override {
        return {ShareResult::State::Failed, {}, {}, "nothing here can share a picture"};
    }
};

}  // namespace dj
