#pragma once

#include <glm/glm.hpp>

#include "engine/scene/instance_list.h"

namespace Vessaro {

/// The nearest entry strictly within `range` of `pos` in straight-line distance: the walk keeps
/// the best distance found so far and replaces the candidate only when a later entry is strictly
/// closer, so ties keep the earlier entry. `accept` may leave entries out.
template <typename T, typename Where, typename Accept>
T* NearestIn(Engine::InstanceList<T>& list, const glm::vec3& pos, float range, Where where,
             Accept accept) {
  T* best = nullptr;
  float best_distance = range;
  for (T* item : list.All()) {
    // Distance first: it is cheap, and only an entry that would win needs to be accepted.
    const float distance = glm::distance(where(*item), pos);
    if (!(distance < best_distance) || !accept(*item)) continue;
    best = item;
    best_distance = distance;
  }
  return best;
}

}  // namespace Vessaro
