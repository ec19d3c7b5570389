/*
 * The panel fills itself from its children once in OnCreate, then redraws around one shared value,
 * city_selected. A click on a city button reaches OnClickSlot, which stores the slot's city and
 * calls RefreshDesc to write the labels, move the highlight and fill the loot slots. Opening the
 * panel hides the description until a city is clicked. Confirming passes the selected city to
 * ArmyManager and then starts loading that city's colony scene.
 */
#include "campaign/start/choose_start_city_panel.h"

#include "campaign/army/army_manager.h"
#include "campaign/map/city_slot.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "ui/loading/loading.h"
#include "ui/root/the_ui.h"
#include "ui/widgets/craft_slot.h"

namespace Vessaro {
namespace {

Engine::Label* LabelBelow(Engine::SceneObject* parent, std::string_view name) {
  Engine::SceneObject* child = parent ? parent->FindChild(name) : nullptr;
  return child ? child->GetComponent<Engine::Label>() : nullptr;
}

// A label that was not found in the scene is skipped, so a layout may leave out any of the texts.
void SetText(const Engine::Handle<Engine::Label>& label, std::string text) {
  if (Engine::Label* shown = label.Get()) shown->SetText(std::move(text));
}

}  // namespace

void ChooseStartCityPanel::Describe(Engine::Schema<ChooseStartCityPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("desc_group", &ChooseStartCityPanel::desc_group)
      .Operation("OnClickChooseOrigin", &ChooseStartCityPanel::OnClickChooseOrigin)
      .Operation("HideDesc", &ChooseStartCityPanel::HideDesc);
}

void ChooseStartCityPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  // Both lists are emptied before they are filled, so they hold just the children found in this
  // pass.
  city_slots.clear();
  for (CitySlotButton* button : object().GetComponentsInChildren<CitySlotButton>(true)) {
    city_slots.emplace_back(button);
    button->onClick.Subscribe(this, [this](CitySlot* slot) { OnClickSlot(slot); });
  }
  Engine::SceneObject* group = desc_group.Get();
  // Without the group or its "CityInfo" child, LabelBelow gets null and hands null on, which
  // leaves the five label handles empty.
  cityInfo = group ? group->FindChild("CityInfo") : nullptr;
  title = LabelBelow(cityInfo.Get(), "Title");
  desc = LabelBelow(cityInfo.Get(), "Desc");
  owner = LabelBelow(cityInfo.Get(), "Owner");
  defence = LabelBelow(cityInfo.Get(), "Defence");
  relationship = LabelBelow(cityInfo.Get(), "Relationship");
  loot_slot.clear();
  if (Engine::SceneObject* loots = group ? group->FindChild("Loots") : nullptr) {
    for (CraftSlot* slot : loots->GetComponentsInChildren<CraftSlot>(true))
      loot_slot.emplace_back(slot);
  }
}

void ChooseStartCityPanel::Toggle(bool instant) {
  if (visible) {
    Hide(instant);
  } else {
    Show(instant);
  }
  if (TheUI* root = TheUI::Get()) root->now_bottom_bar = BottomBar::Map;
}

void ChooseStartCityPanel::Show(bool instant) {
  UIPanel::Show(instant);
  HideDesc();
}

void ChooseStartCityPanel::OnClickSlot(CitySlot* slot) {
  city_selected = slot ? slot->GetCity() : nullptr;
  RefreshDesc();
}

void ChooseStartCityPanel::RefreshDesc() {
  Engine::SceneObject* group = desc_group.Get();
  if (!group) return;
  // The group's visibility follows the selection. With no city it is hidden and the method ends,
  // since there is nothing to write.
  group->SetActive(city_selected != nullptr);
  if (!city_selected) return;
  SetText(title, city_selected->GetTitle());
  SetText(desc, city_selected->GetDesc());
  if (MapManager::Get()) {
    SetText(owner, MapManager::GetCityOwner(city_selected));
    SetText(defence, std::to_string(MapManager::GetCityDefence(city_selected)));
    SetText(relationship, std::to_string(MapManager::GetCityRelationship(city_selected)));
  } else {
    // Blanked because the labels would otherwise keep the figures of the city shown before.
    SetText(owner, "");
    SetText(defence, "");
    SetText(relationship, "");
  }
  // The loops below touch only as many slots as there is loot, so what the last city left in the
  // others must be switched off first.
  for (auto& slot : loot_slot) {
    if (slot) slot->active = false;
  }
  for (auto& button : city_slots) {
    CitySlot* slot = button ? button->GetSlot() : nullptr;
    if (slot) slot->SetHighlight(slot->GetCity() == city_selected);
  }
  CityLootData loot = city_selected->GetCityLoot();
  // Items and fillers share this index, so fillers go on where the items stopped. With six slots,
  // two items and one filler, slots 0 and 1 take the items, slot 2 the filler, and 3 to 5 are left
  // inactive. Loot beyond the last slot is not shown.
  std::size_t next = 0;
  for (const auto& [item, quantity] : loot.items) {
    if (next >= loot_slot.size()) break;
    if (CraftSlot* slot = loot_slot[next++].Get()) slot->SetSlot(item, quantity);
  }
  for (const auto& [group_data, quantity] : loot.fillers) {
    if (next >= loot_slot.size()) break;
    if (CraftSlot* slot = loot_slot[next++].Get()) slot->SetSlot(group_data, quantity);
  }
}

void ChooseStartCityPanel::HideDesc() {
  for (auto& button : city_slots) {
    if (CitySlot* slot = button ? button->GetSlot() : nullptr) slot->SetHighlight(false);
  }
  if (Engine::SceneObject* group = desc_group.Get()) group->SetActive(false);
}

void ChooseStartCityPanel::OnClickChooseOrigin() {
  if (!city_selected) return;
  // The origin is set before the load begins, so it is already in place whatever the load brings
  // up.
  ArmyManager::SetOriginCity(city_selected);
  OnAsynLoadScene(city_selected->ColonySceneName);
}

void ChooseStartCityPanel::OnAsynLoadScene(const std::string& sceneName) {
  Loading::Begin(sceneName);
}

}  // namespace Vessaro
