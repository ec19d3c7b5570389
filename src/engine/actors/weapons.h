#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Engine::Actors {

/// What a kind of weapon is: its picture and the look-ahead of a strike from horseback.
struct WeaponIdentity {
  std::string name;
  /// Texture path of the weapon's picture; empty for none.
  std::string weaponImage;
  /// Seconds ahead that a rider's strike is aimed.
  float riderHitTime = 0.4f;

  static void Describe(Schema<WeaponIdentity>& schema);
};

/// A weapon held or holstered by a character.
class Weapon : public Component {
 public:
  /// 1 for the first hand's slot, 2 for the second, 0 for none.
  int holster = 1;
  /// Held in the left hand, as a bow is.
  bool leftHanded = false;
  /// What kind of weapon it is; none when content names none.
  std::optional<WeaponIdentity> identity;

  static void Describe(Schema<Weapon>& schema);

  virtual bool IsShootable() const { return false; }
};

/// A bow or other weapon that looses projectiles.
class ShootableWeapon : public Weapon {
 public:
  int totalAmmo = 20;

  static void Describe(Schema<ShootableWeapon>& schema);

  bool IsShootable() const override { return true; }
};

/// The weapons of a character: the held one and those in its holsters.
class WeaponManager : public Component {
 public:
  Handle<SceneObject> rightHand, leftHand;
  /// Where a drawn weapon is held: the right hand's for weapons of the first holster, the left
  /// hand's (a bow) for the second.
  Handle<SceneObject> rightHandEquipPoint, leftHandEquipPoint;
  bool useHolsters = true;
  /// Raised with the weapon's object when one is equipped.
  Event<SceneObject*> onEquipWeapon;

  static void Describe(Schema<WeaponManager>& schema);

  Weapon* CurrentWeapon() const { return current_.Get(); }
  /// Holds the weapon (none puts the held one away) and raises the equip event for a weapon.
  void Equip(Weapon* weapon);
  /// Places the weapon in its holster.
  void Holster(Weapon* weapon);
  /// Makes a weapon from the template, carried by the character at its hand's equip point and
  /// placed in its holster; none for an empty template or one without a weapon.
  Weapon* HolsterSetWeapon(const TemplateRef& weapon);
  Weapon* WeaponInHolster(int holster_id) const;
  std::vector<Weapon*> HolsteredWeapons() const;
  /// Calls `visit(weapon)` for the holstered weapons in order until it returns true, without
  /// making a list; `visit` must not holster or drop weapons.
  template <typename Visit>
  void VisitHolstered(Visit&& visit) const {
    for (const auto& held : holstered_) {
      if (Weapon* weapon = held.Get(); weapon && visit(*weapon)) return;
    }
  }

 private:
  Handle<Weapon> current_;
  std::vector<Handle<Weapon>> holstered_;
};

}  // namespace Engine::Actors
