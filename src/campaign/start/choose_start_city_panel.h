#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class SceneObject;
}  // namespace Engine

namespace Vessaro {

class CityData;
class CitySlot;
class CitySlotButton;
class CraftSlot;

/// The last step of a new game: a map of city buttons, the chosen city's description and loot,
/// and a confirm that makes it the home city and loads its colony.
class ChooseStartCityPanel : public UIPanel {
 public:
  Engine::Handle<Engine::SceneObject> desc_group;
  Engine::Handle<Engine::SceneObject> cityInfo;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> desc;
  Engine::Handle<Engine::Label> owner;
  Engine::Handle<Engine::Label> defence;
  Engine::Handle<Engine::Label> relationship;
  std::vector<Engine::Handle<CraftSlot>> loot_slot;
  std::vector<Engine::Handle<CitySlotButton>> city_slots;
  CityData* city_selected = nullptr;

  static inline Engine::Handle<ChooseStartCityPanel> instance;

  static void Describe(Engine::Schema<ChooseStartCityPanel>& schema);
  static ChooseStartCityPanel* Get() { return instance.Get(); }

  void Toggle(bool instant) override;
  void Show(bool instant) override;

  void OnClickSlot(CitySlot* slot);
  void OnClickChooseOrigin();
  void RefreshDesc();
  void HideDesc();
  void OnAsynLoadScene(const std::string& sceneName);

 protected:
  void OnCreate() override;
};

}  // namespace Vessaro
