/*
 * Turns orders into walks and walks into actions for one unit, and keeps its pose, bonuses and
 * save record up to date. ExecuteOrder parks an approved action in next_action and MoveToTarget
 * starts the walk; UpdateArrival notices the reach and calls InteractTarget, which ends the walk
 * and hands over to StartAction. From then on OnUpdate runs the action until it refuses, and takes
 * the next queued order once the unit is idle. The walk target and the action target are separate
 * handles, both indexed in a shared book of who aims at what, so a change to either must be
 * followed by Rebook.
 */
#include "units/characters/character.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/definitions/construction_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/scene_nav.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "units/actions/actions.h"
#include "units/characters/unit_activity.h"
#include "units/characters/unit_links.h"
#include "units/combat/character_attack.h"
#include "units/combat/destructible.h"
#include "units/equipment/character_equip.h"
#include "units/movement/character_anim.h"
#include "units/movement/character_pathfind.h"
#include "units/movement/unit_ground.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

// Compared with summed frame_time, which is not scaled by the game's speed multiplier here.
constexpr float kSlowUpdate = 0.5f;
constexpr float kGroundPullHeight = 999;
// Two rotations whose dot product exceeds this are one step apart at most: the goal is taken.
constexpr float kSmallestTurn = 0.999999f;

TheGame* Game() { return TheGame::Get(); }

// A vector too short to have a direction gives the identity rotation. For (1, 0, 0) the yaw is
// atan2(1, 0) = 90 degrees and the pitch 0, which swings +z onto +x.
glm::quat LookRotation(const glm::vec3& dir) {
  if (glm::length(dir) <= 0.00001f) return glm::quat(1, 0, 0, 0);
  // Left-handed, +z forward: yaw about y from the horizontal heading, pitch from the rise.
  const glm::vec3 d = glm::normalize(dir);
  const float yaw = std::atan2(d.x, d.z);
  // Rounding can leave a normalized y just beyond 1, where asin would return NaN; hence the clamp.
  const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
  return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float max_degrees) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, and q
  // and -q are the same rotation, hence the abs here and the doubling below. A dot of 0.7071 means
  // 90 degrees; with max_degrees 9 the slerp then covers a tenth of the way.
  const float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
  if (dot > kSmallestTurn) return to;
  const float angle = glm::degrees(2 * std::acos(dot));
  if (angle <= max_degrees) return to;
  return glm::slerp(from, to, std::max(max_degrees, 0.0f) / angle);
}

/// Who aims at what, by target: each character is filed under what its two target handles held
/// when they were last set. Never released: units held by statics may leave it at exit, after
/// every other static of this file.
std::unordered_map<const Interactable*, std::vector<Character*>>& AimBook() {
  static auto* book = new std::unordered_map<const Interactable*, std::vector<Character*>>();
  return *book;
}

}  // namespace

// Returns the live list, or null when nobody aims at the target. A Rebook or Unbook can alter the
// list or erase it altogether, so it must not be walked while targets are being changed.
std::vector<Character*>* Character::Booked(const Interactable* target) {
  auto found = AimBook().find(target);
  return found == AimBook().end() ? nullptr : &found->second;
}

// Two null keys take the character off the lists it is on. A second call finds nothing changed and
// returns at once.
void Character::Unbook() { File({}); }

void Character::Rebook() {
  const Interactable* action = action_target.Get();
  const Interactable* move = move_action_target.Get();
  // When both handles hold the same target the second key is left null; otherwise the character
  // would be entered twice in one list and counted twice.
  File({action, move == action ? nullptr : move});
}

// Applies only the difference between the old and the new keys. Going from {A, null} to {null, A}
// touches no list, since A is held on both sides, and just updates booked_.
void Character::File(const std::array<const Interactable*, 2>& now) {
  if (now == booked_) return;
  auto& book = AimBook();
  auto held = [](const std::array<const Interactable*, 2>& keys, const Interactable* key) {
    return key && (keys[0] == key || keys[1] == key);
  };
  for (const Interactable* key : booked_) {
    if (!key || held(now, key)) continue;
    auto found = book.find(key);
    if (found == book.end()) continue;
    std::erase(found->second, this);
    // Empty lists are dropped so that Booked can answer null and the book does not keep a key for
    // each target ever aimed at.
    if (found->second.empty()) book.erase(found);
  }
  for (const Interactable* key : now) {
    if (key && !held(booked_, key)) book[key].push_back(this);
  }
  // Must come last: both loops compare against the old keys.
  booked_ = now;
}

