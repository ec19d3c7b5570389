#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_slot.h"

namespace Engine {
template <typename T>
class Schema;
class CanvasGroup;
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class CityData;

/// A city on a map: its owner's emblem, its title and a highlight while it is chosen.
class CitySlot : public UISlot {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::UiImage> highlight;
  CityData* city = nullptr;
  Engine::Handle<Engine::CanvasGroup> canvas_group;
  bool hover = false;

  static void Describe(Engine::Schema<CitySlot>& schema);

  void SetSlot(CityData* shown);
  void SetHighlight(bool active);
  void SetLocked(bool locked);
  CityData* GetCity() const { return city; }
  bool IsHover() const { return hover; }

 protected:
  void OnCreate() override;
  void OnDisable() override;
};

/// The button of one city on a map: passes clicks on its slot on, unless it is the home city.
class CitySlotButton : public Engine::Component {
 public:
  CityData* city = nullptr;
  Engine::Event<CitySlot*> onClick;
  Engine::Handle<CitySlot> slot;
  bool isOriginCity = false;

  static void Describe(Engine::Schema<CitySlotButton>& schema);

  void SetOriginCity() { isOriginCity = true; }
  CitySlot* GetSlot() const { return slot.Get(); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace Vessaro
