#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace Vessaro {

class Interactable;

/// The book of which units (colonists or soldiers) hold an automatic work and on which target.
/// A target's list, once made, stays for the scene, possibly empty.
template <typename Unit>
class WorkBook {
 public:
  /// Enters the unit as working, on the target when there is one, in place of any earlier entry.
  void Assign(Unit* unit, const Interactable* target) {
    if (!unit) return;
    Unassign(unit);
    working.push_back(unit);
    if (target) assigned[target].push_back(unit);
  }

  void Unassign(const Unit* unit) {
    auto found = std::find(working.begin(), working.end(), unit);
    if (found == working.end()) return;
    working.erase(found);
    for (auto& [target, units] : assigned) std::erase(units, unit);
  }

  bool IsAssigned(const Unit* unit) const {
    return std::find(working.begin(), working.end(), unit) != working.end();
  }

  int CountWorkingOn(const Interactable* target) const {
    auto found = assigned.find(target);
    return found == assigned.end() ? 0 : static_cast<int>(found->second.size());
  }

  std::vector<Unit*> GetWorkingOn(const Interactable* target) const {
    auto found = assigned.find(target);
    return found == assigned.end() ? std::vector<Unit*>() : found->second;
  }

 private:
  std::vector<Unit*> working;
  // Keyed by the target's address.
  std::map<const Interactable*, std::vector<Unit*>> assigned;
};

/// Picks the unit for a work on a target: within the work's range, not busy with a manual action,
/// not holding a work of the same or higher priority, and able to do it. The nearest wins, except
/// that an idle choice gives way only to a nearer idle unit; ties keep the earlier one.
/// `Probe` answers for a unit: `character(unit)`, `work_of(unit)` and `can_do(unit)`.
template <typename Unit, typename Units, typename Probe>
Unit* FindBestWorker(const Units& units, float range, int priority, const glm::vec3& where,
                     Probe&& probe) {
  Unit* best = nullptr;
  bool best_idle = false;
  float best_distance = range;
  for (Unit* unit : units) {
    const auto* character = unit ? probe.character(*unit) : nullptr;
    if (!character) continue;
    const bool idle = character->IsIdle();
    if (!idle && !character->IsAutoAction()) continue;
    const auto* held = probe.work_of(*unit);
    if (held && held->priority >= priority) continue;
    const float distance = glm::distance(character->object().transform().position(), where);
    if (!(distance < range) || !probe.can_do(*unit)) continue;
    if (distance < best_distance && (idle || !best || !best_idle)) {
      best = unit;
      best_idle = idle;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace Vessaro
