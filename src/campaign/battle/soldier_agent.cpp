/*
 * Ties a fighter to its team, division and formation in battle, finds its nearest enemy and passes
 * on the player's orders. SoldierAgent gathers its parts in OnCreate, joins its side and
 * subscribes to events in OnEnable, and undoes both in OnDisable. SoldierBrain sends targets and
 * destinations to the division while a formation works, and SoldierMovement then reports that it
 * may not chase. Enemy searches share one grid built from SoldierAgents(), which must be
 * invalidated when places change abruptly. The functions at the end choose whom to strike and
 * answer the AI's questions about command, division and team.
 */
#include "campaign/battle/soldier_agent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "campaign/battle/feeds.h"
#include "campaign/battle/fighter_ai.h"
#include "engine/actors/animal.h"
#include "engine/actors/channels.h"
#include "engine/actors/damage.h"
#include "engine/actors/weapons.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {

namespace {

constexpr Engine::Colour kCyan{0, 1, 1, 1};

// Gives the object and its descendants one layer, leaving out the branch that starts at
// `stop_below`; null leaves out nothing.
void SetLayerDeep(Engine::SceneObject& object, int layer, const Engine::SceneObject* stop_below) {
  object.SetLayer(layer);
  for (const auto& child : object.Children()) {
    if (stop_below && child.get() == stop_below) continue;
    SetLayerDeep(*child, layer, stop_below);
  }
}

/// The division's formation, when the agent listens and it has three members and a shape.
Formation* WorkingFormation(const SoldierAgent* agent) {
  // An agent not yet enabled, or disabled again, has no say in a formation. Callers take null as
  // leave to act alone.
  if (!agent || !agent->IsInitialized()) return nullptr;
  Division& division = agent->GetDivision();
  if (!division.IsListening() || !division.GetFormation().IsWorking()) return nullptr;
  return &division.GetFormation();
}

}  // namespace

// Brain

void SoldierBrain::Describe(Engine::Schema<SoldierBrain>& schema) {
  schema.Base<Engine::Actors::AIBrain>();
}

void SoldierBrain::OnCreate() {
  AIBrain::OnCreate();
  // An agent set beforehand is kept; Find is the fallback.
  if (!sdAgent) sdAgent = SoldierAgent::Find(&object());
}

FighterCombat* SoldierBrain::Combat() const {
  // Looked up on first use, and again whenever the handle has gone empty.
  if (!combat_) combat_ = object().GetComponentInParent<FighterCombat>();
  return combat_.Get();
}

// In a working formation the target is stored here and given to the mover without a move order,
// then handed to the division, so the caller's `move` has no effect. Otherwise the base class
// handles the call.
void SoldierBrain::SetTarget(Engine::SceneObject* target, bool move) {
  SoldierAgent* agent = sdAgent.Get();
  if (WorkingFormation(agent)) {
    StoreTarget(target);
    if (auto* mover = Mover()) {
      mover->updateDestination = false;
      mover->SetTarget(target, false);
    }
    agent->GetDivision().SetTarget(target);
    return;
  }
  AIBrain::SetTarget(target, move);
}

// In a working formation one member's order moves the whole division, which keeps its direction.
// Otherwise this fighter goes alone.
void SoldierBrain::SetDestination(const glm::vec3& destination, bool move) {
  SoldierAgent* agent = sdAgent.Get();
  if (Formation* formation = WorkingFormation(agent)) {
    agent->GetDivision().SetDestination(destination, formation->Direction());
    return;
  }
  AIBrain::SetDestination(destination, move);
}

// Movement

void SoldierMovement::Describe(Engine::Schema<SoldierMovement>& schema) {
  schema.Base<Engine::Actors::AIMovement>();
}

// Prefers the agent the brain already holds and falls back on a search through the hierarchy, as
// when the legs have no battle brain above them.
SoldierAgent* SoldierMovement::Agent() const {
  if (!brain_) brain_ = object().GetComponentInParent<SoldierBrain>();
  if (SoldierBrain* brain = brain_.Get(); brain && brain->SDAgent()) return brain->SDAgent();
  return SoldierAgent::Find(&object());
}

// False while a formation holds the fighter: its place then comes from its slot, and running after
// an enemy would break the layout.
bool SoldierMovement::MayChaseTarget() const { return WorkingFormation(Agent()) == nullptr; }

// Reached through ClearAIValues when the fighter joins a team, since an enemy of the old side may
// be a friend on the new one. The collider entries are emptied in place; the next search clears
// the list itself.
void SoldierMovement::ClearEnemies() {
  ClearTarget();
  lastEnemy_.Reset();
  nearest_.Reset();
  for (auto& entry : colliders_) entry.Reset();
}

// Searches at once, so that a fighter just enabled need not wait a full SearchSeconds for its
// first enemy.
void SoldierMovement::OnEnable() {
  UpdateNearestAliveEnemy();
  search_in_ = SearchSeconds;
}

void SoldierMovement::OnUpdate(float frame_time) {
  AIMovement::OnUpdate(frame_time);
  // Counted down here rather than by a routine of its own: the legs of a large battle are
  // thousands, and the update reads what the count needs anyway.
  search_in_ -= frame_time;
  if (search_in_ > 0) return;
  UpdateNearestAliveEnemy();
  // Set anew rather than added to, so one long frame brings one search and not several to catch
  // up.
  search_in_ = SearchSeconds;
}

