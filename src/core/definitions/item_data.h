#pragma once

#include "core/definitions/craft_data.h"
#include "core/definitions/types.h"

namespace Engine::Actors {
class AnimalController;
class WeaponManager;
class Rider;
}  // namespace Engine::Actors

namespace Vessaro {

class TechData;
class SoldierAgent;

/// A good of the colony. Its kind shows in Type().
class ItemData : public CraftData {
 public:
  int priority = 0;
  int cargo_size = 1;
  int trade_cost = 1;
  float CityPosibility = 1;

  static void Describe(Engine::Schema<ItemData>& schema);

  virtual ItemType Type() const { return ItemType::Default; }
  /// How many units fit into a cargo space.
  int GetQuantity(int cargo) const { return cargo / std::max(cargo_size, 1); }

  static inline std::vector<ItemData*> ilist;
  static void Load(std::string_view folder);
  static ItemData* Get(std::string_view id) { return FindById(ilist, id); }
  static std::vector<ItemData*>& GetAll() { return ilist; }
  /// The items whose first tag has this id, in list order.
  static std::vector<ItemData*> GetByGroup(std::string_view group_id);

 protected:
  /// The first item in the list with that id that is of kind T.
  template <typename T>
  static T* GetOfKind(std::string_view id);
};

/// Something worn or wielded.
class ItemEquipData : public ItemData {
 public:
  EquipType equip_type = EquipType::Equip;
  EquipSlot equip_slot = EquipSlot::None;
  int armor = 0;
  BonusType bonus = BonusType::None;
  float bonus_value = 0;
  GroupData* bonus_target = nullptr;
  int attack_damage = 0;
  float attack_range = 1;
  GroupData* projectile_group = nullptr;
  Engine::TemplateRef projectile_default;
  Engine::TemplateRef equip_template;

  static void Describe(Engine::Schema<ItemEquipData>& schema);

  ItemType Type() const override { return ItemType::Equipment; }
  bool IsWeapon() const {
    return equip_type == EquipType::WeaponMelee || equip_type == EquipType::WeaponRanged;
  }
  bool IsRanged() const { return equip_type == EquipType::WeaponRanged; }
  static ItemEquipData* Get(std::string_view id) { return GetOfKind<ItemEquipData>(id); }
};

/// Ammunition.
class ItemProjData : public ItemEquipData {
 public:
  int damage_bonus = 0;
  int equip_stack = 10;
  Engine::TemplateRef projectile_template;

  static void Describe(Engine::Schema<ItemProjData>& schema);

  ItemType Type() const override { return ItemType::Projectile; }
  static ItemProjData* Get(std::string_view id) { return GetOfKind<ItemProjData>(id); }
};

/// Food, drink and remedies: what consuming one changes.
class ItemUseData : public ItemData {
 public:
  int health = 0;
  int energy = 0;
  int hunger = 0;
  int thirst = 0;
  int happiness = 0;
  int gift = 0;
  int eat_priority = 100;
  int health_priority = 100;
  OrderedMap<AttributeType, int> pritroty_dic;

  static void Describe(Engine::Schema<ItemUseData>& schema);
  void OnLoaded() override;

  ItemType Type() const override { return ItemType::Consumable; }
  int GetUseValue(AttributeType attribute) const;
  static ItemUseData* Get(std::string_view id) { return GetOfKind<ItemUseData>(id); }
};

/// A technology offered for sale in the research building: built at run time from an item,
/// never authored and never in the item list.
class ItemTechData : public ItemData {
 public:
  TechData* tech = nullptr;

  ItemTechData() = default;
  explicit ItemTechData(const ItemData& item);
};

/// One soldier kind in the army stock and in battles; shares its id with its soldier kind. For
/// battle it names the templates a fighter of the kind is assembled from and the bones of its
/// body that the weapons, the saddle and the look follow.
class SoldierItemData : public ItemData {
 public:
  Engine::TemplateRef ShortWeapon;
  Engine::TemplateRef LongWeapon;
  Engine::TemplateRef RangeWeapon;
  Engine::TemplateRef ThrowWeapon;
  /// None for foot soldiers.
  Engine::TemplateRef MountPrefab;
  /// The visible body and armour, carrying the skeleton the fighter is animated with.
  Engine::TemplateRef ArmorsPrefab;
  std::string RootBone = "PT_Hips";
  std::string LeftHandBone = "PT_LeftHand";
  std::string RightHandBone = "PT_RightHand";
  std::string NeckBone = "PT_Neck";
  std::string HeadBone = "PT_Head";
  std::string SpineBone = "PT_Spine";
  std::string ChestBone = "PT_Spine2";

  // The parts of the fighter built last; cleared at the start of every build.
  Engine::Handle<Engine::Actors::AnimalController> animal;
  Engine::Handle<SoldierAgent> sdAgent;
  Engine::Handle<Engine::Actors::WeaponManager> weaponManager;
  Engine::Handle<Engine::Actors::Rider> rider;

  static void Describe(Engine::Schema<SoldierItemData>& schema);

  /// The loaded item of that id, when it is a soldier kind.
  static SoldierItemData* Get(std::string_view id) { return GetOfKind<SoldierItemData>(id); }
  /// A ranged or thrown weapon makes an archer of the kind, on foot or mounted.
  bool HasMissileWeapon() const { return !RangeWeapon.path.empty() || !ThrowWeapon.path.empty(); }
};

/// One entry of a loot table: an item and its absolute chance.
struct LootItemData {
  ItemData* item = nullptr;
  float probability = 0;
  static void Describe(Engine::Schema<LootItemData>& schema);
};

/// A loot table of a resource node.
class LootData : public VessaroData {
 public:
  std::vector<LootItemData> items;

  static void Describe(Engine::Schema<LootData>& schema);
  /// One draw: each entry wins with its own probability; null for nothing.
  ItemData* GetRandomItem() const;
};

template <typename T>
T* ItemData::GetOfKind(std::string_view id) {
  ItemData* first = Get(id);
  if (!first) return nullptr;
  if (T* match = dynamic_cast<T*>(first)) return match;
  // A later item of the same id may be of the kind.
  for (ItemData* item : ilist) {
    if (item && item->id == id) {
      if (T* match = dynamic_cast<T*>(item)) return match;
    }
  }
  return nullptr;
}

}  // namespace Vessaro
