/*
 * Lets the player pick an upgrade for a building and start it. ShowBuilding stores the building
 * and fills one cell per upgrade; a click on a cell hands building and upgrade to
 * UpgradeInfoPanel, which shows the cost and rechecks the conditions on each frame while visible.
 * Its build button calls Upgrade on the building and closes both panels. World code reaches the
 * panels through the callbacks set in WorldLinks.
 */
#include "ui/upgrade/upgrade_panel.h"

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/input/the_controls.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/widgets/craft_slot.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/objects/world_links.h"

namespace Vessaro {

void UpgradePanel::Describe(Engine::Schema<UpgradePanel>& schema) { schema.Base<UISlotPanel>(); }

void UpgradePanel::OnCreate() {
  UISlotPanel::OnCreate();
  instance = this;
  WorldLinks& links = WorldLinks::Get();
  // The callbacks capture nothing and look the panel up when called, so they do nothing while no
  // panel exists.
  links.show_upgrade_panel = [](Construction& shown) {
    if (UpgradePanel* panel = Get()) panel->ShowBuilding(&shown);
  };
  links.hide_upgrade_panels = [] {
    if (UpgradePanel* panel = Get(); panel && panel->IsVisible()) panel->Hide(false);
    if (UpgradeInfoPanel* info = UpgradeInfoPanel::Get(); info && info->IsVisible()) {
      info->Hide(false);
    }
  };
}

void UpgradePanel::OnFirstFrame() {
  UISlotPanel::OnFirstFrame();
  onClickSlot.Subscribe(this, [this](UISlot* slot) { OnClickSlot(slot); });
  if (TheControls* controls = TheControls::Get()) {
    // A right click anywhere rebuilds the cells, which also drops the highlight's details, since
    // Refresh hides the info panel.
    controls->onRClick.Subscribe(this, [this](glm::vec3) { Refresh(); });
  }
}

void UpgradePanel::ShowBuilding(Construction* shown) {
  // Set before Refresh, which reads the building to fill the cells.
  building = shown;
  Refresh();
  Show(false);
}

void UpgradePanel::Refresh() {
  if (UpgradeInfoPanel* info = UpgradeInfoPanel::Get()) info->Hide(false);
  // All cells are hidden first, so none is left over from a building with more upgrades, and a
  // missing building leaves the chooser empty.
  for (const auto& slot : slots) {
    if (UISlot* cell = slot.Get()) cell->Hide();
  }
  const Construction* shown = building.Get();
  if (!shown || !shown->data) return;
  std::size_t next = 0;
  // Cells are used in order, and slots that are not a CraftSlot are skipped. With slots plain,
  // craft, craft, two upgrades land in the second and third. Upgrades beyond the last cell are not
  // shown.
  for (ConstructionData* upgrade : shown->data->upgrades) {
    CraftSlot* cell = nullptr;
    while (next < slots.size() && !cell) cell = dynamic_cast<CraftSlot*>(slots[next++].Get());
    if (!cell) break;
    cell->SetSlot(upgrade, 0);
    cell->SetValid(upgrade && upgrade->HasRequirements());
  }
}

void UpgradePanel::OnClickSlot(UISlot* slot) {
  auto* cell = dynamic_cast<CraftSlot*>(slot);
  if (!cell) return;
  // Clearing every cell first keeps a single one highlighted.
  UnhighlightSlots();
  cell->SetHighlight(true);
  if (UpgradeInfoPanel* info = UpgradeInfoPanel::Get()) {
    info->ShowUpgrade(building.Get(), dynamic_cast<ConstructionData*>(cell->GetItem()));
  }
}

void UpgradePanel::UnhighlightSlots() {
  for (const auto& slot : slots) {
    if (auto* cell = dynamic_cast<CraftSlot*>(slot.Get())) cell->SetHighlight(false);
  }
}

void UpgradeInfoPanel::Describe(Engine::Schema<UpgradeInfoPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("icon", &UpgradeInfoPanel::icon)
      .Field("title", &UpgradeInfoPanel::title)
      .Field("description", &UpgradeInfoPanel::description)
      .Field("cost_slots", &UpgradeInfoPanel::cost_slots)
      .Field("build_button", &UpgradeInfoPanel::build_button)
      .Operation("OnClickBuild", &UpgradeInfoPanel::OnClickBuild);
}

void UpgradeInfoPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
}

void UpgradeInfoPanel::OnFirstFrame() {
  UIPanel::OnFirstFrame();
  if (TheControls* controls = TheControls::Get()) {
    controls->onRClick.Subscribe(this, [this](glm::vec3) { Hide(false); });
  }
}

// Covers both an empty handle and a building that still exists but is marked removed, so callers
// need just one null test.
Construction* UpgradeInfoPanel::LiveBuilding() const {
  Construction* shown = building.Get();
  return shown && !shown->IsRemoved() ? shown : nullptr;
}

void UpgradeInfoPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  if (!upgrade || !visible) return;
  if (Engine::Button* press = build_button.Get()) {
    // Evaluated on each frame because the stock, the requirements and the building can change
    // while the panel is open.
    press->interactable = LiveBuilding() && upgrade->HasRequirements() && upgrade->HasCraftCost();
  }
  ShowCost(upgrade);
}

// A null upgrade is accepted; OnUpdate and OnClickBuild then return early.
void UpgradeInfoPanel::ShowUpgrade(Construction* shown, ConstructionData* chosen) {
  building = shown;
  upgrade = chosen;
  if (CraftSlot* cell = icon.Get()) cell->SetSlot(chosen, 0);
  if (Engine::Label* label = title.Get()) label->SetText(chosen ? chosen->title : "");
  if (Engine::Label* label = description.Get()) label->SetText(chosen ? chosen->desc : "");
  ShowCost(chosen);
  Show(false);
}

void UpgradeInfoPanel::ShowCost(CraftData* item) {
  if (item) ShowCostInSlots(cost_slots, *item);
}

void UpgradeInfoPanel::OnClickBuild() {
  // A second press while the panels fade out finds the building already replaced.
  Construction* shown = LiveBuilding();
  // Repeats the button's conditions, as they may have changed since the last update set
  // interactable.
  if (!upgrade || !shown || !upgrade->HasRequirements() || !upgrade->HasCraftCost()) return;
  shown->Upgrade(upgrade);
  if (UpgradePanel* panel = UpgradePanel::Get()) panel->Hide(false);
  Hide(false);
}

}  // namespace Vessaro
