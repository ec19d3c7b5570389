/*
 * Opens real windows through Window::Open, once with offscreen use allowed and twice where no
 * display can be had. The failing cases expect a null window and a logged message, which the
 * capture must be in place to catch before the call.
 */
#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/log.h"
#include "engine/render/bitmap.h"

namespace Engine {
namespace {

TEST(Window, OpensHeadlessWithAGles3Context) {
  WindowSettings settings;
  settings.width = 320;
  settings.height = 200;
  settings.hidden = true;
  settings.allow_offscreen = true;
  auto window = Window::Open(settings);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Size(), glm::ivec2(320, 200));
  EXPECT_FALSE(window->RendererName().empty());

  window->SetTitle("Other");
  window->SetResolution(400, 240);
  EXPECT_EQ(window->Size(), glm::ivec2(400, 240));
  Bitmap grab = window->Grab();
  EXPECT_EQ(grab.width, 400);
  EXPECT_EQ(grab.height, 240);
  window->SetIcon(Bitmap(16, 16, {200, 100, 0, 255}));
  window->SetVsync(false);
  EXPECT_FALSE(window->Vsync());
}

TEST(Window, MissingDisplayIsOneClearLineAndNoWindow) {
  // The variable belongs to the whole process and outlasts this test, which is why the next one
  // unsets it.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  Log::Capture log;
  auto window = Window::Open(WindowSettings{});
  EXPECT_EQ(window, nullptr);
  EXPECT_TRUE(log.Contains("No display")) << log.Text();
}

TEST(Window, HeadlessDriverIsRefusedUnlessAllowedOrAsked) {
  unsetenv("SDL_VIDEODRIVER");
  // With both display variables gone, a hidden window alone does not permit a headless driver;
  // allow_offscreen is left at its default.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Log::Capture log;
  WindowSettings settings;
  settings.hidden = true;
  auto window = Window::Open(settings);
  EXPECT_EQ(window, nullptr);
  EXPECT_TRUE(log.Contains("No display")) << log.Text();
}

}  // namespace
}  // namespace Engine
