/*
 * Gives battle fighters their behaviour: shared command tasks choose whom or where to move, and a
 * weapon task running beside them strikes or shoots. The tasks keep no state of their own, so
 * timers, mark and weapon in use live in each fighter's FighterCombat. Fight starts a blow through
 * Use, OnUpdate counts it down, and Land deals the damage or launches a projectile that deals it
 * on arrival. BattleOrders holds the aimed point and enemy of each side, which the tasks read.
 * Separate components choose the figure's animation and push overlapping bodies apart, and
 * FighterBrains builds the state graph once and installs it.
 */
#include "campaign/battle/fighter_ai.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "campaign/battle/formation.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "engine/actors/animal.h"
#include "engine/actors/damage.h"
#include "engine/actors/look_at.h"
#include "engine/actors/weapons.h"
#include "engine/animation/animator.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {

namespace {

using Engine::Actors::AIBrain;
using Engine::Actors::AnimalController;

// Sums over all fighters, next to each fighter's own counters. Nothing here sets them back to
// zero, so they run on from battle to battle.
int total_strikes = 0;
int total_shots = 0;

// The agent a SoldierBrain already holds is preferred, which saves the lookup; other brains, or
// one with no agent yet, go through Find.
SoldierAgent* AgentOf(AIBrain& brain) {
  if (auto* battle = dynamic_cast<SoldierBrain*>(&brain); battle && battle->SDAgent())
    return battle->SDAgent();
  return SoldierAgent::Find(&brain.object());
}

// Null when the brain has no mover or one of another type, so callers must check it.
SoldierMovement* LegsOf(AIBrain& brain) { return dynamic_cast<SoldierMovement*>(brain.Mover()); }

FighterCombat* CombatOf(AIBrain& brain) {
  // A SoldierBrain's answer is final even when it is null; the search up the hierarchy is for
  // other brains.
  if (auto* battle = dynamic_cast<SoldierBrain*>(&brain)) return battle->Combat();
  return brain.object().GetComponentInParent<FighterCombat>();
}

/// The fighter's position on the field: its horse's while it rides.
glm::vec3 GroundPosition(const AnimalController& animal) {
  if (auto* rider = animal.RiderRole(); rider && rider->IsRiding()) {
    if (auto* mount = rider->CurrentMount()) return mount->object().transform().position();
  }
  return animal.object().transform().position();
}

bool HasWorkingFormation(SoldierAgent* agent) {
  // The initialisation test must come first, since GetDivision returns a reference and has no way
  // to report a missing division.
  if (!agent || !agent->IsInitialized()) return false;
  Division& division = agent->GetDivision();
  return division.IsListening() && division.GetFormation().IsWorking();
}

/// The nearest enemy the legs know, else (when asked to look that far) the nearest on the whole
/// field.
AnimalController* MarkFor(AIBrain& brain, FighterCombat* combat, bool whole_field = true) {
  if (SoldierMovement* legs = LegsOf(brain)) {
    // The legs' answer may have died since it was found, so it is checked again before it is used.
    if (AnimalController* near = legs->NearestAliveEnemy(); near && near->IsAlive()) return near;
  }
  return combat && whole_field ? combat->NearestEnemyOnField() : nullptr;
}

/// Sends the fighter after a mark; one that shoots stops once the mark is within its reach.
void Pursue(AIBrain& brain, FighterCombat* combat, AnimalController& mark) {
  Engine::Actors::AIMovement* mover = brain.Mover();
  if (!mover) return;
  AnimalController* own = brain.Animal();
  // The reach is 0 without a loaded missile weapon, so a fighter that has shot its last missile
  // falls through and closes in like the others.
  const float reach = combat ? combat->MissileRange() : 0;
  // The margin keeps a halted shooter from losing its mark at the first step. With a range of 40
  // it stops inside 34, and the mark can draw back another 6 before Fight finds it out of range.
  if (reach > 0 && own &&
      glm::distance(GroundPosition(*own), GroundPosition(mark)) < reach * 0.85f) {
    brain.SetTarget(&mark.object(), false);
    mover->Stop();
    return;
  }
  mover->updateDestination = true;
  brain.SetTarget(&mark.object(), true);
}

// The command tasks. Each is shared by every brain in its state; what a fighter must remember
// between updates lives in its `FighterCombat`.

class HoldTask : public Engine::Actors::AITask {
 public:
  void Start(AIBrain& brain) override {
    // A working formation places its own soldiers, so clearing the target here would pull the
    // fighter out of it.
    if (HasWorkingFormation(AgentOf(brain))) return;
    if (auto* mover = brain.Mover()) {
      mover->ClearTarget();
      mover->Stop();
    }
  }
};

class ChargeTask : public Engine::Actors::AITask {
 public:
  // A whole side is ordered to charge at once; the search of the whole field waits for each
  // fighter's own turn, spread over the following second.
  void Start(AIBrain& brain) override { Choose(brain, false); }
  void Update(AIBrain& brain, float frame_time) override {
    FighterCombat* combat = CombatOf(brain);
    // Most updates end here, until the fighter's turn comes. A brain without combat has no timer
    // and chooses on every update.
    if (combat && !combat->Retarget(frame_time)) return;
    Choose(brain, true);
  }

