#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/attribute_type.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "units/needs/unit_attributes.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class AttributeData;
class Character;
class CraftData;
class Destructible;
class GroupData;
class Interactable;
class LevelData;
class Soldier;
struct SaveSoldierData;

/// A soldier's needs, which drift by the hour at their own rates (Health never drifts), cost it
/// Health when empty and kill it when Health runs out; its meals from the colony stock when
/// hungry; and its experience tracks with their level bonuses.
class SoldierAttribute : public UnitAttributes<Soldier, SaveSoldierData> {
 public:
  static void Describe(Engine::Schema<SoldierAttribute>& schema);

  std::string GetStatusText() const;
  Soldier* GetSoldier() const { return unit; }

 protected:
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
