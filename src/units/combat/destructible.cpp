/*
 * Keeps the hit points of things that can be hurt, from the saved value through damage, healing
 * and regeneration to death and loot. The TakeDamage overloads pass inward from character to
 * selectable to plain number, and the innermost one applies armor, saves the result and calls Kill
 * at 0. Kill runs once, guarded by the dead flag, and then clears the save, drops the loot and
 * removes the object. Hit points go through GetHP and SetHP because UnitDestructible keeps them in
 * the Health need. A static list of live instances serves the GetNearest searches.
 */
#include "units/combat/destructible.h"

#include <cmath>
#include <numbers>

#include "core/audio/the_audio.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/math/rounding.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/position_index.h"
#include "world/objects/vessaro_object.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

// Beyond this distance from the camera, hits and deaths make no effect, number or sound; the
// damage itself is the same.
constexpr float kNearCamera = 20;
constexpr glm::vec4 kDamageColour{1, 0, 0, 1};

void PlayDestructSound(const Engine::SoundRef& sound, const glm::vec3& pos) {
  if (!sound) return;
  if (TheAudio* audio = TheAudio::Get())
    audio->PlaySFX3D("destruct", sound, pos, 0.5f, 10, 40, false);
}

void MakeEffect(const Engine::TemplateRef& effect, const glm::vec3& pos) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!effect || !content || !world) return;
  content->Instantiate(effect, world->scene(), pos, glm::quat(1, 0, 0, 0));
}

}  // namespace

void Destructible::Describe(Engine::Schema<Destructible>& schema) {
  schema.Field("hp", &Destructible::hp)
      .Field("armor", &Destructible::armor)
      .Field("hp_regen", &Destructible::hp_regen)
      .Field("target_team", &Destructible::target_team)
      .Field("target_group", &Destructible::target_group)
      .Field("loots", &Destructible::loots)
      .Field("loot_items", &Destructible::loot_items)
      .Field("destroy_delay", &Destructible::destroy_delay)
      .Field("hp_bar", &Destructible::hp_bar)
      .Field("hit_fx", &Destructible::hit_fx)
      .Field("death_fx", &Destructible::death_fx)
      .Field("hit_sound", &Destructible::hit_sound)
      .Field("death_sound", &Destructible::death_sound);
}

void Destructible::OnCreate() {
  destruct_list.Add(this);
  listed = true;
  Engine::SceneObject& self = object();
  uid = self.GetComponent<UniqueID>();
  select = self.GetComponent<Selectable>();
  interact = self.GetComponent<Interactable>();
  colliders.clear();
  // Collected once, children included, so that Kill can switch them all off.
  for (Engine::Collider* collider : self.GetComponentsInChildren<Engine::Collider>(true)) {
    colliders.emplace_back(collider);
  }
  // The maximum is the hp set in the definition, so it must be taken here, before OnFirstFrame
  // replaces hp with a saved, perhaps lower, value.
  max_hp = hp;
}

void Destructible::OnDestroy() {
  if (listed) destruct_list.Remove(this);
  listed = false;
}

void Destructible::OnFirstFrame() {
  SaveData* save = SaveData::Get();
  if (!save) return;
  // An object of the scene that was destroyed in this save is created again with the scene, so it
  // is taken out at once. The return matters, as nothing of the object may be touched afterwards.
  if (save->IsObjectRemoved(UID())) {
    object().DestroyImmediate();
    return;
  }
  if (HasUID() && save->HasCustomInt(HPUID())) hp = save->GetCustomInt(HPUID());
}

void Destructible::OnUpdate(float frame_time) {
  ShowHPBarWhenHurt();
  // Regeneration runs on through a pause at the last published rate.
  if (!dead && GetHPRegen() > 0.01f && GetHP() < GetMaxHP()) {
    const TheGame* game = TheGame::Get();
    // Hit points are whole numbers, so fractions gather here until they make one. A
    // game_speed_per_sec of 0.5 and a regeneration of 2 add 1 per second, thus one point a second.
    // At most one point is given per frame, and the remainder is kept.
    hp_regen_val += (game ? game->game_speed_per_sec : 0) * GetHPRegen() * frame_time;
    if (hp_regen_val >= 1) {
      hp_regen_val -= 1;
      SetHP(GetHP() + 1);
      SaveHP(GetHP());
    }
  }
}