 private:
  static void Choose(AIBrain& brain, bool whole_field) {
    FighterCombat* combat = CombatOf(brain);
    AnimalController* mark = MarkFor(brain, combat, whole_field);
    if (!mark) return;
    if (AnimalController* own = brain.Animal()) own->sprint = true;
    Pursue(brain, combat, *mark);
  }
};

class AttackFocusedTask : public Engine::Actors::AITask {
 public:
  void Start(AIBrain& brain) override { Choose(brain); }
  void Update(AIBrain& brain, float frame_time) override {
    FighterCombat* combat = CombatOf(brain);
    if (combat && !combat->Retarget(frame_time)) return;
    Choose(brain);
  }

 private:
  static void Choose(AIBrain& brain) {
    SoldierAgent* agent = AgentOf(brain);
    FighterCombat* combat = CombatOf(brain);
    Engine::SceneObject* focused = agent ? BattleOrders::FocusedEnemy(agent->GetTeam()) : nullptr;
    // The aimed object may be a part of the enemy's body, so the controller is searched for
    // upwards.
    auto* mark = focused ? focused->GetComponentInParent<AnimalController>() : nullptr;
    // FocusedEnemy already falls back to the enemy nearest the aimed point, so this covers a brain
    // without an agent or a focus that gives no living animal.
    if (!mark || !mark->IsAlive()) mark = MarkFor(brain, combat);
    if (mark) Pursue(brain, combat, *mark);
  }
};

class GoToPointTask : public Engine::Actors::AITask {
 public:
  void Start(AIBrain& brain) override {
    SoldierAgent* agent = AgentOf(brain);
    if (!agent) return;
    if (auto* mover = brain.Mover()) {
      // The old target is dropped before the destination is set, so that the mover does not go on
      // chasing it.
      mover->ClearTarget();
      mover->updateDestination = true;
    }
    // The point is read once, at the start. A new point takes effect when the state starts again.
    brain.SetDestination(BattleOrders::Point(agent->GetTeam()), true);
  }
};

class FollowLeaderTask : public Engine::Actors::AITask {
 public:
  static constexpr float Behind = 2.5f;

  void Start(AIBrain& brain) override { Follow(brain); }
  void Update(AIBrain& brain, float frame_time) override {
    FighterCombat* combat = CombatOf(brain);
    if (combat && !combat->Retarget(frame_time)) return;
    Follow(brain);
  }

