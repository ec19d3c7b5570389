/*
 * Loads the definitions of needs, skills, colonists, soldiers and other characters, and works out
 * what depends on them: the level that experience earns, a random skin, a name nobody wears yet, a
 * soldier placed in the scene. The lookups and draws read what the Load methods and the schema
 * filled in, so loading comes first. The names in use and the final setup of a soldier come from
 * hooks in ColonyQueries; where a hook is unset, the code carries on without it. A skin from
 * GetRandomSkin can be handed on to the template and name methods, which accept null.
 */
#include "core/definitions/unit_data.h"

#include <algorithm>

#include "core/definitions/colony_queries.h"
#include "engine/content/database.h"
#include "engine/math/random.h"
#include "engine/platform/language.h"
#include "engine/scene/scene.h"

namespace Vessaro {
namespace {

/// A uniformly drawn entry, or a default value when the list is empty.
template <typename T>
T Pick(const std::vector<T>& list, T fallback = T{}) {
  // An empty list gives the fallback, which is null for pointers and an empty text for names, so
  // callers need no check of their own before drawing.
  if (list.empty()) return fallback;
  // The size is passed as the upper bound, so the index stays inside the list only because Range
  // leaves that bound out.
  return list[Engine::Random::Shared().Range(0, static_cast<int>(list.size()))];
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

/// The Chinese and English names worn by living colonists, as two lists.
std::pair<std::vector<std::string>, std::vector<std::string>> ColonistNamesInUse() {
  std::pair<std::vector<std::string>, std::vector<std::string>> in_use;
  const auto& query = ColonyQueries::Get().living_colonist_names;
  // With no hook installed both lists stay empty, and every name counts as free.
  if (!query) return in_use;
  for (auto& [zh, en] : query()) {
    in_use.first.push_back(zh);
    in_use.second.push_back(en);
  }
  return in_use;
}

// Shared by colonists and soldiers, whose entry types differ but both have an id and a level. The
// first entry with the id wins, and a skill that is not listed starts at level 1.
template <typename Levels>
int StartingLevel(const Levels& levels, std::string_view level_id) {
  for (const auto& entry : levels) {
    if (entry.id == level_id) return entry.level;
  }
  return 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Needs and skills

void AttributeData::Describe(Engine::Schema<AttributeData>& schema) {
  schema.Field("type", &AttributeData::type)
      .Field("title", &AttributeData::title)
      .Field("optionTitle", &AttributeData::optionTitle)
      .Field("start_value", &AttributeData::start_value)
      .Field("max_value", &AttributeData::max_value)
      .Field("value_per_hour", &AttributeData::value_per_hour)
      .Field("value_per_hour_low", &AttributeData::value_per_hour_low)
      .Field("value_per_hour_extra_factory", &AttributeData::value_per_hour_extra_factory)
      .Field("value_per_hour_threshold", &AttributeData::value_per_hour_threshold)
      .Field("low_status", &AttributeData::low_status)
      .Field("optionLow", &AttributeData::optionLow)
      .Field("low_threshold", &AttributeData::low_threshold)
      .Field("deplete_hp_loss", &AttributeData::deplete_hp_loss)
      .Field("deplete_move_mult", &AttributeData::deplete_move_mult)
      .Field("deplete_gather_mult", &AttributeData::deplete_gather_mult);
}

void AttributeData::Load(std::string_view folder) {
  // The list is not sorted, so if two needs have the same type, Get returns the one that comes
  // first in the content's order.
  list = ReadDefinitionsOf<AttributeData>(folder);
}

AttributeData* AttributeData::Get(AttributeType type) {
  for (AttributeData* need : list) {
    if (need->type == type) return need;
  }
  return nullptr;
}

void LevelData::Describe(Engine::Schema<LevelData>& schema) {
  schema.Field("id", &LevelData::id)
      .Field("title", &LevelData::title)
      .Field("optionTitle", &LevelData::optionTitle)
      .Field("xp_per_level", &LevelData::xp_per_level)
      .Field("level_max", &LevelData::level_max)
      .Field("bonus", &LevelData::bonus)
      .Field("bonus_value", &LevelData::bonus_value)
      .Field("bonus_target", &LevelData::bonus_target);
}

void LevelData::Load(std::string_view folder) { level_data = ReadDefinitionsOf<LevelData>(folder); }

int LevelData::GetLevel(int xp) const {
  // Levels start at 1. With 100 xp per level, 250 xp gives 250 / 100 + 1 = 3. A step of 0 would
  // divide by zero, so it counts as no progress and gives level 1. Negative xp is raised to level
  // 1 below, and level_max caps the top.
  int reached = (xp_per_level == 0 ? 0 : xp / xp_per_level) + 1;
  if (reached < 1) return 1;
  return std::min(reached, level_max);
}

int LevelData::GetRequiredXP(int level) const {
  if (level < 1) return 0;
  // The counterpart of GetLevel: with 100 xp per level, level 3 needs (3 - 1) * 100 = 200 xp, and
  // GetLevel(200) is 3 again. A level above the cap costs the same as the cap.
  return (std::min(level, level_max) - 1) * xp_per_level;
}

float LevelData::GetBonusValue(int level) const {
  if (level < 1) return 0;
  // The bonus counts the levels gained after the first, so level 1 grants nothing. With a
  // bonus_value of 0.5, level 4 gives 1.5.
  return bonus_value * static_cast<float>(std::min(level, level_max) - 1);
}

int LevelData::GetLevel(std::string_view id, int xp) {
  const LevelData* skill = GetLevelData(id);
  // 0 means that no skill has this id.
  return skill ? skill->GetLevel(xp) : 0;
}

void ColonistLevelData::Describe(Engine::Schema<ColonistLevelData>& schema) {
  schema.Field("id", &ColonistLevelData::id).Field("level", &ColonistLevelData::level);
}

void SoldierLevelData::Describe(Engine::Schema<SoldierLevelData>& schema) {
  schema.Field("id", &SoldierLevelData::id).Field("level", &SoldierLevelData::level);
}

// ---------------------------------------------------------------------------------------------
// Colonists

void ColonistSkinData::Describe(Engine::Schema<ColonistSkinData>& schema) {
  schema.Field("id", &ColonistSkinData::id)
      .Field("skin_template", &ColonistSkinData::skin_template)
      .Field("grow_to", &ColonistSkinData::grow_to)
      .Field("names", &ColonistSkinData::names)
      .Field("zh_names", &ColonistSkinData::zh_names);
}

void ColonistSkinData::Load(std::string_view folder) {
  skin_list = ReadDefinitionsOf<ColonistSkinData>(folder);
}

std::string ColonistSkinData::GetRandomName() const {
  // Only English and Chinese have name lists; any other language gives an empty name, as does an
  // empty list.
  const std::string& language = Engine::CurrentLanguage();
  if (language == "en") return Pick(names);
  if (language == "zh") return Pick(zh_names);
  return "";
}

BilingualName ColonistSkinData::GetRandomName(bool multiLanguage) const {
  // Entries at the same index in both lists form one name in two languages. Taking the shorter
  // length keeps the index valid in both: with 12 English and 10 Chinese names, the last two
  // English ones are never drawn here.
  int pairs = static_cast<int>(std::min(names.size(), zh_names.size()));
  int drawn = Engine::Random::Shared().Range(0, pairs);
  if (multiLanguage && !names.empty() && !zh_names.empty())
    return {{"zh", zh_names[drawn]}, {"en", names[drawn]}};
  // Both keys are present even without a name, so callers can read either language without
  // checking for it.
  return {{"zh", ""}, {"en", ""}};
}

BilingualName ColonistSkinData::GetRandomUniqueName(bool) const {
  auto [zh_in_use, en_in_use] = ColonistNamesInUse();
  std::size_t pairs = std::min(names.size(), zh_names.size());
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < pairs; ++i) {
    // A pair is dropped as soon as either of its names is worn, so a new colonist shares neither
    // the Chinese nor the English name with a living one.
    if (!Contains(zh_in_use, zh_names[i]) && !Contains(en_in_use, names[i]))
      candidates.push_back(i);
  }
  // Once every pair is taken, a repeated name is accepted rather than none. Passing true matters,
  // since false would return empty texts.
  if (candidates.empty()) return GetRandomName(true);
  std::size_t chosen = Pick(candidates);
  return {{"zh", zh_names[chosen]}, {"en", names[chosen]}};
}

// Works in the current language alone, so unlike the bilingual overload it does not notice a clash
// in the other language.
std::string ColonistSkinData::GetRandomUniqueName() const {
  const std::string& language = Engine::CurrentLanguage();
  auto [zh_in_use, en_in_use] = ColonistNamesInUse();
  const std::vector<std::string>* pool = nullptr;
  const std::vector<std::string>* in_use = nullptr;
  if (language == "zh") {
    pool = &zh_names;
    in_use = &zh_in_use;
  } else if (language == "en") {
    pool = &names;
    in_use = &en_in_use;
  }
  std::vector<std::string> candidates;
  // In a language without a list the pool stays null and no candidate is found, so the fallback
  // below returns an empty name.
  if (pool) {
    for (const std::string& name : *pool) {
      if (!Contains(*in_use, name)) candidates.push_back(name);
    }
  }
  if (candidates.empty()) return GetRandomName();
  return Pick(candidates);
}

void ColonistData::Describe(Engine::Schema<ColonistData>& schema) {
  schema.Base<CraftData>()
      .Field("bonus", &ColonistData::bonus)
      .Field("bonus_value", &ColonistData::bonus_value)
      .Field("bonus_target", &ColonistData::bonus_target)
      .Field("grow_to", &ColonistData::grow_to)
      .Field("grow_time", &ColonistData::grow_time)
      .Field("starting_levels", &ColonistData::starting_levels)
      .Field("skins", &ColonistData::skins);
}

void ColonistData::Load(std::string_view folder) {
  colonist_list = ReadDefinitionsOf<ColonistData>(folder);
}

// Null when the kind has no skins. GetTemplate then uses the kind's own template, and the name
// methods use its title.
ColonistSkinData* ColonistData::GetRandomSkin() const { return Pick(skins); }

const Engine::TemplateRef& ColonistData::GetTemplate(const ColonistSkinData* skin) const {
  return skin ? skin->skin_template : template_;
}

std::string ColonistData::GetRandomName(const ColonistSkinData* skin) const {
  return skin ? skin->GetRandomName() : title;
}

std::string ColonistData::GetRandomUniqueName(const ColonistSkinData* skin) const {
  return skin ? skin->GetRandomUniqueName() : title;
}

BilingualName ColonistData::GetRandomUniqueName(const ColonistSkinData* skin, bool) const {
  // The argument only selects the bilingual overload; its value is ignored there.
  if (skin) return skin->GetRandomUniqueName(false);
  // Without a skin the kind's title serves as the name. If there is no Chinese title, the base
  // title fills both languages, so neither is left out.
  const std::string& zh =
      optionTitle.empty() || !optionTitle.front() ? title : *optionTitle.front();
  return {{"zh", zh}, {"en", title}};
}

int ColonistData::GetStartingLevel(std::string_view level_id) const {
  return StartingLevel(starting_levels, level_id);
}

// ---------------------------------------------------------------------------------------------
// Soldiers and other characters

void SoldierSkinData::Describe(Engine::Schema<SoldierSkinData>& schema) {
  schema.Field("id", &SoldierSkinData::id)
      .Field("skin_template", &SoldierSkinData::skin_template)
      .Field("grow_to", &SoldierSkinData::grow_to)
      .Field("names", &SoldierSkinData::names);
}

void SoldierSkinData::Load(std::string_view folder) {
  skin_list = ReadDefinitionsOf<SoldierSkinData>(folder);
}

std::string SoldierSkinData::GetRandomName() const { return Pick(names); }

// Soldiers have a single list of names, whatever the language. Names of living soldiers are left
// out, and once all are worn a repeat is drawn from the full list.
std::string SoldierSkinData::GetRandomUniqueName() const {
  const auto& query = ColonyQueries::Get().living_soldier_names;
  std::vector<std::string> in_use = query ? query() : std::vector<std::string>{};
  std::vector<std::string> candidates;
  for (const std::string& name : names) {
    if (!Contains(in_use, name)) candidates.push_back(name);
  }
  if (candidates.empty()) return GetRandomName();
  return Pick(candidates);
}

void SoldierData::Describe(Engine::Schema<SoldierData>& schema) {
  schema.Base<CraftData>()
      .Field("bonus", &SoldierData::bonus)
      .Field("bonus_value", &SoldierData::bonus_value)
      .Field("bonus_target", &SoldierData::bonus_target)
      .Field("grow_to", &SoldierData::grow_to)
      .Field("grow_time", &SoldierData::grow_time)
      .Field("starting_levels", &SoldierData::starting_levels)
      .Field("skins", &SoldierData::skins)
      .Field("hp", &SoldierData::hp)
      .Field("armor", &SoldierData::armor);
}

void SoldierData::Load(std::string_view folder) {
  soldier_list = ReadDefinitionsOf<SoldierData>(folder);
}

SoldierSkinData* SoldierData::GetRandomSkin() const { return Pick(skins); }

std::string SoldierData::GetRandomName(const SoldierSkinData* skin) const {
  return skin ? skin->GetRandomName() : title;
}

std::string SoldierData::GetRandomUniqueName(const SoldierSkinData* skin) const {
  return skin ? skin->GetRandomUniqueName() : title;
}

int SoldierData::GetStartingLevel(std::string_view level_id) const {
  return StartingLevel(starting_levels, level_id);
}

// Builds a soldier in a fixed order: body, title, skin, then the hook that finishes it. The result
// is null when the template, the content database or the world is missing, or when the body cannot
// be created.
Engine::SceneObject* SoldierData::InstantiateSoldier(const SoldierSkinData* skin,
                                                     const glm::vec3& position,
                                                     const glm::quat& rot) const {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!template_ || !content || !world) return nullptr;
  Engine::SceneObject* soldier = content->Instantiate(template_, world->scene(), position, rot);
  if (!soldier) return nullptr;
  soldier->SetName(GetTitle());
  // Switched off before the skin and the hook are applied, so both work on an inactive object.
  // Nothing here switches it back on; unless the hook does so, that is left to the caller.
  soldier->SetActive(false);
  // The skin becomes a child of the soldier. A null skin, or one without a template, leaves the
  // body as its own template made it.
  if (skin && skin->skin_template) content->Instantiate(skin->skin_template, *soldier);
  // The hook runs last, so it finds the soldier already named and with its skin attached.
  if (const auto& prepare = ColonyQueries::Get().prepare_soldier) prepare(*soldier, *this);
  return soldier;
}

// Adds no fields of its own; what is authored for these characters is what CraftData describes.
void NPCData::Describe(Engine::Schema<NPCData>& schema) { schema.Base<CraftData>(); }

void NPCData::Load(std::string_view folder) { enemy_list = ReadDefinitionsOf<NPCData>(folder); }

}  // namespace Vessaro