void Destructible::ShowHPBarWhenHurt() {
  // A unit's hit points are read from its needs: look at them only when a bar could be made.
  if (hbar_object || !hp_bar) return;
  const int current = GetHP();
  // No bar at full health or below 1. Once made, the bar is not made again, since hbar_object ends
  // this method early.
  if (current < 1 || current >= GetMaxHP()) return;
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  if (!content) return;
  if (Engine::SceneObject* bar = content->Instantiate(hp_bar, object())) {
    hbar_object = bar;
    if (UnitLinks::Get().bind_hp_bar) UnitLinks::Get().bind_hp_bar(*bar, object());
  }
}

void Destructible::SaveHP(int value) const {
  // Without a unique id there is no key to save under, so the hit points last only as long as the
  // scene.
  if (!HasUID()) return;
  if (SaveData* save = SaveData::Get()) save->SetCustomInt(HPUID(), value);
}

void Destructible::TakeDamage(int damage) {
  if (dead) return;
  // Armor never absorbs a hit entirely: 5 damage against 8 armor still deals 1, and 12 against 8
  // deals 4.
  const int dealt = std::max(damage - GetArmor(), 1);
  SetHP(GetHP() - dealt);
  // Reads the value back instead of saving the computed one, because a unit's value is held by its
  // needs.
  SaveHP(GetHP());
  onDamaged.Raise();
  Selectable* selectable = select.Get();
  if (selectable && selectable->IsNearCamera(kNearCamera)) {
    const glm::vec3 position = object().transform().position();
    MakeEffect(hit_fx, position);
    if (UnitLinks::Get().float_number)
      UnitLinks::Get().float_number(position, dealt, kDamageColour);
    PlayDestructSound(hit_sound, position);
  }
  // Comes last, so onDamaged and the hit effects precede those of the death.
  if (GetHP() <= 0) Kill(false);
}

void Destructible::TakeDamage(Selectable* attacker, int damage) {
  TakeDamage(damage);
  // Raised only if the target survived, so nothing reacts to an attacker after its own death.
  if (!dead && attacker) onDamagedBy.Raise(attacker);
}

void Destructible::TakeDamage(Character* attacker, int damage) {
  if (!attacker) {
    // The cast picks the Selectable overload; a bare nullptr would fit both pointer overloads.
    TakeDamage(static_cast<Selectable*>(nullptr), damage);
    return;
  }
  UnitLinks& links = UnitLinks::Get();
  // Experience is given for the damage before armor, once for each of the two attack bonuses.
  if (Colonist* colonist = attacker->GetColonist(); colonist && links.colonist_add_xp) {
    links.colonist_add_xp(*colonist, BonusType::AttackValue, static_cast<float>(damage),
                          interact.Get());
    links.colonist_add_xp(*colonist, BonusType::AttackPercent, static_cast<float>(damage),
                          interact.Get());
  }
  TakeDamage(attacker->GetSelectable(), damage);
}

// The dead cannot be healed, and the result stops at the maximum: 95 of 100 healed by 10 gives
// 100.
void Destructible::Heal(int value) {
  if (dead) return;
  SetHP(std::min(GetHP() + value, GetMaxHP()));
  SaveHP(hp);
}

void Destructible::Kill(bool construct) {
  if (dead) return;
  // Set before anything else, so that a second Kill, for instance from an onDeath listener,
  // returns at once and loot is not dropped twice.
  dead = true;
  SetHP(0);
  // The object can remain for destroy_delay, and its colliders should not block or be hit in that
  // time.
  for (auto& collider : colliders) {
    if (Engine::Collider* part = collider.Get()) part->SetEnabled(false);
  }
  if (SaveData* save = SaveData::Get()) {
    const std::string id = UID();
    // Dropped from the spawned objects so that it is not made again, and marked as removed so that
    // OnFirstFrame takes out a copy placed in the scene.
    save->RemoveSpawnedObject(id);
    save->RemoveObject(id);
    save->RemoveCustomInt(HPUID());
  }
  onDeath.Raise();
  // Loot and effects need the object's position, so they come before its removal.
  SpawnLoots();
  if (construct) AddDestroyConstructionItems();
  KillFX();
  if (Selectable* selectable = select.Get()) {
    selectable->Remove(destroy_delay);
  } else {
    object().Destroy(destroy_delay);
  }
}

