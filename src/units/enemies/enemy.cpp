/*
 * Drives units that roam, fight or persist in the save. Enemy is a state machine: it wanders, is
 * alerted by a threat it detects, attacks after its reaction time, and returns to wandering when
 * the target is gone; orders from outside and damage can also switch its state. Its sibling
 * Character does the walking and striking, and events from the attack and hit point components
 * feed back into it. NPC builds characters from data and keeps their action, target and walk goal
 * in the save record, from which AfterLoad resumes them. Wander is the plain variant, which
 * strolls around its starting point and reacts only to its death.
 */
#include "units/enemies/enemy.h"

#include <cmath>

#include "core/definitions/construction_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/scene_nav.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/animation/animator.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/characters/unit_activity.h"
#include "units/combat/character_attack.h"
#include "units/combat/destructible.h"
#include "world/interaction/interactable.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

// Seconds between the slower passes, which search for threats and write save records; frames in
// between skip that work.
constexpr float kSlowUpdate = 0.5f;
constexpr float kLeashDelay = 5;
// A hit is ignored as a reason to change target while the state timer is below this. Reacting
// resets that timer, so a burst of hits cannot switch the target at every blow.
constexpr float kDamageDelay = 2;

bool IsPaused() {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

// Null when neither the object nor its children have an animator, so users of the result check it
// before setting anything.
Engine::Animator* FirstAnimator(const Engine::SceneObject& self) {
  auto found = self.GetComponentsInChildren<Engine::Animator>(true);
  return found.empty() ? nullptr : found.front();
}

/// A point drawn within `range` of `centre` on the ground plane.
glm::vec3 RandomAround(const glm::vec3& centre, float range) {
  Engine::Random& random = Engine::Random::Shared();
  // The distance is drawn evenly, so points gather towards the centre: half of them land within
  // half the range, which is a quarter of the area.
  const float r = random.Range(0.0f, range);
  const float a = glm::radians(random.Range(0.0f, 360.0f));
  return centre + glm::vec3(r * std::cos(a), 0, r * std::sin(a));
}

/// Turns the object and its character to a random heading about the vertical axis.
void FaceRandomly(Engine::SceneObject& self, Character* character) {
  const float a = glm::radians(Engine::Random::Shared().Range(0.0f, 360.0f));
  const glm::quat turn = glm::angleAxis(a, glm::vec3(0, 1, 0));
  self.transform().SetRotation(turn);
  // The character takes its heading as a direction, the turned +Z axis: a turn of 90 degrees gives
  // (1, 0, 0).
  if (character) character->SetFacing(turn * glm::vec3(0, 0, 1));
}

/// The angle in degrees between two directions; 0 when either has no length.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < 0.00001f || lb < 0.00001f || la * lb < 1e-15f) return 0;
  // Rounding can push the quotient just past 1 for parallel directions, and acos would then return
  // NaN. For (0, 0, 1) and (1, 0, 1) it is about 0.707, which gives 45 degrees.
  const float cosine = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Enemy

void Enemy::Describe(Engine::Schema<Enemy>& schema) {
  schema.Field("wander", &Enemy::wander)
      .Field("behavior", &Enemy::behavior)
      .Field("walk_speed", &Enemy::walk_speed)
      .Field("run_speed", &Enemy::run_speed)
      .Field("wander_range", &Enemy::wander_range)
      .Field("wander_interval", &Enemy::wander_interval)
      .Field("detect_range", &Enemy::detect_range)
      .Field("detect_angle", &Enemy::detect_angle)
      .Field("detect_360_range", &Enemy::detect_360_range)
      .Field("follow_range", &Enemy::follow_range)
      .Field("reaction_time", &Enemy::reaction_time)
      .Operation("StopAction", &Enemy::StopAction)
      .Operation("ReactToThreat", &Enemy::ReactToThreat);
}

void Enemy::OnCreate() {
  enemies_list.Add(this);
  listed = true;
  Engine::SceneObject& self = object();
  select = self.GetComponent<Selectable>();
  character = self.GetComponent<Character>();
  destruct = self.GetComponent<Destructible>();
  animator = FirstAnimator(self);
  start_pos = self.transform().position();
  // Starts high so that the first walk need not wait out a whole interval, as long as
  // wander_interval is below 99.
  state_timer = 99;
  // A random start spreads the slow updates of enemies created together over different frames.
  update_timer = Engine::Random::Shared().Range(-1.0f, 1.0f);
  if (wander != WanderBehavior::None) FaceRandomly(self, character.Get());
}

void Enemy::OnDestroy() {
  // The flag pairs each removal with an earlier add, so a second call does nothing.
  if (listed) enemies_list.Remove(this);
  listed = false;
}

void Enemy::OnFirstFrame() {
  if (Character* unit = character.Get()) {
    if (CharacterAttack* attack = unit->GetAttack())
      attack->onAttack.Subscribe(this, [this](Destructible* target) { OnAttack(target); });
  }
  if (Destructible* hits = destruct.Get()) {
    hits->onDamaged.Subscribe(this, [this] { OnDamaged(); });
    hits->onDamagedBy.Subscribe(this, [this](Selectable* attacker) { OnDamagedBy(attacker); });
    hits->onDeath.Subscribe(this, [this] { OnDeath(); });
  }
}

Interactable* Enemy::GetAttackTarget() const { return attack_target.Get(); }
Selectable* Enemy::GetSelectable() const { return select.Get(); }
Character* Enemy::GetCharacter() const { return character.Get(); }
bool Enemy::IsMoving() const { return character && character->IsMoving(); }
bool Enemy::IsRunning() const { return IsMoving() && is_running; }
bool Enemy::HasAttackBehavior() const {
  return behavior == EnemyBehavior::Defensive || behavior == EnemyBehavior::Aggressive;
}
bool Enemy::IsDead() const { return character && character->IsDead(); }
std::string Enemy::GetUID() const { return character ? character->UID() : std::string(); }

// Restarts the timer on every call, even when the state stays the same; reaction time, wander
// interval, leash and damage delay are all measured from such restarts.
void Enemy::ChangeState(EnemyState next) {
  state = next;
  state_timer = 0;
}

void Enemy::AttackTarget(Interactable* target) {
  if (!target) return;
  ChangeState(EnemyState::Attack);
  attack_target = target;
  // Marks the attack as ordered: SlowUpdate then neither looks for another target nor applies the
  // leash, until StopAction clears the flag.
  force_action = true;
  if (character) character->AttackTarget(target);
}

void Enemy::MoveToTarget(const glm::vec3& pos, bool run) {
  is_running = run;
  force_action = true;
  ChangeState(EnemyState::MoveTo);
  if (character) character->MoveTo(pos);
}

// Ends whatever is under way and clears the order flag and the target together, so the next wander
// pass starts its search with no old target.
void Enemy::StopAction() {
  if (character) character->Stop();
  is_running = false;
  force_action = false;
  attack_target = nullptr;
  ChangeState(EnemyState::Wander);
}

// Expects attack_target to be set beforehand. With a live target and a behavior that fights it
// starts or renews the attack; otherwise it goes to Wander. Both ways restart the state timer.
void Enemy::ReactToThreat() {
  if (IsDead()) return;
  Interactable* target = attack_target.Get();
  if (target && HasAttackBehavior()) {
    ChangeState(EnemyState::Attack);
    if (character) character->AttackTarget(target);
  } else {
    ChangeState(EnemyState::Wander);
  }
}

// Stores the nearest visible threat in attack_target. When nothing qualifies the earlier target
// stays, so a search during a fight does not lose the current opponent.
void Enemy::DetectThreat(float range) {
  if (!HasAttackBehavior()) return;
  const Engine::Transform& here = object().transform();
  const glm::vec3 position = here.position();
  // Where the body points now, not where it is turning to.
  const glm::vec3 forward = here.forward();
  const Destructible* own = destruct.Get();
  const GroupData* own_group = own ? own->target_group : nullptr;
  const Interactable* self = select ? select->GetInteractable() : nullptr;
  float radius = range;
  for (Interactable* candidate : Interactable::GetAll().All()) {
    if (candidate == self || &candidate->object() == &object()) continue;
    const glm::vec3 centre = candidate->GetInteractCenter();
    const float d = glm::distance(position, centre);
    if (!(d < radius)) continue;
    const Destructible* hits = candidate->object().GetComponent<Destructible>();
    if (!hits || !hits->CanBeAttacked()) continue;
    // Allies are prey; so are hostile bands of another group. Neutral ones never are.
    const bool ally = hits->target_team == AttackTeam::Ally;
    // Bands are told apart by comparing group pointers, so two enemies that both have no group
    // count as the same band and leave each other alone.
    const bool rival = hits->target_team == AttackTeam::Enemy && hits->target_group != own_group;
    if (!ally && !rival) continue;
    const float angle = AngleBetween(forward, centre - position);
    // Seen when inside the cone or close enough to be noticed from any side. A detect_angle of 90
    // reaches 45 degrees to either side of the forward direction.
    if (!(angle < detect_angle / 2) && !(d < detect_360_range)) continue;
    attack_target = candidate;
    // Shrinking the radius to the distance just found means that only a strictly nearer candidate
    // can replace this one.
    radius = d;
  }
}

// Runs the state's own step first, then the slower pass when it is due, and the animator flags
// last. A state change in here alters the move speed from the next update on, since the speed is
// set at the top.
void Enemy::OnUpdate(float frame_time) {
  if (IsPaused() || state == EnemyState::Dead || behavior == EnemyBehavior::None) return;
  Character* unit = character.Get();
  if (!unit) return;
  state_timer += frame_time;
  is_running = state == EnemyState::Attack;
  unit->move_speed = state == EnemyState::Attack ? run_speed : walk_speed;

  if (state == EnemyState::Wander) {
    if (state_timer > wander_interval && wander != WanderBehavior::None) {
      // A random restart varies the pauses: with a wander_interval of 10 the next walk begins
      // about 9 to 11 seconds later.
      state_timer = Engine::Random::Shared().Range(-1.0f, 1.0f);
      wander_target = PickWanderTarget();
      unit->MoveTo(wander_target);
    }
  } else {
    if (state == EnemyState::Alerted) {
      Interactable* target = attack_target.Get();
      // The target can vanish during the reaction time; the enemy then goes back to wandering and
      // does not charge at nothing.
      if (!target) {
        unit->Stop();
        ChangeState(EnemyState::Wander);
        return;
      }
      unit->FaceToward(target->Position());
      // ReactToThreat may set the state to Attack, and the test below then sees it in this same
      // update.
      if (state_timer > reaction_time) ReactToThreat();
    }
    if (state == EnemyState::Attack) {
      if (!attack_target || !unit->IsAttackMode()) {
        StopAction();
        return;
      }
    } else if (state == EnemyState::MoveTo && unit->HasReachedTarget()) {
      StopAction();
    }
  }

  update_timer += frame_time;
  if (update_timer > kSlowUpdate) {
    // The small random offset keeps passes 0.4 to 0.6 seconds apart, so enemies that fall into
    // step drift out of it again.
    update_timer = Engine::Random::Shared().Range(-0.1f, 0.1f);
    SlowUpdate();
  }
  if (Engine::Animator* anim = animator.Get(); anim && anim->enabled()) {
    anim->SetBool("move", unit->IsMoving());
    anim->SetBool("run", unit->IsMoving() && is_running);
  }
}

// Uses the character without a check, which holds because OnUpdate returns early when there is
// none.
void Enemy::SlowUpdate() {
  Character* unit = character.Get();
  if (state == EnemyState::Wander) {
    // Only aggressive enemies look for trouble; defensive ones start a fight when OnDamagedBy
    // names an attacker.
    if (behavior != EnemyBehavior::Aggressive) return;
    DetectThreat(detect_range);
    if (attack_target) {
      unit->Stop();
      ChangeState(EnemyState::Alerted);
    }
    return;
  }
  if (state != EnemyState::Attack || force_action) return;
  const CharacterAttack* fighter = unit->GetAttack();
  const bool striking = fighter && fighter->IsAttacking();
  if (!striking && state_timer > kLeashDelay) {
    DetectThreat(detect_range);
    ReactToThreat();
  }
  Interactable* target = attack_target.Get();
  if (state == EnemyState::Attack && target && state_timer > kLeashDelay) {
    const glm::vec3 position = object().transform().position();
    if (glm::distance(target->Position(), position) > detect_range ||
        glm::distance(position, start_pos) > follow_range) {
      StopAction();
    }
  }
}

// WanderFar draws around the present position, so the unit can drift ever further away; otherwise
// the draw stays around start_pos.
glm::vec3 Enemy::PickWanderTarget() const {
  const glm::vec3 centre =
      wander == WanderBehavior::WanderFar ? object().transform().position() : start_pos;
  return RandomAround(centre, wander_range);
}

void Enemy::OnAttack(Destructible*) {
  if (Engine::Animator* anim = animator.Get()) anim->SetTrigger("attack");
  onAttack.Raise();
}

void Enemy::OnDamaged() {
  if (IsDead()) return;
  onDamaged.Raise();
  if (Engine::Animator* anim = animator.Get()) anim->SetTrigger("damaged");
}

void Enemy::OnDamagedBy(Selectable* attacker) {
  if (IsDead() || state_timer < kDamageDelay || !attacker) return;
  Interactable* source = attacker->GetInteractable();
  if (!source) return;
  attack_target = source;
  ReactToThreat();
}

void Enemy::OnDeath() {
  // Final for OnUpdate, which returns at once in this state, so no further movement or search
  // follows.
  state = EnemyState::Dead;
  onDeath.Raise();
  if (Engine::Animator* anim = animator.Get()) anim->SetTrigger("death");
}

// ---------------------------------------------------------------------------------------------
// NPC

namespace {

// Shared by Create and Spawn, which differ in where the id and the pose come from. Returns null
// when the data, its template, the content database or the world is missing.
NPC* InstantiateNPC(NPCData* kind, const glm::vec3& pos, const glm::quat& rot,
                    const std::string& id) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!kind || !kind->template_ || !content || !world) return nullptr;
  Engine::SceneObject* made = content->Instantiate(kind->template_, world->scene(), pos, rot);
  if (!made) return nullptr;
  NPC* npc = made->GetComponent<NPC>();
  if (!npc) {
    // An object without an NPC component would otherwise stay in the scene with nobody holding it.
    made->Destroy();
    return nullptr;
  }
  npc->data = kind;
  // The id is the key to the save records, so SData and AfterLoad find this NPC's entries through
  // it.
  if (auto* unique = made->GetComponent<UniqueID>()) unique->uid = id;
  return npc;
}

}  // namespace

