/*
 * Gives random loot from a battle chest and lets things within a hero's reach be opened.
 * NearestWithinReach finds a candidate, and TryOpen turns its lid and runs its on_open calls.
 * OnLootsGain, offered as a schema operation, draws an item, adds it to the army's shared loot and
 * shows a tip, which a routine hides again after wait3s seconds.
 */
#include "campaign/battle/loot_chest.h"

#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <string>

#include "campaign/army/army_manager.h"
#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"

namespace {

constexpr int kLeastLoot = 1;

Engine::Label* TipLabel(Engine::SceneObject* tips) {
  Engine::SceneObject* info = tips ? tips->FindDescendant("LootsInfo") : nullptr;
  return info ? info->GetComponentInChildren<Engine::Label>(true) : nullptr;
}

}  // namespace

// ---- LootChest ----------------------------------------------------------------------------

void LootChest::Describe(Engine::Schema<LootChest>& schema) {
  schema.Field("lootsList", &LootChest::lootsList)
      .Field("maxLootsNumPerOpen", &LootChest::maxLootsNumPerOpen)
      .Field("tips", &LootChest::tips)
      .Field("wait3s", &LootChest::wait3s)
      .Operation("OnLootsGain", &LootChest::OnLootsGain)
      .Operation("ShowTips", &LootChest::ShowTips);
}

// With maxLootsNumPerOpen at 10 the amount is 1 to 9; at 1 or less the bound is raised to 2, so
// the amount is 1.
void LootChest::OnLootsGain() {
  if (lootsList.empty()) return;
  Engine::Random& random = Engine::Random::Shared();
  Vessaro::ItemData* item = lootsList[random.Range(0, static_cast<int>(lootsList.size()))];
  if (!item) return;
  // At least one unit, whatever the bound says.
  const int quantity = random.Range(kLeastLoot, std::max(maxLootsNumPerOpen, kLeastLoot + 1));
  if (Engine::Label* label = TipLabel(tips.Get()))
    label->SetText(item->GetTitle() + "+" + std::to_string(quantity));
  Vessaro::ArmyManager::loots[item] += quantity;
  ShowTips();
}

void LootChest::ShowTips() {
  // Ends a tip still on show, whose routine would otherwise hide the new one early: openings at 0
  // and 2 seconds with a 3 second wait hide the tip at 5, not 3.
  StopAllRoutines();
  StartRoutine(TipRoutine());
}

Engine::Routine LootChest::TipRoutine() {
  Engine::Handle<Engine::SceneObject> tip = tips;
  if (!tip) co_return;
  // The interface draws no scale of its own, so the shrunk tip is also put away.
  tip->transform().SetLocalScale(glm::vec3(1));
  tip->SetActive(true);
  co_await Engine::WaitSeconds{wait3s};
  // The tip may have been destroyed during the wait, so the handle is tested again.
  if (!tip) co_return;
  tip->transform().SetLocalScale(glm::vec3(0));
  tip->SetActive(false);
}

// ---- Openable -----------------------------------------------------------------------------

void Openable::Describe(Engine::Schema<Openable>& schema) {
  schema.Field("reach", &Openable::reach)
      .Field("once", &Openable::once)
      .Field("lid", &Openable::lid)
      .Field("openAngle", &Openable::openAngle)
      .Field("on_open", &Openable::on_open)
      .Operation("Open", &Openable::Open);
}

bool Openable::TryOpen() {
  if (!CanOpen()) return false;
  // Set before the calls run, so that a call which tries to open a one-time object again is
  // refused.
  opened_ = true;
  if (Engine::SceneObject* hinge = lid.Get()) {
    hinge->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(openAngle), glm::vec3(1, 0, 0)));
  }
  on_open.Invoke(object());
  return true;
}

Openable* Openable::NearestWithinReach(const glm::vec3& position) {
  Openable* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Openable* openable : All()) {
    if (!openable->object().activeInHierarchy() || !openable->CanOpen()) continue;
    const glm::vec3 offset = openable->object().transform().position() - position;
    const float distance = glm::dot(offset, offset);
    // Squared lengths are compared: a reach of 2.5 admits up to 6.25. On equal distances the one
    // listed first stays.
    if (distance > openable->reach * openable->reach || distance >= best) continue;
    best = distance;
    nearest = openable;
  }
  return nearest;
}