void Character::Describe(Engine::Schema<Character>& schema) {
  schema.Field("move_speed", &Character::move_speed)
      .Field("rotate_speed", &Character::rotate_speed)
      .Field("front_detect_dist", &Character::front_detect_dist)
      .Field("ground_detect_dist", &Character::ground_detect_dist)
      .Field("ground_layer", &Character::ground_layer);
}

// Life.

void Character::OnCreate() {
  character_list.Add(this);
  listed = true;
  // A component the unit lacks leaves its handle empty, which is why the methods below test each
  // handle before using it.
  Engine::SceneObject& self = object();
  select = self.GetComponent<Selectable>();
  destruct = self.GetComponent<Destructible>();
  uid = self.GetComponent<UniqueID>();
  inventory = self.GetComponent<Inventory>();
  attack = self.GetComponent<CharacterAttack>();
  equip = self.GetComponent<CharacterEquip>();
  pathfind = self.GetComponent<CharacterPathfind>();
  anim = self.GetComponentInChildren<CharacterAnim>(true);
  UnitLinks& links = UnitLinks::Get();
  // The lookups are optional hooks. Where one is not set, the part stays unset and the unit is
  // treated as not being of that kind, which changes for instance how it arrives at a target.
  if (links.find_colonist) colonist_part = links.find_colonist(self);
  if (links.find_soldier) soldier_part = links.find_soldier(self);
  // A unit that never walked stands at its own target, so a saved pose resumes no walk.
  move_target = self.transform().position();
  facing = self.transform().forward();
  if (Destructible* hit_points = destruct.Get()) {
    hit_points->onDeath.Subscribe(this, [this] { OnDeath(); });
  }
  if (CharacterAnim* animation = anim.Get()) {
    animation->onTrigger.Subscribe(this, [this](const std::string& id) { OnTriggerAnim(id); });
  }
}

void Character::OnDestroy() {
  // The flag keeps the removal to a single time, and skips it for a unit that was never added.
  if (listed) character_list.Remove(this);
  listed = false;
}

// Per frame.

void Character::OnUpdate(float frame_time) {
  TheGame* game = Game();
  // Pausing and death freeze everything below, including bonus durations and the slow timer.
  if ((game && game->IsPaused()) || is_dead) return;
  if (SaveData* save = SaveData::Get(); save && uid && uid->HasUID()) {
    SaveCharacterData& record = save->GetCharacter(uid->uid, record_cache);
    // The pose is stored before this frame's movement, so the record holds where the unit stood
    // when the frame began.
    record.pos = Vector3Data(object().transform().position());
    record.rot = QuaternionData(object().transform().rotation());
  }
  // The action runs before the movement, so a walk it orders takes its first step in the same
  // frame.
  if (ActionBasic* action = current_action) {
    if (action->CanDoAction(*this, action_target.Get())) {
      action->UpdateAction(*this, action_target.Get());
    } else {
      Stop();
    }
  }
  UpdateMovement(frame_time);
  UpdateTurning(frame_time);
  UpdateArrival();
  UpdateBonuses(frame_time);
  // Checked after arrival, so a walk that ends in this frame is followed by the next order without
  // a frame's delay.
  if (IsIdle() && !action_queue.empty()) ExecuteNextOrder();
  update_timer += frame_time;
  // The timer is zeroed rather than reduced, so the gap depends on the frame length: with frames
  // of 0.2 seconds the call comes after 0.6.
  if (update_timer > kSlowUpdate) {
    update_timer = 0;
    SlowUpdate();
  }
}

// Applies to walking and turning alike. A speed multiplier of 2 with a bonus of 0.25 gives 2 *
// 1.25 = 2.5.
float Character::SpeedFactor() const {
  const TheGame* game = Game();
  const float multiplier = game ? game->speed_multiplier : 1;
  return multiplier * (1 + GetBonusValue(BonusType::MoveSpeed, nullptr, nullptr));
}

