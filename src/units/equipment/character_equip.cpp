/*
 * Moves items between a unit's inventory and a separate equipment record in the save, sums the
 * bonuses of what the unit wears, and keeps the models on its body in step. Equipping and
 * unequipping change only the records; OnUpdate later compares the equipment record and the active
 * tools with the models shown, and creates or removes the difference. Each model then places
 * itself on its attachment point in the late update. Default items come from their own list rather
 * than the record, yet they count toward bonuses and can be shown as tools. OnCreate must run
 * first, since it collects the components and attachment points the rest looks up.
 */
#include "units/equipment/character_equip.h"

#include <algorithm>

#include "core/definitions/item_data.h"
#include "core/ids/unique_id.h"
#include "core/presentation/effects.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/movement/character_anim.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/selection/selectable.h"

namespace Vessaro {

// Attachment points and models.

void EquipAttach::Describe(Engine::Schema<EquipAttach>& schema) {
  schema.Field("slot", &EquipAttach::slot).Field("scale", &EquipAttach::scale);
}

// The lookup goes up the hierarchy once, at creation, so the point must already sit under its unit
// by then.
void EquipAttach::OnCreate() { character = object().GetComponentInParent<Character>(); }

Character* EquipAttach::GetCharacter() const { return character.Get(); }

void EquipItem::Describe(Engine::Schema<EquipItem>& schema) {
  schema.Field("slot", &EquipItem::slot)
      .Field("child_left", &EquipItem::child_left)
      .Field("child_right", &EquipItem::child_right)
      // Models follow their units after every other update.
      .Priority(100);
}

// Keeps the authored scale, because the late update overwrites the local scale every frame.
// Multiplying the current scale instead would compound: with an attachment scale of 2, a model
// would double each frame.
void EquipItem::OnFirstFrame() { start_scale = object().transform().localScale(); }

void EquipItem::OnLateUpdate(float) {
  const EquipAttach* point = target.Get();
  // Also reached when AddVisibleItem found no attachment point for the model's slot: the model is
  // made, then removed here at its first late update.
  if (!point) {
    object().Destroy();
    return;
  }
  auto follow = [this](Engine::SceneObject& part, const EquipAttach& attach) {
    const Engine::Transform& from = attach.object().transform();
    part.transform().SetPositionAndRotation(from.position(), from.rotation());
    part.transform().SetLocalScale(attach.scale * start_scale);
  };
  follow(object(), *point);
  // The side parts are placed after the main object; if they are its children, moving it
  // afterwards would carry them off their points.
  if (Engine::SceneObject* right = child_right.Get(); right && target_right) {
    follow(*right, *target_right);
  }
  if (Engine::SceneObject* left = child_left.Get(); left && target_left) {
    follow(*left, *target_left);
  }
}

Character* EquipItem::GetCharacter() const {
  const EquipAttach* point = target.Get();
  return point ? point->GetCharacter() : nullptr;
}

void EquipWeapon::Describe(Engine::Schema<EquipWeapon>& schema) {
  schema.Base<EquipItem>()
      .Field("attack_animation", &EquipWeapon::attack_animation)
      .Field("gather_animation", &EquipWeapon::gather_animation)
      .Field("windup", &EquipWeapon::windup)
      .Field("windout", &EquipWeapon::windout);
}

// The unit's equipment.

void CharacterEquip::Describe(Engine::Schema<CharacterEquip>& schema) {
  schema.Field("starting_items", &CharacterEquip::starting_items)
      .Field("default_items", &CharacterEquip::default_items);
}

void CharacterEquip::OnCreate() {
  Engine::SceneObject& self = object();
  character = self.GetComponent<Character>();
  inventory = self.GetComponent<Inventory>();
  uid = self.GetComponent<UniqueID>();
  animator = self.GetComponentInChildren<CharacterAnim>(true);
  equip_attachments.clear();
  for (EquipAttach* point : self.GetComponentsInChildren<EquipAttach>(false)) {
    equip_attachments.emplace_back(point);
  }
  attachments_fx.clear();
  for (AttachFX* point : self.GetComponentsInChildren<AttachFX>(true)) {
    attachments_fx.emplace_back(point);
  }
  // Has to follow the loop above, because GetAttachFX searches attachments_fx. The load starts
  // hidden, and UpdateCarry shows it when there is cargo.
  carry_mesh = GetAttachFX("carry");
  if (Engine::SceneObject* load = carry_mesh.Get()) load->SetActive(false);
}

void CharacterEquip::OnFirstFrame() {
  SaveData* save = SaveData::Get();
  // An existing record means the unit was equipped before, for example in a loaded game, so the
  // starting items are not equipped again over the player's later changes.
  if (!save || save->HasInventory(GetEquipUID())) return;
  // This moves items and does not create them: a starting item the inventory does not hold is
  // skipped by EquipItem.
  for (ItemEquipData* item : starting_items) EquipItem(inventory.Get(), item);
}

std::string CharacterEquip::GetEquipUID() const { return EquipKey(); }

const std::string& CharacterEquip::EquipKey() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kNone;
  if (!HasUID()) return kNone;
  // A unit id of "guard7" gives "guard7_equip". The key is rebuilt on first use and whenever the
  // id differs from the one it was built from.
  if (equip_key.empty() || equip_key_uid != uid->uid) {
    equip_key_uid = uid->uid;
    equip_key = uid->uid + "_equip";
  }
  return equip_key;
}

