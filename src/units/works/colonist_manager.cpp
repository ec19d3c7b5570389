/*
 * Hands colonists their automatic jobs in timed passes and answers who works where, who is idle
 * and who makes what. Unpaused frames feed a timer; past half a second, one pass offers each job
 * kind around the pioneer flags and starts the best colonist found, then a second pass takes jobs
 * away. Colonists are plain pointers here, and their character, work and target are reached
 * through the functions in UnitLinks, which may be empty, so the helpers supply fallbacks. The
 * passes do not write the work book themselves: the start and stop callbacks subscribed at
 * registration do.
 */
#include "units/works/colonist_manager.h"

#include <algorithm>

#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "engine/content/schema.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/combat/destructible.h"
#include "units/works/work_basic.h"
#include "world/buildings/construction.h"
#include "world/housing/house.h"
#include "world/housing/pioneer_flag.h"
#include "world/interaction/interactable.h"
#include "world/objects/position_index.h"
#include "world/resources/gatherable.h"
#include "world/workshops/factory.h"
#include "world/workshops/workable.h"

namespace Vessaro {

namespace {

constexpr float kSlowUpdate = 0.5f;

Character* CharacterOf(Colonist& colonist) {
  UnitLinks& links = UnitLinks::Get();
  return links.colonist_character ? links.colonist_character(colonist) : nullptr;
}

// Returns the list by value, so a loop over it, such as the release pass that stops jobs as it
// goes, walks its own copy even if the source list changes meanwhile.
std::vector<Colonist*> AllColonists() {
  UnitLinks& links = UnitLinks::Get();
  return links.colonists ? links.colonists() : std::vector<Colonist*>();
}

/// What the work book's searches ask of a colonist, answered through the links.
struct ColonistProbe {
  UnitLinks& links;
  Character* character(Colonist& colonist) const { return CharacterOf(colonist); }
  WorkBasic* work_of(Colonist& colonist) const {
    return links.colonist_work ? links.colonist_work(colonist) : nullptr;
  }
  Interactable* work_target(Colonist& colonist) const {
    return links.colonist_work_target ? links.colonist_work_target(colonist) : nullptr;
  }
  // Without this link every colonist counts as able, and without the any_depleted link no need
  // counts as run out, so neither absence can end a job.
  bool can_do(Colonist& colonist, WorkBasic* work, Interactable* target) const {
    return !links.colonist_can_do_work || links.colonist_can_do_work(colonist, work, target);
  }
  bool any_depleted(Colonist& colonist) const {
    return links.colonist_any_depleted && links.colonist_any_depleted(colonist);
  }
  void stop(Colonist& colonist) const {
    if (links.colonist_stop_work) links.colonist_stop_work(colonist);
  }
};

template <typename T>
glm::vec3 PositionOf(T& member) {
  return member.object().transform().position();
}

bool IsActiveIdle(Colonist& colonist) {
  const Character* character = CharacterOf(colonist);
  return character && character->IsActive() && character->IsIdle();
}

}  // namespace

void ColonistManager::Describe(Engine::Schema<ColonistManager>&) {}

// Falls back to searching the current world while the handle is empty. The result is not stored,
// so each such call searches again until OnCreate sets the handle.
ColonistManager* ColonistManager::Get() {
  if (ColonistManager* manager = instance.Get()) return manager;
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  auto found = world->FindComponents<ColonistManager>(false);
  return found.empty() ? nullptr : found.front();
}

void ColonistManager::OnCreate() { instance = this; }

void ColonistManager::OnDestroy() {
  // The subscribed callbacks capture this manager's raw pointer, so the subscriptions have to end
  // before it is gone.
  for (Registration& entry : registered_colonists) {
    if (entry.leave) entry.leave();
  }
  registered_colonists.clear();
}

// The book of who works where.

void ColonistManager::RegisterColonist(Colonist* colonist) {
  if (!colonist) return;
  // A second entry for the same colonist would subscribe it twice, and unregistering, which erases
  // a single entry, would leave the other subscription running.
  for (const Registration& entry : registered_colonists) {
    if (entry.colonist == colonist) return;
  }
  UnitLinks& links = UnitLinks::Get();
  // Stays empty when there is no subscribe link, which is why leave is tested before it is called.
  std::function<void()> leave;
  if (links.subscribe_work) {
    leave = links.subscribe_work(
        *colonist, [this](Colonist& who, WorkBasic* work) { OnStartWork(&who, work); },
        [this](Colonist& who) { OnStopWork(&who); });
  }
  registered_colonists.push_back(Registration{colonist, std::move(leave)});
}

void ColonistManager::UnregisterColonist(Colonist* colonist) {
  auto found =
      std::find_if(registered_colonists.begin(), registered_colonists.end(),
                   [colonist](const Registration& entry) { return entry.colonist == colonist; });
  if (found == registered_colonists.end()) return;
  // Has to run before the erase, which destroys the function together with its entry.
  if (found->leave) found->leave();
  registered_colonists.erase(found);
  // A colonist that is gone holds no place in any workplace's quota.
  UnassignColonist(colonist);
}

// The target is read back from the colonist, so it must already be set when the start event fires.
// With a null target the colonist is entered as working but takes no place at any target.
void ColonistManager::OnStartWork(Colonist* colonist, WorkBasic*) {
  UnitLinks& links = UnitLinks::Get();
  AssignColonist(colonist, links.colonist_work_target && colonist
                               ? links.colonist_work_target(*colonist)
                               : nullptr);
}

void ColonistManager::OnStopWork(Colonist* colonist) { UnassignColonist(colonist); }

void ColonistManager::AssignColonist(Colonist* colonist, Interactable* target) {
  Book().Assign(colonist, target);
}

void ColonistManager::UnassignColonist(Colonist* colonist) { Book().Unassign(colonist); }

int ColonistManager::CountWorkingOn(const Interactable* target) const {
  return Book().CountWorkingOn(target);
}

std::vector<Colonist*> ColonistManager::GetWorkingOn(const Interactable* target) const {
  return Book().GetWorkingOn(target);
}

bool ColonistManager::IsAssigned(const Colonist* colonist) const {
  return Book().IsAssigned(colonist);
}

// Assignment.

// The pass searches the same targets and colonists many times over, while none of them moves,
// joins or leaves: the positions of each kind are taken once for it. The nodes keep theirs
// between passes anyway.
struct ColonistManager::SearchPass::Indexes {
  // The position lambda for people dereferences the character without a test; Workers() makes that
  // valid by leaving out colonists that have none.
  Indexes()
      : sites(Unfinished(), PositionOf<Construction>,
              [] { return Construction::GetAll().Changes(); }),
        workshops(Factory::factory_list.All(), PositionOf<Factory>,
                  [] { return Factory::factory_list.Changes(); }),
        people(
            Workers(), [](Colonist& colonist) { return PositionOf(*CharacterOf(colonist)); },
            UnitLinks::Get().colonist_changes),
        enemies(Enemies(), PositionOf<Destructible>,
                [] { return Destructible::GetAll().Changes(); }) {}

