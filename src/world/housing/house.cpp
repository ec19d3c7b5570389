/*
 * Works out how many colonists the colony can hold and finds headquarters by distance. Houses and
 * headquarters each enter a static list on creation and leave it on destruction, and the totals
 * and searches run over those lists.
 */
#include "world/housing/house.h"

#include "engine/content/schema.h"
#include "world/buildings/construction.h"
#include "world/research/tech_manager.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

// The main headquarters is the one nearest the world origin, searched for out to this distance.
constexpr float kMainRange = 9999;

}  // namespace

void House::Describe(Engine::Schema<House>& schema) {
  schema.Field("population", &House::population);
}

Selectable* House::GetSelectable() const { return select.Get(); }
Construction* House::GetConstruction() const { return construct.Get(); }

void House::OnCreate() {
  house_list.Add(this);
  listed = true;
  select = GetComponent<Selectable>();
  construct = GetComponent<Construction>();
  // Kept because an empty handle alone cannot tell a house that never had a building from one
  // whose building is gone.
  had_construction = construct.Get() != nullptr;
}

void House::OnDestroy() {
  if (listed) house_list.Remove(this);
  listed = false;
}

bool House::IsCompleted() const {
  // A house whose building has gone no longer counts.
  if (!had_construction) return true;
  const Construction* building = construct.Get();
  return building && building->IsCompleted();
}

// Two finished houses of 4, an unfinished one of 6 and a research bonus of 2 give 10.
std::int32_t House::CountMaxPopulation() {
  std::int32_t total = 0;
  for (House* house : house_list.All()) {
    if (house->IsCompleted()) total += house->population;
  }
  if (const TechManager* research = TechManager::instance.Get())
    total += research->GetTechBonusInt(BonusType::ColonySize);
  return total;
}

void Headquarter::Describe(Engine::Schema<Headquarter>&) {}

void Headquarter::OnCreate() {
  headquarters.Add(this);
  listed = true;
}

void Headquarter::OnDestroy() {
  if (listed) headquarters.Remove(this);
  listed = false;
}

Headquarter* Headquarter::GetMain() { return GetNearest(glm::vec3(0), kMainRange); }

Headquarter* Headquarter::GetNearest(const glm::vec3& pos, float range) {
  return NearestIn(
      headquarters, pos, range,
      [](const Headquarter& headquarter) { return headquarter.object().transform().position(); },
      [](const Headquarter&) { return true; });
}

}  // namespace Vessaro