namespace {

/// The living humanoid fighters of a world by where they stand, gathered every few frames and
/// whenever one joins: the nearest-enemy searches of every fighter look only at the cells around
/// them, and the search over the whole field widens ring by ring from there. A search runs once a
/// second per fighter, so places a few frames old serve it as well.
class FighterGrid {
 public:
  // Edge of a square cell on the ground, in world units. Height plays no part in the cell, but it
  // does count in the distances.
  static constexpr float Cell = 5;
  // A grid built at frame 100 serves frames 100 to 103 and is rebuilt at 104.
  static constexpr std::uint64_t FramesKept = 4;

  /// What a search reads of a fighter, kept beside its place so that the many it passes over cost
  /// no visit to their own memory.
  struct Entry {
    glm::vec3 at;
    std::int64_t cell;
    int layer;
    std::size_t order;  // place in the list of agents: the earlier wins a tie
    // A handle, since the grid is kept for some frames and a fighter may be destroyed before the
    // next build.
    Engine::Handle<Engine::Actors::AnimalController> animal;
    const Engine::SceneObject* body;  // the animal's object, read only while `animal` lives
    Engine::Handle<Engine::Collider> collider;
  };

  // Returns the one shared grid, rebuilt first when it belongs to another world, was invalidated
  // or is too old. Null empties it and forgets the world, so the next call with a world has to
  // build.
  static FighterGrid& For(Engine::World* world) {
    static FighterGrid grid;
    if (!world) {
      grid.entries_.clear();
      grid.world_ = nullptr;
      return grid;
    }
    // A frame number below the stored one, as after a count begun anew, also makes the grid old.
    if (grid.world_ != world || grid.stale_ || world->frame() < grid.frame_ ||
        world->frame() - grid.frame_ >= FramesKept)
      grid.Build(world);
    return grid;
  }
  /// Gathers again on the next search, as after fighters were placed within a frame.
  static void Invalidate() { For(nullptr).stale_ = true; }

  // Packs the two cell numbers into one key that sorts by x and then by z. At x 12 and z -3 the
  // cells are 2 and -1, and the key is 2 * 2^32 - 1. A negative z merely lowers the key, so
  // neighbours along z stay consecutive, which Search relies on.
  static std::int64_t CellOf(float x, float z) {
    const auto cx = static_cast<std::int64_t>(std::floor(x / Cell));
    const auto cz = static_cast<std::int64_t>(std::floor(z / Cell));
    return cx * (std::int64_t{1} << 32) + cz;
  }

  /// The living enemy nearest `here` within `radius`, on the layers of `mask`, not on `own`'s
  /// hierarchy; every fighter within the radius goes into `near`. None when there is no such one.
  Engine::Actors::AnimalController* Nearest(const glm::vec3& here, float radius, std::uint32_t mask,
                                            const Engine::SceneObject* own,
                                            std::vector<Engine::Handle<Engine::Collider>>& near) {
    // Cleared even when nothing is found afterwards, so the list never keeps colliders of an
    // earlier search.
    near.clear();
    return Search(here, radius, mask, own, &near);
  }

  /// The living enemy nearest `here` anywhere on the field, on the layers of `mask`, not on
  /// `own`'s hierarchy: the search widens from `radius` until it finds one or covers everybody.
  Engine::Actors::AnimalController* NearestAnywhere(const glm::vec3& here, float radius,
                                                    std::uint32_t mask,
                                                    const Engine::SceneObject* own) const {
    // Everybody lies within the distance to the farthest corner of the box around them all.
    const glm::vec3 corner = glm::max(glm::abs(here - low_), glm::abs(high_ - here));
    const float everybody = glm::length(corner) + Cell;
    // A hit within the radius is the nearest of all, since whatever lies outside is farther. From
    // a radius of 10 with `everybody` at 37, the rounds are 10, 20 and 40, and then null. The
    // first radius must be above zero, or doubling would not widen it.
    for (;; radius *= 2) {
      if (auto* best = Search(here, radius, mask, own, nullptr)) return best;
      // Also ends the search should a place not be a number.
      if (!(radius < everybody)) return nullptr;
    }
  }

 private:
  // Scans the square of cells around `here` column by column, while Visit drops what lies outside
  // the radius. The best so far is carried from one column to the next.
  Engine::Actors::AnimalController* Search(
      const glm::vec3& here, float radius, std::uint32_t mask, const Engine::SceneObject* own,
      std::vector<Engine::Handle<Engine::Collider>>* near) const {
    Engine::Actors::AnimalController* best = nullptr;
    float best_distance = 0;
    std::size_t best_order = 0;
    const auto cx = static_cast<std::int64_t>(std::floor(here.x / Cell));
    const auto cz = static_cast<std::int64_t>(std::floor(here.z / Cell));
    // Rounded up, so that a fighter at the edge of the radius still stands in a visited cell: 12
    // over 5 gives 3, hence 7 columns of 7 cells.
    const auto reach = static_cast<std::int64_t>(std::ceil(radius / Cell));
    // Sorted by cell, each column of cells around `here` is one run of the list.
    for (std::int64_t dx = -reach; dx <= reach; ++dx) {
      // The same arithmetic as in CellOf; the two must change together, or the runs would miss
      // their cells.
      const std::int64_t column = (cx + dx) * (std::int64_t{1} << 32);
      Visit(column + cz - reach, column + cz + reach, here, radius, mask, own, near, best,
            best_distance, best_order);
    }
    return best;
  }

