#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/attribute_type.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "units/needs/unit_attributes.h"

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
class ColonistAttribute : public UnitAttributes<Colonist, SaveColonistData> {
 public:
  static constexpr float kIdleDelay = 300;
  static constexpr float kIdlePenalty = -20;  // per game hour

  bool auto_sleep = true;
  ActionBasic* autoSleep = nullptr;
  bool auto_happy = true;
  ActionBasic* autoHappySleep = nullptr;
  Engine::Event<ColonistData*> OnColonistDying;
  /// Raised with `OnColonistDying` of any colonist.
  static inline Engine::Event<ColonistData*> onAnyColonistDying;

  static void Describe(Engine::Schema<ColonistAttribute>& schema);

  std::string GetStatusText() const;
  Colonist* GetColonist() const { return unit; }

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void UpdateAutoActions(const SaveColonistData& record);
  bool IsLowNeed(const SaveColonistData& record, AttributeType type) const;
  void AutoDoAction(ActionBasic* action);
  float IdlePenalty(float frame_time, bool input);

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
