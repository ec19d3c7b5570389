/*
 * Moves equipment between the colony stock, the save and the hero. The save records what each slot
 * holds; the slot icons and `HeroEquipment` follow it. A click on a line runs `SetEquip`, which
 * swaps items through the stock, and a click on a slot gives its item back. The first frame
 * subscribes to the tabs, builds the list of equipment definitions and restores the slots with
 * `InitPanel`, after which `RefreshPanel` fills both lists from the stock by group and tab filter.
 */
#include "ui/equipment/equipment_panel.h"

#include <string>
#include <utility>

#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/equipment/hero_equipment.h"
#include "ui/root/tab_filter.h"
#include "ui/root/the_ui.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

constexpr const char* kArmorGroup = "armor";
constexpr const char* kWeaponGroup = "weapon";
constexpr int kFirstHolster = 1;

std::vector<Engine::Handle<EquipmentLine>> CollectLines(Engine::SceneObject* content) {
  std::vector<Engine::Handle<EquipmentLine>> found;
  if (!content) return found;
  for (EquipmentLine* line : content->GetComponentsInChildren<EquipmentLine>(true))
    found.emplace_back(line);
  return found;
}

/// The equipment item a saved slot names, or null for an empty slot or an unknown id.
ItemEquipData* SavedItem(int index) {
  const SaveData* save = SaveData::Get();
  // A missing save, record or id each ends in null, so callers need a single check to treat the
  // slot as empty.
  const SaveEquipItemData* record = save ? save->GetEquip(index) : nullptr;
  if (!record || !record->equipId) return nullptr;
  return ItemEquipData::Get(*record->equipId);
}

// Does nothing for a null item, so an empty slot can be passed straight from `SavedItem`.
void ReturnToStock(ItemEquipData* item) {
  Inventory* stock = Inventory::GetGlobal();
  if (item && stock) stock->AddItem(item, 1);
}

}  // namespace

// ---- EquipmentLine ------------------------------------------------------------------------

void EquipmentLine::Describe(Engine::Schema<EquipmentLine>& schema) {
  schema.Field("icon", &EquipmentLine::icon)
      .Field("title", &EquipmentLine::title)
      .Field("amount", &EquipmentLine::amount)
      .Operation("OnButtonEquip", &EquipmentLine::OnButtonEquip);
}

void EquipmentLine::Hide() { object().SetActive(false); }

void EquipmentLine::SetLine(ItemEquipData* shown) {
  item = shown;
  if (!shown) return;
  if (icon) icon->SetSprite(shown->icon.path);
  if (title) title->SetText(shown->GetTitle());
  if (amount) {
    // Cleared first because the line is reused: an item not in stock would otherwise show the
    // count of the one before.
    amount->SetText("");
    const Inventory* stock = Inventory::GetGlobal();
    if (auto held = stock ? stock->GetItem(shown) : std::nullopt)
      amount->SetText(std::to_string(held->quantity));
  }
  object().SetActive(true);
}

void EquipmentLine::OnButtonEquip() {
  if (!item) return;
  const int index = EquipmentPanel::SlotOf(*item);
  // Items that belong to no slot on this screen, such as ammunition, make the button do nothing.
  if (index != EquipmentPanel::kNoSlot) SetEquip(index);
}

void EquipmentLine::SetEquip(int index) {
  SaveData* save = SaveData::Get();
  Inventory* stock = Inventory::GetGlobal();
  EquipmentPanel* panel = EquipmentPanel::Get();
  // The list may be up to a second old: an item spent since then is not there to put on.
  if (!item || !save || !stock || !stock->HasItem(item, 1)) return;
  // Checked before anything moves, so a slot the save does not have costs no item.
  if (index < 0 || index >= static_cast<int>(save->item_equips.size())) return;
  // The old item has to be read and returned before `SetEquip` overwrites the record that names
  // it. Swapping a worn helmet for another takes the old one's stock from 0 to 1 and the new one's
  // from 2 to 1. Putting on the item already worn adds one and takes one, leaving the stock
  // unchanged.
  ReturnToStock(SavedItem(index));
  // Updates the icon and the hero only; save and stock are changed here even when no panel exists.
  if (panel) panel->EquipItem(index, item);
  save->SetEquip(index, item->id);
  stock->AddItem(item, -1);
}

// ---- EquipmentSlot ------------------------------------------------------------------------

void EquipmentSlot::Describe(Engine::Schema<EquipmentSlot>& schema) {
  schema.Field("defaultIcon", &EquipmentSlot::defaultIcon)
      .Operation("OnButtonClick", &EquipmentSlot::OnButtonClick);
}

void EquipmentSlot::OnCreate() {
  if (auto* button = object().GetComponent<Engine::Button>())
    button->onClick.Subscribe(this, [this] { OnButtonClick(); });
}

