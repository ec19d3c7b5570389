#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/save_event_data.h"
#include "core/save/save_quest_data.h"
#include "core/save/save_records.h"
#include "engine/storage/nrbf.h"

namespace Vessaro {

/// The whole persistent state of one colony game. One record is current at a time; it lives
/// across scene changes and reaches the disk only through `Save`.
class SaveData : public AttributeOperations<SaveData> {
 public:
  static constexpr std::string_view kTypeName = "Vessaro.SaveData";
  static constexpr std::size_t kEquipSlots = 11;
  static constexpr std::size_t kRandomTechSlots = 7;
  static constexpr std::string_view kGlobalInventory = "_GLOBAL_";
  static constexpr std::string_view kGlobalBarrackInventory = "_GLOBALBARRACK_";

  /// A new game under `name`, at 06:00 on day 1.
  explicit SaveData(std::string name = {});

  // The fields, in file order.
  NullableText filename;
  NullableText version;
  Engine::Nrbf::DateTime last_save;
  Vector3Data camera_pos;
  QuaternionData camera_rot;
  NullableText current_scene;
  NullableText start_city_id;
  std::int32_t world_seed = 0;
  std::int32_t day = 1;
  float day_time = 6;
  float play_time = 0;
  float master_volume = 1;
  float music_volume = 1;
  float sfx_volume = 1;
  bool first_play = true;
  bool has_finished_guide = false;
  NullableText lastTechADDate;
  std::int32_t viewedTechADTimes = 0;
  float viewed2TimeSpeedADTime = 0;
  float viewed4TimeSpeedADTime = 0;
  OrderedMap<std::int32_t, bool> tech_slots_unlocked;
  Events::SaveEventData event_data;
  SaveQuestData quest_data;
  OrderedMap<std::string, std::int32_t> unique_ints;
  OrderedMap<std::string, float> unique_floats;
  OrderedMap<std::string, std::string> unique_strings;
  OrderedMap<std::string, std::int32_t> removed_ids;
  OrderedMap<std::string, std::int32_t> hidden_ids;
  OrderedMap<std::string, SaveSpawnedData> spawned_objects;
  OrderedMap<std::string, SaveCharacterData> characters;
  OrderedMap<std::string, SaveColonistData> colonists;
  OrderedMap<std::string, SaveSoldierData> soldiers;
  OrderedMap<std::string, SaveNPCData> npcs;
  OrderedMap<std::string, SaveZoneData> zones;
  OrderedMap<std::string, SaveConstructionData> buildings;
  OrderedMap<std::string, SaveItemData> items;
  OrderedMap<std::string, InventoryData> inventories;
  OrderedMap<std::string, BarrackInventoryData> barrack_inventories;
  OrderedMap<AttributeType, float> attributes;
  OrderedMap<std::string, float> tech_progress;
  OrderedMap<std::string, std::int32_t> tech_completed;
  OrderedMap<std::string, SaveCityData> citys;
  /// The hero's equipment by slot index; an absent entry is an empty slot.
  std::vector<std::optional<SaveEquipItemData>> item_equips;
  /// The research offers on show by position; an absent entry is no offer.
  std::vector<std::optional<SaveRandomTechData>> techRandom;

  template <typename Self, typename Visitor>
  static void Fields(Self& self, Visitor& visit);

  // The current record and the files.

  /// The current record; null when no game is in memory.
  static SaveData* Get();
  /// A current record exists and has a name.
  static bool IsLoaded();
  /// The name the current record was loaded, made or last saved under.
  static const std::string& GetFileLoaded();
  /// A new record under `filename` becomes current; nothing is written.
  static SaveData* NewGame(std::string filename);
  static SaveData* NewGame();
  /// Reads the save `filename` unless it is already current. The file is read before anything
  /// changes: when it is missing or unreadable the current record stays and the result is null.
  static SaveData* Load(std::string filename);
  /// `Load` when no record is current, then a new game when still none is. Never null.
  static SaveData* AutoLoad(std::string filename);
  static SaveData* LoadLast();
  /// The autosave: the current record under its own name.
  static bool Save();
  /// Makes `data` current under `filename` and writes it. False, with nothing written and the
  /// last-save name unchanged, for an empty name or a failed write; an empty name also leaves
  /// the current record as it was.
  static bool Save(const std::string& filename, std::unique_ptr<SaveData> data);
  /// The current record under `filename`.
  static bool Save(const std::string& filename);
  static void Unload();
  /// Grows each time another record becomes current (a new game, a load, an unload), and not
  /// when the current one is written; what belongs to one game can tell it from the next.
  static std::uint64_t GetRecordGeneration();
  /// Removes the save; when it is the one in memory a new game of that name replaces it.
  static void Delete(const std::string& filename);
  /// The last save's name, "save_001" before any.
  static std::string GetLastSave();
  static bool HasLastSave();
  static bool HasSave(std::string_view filename);