  // Collects the agents of one world that have an animal, sorts them by cell for Visit's binary
  // search and measures the box that NearestAnywhere needs.
  void Build(Engine::World* world) {
    world_ = world;
    frame_ = world->frame();
    stale_ = false;
    entries_.clear();
    std::size_t order = 0;
    for (const auto& handle : SoldierAgent::SoldierAgents()) {
      SoldierAgent* agent = handle.Get();
      // Counted before any agent is skipped, so the number reflects the place in the full list.
      ++order;
      Engine::Actors::AnimalController* animal = agent ? agent->Animal() : nullptr;
      if (!animal || &agent->world() != world) continue;
      const glm::vec3 at = animal->object().transform().position();
      entries_.push_back({at, CellOf(at.x, at.z), animal->object().layer(), order, animal,
                          &animal->object(), agent->Body()});
    }
    // Fighters in one cell may come out in any sequence. Visit settles ties by `order`, so the
    // result does not depend on it.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.cell < b.cell; });
    // With nobody gathered the box shrinks to the origin, and a search over the field ends with
    // null.
    low_ = high_ = entries_.empty() ? glm::vec3(0) : entries_.front().at;
    for (const Entry& entry : entries_) {
      low_ = glm::min(low_, entry.at);
      high_ = glm::max(high_, entry.at);
    }
  }

  // Goes through one run of keys, `first` to `last` inclusive, and improves the three best values
  // in place. The tests that need just the entry come first; the handle is resolved after them.
  void Visit(std::int64_t first, std::int64_t last, const glm::vec3& here, float radius,
             std::uint32_t mask, const Engine::SceneObject* own,
             std::vector<Engine::Handle<Engine::Collider>>* near,
             Engine::Actors::AnimalController*& best, float& best_distance,
             std::size_t& best_order) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), first,
                               [](const Entry& e, std::int64_t key) { return e.cell < key; });
    for (; it != entries_.end() && it->cell <= last; ++it) {
      // A layer outside 0 to 31 has no bit in the mask, and shifting by it would be undefined.
      if (it->layer < 0 || it->layer > 31 || !(mask & (1u << it->layer))) continue;
      const float distance = glm::distance(here, it->at);
      if (distance > radius) continue;
      Engine::Actors::AnimalController* enemy = it->animal.Get();
      if (!enemy) continue;
      // The handle above has shown that the animal still exists, so its object may be read. This
      // keeps a searcher from finding itself or something attached to it.
      if (own && (it->body == own || it->body->IsChildOf(own))) continue;
      // Stored before the tests for nearness and life, so `near` also gets fighters that do not
      // become the best.
      if (near && it->collider) near->push_back(it->collider);
      // Equal distances go to the earlier agent: with orders 4 and 9 both 3 units away, 4 wins
      // whichever is visited first.
      const bool closer = !best || distance < best_distance ||
                          (distance == best_distance && it->order < best_order);
      if (!closer || !enemy->IsAlive()) continue;
      best = enemy;
      best_distance = distance;
      best_order = it->order;
    }
  }

  Engine::World* world_ = nullptr;
  std::uint64_t frame_ = 0;
  glm::vec3 low_{0}, high_{0};  // the box around everybody
  bool stale_ = false;
  std::vector<Entry> entries_;
};

}  // namespace

// A mount copies what its rider's legs have found instead of searching, so both have the same
// enemy. A missing rider or brain leaves nearest_ as it was, while a rider without soldier legs
// empties it.
void SoldierMovement::UpdateNearestAliveEnemy() {
  Engine::Actors::AnimalController* own = Animal();
  if (own) {
    if (Engine::Actors::Mount* mount = own->MountRole()) {
      Engine::Actors::Rider* rider = mount->rider.Get();
      if (!rider) return;
      auto* rider_animal = rider->GetComponent<Engine::Actors::AnimalController>();
      if (!rider_animal) return;
      auto* brain = rider->object().GetComponentInChildren<Engine::Actors::AIBrain>(true);
      if (!brain) return;
      auto* legs = dynamic_cast<SoldierMovement*>(brain->Mover());
      nearest_ = legs ? legs->nearest_ : Engine::Handle<Engine::Actors::AnimalController>();
      return;
    }
  }
  SoldierAgent* agent = Agent();
  if (!agent) return;
  FighterGrid& grid = FighterGrid::For(&world());
  Engine::Actors::AnimalController* best =
      grid.Nearest(object().transform().position(), SearchRadius,
                   static_cast<std::uint32_t>(agent->GetTeam().EnemiesLayerMask()),
                   own ? &own->object() : nullptr, colliders_);
  // An empty search leaves the earlier enemy in place, so readers must test whether it still
  // lives, as GetAttackTarget does.
  if (best) nearest_ = best;
}

// SearchRadius is just the first ring here, not a limit. Being given the place and the object to
// leave out, it reads and changes no movement state.
Engine::Actors::AnimalController* SoldierMovement::NearestEnemyOnField(
    const SoldierAgent& agent, const glm::vec3& here, const Engine::SceneObject* own) {
  return FighterGrid::For(&agent.world())
      .NearestAnywhere(here, SearchRadius,
                       static_cast<std::uint32_t>(agent.GetTeam().EnemiesLayerMask()), own);
}

