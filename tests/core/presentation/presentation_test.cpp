/*
 * Runs presentation components in a small colony scene and checks what reaches the engine:
 * animator speed, light intensity, text, visibility, camera and cursor. Each test puts its objects
 * into the scene's extra hook, enters the scene, changes the game state or the hour, steps the
 * world and reads the engine components back. The hook has to be set before the scene is entered.
 * Several tests pause the game and still expect change, so those components must run on while the
 * game clock stands still.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../game/colony_scenes.h"
#include "core/camera/the_camera.h"
#include "core/input/the_controls.h"
#include "core/presentation/effects.h"
#include "core/presentation/float_number_fx.h"
#include "core/presentation/light_fx.h"
#include "core/presentation/view_mode_change.h"
#include "core/register_types.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/input/input.h"
#include "engine/platform/display.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/effects.h"
#include "engine/render/components/lighting.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {
namespace {

// Common base of the scene tests here. The derived fixtures add their objects through the same
// scene hook, so one that replaces the hook also replaces their scene.
class Presentation : public ColonyTest {
 protected:
  // The derived fixtures inherit this, so it runs once for each of their suites as well;
  // registering types must tolerate a repeat in one process.
  static void SetUpTestSuite() {
    Engine::RegisterEngineTypes();
    RegisterColonyTypes();
  }

  // The result is not checked for null, and callers dereference it at once, so the type must be
  // present in the scene.
  template <typename T>
  T* Find() {
    return world_->FindComponent<T>(true);
  }
};

TEST_F(Presentation, AnimatorsStopWhilePausedAndFollowTheSpeedOnlyWhenItChanges) {
  scenes_.extra = [](Engine::Scene& scene) {
    Engine::SceneObject* unit = scene.CreateObject("Unit");
    // The two authored speeds differ so that the test can tell scaling from overwriting: at
    // multiplier 2 they must become 3 and 1, not both 2.
    unit->AddComponent<Engine::Animator>()->speed = 1.5f;
    unit->AddComponent<AnimFX>();
    Engine::SceneObject* flag = scene.CreateObject("Flag");
    flag->AddComponent<Engine::Animator>()->speed = 0.5f;
    flag->AddComponent<PauseAnim>();
  };
  Enter("Bagdad");
  world_->Step(0.1f);
  Engine::Animator* unit = world_->Find("Unit")->GetComponent<Engine::Animator>();
  Engine::Animator* flag = world_->Find("Flag")->GetComponent<Engine::Animator>();

  Game().Pause();
  world_->Step(0.1f);
  EXPECT_EQ(unit->speed, 0);
  EXPECT_EQ(flag->speed, 0);

  Game().SetGameSpeedMultiplier(2);  // while paused: applied when the game goes on
  world_->Step(0.1f);
  EXPECT_EQ(unit->speed, 0);
  Game().Unpause();
  world_->Step(0.1f);
  EXPECT_FLOAT_EQ(unit->speed, 3);
  EXPECT_FLOAT_EQ(flag->speed, 1);

  // Between changes the animator is left to others.
  unit->SetSpeed(0.25f);
  // The multiplier is still 2, so a component that wrote its speed on every step would put 3 back
  // here.
  world_->Step(0.1f);
  EXPECT_FLOAT_EQ(unit->speed, 0.25f);
}

TEST_F(Presentation, AnimationEventsReachTheUnitsTrigger) {
  scenes_.extra = [](Engine::Scene& scene) {
    Engine::SceneObject* unit = scene.CreateObject("Unit");
    unit->AddComponent<Engine::Animator>();
    unit->AddComponent<AnimFX>();
  };
  Enter("Bagdad");
  std::vector<std::string> heard;
  Find<AnimFX>()->onTrigger.Subscribe([&](const std::string& id) { heard.push_back(id); });
  // The test raises the event without a step of its own, so the forwarding must already be in
  // place once the scene is entered.
  Find<Engine::Animator>()->onEvent.Raise("hit");
  EXPECT_EQ(heard, std::vector<std::string>{"hit"});
}

TEST_F(Presentation, DeviceVisibilityHidesAnObjectOnTheDeviceItIsNotFor) {
  for (Engine::DeviceKind device :
       {Engine::DeviceKind::Touch, Engine::DeviceKind::KeyboardAndMouse}) {
    // Lives for one pass of the loop only, while the world keeps using it through the pointer set
    // below.
    Engine::Input input(device, {1280, 720});
    MakeWorld();
    world_->SetInput(&input);
    scenes_.extra = [](Engine::Scene& scene) {
      scene.CreateObject("DesktopOnly")->AddComponent<DeviceVisibility>()->mobile = false;
      scene.CreateObject("PhoneOnly")->AddComponent<DeviceVisibility>()->desktop = false;
    };
    Enter("Bagdad");
    world_->Step(0.01f);
    const bool phone = device == Engine::DeviceKind::Touch;
    EXPECT_EQ(world_->Find("DesktopOnly")->activeSelf(), !phone);
    EXPECT_EQ(world_->Find("PhoneOnly")->activeSelf(), phone);
    // Drops the world before the input it refers to goes out of scope.
    world_.reset();
  }
}

TEST_F(Presentation, FloatingNumbersScatterAroundThePointShowTheValueAndGo) {
  Engine::ContentDatabase content(VESSARO_TEST_DATA "/presentation");
  AssetData assets;
  assets.float_number.path = "float_number";
  Enter("Bagdad");
  // Must follow Enter, so that the pointer goes into the data object the scene uses.
  TheData::Get()->assets = &assets;

  // Handles, not raw pointers: they turn false once their object is destroyed, which the end of
  // the test relies on.
  std::vector<Engine::Handle<Engine::SceneObject>> made;
  for (int i = 0; i < 20; ++i) {
    FloatNumberFX* fx = FloatNumberFX::Create(-7, {10, 0, 10}, {1, 0, 0, 1});
    ASSERT_NE(fx, nullptr);
    const glm::vec3 at = fx->object().transform().position();
    // Each axis may stray by at most 2 from the requested point, height included. Twenty numbers
    // are made because one could land inside by chance.
    EXPECT_TRUE(at.x >= 8 && at.x <= 12 && at.y >= -2 && at.y <= 2 && at.z >= 8 && at.z <= 12);
    EXPECT_EQ(fx->number->text, "-7");
    EXPECT_EQ(fx->number->colour, glm::vec4(1, 0, 0, 1));
    made.emplace_back(&fx->object());
  }
  EXPECT_EQ(FloatNumberFX::Create("Miss", {0, 0, 0})->number->text, "Miss");

  // The lifetime lies between 1.9 and 2.1 seconds: the first number still stands after this run,
  // and all twenty are gone after the next.
  Run(1.9f, 0.1f);
  EXPECT_TRUE(made.front());
  Run(0.2f, 0.1f);
  for (const auto& number : made) EXPECT_FALSE(number);
}

TEST_F(Presentation, DurationsReadAsTheHudsCountdowns) {
  // Fractions are cut, not rounded, so 59.9 reads 59. Minutes appear from 60 seconds and hours
  // from 3600: 3605 is 1 hour, 0 minutes and 5 seconds. Hours do not roll over into days, so
  // 360000 seconds read as 100 hours.
  const std::pair<float, const char*> cases[] = {
      {0, "00"},       {59.9f, "59"},      {60, "01:00"},         {600, "10:00"},
      {3599, "59:59"}, {3605, "01:00:05"}, {360000, "100:00:00"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(FloatExtension::ToTimeFormat(seconds), text) << seconds;
  }
}

/// A colony scene with a sky light and a sun that LightFX drives.
class DayAndNight : public Presentation {
 protected:
  void SetUp() override {
    Presentation::SetUp();
    // Captures the fixture, so rotate is read when the scene is built; a test must set it before
    // Enter.
    scenes_.extra = [this](Engine::Scene& scene) {
      auto* sky = scene.CreateObject("Sky")->AddComponent<Engine::Light>();
      sky->type = Engine::LightType::Ambient;
      sky->intensity = 1;
      Engine::SceneObject* sun_object = scene.CreateObject("Sun");
      sun_object->transform().SetRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)));
      auto* sun = sun_object->AddComponent<Engine::Light>();
      sun->intensity = 1;
      sun->shadow_strength = 1;
      auto* fx = sun_object->AddComponent<LightFX>();
      fx->rotate_shadows = rotate;
      fx->color_night = {0.5f, 0.6f, 1, 1};
    };
  }

  // Found by object name because the scene holds two lights, and looked up again on each call so
  // that no pointer is kept across scenes.
  Engine::Light& Sky() { return *world_->Find("Sky")->GetComponent<Engine::Light>(); }
  Engine::Light& Sun() { return *world_->Find("Sun")->GetComponent<Engine::Light>(); }

  bool rotate = false;
};

TEST_F(DayAndNight, AtSixInTheEveningSkyAndSunFadeToHalfInTwoAndAHalfSeconds) {
  Enter("Bagdad");
  world_->Step(0.01f);
  EXPECT_FLOAT_EQ(Sun().intensity, 1);

  Data().day_time = 18;
  Game().Pause();  // the light follows the hour, not the clock
  // Half of the fade: falling from 1 to 0.5 over 2.5 seconds is 0.2 a second, which leaves 0.75
  // after 1.25 seconds.
  Run(1.25f, 0.05f);
  EXPECT_NEAR(Sky().intensity, 0.75f, 1e-3);
  EXPECT_NEAR(Sun().intensity, 0.75f, 1e-3);
  Run(1.25f, 0.05f);
  EXPECT_NEAR(Sky().intensity, 0.5f, 1e-4);
  EXPECT_NEAR(Sun().intensity, 0.5f, 1e-4);
  // Shadow and colour are checked only after these further seconds, when they must rest at their
  // night values; red has come down to the 0.5 of color_night.
  Run(2.0f, 0.05f);
  EXPECT_NEAR(Sun().shadow_strength, 0.2f, 1e-4);
  EXPECT_NEAR(Sun().colour.b, 1, 1e-4);
  EXPECT_NEAR(Sun().colour.r, 0.5f, 1e-4);

  // Six o'clock already counts as day, and the way back takes the same 2.5 seconds.
  Data().day_time = 6;
  Run(2.5f, 0.05f);
  EXPECT_NEAR(Sun().intensity, 1, 1e-4);
}

TEST_F(DayAndNight, ASceneEnteredAtNightStartsDark) {
  SaveData::NewGame("night");
  Data().day_time = 23;
  Enter("Bagdad");
  // One step of 0.016 seconds could fade the light by only about 0.003, so reading 0.5 here shows
  // that the night value was set at the start, not faded to.
  world_->Step(0.016f);
  EXPECT_NEAR(Sun().intensity, 0.5f, 1e-4);
  EXPECT_NEAR(Sky().intensity, 0.5f, 1e-4);
}

TEST_F(DayAndNight, TheSunCirclesOncePerGameDayOnTopOfItsStartRotation) {
  rotate = true;
  Enter("Bagdad");
  world_->Step(0.01f);
  const glm::quat start = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
  // Both pairs fit 15 degrees an hour plus 180: hour 6 gives 90 + 180 = 270, and hour 18 gives 270
  // + 180 = 450, which is 90.
  for (const auto& [hour, yaw] : {std::pair{6.0f, 270.0f}, std::pair{18.0f, 90.0f}}) {
    Data().day_time = hour;
    world_->Step(0.01f);
    // The yaw stands on the left, so it turns the already tilted sun about the world's vertical
    // axis and the 50 degree tilt is kept.
    const glm::quat expected = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * start;
    // A quaternion and its negative are the same rotation, hence the absolute value: 1 means
    // equal.
    EXPECT_NEAR(std::abs(glm::dot(Sun().object().transform().rotation(), expected)), 1, 1e-4)
        << hour;
  }
}

TEST_F(Presentation, LightControlDimsInTheEveningBrightensInTheMorningAndRestsAtNoon) {
  scenes_.extra = [](Engine::Scene& scene) {
    Engine::SceneObject* lamp = scene.CreateObject("Lamp");
    auto* light = lamp->AddComponent<Engine::Light>();
    light->intensity = 0.6f;
    lamp->AddComponent<LightControl>()->light = light;
  };
  Enter("Bagdad");
  Game().Pause();
  Engine::Light& lamp = *Find<Engine::Light>();
  // Expected intensity after one second: unchanged at noon, 0.6 - 0.028 = 0.572 at 18 and 0.6 +
  // 0.032 = 0.632 at 5.
  const std::tuple<float, float> cases[] = {
      {12, 0.6f}, {18, 0.6f - 0.08f * 0.35f}, {5, 0.6f + 0.08f * 0.4f}};
  for (const auto& [hour, after] : cases) {
    // Reset for each hour, or the change of one case would carry into the next.
    lamp.intensity = 0.6f;
    Data().day_time = hour;
    world_->Step(1);
    EXPECT_NEAR(lamp.intensity, after, 1e-5) << hour;
  }
}

/// A colony view with the strategy camera and its listener, the controls and a hero.
class HeroView : public Presentation {
 protected:
  void SetUp() override {
    Presentation::SetUp();
    scenes_.extra = [](Engine::Scene& scene) {
      scene.CreateObject("Controls")->AddComponent<TheControls>();
      Engine::SceneObject* camera = scene.CreateObject("Main Camera");
      camera->transform().SetPosition({0, 10, -10});
      camera->AddComponent<Engine::Camera>();
      camera->AddComponent<Engine::AudioListener>();
      camera->AddComponent<TheCamera>();
      Engine::SceneObject* hero = scene.CreateObject("Hero");
      // A child of the hero: it is this object, not the hero, that must be handed to the dismount
      // hook.
      scene.CreateObject("Player001", hero);
      Engine::SceneObject* note = scene.CreateObject("HeroNote");
      auto* view = scene.CreateObject("View")->AddComponent<ViewModeChange>();
      view->player = hero;
      view->PlayerMessageCanvas = note;
    };
  }

  // Calls the view change directly, without a world step. The flag is lowered again so that a
  // later step does not take it for another press.
  void PressV() {
    TheControls::Get()->press_viewmode = true;
    Find<ViewModeChange>()->ChangeViewMode();
    TheControls::Get()->press_viewmode = false;
  }

  // The hero's active state decides the answer, and controls, camera, listener and note must all
  // agree with it. A mismatch fails the test here, but the answer is still returned.
  bool InColonyView() {
    const bool colony = !world_->Find("Hero")->activeSelf();
    EXPECT_EQ(TheControls::Get()->enable, colony);
    EXPECT_EQ(Find<Engine::Camera>()->enabled(), colony);
    EXPECT_EQ(Find<Engine::AudioListener>()->enabled(), colony);
    EXPECT_EQ(world_->Find("HeroNote")->activeSelf(), !colony);
    return colony;
  }
};

TEST_F(HeroView, AnActiveHeroMeansTheColonyViewAtTheStartAndVSwitchesBackAndForth) {
  std::vector<std::string> dismounted;
  // The hook is static and captures a local list, so it has to be emptied before the test ends.
  ViewModeChange::dismount = [&](Engine::SceneObject& rider) {
    dismounted.push_back(rider.name());
  };
  std::vector<bool> cursor;
  Engine::Display::Backend shown;
  shown.set_cursor_visible = [&](bool visible) { cursor.push_back(visible); };
  Engine::Display::Install(shown);
  Engine::Display::SetCursorVisible(false);  // as a battle's hero view leaves it
  Enter("Bagdad");
  world_->Step(0.01f);
  EXPECT_TRUE(InColonyView());
  EXPECT_EQ(dismounted, std::vector<std::string>{"Player001"});
  EXPECT_EQ(cursor, (std::vector<bool>{false, true})) << "the colony is played with the pointer";
  // The installed backend also writes to a local list, so it is removed as soon as the cursor has
  // been checked.
  Engine::Display::Reset();

  Game().SetGameSpeedMultiplier(4);
  PressV();
  EXPECT_FALSE(InColonyView());
  EXPECT_EQ(Game().GetSpeedMultiplier(), 1);

  PressV();
  EXPECT_TRUE(InColonyView());
  // Going back does not restore the 4 that was set before the hero view; the speed stays at 1.
  EXPECT_EQ(Game().GetSpeedMultiplier(), 1);
  // One call came from the start of the scene, so the two key presses together add just one.
  EXPECT_EQ(dismounted.size(), 2u);
  ViewModeChange::dismount = {};
}

TEST_F(HeroView, TheVKeyIsHeardWhileTheControlsAreOff) {
  Enter("Bagdad");
  Engine::Input& input = world_->input();
  // The first press leaves the colony view and switches the controls off; the second must still be
  // heard in that state to come back.
  for (bool colony_after : {false, true}) {
    input.BeginFrame();
    input.Push(Engine::KeyEvent{TheControls::Get()->viewmode_key, true});
    world_->Step(0.016f);
    // The release gets a frame of its own, so the next pass is a fresh key press and not a key
    // still held.
    input.BeginFrame();
    input.Push(Engine::KeyEvent{TheControls::Get()->viewmode_key, false});
    world_->Step(0.016f);
    EXPECT_EQ(InColonyView(), colony_after);
  }
}

}  // namespace
}  // namespace Vessaro