void NPC::Describe(Engine::Schema<NPC>& schema) {
  schema.Base<VessaroObject>().Field("data", &NPC::data);
}

// Builds the NPC before touching the save, so a failed attempt leaves no records behind. Without a
// save the NPC is still returned, just unrecorded.
NPC* NPC::Create(NPCData* kind, const glm::vec3& pos, const glm::quat& rot) {
  const std::string id = UniqueID::GenerateRuntimeUID();
  NPC* made = InstantiateNPC(kind, pos, rot, id);
  if (!made) return nullptr;
  if (SaveData* save = SaveData::Get()) {
    const std::string scene = SceneNav::GetCurrentScene();
    SaveCharacterData& pose = save->GetCharacter(id);
    pose.scene = scene;
    pose.pos = Vector3Data(pos);
    SaveNPCData& record = save->GetNPC(id);
    record.id = kind->id;
    // It stands at its walk target until its first record update.
    record.tpos = Vector3Data(pos);
    record.scene = scene;
    record.spawned = true;
  }
  return made;
}

// Takes the heading from the template, or no rotation when the template gives no object.
NPC* NPC::Create(NPCData* kind, const glm::vec3& pos) {
  if (!kind) return nullptr;
  glm::quat rot(1, 0, 0, 0);
  if (Engine::SceneObject* proto = kind->template_.Get()) rot = proto->transform().rotation();
  return Create(kind, pos, rot);
}