Engine::UiImage* EquipmentSlot::Icon() const {
  Engine::SceneObject* found = object().FindChild("Icon");
  return found ? found->GetComponent<Engine::UiImage>() : nullptr;
}

// A slot object without an "Icon" child or an image on it is left alone.
void EquipmentSlot::ShowIcon(const Engine::SpriteRef& sprite) const {
  if (Engine::UiImage* image = Icon()) image->SetSprite(sprite.path);
}

void EquipmentSlot::OnButtonClick() {
  ShowIcon(defaultIcon);
  SaveData* save = SaveData::Get();
  if (save) {
    // The save still names the item here; clearing the record first would lose it instead of
    // returning it to the stock.
    ReturnToStock(SavedItem(index));
    save->SetEquip(index, {});
  }
  // Uses the plain removal, so a weapon slot emptied by hand stays empty rather than going back to
  // the default weapon.
  if (EquipmentPanel* panel = EquipmentPanel::Get()) panel->UnequipItem(index);
}

// ---- EquipmentPanel -----------------------------------------------------------------------

void EquipmentPanel::Describe(Engine::Schema<EquipmentPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("ArmorLinesContent", &EquipmentPanel::ArmorLinesContent)
      .Field("WeaponLinesContent", &EquipmentPanel::WeaponLinesContent)
      .Field("armor_empty_note", &EquipmentPanel::armor_empty_note)
      .Field("weapon_empty_note", &EquipmentPanel::weapon_empty_note)
      .Field("ArmorTabGroup", &EquipmentPanel::ArmorTabGroup)
      .Field("WeaponTabGroup", &EquipmentPanel::WeaponTabGroup)
      .Field("player_equipments", &EquipmentPanel::player_equipments);
}

// The numbers index `player_equipments`, the save's equipment records and
// `HeroEquipment::InventoryIds` alike, so changing one here would put saved items in the wrong
// slot.
int EquipmentPanel::SlotOf(const ItemEquipData& item) {
  switch (item.equip_slot) {
    // Holster 1 gives slot 0 and everything else slot 1, including the -1 that `HolsterOf` returns
    // for an empty path.
    case EquipSlot::Hand: return HeroEquipment::HolsterOf(item.template_) == kFirstHolster ? 0 : 1;
    case EquipSlot::Bow: return 2;
    case EquipSlot::Throw: return 3;
    case EquipSlot::Head: return 4;
    case EquipSlot::Body: return 5;
    case EquipSlot::Leg: return 6;
    case EquipSlot::Feet: return 7;
    case EquipSlot::Arm: return 8;
    case EquipSlot::Cape: return 9;
    case EquipSlot::Horse: return 10;
    case EquipSlot::None:
    case EquipSlot::Ammo:
    default: return kNoSlot;
  }
}

void EquipmentPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  armorLines = CollectLines(ArmorLinesContent.Get());
  weaponLines = CollectLines(WeaponLinesContent.Get());
}

void EquipmentPanel::OnFirstFrame() {
  UIPanel::OnFirstFrame();
  for (TabFilter* tab : TabFilter::GetAll(ArmorTabGroup))
    tab->onClick.Subscribe(this, [this](TabFilter* clicked) { OnClickArmorTab(clicked); });
  for (TabFilter* tab : TabFilter::GetAll(WeaponTabGroup))
    tab->onClick.Subscribe(this, [this](TabFilter* clicked) { OnClickWeaponTab(clicked); });
  equips.clear();
  // Built once here, so each refresh walks only equipment and not every item.
  for (ItemData* item : ItemData::ilist) {
    if (auto* equip = dynamic_cast<ItemEquipData*>(item)) equips.push_back(equip);
  }
  // The shared item list may have been reordered; the screen lists by the definitions' order.
  CraftData::SortDefinitions(equips);
  InitPanel();
}

// Brings slots and hero in line with the save without touching the stock, since saved items were
// already taken from it when they were put on.
void EquipmentPanel::InitPanel() {
  for (int i = 0; i < static_cast<int>(player_equipments.size()); ++i) {
    // `OnButtonClick` relies on this number; with the default 0 each button would empty the first
    // slot.
    if (EquipmentSlot* slot = GetSlot(i)) slot->index = i;
    // An id that names no equipment any more leaves the slot empty.
    if (ItemEquipData* saved = SavedItem(i)) {
      EquipItem(i, saved);
    } else {
      if (EquipmentSlot* slot = GetSlot(i)) slot->ShowIcon(slot->defaultIcon);
      // Unlike `UnequipItem`, this puts the default weapon back where the slot has one.
      UnequipItemInit(i);
    }
  }
}

