#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/attribute_type.h"
#include "core/save/ordered_map.h"

// The sub-records of the save. Each lists its fields once, in file order, in `Fields`; that list
// is the file format. Text fields can be absent, which differs from empty.
namespace Vessaro {

using NullableText = std::optional<std::string>;

struct ItemSet;

/// The cargo size of an item definition, 1 for an id without one.
std::int32_t ItemCargoSize(std::string_view item);

/// A position in a save record.
struct Vector3Data {
  static constexpr std::string_view kTypeName = "Vessaro.Vector3Data";
  float x = 0, y = 0, z = 0;

  Vector3Data() = default;
  Vector3Data(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit Vector3Data(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
  glm::vec3 ToVector() const { return {x, y, z}; }
  std::string ToString() const;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("x", self.x);
    visit("y", self.y);
    visit("z", self.z);
  }
};

/// A rotation in a save record, kept as stored (not normalised).
struct QuaternionData {
  static constexpr std::string_view kTypeName = "Vessaro.QuaternionData";
  float x = 0, y = 0, z = 0, w = 0;

  QuaternionData() = default;
  QuaternionData(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  explicit QuaternionData(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
  glm::quat ToQuaternion() const { return glm::quat(w, x, y, z); }
  std::string ToString() const;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("x", self.x);
    visit("y", self.y);
    visit("z", self.z);
    visit("w", self.w);
  }
};

/// Need values keyed by `AttributeType`, with the clamped and unclamped operations shared by the
/// colony-wide values and those of every unit.
template <typename Record>
class AttributeOperations {
 public:
  bool HasAttribute(AttributeType type) const { return Map().Contains(type); }
  float GetAttributeValue(AttributeType type) const {
    const float* value = Map().Find(type);
    return value ? *value : 0.0f;
  }
  /// The stored value itself, null when the need has none: for a caller that reads and writes
  /// one need several times in a row.
  float* FindAttributeValue(AttributeType type) { return Map().Find(type); }
  const float* FindAttributeValue(AttributeType type) const { return Map().Find(type); }
  void SetAttributeValue(AttributeType type, float value) { Map().Set(type, value); }
  void SetAttributeValue(AttributeType type, float value, float max) {
    Map().Set(type, Clamp(value, max));
  }
  /// Does nothing when the need has no value yet.
  void AddAttributeValue(AttributeType type, float value) {
    if (float* stored = Map().Find(type)) *stored += value;
  }
  void AddAttributeValue(AttributeType type, float value, float max) {
    if (float* stored = Map().Find(type)) *stored = Clamp(*stored + value, max);
  }
  static float Clamp(float value, float max) {
    if (value < 0) return 0;
    return value > max ? max : value;
  }

 private:
  OrderedMap<AttributeType, float>& Map() { return static_cast<Record*>(this)->attributes; }
  const OrderedMap<AttributeType, float>& Map() const {
    return static_cast<const Record*>(this)->attributes;
  }
};

/// Stored experience as whole points: rounded down, so -0.5 gives -1.
inline std::int32_t WholeXP(float xp) { return static_cast<std::int32_t>(std::floor(xp)); }

/// Experience and switched-off work kinds, shared by the colonist and soldier records.
template <typename Record>
class UnitProgressOperations {
 public:
  bool HasXP(std::string_view id) const { return Self().xps.Contains(id); }
  float GetXP(std::string_view id) const {
    const float* xp = Self().xps.Find(id);
    return xp ? *xp : 0.0f;
  }
  /// In whole points, as `WholeXP` gives them.
  std::int32_t GetXPI(std::string_view id) const { return WholeXP(GetXP(id)); }
  void SetXP(std::string_view id, float value) { Self().xps.Set(id, value); }
  /// Does nothing when the track has no value yet.
  void AddXP(std::string_view id, float value) {
    if (float* xp = Self().xps.Find(id)) *xp += value;
  }
  void SetActionEnabled(std::string_view action, bool enabled) {
    Self().disabled_actions.Set(action, enabled ? 0 : 1);
  }
  bool IsActionEnabled(std::string_view action) const {
    const std::int32_t* off = Self().disabled_actions.Find(action);
    return !off || *off == 0;
  }