NPC* NPC::Create(CraftGroupData* group, const glm::vec3& pos, const glm::quat& rot) {
  if (!group) return nullptr;
  // The cast gives null when the group's random pick is not NPC data, and the call then returns
  // null.
  return Create(dynamic_cast<NPCData*>(group->GetRandomData()), pos, rot);
}

// Rebuilds a recorded NPC under its old id. It needs known data, a character record for the pose,
// and a recorded scene equal to the current one; otherwise it returns null.
NPC* NPC::Spawn(std::string_view id, const SaveNPCData& record) {
  SaveData* save = SaveData::Get();
  if (!save) return nullptr;
  NPCData* kind = NPCData::Get(record.id.value_or(""));
  if (!kind || !save->HasCharacter(id)) return nullptr;
  if (!record.scene || *record.scene != SceneNav::GetCurrentScene()) return nullptr;
  const SaveCharacterData& pose = save->GetCharacter(id);
  return InstantiateNPC(kind, pose.pos.ToVector(), UnitActivity::SavedRotation(pose.rot),
                        std::string(id));
}

NPC* NPC::Get(const NPCData* kind) {
  for (NPC* npc : npc_list.All()) {
    if (npc->data == kind) return npc;
  }
  return nullptr;
}

std::vector<NPC*> NPC::GetAllGroup(const GroupData* group) {
  std::vector<NPC*> found;
  for (NPC* npc : npc_list.All()) {
    // Either the data or the selectable may carry the group; an NPC matching through both is still
    // listed once.
    const bool kind_has = npc->data && npc->data->HasGroup(group);
    const bool select_has = npc->select && npc->select->HasGroup(group);
    if (kind_has || select_has) found.push_back(npc);
  }
  return found;
}

