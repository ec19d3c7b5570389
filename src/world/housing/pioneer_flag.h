#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "world/objects/nearest.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Interactable;

/// A rally flag: on command the idle colonists within its range gather round it; idle colonists
/// also look for work round flags.
class PioneerFlag : public Engine::Component {
 public:
  static constexpr std::string_view kAssembleText = "集结";

  std::int32_t range = 100;

  static void Describe(Engine::Schema<PioneerFlag>& schema);

  void AssembleColonists();
  Interactable* GetInteractable() const;

  static PioneerFlag* GetMain();
  static PioneerFlag* GetNearest(const glm::vec3& pos, float range);
  static Engine::InstanceList<PioneerFlag>& GetAll() { return pioneer_flags; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Engine::Handle<Interactable> interactable;
  bool listed = false;

  static inline Engine::InstanceList<PioneerFlag> pioneer_flags;
};

}  // namespace Vessaro