void Character::UpdateMovement(float frame_time) {
  if (!is_moving || is_waiting) return;
  CharacterPathfind* path = pathfind.Get();
  // With force_navmesh the unit stands until a path exists; without it, it heads straight for
  // move_target in the meantime.
  if (path && path->force_navmesh && !(path->HasTarget() && path->has_path)) return;
  const float m = SpeedFactor();
  Engine::Transform& transform = object().transform();
  const glm::vec3 position = transform.position();
  const glm::vec3 aim =
      path && path->HasTarget() && path->has_path ? path->move_target_next : move_target;
  const glm::vec3 d = aim - position;
  const float dist = glm::length(d);
  const glm::vec3 dir = dist > 0.00001f ? d / dist : glm::vec3(0);
  // Full speed holds down to one unit from the aim and then falls with the distance: at 0.5 away a
  // move_speed of 4 gives 2, before the factor m.
  glm::vec3 wanted = dir * std::min(dist, 1.0f) * move_speed * m;
  float reach = dist;
  // The pull towards the ground is added to the walk, so the unit follows slopes while it moves.
  // It fades within one unit of the ground in the same way.
  if (auto ground = UnitGround::FindGroundPosition(position, ground_layer, kGroundPullHeight)) {
    const glm::vec3 e = *ground - position;
    const float edist = glm::length(e);
    const glm::vec3 edir = edist > 0.00001f ? e / edist : glm::vec3(0);
    wanted += edir * std::min(edist, 1.0f) * move_speed * m;
    reach = std::max(reach, edist);
  }
  // Velocity closes part of the gap each frame: a fifth at 0.02 seconds, all of it from 0.1
  // seconds up. The clamp keeps a longer frame from overshooting the wanted velocity.
  const float t = std::clamp(frame_time * 10, 0.0f, 1.0f);
  moving += (wanted - moving) * t;
  // A long frame at a high game speed would carry the unit past its goal and back again for
  // ever; a step ends at the farther of the goal and the ground.
  glm::vec3 step = moving * frame_time;
  // With a velocity of 10, a frame of 0.5 seconds and a reach of 2, the step of 5 is cut to 2. The
  // length is above zero whenever the division runs, because reach cannot be negative.
  if (const float length = glm::length(step); length > reach) step *= reach / length;
  transform.SetPosition(position + step);
  // Facing follows the wanted direction, not the smoothed velocity, and ignores height so that
  // slopes do not tilt the unit. Below 0.1 the old facing is kept, since the direction means
  // little so close to the goal.
  const glm::vec3 heading(wanted.x, 0, wanted.z);
  if (glm::length(heading) > 0.1f) facing = heading / glm::length(heading);
}

void Character::UpdateTurning(float frame_time) {
  Engine::Transform& transform = object().transform();
  // Only without a parent is the local rotation also the world rotation. A unit under a parent can
  // be turned by it while its own local value stays the same, so it never takes the shortcut
  // below.
  const bool root = !object().parent();
  // A unit that came to rest facing its way has nothing to work out while neither its facing
  // nor its rotation changes: the goal would be the same, and taken already.
  if (turned && root && facing == turned_facing && transform.localRotation() == turned_rotation) {
    return;
  }
  turned = false;
  const glm::quat goal = LookRotation(facing);
  // Within the smallest step the goal is taken at once, whatever the speed: a unit that faces
  // its way already needs no step worked out.
  if (std::abs(glm::dot(transform.rotation(), goal)) > kSmallestTurn) {
    // Taking the rotation it holds already would still mark the unit moved, and have its
    // collider placed anew in the physics world.
    if (!root || transform.localRotation() != glm::normalize(goal)) transform.SetRotation(goal);
    turned = root;
    turned_facing = facing;
    // Read back from the transform instead of copied from the goal, because the shortcut above
    // compares exactly and the stored value may differ from the goal in its last digits.
    turned_rotation = transform.localRotation();
    return;
  }
  // In degrees: a rotate_speed of 180 with a factor of 1 and a frame of 0.02 seconds turns the
  // unit by 3.6.
  const float step = rotate_speed * SpeedFactor() * frame_time;
  transform.SetRotation(RotateTowards(transform.rotation(), goal, step));
}

bool Character::IsGrounded() const {
  const glm::vec3 center = object().transform().position() + glm::vec3(0, 1, 0);
  // The probe starts one unit above the unit's position, so that unit is added to the distance.
  is_grounded = UnitGround::DetectGround(object(), center, ground_detect_dist + 1, ground_layer);
  return is_grounded;
}

