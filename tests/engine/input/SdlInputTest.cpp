/*
 * Feeds hand-made SDL events to Input and checks the resulting mouse, touch and key state. The
 * helpers fill in just the event fields a test needs, and Frame then applies what was queued. The
 * main concerns are turning SDL's top-left coordinates into bottom-left pixels, giving large SDL
 * finger ids small ones, and dropping the echoes SDL makes between mouse and touch.
 */
#include <SDL2/SDL.h>

#include "engine/core/Screen.h"
#include "tests/engine/input/InputFixture.h"

namespace engine {
namespace {

// SDL events as the window layer hands them over, with no window (scale 1).
class SdlInputTest : public InputFixture {
protected:
    // Fixes the screen size that the expected positions are worked out from.
    SdlInputTest() { Screen::SetResolution(800, 600); }

    // The default device is an ordinary mouse; pass SDL_TOUCH_MOUSEID for a click that SDL made
    // from a touch.
    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Position is a fraction of the window, from 0 to 1, as SDL reports fingers.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y,
                            SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(SdlInputTest, MouseIsFingerZeroMeasuredFromTheBottomLeft) {
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0));
    Frame();
    // The top row is y = 600 - 1 - 0 = 599, and SDL's row 599 becomes 0 further down.
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 599, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 599));

    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 599));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 0));
}

TEST_F(SdlInputTest, FingersMapToPixelsAndSmallIdsWithoutTheirMouseEcho) {
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    // This click is the echo of the finger above. If it were counted, the left button would read
    // as held.
    Input::HandleSdlEvent(
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 150, SDL_TOUCH_MOUSEID));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 77, 1.0f, 1.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // x = 0.25 x 800 = 200 and y = (1 - 0.25) x 600 = 450.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(800, 0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f));  // never went down
    Frame();
    // The first frame shows the finger's end and the second drops it, which frees id 0.
    Frame();
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 555, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The finger with id 1 has moved up to index 0, and the new one is added after it: list order
    // follows arrival, not id.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the lifted finger's id is reused
    EXPECT_TRUE(log().empty());
}

TEST_F(SdlInputTest, TouchesSynthesisedFromTheMouseAreIgnored) {
    // The opposite echo, a touch that SDL made from the mouse; counting it would double the mouse
    // finger.
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, KeysByScanCodeWithoutRepeats) {
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_0));
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F12));
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_5));  // not a game key
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    // The Back key on Android arrives as AC_BACK and is read as Escape.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::HandleSdlEvent(Key(SDL_KEYUP, SDL_SCANCODE_W));
    // A repeat event after the release must not press the key again, or W would read as held
    // below.
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(SdlInputTest, FocusLossLiftsFingersAndKeys) {
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleSdlEvent(focus);
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 3, 0.1f, 0.1f));  // arrives late: already lifted
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The late finger-up is dropped silently: it is normal after a focus loss, not a mistake worth
    // a log line.
    EXPECT_TRUE(log().empty());
}

}  // namespace
}  // namespace engine
