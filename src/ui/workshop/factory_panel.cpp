/*
 * Keeps the panel of a selected building in step with its factory and passes the player's choices
 * back to it. Show takes the handles from the selection and lays out the products once. While the
 * panel is visible, OnUpdate polls the factory, redraws workers, progress, chosen product and hit
 * points, and works out the warning on a slower timer. The click and change handlers alter the
 * factory, its worker quota or the building, and leave the redrawing to the next update.
 */
#include "ui/workshop/factory_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/platform/language.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/framework/quiet_set.h"
#include "ui/widgets/craft_slot.h"
#include "ui/widgets/small_widgets.h"
#include "ui/workshop/building_health.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/combat/destructible.h"
#include "world/buildings/construction.h"
#include "world/housing/house.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/selection/selectable.h"
#include "world/workshops/factory.h"
#include "world/workshops/workable.h"

namespace Vessaro {

namespace {

// Automatic work slower than this counts as none when deciding whether a worker is missing.
constexpr float kNoAutoWork = 0.0001f;

bool English() { return Engine::CurrentLanguage() == "en"; }

}  // namespace

std::string FactoryPanel::NoWorkerText() {
  return English() ? "No Worker Assigned" : "没人工人工作";
}
std::string FactoryPanel::MissingResourcesText() {
  return English() ? "Missing Resources" : "缺少资源";
}
std::string FactoryPanel::MissingRequirementsText() {
  return English() ? "Missing Requirements" : "未满足前置要求";
}
std::string FactoryPanel::PopulationLimitText() {
  return English() ? "Population limit reached" : "达到人口上限";
}

void FactoryPanel::Describe(Engine::Schema<FactoryPanel>& schema) {
  schema.Base<SelectPanel>()
      .Field("title", &FactoryPanel::title)
      .Field("population", &FactoryPanel::population)
      .Field("quantity", &FactoryPanel::quantity)
      .Field("warning", &FactoryPanel::warning)
      .Field("selected_item", &FactoryPanel::selected_item)
      .Field("choose_hint", &FactoryPanel::choose_hint)
      .Field("workers_select", &FactoryPanel::workers_select)
      .Field("progress", &FactoryPanel::progress)
      .Field("slots", &FactoryPanel::slots)
      .Field("value_text", &FactoryPanel::value_text)
      .Field("hp_progress", &FactoryPanel::hp_progress)
      .Field("high_sprite", &FactoryPanel::high_sprite)
      .Field("low_sprite", &FactoryPanel::low_sprite)
      .Field("fix_button", &FactoryPanel::fix_button)
      .Operation("OnClickFixButton", &FactoryPanel::OnClickFixButton);
}

void FactoryPanel::OnCreate() {
  SelectPanel::OnCreate();
  instance = this;
  for (Engine::Label* label : {title.Get(), population.Get(), quantity.Get(), warning.Get()})
    SetLabel(label, "");
  SetActive(progress, false);
  SetActive(hp_progress, false);
  SetActive(fix_button, false);
  for (const auto& slot : slots) {
    if (slot) slot->Hide();
  }
}

void FactoryPanel::OnFirstFrame() {
  SelectPanel::OnFirstFrame();
  if (workers_select)
    workers_select->onChange.Subscribe(this, [this](int value) { OnChangeWorkers(value); });
  for (const auto& slot : slots) {
    if (slot) slot->onClick.Subscribe(this, [this](UISlot* clicked) { OnSelectItem(clicked); });
  }
}

bool FactoryPanel::IsShowable(Selectable* shown) {
  return shown && shown->object().GetComponent<Factory>();
}

void FactoryPanel::Show(bool instant) {
  SelectPanel::Show(instant);
  Selectable* shown = select.Get();
  factory = shown ? shown->object().GetComponent<Factory>() : nullptr;
  Factory* workshop = factory.Get();
  const Construction* building =
      workshop ? workshop->object().GetComponent<Construction>() : nullptr;
  SetLabel(title.Get(), building && building->data ? building->data->GetTitle() : std::string());
  SetLabel(warning.Get(), "");
  const Workable* workable = workshop ? workshop->workable.Get() : nullptr;
  SetActive(workers_select, workable && workable->workers_max > 0);
  house = shown ? shown->object().GetComponent<House>() : nullptr;
  // Clears what the previous building left, since it may have offered more products than this one.
  for (const auto& slot : slots) {
    if (slot) slot->Hide();
  }
  if (!workshop) return;
  std::size_t next = 0;
  // Products fill the slots by position; with 10 products and 8 slots the last two are not shown.
  for (CraftData* product : workshop->items) {
    if (next >= slots.size()) break;
    if (CraftSlot* slot = slots[next++].Get()) slot->SetSlot(product, 0);
  }
}

void FactoryPanel::OnUpdate(float frame_time) {
  SelectPanel::OnUpdate(frame_time);
  Factory* workshop = factory.Get();
  if (!visible) return;
  // A factory lost while its panel is open closes the panel here, ahead of the steps below, which
  // use the pointer unchecked.
  if (!workshop || !workshop->IsAlive()) {
    Hide(false);
    return;
  }
  if (IntSelector* selector = workers_select.Get(); selector && workshop->workable) {
    selector->value_max = workshop->workable->workers_max;
    selector->SetValue(workshop->workable->workers);
  }
  if (progress) {
    progress->value = workshop->progress;
    progress->value_max = workshop->GetProgressMax();
  }
  if (house) {
    SetLabel(population.Get(),
             fmt::format("{} / {}", Colonist::CountPopulation(), House::CountMaxPopulation()));
  }
  ShowProduct();
  ShowHitPoints();
  // Frame times add up until they pass half a second: with frames of 0.2 s the third one brings
  // 0.6 and refreshes the warning. Show does not reset the timer, so a newly shown building may
  // get its warning sooner than that.
  timer += frame_time;
  if (timer > kWarningSeconds) {
    timer = 0;
    UpdateWarning();
  }
}

// Relies on OnUpdate having just found the factory alive, and makes no null test of its own.
void FactoryPanel::ShowProduct() {
  Factory* workshop = factory.Get();
  CraftData* chosen = workshop->selected_item;
  SetActive(progress, chosen != nullptr);
  if (Engine::SceneObject* hint = choose_hint.Get()) {
    const bool shown = !chosen && !workshop->items.empty();
    if (hint->activeSelf() != shown) hint->SetActive(shown);
  }
  if (CraftSlot* shown = selected_item.Get()) {
    if (chosen) {
      shown->SetSlot(chosen, 0);
    } else {
      shown->Hide();
    }
  }
  std::string held;
  const Inventory* own = workshop->object().GetComponent<Inventory>();
  // The count is given for a product that is an item and lies in the building's own inventory. The
  // global inventory is passed over, as its count would be the colony's and not the workshop's.
  if (const auto* item = dynamic_cast<const ItemData*>(chosen);
      item && own && !own->global && own->HasItem(item, 1)) {
    held = std::to_string(own->CountItem(item));
  }
  SetLabel(quantity.Get(), held);
  for (const auto& slot : slots) {
    // Without the test for a choice, a slot whose item is null would match a null choice and light
    // up.
    if (slot) slot->SetHighlight(chosen && slot->GetItem() == chosen);
  }
}

void FactoryPanel::ShowHitPoints() {
  destructible = factory->object().GetComponent<Destructible>();
  if (Destructible* building = destructible.Get()) {
    SetConstructionHP(building);
  } else {
    SetActive(hp_progress, false);
  }
}

void FactoryPanel::SetConstructionHP(Destructible* building) {
  if (!building) return;
  BuildingHealthView view{value_text.Get(), hp_progress.Get(), &high_sprite, &low_sprite,
                          fix_button.Get()};
  view.Show(*building);
}

void FactoryPanel::ShowFixButton(bool show) {
  // The other widgets stay null, which is enough here because ShowFixButton touches the button
  // alone.
  BuildingHealthView view;
  view.fix_button = fix_button.Get();
  view.ShowFixButton(show);
}

void FactoryPanel::OnClickFixButton() {
  Factory* workshop = factory.Get();
  if (!workshop) return;
  RepairBuilding(workshop->object().GetComponent<Destructible>());
}

// A later check overwrites the text of an earlier one, so the population limit comes first in
// rank, then requirements, resources and workers. A workshop with no worker and too few materials
// therefore says that resources are missing. With no product chosen the text stays blank.
void FactoryPanel::UpdateWarning() {
  SetLabel(warning.Get(), "");
  Factory* workshop = factory.Get();
  CraftData* product = workshop ? workshop->selected_item : nullptr;
  if (!product) return;
  std::string shown;
  const Interactable* interact = workshop->object().GetComponent<Interactable>();
  // The quota does not matter here: the text appears when no character targets the building and it
  // hardly works by itself.
  if (Character::CountTargetingTarget(interact) == 0 && workshop->auto_work_speed < kNoAutoWork)
    shown = NoWorkerText();
  // The floor of 1 below makes an item_quantity of 0 count as a batch of one instead of a free
  // one.
  const Inventory* stock = Inventory::GetGlobal();
  // A batch is paid whole, so a stock that holds less than a batch's cost makes nothing.
  if (!stock || !stock->HasCraftCost(product, std::max(workshop->item_quantity, 1)))
    shown = MissingResourcesText();
  if (!product->HasRequirements()) shown = MissingRequirementsText();
  if (workshop->IsPopCap()) shown = PopulationLimitText();
  SetLabel(warning.Get(), shown);
}

void FactoryPanel::OnChangeWorkers(int value) {
  Factory* workshop = factory.Get();
  if (workshop && workshop->workable) workshop->workable->SetWorkerAmount(value);
}

void FactoryPanel::OnSelectItem(UISlot* slot) {
  Factory* workshop = factory.Get();
  auto* product_slot = dynamic_cast<CraftSlot*>(slot);
  if (!workshop || !product_slot) return;
  CraftData* product = product_slot->GetItem();
  // Clicking the chosen product again drops it, so one slot serves both to choose and to cancel.
  if (product != workshop->selected_item) {
    workshop->SelectItem(product);
  } else {
    workshop->UnselectItem();
  }
}

}  // namespace Vessaro
