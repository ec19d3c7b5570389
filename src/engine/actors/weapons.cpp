/*
 * Tracks which weapon a character holds and which ones fill its holsters, through handles that may
 * outlive the weapons they name. Equipping and holstering are independent: neither changes the
 * other's record. Readers of the holster list skip dead handles, which are swept out when the next
 * weapon is holstered.
 */
#include "engine/actors/weapons.h"

#include <algorithm>

#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"

namespace Engine::Actors {

void WeaponIdentity::Describe(Schema<WeaponIdentity>& schema) {
  schema.Field("name", &WeaponIdentity::name)
      .Field("weaponImage", &WeaponIdentity::weaponImage)
      .Field("riderHitTime", &WeaponIdentity::riderHitTime);
}

void Weapon::Describe(Schema<Weapon>& schema) {
  schema.Field("holster", &Weapon::holster)
      .Field("leftHanded", &Weapon::leftHanded)
      .Field("identity", &Weapon::identity);
}

void ShootableWeapon::Describe(Schema<ShootableWeapon>& schema) {
  schema.Base<Weapon>().Field("totalAmmo", &ShootableWeapon::totalAmmo);
}

void WeaponManager::Describe(Schema<WeaponManager>& schema) {
  schema.Field("useHolsters", &WeaponManager::useHolsters);
}

void WeaponManager::Equip(Weapon* weapon) {
  current_ = weapon;
  if (weapon) onEquipWeapon.Raise(&weapon->object());
}

// One pass drops dead handles, an earlier entry of this same weapon and whichever weapon had the
// same holster number, so a number is listed once. The displaced weapon's object is not destroyed
// here.
void WeaponManager::Holster(Weapon* weapon) {
  if (!weapon) return;
  std::erase_if(holstered_, [&](const Handle<Weapon>& held) {
    return !held || held.Get() == weapon || held->holster == weapon->holster;
  });
  holstered_.emplace_back(weapon);
}

Weapon* WeaponManager::HolsterSetWeapon(const TemplateRef& weapon) {
  ContentDatabase* content = ContentDatabase::Current();
  if (weapon.path.empty() || !content) return nullptr;
  SceneObject* made = content->Instantiate(weapon, object());
  if (!made) return nullptr;
  auto* held = made->GetComponent<Weapon>();
  if (!held) {
    // Without a Weapon component nothing would keep track of the new object, so it is destroyed
    // before returning.
    made->Destroy();
    return nullptr;
  }
  // The hand follows `leftHanded`, not the holster number; without an equip point the parent is
  // left as it was.
  SceneObject* hand = held->leftHanded ? leftHandEquipPoint.Get() : rightHandEquipPoint.Get();
  if (hand) made->SetParent(hand, false);
  Holster(held);
  return held;
}

Weapon* WeaponManager::WeaponInHolster(int holster_id) const {
  for (const auto& held : holstered_) {
    if (held && held->holster == holster_id) return held.Get();
  }
  return nullptr;
}

std::vector<Weapon*> WeaponManager::HolsteredWeapons() const {
  std::vector<Weapon*> out;
  for (const auto& held : holstered_) {
    if (held) out.push_back(held.Get());
  }
  return out;
}

}  // namespace Engine::Actors
