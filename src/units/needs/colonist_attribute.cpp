#include "units/needs/colonist_attribute.h"

#include <algorithm>
#include <cmath>

#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/modes/pattern_manager.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/math/rounding.h"
#include "engine/scene/scene.h"
#include "units/actions/action_basic.h"
#include "units/actions/actions.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/combat/destructible.h"
#include "units/needs/unit_needs.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

float ClampValue(float value, float max) { return std::clamp(value, 0.0f, std::max(max, 0.0f)); }

bool IsPaused() {
  TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

float GameSpeed() {
  TheGame* game = TheGame::Get();
  return game ? game->game_speed_per_sec : 0.0f;
}

/// The player touched any key or button this frame, or holds one.
bool HasInput() {
  Engine::World* world = Engine::World::Current();
  if (!world) return false;
  const Engine::Input& input = world->input();
  if (input.AnyKey() || input.AnyKeyDown()) return true;
  for (int button = 0; button < Engine::kMouseButtonCount; ++button) {
    const auto which = static_cast<Engine::MouseButton>(button);
    if (input.GetMouseButton(which) || input.GetMouseButtonDown(which)) return true;
  }
  return false;
}

}  // namespace

void ColonistAttribute::Describe(Engine::Schema<ColonistAttribute>& schema) {
  schema.Field("attributes", &ColonistAttribute::attributes)
      .Field("levels", &ColonistAttribute::levels)
      .Field("auto_eat", &ColonistAttribute::auto_eat)
      .Field("food_group", &ColonistAttribute::food_group)
      .Field("auto_sleep", &ColonistAttribute::auto_sleep)
      .Field("autoSleep", &ColonistAttribute::autoSleep)
      .Field("auto_happy", &ColonistAttribute::auto_happy)
      .Field("autoHappySleep", &ColonistAttribute::autoHappySleep);
}

Character* ColonistAttribute::GetCharacter() const { return character.Get(); }

SaveColonistData& ColonistAttribute::CharacterData() const {
  if (colonist) return colonist->SData();
  static SaveColonistData detached;
  detached = SaveColonistData();
  return detached;
}

// Needs.

AttributeData* ColonistAttribute::GetAttribute(AttributeType type) const {
  return UnitNeeds::Find(attributes, type);
}

bool ColonistAttribute::HasAttribute(AttributeType type) const {
  return GetAttribute(type) && CharacterData().HasAttribute(type);
}

float ColonistAttribute::GetAttributeValue(AttributeType type) const {
  return CharacterData().GetAttributeValue(type);
}

float ColonistAttribute::GetAttributeMax(AttributeType type) const {
  const AttributeData* need = GetAttribute(type);
  return need ? need->max_value : 100.0f;
}

bool ColonistAttribute::IsAlive() const { return !character || !character->IsDead(); }

void ColonistAttribute::AddAttribute(AttributeType type, float value) {
  if (!HasAttribute(type) || !IsAlive()) return;
  CharacterData().AddAttributeValue(type, value, GetAttributeMax(type));
}

void ColonistAttribute::SetAttribute(AttributeType type, float value) {
  if (!HasAttribute(type) || !IsAlive()) return;
  CharacterData().SetAttributeValue(type, value, GetAttributeMax(type));
}

bool ColonistAttribute::IsLow(AttributeType type) const {
  return UnitNeeds::IsLow(attributes, CharacterData(), type);
}

bool ColonistAttribute::IsDepleted(AttributeType type) const {
  return GetAttributeValue(type) <= 0;
}

bool ColonistAttribute::IsAnyDepleted() const {
  return UnitNeeds::IsAnyDepleted(attributes, CharacterData());
}

std::string ColonistAttribute::GetStatusText() const {
  return UnitNeeds::StatusText(attributes, CharacterData(), true);
}

// Experience.

bool ColonistAttribute::HasXP(std::string_view id) const { return CharacterData().HasXP(id); }

void ColonistAttribute::SetXP(std::string_view id, float xp) {
  if (HasXP(id)) CharacterData().SetXP(id, xp);
}

