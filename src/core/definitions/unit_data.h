/*
 * Declares what the game's units are made from: needs, skills, looks, and the kinds of colonist,
 * soldier and other character. Each definition class keeps its own static list, which starts
 * empty, so a lookup made before the list is filled has nothing to search. A kind reaches its
 * looks and the kinds it grows into by raw pointer, but names its starting levels by string id. A
 * look is drawn from a kind first and then handed back to that kind for its names, its template or
 * its scene object.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/definitions/types.h"

namespace Engine {
class SceneObject;
}

namespace Vessaro {

/// The definition of one need: its start, bounds, rates and what running out of it does.
class AttributeData : public Engine::Asset {
 public:
  AttributeType type = AttributeType::None;
  std::string title;
  OptionTexts optionTitle;
  float start_value = 100;
  float max_value = 100;
  // The rates carry their own sign: with these defaults a need that starts at 100 and loses 100 an
  // hour would last one hour.
  float value_per_hour = -100;
  float value_per_hour_low = -100;
  float value_per_hour_extra_factory = -0.1f;
  float value_per_hour_threshold = -100;
  std::string low_status;
  OptionTexts optionLow;
  float low_threshold = 25;
  float deplete_hp_loss = -100;
  float deplete_move_mult = 1;
  float deplete_gather_mult = 1;

  static void Describe(Engine::Schema<AttributeData>& schema);

  // Hands out a reference rather than a copy, so a caller that keeps the text longer than its
  // source must copy it.
  const std::string& GetTitle() const { return Localized(title, optionTitle); }
  const std::string& GetLow() const { return Localized(low_status, optionLow); }

  // Inline, so every file that includes this header shares one list with no definition in a source
  // file. GetAll returns this very vector: adding to it while looping over it can invalidate the
  // loop.
  static inline std::vector<AttributeData*> list;
  static void Load(std::string_view folder);
  static AttributeData* Get(AttributeType type);
  static std::vector<AttributeData*>& GetAll() { return list; }
};

/// A timed bonus running on a character.
struct BonusEffectData {
  BonusType type = BonusType::None;
  float value = 0;
  float duration = 0;  // game hours left

  // Written out because the constructor below would otherwise remove the implicit default one.
  BonusEffectData() = default;
  BonusEffectData(BonusType type, float value, float duration)
      : type(type), value(value), duration(duration) {}
};

/// A skill with its experience curve and bonus.
class LevelData : public Engine::Asset {
 public:
  std::string id;
  std::string title;
  OptionTexts optionTitle;
  int xp_per_level = 0;
  int level_max = 0;
  BonusType bonus = BonusType::None;
  float bonus_value = 0;
  // Null unless set, so test it before following it.
  GroupData* bonus_target = nullptr;

  static void Describe(Engine::Schema<LevelData>& schema);

  const std::string& GetTitle() const { return Localized(title, optionTitle); }
  int GetLevel(int xp) const;
  int GetRequiredXP(int level) const;
  float GetBonusValue(int level) const;

  static inline std::vector<LevelData*> level_data;
  static void Load(std::string_view folder);
  static LevelData* GetLevelData(std::string_view id) { return FindById(level_data, id); }
  // Takes the skill by id, for callers that hold no LevelData; the member overload already knows
  // its skill.
  static int GetLevel(std::string_view id, int xp);
};

/// A starting level in one skill.
struct ColonistLevelData {
  std::string id;
  int level = 0;
  static void Describe(Engine::Schema<ColonistLevelData>& schema);
};
// Has the same fields as ColonistLevelData but is a type of its own with its own schema, so a
// field added to one does not appear in the other.
struct SoldierLevelData {
  std::string id;
  int level = 0;
  static void Describe(Engine::Schema<SoldierLevelData>& schema);
};

/// A name in both languages: the keys "zh" and "en".
using BilingualName = std::map<std::string, std::string>;

/// One look of a colonist, with parallel name pools in English and Chinese.
class ColonistSkinData : public Engine::Asset {
 public:
  std::string id;
  Engine::TemplateRef skin_template;
  std::vector<ColonistSkinData*> grow_to;
  std::vector<std::string> names;
  std::vector<std::string> zh_names;

  static void Describe(Engine::Schema<ColonistSkinData>& schema);

  std::string GetRandomName() const;
  // The flag is what separates this overload from the one above, as C++ cannot overload on the
  // return type alone.
  BilingualName GetRandomName(bool multiLanguage) const;
  std::string GetRandomUniqueName() const;
  BilingualName GetRandomUniqueName(bool multiLanguage) const;

  static inline std::vector<ColonistSkinData*> skin_list;
  static void Load(std::string_view folder);
  static ColonistSkinData* Get(std::string_view id) { return FindById(skin_list, id); }
  static std::vector<ColonistSkinData*>& GetAll() { return skin_list; }
};

/// A kind of colonist: class bonus, growth, starting levels and looks.
class ColonistData : public CraftData {
 public:
  BonusType bonus = BonusType::None;
  float bonus_value = 0;
  GroupData* bonus_target = nullptr;
  std::vector<ColonistData*> grow_to;
  float grow_time = 0;
  std::vector<ColonistLevelData> starting_levels;
  std::vector<ColonistSkinData*> skins;

  static void Describe(Engine::Schema<ColonistData>& schema);

  ColonistSkinData* GetRandomSkin() const;
  // Must return by value: choosing between the id and "" makes a temporary string, and a reference
  // to it would dangle. A null skin gives "".
  static std::string GetSkinID(const ColonistSkinData* skin) { return skin ? skin->id : ""; }
  const Engine::TemplateRef& GetTemplate(const ColonistSkinData* skin) const;
  std::string GetRandomName(const ColonistSkinData* skin) const;
  std::string GetRandomUniqueName(const ColonistSkinData* skin) const;
  // Either value of the flag picks this overload: GetRandomUniqueName(skin, false) still returns a
  // map, not a string.
  BilingualName GetRandomUniqueName(const ColonistSkinData* skin, bool isZh) const;
  int GetStartingLevel(std::string_view level_id) const;

  static inline std::vector<ColonistData*> colonist_list;
  static void Load(std::string_view folder);
  static ColonistData* Get(std::string_view id) { return FindById(colonist_list, id); }
  static std::vector<ColonistData*>& GetAll() { return colonist_list; }
};

/// One look of a soldier: a model under its body and a name pool.
class SoldierSkinData : public Engine::Asset {
 public:
  std::string id;
  Engine::TemplateRef skin_template;
  std::vector<SoldierSkinData*> grow_to;
  // The one name pool of this class, so soldiers get plain strings and have no BilingualName
  // overloads.
  std::vector<std::string> names;

  static void Describe(Engine::Schema<SoldierSkinData>& schema);

  std::string GetRandomName() const;
  std::string GetRandomUniqueName() const;

  static inline std::vector<SoldierSkinData*> skin_list;
  static void Load(std::string_view folder);
  static SoldierSkinData* Get(std::string_view id) { return FindById(skin_list, id); }
  static std::vector<SoldierSkinData*>& GetAll() { return skin_list; }
};

/// A kind of soldier; it also builds a soldier's scene object.
class SoldierData : public CraftData {
 public:
  BonusType bonus = BonusType::None;
  float bonus_value = 0;
  GroupData* bonus_target = nullptr;
  std::vector<SoldierData*> grow_to;
  float grow_time = 0;
  std::vector<SoldierLevelData> starting_levels;
  std::vector<SoldierSkinData*> skins;
  int hp = 100;
  int armor = 0;

  static void Describe(Engine::Schema<SoldierData>& schema);

  SoldierSkinData* GetRandomSkin() const;
  static std::string GetSkinID(const SoldierSkinData* skin) { return skin ? skin->id : ""; }
  std::string GetRandomName(const SoldierSkinData* skin) const;
  std::string GetRandomUniqueName(const SoldierSkinData* skin) const;
  int GetStartingLevel(std::string_view level_id) const;
  /// The inactive scene object of a new soldier of this kind, or null without a model.
  virtual Engine::SceneObject* InstantiateSoldier(const SoldierSkinData* skin,
                                                  const glm::vec3& position,
                                                  const glm::quat& rot) const;

  static inline std::vector<SoldierData*> soldier_list;
  static void Load(std::string_view folder);
  static SoldierData* Get(std::string_view id) { return FindById(soldier_list, id); }
  static std::vector<SoldierData*>& GetAll() { return soldier_list; }
};

/// The kind of an enemy or other character.
class NPCData : public CraftData {
 public:
  static void Describe(Engine::Schema<NPCData>& schema);

  // Separate from the colonist and soldier lists, so the same id may occur in each without a
  // clash, and a search here never finds a soldier.
  static inline std::vector<NPCData*> enemy_list;
  static void Load(std::string_view folder);
  static NPCData* Get(std::string_view id) { return FindById(enemy_list, id); }
  static std::vector<NPCData*>& GetAll() { return enemy_list; }
};

}  // namespace Vessaro