bool CharacterEquip::HasUID() const { return uid && uid->HasUID(); }

// Needs a current save. The result is the live record, so adding to it or taking from it is what
// equips or unequips an item.
InventoryData& CharacterEquip::EquipData() const {
  return SaveData::Get()->GetInventory(EquipKey(), record_cache);
}

// Equipping.

void CharacterEquip::EquipItem(ItemEquipData* item) { EquipItem(inventory.Get(), item); }

void CharacterEquip::EquipItem(Inventory* from, ItemEquipData* item) {
  if (!from || !item || item->equip_slot == EquipSlot::None || !from->HasItem(item, 1)) return;
  // The slot is cleared before the stack is counted. Take ammunition with a stack of 20, 5
  // equipped and 10 held: once the 5 are back, min(15, 20) = 15 are equipped. Counting first would
  // give 10. An empty slot yields null, which UnequipItem ignores.
  UnequipItem(from, GetEquippedItem(item->equip_slot));
  const int n = GetEquipStack(from->SData(), item);
  EquipData().AddItem(item->id, n);
  from->AddItem(item, -n);
}

void CharacterEquip::UnequipItem(ItemEquipData* item) { UnequipItem(inventory.Get(), item); }

void CharacterEquip::UnequipItem(EquipSlot slot) { UnequipItem(inventory.Get(), slot); }

void CharacterEquip::UnequipItem(Inventory* to, ItemEquipData* item) {
  if (!to || !item) return;
  InventoryData& record = EquipData();
  if (record.GetQuantity(item->id) < 1) return;
  // Counted from the equipment record here, where EquipItem counts from the source inventory. It
  // must be read before the subtraction below, which changes the quantity it depends on.
  const int n = GetEquipStack(record, item);
  record.AddItem(item->id, -n);
  to->AddItem(item, n);
}

void CharacterEquip::UnequipItem(Inventory* to, EquipSlot slot) {
  UnequipItem(to, GetEquippedItem(slot));
}

// Ammunition moves as a stack, other equipment one piece at a time. With an equip_stack of 20, a
// record holding 30 gives 20 and one holding 12 gives 12.
int CharacterEquip::GetEquipStack(const InventoryData& record, const ItemEquipData* item) {
  const auto* ammo = dynamic_cast<const ItemProjData*>(item);
  if (!ammo) return 1;
  return std::min(record.GetQuantity(ammo->id), ammo->equip_stack);
}

// The record.

namespace {

// Visits entries in record order, skipping ids that are not equipment, and stops as soon as visit
// returns true.
template <typename Visit>
void ForEachEquipEntry(const InventoryData& record, Visit visit) {
  for (const auto& [id, quantity] : record.items) {
    if (ItemEquipData* item = ItemEquipData::Get(id)) {
      if (visit(*item, quantity)) return;
    }
  }
}

}  // namespace

ItemEquipData* CharacterEquip::GetEquippedItem(EquipSlot slot) const {
  ItemEquipData* found = nullptr;
  ForEachEquipEntry(EquipData(), [&](ItemEquipData& item, int) {
    if (item.equip_slot != slot) return false;
    found = &item;
    return true;
  });
  return found;
}

ItemEquipData* CharacterEquip::GetEquippedItem(const GroupData* group) const {
  ItemEquipData* found = nullptr;
  ForEachEquipEntry(EquipData(), [&](ItemEquipData& item, int) {
    if (!item.HasGroup(group)) return false;
    found = &item;
    return true;
  });
  return found;
}

// Looks ids up as plain ItemData, so the result may include entries that are not equipment;
// UpdateVisibleItems filters them with a cast.
std::vector<ItemSet> CharacterEquip::GetEquippedItems() const {
  std::vector<ItemSet> found;
  for (const auto& [id, quantity] : EquipData().items) {
    if (ItemData* item = ItemData::Get(id)) found.push_back(ItemSet{item, quantity});
  }
  return found;
}

