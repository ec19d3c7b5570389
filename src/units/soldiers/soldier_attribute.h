#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/attribute_type.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "units/combat/destructible.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class AttributeData;
class Character;
class CraftData;
class Destructible;
class GroupData;
class Interactable;
class LevelData;
class Soldier;
struct SaveSoldierData;

/// A soldier's needs, which drift by the hour at their own rates (Health never drifts), cost it
/// Health when empty and kill it when Health runs out; its meals from the colony stock when
/// hungry; and its experience tracks with their level bonuses.
class SoldierAttribute : public Engine::Component, public HealthNeeds {
 public:
  std::vector<AttributeData*> attributes;
  std::vector<LevelData*> levels;
  bool auto_eat = true;
  GroupData* food_group = nullptr;

  static void Describe(Engine::Schema<SoldierAttribute>& schema);

  // Needs.
  AttributeData* GetAttribute(AttributeType type) const;
  bool HasAttribute(AttributeType type) const;
  float GetAttributeValue(AttributeType type) const override;
  float GetAttributeMax(AttributeType type) const override;
  void SetAttribute(AttributeType type, float value) override;
  void AddAttribute(AttributeType type, float value);
  bool IsLow(AttributeType type) const;
  bool IsDepleted(AttributeType type) const;
  bool IsAnyDepleted() const;
  bool IsDepletingHP() const { return depleting; }
  float GetSpeedMult() const { return move_speed_mult > 0.01f ? move_speed_mult : 0.01f; }
  float GetGatherMult() const { return gather_mult > 0.01f ? gather_mult : 0.01f; }
  std::string GetStatusText() const;

  // Experience.
  bool HasXP(std::string_view id) const;
  void SetXP(std::string_view id, float xp);
  void AddXP(std::string_view id, float xp);
  int GetXP(std::string_view id) const;
  int GetLevel(std::string_view id) const;
  void AddXP(BonusType type, float xp, Interactable* target, CraftData* item);
  float GetLevelBonus(BonusType type, Interactable* target, CraftData* item) const;

  void OnDeath();

  Character* GetCharacter() const;
  Soldier* GetSoldier() const { return soldier; }
  SaveSoldierData& CharacterData() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  bool IsAlive() const;

  Engine::Handle<Character> character;
  Soldier* soldier = nullptr;  // a sibling, gone with this component
  Engine::Handle<Destructible> destruct;
  float move_speed_mult = 1;
  float gather_mult = 1;
  bool depleting = false;
};

}  // namespace Vessaro