// Kill checks the dead flag when the delay ends, so a death in the meantime makes this one do
// nothing.
void Destructible::KillIn(float delay) { StartRoutine(KillRun(delay)); }

Engine::Routine Destructible::KillRun(float delay) {
  co_await Engine::WaitSeconds{delay};
  Kill(false);
}

void Destructible::KillFX() {
  Selectable* selectable = select.Get();
  if (!selectable || !selectable->IsNearCamera(kNearCamera)) return;
  const glm::vec3 position = object().transform().position();
  MakeEffect(death_fx, position);
  PlayDestructSound(death_sound, position);
}

// Loot.

void Destructible::SpawnLoots() {
  for (VessaroData* entry : loots) SpawnLoot(entry, 1);
}

void Destructible::SpawnLoot(VessaroData* item, int quantity) {
  // A loot table is replaced by its random pick and the loop looks again, so tables may hold
  // tables. A null pick ends the loop without loot, and only goods make use of the quantity.
  while (item && quantity >= 1) {
    const glm::vec3 point = GetLootRandomPos();
    if (auto* goods = dynamic_cast<ItemData*>(item)) {
      Item::Create(goods, point, quantity);
      return;
    }
    if (auto* spawn = dynamic_cast<SpawnData*>(item)) {
      if (spawn->is_colonist_loot) {
        // The list has to be filled before it is paid out on the next line.
        SetColonistLoots(spawn);
        GainColonistLoots(spawn);
      } else {
        Spawnable::Create(spawn, point, glm::quat(1, 0, 0, 0));
      }
      return;
    }
    auto* table = dynamic_cast<LootData*>(item);
    if (!table) return;
    item = table->GetRandomItem();
  }
}

glm::vec3 Destructible::GetLootRandomPos() const {
  Engine::Random& random = Engine::Random::Shared();
  // A point on a ring between 0.5 and 1 unit around the object, at its own height, so that pieces
  // do not pile up on one spot.
  const float r = random.Range(0.5f, 1.0f);
  const float a = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  return object().transform().position() + glm::vec3(r * std::cos(a), 0, r * std::sin(a));
}

void Destructible::SetColonistLoots(SpawnData* spawn) {
  // Built afresh for every death: a unit without cargo leaves an empty list, not the last one's.
  colonist_loots.clear();
  // The template must be there and be an item, as with any loot laid down as goods.
  if (!spawn || !Item::MakesItem(spawn->template_)) return;
  Selectable* selectable = select.Get();
  Inventory* cargo = selectable ? selectable->object().GetComponent<Inventory>() : nullptr;
  if (!cargo) return;
  for (const ItemSet& stack : cargo->GetItems()) {
    // Half of each stack, rounded down: 5 gives 2. A single piece would give 0 and is left out by
    // the test.
    if (stack.quantity >= 2) colonist_loots.push_back(ItemSet{stack.item, stack.quantity / 2});
  }
}

void Destructible::GainColonistLoots(SpawnData*) {
  Inventory* stock = Inventory::GetGlobal();
  if (!stock) return;
  for (const ItemSet& stack : colonist_loots) stock->AddItem(stack.item, stack.quantity);
}

// Returns half of each building cost to the global stock, rounded down: 7 gives 3 and 1 gives 0.
// Called only if Kill was asked to do so.
void Destructible::AddDestroyConstructionItems() {
  Construction* building = object().GetComponent<Construction>();
  Inventory* stock = Inventory::GetGlobal();
  if (!building || !building->data || !stock) return;
  for (const ItemSet& cost : building->data->craft_items) {
    stock->AddItem(cost.item, static_cast<int>(cost.quantity * 0.5f));
  }
}

// Queries.

bool Destructible::HasUID() const { return uid && uid->HasUID(); }