 private:
  Record& Self() { return *static_cast<Record*>(this); }
  const Record& Self() const { return *static_cast<const Record*>(this); }
};

/// A prop made at run time.
struct SaveSpawnedData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveSpawnedData";
  NullableText id, scene;
  Vector3Data pos;
  QuaternionData rot;
  bool spawned = false;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("id", self.id);
    visit("scene", self.scene);
    visit("pos", self.pos);
    visit("rot", self.rot);
    visit("spawned", self.spawned);
  }
};

/// The pose of a character.
struct SaveCharacterData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveCharacterData";
  NullableText id, scene;
  Vector3Data pos;
  QuaternionData rot;
  std::int32_t xp = 0;
  std::int32_t gold = 0;
  bool spawned = false;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("id", self.id);
    visit("scene", self.scene);
    visit("pos", self.pos);
    visit("rot", self.rot);
    visit("xp", self.xp);
    visit("gold", self.gold);
    visit("spawned", self.spawned);
  }
};

/// A colonist: its looks, names, current work and needs.
struct SaveColonistData : AttributeOperations<SaveColonistData>,
                          UnitProgressOperations<SaveColonistData> {
  static constexpr std::string_view kTypeName = "Vessaro.SaveColonistData";
  NullableText id, scene;
  bool spawned = false;
  NullableText skin, nameZh, nameEn, action, target, work;
  Vector3Data tpos;
  float growth = 0;
  OrderedMap<AttributeType, float> attributes;
  OrderedMap<std::string, float> xps;
  OrderedMap<std::string, std::int32_t> disabled_actions;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("id", self.id);
    visit("scene", self.scene);
    visit("spawned", self.spawned);
    visit("skin", self.skin);
    visit("nameZh", self.nameZh);
    visit("nameEn", self.nameEn);
    visit("action", self.action);
    visit("target", self.target);
    visit("work", self.work);
    visit("tpos", self.tpos);
    visit("growth", self.growth);
    visit("attributes", self.attributes);
    visit("xps", self.xps);
    visit("disabled_actions", self.disabled_actions);
  }
};

/// A soldier, the colonist's twin with one name.
struct SaveSoldierData : AttributeOperations<SaveSoldierData>,
                         UnitProgressOperations<SaveSoldierData> {
  static constexpr std::string_view kTypeName = "Vessaro.SaveSoldierData";
  NullableText id, scene;
  bool spawned = false;
  NullableText skin, name, action, target, work;
  Vector3Data tpos;
  float growth = 0;
  OrderedMap<AttributeType, float> attributes;
  OrderedMap<std::string, float> xps;
  OrderedMap<std::string, std::int32_t> disabled_actions;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("id", self.id);
    visit("scene", self.scene);
    visit("spawned", self.spawned);
    visit("skin", self.skin);
    visit("name", self.name);
    visit("action", self.action);
    visit("target", self.target);
    visit("work", self.work);
    visit("tpos", self.tpos);
    visit("growth", self.growth);
    visit("attributes", self.attributes);
    visit("xps", self.xps);
    visit("disabled_actions", self.disabled_actions);
  }
};

/// Another character: a trader, a traveller, a hostile one.
struct SaveNPCData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveNPCData";
  NullableText id, scene;
  bool spawned = false;
  NullableText action, target;
  Vector3Data tpos;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("id", self.id);
    visit("scene", self.scene);
    visit("spawned", self.spawned);
    visit("action", self.action);
    visit("target", self.target);
    visit("tpos", self.tpos);
  }
};

/// A harvest zone; it has no definition.
struct SaveZoneData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveZoneData";
  NullableText scene;
  Vector3Data pos;
  float size = 0;
  bool spawned = false;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("scene", self.scene);
    visit("pos", self.pos);
    visit("size", self.size);
    visit("spawned", self.spawned);
  }
};

/// A building and how far its construction has come.
struct SaveConstructionData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveConstructionData";
  NullableText id, scene;
  Vector3Data pos;
  QuaternionData rot;
  bool spawned = false;
  bool built = true;
  bool paid = true;
  float build_progress = 0;
  NullableText upgraded_from;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("id", self.id);
    visit("scene", self.scene);
    visit("pos", self.pos);
    visit("rot", self.rot);
    visit("spawned", self.spawned);
    visit("built", self.built);
    visit("paid", self.paid);
    visit("build_progress", self.build_progress);
    visit("upgraded_from", self.upgraded_from);
  }
};