  // Queries.
  bool IsNewGame() const { return play_time < 0.0001f; }
  bool IsWorldGenerated() const { return world_seed != 0; }
  /// Hours since the start of day 1.
  float GetTotalTime() const { return day_time + static_cast<float>(day - 1) * 24; }
  bool IsVersionValid() const;
  /// Any record, mark or store is kept under this id; a run-time id is drawn again when so.
  bool IsUIDKnown(std::string_view uid) const;

  // Keyed sub-records: Get makes and stores a default record when there is none.
  SaveSpawnedData& GetSpawnedObject(std::string_view uid);
  bool HasSpawnedObject(std::string_view uid) const { return spawned_objects.Contains(uid); }
  void RemoveSpawnedObject(std::string_view uid) { spawned_objects.Erase(uid); }
  SaveCharacterData& GetCharacter(std::string_view uid);
  /// The Get operations of the records that units and buildings read every frame, through the
  /// caller's remembered lookup.
  SaveCharacterData& GetCharacter(std::string_view uid, RecordCache<SaveCharacterData>& cache) {
    return characters.GetOrAdd(cache, uid, [] { return SaveCharacterData{}; });
  }
  SaveColonistData& GetColonist(std::string_view uid, RecordCache<SaveColonistData>& cache) {
    return colonists.GetOrAdd(cache, uid, [] { return SaveColonistData{}; });
  }
  SaveSoldierData& GetSoldier(std::string_view uid, RecordCache<SaveSoldierData>& cache) {
    return soldiers.GetOrAdd(cache, uid, [] { return SaveSoldierData{}; });
  }
  SaveConstructionData& GetBuilding(std::string_view uid,
                                    RecordCache<SaveConstructionData>& cache) {
    return buildings.GetOrAdd(cache, uid, [] { return SaveConstructionData{}; });
  }
  InventoryData& GetInventory(std::string_view uid, RecordCache<InventoryData>& cache) {
    return inventories.GetOrAdd(cache, uid, [] { return InventoryData{}; });
  }
  bool HasCharacter(std::string_view uid) const { return characters.Contains(uid); }
  void RemoveCharacter(std::string_view uid) { characters.Erase(uid); }
  SaveColonistData& GetColonist(std::string_view uid);
  bool HasColonist(std::string_view uid) const { return colonists.Contains(uid); }
  void RemoveColonist(std::string_view uid) { colonists.Erase(uid); }
  SaveSoldierData& GetSoldier(std::string_view uid);
  bool HasSoldier(std::string_view uid) const { return soldiers.Contains(uid); }
  void RemoveSoldier(std::string_view uid) { soldiers.Erase(uid); }
  SaveNPCData& GetNPC(std::string_view uid);
  bool HasNPC(std::string_view uid) const { return npcs.Contains(uid); }
  void RemoveNPC(std::string_view uid) { npcs.Erase(uid); }
  SaveZoneData& GetZone(std::string_view uid);
  bool HasZone(std::string_view uid) const { return zones.Contains(uid); }
  void RemoveZone(std::string_view uid) { zones.Erase(uid); }
  SaveConstructionData& GetBuilding(std::string_view uid);
  bool HasBuilding(std::string_view uid) const { return buildings.Contains(uid); }
  void RemoveBuilding(std::string_view uid) { buildings.Erase(uid); }
  SaveItemData& GetItem(std::string_view uid);
  bool HasItem(std::string_view uid) const { return items.Contains(uid); }
  void RemoveItem(std::string_view uid) { items.Erase(uid); }
  InventoryData& GetInventory(std::string_view uid);
  bool HasInventory(std::string_view uid) const { return inventories.Contains(uid); }
  BarrackInventoryData& GetBarrackInventory(std::string_view uid);
  bool HasBarrackInventory(std::string_view uid) const { return barrack_inventories.Contains(uid); }
  InventoryData& GetGlobalInventory() { return GetInventory(kGlobalInventory); }
  BarrackInventoryData& GetGlobalBarrackInventory() {
    return GetBarrackInventory(kGlobalBarrackInventory);
  }
  /// A new city takes its attack, defence and spending limit from its definition; an id without
  /// a definition gets a record of zeros.
  SaveCityData& GetCity(std::string_view id);
  bool HasCity(std::string_view id) const { return citys.Contains(id); }

