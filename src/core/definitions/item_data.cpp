/*
 * Describes the item kinds to the content system, loads them into one shared list and answers
 * questions about single items, such as what eating one restores or what a loot table yields.
 * ItemData::Load has to run before GetByGroup, which reads the list it fills. Each subkind's
 * schema builds on that of its base, so ammunition also carries the fields of equipment.
 */
#include "core/definitions/item_data.h"

#include "engine/math/random.h"

namespace Vessaro {

void ItemData::Describe(Engine::Schema<ItemData>& schema) {
  schema.Base<CraftData>()
      .Field("priority", &ItemData::priority)
      .Field("cargo_size", &ItemData::cargo_size)
      .Field("trade_cost", &ItemData::trade_cost)
      .Field("CityPosibility", &ItemData::CityPosibility);
}

void ItemData::Load(std::string_view folder) {
  // Subkinds are read along with plain items, so equipment, consumables and soldier kinds share
  // this list. The typed Get methods rely on that: they look up the id here and cast to their
  // kind.
  ilist = ReadDefinitionsOf<ItemData>(folder);
  SortDefinitions(ilist);
}

std::vector<ItemData*> ItemData::GetByGroup(std::string_view group_id) {
  std::vector<ItemData*> found;
  for (ItemData* item : ilist) {
    // Only the first tag counts, and the id must match exactly, case included. An item with no
    // tags, or with a null first tag, is passed over.
    if (!item->groups.empty() && item->groups.front() && item->groups.front()->id == group_id)
      found.push_back(item);
  }
  return found;
}

void ItemEquipData::Describe(Engine::Schema<ItemEquipData>& schema) {
  schema.Base<ItemData>()
      .Field("equip_type", &ItemEquipData::equip_type)
      .Field("equip_slot", &ItemEquipData::equip_slot)
      .Field("armor", &ItemEquipData::armor)
      .Field("bonus", &ItemEquipData::bonus)
      .Field("bonus_value", &ItemEquipData::bonus_value)
      .Field("bonus_target", &ItemEquipData::bonus_target)
      .Field("attack_damage", &ItemEquipData::attack_damage)
      .Field("attack_range", &ItemEquipData::attack_range)
      .Field("projectile_group", &ItemEquipData::projectile_group)
      .Field("projectile_default", &ItemEquipData::projectile_default)
      .Field("equip_template", &ItemEquipData::equip_template);
}

void ItemProjData::Describe(Engine::Schema<ItemProjData>& schema) {
  schema.Base<ItemEquipData>()
      .Field("damage_bonus", &ItemProjData::damage_bonus)
      .Field("equip_stack", &ItemProjData::equip_stack)
      .Field("projectile_template", &ItemProjData::projectile_template);
}

void ItemUseData::Describe(Engine::Schema<ItemUseData>& schema) {
  schema.Base<ItemData>()
      .Field("health", &ItemUseData::health)
      .Field("energy", &ItemUseData::energy)
      .Field("hunger", &ItemUseData::hunger)
      .Field("thirst", &ItemUseData::thirst)
      .Field("happiness", &ItemUseData::happiness)
      .Field("gift", &ItemUseData::gift)
      .Field("eat_priority", &ItemUseData::eat_priority)
      .Field("health_priority", &ItemUseData::health_priority);
}

void ItemUseData::OnLoaded() {
  // The map is not part of the schema, so it is filled here from the two authored priorities.
  // Changing either field later leaves the map with the old value.
  pritroty_dic.Set(AttributeType::Hunger, eat_priority);
  pritroty_dic.Set(AttributeType::Health, health_priority);
}

int ItemUseData::GetUseValue(AttributeType attribute) const {
  switch (attribute) {
    case AttributeType::Health: return health;
    case AttributeType::Energy: return energy;
    case AttributeType::Happiness: return happiness;
    case AttributeType::Hunger: return hunger;
    case AttributeType::Thirst: return thirst;
    // An attribute that consuming an item does not affect counts as 0, so callers can ask about
    // any of them.
    default: return 0;
  }
}

// Copies the item field by field, so a field added to ItemData or its bases keeps its default here
// until it is listed too. The tech pointer stays null for the creator to set.
ItemTechData::ItemTechData(const ItemData& item) {
  id = item.id;
  title = item.title;
  optionTitle = item.optionTitle;
  icon = item.icon;
  sort_order = item.sort_order;
  desc = item.desc;
  optionDesc = item.optionDesc;
  template_ = item.template_;
  craftable = item.craftable;
  craft_items = item.craft_items;
  craft_items_groups = item.craft_items_groups;
  craft_requirements = item.craft_requirements;
  craft_duration = item.craft_duration;
  groups = item.groups;
  priority = item.priority;
  cargo_size = item.cargo_size;
  trade_cost = item.trade_cost;
  name = item.name;
}

void SoldierItemData::Describe(Engine::Schema<SoldierItemData>& schema) {
  schema.Base<ItemData>()
      .Field("ShortWeapon", &SoldierItemData::ShortWeapon)
      .Field("LongWeapon", &SoldierItemData::LongWeapon)
      .Field("RangeWeapon", &SoldierItemData::RangeWeapon)
      .Field("ThrowWeapon", &SoldierItemData::ThrowWeapon)
      .Field("MountPrefab", &SoldierItemData::MountPrefab)
      .Field("ArmorsPrefab", &SoldierItemData::ArmorsPrefab)
      .Field("RootBone", &SoldierItemData::RootBone)
      .Field("LeftHandBone", &SoldierItemData::LeftHandBone)
      .Field("RightHandBone", &SoldierItemData::RightHandBone)
      .Field("NeckBone", &SoldierItemData::NeckBone)
      .Field("HeadBone", &SoldierItemData::HeadBone)
      .Field("SpineBone", &SoldierItemData::SpineBone)
      .Field("ChestBone", &SoldierItemData::ChestBone);
}

void LootItemData::Describe(Engine::Schema<LootItemData>& schema) {
  schema.Field("item", &LootItemData::item).Field("probability", &LootItemData::probability);
}

void LootData::Describe(Engine::Schema<LootData>& schema) {
  schema.Base<VessaroData>().Field("items", &LootData::items);
}

ItemData* LootData::GetRandomItem() const {
  // One roll serves the whole table. With chances 0.3 and 0.2, a roll of 0.45 misses the first
  // entry, drops to 0.15 and wins the second. A roll of 0.7 ends at 0.2 after both and yields
  // null. Chances that add up to less than 1 thus leave room for no loot.
  float roll = Engine::Random::Shared().Value();
  for (const LootItemData& entry : items) {
    if (roll < entry.probability) return entry.item;
    roll -= entry.probability;
  }
  return nullptr;
}

}  // namespace Vessaro
