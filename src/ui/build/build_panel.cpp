/*
 * Takes the player from a list of buildings to placing one. The catalogue fills a pool of icons
 * from the building definitions, and a click on an icon hands its building to the information
 * panel, which keeps the price and button current until the player confirms. The two panels reach
 * each other through their static instance handles and cope with the other being absent. Redrawing
 * the catalogue hides the information panel, and confirming a building hides both.
 */
#include "ui/build/build_panel.h"

#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/input/the_controls.h"
#include "engine/content/clone.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/root/tab_filter.h"
#include "ui/widgets/craft_slot.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/walls/create_wall.h"

namespace Vessaro {

namespace {

// The one building id that OnClickBuild sends to the wall tool instead of the ordinary build mode.
constexpr std::string_view kWallId = "wall";

/// Hides the panel on every right click of the controls, for as long as the panel lives.
void HideOnRightClick(UIPanel& panel) {
  TheControls* controls = TheControls::Get();
  if (!controls) return;
  // The panel is both the subscriber and captured by plain reference, so the callback must not
  // outlive it.
  controls->onRClick.Subscribe(&panel, [&panel](glm::vec3) { panel.Hide(false); });
}

}  // namespace

void BuildPanel::Describe(Engine::Schema<BuildPanel>& schema) {
  schema.Base<UISlotPanel>()
      .Field("tab_group", &BuildPanel::tab_group)
      .Field("grid", &BuildPanel::grid)
      .Field("icon_template", &BuildPanel::icon_template)
      .Operation("Refresh", &BuildPanel::Refresh)
      .Operation("UnhighlightSlots", &BuildPanel::UnhighlightSlots);
}

void BuildPanel::OnCreate() {
  UISlotPanel::OnCreate();
  instance = this;
}

void BuildPanel::OnFirstFrame() {
  UISlotPanel::OnFirstFrame();
  // The template is only the source that AddIcons clones, so it must not appear in the grid as an
  // icon.
  if (icon_template) icon_template->SetActive(false);
  onClickSlot.Subscribe(this, [this](UISlot* slot) { OnClickSlot(slot); });
  HideOnRightClick(*this);
  for (TabFilter* tab : TabFilter::GetAll(tab_group)) {
    tab->onClick.Subscribe(this, [this](TabFilter* clicked) { OnClickTab(clicked); });
  }
}

void BuildPanel::Show(bool instant) {
  UISlotPanel::Show(instant);
  // Drops the tab chosen last time, and must come before Refresh, which reads the filter.
  filter = nullptr;
  Refresh();
}

void BuildPanel::OnClickTab(TabFilter* tab) {
  filter = tab ? tab->filter_group : nullptr;
  Refresh();
}

// Grows the pool and never shrinks it: with 12 icons, a request for 15 clones three more and a
// request for 10 clones none. Without a template or grid the pool stays as it is.
void BuildPanel::AddIcons(std::size_t wanted) {
  if (!icon_template || !grid) return;
  while (icon_list.size() < wanted) {
    Engine::SceneObject* copy = Engine::CloneObject(*icon_template, object().scene(), grid.Get());
    CraftSlot* icon = copy->GetComponent<CraftSlot>();
    if (!icon) {
      // Giving up here also ends the loop: a template without a CraftSlot would never let the pool
      // reach the wanted size.
      copy->Destroy();
      return;
    }
    // Each icon listens once for its whole life; a refresh only changes what it shows.
    icon->onClick.Subscribe(this, [this](UISlot* slot) { OnClickSlot(slot); });
    icon_list.emplace_back(icon);
  }
}

void BuildPanel::Refresh() {
  if (BuildInfoPanel* info = BuildInfoPanel::Get()) info->Hide(false);
  for (const auto& slot : slots) {
    if (slot) slot->Hide();
  }
  TabFilter::Select(tab_group, filter);

  const auto& buildings = ConstructionData::const_list;
  // Sized for the whole list and not for the current tab, so switching tabs needs no further
  // icons.
  AddIcons(buildings.size());
  for (const auto& icon : icon_list) {
    if (icon) icon->Hide();
  }

  std::size_t next = 0;
  for (ConstructionData* building : buildings) {
    // Reached when AddIcons could not make enough icons; the remaining buildings are then left
    // out.
    if (next >= icon_list.size()) break;
    // A skipped building does not advance the index, so the shown icons stay packed at the front
    // of the grid. If the second of three buildings is filtered out, the third takes the second
    // icon.
    if (!building->craftable || !building->HasGroup(filter)) continue;
    CraftSlot* icon = icon_list[next++].Get();
    if (!icon) continue;
    icon->SetSlot(building, 0);
    // Unmet requirements do not remove a building from the list; its icon is only marked as not
    // valid.
    icon->SetValid(building->HasRequirements());
    icon->SetBuildingIconValid(building);
  }
}

void BuildPanel::OnClickSlot(UISlot* slot) {
  auto* icon = dynamic_cast<CraftSlot*>(slot);
  if (!icon) return;
  // Clearing all icons first keeps at most one highlighted.
  UnhighlightSlots();
  icon->SetHighlight(true);
  auto* building = dynamic_cast<ConstructionData*>(icon->GetItem());
  if (BuildInfoPanel* info = BuildInfoPanel::Get(); info && building) info->ShowBuilding(building);
}

void BuildPanel::UnhighlightSlots() {
  for (const auto& icon : icon_list) {
    if (icon) icon->SetHighlight(false);
  }
}

void BuildInfoPanel::Describe(Engine::Schema<BuildInfoPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("icon", &BuildInfoPanel::icon)
      .Field("title", &BuildInfoPanel::title)
      .Field("description", &BuildInfoPanel::description)
      .Field("cost_slots", &BuildInfoPanel::cost_slots)
      .Field("build_button", &BuildInfoPanel::build_button)
      .Field("createWall", &BuildInfoPanel::createWall)
      .Operation("OnClickBuild", &BuildInfoPanel::OnClickBuild);
}

void BuildInfoPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
}