// The inner visitor returns false so that the walk never stops early. Default items are passed on
// untested, so a visitor that dereferences its argument must check for null.
template <typename Visit>
void CharacterEquip::ForEachItem(Visit visit) const {
  for (ItemEquipData* item : default_items) visit(item);
  ForEachEquipEntry(EquipData(), [&](ItemEquipData& item, int) {
    visit(&item);
    return false;
  });
}

std::vector<ItemEquipData*> CharacterEquip::GetItems() const {
  std::vector<ItemEquipData*> found;
  ForEachItem([&](ItemEquipData* item) { found.push_back(item); });
  return found;
}

bool CharacterEquip::HasEquip(const GroupData* group) const {
  return GetEquippedItem(group) != nullptr;
}

// Reads the record alone: an item that is only in default_items does not count as equipped.
bool CharacterEquip::HasEquippedItem(const ItemEquipData* item) const {
  return item && EquipData().GetQuantity(item->id) > 0;
}

float CharacterEquip::GetEquipBonus(BonusType bonus, Interactable* target,
                                    CraftData* itarget) const {
  float sum = 0;
  ForEachItem([&](const ItemEquipData* item) {
    if (!item || item->bonus != bonus) return;
    // With neither target given, every item of this bonus type counts. Otherwise the item's
    // bonus_target group must match either target, or be unset. Say one item gives 0.2 with no
    // group and another 0.5 for one group: a target in that group gets 0.7, a target outside it
    // 0.2, and a call without targets 0.7.
    bool applies = !target && !itarget;
    if (!applies && target) {
      const Selectable* selectable = target->GetSelectable();
      applies = selectable && selectable->HasGroup(item->bonus_target);
    }
    if (!applies && itarget) applies = itarget->HasGroup(item->bonus_target);
    if (!item->bonus_target) applies = true;
    if (applies) sum += item->bonus_value;
  });
  return sum;
}

// Quantity plays no part: a stack of 20 with an attack_damage of 3 adds 3, not 60.
int CharacterEquip::GetEquipAttackBonus() const {
  int sum = 0;
  ForEachItem([&](const ItemEquipData* item) { sum += item ? item->attack_damage : 0; });
  return sum;
}

int CharacterEquip::GetEquipArmorBonus() const {
  int sum = 0;
  ForEachItem([&](const ItemEquipData* item) { sum += item ? item->armor : 0; });
  return sum;
}

EquipAttach* CharacterEquip::GetEquipAttachment(EquipSlot slot) const {
  if (slot == EquipSlot::None) return nullptr;
  for (const auto& point : equip_attachments) {
    if (point && point->slot == slot) return point.Get();
  }
  return nullptr;
}

// The return type is qualified because inside this class the plain name EquipItem means the
// method. Of several models in one slot, the one shown first wins.
Vessaro::EquipItem* CharacterEquip::GetEquipItemObject(EquipSlot slot) const {
  if (slot == EquipSlot::None) return nullptr;
  for (const std::string& id : visible_order) {
    auto found = visible_items.find(id);
    if (found == visible_items.end()) continue;
    Vessaro::EquipItem* model = found->second.Get();
    if (model && model->slot == slot) return model;
  }
  return nullptr;
}

Engine::SceneObject* CharacterEquip::GetAttachFX(const std::string& id) const {
  for (const auto& point : attachments_fx) {
    if (point && point->id == id) return &point->object();
  }
  return nullptr;
}

ItemEquipData* CharacterEquip::GetDefaultItem(const GroupData* group) const {
  for (ItemEquipData* item : default_items) {
    if (item && item->HasGroup(group)) return item;
  }
  return nullptr;
}

// Tools.

void CharacterEquip::ShowTool(GroupData* group) {
  // A group is listed at most once, so a single HideTool ends it however often ShowTool was
  // called.
  if (group && !IsToolVisible(group)) active_tools.push_back(group);
}

void CharacterEquip::HideTool(GroupData* group) { std::erase(active_tools, group); }

bool CharacterEquip::IsToolVisible(GroupData* group) const {
  return std::find(active_tools.begin(), active_tools.end(), group) != active_tools.end();
}

// Shown models.

void CharacterEquip::OnUpdate(float) {
  Character* unit = character.Get();
  if (!unit || !unit->GetInventory()) return;
  UpdateVisibleItems();
  UpdateCarry();
}

