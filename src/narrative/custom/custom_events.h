#pragma once

#include <memory>
#include <string>

#include "engine/content/asset.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {
class SaveData;
}

namespace Vessaro::Events {

/// A game-specific test that a condition of type CustomCondition asks.
class CustomCondition : public Engine::Asset {
 public:
  bool inited = false;

  static void Describe(Engine::Schema<CustomCondition>& schema);

  virtual void Start() {}
  virtual bool IsMet() { return true; }
};

/// A game-specific action that an effect of type CustomEffect runs.
class CustomEffect : public Engine::Asset {
 public:
  bool inited = false;

  static void Describe(Engine::Schema<CustomEffect>& schema);

  virtual void Start() {}
  virtual void DoEffect() {}
};

/// Marks a custom asset initialised and runs its Start once, for the first component using it.
template <typename Custom>
void StartOnce(Custom* custom) {
  if (!custom || custom->inited) return;
  custom->inited = true;
  custom->Start();
}

enum class CustomConditionType { None = 0, EnviromentValuePositiveProbability = 10 };

enum class CustomEffectType {
  None = 0,
  GatherColonistsDelay = 1,
  GatherColonists = 10,
  AssignColonists = 11,
  ColonistEnemyVictory = 20,
};

/// The game's custom test: a chance that grows as the colony's environment worsens.
class EventsCustomConditions : public CustomCondition {
 public:
  CustomConditionType custom_condition_type = CustomConditionType::None;

  static void Describe(Engine::Schema<EventsCustomConditions>& schema);

  void Start() override {}
  bool IsMet() override;
};

/// The game's custom actions around an enemy wave: keep a copy of the colony, pull the colonists
/// to the rally flag and empty the harvest zones, put everything back afterwards, and reward a
/// victory.
class EventsCustomEffects : public CustomEffect {
 public:
  static inline const std::string temp_effect_save_file = "event_custom_effect_save";
  /// How far from a colonist a rally flag is looked for.
  static constexpr float kFlagSearchRange = 9999;
  static constexpr float kVictoryHappiness = 2;

  CustomEffectType custom_effect_type = CustomEffectType::None;
  std::unique_ptr<SaveData> save_data;

  EventsCustomEffects();
  ~EventsCustomEffects() override;

  static void Describe(Engine::Schema<EventsCustomEffects>& schema);

  void Start() override {}
  void DoEffect() override;

  void GatherColonists();
  void AssignColonists();
  void OnColonistEnemyVictory();

 private:
  void SaveSnapshot();
  void RestoreZones();
};

}  // namespace Vessaro::Events
