#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/definition_source.h"
#include "core/definitions/localized.h"
#include "core/save/ordered_map.h"
#include "engine/content/asset.h"
#include "engine/content/references.h"

namespace Vessaro {

class CraftData;
class GroupData;
class ItemData;
class SoldierItemData;
class TechData;

/// The order of titles in the current culture, the second key of every sorted definition list.
bool TitleSortsBefore(const std::string& a, const std::string& b);

/// Root of the identified definitions: what loot drops and what the world-object factory builds.
class VessaroData : public Engine::Asset {
 public:
  static void Describe(Engine::Schema<VessaroData>& schema);
};

/// An item and a quantity: costs, stock, rewards and loot.
struct ItemSet {
  ItemData* item = nullptr;
  int quantity = 0;
  static void Describe(Engine::Schema<ItemSet>& schema);
};

/// A tag and a quantity, paid with any items that carry the tag.
struct GroupSet {
  GroupData* group = nullptr;
  int quantity = 0;
  static void Describe(Engine::Schema<GroupSet>& schema);
};

/// A technology and a quantity: the research building's random offers.
struct TechSet {
  TechData* tech = nullptr;
  int quantity = 0;
  static void Describe(Engine::Schema<TechSet>& schema);
};

/// One row of a city's defenders: a unit template, its soldier item kind and how many.
struct WarriorSet {
  Engine::TemplateRef warrior;
  SoldierItemData* warriors = nullptr;
  int quantity = 0;
  static void Describe(Engine::Schema<WarriorSet>& schema);
};

/// A definition's cost, built on demand: each map in the order its keys were first met.
struct CraftCostData {
  OrderedMap<ItemData*, int> items;
  OrderedMap<GroupData*, int> fillers;
  OrderedMap<CraftData*, int> requirements;
};

/// A tag: filters, group costs, research targets and selection groups.
class GroupData : public VessaroData {
 public:
  std::string id;
  std::string title;
  OptionTexts optionTitle;
  Engine::SpriteRef icon;

  static void Describe(Engine::Schema<GroupData>& schema);

  const std::string& GetTitle() const { return Localized(title, optionTitle); }

  static inline std::vector<GroupData*> glist;
  static void Load(std::string_view folder);
  /// The loaded tag with that id; when there is none, a new empty tag that equals nothing loaded.
  static GroupData* GetGroupData(std::string_view group_data_id);
};

/// Anything crafted, built, trained or researched: texts, tags, cost and requirements.
class CraftData : public VessaroData {
 public:
  std::string id;
  std::string title;
  OptionTexts optionTitle;
  Engine::SpriteRef icon;
  int sort_order = 0;
  std::string desc;
  OptionTexts optionDesc;
  Engine::TemplateRef template_;
  bool craftable = true;
  std::vector<ItemSet> craft_items;
  std::vector<GroupSet> craft_items_groups;
  std::vector<CraftData*> craft_requirements;
  float craft_duration = 1;
  std::vector<GroupData*> groups;

  static void Describe(Engine::Schema<CraftData>& schema);

  const std::string& GetTitle() const { return Localized(title, optionTitle); }
  const std::string& GetDesc() const { return Localized(desc, optionDesc); }
  /// True for no tag, or when this very tag is among the definition's tags.
  bool HasGroup(const GroupData* group) const;
  /// True when a tag has exactly this id.
  bool HasGroup(std::string_view group_id) const;

  CraftCostData GetCraftCost() const;
  /// The colony stock holds the whole item and tag cost.
  bool HasCraftCost() const;
  /// Every requirement is met and, for a building kind, its build limit is not reached.
  bool HasRequirements() const;

  static inline std::vector<CraftData*> clist;
  static void Load(std::string_view folder);
  static CraftData* Get(std::string_view id) { return FindById(clist, id); }
  static std::vector<CraftData*>& GetAll() { return clist; }

  /// Orders definitions by ascending sort order, then by title in the current culture.
  template <typename T>
  static void SortDefinitions(std::vector<T*>& list);

 private:
  static bool SortsBefore(const CraftData& a, const CraftData& b);
};

template <typename T>
void CraftData::SortDefinitions(std::vector<T*>& list) {
  std::sort(list.begin(), list.end(), [](const T* a, const T* b) { return SortsBefore(*a, *b); });
}

}  // namespace Vessaro
