/*
 * Advances all running research together and hands out the rewards when one completes. Its state
 * lives in the save: one table for progress and one for completed technologies, so the component
 * itself holds no research data. Each unpaused update adds time to every running entry, and an
 * entry that reaches its duration moves to the completed table before the events are raised.
 * Bonuses are summed from the completed table on each request. Starting research neither checks
 * nor takes the cost; CanBeResearched and PayTechCost are separate calls for that.
 */
#include "world/research/tech_manager.h"

#include <string>
#include <vector>

#include "core/definitions/colony_queries.h"
#include "core/definitions/construction_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "engine/scene/scene.h"
#include "world/workshops/craft_cost.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

void TechManager::Describe(Engine::Schema<TechManager>&) {}

// Finds the component in the current world when the handle is empty, which covers calls made
// before OnCreate. Null when there is no world or no manager in it.
TechManager* TechManager::Get() {
  if (!instance) {
    if (Engine::World* world = Engine::World::Current())
      instance = world->FindComponent<TechManager>();
  }
  return instance.Get();
}

void TechManager::OnCreate() {
  instance = this;
  // Captures nothing and reads the save on each call, so the hook does not depend on this
  // component staying alive.
  ColonyQueries::Get().tech_completed = [](const TechData& tech) {
    const SaveData* save = SaveData::Get();
    return save && save->IsTechCompleted(tech.id);
  };
}

void TechManager::OnUpdate(float) {
  TheGame* game = TheGame::Get();
  SaveData* save = SaveData::Get();
  if (!game || !save || game->IsPaused()) return;
  // Completing a technology removes its entry, so the ids are taken before any advances.
  std::vector<std::string> running;
  for (const auto& [id, progress] : save->tech_progress) running.push_back(id);
  for (const std::string& id : running) {
    // An id without a definition is passed over and its entry stays in the save.
    if (TechData* tech = TechData::Get(id)) AddTechProgress(tech, 1);
  }
}

void TechManager::StartTechResearch(TechData* tech) {
  SaveData* save = SaveData::Get();
  // A second start is ignored, which keeps the progress made so far from going back to 0.
  if (!tech || !save || IsTechStarted(tech)) return;
  save->SetTechProgress(tech->id, 0);
}

// Drops the progress made and gives nothing back of the cost.
void TechManager::CancelTechResearch(TechData* tech) {
  SaveData* save = SaveData::Get();
  if (!tech || !save || IsTechCompleted(tech)) return;
  save->RemoveTechProgress(tech->id);
}

void TechManager::AddTechProgress(TechData* tech, float speed) {
  SaveData* save = SaveData::Get();
  TheGame* game = TheGame::Get();
  if (!tech || !save || !game) return;
  // Uses the world's frame time, so it is meant to be called once per frame. A game speed of 0.5,
  // a speed of 2 and a frame of 0.1 add 0.1.
  save->AddTechProgress(tech->id, game->GetGameTimeSpeed() * speed * world().frame_time());
  if (save->GetTechProgress(tech->id) >= tech->craft_duration) CompleteTech(tech);
}

void TechManager::CompleteTech(TechData* tech) {
  SaveData* save = SaveData::Get();
  // This check makes the rewards and events happen once per technology.
  if (!tech || !save || IsTechCompleted(tech)) return;
  save->RemoveTechProgress(tech->id);
  // Both tables are updated before the reward and the events, so a listener that asks already
  // finds the technology completed.
  save->CompleteTech(tech->id, 1);
  RewardColony(*tech);
  OnTechComplete.Raise(tech);
  onAnyTechComplete.Raise(tech);
}

void TechManager::RewardColony(const TechData& tech) {
  // A technology authored without a tag counts as an advanced one.
  const bool basic =
      !tech.groups.empty() && tech.groups.front() && tech.groups.front()->id == kBasicGroup;
  float happiness = basic ? kBasicHappiness : kAdvancedHappiness;
  // Added on top of the base, giving 26 for a basic technology or 29 for an advanced one.
  if (tech.id == kFolkLiterature) happiness += kFolkLiteratureHappiness;
  if (const auto& add = EconomyLinks::Get().add_happiness_to_colonists) add(happiness);
  if (tech.id == kMathematicalStatistic) {
    // The save is used unchecked because CompleteTech, the caller, has already returned if there
    // is none.
    SaveData::Get()->GetGlobalInventory().AddItem(kRewardItem, kStatisticGold);
  }
}

bool TechManager::IsTechCompleted(const TechData* tech) const {
  const SaveData* save = SaveData::Get();
  return tech && save && save->IsTechCompleted(tech->id);
}

bool TechManager::IsTechResearch(const TechData* tech) const {
  const SaveData* save = SaveData::Get();
  return tech && save && save->HasTechProgress(tech->id);
}

bool TechManager::IsTechStarted(const TechData* tech) const {
  return IsTechCompleted(tech) || IsTechResearch(tech);
}

float TechManager::GetTechProgress(const TechData* tech) const {
  const SaveData* save = SaveData::Get();
  return tech && save ? save->GetTechProgress(tech->id) : 0;
}

// Gives a fraction, not a number up to 100: 5 out of a duration of 20 is 0.25. A duration of about
// zero gives 0 and avoids the division.
float TechManager::GetTechProgressPercent(const TechData* tech) const {
  if (!tech || tech->craft_duration <= 0.0001f) return 0;
  return GetTechProgress(tech) / tech->craft_duration;
}

int TechManager::CountTechs(const GroupData* group) const {
  int count = 0;
  for (TechData* tech : TechData::GetAll()) {
    if (tech && tech->HasGroup(group) && IsTechCompleted(tech)) ++count;
  }
  return count;
}

float TechManager::GetTechBonus(BonusType type, const Selectable* receiver,
                                const Selectable* target, const CraftData* itarget) const {
  const SaveData* save = SaveData::Get();
  if (!save) return 0;
  float bonus = 0;
  for (const auto& [id, level] : save->tech_completed) {
    const TechData* tech = TechData::Get(id);
    if (!tech || tech->effect != type) continue;
    // With neither target given, the target does not matter. Otherwise a match on either the
    // object or the definition is enough.
    const bool targeted =
        (!target && !itarget) || (target && tech->CanTarget(target)) || tech->CanTarget(itarget);
    // The stored level plays no part: two matching technologies worth 5 and 10 give 15.
    if (targeted && tech->CanReceive(receiver)) bonus += tech->value;
  }
  return bonus;
}

int TechManager::GetTechBonusInt(BonusType type, const Selectable* receiver,
                                 const Selectable* target, const CraftData* itarget) const {
  // Rounds the sum, not each value: 0.4 and 0.4 become 1, where rounding each first would give 0.
  return Engine::Math::RoundToInt(GetTechBonus(type, receiver, target, itarget));
}

bool TechManager::HasTechRequirements(const TechData* tech) const {
  return tech && tech->HasRequirements();
}

bool TechManager::HasTechCost(const TechData* tech) const {
  return tech && HasCraftCostTimes(*tech, 1);
}

// Does not look at whether the technology is already running or done; IsTechStarted tells that.
bool TechManager::CanBeResearched(const TechData* tech) const {
  return HasTechRequirements(tech) && HasTechCost(tech);
}

// Does not test affordability itself, so HasTechCost belongs before it.
void TechManager::PayTechCost(const TechData* tech) {
  if (tech) PayCraftCostTimes(*tech, 1);
}

}  // namespace Vessaro
