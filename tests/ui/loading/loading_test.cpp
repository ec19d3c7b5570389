/*
 * Steps a loading screen frame by frame against a scene source whose builds take a chosen number
 * of steps or stall at a chosen fraction. The fixture hands that source to the world first, then
 * each test makes a screen, runs frames and reads the bar, the background sprite or the world's
 * current scene. The source decides how far a load gets, so pace, rounding and the final scene
 * switch can each be tested alone.
 */
#include "ui/loading/loading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/widgets/widget_fixture.h"

namespace Vessaro {
namespace {

/// Scenes that take a given number of frames to build.
class SteppedScenes : public Engine::SceneSource {
 public:
  int steps = 1;
  /// Reported while the build never ends, when set.
  float stuck_at = -1;
  bool Exists(std::string_view name) const override { return name == "Next"; }
  float Build(Engine::Scene& scene, std::string_view, int step) override {
    // Any value from 0 up counts as set. A stuck build returns the same fraction at each step and
    // never reaches the line that creates the object.
    if (stuck_at >= 0) return stuck_at;
    // Steps count from zero: with steps at 4, steps 0, 1 and 2 return 0.25, 0.5 and 0.75, and step
    // 3 creates the object and returns 1. With the default of 1 the first call finishes.
    if (step + 1 < steps) return static_cast<float>(step + 1) / static_cast<float>(steps);
    scene.CreateObject("Arrived");
    return 1;
  }
};

class LoadingTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    world.SetSceneSource(&scenes);
  }

  /// A loading screen as the template makes it, told which scene to load in the same frame.
  Loading* Make(std::string scene, std::vector<std::string> pictures) {
    Engine::SceneObject* root = Widget(canvas_object, "Loading", {0, 0}, {1280, 720});
    // The root stays inactive while the parts are wired, so the component is not active before its
    // fields are set.
    root->SetActive(false);
    Engine::SceneObject* bar = Widget(root, "Bar", {0, 0}, {400, 20});
    bar_ = bar->AddComponent<Engine::Slider>();
    Engine::SceneObject* caption = Widget(root, "Caption", {0, 40}, {400, 20});
    auto* loading = root->AddComponent<Loading>();
    loading->BG = root->GetComponent<Engine::UiImage>();
    loading->BG->sprite = pictures.empty() ? "" : pictures[0];
    for (auto& picture : pictures) loading->backgrounds.push_back({{picture}});
    loading->m_pProgress = bar_;
    loading->title = caption;
    root->SetActive(true);
    loading->sceneName = std::move(scene);
    return loading;
  }

  SteppedScenes scenes;
  Engine::Slider* bar_ = nullptr;
};

TEST_F(LoadingTest, AnInstantLoadStillClimbsAPercentAFrameAndStaysASecond) {
  Loading* loading = Make("Next", {});
  float last = 0;
  int frames = 0;
  while (world.scene().name() != "Next" && frames < 1000) {
    Frame();
    ++frames;
    // Leaves before bar_ is read, because the scene the screen was made in has just been replaced.
    if (world.scene().name() == "Next") break;
    EXPECT_LE(bar_->value() - last, 0.0101f) << "frame " << frames;
    last = bar_->value();
  }
  EXPECT_EQ(world.scene().name(), "Next");
  EXPECT_NE(world.scene().Find("Arrived"), nullptr);
  EXPECT_GE(frames, 60) << "at least one second at 60 frames a second";
  EXPECT_LE(frames, 110);
  (void)loading;
}

TEST_F(LoadingTest, AReportOfAFractionSetsTheTargetToItsWholePercentAndTheBarStopsThere) {
  // The report becomes 0.456, which is cut to 45 percent and not rounded to 46. The 120 frames are
  // more than 45 steps of one percent need.
  scenes.stuck_at = 0.456f / 0.9f;  // the engine reports 0.9 of the built share
  Loading* loading = Make("Next", {});
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(loading->progress, 45);
  EXPECT_EQ(loading->Shown(), 45);
  EXPECT_FLOAT_EQ(bar_->value(), 0.45f);
  EXPECT_EQ(world.scene().name(), "") << "nothing replaces the scene before the load is done";
}

TEST_F(LoadingTest, BackgroundsTurnAfterEachPeriodAndAnEmptyListIsLeftAlone) {
  Loading* loading = Make("Next", {"a.png", "b.png", "c.png"});
  loading->time = 10;
  auto seconds = [&](float s) {
    // Whole frames at 60 a second: 0.95 gives 57, 0.1 gives 6 and 1.02 gives 61, so the checks
    // fall just before the first turn and just after each one.
    for (long i = 0; i < std::lround(s * 60); ++i) Frame();
  };
  seconds(0.95f);
  EXPECT_EQ(loading->BG->sprite, "a.png");
  seconds(0.1f);
  EXPECT_EQ(loading->BG->sprite, "b.png");
  seconds(1.02f);
  EXPECT_EQ(loading->BG->sprite, "c.png");
  seconds(1.02f);
  EXPECT_EQ(loading->BG->sprite, "a.png");

  Loading* bare = Make("Next", {});
  bare->time = 10;
  seconds(2.5f);
  EXPECT_EQ(bare->BG->sprite, "");
}

TEST_F(LoadingTest, AnUnknownSceneRemovesTheScreenAndLeavesThePlayerWhereTheyWere) {
  Make("Nowhere", {});
  Frame();
  Frame();
  EXPECT_EQ(canvas_object->FindChild("Loading"), nullptr);
  EXPECT_FALSE(world.IsLoading());
  EXPECT_NE(world.scene().Find("Canvas"), nullptr);
}

}  // namespace
}  // namespace Vessaro
