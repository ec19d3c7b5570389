#pragma once

#include "core/definitions/types.h"
#include "core/save/attribute_type.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

/// Acts on the colonists near its building every frame: moves one of their needs by a rate per
/// game hour and keeps a short timed bonus on them while they stay inside.
class BonusAura : public Engine::Component {
 public:
  AttributeType attribute = AttributeType::None;
  BonusType bonus = BonusType::None;
  float value = 0;
  float range = 10;
  /// A timed bonus lasts this many game hours and is renewed every frame inside.
  static constexpr float kBonusHours = 0.01f;

  static void Describe(Engine::Schema<BonusAura>& schema);

  /// Shows or hides the range marker of a happiness aura; others ignore it.
  void ShowHappyBonusRange(bool show);

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  Engine::Handle<Engine::SceneObject> select_fx;
};

}  // namespace Vessaro
