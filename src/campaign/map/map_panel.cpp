/*
 * Runs the world map screen: choosing a city fills its description, and the buttons then act on
 * that choice. Creation finds the widgets and subscribes to clicks; later steps share
 * city_selected and, for gifts, giftSelected. City state is read and changed through MapManager,
 * after which RefreshDesc redraws the description and decides which buttons fit. Attacks and raids
 * change diplomacy, save the game and load the battle scene. Gifts trade goods from the global
 * inventory for liking. Widgets that were not found stay as empty handles, which the drawing
 * helpers ignore.
 */
#include "campaign/map/map_panel.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "campaign/army/army_manager.h"
#include "campaign/map/city_slot.h"
#include "campaign/map/gift_slots.h"
#include "campaign/map/image_drap.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/game/scene_nav.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text_field.h"
#include "ui/loading/loading.h"
#include "ui/root/the_ui.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

// Marching costs liking at once, before the battle is fought, and a conquest costs twice as much
// as a raid.
constexpr int kConquestRelationship = -10;
constexpr int kRaidRelationship = -5;
constexpr int kAllyRelationship = 100;
/// A city at war with a defence above this refuses peace while it dislikes the player.
constexpr int kPeaceDefence = 5;
/// A city can be raided while its defence is above this share of its full defence.
constexpr double kRaidableShare = 0.4;
/// Gifts change a relationship by at most its whole span; larger products are cut to it.
constexpr long long kGiftCap = 200;

void SetShown(Engine::SceneObject* object, bool shown) {
  // Accepts null, so callers can pass a handle's Get() unchecked, and leaves an object alone that
  // is already in the wanted state.
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetText(Engine::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

CityData* Home() { return ArmyManager::OriginCityForRecord(); }

bool HomeAllied(const CityData* city) { return Home() && MapManager::IsAlly(Home(), city); }

bool HomeAtWar(const CityData* city) { return Home() && MapManager::IsWaring(Home(), city); }

/// The titles of the listed cities, each followed by a blank.
std::string Titles(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) {
    const CityData* city = CityData::Get(id);
    // An id without a definition is shown as the id itself.
    text += (city ? city->GetTitle() : id) + " ";
  }
  return text;
}

/// A whole number written out in full, or nothing.
std::optional<long long> WholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12" gives 12, while "12a" stops early and gives nothing, as
  // do an empty text and a number too large for the type. "-3" is accepted, so the caller has to
  // check the sign.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

MapPanel::Links& MapPanel::links() {
  // Created on first use and shared by all callers; the reference lets another screen fill in the
  // entries.
  static Links links;
  return links;
}

void MapPanel::Describe(Engine::Schema<MapPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("desc_group", &MapPanel::desc_group)
      .Field("gift_group", &MapPanel::gift_group)
      .Field("tips_group", &MapPanel::tips_group)
      .Field("btn_ally", &MapPanel::btn_ally)
      .Field("btn_trade", &MapPanel::btn_trade)
      .Field("btn_peace", &MapPanel::btn_peace)
      .Field("btn_attack", &MapPanel::btn_attack)
      .Field("BtnRobe", &MapPanel::BtnRobe)
      .Field("GiftItems", &MapPanel::GiftItems)
      .Field("map", &MapPanel::map)
      .Operation("OnClickAttack", &MapPanel::OnClickAttack)
      .Operation("OnClickRobe", &MapPanel::OnClickRobe)
      .Operation("OnClickTrade", &MapPanel::OnClickTrade)
      .Operation("OnClickAlly", &MapPanel::OnClickAlly)
      .Operation("OnClickPeace", &MapPanel::OnClickPeace)
      .Operation("OnClickGift", &MapPanel::OnClickGift)
      .Operation("OnClickGiftConfirm", &MapPanel::OnClickGiftConfirm)
      .Operation("OnClickGiftRefuse", &MapPanel::OnClickGiftRefuse)
      .Operation("OnClickChooseOrigin", &MapPanel::OnClickChooseOrigin)
      .Operation("OnClickCloseTips", &MapPanel::OnClickCloseTips)
      .Operation("OnScaleMap", &MapPanel::OnScaleMap);
}

// Creation and lookup.

void MapPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  FindCityButtons();
  FindDescription();
  SetShown(gift_group.Get(), false);
  SetShown(tips_group.Get(), false);
  FindGiftSlots();
  // The authored size is taken before the slider is connected, because OnScaleMap computes every
  // zoom from it.
  if (map) map_size_ = map->size();
  // The chart's zoom slider is the panel's only one.
  if (auto* zoom = object().GetComponentInChildren<Engine::Slider>(true))
    zoom->onValueChanged.Subscribe(this, [this](float value) { OnScaleMap(value); });
}

