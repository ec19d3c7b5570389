#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <map>
#include <type_traits>
#include <vector>

namespace Vessaro {

class Interactable;

/// Every unit (colonist or soldier) that holds an automatic work.
template <typename Unit>
using WorkingUnits = std::vector<Unit*>;
/// For each work target, keyed by its address, the units working on it.
template <typename Unit>
using AssignedUnits = std::map<const Interactable*, std::vector<Unit*>>;

/// The book of which units hold an automatic work and on which target, kept in a manager's two
/// lists. A target's list, once made, stays for the scene, possibly empty.
template <typename Working, typename Assigned>
class WorkBook {
 public:
  using Unit = std::remove_pointer_t<typename std::remove_const_t<Working>::value_type>;

  WorkBook(Working& working, Assigned& assigned) : working(working), assigned(assigned) {}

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
  Working& working;
  Assigned& assigned;
};

/// Whether a target's workplace quota (when it has one) takes another worker, and whether it
/// holds more than it should.
bool QuotaTakesWorker(const Interactable& target);
bool QuotaOverAssigned(const Interactable& target);

/// The positions of a registry's members, or the origin alone when it is empty: the places
/// around which the managers look for work.
template <typename Registry>
std::vector<glm::vec3> PositionsOrOrigin(Registry& registry) {
  std::vector<glm::vec3> places;
  for (const auto* member : registry.All())
    places.push_back(member->object().transform().position());
  if (places.empty()) places.emplace_back(0);
  return places;
}

// `Probe` answers for a unit of a manager: `character(unit)`, `work_of(unit)`,
// `work_target(unit)`, `can_do(unit, work, target)`, `any_depleted(unit)` and `stop(unit)`.

/// Picks the unit for a work on a target: within the work's range, not busy with a manual action,
/// not holding a work of the same or higher priority, and able to do it. The nearest wins, except
/// that an idle choice gives way only to a nearer idle unit; ties keep the earlier one.
template <typename Unit, typename Units, typename Work, typename Probe>
Unit* FindBestWorker(const Units& units, Work* work, Interactable* target, const glm::vec3& where,
                     const Probe& probe) {
  Unit* best = nullptr;
  bool best_idle = false;
  float best_distance = work->range;
  for (Unit* unit : units) {
    const auto* character = unit ? probe.character(*unit) : nullptr;
    if (!character) continue;
    // Only a unit nearer than the best so far can win (the best is within range): measure
    // first, since the other tests cost more.
    const float distance = glm::distance(character->object().transform().position(), where);
    if (!(distance < best_distance)) continue;
    const bool idle = character->IsIdle();
    if (!idle && !character->IsAutoAction()) continue;
    if (!idle && best && best_idle) continue;
    const auto* held = probe.work_of(*unit);
    if (held && held->priority >= work->priority) continue;
    if (!probe.can_do(*unit, work, target)) continue;
    best = unit;
    best_idle = idle;
    best_distance = distance;
  }
  return best;
}

/// Offers every work kind, in precedence order, its best target near each place, skipping
/// targets whose quota is full; `assign(work, target)` then picks and starts a unit.
template <typename Work, typename Assign>
void OfferWorks(const std::vector<glm::vec3>& places, Assign&& assign) {
  for (const glm::vec3& place : places) {
    // A work may load or leave while it is offered: walk a copy.
    for (Work* work : std::vector<Work*>(Work::GetAll())) {
      Interactable* target = work->FindBestTarget(place);
      if (target && QuotaTakesWorker(*target)) assign(work, target);
    }
  }
}

/// Takes the work away from units that went idle, can no longer do it or have a need run out,
/// and from those beyond their workplace's quota.
template <typename Units, typename Probe>
void ReleaseWorkers(const Units& units, const Probe& probe) {
  for (auto* unit : units) {
    auto* work = probe.work_of(*unit);
    if (!work) continue;
    Interactable* target = probe.work_target(*unit);
    const auto* character = probe.character(*unit);
    if ((character && character->IsIdle()) || !probe.can_do(*unit, work, target) ||
        probe.any_depleted(*unit)) {
      probe.stop(*unit);
      continue;
    }
    if (target && QuotaOverAssigned(*target)) probe.stop(*unit);
  }
}

}  // namespace Vessaro