void ColonistAttribute::AddXP(std::string_view id, float xp) {
  if (HasXP(id)) CharacterData().AddXP(id, xp);
}

int ColonistAttribute::GetXP(std::string_view id) const { return CharacterData().GetXPI(id); }

int ColonistAttribute::GetLevel(std::string_view id) const {
  return LevelData::GetLevel(id, GetXP(id));
}

void ColonistAttribute::AddXP(BonusType type, float xp, Interactable* target, CraftData* item) {
  UnitNeeds::AddXP(levels, CharacterData(), type, xp, target, item);
}

float ColonistAttribute::GetLevelBonus(BonusType type, Interactable* target,
                                       CraftData* item) const {
  return UnitNeeds::LevelBonus(levels, CharacterData(), type, target, item);
}

void ColonistAttribute::OnDeath() {
  if (HasAttribute(AttributeType::Health))
    CharacterData().SetAttributeValue(AttributeType::Health, 0, 0);
}

// Life.

void ColonistAttribute::OnCreate() {
  character = object().GetComponent<Character>();
  colonist = object().GetComponent<Colonist>();
  destruct = object().GetComponent<Destructible>();
}

void ColonistAttribute::OnFirstFrame() {
  if (PatternManager* mode = PatternManager::Get()) {
    for (AttributeData*& need : attributes) {
      if (!need) continue;
      for (AttributeData* shared : mode->attributes) {
        if (shared && shared->type == need->type) need = shared;
      }
    }
  }
  UnitNeeds::SeedRecord(attributes, levels, colonist ? colonist->data : nullptr, CharacterData());
  if (Destructible* hits = destruct.Get()) hits->onDeath.Subscribe(this, [this] { OnDeath(); });
}

float ColonistAttribute::IdlePenalty(float frame_time, bool input) {
  if (input) {
    stop_timer = kIdleDelay;
    return 0;
  }
  stop_timer -= frame_time;
  return stop_timer < 0 ? kIdlePenalty : 0.0f;
}

void ColonistAttribute::OnUpdate(float frame_time) {
  if (IsPaused() || !character || character->IsDead()) return;
  const float speed = GameSpeed();
  SaveColonistData& record = CharacterData();
  const bool input = HasInput();
  const int buildings = static_cast<int>(Construction::GetAll().Count());

  for (const AttributeData* need : attributes) {
    if (!need) continue;
    const float hourly = IsLow(need->type) ? need->value_per_hour_low : need->value_per_hour;
    const float rate =
        hourly >= need->value_per_hour_threshold
            ? hourly + need->value_per_hour_extra_factory * static_cast<float>(buildings)
            : need->value_per_hour_threshold;
    const float penalty = IdlePenalty(frame_time, input);
    record.AddAttributeValue(need->type, frame_time * speed * (rate + penalty), need->max_value);
  }

  const UnitNeeds::RunOut run_out =
      UnitNeeds::ApplyRunOut(attributes, record, speed, frame_time,
                             [this](float loss) { AddAttribute(AttributeType::Health, loss); });
  move_speed_mult = run_out.move_mult;
  gather_mult = run_out.gather_mult;
  depleting = run_out.depleting;

  UpdateAutoActions();

  const float health = GetAttributeValue(AttributeType::Health);
  if (Destructible* hits = destruct.Get()) hits->hp = Engine::Math::RoundToInt(health);

  const AttributeData* health_need = GetAttribute(AttributeType::Health);
  const float dying = (health_need ? health_need->low_threshold : 25.0f) * 0.5f;
  if (previous_hp == 999) previous_hp = health;
  if (previous_hp > dying && health <= dying) {
    ColonistData* kind = colonist ? colonist->data : nullptr;
    OnColonistDying.Raise(kind);
    onAnyColonistDying.Raise(kind);
  }
  previous_hp = health;

  if (health < 0.01f) character->Kill();
}