void MapPanel::OnFirstFrame() { giftItems = GiftGoods(); }

void MapPanel::FindCityButtons() {
  for (CitySlotButton* button : object().GetComponentsInChildren<CitySlotButton>(true)) {
    city_slots.emplace_back(button);
    button->onClick.Subscribe(this, [this](CitySlot* slot) { OnClickSlot(slot); });
  }
  MarkHomeCity();
}

// The home city may be known only once the colony has started (a game continued from the start
// menu), so the mark is set again whenever the map opens.
void MapPanel::MarkHomeCity() {
  const CityData* home = Home();
  const SaveData* data = SaveData::Get();
  const std::optional<std::string>* saved = data ? &data->start_city_id : nullptr;
  for (auto& button : city_slots) {
    if (!button || !button->city) continue;
    const std::string& id = button->city->id;
    // Either source is enough: the army's record or the save's starting city. Marks are only ever
    // added here, not taken away.
    if ((home && home->id == id) || (saved && *saved && **saved == id)) button->SetOriginCity();
  }
}

void MapPanel::FindDescription() {
  Engine::SceneObject* group = desc_group.Get();
  if (!group) return;
  if (Engine::SceneObject* loots = group->FindChild("Loots")) {
    for (CraftSlot* slot : loots->GetComponentsInChildren<CraftSlot>(true))
      loot_slot.emplace_back(slot);
  }
  Engine::SceneObject* info = group->FindChild("CityInfo");
  Engine::SceneObject* top = group->FindChild("TopCityInfo");
  cityInfo = info;
  cityInfoTop = top;
  // A missing parent or child gives null, so a layout without that label simply shows no such
  // text.
  auto label = [](Engine::SceneObject* parent, std::string_view name) -> Engine::Label* {
    Engine::SceneObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->GetComponent<Engine::Label>() : nullptr;
  };
  cityTitle = label(top, "CityTitle");
  desc = label(info, "Desc");
  owner = label(info, "Owner");
  defence = label(info, "Defence");
  relationship = label(info, "Relationship");
  ally = label(info, "Ally");
  war = label(info, "War");
  if (top) {
    if (Engine::SceneObject* icon = top->FindChild("CityIcon"))
      cityIcon = icon->GetComponent<Engine::UiImage>();
    cityPeaceStateBG = top->FindChild("CityPeaceState");
    cityFightStateBG = top->FindChild("CityFightState");
  }
  if (Engine::SceneObject* gifts = gift_group.Get()) {
    gifiCountInput = gifts->GetComponentInChildren<Engine::TextField>(true);
    // OnClickGiftConfirm shows the first warning when too little is held and the second when no
    // gift is chosen.
    warn1 = gifts->FindDescendant("Warn1");
    warn2 = gifts->FindDescendant("Warn2");
  }
}

void MapPanel::FindGiftSlots() {
  if (!GiftItems) return;
  for (GiftItemSlot* slot : GiftItems->GetComponentsInChildren<GiftItemSlot>(true)) {
    giftItemSlots.emplace_back(slot);
    slot->onClick.Subscribe(this, [this](UISlot* clicked) { OnClickGiftSlot(clicked); });
  }
}

// Showing.

