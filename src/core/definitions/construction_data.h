#pragma once

#include "core/definitions/craft_data.h"
#include "core/definitions/types.h"

namespace Vessaro {

class Selectable;

/// A building kind: its limit, the kinds it counts as, and what it can be upgraded into.
class ConstructionData : public CraftData {
 public:
  int build_limit = 0;
  std::vector<ConstructionData*> equivalents;
  std::vector<ConstructionData*> upgrades;

  static void Describe(Engine::Schema<ConstructionData>& schema);

  /// The quantity of the first cost entry of this very item; 0 when none.
  int GetItemCost(const ItemData* item) const;

  static inline std::vector<ConstructionData*> const_list;
  static void Load(std::string_view folder);
  static ConstructionData* Get(std::string_view id) { return FindById(const_list, id); }
  static std::vector<ConstructionData*>& GetAll() { return const_list; }
};

/// A technology: the bonus it grants once completed, and to whom and what.
class TechData : public CraftData {
 public:
  BonusType effect = BonusType::None;
  float value = 0;
  std::vector<GroupData*> tech_receiver;
  std::vector<GroupData*> tech_target;

  static void Describe(Engine::Schema<TechData>& schema);

  /// Whether the acting object receives the bonus (a null receiver always does).
  bool CanReceive(const Selectable* receiver) const;
  /// Whether the object is a target of the bonus (a null object never is).
  bool CanTarget(const Selectable* target) const;
  /// Whether the definition is a target of the bonus (a null definition never is).
  bool CanTarget(const CraftData* item) const;

  static inline std::vector<TechData*> tlist;
  static void Load(std::string_view folder);
  static TechData* Get(std::string_view id) { return FindById(tlist, id); }
  static std::vector<TechData*>& GetAll() { return tlist; }
};

/// A pool of definitions from which one is drawn.
class CraftGroupData : public CraftData {
 public:
  std::vector<CraftData*> values;

  static void Describe(Engine::Schema<CraftGroupData>& schema);

  CraftData* GetRandomData() const;
  /// A draw among the entries not in `existing`; null when none is left.
  CraftData* GetRandomUniqueData(const std::vector<CraftData*>& existing) const;

  static inline std::vector<CraftGroupData*> glist;
  static void Load(std::string_view folder);
  static CraftGroupData* Get(std::string_view id) { return FindById(glist, id); }
  static std::vector<CraftGroupData*>& GetAll() { return glist; }
};

/// A spawnable world object.
class SpawnData : public VessaroData {
 public:
  std::string id;
  std::string title;
  Engine::TemplateRef template_;
  bool is_colonist_loot = false;

  static void Describe(Engine::Schema<SpawnData>& schema);

  static inline std::vector<SpawnData*> list;
  static void Load(std::string_view folder);
  static SpawnData* Get(std::string_view id) { return FindById(list, id); }
  static std::vector<SpawnData*>& GetAll() { return list; }
};

/// A pool of spawnable objects.
class SpawnGroupData : public SpawnData {
 public:
  std::vector<SpawnData*> values;

  static void Describe(Engine::Schema<SpawnGroupData>& schema);

  SpawnData* GetRandomData() const;
  SpawnData* GetRandomUniqueData(const std::vector<SpawnData*>& existing) const;
};

}  // namespace Vessaro