// Belongs after fighters are moved within a frame; otherwise searches may go on using places up to
// three frames old.
void SoldierMovement::ForgetPlaces() { FighterGrid::Invalidate(); }

// Agent

std::vector<Engine::Handle<SoldierAgent>>& SoldierAgent::SoldierAgents() {
  // Handles rather than pointers: an agent that has vanished reads as null until LeaveAll sweeps
  // it out, so loops over the list must test each one.
  static std::vector<Engine::Handle<SoldierAgent>> agents;
  return agents;
}

std::vector<std::shared_ptr<Engine::Actors::AIState>>& SoldierAgent::DefaultDivisionAIStates() {
  static std::vector<std::shared_ptr<Engine::Actors::AIState>> states;
  return states;
}

void SoldierAgent::Describe(Engine::Schema<SoldierAgent>& schema) {
  schema.Field("isHumanoid", &SoldierAgent::isHumanoid)
      .Field("isLeader", &SoldierAgent::isLeader)
      .Field("TeamEnum", &SoldierAgent::teamEnum)
      .Field("DivisionEnum", &SoldierAgent::divisionEnum)
      .Operation("SetDeath", &SoldierAgent::SetDeath)
      .Operation("SetAllDivisionsListening", &SoldierAgent::SetAllDivisionsListening);
}

SoldierAgent* SoldierAgent::Find(const Engine::SceneObject* object) {
  if (!object) return nullptr;
  // The object itself comes first, then its parents, then its children, so a lookup from a limb
  // reaches the fighter it belongs to before anything nested below.
  if (auto* own = object->GetComponent<SoldierAgent>()) return own;
  if (auto* above = object->GetComponentInParent<SoldierAgent>()) return above;
  return object->GetComponentInChildren<SoldierAgent>(true);
}

SoldierBrain* SoldierAgent::BattleBrain() const {
  return dynamic_cast<SoldierBrain*>(brain_.Get());
}

Engine::Actors::ActorState* SoldierAgent::DeathState() const {
  auto* animal = animal_.Get();
  // A negative id stands for no death state. OnCreate replaces it with the engine's own id when
  // there is an animal.
  return animal && deathStateId_ >= 0 ? animal->FindState(deathStateId_) : nullptr;
}

Engine::Collider* SoldierAgent::Body() const {
  // Kept once found; until then each call looks again.
  if (!body_) {
    if (auto* animal = animal_.Get()) body_ = animal->object().GetComponent<Engine::Collider>();
  }
  return body_.Get();
}

Engine::Transform* SoldierAgent::t() const {
  return object().IsBeingDestroyed() ? nullptr : &object().transform();
}

std::string SoldierAgent::Name() const {
  return object().IsBeingDestroyed() ? "Dead" : object().name();
}

bool SoldierAgent::IsPlayer() const { return animal_ && animal_->IsPlayerControlled(); }

// Both must agree. The flag falls in SetIsAlive, which may happen while the animal still counts as
// living.
bool SoldierAgent::IsAlive() const { return isAlive && (!animal_ || animal_->IsAlive()); }

SoldierAgent::SoldierAgent() : team_(&Teams::Default()) {}

void SoldierAgent::OnCreate() {
  // A team given before creation wins over the enum.
  if (team_ == &Teams::Default() && teamEnum != TeamEnum::Default)
    team_ = Teams::FromEnum(teamEnum);
  division_ = std::clamp(static_cast<int>(divisionEnum), 0, 8);
  if (!brain_) brain_ = object().GetComponentInChildren<Engine::Actors::AIBrain>(true);
  if (!animal_) {
    Engine::Actors::AnimalController* found =
        object().GetComponent<Engine::Actors::AnimalController>();
    if (!found) found = object().GetComponentInParent<Engine::Actors::AnimalController>();
    animal_ = found;
  }
  if (!weaponManager_)
    weaponManager_ = object().GetComponentInChildren<Engine::Actors::WeaponManager>(true);
  if (!bannerIcon_) bannerIcon_ = object().GetComponentInChildren<BannerIcon>(true);
  if (deathStateId_ < 0 && animal_) deathStateId_ = Engine::Actors::StateId::Death;
  if (isLeader && team_->Leader() != this) team_->SetLeader(this);
  // The list is shared by all agents and filled by the first one that brings defaults; later
  // agents find it filled and leave it alone.
  if (DefaultDivisionAIStates().empty() && defaultAIStates) {
    for (const auto& state : defaultAIStates->defaultDivisionAIStates)
      DefaultDivisionAIStates().push_back(state);
  }
}