void MapPanel::Toggle(bool instant) {
  if (visible) {
    Hide(instant);
  } else {
    Show(instant);
  }
  if (TheUI* root = TheUI::Get()) root->now_bottom_bar = BottomBar::Map;
}

void MapPanel::Show(bool instant) {
  UIPanel::Show(instant);
  MarkHomeCity();
  // Owners change while the colony plays (a rebellion), and every seal shows its owner's.
  for (auto& button : city_slots) {
    CitySlot* slot = button ? button->GetSlot() : nullptr;
    if (slot && button->city) slot->SetSlot(button->city);
  }
  // The map opens without a description, but city_selected keeps its value until the next click on
  // a city.
  HideDesc();
}

void MapPanel::HideDesc() {
  for (auto& button : city_slots) {
    if (CitySlot* slot = button ? button->GetSlot() : nullptr) slot->SetHighlight(false);
  }
  SetShown(desc_group.Get(), false);
}

void MapPanel::OnClickSlot(CitySlot* slot) {
  // A null slot clears the choice, and RefreshDesc then hides the description.
  city_selected = slot ? slot->GetCity() : nullptr;
  RefreshDesc();
}

void MapPanel::RefreshDesc() {
  if (!desc_group) return;
  CityData* city = city_selected;
  SetShown(desc_group.Get(), city != nullptr);
  if (!city) return;

  // An owner id that matches no city leaves this null: the raw id is then shown as the owner, and
  // the city's own icon replaces the owner's.
  const CityData* owner_city = CityData::Get(MapManager::GetCityOwner(city));
  SetText(cityTitle.Get(), city->GetTitle());
  if (cityIcon) cityIcon->SetSprite((owner_city ? owner_city : city)->icon.path);
  SetText(desc.Get(), city->GetDesc());
  SetText(owner.Get(), owner_city ? owner_city->GetTitle() : MapManager::GetCityOwner(city));
  SetText(defence.Get(), std::to_string(MapManager::GetCityDefence(city)));
  SetText(relationship.Get(), std::to_string(MapManager::GetCityRelationship(city)));
  SetText(ally.Get(), Titles(MapManager::GetAlly(city)));
  SetText(war.Get(), Titles(MapManager::GetWaring(city)));
  ShowButtons(city);

  for (auto& button : city_slots) {
    // Visits every button, so the highlight of the city chosen before goes out in the same pass.
    if (CitySlot* slot = button ? button->GetSlot() : nullptr)
      slot->SetHighlight(slot->GetCity() == city);
  }
  FillLoot(city);
}

void MapPanel::ShowButtons(CityData* city) {
  const int liking = MapManager::GetCityRelationship(city);
  // Without a home city this is false, and the city is shown as at peace.
  const bool at_war = HomeAtWar(city);
  SetShown(btn_ally.Get(), liking >= kAllyRelationship && !HomeAllied(city));
  SetShown(btn_trade.Get(), liking > 0 && !at_war);
  SetShown(btn_peace.Get(), at_war);
  SetShown(cityFightStateBG.Get(), at_war);
  SetShown(cityPeaceStateBG.Get(), !at_war);
  // With a full defence of 10 the limit is 4, so a raid is offered at a defence of 5 but not at 4.
  SetShown(BtnRobe.Get(), MapManager::GetCityDefence(city) > kRaidableShare * city->maxDefence);
}

void MapPanel::FillLoot(CityData* city) {
  for (auto& slot : loot_slot) {
    if (slot) slot->Hide();
  }
  CityLootData loot = city->GetCityLoot();
  std::size_t next = 0;
  // Hands out the slots in order, passing over those that no longer exist, and returns null once
  // they run out.
  auto next_slot = [&]() -> CraftSlot* {
    while (next < loot_slot.size()) {
      if (CraftSlot* slot = loot_slot[next++].Get()) return slot;
    }
    return nullptr;
  };
  // Items come before fillers, so fillers are the first to be cut. With 4 slots, 3 items and 2
  // fillers, one filler is shown.
  for (auto& [item, count] : loot.items) {
    CraftSlot* slot = next_slot();
    if (!slot) return;
    slot->SetSlot(item, count);
  }
  for (auto& [group, count] : loot.fillers) {
    CraftSlot* slot = next_slot();
    if (!slot) return;
    slot->SetSlot(group, count);
  }
}

