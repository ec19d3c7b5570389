#pragma once

#include "core/save/attribute_type.h"

namespace Vessaro {

/// The kind of an item, as the stock, equipment and units pick items.
enum class ItemType { Default = 0, Equipment = 10, Consumable = 20, Projectile = 30 };

/// What an equipment item is.
enum class EquipType { Equip = 0, WeaponMelee = 5, WeaponRanged = 10 };

/// Where an equipment item is worn; one item per slot.
enum class EquipSlot {
  None = 0,
  Hand = 5,
  Head = 10,
  Body = 20,
  Leg = 25,
  Feet = 30,
  Arm = 35,
  Ammo = 40,
  Bow = 50,
  Throw = 60,
  Cape = 65,
  Horse = 70,
};

/// The kind of a bonus granted by equipment, technologies, kinds, levels and timed effects.
enum class BonusType {
  None = 0,
  AttackValue = 10,
  AttackPercent = 11,
  ArmorValue = 12,
  ArmorPercent = 13,
  AttackSpeed = 14,
  MoveSpeed = 16,
  GatherSpeed = 20,
  FactorySpeed = 22,
  BuildSpeed = 24,
  ColonySize = 30,
  InventorySize = 32,
};

}  // namespace Vessaro
