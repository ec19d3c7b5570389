/*
 * Keeps the number of workers wanted at a workplace and compares it with those working there, whom
 * it asks for through EconomyLinks on each call.
 */
#include "world/workshops/workable.h"

#include <algorithm>

#include "core/ids/unique_id.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

void Workable::Describe(Engine::Schema<Workable>& schema) {
  schema.Field("workers_max", &Workable::workers_max)
      .Field("workers", &Workable::workers)
      .Operation("SetWorkerAmount", &Workable::SetWorkerAmount);
}

void Workable::OnCreate() { uid = object().GetComponent<UniqueID>(); }

void Workable::OnFirstFrame() {
  // A saved quota replaces the described one and is taken as stored, without clamping.
  if (uid && uid->HasInt(kWorkersKey)) workers = uid->GetInt(kWorkersKey);
}

void Workable::SetWorkerAmount(int value) {
  // With a maximum of 5, 9 becomes 5 and -2 becomes 0. The inner max keeps the upper bound from
  // falling below the lower, which std::clamp does not allow.
  workers = std::clamp(value, 0, std::max(workers_max, 0));
  if (uid) uid->SetInt(kWorkersKey, workers);
}

std::vector<Engine::SceneObject*> Workable::GetAssignedWorkers() const {
  const auto& working = EconomyLinks::Get().working_on;
  return working ? working(object()) : std::vector<Engine::SceneObject*>();
}

int Workable::CountAssignedWorkers() const {
  const auto& count = EconomyLinks::Get().count_working_on;
  return count ? count(object()) : 0;
}

bool Workable::IsValid() const {
  const auto& built = EconomyLinks::Get().is_built;
  return !built || built(object());
}

bool Workable::CanBeAssigned() const {
  // With a quota of 3, two workers leave room and three do not.
  return workers > 0 && IsValid() && CountAssignedWorkers() < workers;
}

// Happens, for example, when the quota drops from 4 to 2 while four still work.
bool Workable::IsOverAssigned() const { return IsValid() && CountAssignedWorkers() > workers; }

}  // namespace Vessaro