 private:
  static void Follow(AIBrain& brain) {
    SoldierAgent* agent = AgentOf(brain);
    SoldierAgent* leader = agent ? agent->GetTeam().Leader() : nullptr;
    // The leader has nobody to follow and would otherwise walk to a spot behind itself at every
    // turn.
    if (!leader || leader == agent || !leader->t()) return;
    // In a working formation the leader himself is the target; the spot behind him is for soldiers
    // outside one.
    if (HasWorkingFormation(agent)) {
      brain.SetTarget(&leader->object(), true);
      return;
    }
    const Engine::Transform& lead = *leader->t();
    if (auto* mover = brain.Mover()) mover->ClearTarget();
    // Computed afresh at each turn, so it trails a moving leader. A leader at z = 10 facing +z
    // gives z = 7.5.
    brain.SetDestination(lead.position() - lead.forward() * Behind, true);
  }
};

/// Fights back at whoever is within reach, whatever the command.
class WeaponTask : public Engine::Actors::AITask {
 public:
  void Update(AIBrain& brain, float frame_time) override {
    if (FighterCombat* combat = CombatOf(brain)) combat->Fight(brain, frame_time);
  }
};

/// True while the brain's own division holds the command.
std::shared_ptr<CheckCommand> Holds(Commands command, float interval) {
  auto check = std::make_shared<CheckCommand>();
  check->check = 0;
  check->command = command;
  check->interval = interval;
  return check;
}

DefaultDivisionAIStates BuildStates() {
  // Names and orders are matched by position with the numeric values of Commands, through the cast
  // of c below. Reordering the enum or just one of the lists would attach a task to the wrong
  // command.
  static const char* kCommandNames[] = {"Hold", "Attack", "Go", "Follow", "Charge"};
  auto weapon = std::make_shared<WeaponTask>();
  std::vector<std::shared_ptr<Engine::Actors::AITask>> orders = {
      std::make_shared<HoldTask>(), std::make_shared<AttackFocusedTask>(),
      std::make_shared<GoToPointTask>(), std::make_shared<FollowLeaderTask>(),
      std::make_shared<ChargeTask>()};
  DefaultDivisionAIStates states;
  // Each division gets one entry state and five command states. The order of the names is also the
  // order in which the entries are stored, and Install keeps it.
  for (const char* division : {"Infantry", "Archer", "Cavalry", "Harcher"}) {
    auto entry = std::make_shared<Engine::Actors::AIState>();
    entry->name = division;
    entry->tasks = {weapon};
    for (int c = 0; c < 5; ++c) {
      auto state = std::make_shared<Engine::Actors::AIState>();
      state->name = std::string(division) + " " + kCommandNames[c];
      // The weapon task stands in every state, the entry included, so a fighter defends itself
      // whatever it has been ordered. Sharing one instance works because it holds no data.
      state->tasks = {orders[static_cast<std::size_t>(c)], weapon};
      // Leaves for the division's default state once the command is another; the command
      // handler restarts it at once anyway, so this check is only a safety net.
      state->transitions.push_back({Holds(static_cast<Commands>(c), 0.5f), nullptr, entry});
      // The entry state checks with interval 0 and moves on as soon as one of the commands holds,
      // so it is a crossroads more than a place to stay.
      entry->transitions.push_back({Holds(static_cast<Commands>(c), 0), state, nullptr});
    }
    states.defaultDivisionAIStates.push_back(entry);
  }
  return states;
}

struct Aim {
  glm::vec3 point{0};
  Engine::Handle<Engine::SceneObject> enemy;
};

// Keyed by the team's address, so an entry outlives its team until ClearAim empties the map.
std::map<const Team*, Aim>& Aims() {
  static std::map<const Team*, Aim> aims;
  return aims;
}

AnimalController* NearestOf(const Team& team, const glm::vec3& here, const AnimalController* own) {
  AnimalController* best = nullptr;
  float best_distance = 0;
  for (Team* enemies : team.EnemyTeams) {
    for (const auto& soldier : enemies->Soldiers()) {
      SoldierAgent* agent = soldier.Get();
      AnimalController* animal = agent ? agent->Animal() : nullptr;
      // The dead stay in the soldier lists, so they have to be skipped here.
      if (!animal || animal == own || !animal->IsAlive()) continue;
      const glm::vec3 d = GroundPosition(*animal) - here;
      // Height is ignored and the distance stays squared, which is enough for comparing. On a tie
      // the first one found is kept.
      const float distance = d.x * d.x + d.z * d.z;
      if (!best || distance < best_distance) {
        best = animal;
        best_distance = distance;
      }
    }
  }
  return best;
}

}  // namespace

// BattleWeapon

void BattleWeapon::Describe(Engine::Schema<BattleWeapon>& schema) {
  schema.Field("damage", &BattleWeapon::damage)
      .Field("cooldown", &BattleWeapon::cooldown)
      .Field("range", &BattleWeapon::range)
      .Field("clip", &BattleWeapon::clip)
      .Field("modeClip", &BattleWeapon::modeClip)
      .Field("hitTime", &BattleWeapon::hitTime)
      .Field("useTime", &BattleWeapon::useTime)
      .Field("projectile", &BattleWeapon::projectile)
      .Field("projectileSpeed", &BattleWeapon::projectileSpeed);
}

// BattleProjectile

void BattleProjectile::Describe(Engine::Schema<BattleProjectile>&) {}

void BattleProjectile::Launch(const glm::vec3& from, const glm::vec3& to, float speed, float damage,
                              Engine::SceneObject* shooter, Engine::Component* dealer,
                              AnimalController* mark) {
  from_ = from;
  to_ = to;
  // Speed is taken as at least 1 and the flight as at least 0.2 seconds, so OnUpdate does not
  // divide by zero. 60 units at speed 30 take 2 seconds; 3 units would take 0.1 and are stretched
  // to 0.2.
  duration_ = std::max(glm::distance(from, to) / std::max(speed, 1.0f), 0.2f);
  clock_ = 0;
  damage_ = damage;
  shooter_ = shooter;
  dealer_ = dealer;
  mark_ = mark;
  flying_ = true;
  object().transform().SetPosition(from);
}

