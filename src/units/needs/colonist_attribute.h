#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/attribute_type.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "units/combat/destructible.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class ActionBasic;
class AttributeData;
class Character;
class Colonist;
class ColonistData;
class CraftData;
class Destructible;
class GroupData;
class Interactable;
class Inventory;
class LevelData;
struct SaveColonistData;

/// A colonist's needs, which drift by the hour, send it to eat, sleep and rest when low, cost it
/// Health when empty and kill it when Health runs out; and its skills, which grow with its work
/// and give level bonuses.
class ColonistAttribute : public Engine::Component, public HealthNeeds {
 public:
  static constexpr float kIdleDelay = 300;
  static constexpr float kIdlePenalty = -20;  // per game hour

  std::vector<AttributeData*> attributes;
  std::vector<LevelData*> levels;
  bool auto_eat = true;
  GroupData* food_group = nullptr;
  bool auto_sleep = true;
  ActionBasic* autoSleep = nullptr;
  bool auto_happy = true;
  ActionBasic* autoHappySleep = nullptr;
  Engine::Event<ColonistData*> OnColonistDying;
  /// Raised with `OnColonistDying` of any colonist.
  static inline Engine::Event<ColonistData*> onAnyColonistDying;

  static void Describe(Engine::Schema<ColonistAttribute>& schema);

  // Needs.
  AttributeData* GetAttribute(AttributeType type) const;
  bool HasAttribute(AttributeType type) const;
  float GetAttributeValue(AttributeType type) const override;
  float GetAttributeMax(AttributeType type) const override;
  void AddAttribute(AttributeType type, float value);
  void SetAttribute(AttributeType type, float value) override;
  bool IsLow(AttributeType type) const;
  bool IsDepleted(AttributeType type) const;
  bool IsAnyDepleted() const;
  std::string GetStatusText() const;
  float GetSpeedMult() const { return move_speed_mult > 0.01f ? move_speed_mult : 0.01f; }
  float GetGatherMult() const { return gather_mult > 0.01f ? gather_mult : 0.01f; }
  bool IsDepletingHP() const { return depleting; }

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
  Colonist* GetColonist() const { return colonist; }
  SaveColonistData& CharacterData() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void UpdateAutoActions();
  void AutoDoAction(ActionBasic* action);
  float IdlePenalty(float frame_time, bool input);
  bool IsAlive() const;

  Engine::Handle<Character> character;
  Colonist* colonist = nullptr;  // a sibling, gone with this component
  Engine::Handle<Destructible> destruct;
  float move_speed_mult = 1;
  float gather_mult = 1;
  bool depleting = false;
  float stop_timer = kIdleDelay;
  float previous_hp = 999;
};

/// The colony-wide attributes, which drift at a constant rate and show in the HUD.
class ColonyManager : public Engine::Component {
 public:
  std::vector<AttributeData*> attributes;

  static inline Engine::Handle<ColonyManager> instance;
  static ColonyManager* Get() { return instance.Get(); }

  static void Describe(Engine::Schema<ColonyManager>& schema);

  AttributeData* GetAttribute(AttributeType type) const;
  bool HasAttribute(AttributeType type) const;
  float GetAttributeValue(AttributeType type) const;
  float GetAttributeMax(AttributeType type) const;
  void AddAttribute(AttributeType type, float value);
  void SetAttribute(AttributeType type, float value);
  bool IsLow(AttributeType type) const;
  bool IsDepleted(AttributeType type) const;
  bool IsAnyDepleted() const;
  Inventory* GetInventory() const;
  std::string GetStatusText() const;

 protected:
  void OnCreate() override { instance = this; }
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