// Actions on the chosen city.

void MapPanel::OnClickAttack() { MarchOn(true); }

void MapPanel::OnClickRobe() { MarchOn(false); }

void MapPanel::MarchOn(bool conquest) {
  CityData* city = city_selected;
  ArmyManager* army = ArmyManager::Get();
  if (!city || !army) return;
  // The army leaves and the game is saved before the battle; with nowhere to fight, it would
  // be lost on the way.
  const std::string battle = city->GetBattleScene();
  if (!SceneNav::DoSceneExist(battle)) {
    Engine::Log::Warning("Scene don't exist: {}", battle);
    return;
  }
  // From here on state changes, so every test that can call off the march has to stand above. The
  // target and the kind of march are set before the save and the scene change.
  army->SetTargetCity(city);
  ArmyManager::isConquer = conquest;
  MapManager::AddCityRelationship(city, conquest ? kConquestRelationship : kRaidRelationship);
  if (CityData* home = Home()) {
    if (conquest) {
      // AddWar ends an alliance by itself and draws in allies. Home is passed first, which spares
      // both sides the loss of defence. A raid only breaks the alliance and declares no war.
      MapManager::AddWar(home, city);
    } else if (MapManager::IsAlly(home, city)) {
      MapManager::BreakAlly(home, city);
    }
  }
  // Saved after the diplomacy and before loading, so the save already holds the lost liking and
  // any new war.
  if (TheGame* game = TheGame::Get()) game->Save();
  OnAsynLoadScene(battle);
}

void MapPanel::OnClickTrade() {
  CityData* city = city_selected;
  // The link is tested before pausing: with no market to open, nothing would clear the pause.
  if (!city || MapManager::GetCityRelationship(city) < 0 || !links().show_city_market) return;
  // The market clears the pause when it closes.
  if (TheGame* game = TheGame::Get()) game->PauseScript();
  links().show_city_market(city);
}

void MapPanel::OnClickAlly() {
  if (!city_selected || !Home()) return;
  // Liking is not tested here; ShowButtons offers the alliance only from 100 upwards.
  MapManager::AddAlly(Home(), city_selected);
  RefreshDesc();
}

void MapPanel::OnClickPeace() {
  CityData* city = city_selected;
  if (!city) return;
  // Both conditions are needed to refuse. At a liking of -10, a defence of 6 refuses and 5
  // accepts; at a liking of 0 any defence accepts.
  if (MapManager::GetCityRelationship(city) < 0 &&
      MapManager::GetCityDefence(city) > kPeaceDefence) {
    SetShown(tips_group.Get(), true);
    return;
  }
  if (Home()) MapManager::StopWar(Home(), city);
  RefreshDesc();
}

void MapPanel::OnClickCloseTips() { SetShown(tips_group.Get(), false); }

void MapPanel::OnClickChooseOrigin() {
  CityData* city = city_selected;
  if (!city) return;
  // Set before loading begins, so the choice is already recorded when the colony's scene starts.
  ArmyManager::SetOriginCity(city);
  OnAsynLoadScene(city->ColonySceneName);
}

void MapPanel::OnAsynLoadScene(const std::string& sceneName) {
  if (!sceneName.empty()) Loading::Begin(sceneName);
}

// Gifts.

void MapPanel::OnClickGift() {
  // The choice names a slot, not a good, and stock may have changed since the last opening, so an
  // old choice could now point at a different good.
  giftSelected = nullptr;
  SetShown(gift_group.Get(), true);
  SetShown(warn1.Get(), false);
  SetShown(warn2.Get(), false);
  CityGiftRefresh();
}