void BattleProjectile::OnUpdate(float frame_time) {
  if (!flying_) return;
  clock_ += frame_time;
  const float t = std::min(clock_ / duration_, 1.0f);
  // A flat arc whose height grows with the length of the flight.
  const float rise = 0.25f * duration_ * 9.81f * 0.5f * duration_;
  glm::vec3 at = glm::mix(from_, to_, t);
  at.y += 4 * rise * t * (1 - t);
  // The point 2% of the flight further on gives the direction, so the missile tilts along its arc.
  glm::vec3 ahead = glm::mix(from_, to_, std::min(t + 0.02f, 1.0f));
  ahead.y += 4 * rise * (t + 0.02f) * (1 - t - 0.02f);
  Engine::Transform& transform = object().transform();
  transform.SetPosition(at);
  // Looking at a point almost equal to its own position would give no usable direction, so the old
  // one is kept.
  if (glm::distance(ahead, at) > 1e-4f) transform.LookAt(ahead);
  if (t >= 1) Land();
}

void BattleProjectile::Land() {
  // Cleared first, so that OnUpdate leaves the missile where it stuck while the delayed
  // destruction runs down.
  flying_ = false;
  object().Destroy(StickSeconds);
  AnimalController* mark = mark_.Get();
  if (!mark || !mark->IsAlive()) return;
  const glm::vec3 there = GroundPosition(*mark);
  // The missile flies to a fixed point and is not steered, so a mark that has moved more than
  // HitRadius away on the ground is missed. Height does not count.
  if (glm::distance(glm::vec2(there.x, there.z), glm::vec2(to_.x, to_.z)) > HitRadius) return;
  auto* receiver = mark->object().GetComponentInParent<Engine::Actors::DamageReceiver>();
  if (!receiver) return;
  auto* dealer = dynamic_cast<Engine::Actors::DamageDealer*>(dealer_.Get());
  // Asks the weapon's own rules, such as sparing allies. If the weapon is gone by now or the
  // mark's object has no collider, the test is skipped and the hit counts.
  if (auto* body = mark->object().GetComponent<Engine::Collider>(); dealer && body) {
    if (!dealer->CanHit(*body)) return;
  }
  Engine::Actors::Hit hit;
  hit.attacker = shooter_.Get();
  hit.dealer = dealer;
  hit.value = damage_;
  receiver->ReceiveDamage(hit);
}

// FighterCombat

void FighterCombat::Describe(Engine::Schema<FighterCombat>&) {}

int FighterCombat::TotalStrikes() { return total_strikes; }
int FighterCombat::TotalShots() { return total_shots; }

void FighterCombat::OnCreate() {
  animal_ = object().GetComponent<AnimalController>();
  weapons_ = object().GetComponent<Engine::Actors::WeaponManager>();
  look_ = object().GetComponent<Engine::Actors::LookAt>();
  // Spread the fighters' choices over the frames.
  static unsigned made = 0;
  // Successive fighters start 1/60 of the period apart: the first is due at once, the 31st after
  // half a period, and the 61st shares the first one's turn.
  retarget_ = RetargetSeconds * static_cast<float>(made++ % 60) / 60.0f;
}

// A fighter ready to strike looks for both every frame: one walk of the holsters finds them.
FighterCombat::Choice FighterCombat::Choose() const {
  Choice choice;
  Engine::Actors::WeaponManager* weapons = weapons_.Get();
  if (!weapons) return choice;
  weapons->VisitHolstered([&choice](Engine::Actors::Weapon& weapon) {
    // A holstered weapon without a BattleWeapon component is passed over and takes no part in
    // battle.
    auto* use = weapon.GetComponent<BattleWeapon>();
    if (!use) return false;
    if (!use->IsMissile()) {
      if (!choice.blade) choice.blade = &weapon;
    } else if (!choice.missile) {
      // A missile weapon with no ammunition left is not offered, which is what turns an archer to
      // the blade and makes MissileRange return 0.
      auto* shootable = dynamic_cast<Engine::Actors::ShootableWeapon*>(&weapon);
      if (shootable && shootable->totalAmmo > 0) choice.missile = &weapon;
    }
    // True once both are found, when there is nothing more to look for.
    return choice.missile && choice.blade;
  });
  return choice;
}

