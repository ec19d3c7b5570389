#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace {

/// Reads the frame's input through the world it lives in.
class Jumper : public Engine::Component {
 public:
  int jumps = 0;

 protected:
  void OnUpdate(float) override {
    if (world().input().GetKeyDown(Engine::Key::Space)) ++jumps;
  }
};

TEST(WorldInput, ComponentsReadTheInputTheFrameLoopFeeds) {
  Engine::World world;
  Engine::Input input;
  world.SetInput(&input);
  auto* jumper = world.CreateObject("jumper")->AddComponent<Jumper>();

  input.BeginFrame();
  input.Push(Engine::KeyEvent{Engine::Key::Space, true});
  world.Step(1.0f / 60);
  input.BeginFrame();
  world.Step(1.0f / 60);  // still held, no new press
  EXPECT_EQ(jumper->jumps, 1);

  world.SetInput(nullptr);  // back to the world's own, which nothing feeds
  EXPECT_NE(&world.input(), &input);
  world.Step(1.0f / 60);
  EXPECT_EQ(jumper->jumps, 1);
}

}  // namespace
