#pragma once

#include <functional>

namespace dj {

class Component;

// Shows the rewarded video for `owner`: `watched` once it has been watched to
// the end; `otherwise` when it was skipped or failed to play (each said in the
// log), and when none was ready unless `notReady` is given, which is called
// then instead. None is called once `owner` is gone.
void showRewardedVideo(Component& owner, std::function<void()> watched, std::function<void()> otherwise,
                       std::function<void()> notReady = {});

}  // namespace dj
