#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class UniqueID;
class VessaroData;

/// Creates world objects around itself every few game hours while fewer than its maximum of them
/// are near: game animals, bushes, wandering folk.
class Spawner : public Engine::Component, public Engine::Registered<Spawner> {
 public:
  static constexpr const char* kTimerSuffix = "_timer";
  static constexpr float kGroundReach = 999;

  float spawn_interval = 8;
  float spawn_radius = 10;
  int spawn_max = 1;
  float spawn_max_radius = 10;
  std::uint32_t valid_floor_layer = 512;
  std::vector<VessaroData*> spawn_data;
  float spawn_timer = 0;
  Engine::Handle<UniqueID> unique_id;

  static void Describe(Engine::Schema<Spawner>& schema);

  std::string GetTimerUID() const;
  void SpawnIfNotMax();
  bool IsFull() const;
  void Spawn();
  int CountObjectsInRange() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