glm::vec3 Destructible::GetCenter() const {
  return object().transform().position() + glm::vec3(0, 2, 0);
}

std::string Destructible::UID() const { return uid ? uid->uid : std::string(); }

// The key for saved hit points, so the id "tree7" gives "tree7_hp". It is empty without an id, and
// so HasUID is tested before a value is read or written.
std::string Destructible::HPUID() const { return HasUID() ? UID() + "_hp" : std::string(); }

Selectable* Destructible::GetSelectable() const { return select.Get(); }
Interactable* Destructible::GetInteractable() const { return interact.Get(); }

// Only candidates strictly nearer than range count, because range is the first distance to beat;
// the first one found wins a tie. Null if there is none.
Destructible* Destructible::GetNearest(const glm::vec3& pos, float range) {
  Destructible* best = nullptr;
  float best_distance = range;
  for (Destructible* candidate : destruct_list.All()) {
    if (candidate->dead) continue;
    const float distance = glm::distance(candidate->object().transform().position(), pos);
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

Destructible* Destructible::GetNearest(AttackTeam team, const glm::vec3& pos, float range) {
  return GetNearest(team, nullptr, pos, range);
}

Destructible* Destructible::GetNearest(AttackTeam team, const Destructible* skip,
                                       const glm::vec3& pos, float range) {
  // While the work assignment runs, the enemies' positions are taken once for its many fight
  // searches (the index lists the Enemy team alone).
  if (team == AttackTeam::Enemy) {
    // Outside the work assignment Current gives null, and the full scan below answers instead.
    if (const auto* enemies = PositionIndex<Destructible>::Current()) {
      return enemies->Nearest(pos, range, [&](Destructible& candidate) {
        // Tested at search time, since a candidate may have died after the index was built.
        return !candidate.dead && &candidate != skip && candidate.target_team == team;
      });
    }
  }
  Destructible* best = nullptr;
  float best_distance = range;
  for (Destructible* candidate : destruct_list.All()) {
    if (candidate->dead || candidate == skip || candidate->target_team != team) continue;
    const float distance = glm::distance(candidate->object().transform().position(), pos);
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

// The units' hit points are their Health need.

namespace {

// The percentage scales the base armor only, and each part is rounded by itself: 10 with 20
// percent and a flat 3 gives 15.
int ArmorWithBonuses(int armor, const Character* character) {
  if (!character) return armor;
  const float percent = character->GetBonusValue(BonusType::ArmorPercent, nullptr, nullptr);
  const float value = character->GetBonusValue(BonusType::ArmorValue, nullptr, nullptr);
  return Engine::Math::RoundToInt(armor * (1 + percent)) + Engine::Math::RoundToInt(value);
}

}  // namespace

void UnitDestructible::OnCreate() {
  // The base goes first, as it registers the object and finds its parts. Without HealthNeeds, the
  // methods below use the plain hp field.
  Destructible::OnCreate();
  character = object().GetComponent<Character>();
  needs = object().GetComponent<HealthNeeds>();
}

int UnitDestructible::GetHP() const {
  if (!needs) return hp;
  // Cuts off the fraction: a Health of 0.9 reads as 0, which TakeDamage treats as death.
  return static_cast<int>(needs->GetAttributeValue(AttributeType::Health));
}

void UnitDestructible::SetHP(int value) {
  if (needs) needs->SetAttribute(AttributeType::Health, static_cast<float>(value));
  // The field is kept in step with the need, because Heal saves hp directly.
  hp = value;
}

int UnitDestructible::GetMaxHP() const {
  if (!needs) return Destructible::GetMaxHP();
  return static_cast<int>(needs->GetAttributeMax(AttributeType::Health));
}

int UnitDestructible::GetArmor() const { return ArmorWithBonuses(armor, character.Get()); }

// Adds no fields of its own; the fields come from the base description.
void ColonistDestructible::Describe(Engine::Schema<ColonistDestructible>& schema) {
  schema.Base<Destructible>();
}

void SoldierDestructible::Describe(Engine::Schema<SoldierDestructible>& schema) {
  schema.Base<Destructible>();
}

}  // namespace Vessaro
