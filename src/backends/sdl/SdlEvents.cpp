/*
 * Maps one SDL event to one AppEvent without keeping any state, so the caller has to track what is
 * pressed or paused. Mouse positions are scaled from window points and finger positions from
 * fractions, so both arrive in target pixels. Events without a meaning here come back as
 * Kind::None.
 */
#include "backends/sdl/SdlEvents.h"

namespace dj {

namespace {
Vec2 toTarget(float x, float y, Vec2 windowSize, Vec2 targetSize) {
    // A window without a size would mean a division by zero, so the point passes unscaled.
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f) return {x, y};
    // With a 400 x 800 window and an 800 x 1600 target, (100, 50) becomes (200, 100).
    return {x * targetSize.x / windowSize.x, y * targetSize.y / windowSize.y};
}
}  // namespace

AppEvent translateEvent(const SDL_Event& event, Vec2 windowSize, Vec2 targetSize) {
    using Kind = AppEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            return {Kind::Quit, {}, false};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A finger also sends mouse events; the finger events already count.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return {};
            return {event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                    toTarget(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                             windowSize, targetSize),
                    false};
        case SDL_MOUSEMOTION:
            // Motion made up from a finger is dropped, or each finger move would count twice. Real
            // mouse motion is reported whether or not a button is held.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return {};
            return {Kind::Move,
                    toTarget(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                             windowSize, targetSize),
                    false};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Fingers come in 0..1 of the window.
            const Vec2 p{event.tfinger.x * targetSize.x, event.tfinger.y * targetSize.y};
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Press
                              : event.type == SDL_FINGERUP ? Kind::Release
                                                           : Kind::Move;
            return {kind, p, false};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated key-downs; dropping them makes a held space bar a single
            // press with a single release.
            if (event.key.repeat) return {};
            if (event.key.keysym.sym == SDLK_SPACE)
                return {event.type == SDL_KEYDOWN ? Kind::Press : Kind::Release, {}, true};
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11)
                return {Kind::ToggleFullscreen, {}, false};
            // Back is sent on the key-down only, so the release falls through to None and one
            // stroke goes back once.
            if (event.type == SDL_KEYDOWN &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                return {Kind::Back, {}, false};
            return {};
        case SDL_WINDOWEVENT:
            // One user action can raise several of these, such as focus lost and then minimised,
            // so the caller may get Pause or Resume more than once in a row.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return {Kind::Pause, {}, false};
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return {Kind::Resume, {}, false};
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return {Kind::Resized, {}, false};
                default:
                    return {};
            }
        case SDL_APP_WILLENTERBACKGROUND:
            return {Kind::Pause, {}, false};
        case SDL_APP_DIDENTERFOREGROUND:
            return {Kind::Resume, {}, false};
        default:
            return {};
    }
}

}  // namespace dj