bool Character::IsFronted() const {
  const glm::vec3 center = object().transform().position() + glm::vec3(0, 1, 0);
  const float length = glm::length(facing);
  // The ray's length is front_detect_dist whatever the length of facing; a zero facing gives a
  // zero ray instead of a division by zero.
  const glm::vec3 ahead = length > 0 ? facing / length * front_detect_dist : glm::vec3(0);
  is_fronted = UnitGround::RaycastLayer(center, ahead, ground_layer);
  return is_fronted;
}

void Character::UpdateArrival() {
  if (!is_moving || is_waiting) return;
  // Reach is tested first: an attacker already standing on its slot must still strike.
  if (IsAttackTargetInRange()) {
    InteractTarget(move_action_target.Get(), move_action_auto);
  } else if (move_action_target && HasReachedTarget()) {
    // A unit with a colonist part begins the interaction on arrival. Others just stop here, and
    // get to act on a target through the attack range test above.
    if (colonist_part) {
      InteractTarget(move_action_target.Get(), move_action_auto);
    } else {
      StopMove();
    }
  } else if (!move_action_target && HasReachedTarget()) {
    StopMove();
  } else if (IsFronted()) {
    // Ground-layer geometry ahead ends the order as well as the walk, since Stop also drops the
    // pending action.
    Stop();
  }
  CharacterPathfind* path = pathfind.Get();
  // is_moving is tested again because the branches above may have ended the walk. A search that
  // has finished without a path leaves a navmesh-bound unit nothing to follow, so it gives up.
  if (is_moving && path && path->force_navmesh && path->HasTarget() && !path->IsCalculating() &&
      !path->has_path) {
    Stop();
  }
}

void Character::UpdateBonuses(float frame_time) {
  const TheGame* game = Game();
  const float hours = (game ? game->game_speed_per_sec : 0) * frame_time;
  std::vector<BonusType> expired;
  for (auto& [type, effect] : bonus_effects) {
    // Tested before the subtraction, so an effect lasts through the frame in which it runs out:
    // 0.01 left minus 0.02 gives -0.01, and the next update removes it. Keys are collected first
    // because erasing inside the loop would invalidate its iterator.
    if (effect.duration <= 0) expired.push_back(type);
    effect.duration -= hours;
  }
  for (BonusType type : expired) bonus_effects.erase(type);
}

void Character::SlowUpdate() {
  if (Interactable* target = move_action_target.Get()) {
    // Follows a target that moves, keeping the interaction slot chosen in MoveToTarget. Between
    // these calls the unit walks towards the last known point.
    move_target = target->GetInteractPosition(ground_layer, action_target_pos);
  }
  if (Interactable* target = action_target.Get()) {
    last_target_pos = target->GetInteractPosition(ground_layer, action_target_pos);
  }
  if (CharacterPathfind* path = pathfind.Get()) {
    path->has_target = true;
    path->move_target = move_target;
  }
  if (Inventory* cargo = inventory.Get()) {
    // The sum is handed over even when it is zero, so that a lapsed bonus does not linger at its
    // old value.
    cargo->SetCargoBonus(
        Engine::Math::RoundToInt(GetBonusValue(BonusType::InventorySize, nullptr, nullptr)));
  }
}

// Orders.

glm::vec3 Character::OrderPoint(Interactable* target) const {
  // Stored with a queued order as a fallback, so that the unit can still walk to the spot if the
  // target is gone when the order's turn comes.
  return target ? target->Position() : object().transform().position();
}

void Character::Order(ActionBasic* action, Interactable* target, bool automatic) {
  CancelOrders();
  ExecuteOrder(action, target, automatic);
}

// An approved action without a target starts on the spot; with one, the unit walks first. If the
// action is refused but there is a target, the unit still walks there, and InteractTarget picks
// from the target's own list unless an action is already pending. With neither, nothing happens.
void Character::ExecuteOrder(ActionBasic* action, Interactable* target, bool automatic) {
  if (action && action->CanDoAction(*this, target)) {
    next_action = action;
    if (!target) {
      InteractTarget(nullptr, automatic);
    } else {
      MoveToTarget(target, automatic);
    }
  } else if (target) {
    MoveToTarget(target, automatic);
  }
}

void Character::OrderNext(ActionBasic* action, Interactable* target, bool automatic) {
  action_queue.emplace_back(action, Engine::Handle<Interactable>(target), OrderPoint(target),
                            automatic);
  if (IsIdle()) ExecuteNextOrder();
}