  static std::vector<Colonist*> Workers() {
    std::vector<Colonist*> colonists;
    for (Colonist* colonist : AllColonists()) {
      if (colonist && CharacterOf(*colonist)) colonists.push_back(colonist);
    }
    return colonists;
  }

  /// The buildings not yet finished, in list order: the build searches want no other, and none
  /// is finished while a pass runs (building goes on in the builders' frames).
  static std::vector<Construction*> Unfinished() {
    std::vector<Construction*> sites;
    for (Construction* site : Construction::GetAll().All()) {
      if (!site->IsCompleted()) sites.push_back(site);
    }
    return sites;
  }

  /// The Enemy team's destructibles, dead ones too (each search skips those), in list order.
  /// Teams are authored with the objects and stay as they are.
  static std::vector<Destructible*> Enemies() {
    std::vector<Destructible*> enemies;
    for (Destructible* destructible : Destructible::GetAll().All()) {
      if (destructible->target_team == AttackTeam::Enemy) enemies.push_back(destructible);
    }
    return enemies;
  }

  PositionIndex<Construction> sites;
  PositionIndex<Factory> workshops;
  PositionIndex<Colonist> people;
  PositionIndex<Destructible> enemies;
};

// Constructor and destructor are defined here, where Indexes is complete, because unique_ptr
// cannot delete a type that the header only declares.
ColonistManager::SearchPass::SearchPass() : indexes(std::make_unique<Indexes>()) {}
ColonistManager::SearchPass::~SearchPass() = default;

void ColonistManager::StartWork(Colonist* colonist, WorkBasic* work, Interactable* target) {
  UnitLinks& links = UnitLinks::Get();
  if (colonist && work && target && links.colonist_start_work) {
    links.colonist_start_work(*colonist, work, target);
  }
}

// May take a colonist from a job of lower priority, and prefers by distance with a bias to the
// idle. With a range of 100, an idle colonist at 40 is taken first; a busy one at 10 seen later is
// skipped because the choice is idle, while an idle one at 30 replaces it. Had the busy one at 10
// come first, the idle one at 40 would lose, being farther.
Colonist* ColonistManager::FindBestColonist(WorkBasic* work, Interactable* target) {
  if (!work || !target) return nullptr;
  const glm::vec3 where = target->Position();
  // Only a colonist within the work's range can be chosen; during a pass the index names them.
  const auto* index = PositionIndex<Colonist>::Current();
  // Outside a pass there is no index and all colonists are measured. FindBestWorker checks the
  // range itself, so the index only shortens the list.
  return FindBestWorker<Colonist>(index ? index->Within(where, work->range) : AllColonists(), work,
                                  target, where, ColonistProbe{UnitLinks::Get()});
}

void ColonistManager::OnUpdate(float frame_time) {
  const TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  update_timer += frame_time;
  // The timer restarts from zero and drops the excess, so the real interval is rounded up to whole
  // frames: with frames of 0.2 s it reaches 0.6 on the third and the pass runs every 0.6 s.
  if (update_timer > kSlowUpdate) {
    update_timer = 0;
    SlowUpdate();
  }
}

// Releasing comes second, so it also looks over the jobs just handed out.
void ColonistManager::SlowUpdate() {
  AssignWorks();
  ReleaseWorks();
}

void ColonistManager::AssignWorks() {
  // Must be a named local that lives through OfferWorks; a temporary would end with its statement
  // and FindBestColonist would find no index.
  const SearchPass pass;
  // Kinds are offered in ascending priority, as Load sorts them, and a held job blocks only offers
  // of equal or lower priority. A colonist given a job of priority 2 can therefore still be moved
  // to one of priority 5 later in the same pass.
  OfferWorks<WorkBasic>(GetPioneerFlagPositions(), [this](WorkBasic* work, Interactable* target) {
    if (Colonist* colonist = FindBestColonist(work, target)) StartWork(colonist, work, target);
  });
}

void ColonistManager::ReleaseWorks() {
  UnitLinks& links = UnitLinks::Get();
  if (!links.colonist_work || !links.colonist_stop_work) return;
  ReleaseWorkers(AllColonists(), ColonistProbe{links});
}

// Places.

std::vector<glm::vec3> ColonistManager::GetPioneerFlagPositions() const {
  return PositionsOrOrigin(PioneerFlag::GetAll());
}

std::vector<glm::vec3> ColonistManager::GetBasePositions() const {
  return PositionsOrOrigin(Headquarter::GetAll());
}

// Idle colonists and counts.

int ColonistManager::CountIdles() const {
  int count = 0;
  for (Colonist* colonist : AllColonists()) {
    if (colonist && IsActiveIdle(*colonist)) ++count;
  }
  return count;
}

// Counts down over the same filter and order as CountIdles, so valid indexes run from 0 to that
// count less one; others give null.
Colonist* ColonistManager::GetIdle(int index) const {
  for (Colonist* colonist : AllColonists()) {
    if (!colonist || !IsActiveIdle(*colonist)) continue;
    if (index-- == 0) return colonist;
  }
  return nullptr;
}

// The idle count is taken afresh on each call, so an index left over from a larger crowd wraps to
// 0. With three idle and idle_index at 0, successive calls pick 1, 2, then 0; with none idle the
// result is null.
Colonist* ColonistManager::GetNextIdle() {
  ++idle_index;
  if (idle_index < CountIdles()) return GetIdle(idle_index);
  idle_index = 0;
  return GetIdle(0);
}

// Goes by the character's current action target rather than the work book, so a colonist assigned
// to a node but busy elsewhere is not counted.
int ColonistManager::CountGathering(const ItemData* item) const {
  int count = 0;
  for (Colonist* colonist : AllColonists()) {
    const Character* character = colonist ? CharacterOf(*colonist) : nullptr;
    const Interactable* target = character ? character->GetCurrentActionTarget() : nullptr;
    const Gatherable* node = target ? target->object().GetComponent<Gatherable>() : nullptr;
    if (node && node->GetItem() == item) ++count;
  }
  return count;
}

int ColonistManager::CountProducing(const ItemData* item) const {
  int count = 0;
  for (Colonist* colonist : AllColonists()) {
    const Character* character = colonist ? CharacterOf(*colonist) : nullptr;
    const Interactable* target = character ? character->GetCurrentActionTarget() : nullptr;
    const Factory* workshop = target ? target->object().GetComponent<Factory>() : nullptr;
    if (workshop && workshop->GetSelected() == static_cast<const CraftData*>(item)) ++count;
  }
  return count;
}

// Colonists that are dead or have no attributes enter neither the sum nor the count: values of 40
// and 80 beside a dead colonist average 60. With nobody to count the result is 0, which also
// avoids dividing by zero.
float ColonistManager::GetAverageAttribute(AttributeType type) const {
  UnitLinks& links = UnitLinks::Get();
  if (!links.colonist_has_attributes || !links.colonist_attribute) return 0;
  float sum = 0;
  int count = 0;
  for (Colonist* colonist : AllColonists()) {
    const Character* character = colonist ? CharacterOf(*colonist) : nullptr;
    if (!character || character->IsDead() || !links.colonist_has_attributes(*colonist)) continue;
    sum += links.colonist_attribute(*colonist, type);
    ++count;
  }
  return count == 0 ? 0 : sum / count;
}

}  // namespace Vessaro
