/*
 * Adds up game time and, once an interval has passed, tries to place one random object on valid
 * floor nearby. The running time is written to the save on each unpaused update under a key made
 * from the object's unique id, and read back on the first frame. A try first counts the listed
 * kinds around the spawner and stops at the maximum. Otherwise it picks a kind and a point, casts
 * a ray down and creates the object where the ray lands.
 */
#include "world/regions/spawner.h"

#include <glm/glm.hpp>

#include "core/definitions/craft_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

void Spawner::Describe(Engine::Schema<Spawner>& schema) {
  schema.Field("spawn_interval", &Spawner::spawn_interval)
      .Field("spawn_radius", &Spawner::spawn_radius)
      .Field("spawn_max", &Spawner::spawn_max)
      .Field("spawn_max_radius", &Spawner::spawn_max_radius)
      .Field("valid_floor_layer", &Spawner::valid_floor_layer)
      .Field("spawn_data", &Spawner::spawn_data);
}

void Spawner::OnCreate() { unique_id = object().GetComponent<UniqueID>(); }

// A uid of "deer1" gives the key "deer1_timer". The handle must already be cached by OnCreate.
std::string Spawner::GetTimerUID() const {
  if (!unique_id || !unique_id->HasUID()) return "";
  return unique_id->uid + kTimerSuffix;
}

void Spawner::OnFirstFrame() {
  const SaveData* save = SaveData::Get();
  const std::string key = GetTimerUID();
  // A saved time of 5 with an interval of 8 leaves a little over 3 to wait; without a saved value
  // the field keeps what it had.
  if (save && save->HasCustomFloat(key)) spawn_timer = save->GetCustomFloat(key);
}

void Spawner::OnUpdate(float frame_time) {
  TheGame* game = TheGame::Get();
  if (!game || game->IsPaused()) return;
  spawn_timer += game->GetGameTimeSpeed() * frame_time;
  if (SaveData* save = SaveData::Get()) save->SetCustomFloat(GetTimerUID(), spawn_timer);
  if (spawn_timer > spawn_interval) {
    // The timer restarts before the try, whatever its outcome: a full area or a point without
    // valid floor waits another whole interval.
    spawn_timer = 0;
    SpawnIfNotMax();
  }
}

int Spawner::CountObjectsInRange() const {
  const auto& count = EconomyLinks::Get().count_objects_in_radius;
  // With no counting hook the total is 0, so any positive maximum is never reached.
  if (!count) return 0;
  int total = 0;
  const glm::vec3 center = object().transform().position();
  for (const VessaroData* data : spawn_data) {
    if (data) total += count(*data, center, spawn_max_radius);
  }
  return total;
}

bool Spawner::IsFull() const { return CountObjectsInRange() >= spawn_max; }

// The maximum is checked here alone; calling Spawn directly goes past it.
void Spawner::SpawnIfNotMax() {
  if (!IsFull()) Spawn();
}

void Spawner::Spawn() {
  if (spawn_data.empty()) return;
  Engine::Random& random = Engine::Random::Shared();
  // Each entry is equally likely, so a kind listed twice is drawn twice as often. A null entry
  // ends the try further down.
  VessaroData* data =
      spawn_data[static_cast<std::size_t>(random.Range(0, static_cast<int>(spawn_data.size())))];
  // Drawing the distance evenly crowds points towards the centre: half of them fall within half
  // the radius, which is a quarter of the area.
  const float r = random.Range(0.0f, spawn_radius);
  const float a = glm::radians(random.Range(0.0f, 360.0f));
  // A distance of 4 at 90 degrees moves the point 4 along z and nothing along x.
  const glm::vec3 point =
      object().transform().position() + glm::vec3(r * std::cos(a), 0, r * std::sin(a));

  // The first thing under the point, trigger volumes included, must be valid floor.
  Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(world());
  if (!physics || !data) return;
  // Starts 999 above the spawner's height and reaches 1998 down, so floor up to 999 above or below
  // is found.
  const auto hit =
      physics->Raycast(point + glm::vec3(0, kGroundReach, 0), glm::vec3(0, -1, 0), kGroundReach * 2,
                       Engine::kAllLayers, Engine::TriggerQuery::Collide);
  if (!hit || !hit->collider) return;
  const int layer = hit->collider->object().layer();
  // The field is a mask of layer bits, so several layers can be allowed. The default of 512 has
  // one bit set.
  if ((valid_floor_layer & Engine::LayerBit(layer)) == 0) return;
  if (const auto& create = EconomyLinks::Get().create_at) create(*data, hit->point);
}

}  // namespace Vessaro
