/*
 * Holds the one game record in memory, swaps it for new or loaded ones, and answers keyed
 * questions about its contents. New games, loads, named saves and the deletion of the current game
 * install their record through `MakeCurrent`, which decides whether the record generation
 * advances. Records pass `FixData` before they first become current, so the slot methods find
 * lists of full length. Reads through `Lookup` leave the maps unchanged, while the sub-record
 * getters insert what they do not find.
 */
#include "core/save/save_data.h"

#include "core/definitions/city_data.h"
#include "core/save/save_system.h"
#include "engine/log/log.h"
#include "engine/version.h"

namespace Vessaro {
namespace {

std::unique_ptr<SaveData> player_data;
std::string file_loaded;
// Caches and pointers tied to one game compare this number; it moves when the record is replaced,
// not when it is saved.
std::uint64_t record_generation = 0;
/// Only compared: the record that last became current. A new record is made while the old one
/// still lives, so the two never share an address.
const SaveData* last_current = nullptr;

// `Value` is deduced from both the map and the fallback, so a float map needs `0.0f`, not `0`. The
// result is a copy, and a stored value equal to the fallback looks the same as a missing key.
template <typename Value>
Value Lookup(const OrderedMap<std::string, Value>& map, std::string_view key, Value fallback) {
  const Value* found = map.Find(key);
  return found ? *found : fallback;
}

std::string_view GamePatternName(std::int32_t pattern) {
  switch (pattern) {
    case 0: return "FreePattern";
    case 1: return "TowerDefensePattern";
    case 2: return "CivilizationAchievementPattern";
    case 3: return "TradeTycoonPattern";
    default: return "unknown";
  }
}

// Only ever grows the list: 9 equipment slots read from a file become 11, the last two empty,
// while a longer list keeps its extra entries.
template <typename Slot>
void PadSlots(std::vector<std::optional<Slot>>& slots, std::size_t count) {
  if (slots.size() < count) slots.resize(count);
}

// The address test must come before the move into `player_data`, which destroys the record held
// until then and with it every pointer into it. A save hands back the same address, so the
// generation stays.
SaveData* MakeCurrent(std::unique_ptr<SaveData> data, std::string filename) {
  file_loaded = std::move(filename);
  if (data.get() != last_current) {
    ++record_generation;
    last_current = data.get();
  }
  player_data = std::move(data);
  return player_data.get();
}

}  // namespace

SaveData::SaveData(std::string name)
    : filename(std::move(name)),
      version(Engine::kVersion),
      last_save(Engine::Nrbf::DateTime::LocalNow()),
      current_scene(""),
      lastTechADDate(""),
      item_equips(kEquipSlots),
      techRandom(kRandomTechSlots) {}

SaveData* SaveData::Get() { return player_data.get(); }

bool SaveData::IsLoaded() { return player_data && !file_loaded.empty(); }

const std::string& SaveData::GetFileLoaded() { return file_loaded; }

SaveData* SaveData::NewGame(std::string filename) {
  auto data = std::make_unique<SaveData>(filename);
  data->FixData();
  return MakeCurrent(std::move(data), std::move(filename));
}

SaveData* SaveData::NewGame() { return NewGame(GetLastSave()); }

SaveData* SaveData::Load(std::string filename) {
  // A record already current under this name is returned as it is in memory, unsaved changes
  // included, without reading the file.
  if (!player_data || file_loaded != filename) {
    std::unique_ptr<SaveData> read = SaveSystem::LoadFile(filename);
    if (!read) return nullptr;
    read->FixData();
    MakeCurrent(std::move(read), std::move(filename));
  }
  if (!player_data->IsNewGame()) player_data->has_finished_guide = true;
  return player_data.get();
}

// A current record wins whatever its name; `filename` matters only when there is none. `Load` gets
// a copy because the name may still be needed for the new game.
SaveData* SaveData::AutoLoad(std::string filename) {
  if (!player_data) Load(filename);
  if (!player_data) NewGame(std::move(filename));
  return player_data.get();
}

SaveData* SaveData::LoadLast() { return AutoLoad(GetLastSave()); }

bool SaveData::Save() {
  if (!player_data) return false;
  return Save(file_loaded);
}

bool SaveData::Save(const std::string& filename) {
  if (!player_data || filename.empty()) return false;
  // Passing the record on keeps it current; it is handed back below.
  return Save(filename, std::move(player_data));
}

// The record stays current under `filename` even when the write fails; only the last-save name
// depends on success.
bool SaveData::Save(const std::string& filename, std::unique_ptr<SaveData> data) {
  if (!data) return false;
  if (filename.empty()) {
    // The one-argument `Save` empties `player_data` to pass the record in, so a record arriving
    // while none is current is kept here instead of being destroyed with the parameter.
    if (!player_data) player_data = std::move(data);
    return false;
  }
  data->filename = filename;
  data->last_save = Engine::Nrbf::DateTime::LocalNow();
  data->version = Engine::kVersion;
  SaveData* current = MakeCurrent(std::move(data), filename);
  bool written = SaveSystem::SaveFile(filename, *current);
  if (written) SaveSystem::SetLastSave(filename);
  // Set after the write, so the file just written carries the earlier value; `Load` sets the flag
  // again for any record with play time.
  current->has_finished_guide = true;
  // A missing key reads as 0 and is logged as "FreePattern (0)"; a value of 7 gives "unknown (7)".
  std::int32_t pattern = current->GetCustomInt("GamePattern");
  Engine::Log::Info("Game pattern: {} ({})", GamePatternName(pattern), pattern);
  return written;
}

std::uint64_t SaveData::GetRecordGeneration() { return record_generation; }

void SaveData::Unload() {
  ++record_generation;
  // The record is about to be freed and a later one may get its address; without this reset that
  // one would pass for the same record in `MakeCurrent`.
  last_current = nullptr;
  file_loaded.clear();
  player_data.reset();
}

void SaveData::Delete(const std::string& filename) {
  if (file_loaded == filename) {
    auto fresh = std::make_unique<SaveData>(filename);
    fresh->FixData();
    // The replacement exists only in memory, so no file of this name remains until the next save.
    MakeCurrent(std::move(fresh), filename);
  }
  SaveSystem::DeleteFile(filename);
}

std::string SaveData::GetLastSave() {
  std::string last = SaveSystem::GetLastSave();
  return last.empty() ? "save_001" : last;
}

bool SaveData::HasLastSave() { return SaveSystem::DoesFileExist(GetLastSave()); }

bool SaveData::HasSave(std::string_view filename) { return SaveSystem::DoesFileExist(filename); }

bool SaveData::IsVersionValid() const { return version && *version == Engine::kVersion; }

// Removed and hidden marks count too, so the id of an object destroyed through `RemoveAll` still
// reads as known.
bool SaveData::IsUIDKnown(std::string_view uid) const {
  return spawned_objects.Contains(uid) || characters.Contains(uid) || colonists.Contains(uid) ||
         soldiers.Contains(uid) || npcs.Contains(uid) || zones.Contains(uid) ||
         buildings.Contains(uid) || items.Contains(uid) || inventories.Contains(uid) ||
         barrack_inventories.Contains(uid) || removed_ids.Contains(uid) || hidden_ids.Contains(uid);
}

SaveSpawnedData& SaveData::GetSpawnedObject(std::string_view uid) {
  return spawned_objects.GetOrAdd(uid, [] { return SaveSpawnedData{}; });
}
SaveCharacterData& SaveData::GetCharacter(std::string_view uid) {
  return characters.GetOrAdd(uid, [] { return SaveCharacterData{}; });
}
SaveColonistData& SaveData::GetColonist(std::string_view uid) {
  return colonists.GetOrAdd(uid, [] { return SaveColonistData{}; });
}
SaveSoldierData& SaveData::GetSoldier(std::string_view uid) {
  return soldiers.GetOrAdd(uid, [] { return SaveSoldierData{}; });
}
SaveNPCData& SaveData::GetNPC(std::string_view uid) {
  return npcs.GetOrAdd(uid, [] { return SaveNPCData{}; });
}
SaveZoneData& SaveData::GetZone(std::string_view uid) {
  return zones.GetOrAdd(uid, [] { return SaveZoneData{}; });
}
SaveConstructionData& SaveData::GetBuilding(std::string_view uid) {
  return buildings.GetOrAdd(uid, [] { return SaveConstructionData{}; });
}
SaveItemData& SaveData::GetItem(std::string_view uid) {
  return items.GetOrAdd(uid, [] { return SaveItemData{}; });
}
InventoryData& SaveData::GetInventory(std::string_view uid) {
  return inventories.GetOrAdd(uid, [] { return InventoryData{}; });
}
BarrackInventoryData& SaveData::GetBarrackInventory(std::string_view uid) {
  return barrack_inventories.GetOrAdd(uid, [] { return BarrackInventoryData{}; });
}

SaveCityData& SaveData::GetCity(std::string_view id) {
  // Runs only for an id not yet stored; later calls return the saved city, untouched by its
  // definition.
  return citys.GetOrAdd(id, [id] {
    SaveCityData city;
    if (const CityData* definition = CityData::Get(id)) {
      city.attack = city.defence = definition->maxDefence;
      city.CityDailySpendingLimit = definition->CityDailySpendingLimit;
    }
    return city;
  });
}

// The pointer leads into the slot itself and is good only until that slot is set again or the
// record is replaced.
const SaveEquipItemData* SaveData::GetEquip(std::size_t slot) const {
  if (slot >= item_equips.size() || !item_equips[slot]) return nullptr;
  return &*item_equips[slot];
}

void SaveData::SetEquip(std::size_t slot, NullableText item_id) {
  if (slot >= item_equips.size()) return;
  item_equips[slot].reset();
  // A null id leaves the slot empty, which is how an item is taken off.
  if (item_id) item_equips[slot] = SaveEquipItemData{std::move(item_id)};
}

const SaveRandomTechData* SaveData::GetRandomTech(std::size_t position) const {
  if (position >= techRandom.size() || !techRandom[position]) return nullptr;
  return &*techRandom[position];
}

void SaveData::SetRandomTech(std::size_t position, NullableText tech_id) {
  if (position >= techRandom.size()) return;
  techRandom[position].reset();
  if (tech_id) techRandom[position] = SaveRandomTechData{std::move(tech_id)};
}

void SaveData::RemoveObject(std::string_view uid) {
  if (!uid.empty()) removed_ids.Set(uid, 1);
}

// `uid` must not view the key text of an entry erased here, since the later calls still read it.
void SaveData::RemoveAll(std::string_view uid) {
  RemoveSpawnedObject(uid);
  RemoveObject(uid);
  RemoveItem(uid);
  RemoveBuilding(uid);
  RemoveZone(uid);
  RemoveCharacter(uid);
}

bool SaveData::IsObjectRemoved(std::string_view uid) const {
  return Lookup(removed_ids, uid, 0) > 0;
}

void SaveData::HideObject(std::string_view uid) {
  if (!uid.empty()) hidden_ids.Set(uid, 1);
}

bool SaveData::IsObjectHidden(std::string_view uid) const { return Lookup(hidden_ids, uid, 0) > 0; }

float SaveData::GetTechProgress(std::string_view id) const {
  return Lookup(tech_progress, id, 0.0f);
}

std::int32_t SaveData::GetTechLevel(std::string_view id) const {
  return Lookup(tech_completed, id, 0);
}

void SaveData::SetCustomInt(std::string_view key, std::int32_t value) {
  if (!key.empty()) unique_ints.Set(key, value);
}

void SaveData::SetCustomFloat(std::string_view key, float value) {
  if (!key.empty()) unique_floats.Set(key, value);
}

void SaveData::SetCustomString(std::string_view key, std::string_view value) {
  if (!key.empty()) unique_strings.Set(key, std::string(value));
}

std::int32_t SaveData::GetCustomInt(std::string_view key) const {
  return Lookup(unique_ints, key, 0);
}

float SaveData::GetCustomFloat(std::string_view key) const {
  return Lookup(unique_floats, key, 0.0f);
}

std::string SaveData::GetCustomString(std::string_view key) const {
  return Lookup(unique_strings, key, std::string());
}

// The three maps are independent, so one key can hold an int, a float and a string at once.
void SaveData::RemoveAllCustom(std::string_view key) {
  RemoveCustomString(key);
  RemoveCustomFloat(key);
  RemoveCustomInt(key);
}

void SaveData::FixData() {
  PadSlots(item_equips, kEquipSlots);
  PadSlots(techRandom, kRandomTechSlots);
  quest_data.FixData();
}

}  // namespace Vessaro