std::string NPC::UID() const { return uid ? uid->uid : std::string(); }

// Without a save it hands out one shared record, blanked on each call, so what is written there is
// dropped and does not reach another NPC.
SaveNPCData& NPC::SData() const {
  static SaveNPCData detached;
  SaveData* save = SaveData::Get();
  if (!save) {
    detached = SaveNPCData();
    return detached;
  }
  return save->GetNPC(UID());
}

Selectable* NPC::GetSelectable() const { return select.Get(); }
Character* NPC::GetCharacter() const { return character.Get(); }
VessaroData* NPC::GetData() const { return data; }

void NPC::OnCreate() {
  VessaroObject::OnCreate();
  npc_list.Add(this);
  listed = true;
  select = GetComponent<Selectable>();
  character = GetComponent<Character>();
  uid = GetComponent<UniqueID>();
}

void NPC::OnDestroy() {
  VessaroObject::OnDestroy();
  if (listed) npc_list.Remove(this);
  listed = false;
}

void NPC::AfterLoad() {
  SaveData* save = SaveData::Get();
  const std::string id = UID();
  if (!save || !save->HasNPC(id) || !character) return;
  const SaveNPCData& record = save->GetNPC(id);
  if (!record.scene || *record.scene != SceneNav::GetCurrentScene()) return;
  const std::string action_id = record.action.value_or("");
  // A saved action takes precedence over a saved walk: the walk is resumed only when no action was
  // recorded.
  if (!action_id.empty()) {
    // A saved action that no longer exists resumes as nothing.
    if (ActionBasic* action = ActionBasic::Get(action_id))
      character->Order(action, UnitActivity::SavedTarget(record), false);
    return;
  }
  UnitActivity::ResumeWalk(record, *character);
}