  // Equipment and research slots; out of range reads as empty and stores nothing.
  const SaveEquipItemData* GetEquip(std::size_t slot) const;
  void SetEquip(std::size_t slot, NullableText item_id);
  const SaveRandomTechData* GetRandomTech(std::size_t position) const;
  void SetRandomTech(std::size_t position, NullableText tech_id);

  // Scene objects removed for good, and hidden ones.
  void RemoveObject(std::string_view uid);
  /// Forgets a destroyed object; its unit records and its inventory stay.
  void RemoveAll(std::string_view uid);
  void ClearRemovedObject(std::string_view uid) { removed_ids.Erase(uid); }
  bool IsObjectRemoved(std::string_view uid) const;
  void HideObject(std::string_view uid);
  void ClearHiddenObject(std::string_view uid) { hidden_ids.Erase(uid); }
  bool IsObjectHidden(std::string_view uid) const;

  // Research.
  void SetTechProgress(std::string_view id, float value) { tech_progress.Set(id, value); }
  void AddTechProgress(std::string_view id, float value) { tech_progress[id] += value; }
  float GetTechProgress(std::string_view id) const;
  bool HasTechProgress(std::string_view id) const { return tech_progress.Contains(id); }
  void RemoveTechProgress(std::string_view id) { tech_progress.Erase(id); }
  void CompleteTech(std::string_view id, std::int32_t level) { tech_completed.Set(id, level); }
  std::int32_t GetTechLevel(std::string_view id) const;
  bool IsTechCompleted(std::string_view id) const { return GetTechLevel(id) > 0; }

  // Custom values; the setters ignore an empty key.
  void SetCustomInt(std::string_view key, std::int32_t value);
  void SetCustomFloat(std::string_view key, float value);
  void SetCustomString(std::string_view key, std::string_view value);
  std::int32_t GetCustomInt(std::string_view key) const;
  float GetCustomFloat(std::string_view key) const;
  std::string GetCustomString(std::string_view key) const;
  bool HasCustomInt(std::string_view key) const { return unique_ints.Contains(key); }
  bool HasCustomFloat(std::string_view key) const { return unique_floats.Contains(key); }
  bool HasCustomString(std::string_view key) const { return unique_strings.Contains(key); }
  void RemoveCustomInt(std::string_view key) { unique_ints.Erase(key); }
  void RemoveCustomFloat(std::string_view key) { unique_floats.Erase(key); }
  void RemoveCustomString(std::string_view key) { unique_strings.Erase(key); }
  void RemoveAllCustom(std::string_view key);

  /// Repairs a record read from a file: empty slots up to the counts a new record has.
  void FixData();
};

template <typename Self, typename Visitor>
void SaveData::Fields(Self& self, Visitor& visit) {
  visit("filename", self.filename);
  visit("version", self.version);
  visit("last_save", self.last_save);
  visit("camera_pos", self.camera_pos);
  visit("camera_rot", self.camera_rot);
  visit("current_scene", self.current_scene);
  visit("start_city_id", self.start_city_id);
  visit("world_seed", self.world_seed);
  visit("day", self.day);
  visit("day_time", self.day_time);
  visit("play_time", self.play_time);
  visit("master_volume", self.master_volume);
  visit("music_volume", self.music_volume);
  visit("sfx_volume", self.sfx_volume);
  visit("first_play", self.first_play);
  visit("has_finished_guide", self.has_finished_guide);
  visit("lastTechADDate", self.lastTechADDate);
  visit("viewedTechADTimes", self.viewedTechADTimes);
  visit("viewed2TimeSpeedADTime", self.viewed2TimeSpeedADTime);
  visit("viewed4TimeSpeedADTime", self.viewed4TimeSpeedADTime);
  visit("tech_slots_unlocked", self.tech_slots_unlocked);
  visit("event_data", self.event_data);
  visit("quest_data", self.quest_data);
  visit("unique_ints", self.unique_ints);
  visit("unique_floats", self.unique_floats);
  visit("unique_strings", self.unique_strings);
  visit("removed_ids", self.removed_ids);
  visit("hidden_ids", self.hidden_ids);
  visit("spawned_objects", self.spawned_objects);
  visit("characters", self.characters);
  visit("colonists", self.colonists);
  visit("soldiers", self.soldiers);
  visit("npcs", self.npcs);
  visit("zones", self.zones);
  visit("buildings", self.buildings);
  visit("items", self.items);
  visit("inventories", self.inventories);
  visit("barrack_inventories", self.barrack_inventories);
  visit("attributes", self.attributes);
  visit("tech_progress", self.tech_progress);
  visit("tech_completed", self.tech_completed);
  visit("citys", self.citys);
  visit("item_equips", self.item_equips);
  visit("techRandom", self.techRandom);
}

}  // namespace Vessaro
