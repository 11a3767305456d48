#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "engine/services/ShareService.h"

namespace dj {

class RenderBackend;

// The desktop's sharing: the picture becomes a PNG file in a folder (the
// user's pictures folder), under a name of the game's own with the local date
// and time, "Driftjump-2025-03-04-183000.png" ("-2", "-3"... when that is
// taken). No file is ever overwritten: the picture is written under a
// temporary name and linked to its own, which fails where a file is.
class LocalShareService : public ShareService {
  public:
    // A target of this many pixels to draw a picture on, or null.
    using MakeTarget = std::function<std::unique_ptr<RenderBackend>(int width, int height)>;
    // `folder` is asked at each share (it may change; it is made if missing).
    LocalShareService(MakeTarget makeTarget, std::function<std::string()> folder);

    ShareResult share(const ShareRequest& request) override;

    // The local time the names are made from; the clock's by default.
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
    // Names tried for one time before giving up.
    static constexpr int kMaxNames = 100;

  private:
    MakeTarget makeTarget_;
    std::function<std::string()> folder_;
};

}  // namespace dj