// Entries go in at the front, so the later one ends up first. With A running, C queued and B
// interrupting, the queue becomes B, A, C and B is taken at once. The running action must be saved
// before StopAction, which clears it and its target.
void Character::OrderInterupt(ActionBasic* action, Interactable* target, bool automatic) {
  if (current_action) {
    action_queue.emplace_front(current_action, action_target, move_target, action_auto);
  }
  action_queue.emplace_front(action, Engine::Handle<Interactable>(target), OrderPoint(target),
                             automatic);
  StopAction();
  ExecuteNextOrder();
}

void Character::OrderMoveTo(const glm::vec3& pos) {
  CancelOrders();
  MoveTo(pos);
}

// Only queues the walk; OnUpdate takes it up once the unit is idle.
void Character::OrderMoveToNext(const glm::vec3& pos) { action_queue.emplace_back(pos); }

void Character::CancelOrders() {
  action_queue.clear();
  StopAction();
}

void Character::CancelAutoOrders() {
  // Orders not marked automatic keep their place, and the running action ends only if it was
  // automatic itself.
  action_queue.remove_if([](const CharacterOrder& order) { return order.automatic; });
  if (IsAutoAction()) StopAction();
}

void Character::ExecuteNextOrder() {
  if (action_queue.empty()) return;
  // Taken by value: the order's action may queue new orders while it starts.
  CharacterOrder order = action_queue.front();
  action_queue.pop_front();
  Interactable* target = order.target.Get();
  // Asked afresh, since the order may have waited a long time. If it no longer applies, the unit
  // goes to the target, or to the stored point when there is none.
  if (order.action && order.action->CanDoAction(*this, target)) {
    ExecuteOrder(order.action, target, order.automatic);
  } else if (target) {
    MoveToTarget(target, order.automatic);
  } else {
    MoveTo(order.pos);
  }
}

void Character::AttackTarget(Interactable* target) {
  ActionAttack* action = ActionBasic::Get<ActionAttack>();
  // Tested before anything is cancelled, so a refused attack leaves the present orders alone.
  if (!action || !action->CanDoAction(*this, target)) return;
  CancelOrders();
  ExecuteOrder(action, target, false);
}

// Walking and acting.

void Character::MoveTo(const glm::vec3& pos) {
  move_target = pos;
  is_moving = true;
  move_action_target.Reset();
  action_target.Reset();
  Rebook();
  // The action is dropped without a call to its StopAction. OrderMoveTo gets that call made by
  // cancelling the orders first.
  current_action = nullptr;
  move_action_auto = false;
  if (CharacterPathfind* path = pathfind.Get()) path->MoveTo(pos);
}

void Character::MoveToTarget(Interactable* target, bool automatic) {
  // A full target is refused before any state changes, so the unit carries on as it was.
  if (!target || target->IsInteractFull()) return;
  move_action_target = target;
  is_moving = true;
  action_target.Reset();
  Rebook();
  current_action = nullptr;
  move_action_auto = automatic;
  // The slot has to be picked before the position is asked for, as the position depends on it.
  action_target_pos = target->GetInteractPositionIndex(object(), ground_layer);
  move_target = target->GetInteractPosition(ground_layer, action_target_pos);
  if (CharacterPathfind* path = pathfind.Get()) path->MoveTo(move_target);
}

void Character::InteractTarget(Interactable* target, bool automatic) {
  // Clears the walk target and its automatic flag, but the arguments were passed by value and keep
  // both. next_action is left alone, so the action that was ordered wins over the target's own
  // list.
  StopMove();
  if (target) target->Interact(this);
  if (!next_action) next_action = GetPriorityAction(target);
  if (next_action) StartAction(next_action, target, automatic);
}

ActionBasic* Character::GetPriorityAction(Interactable* target) {
  if (!target) return nullptr;
  for (Engine::Asset* asset : target->actions) {
    // The list may hold assets that are not actions; the cast skips them. The first action that
    // agrees is taken, so list order is priority.
    auto* action = dynamic_cast<ActionBasic*>(asset);
    if (action && action->CanDoAction(*this, target)) return action;
  }
  return nullptr;
}

void Character::StartAction(ActionBasic* action, Interactable* target, bool automatic) {
  // Conditions may have changed during the walk, so approval is asked again here.
  if (!action || !action->CanDoAction(*this, target)) return;
  current_action = action;
  next_action = nullptr;
  action_target = target;
  Rebook();
  action_progress = 0;
  action_auto = automatic;
  // Called once the state is complete, so the action finds itself current and may give new orders
  // from inside.
  action->StartAction(*this, target);
  onStartAction.Raise();
}

