#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/camera/the_camera.h"
#include "core/input/controls_links.h"
#include "core/input/the_controls.h"
#include "core/input/the_controls_mobile.h"
#include "core/register_types.h"
#include "core/save/save_data.h"
#include "engine/content/engine_types.h"
#include "engine/input/input.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/widgets/widgets.h"

/// A stand-in for a placement ghost.
class Ghost : public Engine::Component {};

/// A colony view as a scene builds it: a camera 10 up and 10 back from the origin looking at it,
/// the strategy rig on it, the controls, and a panel of the interface in the middle of a 1280 x
/// 720 screen. Frames run as the real loop does: input, then the interface, then the world.
class ColonyView : public testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;
  static constexpr glm::vec2 kScreen{1280, 720};
  /// The panel covers the screen's middle, 200 x 100 pixels.
  static constexpr glm::vec2 kOverPanel{640, 360};
  static constexpr glm::vec2 kOverGround{300, 200};

  static void SetUpTestSuite() {
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
  }

  virtual Engine::DeviceKind Device() const { return Engine::DeviceKind::KeyboardAndMouse; }

  void SetUp() override {
    Vessaro::SaveData::Unload();
    Vessaro::SaveData::NewGame("view");
    input = std::make_unique<Engine::Input>(Device(), glm::ivec2(kScreen));
    world.SetInput(input.get());

    Engine::SceneObject* canvas_object = world.CreateObject("Canvas");
    canvas_object->AddComponent<Engine::RectTransform>();
    canvas_object->AddComponent<Engine::Canvas>();
    panel = world.scene().CreateObject("Panel", canvas_object);
    auto* rect = panel->AddComponent<Engine::RectTransform>();
    rect->SetSize({200, 100});
    panel->AddComponent<Engine::UiImage>();

    camera_object = world.CreateObject("Main Camera");
    camera_object->transform().SetPosition({0, 10, -10});
    camera_object->transform().LookAt({0, 0, 0});
    camera_object->AddComponent<Engine::Camera>();
    camera = camera_object->AddComponent<Vessaro::TheCamera>();
    Engine::SceneObject* controls_object = world.CreateObject("Controls");
    controls = controls_object->AddComponent<Vessaro::TheControls>();
    mobile = controls_object->AddComponent<Vessaro::TheControlsMobile>();
    Frame();
  }

  void TearDown() override {
    Vessaro::ControlsLinks::Get() = {};
    world.SetInput(nullptr);
    Vessaro::SaveData::Unload();
  }

  /// One frame with these events.
  void Frame(const std::vector<Engine::InputEvent>& events = {}, float frame_time = kStep) {
    input->BeginFrame();
    for (const auto& event : events) input->Push(event);
    ui.Update(frame_time);
    world.Step(frame_time);
  }
  /// One frame in which these keys go down, or up.
  void KeyFrame(const std::vector<Engine::Key>& keys, bool down) {
    input->BeginFrame();
    for (Engine::Key key : keys) input->Push(Engine::KeyEvent{key, down});
    ui.Update(kStep);
    world.Step(kStep);
  }
  void Frames(float seconds, const std::vector<Engine::InputEvent>& first = {}) {
    Frame(first);
    for (float t = kStep; t < seconds - kStep / 2; t += kStep) Frame();
  }

  static Engine::KeyEvent Down(Engine::Key key) { return {key, true}; }
  static Engine::KeyEvent Up(Engine::Key key) { return {key, false}; }
  static Engine::PointerMoveEvent PointAt(glm::vec2 at) { return {at, {0, 0}}; }
  static Engine::MouseButtonEvent Button(Engine::MouseButton button, bool down, glm::vec2 at) {
    return {button, down, at};
  }
  static Engine::FingerEvent Finger(std::int64_t id, Engine::TouchPhase phase, glm::vec2 at) {
    return {id, phase, at};
  }

  float Distance() const {
    return glm::distance(camera_object->transform().position(), camera->GetTargetPos());
  }

  Engine::World world;
  Engine::UiSystem ui{world};
  std::unique_ptr<Engine::Input> input;
  Engine::SceneObject* panel = nullptr;
  Engine::SceneObject* camera_object = nullptr;
  Vessaro::TheCamera* camera = nullptr;
  Vessaro::TheControls* controls = nullptr;
  Vessaro::TheControlsMobile* mobile = nullptr;
};

/// The same view on a touch device.
class TouchView : public ColonyView {
 protected:
  Engine::DeviceKind Device() const override { return Engine::DeviceKind::Touch; }
};
