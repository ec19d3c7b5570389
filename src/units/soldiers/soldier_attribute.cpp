/*
 * Runs a soldier's needs once per frame while the game is unpaused and the soldier lives. The
 * order matters: needs drift first, empty ones then cost Health, a hungry soldier may eat from the
 * colony stock, and only then is Health judged for death. Values live in the saved record, not in
 * this component.
 */
#include "units/soldiers/soldier_attribute.h"

#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "units/characters/character.h"
#include "units/combat/destructible.h"
#include "units/needs/unit_needs.h"
#include "units/soldiers/soldier.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

void SoldierAttribute::Describe(Engine::Schema<SoldierAttribute>& schema) {
  schema.Field<std::vector<AttributeData*>>("attributes", &SoldierAttribute::attributes)
      .Field<std::vector<LevelData*>>("levels", &SoldierAttribute::levels)
      .Field<bool>("auto_eat", &SoldierAttribute::auto_eat)
      .Field<GroupData*>("food_group", &SoldierAttribute::food_group);
}

std::string SoldierAttribute::GetStatusText() const {
  // A soldier's status reads as written, whatever the language.
  return UnitNeeds::StatusText(attributes, CharacterData(), false);
}

void SoldierAttribute::OnUpdate(float frame_time) {
  TheGame* game = TheGame::Get();
  if ((game && game->IsPaused()) || !character || character->IsDead()) return;
  // Without a game the speed is 0, so nothing drifts, yet meals and the death check still run.
  const float speed = game ? game->game_speed_per_sec : 0.0f;
  SaveSoldierData& record = CharacterData();

  // Health never drifts; it moves only by losses, meals, hits and healing.
  for (const AttributeData* need : attributes) {
    if (!need) continue;
    const float rate = need->type == AttributeType::Health ? 0.0f : need->value_per_hour;
    // At speed 0.02, a rate of -5 and a 0.5 second frame, the need changes by -0.05.
    record.AddAttributeValue(need->type, speed * rate * frame_time, need->max_value);
  }

  ApplyRunOut(record, speed, frame_time);

  if (!character->IsWaiting() && auto_eat && record.HasAttribute(AttributeType::Hunger) &&
      !character->IsSleeping() && IsLow(AttributeType::Hunger) && unit) {
    unit->UseItem(Inventory::GetGlobal(), food_group, AttributeType::Hunger);
  }

  if (HealthRanOut(PublishHealth())) character->Kill();
}

}  // namespace Vessaro