// Joins team and division, then subscribes to equipment, mounting, arrival and death events. Each
// subscription puts its counterpart into unlisten_, and both directions go through handles, so
// either side may be destroyed first.
void SoldierAgent::OnEnable() {
  // Set first, because ChangeTeam below enrols the fighter through SetTeam() only when this flag
  // is up.
  isInitialized = true;
  // Enabling again brings a fighter back unless it lies dead.
  isAlive = !animal_ || animal_->IsAlive();
  auto& defaults = DefaultDivisionAIStates();
  if (!DefaultAIState && defaults.size() > static_cast<std::size_t>(division_))
    DefaultAIState = defaults[static_cast<std::size_t>(division_)];
  // The player's fighter is put on Team1 whatever its enum says, and that team becomes the one
  // whose banners SetTeam() shows.
  if (IsPlayer()) {
    ChangeTeam(&Teams::Team1());
    Team::PlayerTeam() = team_;
  }
  if (isLeader) team_->SetLeader(this);
  if (isHumanoid) {
    auto& agents = SoldierAgents();
    // Enabling again must not list the fighter twice, or searches would visit it twice.
    if (std::none_of(agents.begin(), agents.end(),
                     [&](const auto& h) { return h.Get() == this; })) {
      agents.emplace_back(this);
      FighterGrid::Invalidate();
    }
  }
  SetTeam();

  Engine::Handle<SoldierAgent> self(this);
  // Without an active brain these events are not heard; the death event further down does not
  // depend on the brain.
  if (brain_ && brain_->IsActiveAndEnabled()) {
    if (auto* weapons = weaponManager_.Get()) {
      auto id = weapons->onEquipWeapon.Subscribe(this, [self](Engine::SceneObject* weapon) {
        if (self) self->CheckSetDivisionsWeapon(weapon);
      });
      Engine::Handle<Engine::Actors::WeaponManager> source(weapons);
      unlisten_.emplace_back([source, id] {
        if (source) source->onEquipWeapon.Unsubscribe(id);
      });
    }
    if (auto* rider = animal_ ? animal_->RiderRole() : nullptr) {
      auto on = rider->onEndMounting.Subscribe(this, [self] {
        if (self) self->CheckSetCavalryHorseArcher();
      });
      auto off = rider->onEndDismounting.Subscribe(this, [self] {
        if (self) self->CheckSetInfantryArcher();
      });
      Engine::Handle<Engine::Actors::Rider> source(rider);
      unlisten_.emplace_back([source, on, off] {
        if (!source) return;
        source->onEndMounting.Unsubscribe(on);
        source->onEndDismounting.Unsubscribe(off);
      });
    }
    if (auto* mover = brain_->Mover()) {
      auto id = mover->onArrived.Subscribe(this, [self](glm::vec3 at) {
        if (self) self->AgentRotate(at);
      });
      Engine::Handle<Engine::Actors::AIMovement> source(mover);
      unlisten_.emplace_back([source, id] {
        if (source) source->onArrived.Unsubscribe(id);
      });
    }
  }
  if (Engine::Actors::ActorState* death = DeathState()) {
    auto id = death->onEnterState.Subscribe(this, [self] {
      if (self) self->SetDeath();
    });
    Engine::Handle<Engine::Actors::AnimalController> source(animal_.Get());
    const int state_id = deathStateId_;
    unlisten_.emplace_back([source, state_id, id] {
      if (!source) return;
      // Looked up again by id, because the handle guards the animal and not its state.
      if (auto* state = source->FindState(state_id)) state->onEnterState.Unsubscribe(id);
    });
  }
  if (TeamAI* ai = TeamAI::Instance()) ai->SetNewLeader(*team_);
}

void SoldierAgent::LeaveAll() {
  // Handles that have gone empty are swept out on the way.
  std::erase_if(SoldierAgents(), [&](const auto& h) { return !h || h.Get() == this; });
  team_->RemoveSoldier(this);
  GetDivision().RemoveSolider(this);
}

void SoldierAgent::OnDisable() {
  StopAllRoutines();
  LeaveAll();
  isLeader = false;
  // Without this, a fighter enabled again would hear each event twice.
  for (auto& drop : unlisten_) drop();
  unlisten_.clear();
  isInitialized = false;
  SetIsAlive(false);
}

// Before the agent is enabled only the fields change, and enrolment is left to OnEnable. The
// removals come before team_ is replaced, while the old side can still be reached through it.
void SoldierAgent::ChangeTeam(Team* team) {
  if (!team || team == team_) return;
  team_->RemoveSoldier(this);
  // The fighter leaves its old side's division too, or that division would steer it still.
  GetDivision().RemoveSolider(this);
  team_ = team;
  if (isInitialized) SetTeam();
  teamEnum = static_cast<TeamEnum>(team->TeamID());
}

// The old division is left before division_ changes, since GetDivision() follows that index. A
// value out of range is clamped, so -1 becomes 0. Mounts change the index but join no division.
void SoldierAgent::ChangeDivision(int division) {
  if (division == division_) return;
  GetDivision().RemoveSolider(this);
  division_ = std::clamp(division, 0, Team::divisionNum - 1);
  if (isInitialized && isHumanoid) GetDivision().AddSolider(this);
  divisionEnum = static_cast<Divisions>(division_);
}

void SoldierAgent::SetTeam(Team& team, int division) {
  ChangeTeam(&team);
  ChangeDivision(division);
}

