#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "tests/engine/gl/GlFixture.h"

namespace engine {
namespace {

class WindowEventTest : public test::GlFixture {};

TEST_F(WindowEventTest, ClosingTheWindowQuitsAfterTheFrame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    runtime_->Frame();
    EXPECT_TRUE(runtime_->quitRequested());
}

TEST_F(WindowEventTest, EventsReachListenersAndTheInputModuleNextFrame) {
    // The input module reads the queue at the start of a frame; the window fills it at the end.
    runtime_->AddModule(std::make_unique<InputModule>());
    int seen = 0;
    const int id = graphics_->window().AddListener([&seen](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) ++seen;
    });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    key.key.keysym.sym = SDLK_SPACE;
    key.key.state = SDL_PRESSED;
    SDL_PushEvent(&key);
    runtime_->Frame();
    EXPECT_EQ(seen, 1);
    runtime_->Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    graphics_->window().RemoveListener(id);
    SDL_PushEvent(&key);
    runtime_->Frame();
    EXPECT_EQ(seen, 1);
}

// A replay's screen is the recording's: the window's own size must not reach the game, and the
// frame is drawn at the screen's size (shown scaled in the window).
TEST_F(WindowEventTest, AScreenKeptApartFromTheWindowKeepsItsSizeAndDrawsAtIt) {
    runtime_->Frame();
    Screen::SetResolution(320, 180);
    runtime_->Frame();
    EXPECT_EQ(Screen::width(), 640) << "by default the screen follows the window";

    graphics_->KeepScreenApart();
    Screen::SetResolution(320, 180);
    runtime_->RunFrames(2);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 180);
    const auto frame = Frame();
    EXPECT_EQ(frame->width(), 320);
    EXPECT_EQ(frame->height(), 180);
}

}  // namespace
}  // namespace engine