bool FighterCombat::HasMissile() const { return Choose().missile != nullptr; }

float FighterCombat::MissileRange() const {
  Engine::Actors::Weapon* weapon = Choose().missile;
  auto* use = weapon ? weapon->GetComponent<BattleWeapon>() : nullptr;
  return use ? use->range : 0;
}

bool FighterCombat::Retarget(float frame_time) {
  retarget_ -= frame_time;
  if (retarget_ > 0) return false;
  // Adding the period instead of resetting to it keeps each fighter's place in the spread: with a
  // period of 1, a timer at -0.02 goes to 0.98. The call uses up the turn, so a task asks once per
  // update.
  retarget_ += RetargetSeconds;
  return true;
}

AnimalController* FighterCombat::NearestEnemyOnField() const {
  AnimalController* own = animal_.Get();
  SoldierAgent* agent = SoldierAgent::Find(&object());
  if (!own || !agent || !agent->IsInitialized()) return nullptr;
  return SoldierMovement::NearestEnemyOnField(*agent, GroundPosition(*own), &own->object());
}

void FighterCombat::Draw(Engine::Actors::Weapon* weapon) {
  Engine::Actors::WeaponManager* weapons = weapons_.Get();
  // Fight calls this in every frame in which the fighter is ready, so a weapon already in hand
  // must not be equipped again.
  if (!weapons || !weapon || weapons->CurrentWeapon() == weapon) return;
  weapons->Equip(weapon);
}

void FighterCombat::FaceTowards(const glm::vec3& point) {
  AnimalController* own = animal_.Get();
  if (!own) return;
  AnimalController* body = own;
  if (auto* rider = own->RiderRole(); rider && rider->IsRiding()) {
    // A rider shoots and strikes sideways from the saddle; only a foot soldier turns.
    if (rider->CurrentMount()) body = nullptr;
  }
  if (body) body->RotateTowards(point - GroundPosition(*own));
}

void FighterCombat::Fight(AIBrain& brain, float frame_time) {
  (void)frame_time;
  AnimalController* own = animal_.Get();
  if (!own || !own->IsAlive()) return;
  SoldierMovement* legs = LegsOf(brain);
  AnimalController* near = legs ? legs->NearestAliveEnemy() : nullptr;
  // From here on a null enemy means nobody near, and a corpse counts as nobody.
  if (near && !near->IsAlive()) near = nullptr;
  // The head follows the blow's mark, else the nearest enemy.
  if (Engine::Actors::LookAt* look = look_.Get()) {
    Engine::SceneObject* mark = using_ > 0 ? mark_.Get() : nullptr;
    look->SetTarget(mark ? mark : near ? &near->object() : nullptr);
  }
  // Aiming the head goes on during a blow, but weapon choice and a new blow wait until both timers
  // have run out. This also keeps a weapon from being swapped in mid-swing.
  if (using_ > 0 || cooldown_ > 0) return;
  const glm::vec3 here = GroundPosition(*own);
  // With no enemy near, the huge distance counts as far away, so a loaded missile weapon is drawn
  // in advance.
  const float distance = near ? glm::distance(here, GroundPosition(*near)) : 1e9f;

  // Draw: a missile weapon while the enemy is not upon the fighter, else a blade.
  const auto [missile, blade] = Choose();
  // The missile weapon is taken beyond CloseQuarters, or at any distance when there is no blade.
  // With neither, the result is null and Draw leaves the hand as it is.
  Engine::Actors::Weapon* wanted =
      missile && (distance > CloseQuarters || !blade) ? missile : blade;
  Draw(wanted);
  // Read back after Draw instead of trusting the wanted weapon, since what counts is the one
  // really in hand.
  Engine::Actors::Weapon* held = weapons_ ? weapons_->CurrentWeapon() : nullptr;
  auto* use = held ? held->GetComponent<BattleWeapon>() : nullptr;
  if (!use) return;

  if (use->IsMissile()) {
    if (near && distance <= use->range) Use(*use, near->object());
    return;
  }
  Engine::SceneObject* head = nullptr;
  if (Engine::SceneObject* mark = GetAttackTarget(brain, weapons_.Get(), head)) Use(*use, *mark);
}