// Humanoids get the team's layer and mounts the mount layer, from the root bone down. The enemy
// grid and GetAttackTarget read the layer of the animal's object, so this decides who counts as
// whose enemy.
void SoldierAgent::ApplyLayers() {
  auto* animal = animal_.Get();
  Engine::SceneObject& body = animal ? animal->object() : object();
  if (isHumanoid) {
    Engine::SceneObject* root = animal ? animal->RootBone() : &body;
    SetLayerDeep(*root, team_->TeamLayer(), nullptr);
    body.SetLayer(team_->TeamLayer());
    return;
  }
  body.SetLayer(team_->MountLayer());
  const Engine::SceneObject* seat = nullptr;
  // Whatever hangs below the seat is left out, so a rider mounted there keeps its own layer.
  if (auto* mount = animal ? animal->MountRole() : nullptr) seat = mount->mountPoint.Get();
  Engine::SceneObject* root = animal ? animal->RootBone() : &body;
  SetLayerDeep(*root, team_->MountLayer(), seat);
  if (seat && root == seat) body.SetLayer(team_->MountLayer());
}

// May run repeatedly: team and division are joined only when missing, which matters in OnEnable,
// where ChangeTeam may already have enrolled the fighter. Layers and enemies are reset just on
// joining a team.
void SoldierAgent::SetTeam() {
  if (isHumanoid) {
    if (!team_->HasSoldier(this)) {
      team_->AddSoldier(this);
      if (BannerIcon* banner = bannerIcon_.Get()) banner->SetActive(team_ == Team::PlayerTeam());
      ApplyLayers();
      ClearAIValues();
    }
    if (!GetDivision().Contains(this)) {
      GetDivision().AddSolider(this);
      if (BannerIcon* banner = bannerIcon_.Get(); banner && banner->IsActiveAndEnabled())
        banner->SetListening(GetDivision().IsListening());
    }
  } else {
    ApplyLayers();
  }
  // The owner is the animal's object where there is one, the same object that carries the layer.
  Engine::SceneObject& body = animal_ ? animal_->object() : object();
  for (auto* dealer : body.GetComponentsInChildren<Engine::Actors::DamageDealer>(true))
    dealer->SetOwner(&body);
}

// Raising the flag does nothing more; joining again is left to OnEnable. Lowering it also gives up
// the lead and leaves the list, the team and the division.
void SoldierAgent::SetIsAlive(bool alive) {
  if (alive) {
    isAlive = true;
    return;
  }
  // The flag falls first, so that the side's new leader is never drawn among the dying.
  isAlive = false;
  SetIsLeader(false);
  LeaveAll();
}

// The lead is cleared only by the agent that holds it, so a late call cannot unseat a successor.
void SoldierAgent::SetIsLeader(bool leader) {
  isLeader = leader;
  if (leader) {
    if (team_->Leader() != this) team_->SetLeader(this);
  } else if (team_->Leader() == this) {
    team_->SetLeader(nullptr);
  }
}

void SoldierAgent::SetIsListening(bool listening) {
  isListening = listening;
  if (BannerIcon* banner = bannerIcon_.Get(); banner && banner->IsActiveAndEnabled())
    banner->SetListening(listening);
}

void SoldierAgent::ClearAIValues() {
  auto* legs = brain_ ? dynamic_cast<SoldierMovement*>(brain_->Mover()) : nullptr;
  if (legs && legs->IsActiveAndEnabled()) legs->ClearEnemies();
}

// The command goes unnamed because the fighter just restarts its default state; decisions such as
// CheckCommand read the command from the division. The player, mounts and fighters not listening
// are passed over.
void SoldierAgent::OnCommandChanged(Commands) {
  if (!brain_ || !animal_ || !isHumanoid || IsPlayer()) return;
  if (!brain_->IsActiveAndEnabled() || !isListening || !DefaultAIState) return;
  brain_->PlayState(DefaultAIState);
}

// Turns an arrived fighter to the formation's direction, or outward in a circle: with the centre
// at (0, 0, 0) and the fighter at (3, 0, 0) it faces (3, 0, 0). The place sent by the event is not
// needed.
void SoldierAgent::AgentRotate(const glm::vec3&) {
  if (object().IsBeingDestroyed() || !isInitialized) return;
  Formation& formation = GetDivision().GetFormation();
  if (!formation.IsWorking()) return;
  glm::vec3 facing = formation.Direction();
  if (formation.Type() == FormationType::Circle)
    facing = object().transform().position() - formation.Destination();
  Engine::Actors::AnimalController* turner = animal_.Get();
  if (turner) {
    if (auto* rider = turner->RiderRole(); rider && rider->IsRiding()) {
      // While riding, the horse is turned in place of its rider.
      if (auto* horse = rider->CurrentMount()->Animal()) turner = horse;
    }
    turner->RotateTowards(facing);
  }
}

void SoldierAgent::SetDeath() { SetIsAlive(false); }

// The division follows from two questions, riding and ranged ammunition: 0 or 1 on foot, 2 or 3
// mounted, the higher one with ammunition. The weapon just equipped is not read from the argument.
void SoldierAgent::CheckSetDivisionsWeapon(Engine::SceneObject*) {
  auto* rider = animal_ ? animal_->RiderRole() : nullptr;
  if (rider && rider->IsRiding()) {
    CheckSetCavalryHorseArcher();
  } else {
    CheckSetInfantryArcher();
  }
}

void SoldierAgent::CheckSetCavalryHorseArcher() {
  const int wanted = CheckHasRangedWeaponAndAmmo() ? 3 : 2;
  if (wanted != division_) ChangeDivision(wanted);
  // The horse takes its rider's side, or it would stay neutral.
  if (auto* rider = animal_ ? animal_->RiderRole() : nullptr) {
    if (Engine::Actors::Mount* mount = rider->CurrentMount()) {
      if (SoldierAgent* horse = mount->object().GetComponent<SoldierAgent>())
        horse->ChangeTeam(team_);
    }
  }
}

