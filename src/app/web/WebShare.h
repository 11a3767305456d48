#pragma once

#include "engine/services/ShareService.h"

namespace dj {

class AppSession;

// The page's sharing: the picture drawn by the app, handed to the page's
// driftjumpShare (web/share.js), which offers it to the browser's share
// sheet or downloads it.
class WebShareService : public ShareService {
  public:
    explicit WebShareService(AppSession& app) : app_(app) {}
    ShareResult share(const ShareRequest& request) override;

  private:
    AppSession& app_;
};

}  // namespace dj
