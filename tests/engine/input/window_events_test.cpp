// The window's events as the platform delivers them, read through the real pump.
#include "engine/input/window_events.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/input.h"

namespace {

// Gives each test a hidden 200 by 100 window and an emptied event queue. A test pushes SDL events
// into that queue, and PumpWindowEvents then carries them into an Input. Tests are skipped where
// video cannot start.
class WindowEvents : public testing::Test {
 protected:
  void SetUp() override {
    // The windowless driver: these tests need windows and events, not drawing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    window_ = SDL_CreateWindow("input", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    if (!window_) GTEST_SKIP() << SDL_GetError();
    // Pumping first gathers what creating the window caused, and flushing then discards it. The
    // other way round, those events would mix with the ones a test pushes.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, so the window may be null. It must be destroyed
    // before its video subsystem is shut down.
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  // SDL copies the event into its queue, so passing a local is fine. A result of 1 means queued, 0
  // filtered out and a negative one an error.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  SDL_Window* window_ = nullptr;
};

TEST_F(WindowEvents, TranslatesKeysButtonsAndPositionsWithYUp) {
  Engine::Input input;
  input.BeginFrame();

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_Q;
  Push(key);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(window_);
  motion.motion.x = 10;
  motion.motion.y = 0;  // the top row
  motion.motion.xrel = 4;
  motion.motion.yrel = 3;  // down the screen
  Push(motion);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = SDL_GetWindowID(window_);
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.x = 10;
  press.button.y = 99;  // the bottom row
  Push(press);
  SDL_Event imitation = press;  // the platform's own mouse copy of a finger is not read
  imitation.button.which = SDL_TOUCH_MOUSEID;
  imitation.button.button = SDL_BUTTON_LEFT;
  Push(imitation);

  const Engine::WindowRequests requests = Engine::PumpWindowEvents(input, window_);
  EXPECT_FALSE(requests.quit);
  EXPECT_EQ(input.ScreenSize(), glm::ivec2(200, 100));
  EXPECT_TRUE(input.GetKeyDown(Engine::Key::Q));
  EXPECT_TRUE(input.GetMouseButtonDown(Engine::MouseButton::Right));
  EXPECT_FALSE(input.GetMouseButton(Engine::MouseButton::Left));
  // SDL counts rows from the top and Input from the bottom: with a height of 100, row 99 becomes
  // 100 - 1 - 99 = 0. Motion only changes sign, so 3 down reads as -3.
  EXPECT_EQ(input.Pointer(), glm::vec2(10, 0));
  EXPECT_EQ(input.MouseMotion(), glm::vec2(4, -3));

  input.BeginFrame();
  Push(motion);
  // No window is passed this time, yet row 0 must still come out as 99.
  Engine::PumpWindowEvents(input);
  EXPECT_EQ(input.Pointer(), glm::vec2(10, 99));
}

TEST_F(WindowEvents, TextEntryFollowsWhatTheGameAsks) {
  Engine::Input input;
  Engine::PumpWindowEvents(input, window_);
  EXPECT_FALSE(SDL_IsTextInputActive());  // typed letters are game keys until a field asks
  // The request is made on Input and checked on SDL's side after the next pump, which carries both
  // start and end across.
  input.BeginTextEntry({10, 80, 2, 16});
  Engine::PumpWindowEvents(input, window_);
  EXPECT_TRUE(SDL_IsTextInputActive());

  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "文");
  Push(typed);
  // The typed text still waits in SDL's queue, so opening the frame here loses nothing. After the
  // pump it would clear the text before it is read.
  input.BeginFrame();
  Engine::PumpWindowEvents(input, window_);
  EXPECT_EQ(input.TextEntered(), "文");

  input.EndTextEntry();
  Engine::PumpWindowEvents(input, window_);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowEvents, ReportsAQuitRequest) {
  Engine::Input input;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_TRUE(Engine::PumpWindowEvents(input).quit);
  // The first pump took the event off the queue, so a quit is reported once and the caller has to
  // act on it then.
  EXPECT_FALSE(Engine::PumpWindowEvents(input).quit);
}

TEST(DeviceKind, TouchOnRequestElseKeyboardAndMouseOnADesktop) {
  EXPECT_EQ(Engine::DetectDeviceKind(true), Engine::DeviceKind::Touch);
  EXPECT_EQ(Engine::DetectDeviceKind(false), Engine::DeviceKind::KeyboardAndMouse);
}

}  // namespace
