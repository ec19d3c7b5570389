#include "units/works/work_book.h"

#include "engine/scene/scene_object.h"
#include "world/interaction/interactable.h"
#include "world/workshops/workable.h"

namespace Vessaro {

bool QuotaTakesWorker(const Interactable& target) {
  const Workable* quota = target.object().GetComponent<Workable>();
  return !quota || quota->CanBeAssigned();
}

bool QuotaOverAssigned(const Interactable& target) {
  const Workable* quota = target.object().GetComponent<Workable>();
  return quota && quota->IsOverAssigned();
}

}  // namespace Vessaro