void FighterCombat::Use(BattleWeapon& weapon, Engine::SceneObject& mark) {
  mark_ = &mark;
  using_weapon_ = &weapon;
  using_ = weapon.useTime;
  // The clock runs down, so the moment of the hit is counted from the end. With useTime 1.2 and
  // hitTime 0.4 the blow lands when 0.8 is left. A hitTime above useTime would give a negative
  // value, which OnUpdate takes as already landed.
  hit_at_ = weapon.useTime - weapon.hitTime;
  // Runs alongside the use, not after it, so the longer of the two sets the pace: useTime 1.2 with
  // cooldown 2 allows a blow every 2 seconds.
  cooldown_ = weapon.cooldown;
  FaceTowards(mark.transform().position());
  if (AnimalController* own = animal_.Get()) {
    own->SetMode(true);
    if (auto* body = own->Animator(); body && !weapon.modeClip.empty())
      body->SetClips(AttackLayer, {weapon.modeClip});
  }
  // Looked up at the first use and again while it is empty, because the figure can arrive after
  // the fighter was created.
  if (!animator_) animator_ = object().GetComponentInChildren<Engine::Animator>(true);
  if (Engine::Animator* figure = animator_.Get()) figure->SetTrigger(weapon.clip);
}

void FighterCombat::Land(BattleWeapon& weapon) {
  Engine::SceneObject* mark_object = mark_.Get();
  auto* mark = mark_object ? mark_object->GetComponentInParent<AnimalController>() : nullptr;
  AnimalController* own = animal_.Get();
  // Time has passed since Use, so the mark may have died or vanished; the blow then comes to
  // nothing.
  if (!mark || !mark->IsAlive() || !own) return;
  auto* dealer = weapon.GetComponent<Engine::Actors::DamageDealer>();
  if (weapon.IsMissile()) {
    if (auto* shootable = weapon.GetComponent<Engine::Actors::ShootableWeapon>())
      shootable->totalAmmo -= 1;
    ++shots_;
    ++total_shots;
    Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
    Engine::SceneObject* missile = content && weapon.projectile
                                       ? content->Instantiate(weapon.projectile, object().scene())
                                       : nullptr;
    if (!missile) return;
    auto* flight = missile->GetComponent<BattleProjectile>();
    if (!flight) flight = missile->AddComponent<BattleProjectile>();
    const glm::vec3 from = GroundPosition(*own) + glm::vec3(0, 1.5f, 0);
    // Aimed where the mark will be when the missile arrives.
    const float flight_time = glm::distance(from, GroundPosition(*mark)) / weapon.projectileSpeed;
    glm::vec3 to = GroundPosition(*mark) + Engine::Actors::GetSpeed(mark) * flight_time;
    // The height comes from the mark's ground and not from its velocity, so a jumping mark does
    // not pull the aim up or down.
    to.y = GroundPosition(*mark).y + 0.9f;
    flight->Launch(from, to, weapon.projectileSpeed, weapon.damage, &own->object(), dealer, mark);
    return;
  }
  // The blow lands when the mark is still within a step of arm's length; a rider reaches down
  // from the saddle of a horse that stops a length short.
  auto* rider = own->RiderRole();
  const float reach = rider && rider->IsRiding() ? RiderReach : FootReach;
  // Reach is tested when the blow lands and not when it starts, so a mark can still step out of it
  // during the swing.
  if (glm::distance(GroundPosition(*own), GroundPosition(*mark)) > reach) return;
  auto* receiver = mark->object().GetComponentInParent<Engine::Actors::DamageReceiver>();
  if (!receiver) return;
  if (auto* body = mark->object().GetComponent<Engine::Collider>(); dealer && body) {
    // A blow the dealer refuses, against an ally for example, returns before the counters and is
    // not counted as a strike.
    if (!dealer->CanHit(*body)) return;
  }
  ++strikes_;
  ++total_strikes;
  Engine::Actors::Hit hit;
  hit.attacker = &own->object();
  hit.dealer = dealer;
  // This is the weapon's base damage. A BattleDamageReceiver raises it afterwards by the relative
  // speed.
  hit.value = weapon.damage;
  receiver->ReceiveDamage(hit);
}

void FighterCombat::OnUpdate(float frame_time) {
  if (cooldown_ > 0) cooldown_ -= frame_time;
  if (using_ <= 0) return;
  using_ -= frame_time;
  // Setting -1 makes the blow land once per use. The test stands before the end of the use is
  // handled, so a hit timed for the very last moment still lands.
  if (hit_at_ >= 0 && using_ <= hit_at_) {
    hit_at_ = -1;
    // A weapon destroyed during the swing leaves an empty handle, and no blow lands.
    if (BattleWeapon* weapon = using_weapon_.Get()) Land(*weapon);
  }
  if (using_ > 0) return;
  if (AnimalController* own = animal_.Get()) {
    own->SetMode(false);
    if (auto* body = own->Animator()) body->Stop(AttackLayer);
  }
}