// Gives null for an index out of range, an empty handle or an object without the component, so
// callers test just the result.
EquipmentSlot* EquipmentPanel::GetSlot(int index) const {
  if (index < 0 || index >= static_cast<int>(player_equipments.size())) return nullptr;
  Engine::SceneObject* object = player_equipments[index].Get();
  return object ? object->GetComponent<EquipmentSlot>() : nullptr;
}

// Shows the item in its slot and on the hero, leaving save and stock to the caller.
void EquipmentPanel::EquipItem(int index, ItemEquipData* item) {
  if (!item || index < 0 || index >= static_cast<int>(HeroEquipment::kSlots)) return;
  if (EquipmentSlot* slot = GetSlot(index)) slot->ShowIcon(item->icon);
  // The id is recorded for every slot, armour and horse included; `HeroEquipment::ShowPieces`
  // picks the visible model parts from it.
  HeroEquipment::InventoryIds[index] = item->id;
  HeroEquipment* hero = HeroEquipment::Get();
  // `Inventory` has one entry per default item, so only those slots hang a model. With four
  // entries, slot 3 hangs one and slot 4 gets just its id.
  if (hero && index < static_cast<int>(HeroEquipment::Inventory.size()))
    hero->AddItem(item->template_, index);
}

void EquipmentPanel::UnequipItem(int index) {
  if (index < 0 || index >= static_cast<int>(HeroEquipment::kSlots)) return;
  HeroEquipment::InventoryIds[index].clear();
  HeroEquipment* hero = HeroEquipment::Get();
  if (hero && index < static_cast<int>(HeroEquipment::Inventory.size())) hero->RemoveItem(index);
}

// Clears the id as `UnequipItem` does, but resets the weapon entry to its default instead of
// emptying it.
void EquipmentPanel::UnequipItemInit(int index) {
  if (index < 0 || index >= static_cast<int>(HeroEquipment::kSlots)) return;
  HeroEquipment::InventoryIds[index].clear();
  HeroEquipment* hero = HeroEquipment::Get();
  if (hero && index < static_cast<int>(HeroEquipment::Inventory.size()))
    hero->ResetInventorySlot(index);
}

void EquipmentPanel::Show(bool instant) {
  UIPanel::Show(instant);
  RefreshPanel();
}

void EquipmentPanel::Toggle(bool instant) {
  UIPanel::Toggle(instant);
  if (TheUI* root = TheUI::Get()) root->now_bottom_bar = BottomBar::Equip;
}

void EquipmentPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  timer += frame_time;
  if (timer <= kRefreshSeconds) return;
  timer = 0;
  RefreshPanel();
}

void EquipmentPanel::OnClickArmorTab(TabFilter* tab) {
  // A null tab clears the filter. The choice is kept in the panel, so timed refreshes go on using
  // it.
  armorFilter = tab ? tab->filter_group : nullptr;
  RefreshPanel();
}

void EquipmentPanel::OnClickWeaponTab(TabFilter* tab) {
  weaponFilter = tab ? tab->filter_group : nullptr;
  RefreshPanel();
}

void EquipmentPanel::RefreshPanel() {
  TabFilter::Select(ArmorTabGroup, armorFilter);
  TabFilter::Select(WeaponTabGroup, weaponFilter);
  // `FillLines` turns on only the lines it uses, so lines left from a longer list have to be
  // hidden first.
  for (auto* lines : {&armorLines, &weaponLines}) {
    for (auto& line : *lines) {
      if (line) line->Hide();
    }
  }
  // Without a stock `FillLines` also returns 0, so both notes show then as well.
  const bool no_armour = FillLines(armorLines, kArmorGroup, armorFilter) == 0;
  const bool no_weapon = FillLines(weaponLines, kWeaponGroup, weaponFilter) == 0;
  for (const auto& [note, shown] : {std::pair{armor_empty_note.Get(), no_armour},
                                    std::pair{weapon_empty_note.Get(), no_weapon}}) {
    if (note && note->activeSelf() != shown) note->SetActive(shown);
  }
}

std::size_t EquipmentPanel::FillLines(std::vector<Engine::Handle<EquipmentLine>>& lines,
                                      const char* group_id, const GroupData* filter) {
  const Inventory* stock = Inventory::GetGlobal();
  if (!stock) return 0;
  std::size_t next = 0;
  for (ItemEquipData* item : equips) {
    if (next >= lines.size()) break;
    // An item must be in the list's own group and also pass the tab's filter.
    if (!item->HasGroup(group_id) || !item->HasGroup(filter)) continue;
    const auto held = stock->GetItem(item);
    if (!held || held->quantity <= 0) continue;
    // The position is used up even if its line is gone, so the result counts positions rather than
    // lines drawn.
    if (EquipmentLine* line = lines[next++].Get()) line->SetLine(item);
  }
  return next;
}

}  // namespace Vessaro
