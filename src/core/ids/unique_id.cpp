/*
 * Ties scene objects to their records in the save through a text id. A registry shared by all
 * components maps ids to handles; creation enters an object and destruction takes it out. Tagged
 * values pass through GetSubUID, which builds and caches the key, and then go to whichever game
 * SaveData returns at that moment. New ids come from the shared random source, so its seed decides
 * them.
 */
#include "core/ids/unique_id.h"

#include <unordered_set>

#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"

namespace Vessaro {
namespace {

/// Placed objects are checked for an id only while the game is starting, as the scenes of a new
/// build are read for the first time.
constexpr float kPlacedObjectCheckTime = 0.1f;

}  // namespace

void UniqueID::Describe(Engine::Schema<UniqueID>& schema) {
  schema.Field("uid_prefix", &UniqueID::uid_prefix)
      .Field("uid", &UniqueID::uid)
      .Operation("GenerateUID", &UniqueID::GenerateUID)
      .Operation("Hide", &UniqueID::Hide)
      .Operation("Show", &UniqueID::Show);
}

UniqueID::Registry& UniqueID::dict_id() {
  static Registry registry;
  return registry;
}

// An id already registered is overwritten, so the latest holder is the one GetByID finds. Empty
// ids stay out.
void UniqueID::Register() {
  if (!uid.empty()) dict_id()[uid] = this;
}

// Looks up the current `uid`, so it must run before that changes.
void UniqueID::Unregister() {
  auto found = dict_id().find(uid);
  if (found == dict_id().end()) return;
  // Another holder of the same id keeps its entry.
  UniqueID* holder = found->second.Get();
  // An entry whose holder no longer exists is removed too.
  if (!holder || holder == this) dict_id().erase(found);
}

void UniqueID::OnCreate() { Register(); }

void UniqueID::OnFirstFrame() {
  if (uid.empty()) {
    if (world().time() < kPlacedObjectCheckTime) {
      Engine::Log::Warning(
          "UID is empty on {}. Make sure to generate UIDs with Vessaro->Generate UID",
          object().name());
    }
    return;
  }
  const SaveData* data = SaveData::Get();
  // Applies what an earlier Hide recorded, since the scene itself brings the object back active.
  if (data && data->IsObjectHidden(uid)) object().SetActive(false);
}

void UniqueID::OnDestroy() { Unregister(); }

// The order matters: the old entry is removed while `uid` still names it, and the cached keys go
// because they begin with the old id.
void UniqueID::SetUID(std::string new_uid) {
  Unregister();
  uid = std::move(new_uid);
  Register();
  sub_dict.clear();
}

void UniqueID::GenerateUID() { SetUID(uid_prefix + GenerateUniqueID(kMinLength, kMaxLength)); }

void UniqueID::GenerateUIDEditor() { uid = uid_prefix + GenerateUniqueID(kMinLength, kMaxLength); }

// Id "abc" and tag "hp" give "abc_hp".
std::string UniqueID::GetSubUID(std::string_view sub_tag) {
  if (auto cached = sub_dict.find(sub_tag); cached != sub_dict.end()) return cached->second;
  // The empty result is not cached, so the tag gets a proper key once an id is set.
  if (uid.empty()) return "";
  std::string key = uid + "_" + std::string(sub_tag);
  sub_dict.emplace(std::string(sub_tag), key);
  return key;
}

// Without a game in memory the value is dropped silently, as in the other setters.
void UniqueID::SetString(std::string_view tag, std::string_view value) {
  if (SaveData* data = SaveData::Get()) data->SetCustomString(GetSubUID(tag), value);
}

std::string UniqueID::GetString(std::string_view tag) {
  const SaveData* data = SaveData::Get();
  return data ? data->GetCustomString(GetSubUID(tag)) : std::string();
}

bool UniqueID::HasString(std::string_view tag) {
  const SaveData* data = SaveData::Get();
  return data && data->HasCustomString(GetSubUID(tag));
}

void UniqueID::SetInt(std::string_view tag, std::int32_t value) {
  if (SaveData* data = SaveData::Get()) data->SetCustomInt(GetSubUID(tag), value);
}

// Gives 0 when no game is in memory, which looks like a stored 0; HasInt tells them apart.
std::int32_t UniqueID::GetInt(std::string_view tag) {
  const SaveData* data = SaveData::Get();
  return data ? data->GetCustomInt(GetSubUID(tag)) : 0;
}

bool UniqueID::HasInt(std::string_view tag) {
  const SaveData* data = SaveData::Get();
  return data && data->HasCustomInt(GetSubUID(tag));
}

void UniqueID::SetFloat(std::string_view tag, float value) {
  if (SaveData* data = SaveData::Get()) data->SetCustomFloat(GetSubUID(tag), value);
}

float UniqueID::GetFloat(std::string_view tag) {
  const SaveData* data = SaveData::Get();
  return data ? data->GetCustomFloat(GetSubUID(tag)) : 0.0f;
}

bool UniqueID::HasFloat(std::string_view tag) {
  const SaveData* data = SaveData::Get();
  return data && data->HasCustomFloat(GetSubUID(tag));
}

// The cached key may stay, as it depends only on the id and the tag.
void UniqueID::RemoveSubUID(std::string_view tag) {
  if (SaveData* data = SaveData::Get()) data->RemoveAllCustom(GetSubUID(tag));
}

void UniqueID::RemoveAllSubUIDs() {
  if (SaveData* data = SaveData::Get()) {
    // Reads fill the cache as well, so tags that were only queried are included.
    for (const auto& [tag, key] : sub_dict) data->RemoveAllCustom(key);
  }
  sub_dict.clear();
}

// The object keeps its registry entry while hidden. The save is told first, and the object is
// switched off even when there is no game to remember it.
void UniqueID::Hide() {
  if (SaveData* data = SaveData::Get()) data->HideObject(uid);
  object().SetActive(false);
}

void UniqueID::Show() {
  if (SaveData* data = SaveData::Get()) data->ClearHiddenObject(uid);
  object().SetActive(true);
}

std::string UniqueID::GenerateUniqueID(int min, int max) {
  Engine::Random& random = Engine::Random::Shared();
  int length = random.Range(min, max);
  std::string id;
  // A negative length would turn into a huge size here; it yields an empty id instead.
  id.reserve(static_cast<std::size_t>(std::max(length, 0)));
  for (int i = 0; i < length; ++i) {
    // The upper bound is exclusive, so the index runs from 0 to 61 over the 62 characters.
    int index = random.Range(0, static_cast<int>(kAlphabet.size()));
    id.push_back(kAlphabet[static_cast<std::size_t>(index)]);
  }
  return id;
}

// The id is returned without a prefix and is not registered; until a component takes it through
// SetUID, the registry does not know it.
std::string UniqueID::GenerateRuntimeUID() {
  // The shared source is reseeded to the same state at every scene start, so a draw may repeat
  // an id of an earlier session; its records must not be taken over.
  const SaveData* data = SaveData::Get();
  std::string id;
  do {
    id = GenerateUniqueID(kMinLength, kMaxLength);
  } while (id.empty() || HasID(id) || (data && data->IsUIDKnown(id)));
  return id;
}

bool UniqueID::HasID(std::string_view id) { return GetByID(id) != nullptr; }

Engine::SceneObject* UniqueID::GetByID(std::string_view id) {
  auto found = dict_id().find(id);
  if (found == dict_id().end()) return nullptr;
  // The handle is resolved at each lookup, so an entry left by a destroyed component counts as no
  // object.
  UniqueID* holder = found->second.Get();
  return holder ? &holder->object() : nullptr;
}

// Emptying the ids first makes GenerateAll draw for every component in the list rather than keep
// the old ones.
void UniqueID::ClearAll(const std::vector<UniqueID*>& objs) {
  for (UniqueID* obj : objs) {
    if (obj) obj->uid.clear();
  }
}

// Works in two passes, so the kept ids of the whole list are known before the first draw. From
// "a", "a" and "", the first stays and the other two draw. Draws follow list order, so the same
// seed and the same order are needed to get the same ids again.
void UniqueID::GenerateAll(const std::vector<UniqueID*>& objs) {
  std::unordered_set<std::string> seen;
  for (UniqueID* obj : objs) {
    if (!obj || obj->uid.empty()) continue;
    // The first holder of an id keeps it.
    if (!seen.insert(obj->uid).second) obj->uid.clear();
  }
  for (UniqueID* obj : objs) {
    if (!obj || !obj->uid.empty()) continue;
    std::string drawn;
    do {
      drawn = GenerateUniqueID(kMinLength, kMaxLength);
    } while (drawn.empty() || seen.contains(drawn));
    seen.insert(drawn);
    obj->uid = obj->uid_prefix + drawn;
  }
}

}  // namespace Vessaro
