#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"
#include "ui/framework/ui_slot_panel.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

class CreateWall;

namespace Vessaro {

class CraftData;
class CraftSlot;
class ConstructionData;
class GroupData;
class TabFilter;

/// The build catalogue: one icon per craftable building, filtered by the "build" tabs. An icon
/// opens the building's information panel.
class BuildPanel : public UISlotPanel {
 public:
  std::string tab_group = "build";
  Engine::Handle<Engine::SceneObject> grid;
  Engine::Handle<Engine::SceneObject> icon_template;
  std::vector<Engine::Handle<CraftSlot>> icon_list;
  GroupData* filter = nullptr;

  static inline Engine::Handle<BuildPanel> instance;

  static void Describe(Engine::Schema<BuildPanel>& schema);
  static BuildPanel* Get() { return instance.Get(); }

  using UIPanel::Show;
  /// Opens with every building listed.
  void Show(bool instant) override;
  void Refresh();
  void OnClickTab(TabFilter* tab);
  void OnClickSlot(UISlot* slot);
  void UnhighlightSlots();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void AddIcons(std::size_t wanted);
};

/// The chosen building's title, description, cost and requirements, with the button that starts
/// placing it.
class BuildInfoPanel : public UIPanel {
 public:
  Engine::Handle<CraftSlot> icon;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> description;
  std::vector<Engine::Handle<CraftSlot>> cost_slots;
  Engine::Handle<Engine::Button> build_button;
  Engine::Handle<Engine::SceneObject> createWall;
  ConstructionData* building = nullptr;

  static inline Engine::Handle<BuildInfoPanel> instance;

  static void Describe(Engine::Schema<BuildInfoPanel>& schema);
  static BuildInfoPanel* Get() { return instance.Get(); }

  void ShowBuilding(ConstructionData* building);
  void ShowCost(const CraftData* definition);
  void OnClickBuild();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  bool CanBuild() const;
};

}  // namespace Vessaro