// FighterAnimation

void FighterAnimation::Describe(Engine::Schema<FighterAnimation>& schema) {
  schema.Field("runSpeed", &FighterAnimation::runSpeed);
}

Engine::Animator* FighterAnimation::Animator() const { return animator_.Get(); }

void FighterAnimation::OnCreate() { animal_ = object().GetComponent<AnimalController>(); }

void FighterAnimation::OnLateUpdate(float) {
  // The skeleton arrives with the armour, after creation.
  if (!animator_) animator_ = object().GetComponentInChildren<Engine::Animator>(true);
  AnimalController* animal = animal_.Get();
  Engine::Animator* figure = animator_.Get();
  if (!animal || !figure) return;
  enum Shown { Still, Walking, Running, Riding, Fallen };
  int shown = Still;
  // Death is tested before riding, so a rider killed in the saddle is shown as fallen.
  if (!animal->IsAlive()) {
    shown = Fallen;
  } else if (auto* rider = animal->RiderRole(); rider && rider->IsRiding()) {
    shown = Riding;
  } else {
    const float speed = glm::length(Engine::Actors::GetSpeed(animal));
    // With a runSpeed of 4, a speed of 0.2 stands still, 2 walks and 5 runs. The floor of 0.3
    // keeps slight shoving from starting the walk.
    shown = speed > runSpeed ? Running : speed > 0.3f ? Walking : Still;
  }
  // The animator is told about changes only, so the death trigger fires once and not in every
  // frame.
  if (shown == shown_) return;
  shown_ = shown;
  if (shown == Fallen) {
    figure->SetTrigger("death");
    return;
  }
  figure->SetBool("ride", shown == Riding);
  figure->SetBool("move", shown == Walking || shown == Running);
  figure->SetBool("run", shown == Running);
}

// BattleCrowd

void BattleCrowd::Describe(Engine::Schema<BattleCrowd>& schema) {
  schema.Field("footRadius", &BattleCrowd::footRadius)
      .Field("horseRadius", &BattleCrowd::horseRadius);
}

void BattleCrowd::OnLateUpdate(float) { Separate(footRadius, horseRadius); }

