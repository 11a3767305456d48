// SDL events as the frame loop reads them: mouse, finger and space key are all
// the primary pointer, in pixels of the render target.
#include "backends/sdl/SdlEvents.h"

#include <gtest/gtest.h>

namespace dj {
namespace {

using Kind = AppEvent::Kind;

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(Events, PointerEventsInTargetPixels) {
    // A window of 540x960 points drawn at twice the pixels.
    const Vec2 points{540, 960}, pixels{1080, 1920};
    struct Case {
        SDL_Event event;
        Kind kind;
        Vec2 position;
    };
    const Case cases[] = {
        {mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Kind::Press, {200, 400}},
        {mouse(SDL_MOUSEBUTTONUP, 540, 960), Kind::Release, {1080, 1920}},
        {finger(SDL_FINGERDOWN, 0.5f, 0.25f), Kind::Press, {540, 480}},
        {finger(SDL_FINGERMOTION, 1.0f, 1.0f), Kind::Move, {1080, 1920}},
        {finger(SDL_FINGERUP, 0.0f, 0.0f), Kind::Release, {0, 0}},
        // A finger's own mouse echo and other buttons are not presses.
        {mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), Kind::None, {}},
        {mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), Kind::None, {}},
    };
    for (const Case& c : cases) {
        const AppEvent e = translateEvent(c.event, points, pixels);
        EXPECT_EQ(e.kind, c.kind) << c.event.type;
        EXPECT_EQ(e.position, c.position) << c.event.type;
        EXPECT_FALSE(e.keyed);
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    EXPECT_EQ(translateEvent(motion, points, pixels).position, (Vec2{20, 40}));
}

TEST(Events, KeysAndWindowChanges) {
    struct Case {
        SDL_Event event;
        Kind kind;
        bool keyed;
    };
    const Case cases[] = {
        {key(SDL_KEYDOWN, SDLK_SPACE), Kind::Press, true},
        {key(SDL_KEYUP, SDLK_SPACE), Kind::Release, true},
        {key(SDL_KEYDOWN, SDLK_SPACE, 1), Kind::None, false},  // a held key repeating is not a new press
        {key(SDL_KEYDOWN, SDLK_F11), Kind::ToggleFullscreen, false},
        {key(SDL_KEYDOWN, SDLK_a), Kind::None, false},
        // Esc and a phone's back button are the back key, once per press.
        {key(SDL_KEYDOWN, SDLK_ESCAPE), Kind::Back, false},
        {key(SDL_KEYDOWN, SDLK_AC_BACK), Kind::Back, false},
        {key(SDL_KEYUP, SDLK_ESCAPE), Kind::None, false},
        {key(SDL_KEYDOWN, SDLK_ESCAPE, 1), Kind::None, false},
        {window(SDL_WINDOWEVENT_MINIMIZED), Kind::Pause, false},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), Kind::Pause, false},
        {window(SDL_WINDOWEVENT_RESTORED), Kind::Resume, false},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), Kind::Resume, false},
        {window(SDL_WINDOWEVENT_SIZE_CHANGED), Kind::Resized, false},
    };
    for (const Case& c : cases) {
        const AppEvent e = translateEvent(c.event, {540, 960}, {540, 960});
        EXPECT_EQ(e.kind, c.kind) << c.event.type << " " << c.event.key.keysym.sym;
        EXPECT_EQ(e.keyed, c.keyed);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translateEvent(quit, {540, 960}, {540, 960}).kind, Kind::Quit);
}

}  // namespace
}  // namespace dj