void MapPanel::CityGiftRefresh() {
  for (auto& slot : giftItemSlots) {
    if (slot) slot->Hide();
  }
  Inventory* stock = Inventory::GetGlobal();
  std::size_t next = 0;
  for (ItemData* item : giftItems) {
    // Without an inventory nothing is held, so all slots stay hidden.
    if (!item || !stock) continue;
    const int held = stock->CountItem(item);
    // Goods not held leave no gap: with counts of 3, 0 and 5, the first and third goods fill the
    // first two slots.
    if (held < 1) continue;
    if (next >= giftItemSlots.size()) break;
    GiftItemSlot* slot = giftItemSlots[next++].Get();
    if (!slot) continue;
    slot->SetSlot(item, held, true);
    // Set on every refresh, so the slot chosen before loses its mark when another is picked.
    slot->SetSelected(slot == giftSelected.Get());
  }
}

void MapPanel::OnClickGiftSlot(UISlot* islot) {
  auto* slot = dynamic_cast<GiftItemSlot*>(islot);
  // A second click on the chosen slot takes the choice back, as does a click on a slot without a
  // good.
  if (!slot || !slot->GetItem() || slot == giftSelected.Get()) {
    giftSelected = nullptr;
  } else {
    giftSelected = slot;
  }
  CityGiftRefresh();
}

void MapPanel::OnClickGiftConfirm() {
  GiftItemSlot* chosen = giftSelected.Get();
  if (!chosen) {
    SetShown(warn2.Get(), true);
    return;
  }
  ItemData* item = chosen->GetItem();
  CityData* city = city_selected;
  if (!item || !city || !gifiCountInput) return;
  std::optional<long long> count = WholeNumber(gifiCountInput->text());
  // Only a real gift changes anything: no count, zero or less neither takes goods nor gives
  // liking.
  if (!count || *count < 1) return;
  Inventory* stock = Inventory::GetGlobal();
  // The range is tested before the cast: a count of 3000000000 would not fit 32 bits, and it ends
  // in the same warning as too little stock.
  const bool held = stock && *count <= std::numeric_limits<std::int32_t>::max() &&
                    stock->HasItem(item, static_cast<std::int32_t>(*count));
  if (!held) {
    SetShown(warn1.Get(), true);
    return;
  }
  const auto* gift = dynamic_cast<const ItemUseData*>(item);
  // A good worth 3 given 50 times adds 150, and given 100 times is cut from 300 to 200, still
  // enough to go from -100 to 100. An item that is not an ItemUseData counts as 0: it is taken
  // without changing the liking.
  const long long liking = std::clamp(*count * (gift ? gift->gift : 0), -kGiftCap, kGiftCap);
  MapManager::AddCityRelationship(city, static_cast<int>(liking));
  // Goods are removed by adding a negative count; HasItem has confirmed above that the amount is
  // there.
  stock->AddItem(item, -static_cast<std::int32_t>(*count));
  SetShown(gift_group.Get(), false);
  // The new liking can bring up the trade or alliance button, so the description is redrawn.
  RefreshDesc();
}

void MapPanel::OnClickGiftRefuse() { SetShown(gift_group.Get(), false); }

// The chart.

void MapPanel::OnScaleMap(float scale) {
  if (!map) return;
  // A slider value of 1 gives full size, 0.5 three quarters and 0 half.
  const float s = scale * 0.5f + 0.5f;
  // Scaled from the authored size, not the current one, so repeated zooming does not add up.
  map->SetSize(map_size_ * s);
  // Undoes any earlier drag, since a chart that is not at full size cannot be dragged back.
  map->SetPosition(glm::vec2(0));
  const glm::vec3 full(1);
  const glm::vec3 scaled(s);
  const glm::vec3 apart = scaled - full;
  if (auto* drag = map->object().GetComponent<ImageDrap>())
    drag->SetEnabled(glm::dot(apart, apart) < 1e-10f);
}

}  // namespace Vessaro