void CharacterEquip::UpdateVisibleItems() {
  // The lists are kept between frames, so that a pass that changes nothing allocates nothing.
  std::vector<const ItemEquipData*>& shown = shown_scratch;
  std::vector<EquipSlot>& taken = taken_scratch;
  shown.clear();
  taken.clear();
  auto slot_free = [&](EquipSlot slot) {
    return std::find(taken.begin(), taken.end(), slot) == taken.end();
  };
  // Claims the slot for the first item that asks, so the order of the calls below decides what is
  // seen. A false result means nothing was shown, either for lack of a suitable item or because
  // the slot is taken.
  auto show = [&](const ItemEquipData* item) {
    if (!item || item->Type() != ItemType::Equipment || !slot_free(item->equip_slot)) return false;
    shown.push_back(item);
    taken.push_back(item->equip_slot);
    AddVisibleItem(item->id);
    return true;
  };
  // By index: a model's creation may add a tool, and the list may move.
  for (std::size_t i = 0; i < active_tools.size(); ++i) {  // NOLINT(modernize-loop-convert)
    GroupData* group = active_tools[i];
    // Tools go before the worn equipment. If a group's default tool uses the same slot as the
    // equipped weapon, the tool takes the slot and the weapon's model is removed below until the
    // tool is hidden.
    if (!show(GetEquippedItem(group))) show(GetDefaultItem(group));
  }
  for (const ItemSet& entry : GetEquippedItems()) {
    show(dynamic_cast<const ItemEquipData*>(entry.item));
  }
  auto is_shown = [&](const std::string& id) {
    return std::any_of(shown.begin(), shown.end(),
                       [&](const ItemEquipData* item) { return item->id == id; });
  };
  // The index advances only past entries that stay. With a, b, c listed and b no longer shown,
  // removing b leaves a, c, and index 1 already points at c.
  for (std::size_t i = 0; i < visible_order.size();) {
    if (is_shown(visible_order[i])) {
      ++i;
      continue;
    }
    // Removing drops the entry from the list; the id is copied out of it first.
    const std::string id = visible_order[i];
    const std::size_t before = visible_order.size();
    RemoveVisibleItem(id);
    // Guarantees progress: if the removal left the list as it was, staying at this index would
    // loop forever.
    if (visible_order.size() == before) ++i;
  }
}

void CharacterEquip::UpdateCarry() {
  // Not tested for null here, because OnUpdate has already checked the unit and its inventory.
  Character* unit = character.Get();
  const Inventory* cargo = unit->GetInventory();
  // The cargo is counted last: it is read from the save, the other tests are flags.
  const bool carry =
      cargo && !unit->IsCustomAnim() && !unit->IsFighting() && cargo->CountItems() > 0;
  static const std::string kCarry = "carry";
  if (CharacterAnim* animation = animator.Get()) animation->SetFlag(kCarry, carry);
  if (Engine::SceneObject* load = carry_mesh.Get(); load && load->activeSelf() != carry) {
    load->SetActive(carry);
  }
}

void CharacterEquip::AddVisibleItem(const std::string& id) {
  // UpdateVisibleItems calls this every frame for each shown item, so an id that is already listed
  // must return before anything is created.
  if (visible_items.contains(id)) return;
  ItemEquipData* data = ItemEquipData::Get(id);
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  if (!data || !data->equip_template || !content) return;
  Engine::SceneObject* made =
      content->Instantiate(data->equip_template, object().scene(), object().transform().position(),
                           glm::quat(1, 0, 0, 0));
  if (!made) return;
  Vessaro::EquipItem* model = made->GetComponent<Vessaro::EquipItem>();
  if (model) {
    model->data = data;
    // Picks the unit's first attachment point for the model's slot. The side parts, where present,
    // follow the same point.
    model->target = GetEquipAttachment(model->slot);
    if (model->child_left) model->target_left = model->target;
    if (model->child_right) model->target_right = model->target;
  }
  // The id is recorded even when the template has no model component. Without the entry, the next
  // frame would instantiate and destroy the template again.
  visible_items[id] = model;
  visible_order.push_back(id);
  // A template without a model component leaves its object with nothing to follow.
  if (!model) made->Destroy();
}

void CharacterEquip::RemoveVisibleItem(const std::string& id) {
  auto found = visible_items.find(id);
  if (found == visible_items.end()) return;
  // The handle may be empty, either because no model was made or because the model destroyed
  // itself; the entry and its place in the order are dropped all the same.
  if (Vessaro::EquipItem* model = found->second.Get()) model->object().Destroy();
  visible_items.erase(found);
  std::erase(visible_order, id);
}

}  // namespace Vessaro
