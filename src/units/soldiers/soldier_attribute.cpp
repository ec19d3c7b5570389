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
  schema.Field("attributes", &SoldierAttribute::attributes)
      .Field("levels", &SoldierAttribute::levels)
      .Field("auto_eat", &SoldierAttribute::auto_eat)
      .Field("food_group", &SoldierAttribute::food_group);
}

Character* SoldierAttribute::GetCharacter() const { return character.Get(); }

SaveSoldierData& SoldierAttribute::CharacterData() const {
  if (soldier) return soldier->SData();
  static SaveSoldierData detached;
  detached = SaveSoldierData();
  return detached;
}

bool SoldierAttribute::IsAlive() const { return !character || !character->IsDead(); }

// Needs.

AttributeData* SoldierAttribute::GetAttribute(AttributeType type) const {
  return UnitNeeds::Find(attributes, type);
}

bool SoldierAttribute::HasAttribute(AttributeType type) const {
  return GetAttribute(type) && CharacterData().HasAttribute(type);
}

float SoldierAttribute::GetAttributeValue(AttributeType type) const {
  return CharacterData().GetAttributeValue(type);
}

float SoldierAttribute::GetAttributeMax(AttributeType type) const {
  const AttributeData* need = GetAttribute(type);
  return need ? need->max_value : 100.0f;
}

void SoldierAttribute::SetAttribute(AttributeType type, float value) {
  if (!HasAttribute(type) || !IsAlive()) return;
  CharacterData().SetAttributeValue(type, value, GetAttributeMax(type));
}

void SoldierAttribute::AddAttribute(AttributeType type, float value) {
  if (!HasAttribute(type) || !IsAlive()) return;
  CharacterData().AddAttributeValue(type, value, GetAttributeMax(type));
}

bool SoldierAttribute::IsLow(AttributeType type) const {
  return UnitNeeds::IsLow(attributes, CharacterData(), type);
}

bool SoldierAttribute::IsDepleted(AttributeType type) const { return GetAttributeValue(type) <= 0; }

bool SoldierAttribute::IsAnyDepleted() const {
  return UnitNeeds::IsAnyDepleted(attributes, CharacterData());
}

std::string SoldierAttribute::GetStatusText() const {
  // A soldier's status reads as written, whatever the language.
  return UnitNeeds::StatusText(attributes, CharacterData(), false);
}

// Experience.

bool SoldierAttribute::HasXP(std::string_view id) const { return CharacterData().HasXP(id); }

void SoldierAttribute::SetXP(std::string_view id, float xp) {
  if (HasXP(id)) CharacterData().SetXP(id, xp);
}

void SoldierAttribute::AddXP(std::string_view id, float xp) {
  if (HasXP(id)) CharacterData().AddXP(id, xp);
}

int SoldierAttribute::GetXP(std::string_view id) const { return CharacterData().GetXPI(id); }

int SoldierAttribute::GetLevel(std::string_view id) const {
  return LevelData::GetLevel(id, GetXP(id));
}

void SoldierAttribute::AddXP(BonusType type, float xp, Interactable* target, CraftData* item) {
  UnitNeeds::AddXP(levels, CharacterData(), type, xp, target, item);
}

float SoldierAttribute::GetLevelBonus(BonusType type, Interactable* target, CraftData* item) const {
  return UnitNeeds::LevelBonus(levels, CharacterData(), type, target, item);
}

void SoldierAttribute::OnDeath() {
  if (HasAttribute(AttributeType::Health))
    CharacterData().SetAttributeValue(AttributeType::Health, 0, 0);
}

// Life.

void SoldierAttribute::OnCreate() {
  character = object().GetComponent<Character>();
  soldier = object().GetComponent<Soldier>();
  destruct = object().GetComponent<Destructible>();
}

void SoldierAttribute::OnFirstFrame() {
  UnitNeeds::SeedRecord(attributes, levels, soldier ? soldier->data : nullptr, CharacterData());
  if (Destructible* hits = destruct.Get()) hits->onDeath.Subscribe(this, [this] { OnDeath(); });
}

void SoldierAttribute::OnUpdate(float frame_time) {
  TheGame* game = TheGame::Get();
  if ((game && game->IsPaused()) || !character || character->IsDead()) return;
  const float speed = game ? game->game_speed_per_sec : 0.0f;
  SaveSoldierData& record = CharacterData();

  // Health never drifts; it moves only by losses, meals, hits and healing.
  for (const AttributeData* need : attributes) {
    if (!need) continue;
    const float rate = need->type == AttributeType::Health ? 0.0f : need->value_per_hour;
    record.AddAttributeValue(need->type, speed * rate * frame_time, need->max_value);
  }

  const UnitNeeds::RunOut run_out =
      UnitNeeds::ApplyRunOut(attributes, record, speed, frame_time,
                             [this](float loss) { AddAttribute(AttributeType::Health, loss); });
  move_speed_mult = run_out.move_mult;
  gather_mult = run_out.gather_mult;
  depleting = run_out.depleting;

  if (!character->IsWaiting() && auto_eat && record.HasAttribute(AttributeType::Hunger) &&
      !character->IsSleeping() && IsLow(AttributeType::Hunger) && soldier) {
    soldier->UseItem(Inventory::GetGlobal(), food_group, AttributeType::Hunger);
  }

  const float health = GetAttributeValue(AttributeType::Health);
  if (Destructible* hits = destruct.Get()) hits->hp = Engine::Math::RoundToInt(health);
  if (health < 0.01f) character->Kill();
}

}  // namespace Vessaro
