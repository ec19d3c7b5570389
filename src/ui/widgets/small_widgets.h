#pragma once

#include <string>

#include "core/save/attribute_type.h"
#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class AttributeData;
class LevelData;

/// A bar whose fill follows a value against a maximum.
class ProgressBar : public Engine::Component {
 public:
  float value = 0;
  float value_max = 0;
  Engine::Handle<Engine::UiImage> fill;

  static void Describe(Engine::Schema<ProgressBar>& schema);

 protected:
  void OnUpdate(float frame_time) override;
};

/// One row of a need or a skill: its title, its value and a bar coloured by how high it is.
class AttributeUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> value_text;
  Engine::Handle<ProgressBar> progress;
  Engine::SpriteRef high_sprite;
  Engine::SpriteRef MediumSprite;
  Engine::SpriteRef low_sprite;
  AttributeType type = AttributeType::None;
  LevelData* level = nullptr;
  bool active = false;

  static void Describe(Engine::Schema<AttributeUI>& schema);

  void SetAttribute(AttributeType type, float value, float value_max);
  void SetLevel(LevelData* ldata, int value, int value_max);
  void SetProgressFill(float value, const AttributeData* attr);
  void SetLow(bool low);
  void Hide();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void SetFillSprite(const Engine::SpriteRef& sprite);
  void SetBar(float value, float value_max);
};

/// An integer stepper with a left and a right button.
class IntSelector : public Engine::Component {
 public:
  int value = 0;
  int value_min = 0;
  int value_max = 99;
  Engine::Handle<Engine::Label> value_text;
  Engine::Event<int> onChange;

  static void Describe(Engine::Schema<IntSelector>& schema);

  void Refresh();
  void SetValue(int value);
  void OnClickLeft() { Step(-1); }
  void OnClickRight() { Step(1); }

 protected:
  void OnFirstFrame() override { Refresh(); }

 private:
  void Step(int delta);
};

/// The black screen of the fades at a scene's start and before a scene change.
class BlackPanel : public UIPanel {
 public:
  Engine::Handle<Engine::Label> text;

  static inline Engine::Handle<BlackPanel> _instance;

  static void Describe(Engine::Schema<BlackPanel>& schema);

  static BlackPanel* Get() { return _instance.Get(); }
  void ShowText(std::string shown, bool instant);
  void Hide(bool instant) override;

 protected:
  void OnCreate() override;
};

}  // namespace Vessaro
