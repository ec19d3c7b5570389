#include "units/works/work_book.h"

#include "engine/scene/scene_object.h"
#include "world/interaction/interactable.h"
#include "world/workshops/workable.h"

namespace Vessaro {

bool QuotaTakesWorker(const Interactable& target) {
  const Workable* quota = target.object().GetComponent<Workable>();
  // A workplace's quota counts its workers once it stands; until then its site takes builders,
  // or no workshop could ever be built by the colony's own work.
  return !quota || !quota->IsValid() || quota->CanBeAssigned();
}

bool QuotaOverAssigned(const Interactable& target) {
  const Workable* quota = target.object().GetComponent<Workable>();
  return quota && quota->IsOverAssigned();
}

}  // namespace Vessaro
