#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/attribute_type.h"
#include "core/save/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "units/combat/destructible.h"

namespace Vessaro {

class AttributeData;
class Character;
class CraftData;
class Destructible;
class GroupData;
class Interactable;
class LevelData;

/// What the needs components of colonists and soldiers share: their need definitions and
/// experience tracks, read and written in the unit's own save record (`Record`, reached through
/// `Unit::SData`), the effects of needs that ran out, and the Health that is the unit's life.
template <typename Unit, typename Record>
class UnitAttributes : public Engine::Component, public HealthNeeds {
 public:
  /// Health below this is death.
  static constexpr float kDeathLine = 0.01f;

  std::vector<AttributeData*> attributes;
  std::vector<LevelData*> levels;
  bool auto_eat = true;
  GroupData* food_group = nullptr;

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
  Record& CharacterData() const;

 protected:
  /// Finds the character, the unit and the hit points on the same object.
  void OnCreate() override;
  /// Seeds the record with the start values and levels, and follows the hit points' death.
  void OnFirstFrame() override;

  bool IsAlive() const;
  /// `HasAttribute` and `IsLow` on a record already in hand.
  bool HasAttributeIn(const Record& record, AttributeType type) const;
  bool IsLowIn(const Record& record, AttributeType type) const;
  /// The needs that ran out slow the unit and its gathering, and cost it Health.
  void ApplyRunOut(Record& record, float speed, float frame_time);
  /// The hit points show the Health need, which this returns.
  float PublishHealth();
  float PublishHealth(const Record& record);
  /// Whether the unit dies this frame: Health is below the line now, or was brought below it
  /// since the last test. A gain of the same frame (a sleep, say) never lifts a unit that ran out
  /// back over the line, so the outcome does not hang on the frame rate.
  bool HealthRanOut(float health);
  /// `HasAttributeIn` and `IsLowIn` together, with one look into the record.
  bool IsLowNeedIn(const Record& record, AttributeType type) const;

  /// The stored experience of `levels[index]`, null when the record has none, found through the
  /// track's remembered lookup.
  float* FindXP(std::size_t index) const;

  Engine::Handle<Character> character;
  Unit* unit = nullptr;  // a sibling, gone with this component
  Engine::Handle<Destructible> destruct;
  float move_speed_mult = 1;
  float gather_mult = 1;
  bool depleting = false;
  /// Health was written below the line since the last test.
  bool health_ran_out = false;
  /// One remembered lookup into the record's experience for each of `levels`.
  mutable std::vector<RecordCache<float>> xp_lookups;

 private:
  void NoteHealth(AttributeType type, const Record& record);
};

}  // namespace Vessaro