void BattleCrowd::Separate(float footRadius, float horseRadius) {
  struct Body {
    Engine::Transform* transform;
    glm::vec2 at;
    float radius;
    std::int64_t cell;
  };
  // Kept between calls to reuse their memory. They are shared by all callers, so two calls must
  // not overlap.
  static std::vector<Body> bodies;
  static std::vector<glm::vec2> push;
  bodies.clear();
  // A cell is as wide as the largest distance at which two horses touch, so touching bodies are at
  // most one cell apart. That holds while horseRadius is positive and not below footRadius.
  const float cell = 2 * horseRadius;
  auto cell_of = [cell](float x, float z) {
    // Rounding down keeps the cells even across zero. With cells 2 wide, x = 5 and z = -3 give
    // column 2 and row -2. The column takes the high part of the key, so adding 1 is the next row
    // and adding 2^32 the next column.
    const auto cx = static_cast<std::int64_t>(std::floor(x / cell));
    const auto cz = static_cast<std::int64_t>(std::floor(z / cell));
    return cx * (std::int64_t{1} << 32) + cz;
  };
  for (FighterCombat* fighter : FighterCombat::All()) {
    AnimalController* animal = fighter->Animal();
    if (!animal || !animal->IsAlive() || !fighter->IsActiveAndEnabled()) continue;
    Engine::Transform* moved = &animal->object().transform();
    float radius = footRadius;
    // A rider is moved through his horse and takes its wider radius; pushing the rider himself
    // would shift him in the saddle.
    if (auto* rider = animal->RiderRole(); rider && rider->IsRiding() && rider->CurrentMount()) {
      moved = &rider->CurrentMount()->object().transform();
      radius = horseRadius;
    }
    const glm::vec3 p = moved->position();
    bodies.push_back({moved, {p.x, p.z}, radius, cell_of(p.x, p.z)});
  }
  // Sorted by cell, the neighbours of a body are found by searching the nine cells around it.
  std::sort(bodies.begin(), bodies.end(),
            [](const Body& a, const Body& b) { return a.cell < b.cell; });
  push.assign(bodies.size(), glm::vec2(0));
  auto first_in = [](std::int64_t key) {
    return std::lower_bound(bodies.begin(), bodies.end(), key,
                            [](const Body& body, std::int64_t k) { return body.cell < k; });
  };
  auto part = [](const Body& a, glm::vec2& push_a, const Body& b, glm::vec2& push_b) {
    const glm::vec2 d = b.at - a.at;
    const float least = a.radius + b.radius;
    const float apart2 = glm::dot(d, d);
    if (apart2 >= least * least) return;
    const float apart = std::sqrt(apart2);
    // Two on the very same spot part along a fixed axis.
    const glm::vec2 way = apart > 1e-4f ? d / apart : glm::vec2(1, 0);
    // Each takes half of the overlap: two bodies of radius 0.5 standing 0.6 apart are pushed 0.2
    // each. A body in a crowd sums the pushes of all its neighbours.
    const glm::vec2 half = way * (least - apart) * 0.5f;
    push_a -= half;
    push_b += half;
  };
  // Each pair is met once, from the body that comes first in the order: the bodies after it in
  // its own cell and the cell above, and the three cells of the next column, whose start is the
  // same for every body of a cell.
  constexpr std::int64_t kColumn = std::int64_t{1} << 32;
  auto next_column = bodies.begin();
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Body& a = bodies[i];
    // The next column's start depends on the cell alone, so bodies sharing a cell share one
    // search.
    if (i == 0 || bodies[i - 1].cell != a.cell) next_column = first_in(a.cell + kColumn - 1);
    // The order is by cell, so the first body beyond the next row ends the search.
    for (std::size_t j = i + 1; j < bodies.size() && bodies[j].cell <= a.cell + 1; ++j)
      part(a, push[i], bodies[j], push[j]);
    for (auto it = next_column; it != bodies.end() && it->cell <= a.cell + kColumn + 1; ++it) {
      const auto j = static_cast<std::size_t>(it - bodies.begin());
      part(a, push[i], *it, push[j]);
    }
  }
  // Moves are applied after all pairs are summed, so every pair was measured from the same
  // positions. The vector's y is the field's z, and height is left alone.
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (push[i] == glm::vec2(0)) continue;
    const glm::vec3 p = bodies[i].transform->position();
    bodies[i].transform->SetPosition(glm::vec3(p.x + push[i].x, p.y, p.z + push[i].y));
  }
}

// BattleOrders

void BattleOrders::SetAim(Team& team, const glm::vec3& point, Engine::SceneObject* enemy) {
  // A side has one aim, and setting it again replaces both parts. A null enemy leaves the point
  // without a focus.
  Aim& aim = Aims()[&team];
  aim.point = point;
  aim.enemy = enemy;
}

void BattleOrders::ClearAim() { Aims().clear(); }

glm::vec3 BattleOrders::Point(Team& team) {
  // An aimed point wins; without one it is the spot PointAhead in front of the leader, and the
  // origin when there is no leader either.
  if (auto found = Aims().find(&team); found != Aims().end()) return found->second.point;
  SoldierAgent* leader = team.Leader();
  if (!leader || !leader->t()) return glm::vec3(0);
  const Engine::Transform& lead = *leader->t();
  return lead.position() + lead.forward() * PointAhead;
}

Engine::SceneObject* BattleOrders::FocusedEnemy(Team& team) {
  if (auto found = Aims().find(&team); found != Aims().end() && found->second.enemy) {
    auto* animal = found->second.enemy->GetComponentInParent<AnimalController>();
    if (animal && animal->IsAlive()) return found->second.enemy.Get();
  }
  // With the aimed enemy dead or gone, the search starts from the ordered point and not from the
  // soldier asking, so the whole side turns on the same next enemy.
  AnimalController* nearest = NearestOf(team, Point(team), nullptr);
  return nearest ? &nearest->object() : nullptr;
}

// FighterBrains

const DefaultDivisionAIStates& FighterBrains::States() {
  // Built at the first call and kept to the end of the program, so all brains share one graph and
  // its tasks.
  static const DefaultDivisionAIStates states = BuildStates();
  return states;
}

void FighterBrains::Install() {
  auto& shared = SoldierAgent::DefaultDivisionAIStates();
  // A list that is already filled is left alone, so calling this again adds no duplicates and
  // states put there earlier stay in force.
  if (!shared.empty()) return;
  for (const auto& state : States().defaultDivisionAIStates) shared.push_back(state);
}

}  // namespace Vessaro
