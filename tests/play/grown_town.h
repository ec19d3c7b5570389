#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/definitions/construction_data.h"
#include "core/definitions/unit_data.h"
#include "engine/render/components/terrain.h"
#include "engine/scene/scene.h"
#include "units/colonists/colonist.h"
#include "world/buildings/construction.h"
#include "world/workshops/workable.h"

namespace Vessaro::Play {

/// What a few days of play raise around the caravan's camp: houses, the workshops of the first
/// goods, farms, a well, a store, a barracks and a tower, every one finished and standing on the
/// ground, each workplace open to one worker; and the people the houses hold. For the pictures
/// and the drawing benchmark of a grown colony, which no short play reaches.
inline void GrowTown(Engine::World& world) {
  struct Placed {
    const char* building;
    float x, z, yaw;
  };
  constexpr Placed kTown[] = {
      {"house", -26, -8, 90},      {"house", -28, 6, 90},  {"house", -12, 26, 180},
      {"house", 2, 27, 190},       {"house", 16, 25, 210}, {"house", -24, -22, 60},
      {"well", 8, -10, 0},         {"farm", 8, -30, 0},    {"farm", -6, -32, 0},
      {"mill", 26, -16, 270},      {"bakery", 24, 6, 270}, {"storehouse", -14, -34, 30},
      {"woodcutter", 28, 30, 240}, {"smithy", -2, -18, 0}, {"weaver", -30, 20, 120},
      {"barrack", 30, -34, 300},   {"tower", -38, -4, 0},  {"kiln", 20, -40, 0},
  };
  const Engine::Terrain* ground = world.FindComponent<Engine::Terrain>();
  auto on_ground = [ground](float x, float z) {
    return glm::vec3(x, ground ? ground->HeightAt(x, z) : 0, z);
  };
  for (const Placed& placed : kTown) {
    const glm::quat turn = glm::angleAxis(glm::radians(placed.yaw), glm::vec3(0, 1, 0));
    Construction* building = Construction::Create(ConstructionData::Get(placed.building),
                                                  on_ground(placed.x, placed.z), turn);
    if (auto* quota = building ? building->GetComponent<Workable>() : nullptr)
      quota->SetWorkerAmount(1);
  }
  const char* const kinds[] = {"man", "woman"};
  for (int i = 0; i < 14; ++i) {
    const float angle = static_cast<float>(i) * 0.45f;
    Colonist::Create(ColonistData::Get(kinds[i % 2]),
                     on_ground(std::cos(angle) * 10, std::sin(angle) * 10));
  }
}

}  // namespace Vessaro::Play