/// A stack of items lying in the world.
struct SaveItemData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveItemData";
  NullableText id, scene;
  Vector3Data pos;
  std::int32_t quantity = 0;
  bool spawned = false;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("id", self.id);
    visit("scene", self.scene);
    visit("pos", self.pos);
    visit("quantity", self.quantity);
    visit("spawned", self.spawned);
  }
};

/// A city of the world map as the player's game has changed it.
struct SaveCityData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveCityData";
  NullableText owner;
  std::int32_t attack = 0;
  std::int32_t defence = 0;
  std::int32_t relationshipWithPlayer = 0;
  std::int32_t CityDailySpendingLimit = 0;
  std::vector<std::string> allys;
  std::vector<std::string> waring;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("owner", self.owner);
    visit("attack", self.attack);
    visit("defence", self.defence);
    visit("relationshipWithPlayer", self.relationshipWithPlayer);
    visit("CityDailySpendingLimit", self.CityDailySpendingLimit);
    visit("allys", self.allys);
    visit("waring", self.waring);
  }
};

/// One slot of the hero's equipment.
struct SaveEquipItemData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveEquipItemData";
  NullableText equipId;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("equipId", self.equipId);
  }
};

/// One research offer on show.
struct SaveRandomTechData {
  static constexpr std::string_view kTypeName = "Vessaro.SaveRandomTechData";
  NullableText RandomTechId;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("RandomTechId", self.RandomTechId);
  }
};

/// Item counts of a store, shared by the item inventories and the army's soldier stores.
template <typename Record>
class ItemCountOperations {
 public:
  /// Adds a signed quantity; an entry that drops to 0 or below is removed. A count read from a
  /// file may stand anywhere in its range, so the sum stops at the largest count.
  void AddItem(std::string_view item, std::int32_t quantity) {
    auto& items = Self().items;
    std::int32_t* held = items.Find(item);
    std::int64_t total = static_cast<std::int64_t>(held ? *held : 0) + quantity;
    SetItem(item, Saturate(total));
  }
  /// Skipped when the set or its item is missing.
  void AddItem(const ItemSet* set);
  /// Each set in order.
  void AddItem(const std::vector<ItemSet>& sets);
  void SetItem(std::string_view item, std::int32_t quantity) {
    auto& items = Self().items;
    if (quantity <= 0) {
      items.Erase(item);
    } else {
      items.Set(item, quantity);
    }
  }
  std::int32_t GetQuantity(std::string_view item) const {
    const std::int32_t* held = Self().items.Find(item);
    return held ? *held : 0;
  }
  bool HasItem(std::string_view item, std::int32_t quantity) const {
    return GetQuantity(item) >= quantity;
  }
  std::int32_t GetTotal() const {
    std::int64_t total = 0;
    for (const auto& [id, count] : Self().items) total += count;
    return Saturate(total);
  }
  /// Each unit counts its definition's cargo size, or 1 when the id has no definition.
  std::int32_t GetTotalCargo() const {
    std::int64_t total = 0;
    for (const auto& [id, count] : Self().items)
      total += static_cast<std::int64_t>(count) * ItemCargoSize(id);
    return Saturate(total);
  }

 private:
  static std::int32_t Saturate(std::int64_t total) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  }
  Record& Self() { return *static_cast<Record*>(this); }
  const Record& Self() const { return *static_cast<const Record*>(this); }
};

/// The counts of one item store, kept under its owner's id.
struct InventoryData : ItemCountOperations<InventoryData> {
  static constexpr std::string_view kTypeName = "Vessaro.InventoryData";
  OrderedMap<std::string, std::int32_t> items;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("items", self.items);
  }
};

/// The soldiers held by a barracks or by the army stock.
struct BarrackInventoryData : ItemCountOperations<BarrackInventoryData> {
  static constexpr std::string_view kTypeName = "Vessaro.BarrackInventoryData";
  OrderedMap<std::string, std::int32_t> items;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("items", self.items);
  }
};

}  // namespace Vessaro
