#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/widgets/widgets.h"

/// A world with one screen canvas and the interface system, driven like the real frame loop:
/// input to the interface, then the world's frame.
class WidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    canvas_object = world.CreateObject("Canvas");
    canvas_object->AddComponent<Engine::RectTransform>();
    canvas = canvas_object->AddComponent<Engine::Canvas>();
    Frame();
  }

  /// A rectangle about the canvas's centre (position and size in canvas units), with an image.
  Engine::SceneObject* Widget(Engine::SceneObject* parent, std::string name, glm::vec2 position,
                              glm::vec2 size) {
    Engine::SceneObject* made = world.scene().CreateObject(std::move(name), parent);
    auto* rect = made->AddComponent<Engine::RectTransform>();
    rect->SetPosition(position);
    rect->SetSize(size);
    made->AddComponent<Engine::UiImage>();
    return made;
  }

  Engine::Button* AddButton(Engine::SceneObject* object, int& clicks) {
    auto* button = object->AddComponent<Engine::Button>();
    button->onClick.Subscribe([&clicks] { ++clicks; });
    return button;
  }

  void Frame(Engine::UiInput input = {}) {
    input.screen_size = screen;
    if (!input.pointer) input.pointer = pointer;
    pointer = input.pointer;
    ui.Update(input, step);
    world.Step(step);
  }
  void MoveTo(glm::vec2 at) {
    Engine::UiInput input;
    input.pointer = at;
    Frame(input);
  }
  void Press(glm::vec2 at) {
    Engine::UiInput input;
    input.pointer = at;
    input.left_down = true;
    Frame(input);
  }
  void Release(glm::vec2 at) {
    Engine::UiInput input;
    input.pointer = at;
    input.left_up = true;
    Frame(input);
  }
  void Click(glm::vec2 at) {
    Press(at);
    Release(at);
  }
  /// Where the widget is drawn, as the player would aim at it.
  glm::vec2 At(const Engine::SceneObject* widget) { return ui.ScreenPointOf(*widget).value(); }

  Engine::World world;
  Engine::UiSystem ui{world};
  Engine::SceneObject* canvas_object = nullptr;
  Engine::Canvas* canvas = nullptr;
  glm::vec2 screen{1280, 720};
  std::optional<glm::vec2> pointer;
  float step = 1.0f / 60;
};