void BuildInfoPanel::OnFirstFrame() {
  UIPanel::OnFirstFrame();
  HideOnRightClick(*this);
}

void BuildInfoPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  if (!building || !visible) return;
  // Requirements and materials can change while the panel is open, so the button and the cost are
  // worked out again on each frame.
  if (build_button) build_button->interactable = CanBuild();
  ShowCost(building);
}

void BuildInfoPanel::ShowBuilding(ConstructionData* shown) {
  // A null building is stored too and the rest is skipped; CanBuild is then false, so the build
  // button starts nothing.
  building = shown;
  if (!shown) return;
  if (icon) icon->SetSlot(shown, 0);
  if (title) title->SetText(shown->GetTitle());
  if (description) description->SetText(shown->GetDesc());
  ShowCost(shown);
  if (build_button) build_button->interactable = CanBuild();
  // Comes last so that the panel appears with its texts, cost and button already set for the new
  // building.
  Show(false);
}

void BuildInfoPanel::ShowCost(const CraftData* definition) {
  if (definition) ShowCostInSlots(cost_slots, *definition);
}

bool BuildInfoPanel::CanBuild() const {
  return building && building->HasRequirements() && building->HasCraftCost();
}

void BuildInfoPanel::OnClickBuild() {
  // Tested again at the click, because the button state dates from the last update.
  if (!CanBuild()) return;
  ConstructionData* chosen = building;
  // The wall tool is optional: without it, even a wall goes through the ordinary build mode below.
  CreateWall* wall_tool = createWall ? createWall->GetComponent<CreateWall>() : nullptr;
  if (chosen->id == kWallId && wall_tool) {
    // Arming the tool also makes the wall's placement ghost, and disarms again when that ghost
    // is cancelled before a drag, so a later drag lays no paid walls.
    wall_tool->Arm(chosen);
  } else {
    Construction::CreateBuildMode(chosen);
  }
  if (BuildPanel* panel = BuildPanel::Get()) panel->Hide(false);
  Hide(false);
}

}  // namespace Vessaro
