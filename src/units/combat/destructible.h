#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/save/attribute_type.h"
#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace Engine {
template <typename T>
class Schema;
class Collider;
}  // namespace Engine

namespace Vessaro {

class Character;
class Colonist;
class HPBar;
class Interactable;
class Selectable;
class Soldier;
class SpawnData;
class UniqueID;

/// The side a damageable object fights for.
enum class AttackTeam { Neutral = 0, Ally = 10, Enemy = 20, CantBeAttacked = 50 };

/// Makes an object damageable: hit points, armor and regeneration, its side, what drops when it
/// dies, and the death that removes it from the world and from the save.
class Destructible : public Engine::Component {
 public:
  int armor = 0;
  GroupData* target_group = nullptr;
  std::vector<VessaroData*> loots;
  std::vector<ItemSet> loot_items;
  float destroy_delay = 0;
  Engine::TemplateRef hit_fx;
  Engine::TemplateRef death_fx;
  Engine::SoundRef hit_sound;
  Engine::SoundRef death_sound;

  Engine::Event<Selectable*> onDamagedBy;
  Engine::Event<> onDamaged;
  Engine::Event<> onDeath;

  static void Describe(Engine::Schema<Destructible>& schema);

  virtual int GetHP() const { return hp; }
  virtual void SetHP(int value) { hp = value; }
  virtual int GetMaxHP() const { return max_hp; }
  virtual void SetMaxHP(int value) { max_hp = value; }
  virtual float GetHPRegen() const { return hp_regen; }
  virtual void SetHPRegen(float value) { hp_regen = value; }
  virtual int GetArmor() const { return armor; }
  virtual void SetArmor(int value) { armor = value; }

  void TakeDamage(int damage);
  void TakeDamage(Selectable* attacker, int damage);
  void TakeDamage(Character* attacker, int damage);
  void Heal(int value);
  void Kill(bool construct);
  void KillIn(float delay);
  void KillFX();
  void SpawnLoots();
  void SpawnLoot(VessaroData* item, int quantity);
  glm::vec3 GetLootRandomPos() const;
  void SetColonistLoots(SpawnData* spawn);
  void GainColonistLoots(SpawnData* spawn);
  void AddDestroyConstructionItems();

  bool IsDead() const { return dead; }
  bool CanBeAttacked() const { return target_team != AttackTeam::CantBeAttacked && !dead; }
  bool IsAlly() const { return target_team == AttackTeam::Ally; }
  bool HasUID() const;
  glm::vec3 GetCenter() const;
  Selectable* GetSelectable() const;
  Interactable* GetInteractable() const;
  std::string UID() const;
  std::string HPUID() const;

  static Engine::InstanceList<Destructible>& GetAll() { return destruct_list; }
  static Destructible* GetNearest(const glm::vec3& pos, float range);
  static Destructible* GetNearest(AttackTeam team, const glm::vec3& pos, float range);
  static Destructible* GetNearest(AttackTeam team, const Destructible* skip, const glm::vec3& pos,
                                  float range);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  /// Writes the hit points into the save under `HPUID`.
  void SaveHP(int value) const;
  void ShowHPBarWhenHurt();

 private:
  Engine::Routine KillRun(float delay);

  Engine::Handle<Selectable> select;
  Engine::Handle<Interactable> interact;
  std::vector<Engine::Handle<Engine::Collider>> colliders;
  Engine::Handle<UniqueID> uid;
  Engine::Handle<HPBar> hbar;
  // The loot list of the latest colonist-loot death, built afresh for each one.
  std::vector<ItemSet> colonist_loots;
  bool listed = false;

  // What every frame's update and the searches for the nearest target read, side by side and
  // last, next to what a unit's hit points add: a frame of many units then reads two or three
  // lines of memory of each instead of five.
 public:
  int hp = 100;
  float hp_regen = 0;
  AttackTeam target_team = AttackTeam::Neutral;
  Engine::TemplateRef hp_bar;

 private:
  int max_hp = 100;
  float hp_regen_val = 0;
  bool dead = false;
  Engine::Handle<Engine::SceneObject> hbar_object;

  static inline Engine::InstanceList<Destructible> destruct_list;
};

/// The Health need of a unit, which its hit points read and write.
class HealthNeeds {
 public:
  virtual float GetAttributeValue(AttributeType type) const = 0;
  virtual float GetAttributeMax(AttributeType type) const = 0;
  virtual void SetAttribute(AttributeType type, float value) = 0;

 protected:
  ~HealthNeeds() = default;
};

/// The hit points of a unit whose life is its Health need, with the unit's armor bonuses; without
/// needs it keeps plain hit points.
class UnitDestructible : public Destructible {
 public:
  int GetHP() const override;
  void SetHP(int value) override;
  int GetMaxHP() const override;
  int GetArmor() const override;

 protected:
  void OnCreate() override;

 private:
  // A sibling on the same object, which dies with it; read with the hit points every frame.
  HealthNeeds* needs = nullptr;
  Engine::Handle<Character> character;
};

/// The hit points of a colonist.
class ColonistDestructible : public UnitDestructible {
 public:
  static void Describe(Engine::Schema<ColonistDestructible>& schema);
};

/// The hit points of a soldier.
class SoldierDestructible : public UnitDestructible {
 public:
  static void Describe(Engine::Schema<SoldierDestructible>& schema);
};

}  // namespace Vessaro