void Character::StopAction() {
  // A pending action means the present walk leads to it, so the two end together. A plain walk
  // goes on.
  if (next_action) StopMove();
  // The state is cleared before the action hears of its end, so that an order it gives from
  // there (a gatherer off to unload) is not wiped on the way out.
  ActionBasic* action = current_action;
  Engine::Handle<Interactable> target = action_target;
  action_auto = false;
  current_action = nullptr;
  next_action = nullptr;
  action_target.Reset();
  Rebook();
  if (action) action->StopAction(*this, target.Get());
  // Raised even when no action was running, so listeners cannot take it as proof that one has
  // ended.
  onStopAction.Raise();
}

void Character::StopMove() {
  is_moving = false;
  move_action_target.Reset();
  Rebook();
  move_action_auto = false;
  // The unit becomes its own goal, so SlowUpdate does not hand the old destination back to the
  // pathfinder. Zeroing the velocity keeps the next walk from starting with leftover drift.
  move_target = object().transform().position();
  moving = glm::vec3(0);
  if (CharacterPathfind* path = pathfind.Get()) path->Stop();
  if (CharacterAnim* animation = anim.Get()) animation->StopAnimate();
}

void Character::Stop() {
  // The walk ends first, so that a walk the ending action orders survives.
  StopMove();
  StopAction();
}

void Character::RunActionTrigger(const std::string& trigger) {
  if (ActionBasic* action = current_action) {
    action->TriggerAction(*this, action_target.Get(), trigger);
  }
}

void Character::FaceToward(const glm::vec3& pos) {
  glm::vec3 dir = pos - object().transform().position();
  dir.y = 0;
  const float length = glm::length(dir);
  facing = length > 0.00001f ? dir / length : glm::vec3(0);
}

void Character::WaitFor(float duration, std::function<void()> callback) {
  // While a wait is running, a second request is ignored and its callback is never called.
  if (is_waiting) return;
  StopMove();
  is_waiting = true;
  const TheGame* game = Game();
  const float multiplier = game ? game->speed_multiplier : 1;
  // The duration is meant at normal speed: 3 at a multiplier of 2 becomes 1.5 seconds. Multipliers
  // up to 0.001 give 0, which avoids dividing by zero.
  const float seconds = multiplier > 0.001f ? duration / multiplier : 0;
  StartRoutine(WaitRun(seconds, std::move(callback)));
}

// Both parameters are taken by value because the coroutine outlives the call to WaitFor, and
// references could dangle. The waiting flag is cleared before the callback so that the callback
// can order a walk or another wait.
Engine::Routine Character::WaitRun(float seconds, std::function<void()> callback) {
  co_await Engine::WaitSeconds{seconds};
  is_waiting = false;
  if (callback) callback();
}

void Character::PlayAnim(const std::string& id) {
  if (CharacterAnim* animation = anim.Get()) animation->PlayAnim(id);
}

void Character::Animate(const std::string& id, bool active) {
  if (CharacterAnim* animation = anim.Get()) animation->Animate(id, active);
}

void Character::StopAnimate() {
  if (CharacterAnim* animation = anim.Get()) animation->StopAnimate();
}

void Character::ShowTool(GroupData* group) {
  if (CharacterEquip* gear = equip.Get()) gear->ShowTool(group);
}

void Character::HideTool(GroupData* group) {
  if (CharacterEquip* gear = equip.Get()) gear->HideTool(group);
}

void Character::HideTools() {
  if (CharacterEquip* gear = equip.Get()) gear->HideTools();
}

// Bonuses.

void Character::SetTempBonusEffect(BonusType type, float value, float duration) {
  auto found = bonus_effects.find(type);
  if (found == bonus_effects.end()) {
    bonus_effects.emplace(type, BonusEffectData(type, value, duration));
    return;
  }
  // The new effect replaces the old one whole if it is larger or longer; the two are not merged.
  // Against a value of 5 for 1, a value of 2 for 10 wins by its duration and leaves 2 for 10.
  if (found->second.value < value || found->second.duration < duration) {
    found->second = BonusEffectData(type, value, duration);
  }
}

float Character::GetTempBonusEffectValue(BonusType type) const {
  auto found = bonus_effects.find(type);
  return found == bonus_effects.end() ? 0 : found->second.value;
}

