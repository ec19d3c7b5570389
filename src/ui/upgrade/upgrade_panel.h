#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"
#include "ui/framework/ui_slot_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class Label;
}  // namespace Engine

namespace Vessaro {

class CraftData;
class CraftSlot;
class Construction;
class ConstructionData;

/// The chooser of a selected building's upgrades: one icon per upgrade, dimmed while its
/// requirements are not met. A click opens the upgrade's details.
class UpgradePanel : public UISlotPanel {
 public:
  Engine::Handle<Construction> building;

  static inline Engine::Handle<UpgradePanel> instance;

  static void Describe(Engine::Schema<UpgradePanel>& schema);

  static UpgradePanel* Get() { return instance.Get(); }

  void ShowBuilding(Construction* building);
  void Refresh();
  void OnClickSlot(UISlot* slot);
  void UnhighlightSlots();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

/// The details of one upgrade: icon, name, description and cost against the colony stock, and
/// the button that replaces the building by a construction site of the upgrade.
class UpgradeInfoPanel : public UIPanel {
 public:
  Engine::Handle<CraftSlot> icon;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> description;
  std::vector<Engine::Handle<CraftSlot>> cost_slots;
  Engine::Handle<Engine::Button> build_button;
  Engine::Handle<Construction> building;
  ConstructionData* upgrade = nullptr;

  static inline Engine::Handle<UpgradeInfoPanel> instance;

  static void Describe(Engine::Schema<UpgradeInfoPanel>& schema);

  static UpgradeInfoPanel* Get() { return instance.Get(); }

  void ShowUpgrade(Construction* building, ConstructionData* upgrade);
  void ShowCost(CraftData* item);
  void OnClickBuild();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  /// The building still stands: not removed by an earlier upgrade, death or cancellation.
  Construction* LiveBuilding() const;
};

}  // namespace Vessaro