void ColonistAttribute::UpdateAutoActions() {
  if (character->IsWaiting()) return;
  if (Destructible* hits = destruct.Get(); hits && hits->IsDead()) return;
  const bool sleeping = character->IsSleeping();
  if (auto_eat && HasAttribute(AttributeType::Hunger) && !sleeping &&
      IsLow(AttributeType::Hunger) && colonist) {
    colonist->UseItem(Inventory::GetGlobal(), food_group, AttributeType::Hunger, auto_eat);
  }
  if (auto_sleep && HasAttribute(AttributeType::Health) && !sleeping &&
      IsLow(AttributeType::Health)) {
    AutoDoAction(autoSleep);
  }
  if (auto_happy && HasAttribute(AttributeType::Happiness) && !sleeping &&
      IsLow(AttributeType::Happiness)) {
    AutoDoAction(autoHappySleep);
  }
}

void ColonistAttribute::AutoDoAction(ActionBasic* action) {
  if (!action || !colonist || character->IsDead()) return;
  // A second sleep asset is not "sleeping" for the check above; never stack it on itself.
  if (character->GetCurrentAction() == action) return;
  if (action->CanDoAction(*character, nullptr)) colonist->OrderInterupt(action, nullptr);
}

// The colony.

void ColonyManager::Describe(Engine::Schema<ColonyManager>& schema) {
  schema.Field("attributes", &ColonyManager::attributes);
}

AttributeData* ColonyManager::GetAttribute(AttributeType type) const {
  for (AttributeData* attribute : attributes) {
    if (attribute && attribute->type == type) return attribute;
  }
  return nullptr;
}

bool ColonyManager::HasAttribute(AttributeType type) const {
  SaveData* save = SaveData::Get();
  return save && save->HasAttribute(type) && GetAttribute(type);
}

float ColonyManager::GetAttributeValue(AttributeType type) const {
  SaveData* save = SaveData::Get();
  return save ? save->GetAttributeValue(type) : 0.0f;
}

float ColonyManager::GetAttributeMax(AttributeType type) const {
  const AttributeData* attribute = GetAttribute(type);
  return attribute ? attribute->max_value : 100.0f;
}

void ColonyManager::AddAttribute(AttributeType type, float value) {
  if (!HasAttribute(type)) return;
  SaveData::Get()->SetAttributeValue(
      type, ClampValue(GetAttributeValue(type) + value, GetAttributeMax(type)));
}

void ColonyManager::SetAttribute(AttributeType type, float value) {
  if (!HasAttribute(type)) return;
  SaveData::Get()->SetAttributeValue(type, ClampValue(value, GetAttributeMax(type)));
}

bool ColonyManager::IsLow(AttributeType type) const {
  const AttributeData* attribute = GetAttribute(type);
  return attribute && GetAttributeValue(type) <= attribute->low_threshold;
}

bool ColonyManager::IsDepleted(AttributeType type) const { return GetAttributeValue(type) <= 0; }

bool ColonyManager::IsAnyDepleted() const {
  for (const AttributeData* attribute : attributes) {
    if (attribute && IsDepleted(attribute->type)) return true;
  }
  return false;
}

Inventory* ColonyManager::GetInventory() const { return Inventory::GetGlobal(); }

std::string ColonyManager::GetStatusText() const {
  std::vector<std::string> texts;
  for (const AttributeData* attribute : attributes) {
    if (attribute && IsLow(attribute->type)) texts.push_back(attribute->low_status);
  }
  return UnitNeeds::JoinTexts(texts);
}

void ColonyManager::OnFirstFrame() {
  SaveData* save = SaveData::Get();
  if (!save) return;
  for (const AttributeData* attribute : attributes) {
    if (attribute && !save->HasAttribute(attribute->type))
      save->SetAttributeValue(attribute->type,
                              ClampValue(attribute->start_value, attribute->max_value));
  }
}

void ColonyManager::OnUpdate(float frame_time) {
  SaveData* save = SaveData::Get();
  if (!save || IsPaused()) return;
  const float speed = GameSpeed();
  for (const AttributeData* attribute : attributes) {
    if (!attribute || !save->HasAttribute(attribute->type)) continue;
    save->SetAttributeValue(attribute->type,
                            ClampValue(save->GetAttributeValue(attribute->type) +
                                           speed * attribute->value_per_hour * frame_time,
                                       attribute->max_value));
  }
}

}  // namespace Vessaro