void NPC::OnUpdate(float frame_time) {
  // A dead character stops updating its record, which keeps the last values written while it
  // lived.
  if (IsPaused() || !character || character->IsDead()) return;
  update_timer += frame_time;
  if (update_timer <= kSlowUpdate) return;
  update_timer = 0;
  SaveNPCData& record = SData();
  ActionBasic* action = character->GetAction();
  // An empty id is written when there is no action, which replaces the previous one and tells
  // AfterLoad to resume the walk.
  record.action = action ? action->id : std::string();
  Interactable* target = character->GetActionTarget();
  record.target = target ? target->UID() : std::string();
  record.tpos = Vector3Data(character->GetMoveTargetPos());
}

// ---------------------------------------------------------------------------------------------
// Wander

void Wander::Describe(Engine::Schema<Wander>& schema) {
  schema.Field("wander_range", &Wander::wander_range)
      .Field("wander_interval", &Wander::wander_interval);
}

void Wander::OnCreate() {
  Engine::SceneObject& self = object();
  character = self.GetComponent<Character>();
  selectable = self.GetComponent<Selectable>();
  destruct = self.GetComponent<Destructible>();
  animator = FirstAnimator(self);
  start_pos = self.transform().position();
  state_timer = 99;
  FaceRandomly(self, character.Get());
}

void Wander::OnFirstFrame() {
  if (Destructible* hits = destruct.Get()) hits->onDeath.Subscribe(this, [this] { OnDeath(); });
}

bool Wander::IsMoving() const { return character && character->IsMoving(); }
bool Wander::IsDead() const { return character && character->IsDead(); }

void Wander::OnDeath() {
  if (Engine::Animator* anim = animator.Get()) anim->SetTrigger("death");
}

// Pausing here also covers any speed below kPausedSpeed, and it switches the animator off so that
// the figure freezes in its pose.
void Wander::OnUpdate(float frame_time) {
  const TheGame* game = TheGame::Get();
  const bool running = !game || (!game->paused && !game->paused_gameplay &&
                                 game->speed_multiplier >= TheGame::kPausedSpeed);
  Engine::Animator* anim = animator.Get();
  if (anim) anim->SetEnabled(running);
  if (!running) return;
  Character* unit = character.Get();
  if (!unit) return;
  // Scaled by the game speed: at double speed a wander_interval of 10 passes in 5 real seconds.
  state_timer += (game ? game->speed_multiplier : 1) * frame_time;
  if (state_timer > wander_interval) {
    state_timer = Engine::Random::Shared().Range(-1.0f, 1.0f);
    // Drawn around the starting point and not the present one, so repeated walks cannot carry the
    // unit away.
    wander_target = RandomAround(start_pos, wander_range);
    unit->MoveTo(wander_target);
  }
  if (anim && anim->enabled()) anim->SetBool("move", unit->IsMoving());
}

}  // namespace Vessaro