float Character::GetTempBonusEffectDuration(BonusType type) const {
  auto found = bonus_effects.find(type);
  return found == bonus_effects.end() ? 0 : found->second.duration;
}

// Adds the temporary effect, the equipment and the colonist's share, each counting as 0 when
// absent. Target and itarget may be null, as the speed and cargo queries above show.
float Character::GetBonusValue(BonusType type, Interactable* target, CraftData* itarget) const {
  float value = GetTempBonusEffectValue(type);
  if (CharacterEquip* gear = equip.Get()) value += gear->GetEquipBonus(type, target, itarget);
  UnitLinks& links = UnitLinks::Get();
  if (colonist_part && links.colonist_bonus) {
    value += links.colonist_bonus(*colonist_part, type, target, itarget);
  }
  return value;
}

// Queries.

bool Character::IsReallyMoving() const {
  return is_moving && !is_waiting && glm::length(moving) > 0.1f;
}

bool Character::IsActive() const { return !is_dead && object().activeInHierarchy(); }

bool Character::IsSleeping() const {
  // Only the first sleep asset counts; the cast rules out every other action before the search.
  return dynamic_cast<ActionSleep*>(current_action) &&
         current_action == ActionBasic::Get<ActionSleep>();
}

bool Character::IsFighting() const {
  const CharacterAttack* fighter = attack.Get();
  return fighter && fighter->IsFighting();
}

bool Character::IsCustomAnim() const {
  const CharacterAnim* animation = anim.Get();
  return animation && animation->IsCustomAnim();
}

bool Character::IsAttackMode() const {
  // The pending action counts too, so a unit still walking to its victim is already in attack mode
  // and can strike as soon as it is in range.
  return dynamic_cast<ActionAttack*>(next_action) || dynamic_cast<ActionAttack*>(current_action);
}

bool Character::HasSelectTarget() const { return move_action_target.Get() != nullptr; }

bool Character::HasReachedTarget() const {
  const float distance = glm::distance(object().transform().position(), GetMoveTargetPos());
  if (const CharacterPathfind* path = pathfind.Get()) return distance < path->path_threshold;
  return distance < ground_detect_dist;
}

bool Character::IsAttackTargetInRange() const {
  const CharacterAttack* fighter = attack.Get();
  return fighter && IsAttackMode() && fighter->IsAttackTargetInRange(move_action_target.Get());
}

glm::vec3 Character::GetMoveTargetPos() const {
  const CharacterPathfind* path = pathfind.Get();
  if (path && path->force_navmesh && path->HasTarget() && path->has_path) {
    // Where the unit is bound to the navmesh, arrival is measured to the end of the calculated
    // path, which may lie apart from move_target.
    return path->path_target_calculated;
  }
  return move_target;
}

// Falls back to the walk target when an action runs without a target of its own. GetActionTarget
// returns null in that case.
Interactable* Character::GetTarget() const {
  if (current_action && action_target) return action_target.Get();
  return move_action_target.Get();
}

bool Character::IsTargetUnreachable() const {
  const CharacterPathfind* path = pathfind.Get();
  if (!path) return false;
  const Interactable* target = GetTarget();
  const float allowance = target ? target->use_range + 0.01f : 1;
  return path->IsTargetUnreachable(allowance);
}

Interactable* Character::GetActionTarget() const {
  return current_action ? action_target.Get() : move_action_target.Get();
}

Interactable* Character::GetCurrentActionTarget() const { return action_target.Get(); }
Selectable* Character::GetSelectable() const { return select.Get(); }
Destructible* Character::GetDestructible() const { return destruct.Get(); }
Inventory* Character::GetInventory() const { return inventory.Get(); }
CharacterEquip* Character::GetEquip() const { return equip.Get(); }
CharacterAttack* Character::GetAttack() const { return attack.Get(); }
CharacterPathfind* Character::GetPathfind() const { return pathfind.Get(); }
CharacterAnim* Character::GetAnim() const { return anim.Get(); }

std::string Character::UID() const { return uid ? uid->uid : std::string(); }

// Needs a loaded save, as the result of SaveData::Get is dereferenced directly. Without a uid the
// record is looked up under an empty id.
SaveCharacterData& Character::SData() const {
  return SaveData::Get()->GetCharacter(uid ? std::string_view(uid->uid) : std::string_view(),
                                       record_cache);
}

// Death.

void Character::Kill() {
  if (is_dead) return;
  OnDeath();
  if (Selectable* selectable = select.Get()) selectable->Kill(1, false);
}

