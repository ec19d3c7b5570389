#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/ordered_map.h"
#include "engine/content/references.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "units/characters/player_unit.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class ActionBasic;
class Character;
class ColonistAttribute;
class ColonistData;
class ColonistSkinData;
class CraftData;
class CraftGroupData;
class GroupData;
class Interactable;
class Inventory;
class ItemData;
class Selectable;
class UniqueID;
class TheControls;
class WorkBasic;
struct SaveColonistData;

class Colonist;

template <>
struct UnitKinds<Colonist> {
  using Data = ColonistData;
  using Work = WorkBasic;
  using Attributes = ColonistAttribute;
};

/// One of the player's colonists: its kind and look, its names in both languages, its growth from
/// child to adult, its saved activity, the automatic work it holds, the player's orders given to
/// it (in formation when several are selected), its meals and its class, level and research
/// bonuses.
class Colonist : public PlayerUnit<Colonist> {
 public:
  ColonistData* data = nullptr;
  ColonistSkinData* skin = nullptr;
  Engine::SoundRef select_audio;
  Engine::SoundRef order_move_audio;
  Engine::SoundRef order_target_audio;

  Engine::Event<Colonist*, WorkBasic*> onStartWork;
  Engine::Event<Colonist*> onStopWork;

  static void Describe(Engine::Schema<Colonist>& schema);

  // Creation and lookup.
  static Colonist* Create(ColonistData* data, const glm::vec3& pos);
  static Colonist* Create(ColonistData* data, const glm::vec3& pos, const glm::quat& rot);
  static Colonist* Create(ColonistData* data, ColonistSkinData* skin, const glm::vec3& pos,
                          const glm::quat& rot);
  static Colonist* Create(CraftGroupData* group, const glm::vec3& pos, const glm::quat& rot);
  static Colonist* Spawn(std::string_view uid, const SaveColonistData& record);
  static int CountWorkingOn(const Interactable* target);

  // State.
  SaveColonistData& SData() const;
  std::string GetName() const;
  void Rename(const std::string& name);

  /// Two files 4 apart, ranks 4 deep, trailing the click point along the way the group goes.
  glm::vec3 GetFormationPos(const glm::vec3& pos) const;

  // Consumables.
  void UseItem(Inventory* inventory, const GroupData* group);
  void UseItem(Inventory* inventory, const ItemData* item, bool auto_eat);
  void UseItem(Inventory* inventory, const GroupData* group, AttributeType attribute,
               bool auto_eat);

  void Kill() override;
  void AfterLoad() override;
  void AfterNew() override;
  /// Resumes the saved work, action or walk of a record of this scene.
  void ResumeActions(const SaveColonistData& record);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFirstFrame() override;

 private:
  friend class PlayerUnit<Colonist>;

  void UpdateGrowth(float frame_time);
  void FixBagGatherWork();

  mutable RecordCache<SaveColonistData> record_cache;
};

}  // namespace Vessaro