void SoldierAgent::CheckSetInfantryArcher() {
  const int wanted = CheckHasRangedWeaponAndAmmo() ? 1 : 0;
  if (wanted != division_) ChangeDivision(wanted);
}

// Holstered weapons count too, so an archer who draws a sword stays an archer while a bow at the
// side has ammunition.
bool SoldierAgent::CheckHasRangedWeaponAndAmmo() const {
  auto* weapons = weaponManager_.Get();
  if (!weapons) return false;
  if (auto* shoot = dynamic_cast<Engine::Actors::ShootableWeapon*>(weapons->CurrentWeapon());
      shoot && shoot->totalAmmo > 0)
    return true;
  for (Engine::Actors::Weapon* weapon : weapons->HolsteredWeapons()) {
    if (auto* shoot = dynamic_cast<Engine::Actors::ShootableWeapon*>(weapon);
        shoot && shoot->totalAmmo >= 1)
      return true;
  }
  return false;
}

bool SoldierAgent::AreEnemies(const Engine::SceneObject* a, const Engine::SceneObject* b) {
  SoldierAgent* first = Find(a);
  SoldierAgent* second = Find(b);
  // Something without an agent is nobody's enemy.
  if (!first || !second) return false;
  return first->IsSoldierEnemy(second);
}

// Reads only the list of this agent's team, so hostility is mutual just when both teams list each
// other.
bool SoldierAgent::IsSoldierEnemy(const SoldierAgent* other) const {
  if (!other) return false;
  const auto& enemies = team_->EnemyTeams;
  return std::find(enemies.begin(), enemies.end(), &other->GetTeam()) != enemies.end();
}

// The player's orders

void SoldierAgent::SetCommand(int commandValue) {
  // Numbers outside the enum are ignored. This overload orders the listening divisions and shows
  // messages, while the one for Commands goes straight to the team.
  if (commandValue < 0 || commandValue > static_cast<int>(Commands::Charge)) return;
  const auto command = static_cast<Commands>(commandValue);
  const std::string description = Division::GetEnumDescription(command);
  for (const auto& division : team_->GetDivisions()) {
    if (!division->IsListening()) continue;
    division->SetCommand(command);
    // One message for each listening division, or a single one after the loop when everybody
    // listens.
    if (!team_->IsAllListening) SetCommandUI(division->Name() + ": " + description);
  }
  if (team_->IsAllListening) SetCommandUI("Everyone: " + description);
}

void SoldierAgent::SetCommand(Commands command) { team_->SetCommand(command); }

void SoldierAgent::SetFormation(int formationTypeValue) {
  if (formationTypeValue < 0 || formationTypeValue > static_cast<int>(FormationType::None)) return;
  SetFormation(static_cast<FormationType>(formationTypeValue));
}

void SoldierAgent::SetFormation(FormationType formationType) {
  const std::string description = formationType == FormationType::None
                                      ? std::string("Disbanded")
                                      : Division::GetEnumDescription(formationType);
  for (const auto& division : team_->GetDivisions()) {
    if (!division->IsListening()) continue;
    division->SetFormationType(formationType);
    if (!team_->IsAllListening) SetCommandUI(division->Name() + "! " + description);
  }
  if (team_->IsAllListening) SetCommandUI("Everyone! " + description);
}

void SoldierAgent::SpreadOutOrClose(bool spread) {
  const std::string words = spread ? "Spread Out! " : "Stand Close! ";
  for (const auto& division : team_->GetDivisions()) {
    if (!division->IsListening()) continue;
    Formation& formation = division->GetFormation();
    // One step is 0.75, so the starting space of 1.5 becomes 2.25 or 0.75. No limit is applied
    // here.
    division->SetSpace(formation.Space() + (spread ? Formation::BaseSpace : -Formation::BaseSpace));
    if (!team_->IsAllListening) SetCommandUI(division->Name() + "! " + words);
  }
  if (team_->IsAllListening) SetCommandUI("Everyone! " + words);
}

void SoldierAgent::SetSingleDivisionListening(int division) {
  // A number that matches no division leaves them all not listening, and one out of range shows no
  // message.
  for (const auto& each : team_->GetDivisions()) each->SetIsListening(each->ID() == division);
  if (division >= 0 && division < Team::divisionNum) {
    team_->IsAllListening = false;
    SetCommandUI(team_->GetDivision(division).Name() + "! ");
  }
}

void SoldierAgent::SetSingleDivisionListening(Divisions division) {
  SetSingleDivisionListening(static_cast<int>(division));
}

void SoldierAgent::SetAllDivisionsListening() {
  for (const auto& each : team_->GetDivisions()) each->SetIsListening(true);
  team_->IsAllListening = true;
  SetCommandUI("Everyone! ");
}

void SoldierAgent::SetCommandUI(const std::string& str) {
  if (LeftBottomMessages* list = LeftBottomMessages::Instance())
    list->EventInvoke(list->OnSetLeftBottomMessage.get(), str, -1, kCyan);
}

// Banner

void BannerIcon::Describe(Engine::Schema<BannerIcon>&) {}