void Character::OnDeath() {
  // Orders are cancelled before the dead flag is set, so the running action still gets its
  // StopAction. Listeners are told last, when the flag is set and the records have been removed
  // from any loaded save.
  CancelOrders();
  is_dead = true;
  if (SaveData* save = SaveData::Get()) {
    const std::string id = UID();
    save->RemoveCharacter(id);
    save->RemoveObject(id);
  }
  onDeath.Raise();
}

// Registry.

Character* Character::Get(std::string_view id) {
  for (Character* character : character_list.All()) {
    if (character->uid && character->uid->uid == id) return character;
  }
  return nullptr;
}

Character* Character::GetNearest(const glm::vec3& pos, float range, const Character* avoid) {
  Character* best = nullptr;
  float best_distance = range;
  for (Character* character : character_list.All()) {
    if (character == avoid) continue;
    const float distance = glm::distance(character->object().transform().position(), pos);
    // Strictly less, so a character exactly at the range is not found, and of two at equal
    // distance the one listed first stays.
    if (distance < best_distance) {
      best = character;
      best_distance = distance;
    }
  }
  return best;
}

std::vector<Character*> Character::GetAllTargeting(const Interactable* target) {
  std::vector<Character*> found;
  for (Character* character : character_list.All()) {
    // A null target matches the characters that aim at nothing.
    if (character->GetTarget() == target) found.push_back(character);
  }
  return found;
}

int Character::CountTargetingTarget(const Interactable* target) {
  int count = 0;
  ForEachTargeting(target, [&](Character&) { ++count; });
  return count;
}

int Character::CountInteractTarget(const Selectable* selectable) {
  if (!selectable) return 0;
  int count = 0;
  for (Character* character : character_list.All()) {
    const Interactable* target = character->action_target.Get();
    // The two are different components, so they are matched by the object that owns them. Only
    // action_target is read: units still on their way are not counted.
    if (target && &target->object() == &selectable->object()) ++count;
  }
  return count;
}

// Creation.

namespace {

Character* InstantiateUnit(const Engine::TemplateRef& source, const glm::vec3& pos,
                           const glm::quat& rot, const std::string& id) {
  Engine::SceneObject* made = UnitActivity::Instantiate(source, pos, rot, id);
  return made ? made->GetComponent<Character>() : nullptr;
}

}  // namespace

Character* Character::Spawn(const std::string& id, const SaveCharacterData& record) {
  SaveData* save = SaveData::Get();
  if (!save) return nullptr;
  const std::string scene = SceneNav::GetCurrentScene();
  const std::string kind = record.id.value_or("");
  // A record without a scene is treated as being elsewhere, so it spawns nothing.
  const bool here = record.scene && *record.scene == scene;
  Engine::TemplateRef source;
  if (ColonistData* data = ColonistData::Get(kind); data && here) {
    source = data->template_;
  } else if (SoldierData* soldier = SoldierData::Get(kind); soldier && here) {
    source = soldier->template_;
  } else {
    return nullptr;
  }
  // The pose comes from the save's own entry for this id; the record passed in decides only the
  // kind and the scene.
  SaveCharacterData& saved = save->GetCharacter(id);
  return InstantiateUnit(source, saved.pos.ToVector(), UnitActivity::SavedRotation(saved.rot), id);
}

Character* Character::Create(SpawnData* spawn, const glm::vec3& pos, const glm::quat& rot) {
  if (!spawn) return nullptr;
  const std::string id = UniqueID::GenerateUniqueID(11, 17);
  Character* made = InstantiateUnit(spawn->template_, pos, rot, id);
  if (!made) return nullptr;
  if (SaveData* save = SaveData::Get()) {
    SaveCharacterData& record = save->GetCharacter(id);
    // Holds the id of the spawn data, not the unit's own id, which is the key of the record. Spawn
    // uses it to find the template again.
    record.id = spawn->id;
    record.scene = SceneNav::GetCurrentScene();
    record.pos = Vector3Data(pos);
    record.rot = QuaternionData(rot);
    record.spawned = true;
  }
  return made;
}

Character* Character::Create(SpawnGroupData* group, const glm::vec3& pos, const glm::quat& rot) {
  // A null result from the draw is covered by the other Create, which returns null for it.
  return group ? Create(group->GetRandomData(), pos, rot) : nullptr;
}

}  // namespace Vessaro