void BannerIcon::OnCreate() {
  cam = Engine::Camera::main();
  if (!listenCircle && object().ChildCount() > 0) listenCircle = object().Child(0);
}

void BannerIcon::OnUpdate(float) {
  // The main camera may not exist yet at creation, so it is sought until found, and again if it
  // goes away.
  if (!cam) cam = Engine::Camera::main();
  if (Engine::Camera* camera = cam.Get()) {
    Engine::Transform& own = object().transform();
    // Looks along the camera's forward direction and not at the camera itself, so the banners
    // stand parallel to one another.
    own.LookAt(own.position() + camera->object().transform().forward());
  }
}

void BannerIcon::SetListening(bool listening) {
  listening_ = listening;
  if (Engine::SceneObject* marker = listenCircle.Get()) marker->SetActive(listening);
}

void BannerIcon::SetActive(bool active) { object().SetActive(active); }

// Reach

Engine::SceneObject* GetAttackTarget(Engine::Actors::AIBrain& brain,
                                     Engine::Actors::WeaponManager* weapons,
                                     Engine::SceneObject*& head) {
  // Filled only once the nearest enemy is considered: it stays null when the brain's own target is
  // returned, and may be set although the result is null.
  head = nullptr;
  Engine::Actors::AnimalController* own = brain.Animal();
  Engine::SceneObject& fighter = own ? own->object() : brain.object();
  const glm::vec3 here = fighter.transform().position();
  Engine::Actors::AIMovement* mover = brain.Mover();
  // The brain's target comes first, once the mover has arrived, if it is less than 1.5 units away
  // and on neither the fighter's layer nor the next one up.
  if (Engine::SceneObject* target = brain.Target(); target && mover && mover->HasArrived()) {
    const int layer = target->layer();
    if (layer != fighter.layer() && layer != fighter.layer() + 1 &&
        glm::distance(target->transform().position(), here) < 1.5f)
      return target;
  }
  auto* legs = dynamic_cast<SoldierMovement*>(mover);
  Engine::Actors::AnimalController* enemy = legs ? legs->NearestAliveEnemy() : nullptr;
  if (!enemy || !enemy->IsAlive()) return nullptr;
  head = enemy->Head();
  Engine::Actors::Rider* rider = own ? own->RiderRole() : nullptr;
  const bool riding = rider && rider->IsRiding();
  // On foot the fighter's own speed counts as zero.
  const glm::vec3 own_velocity = riding ? Engine::Actors::GetSpeed(own) : glm::vec3(0);
  const glm::vec3 enemy_velocity = Engine::Actors::GetSpeed(enemy);
  const glm::vec3 there = enemy->object().transform().position();
  // Close by and at nearly the same velocity, the enemy is taken as it stands, without looking
  // ahead.
  if (glm::length(own_velocity - enemy_velocity) < 2.0f && glm::distance(here, there) < 1.5f)
    return &enemy->object();
  float ahead = 0.7f;
  if (riding) {
    Engine::Actors::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    ahead = weapon && weapon->identity ? weapon->identity->riderHitTime : 0.7f;
  }
  // Compares where both will be after `ahead` seconds. A rider closing at 6 units a second on a
  // standing enemy 6 units away is 1.8 away after 0.7 seconds and may strike; from 10 units it
  // would be 5.8, and the answer is null.
  if (glm::distance(here + own_velocity * ahead, there + enemy_velocity * ahead) < 3.0f)
    return &enemy->object();
  return nullptr;
}

// Decisions

SoldierAgent* CheckedAgent(Engine::Actors::AIBrain& brain, int check) {
  auto agent_of = [](Engine::Actors::AIBrain* of) -> SoldierAgent* {
    if (!of) return nullptr;
    if (auto* battle = dynamic_cast<SoldierBrain*>(of); battle && battle->SDAgent())
      return battle->SDAgent();
    return SoldierAgent::Find(&of->object());
  };
  // 0 asks about the brain's own fighter and 1 about its target; other values give null.
  if (check == 0) return agent_of(&brain);
  if (check == 1) {
    Engine::Actors::AnimalController* target = brain.TargetAnimal();
    if (!target) return nullptr;
    return agent_of(target->object().GetComponentInChildren<Engine::Actors::AIBrain>(true));
  }
  return nullptr;
}

bool CheckCommand::Decide(Engine::Actors::AIBrain& brain, int) {
  if (check != 0 && check != 1) return false;
  SoldierAgent* agent = CheckedAgent(brain, check);
  // Without an agent the answer is no, as it is in CheckDivision.
  return agent && agent->GetDivision().Command() == command;
}

bool CheckDivision::Decide(Engine::Actors::AIBrain& brain, int) {
  if (check != 0 && check != 1) return false;
  SoldierAgent* agent = CheckedAgent(brain, check);
  return agent && agent->DivisionIndex() == static_cast<int>(division);
}

bool CheckTeam::Decide(Engine::Actors::AIBrain& brain, int) {
  // Needed since a null agent equals a null `team` below: without it, an unknown `check` would
  // pass when no team is set.
  if (check != 0 && check != 1) return false;
  SoldierAgent* agent = CheckedAgent(brain, check);
  // A fighter without an agent matches just when `team` is null too, unlike in the two decisions
  // above.
  return (agent ? &agent->GetTeam() : nullptr) == team;
}

}  // namespace Vessaro
