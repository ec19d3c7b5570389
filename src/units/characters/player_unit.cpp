/*
 * Runs the behaviour that colonists and soldiers share, as a template over the concrete unit type,
 * reached through self(). OnCreate lists the unit and looks up its sibling components, and
 * BindInput, which needs those handles, hooks it to selection and right clicks. A click becomes an
 * order handed to the Character, which does the walking and acting. Player orders first end the
 * running work, while automatic orders leave it running. OnUpdate drives work and growth and
 * writes the activity into the unit's record now and then; OnDestroy undoes the listing and the
 * subscriptions.
 */
#include "units/characters/player_unit.h"

#include <algorithm>

#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/save/save_data.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/characters/unit_activity.h"
#include "units/colonists/colonist.h"
#include "units/needs/colonist_attribute.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_attribute.h"
#include "units/works/work_basic.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {
// Seconds of frame time that must be exceeded between two activity writes. With frames of 0.2 the
// sum goes 0.2, 0.4, 0.6, so the third frame writes.
constexpr float kSlowUpdate = 0.5f;
}  // namespace

// Registry.

template <typename Self>
Self* PlayerUnit<Self>::Get(const Data* kind) {
  // The first listed unit of that kind wins. A null kind matches a unit that has no data.
  for (Self* unit : unit_list.All()) {
    if (unit->data == kind) return unit;
  }
  return nullptr;
}

template <typename Self>
std::vector<Self*> PlayerUnit<Self>::GetAllGroup(const GroupData* group) {
  std::vector<Self*> found;
  for (Self* unit : unit_list.All()) {
    // A unit belongs to the group through its kind or through its Selectable; one is enough, and a
    // unit with both is still added once.
    const bool kind_has = unit->data && unit->data->HasGroup(group);
    const bool select_has = unit->select && unit->select->HasGroup(group);
    if (kind_has || select_has) found.push_back(unit);
  }
  return found;
}

// State.

template <typename Self>
std::string PlayerUnit<Self>::UID() const {
  return uid ? uid->uid : std::string();
}

// Falls back on the character's next action when none is running, so this can be non-null while
// GetCurrentAction is null.
template <typename Self>
ActionBasic* PlayerUnit<Self>::GetAction() const {
  return character ? character->GetAction() : nullptr;
}

template <typename Self>
Interactable* PlayerUnit<Self>::GetActionTarget() const {
  return character ? character->GetActionTarget() : nullptr;
}

template <typename Self>
ActionBasic* PlayerUnit<Self>::GetCurrentAction() const {
  return character ? character->GetCurrentAction() : nullptr;
}

template <typename Self>
Interactable* PlayerUnit<Self>::GetCurrentActionTarget() const {
  return character ? character->GetCurrentActionTarget() : nullptr;
}

// The target of the work, set by StartWork and cleared by StopWork. It is separate from the target
// of the character's current action.
template <typename Self>
Interactable* PlayerUnit<Self>::GetWorkTarget() const {
  return work_target.Get();
}

template <typename Self>
bool PlayerUnit<Self>::IsIdle() const {
  return character && character->IsIdle();
}

template <typename Self>
bool PlayerUnit<Self>::IsAuto() const {
  return character && character->IsAutoAction();
}

template <typename Self>
bool PlayerUnit<Self>::IsActive() const {
  return character && character->IsActive();
}

// A unit without a character counts as dead, which also keeps OnUpdate from running it; IsIdle and
// IsActive answer false for it.
template <typename Self>
bool PlayerUnit<Self>::IsDead() const {
  return !character || character->IsDead();
}

template <typename Self>
Selectable* PlayerUnit<Self>::GetSelectable() const {
  return select.Get();
}

template <typename Self>
Character* PlayerUnit<Self>::GetCharacter() const {
  return character.Get();
}

template <typename Self>
Inventory* PlayerUnit<Self>::GetInventory() const {
  return inventory.Get();
}

template <typename Self>
auto PlayerUnit<Self>::GetAttributes() const -> Attributes* {
  return attributes.Get();
}

// Work.

template <typename Self>
bool PlayerUnit<Self>::CanDoWork(Work* work, Interactable* target) {
  if (!work) return false;
  // The unit's own record must have the work enabled before the work itself is asked about the
  // target.
  return self().SData().IsActionEnabled(work->id) && work->CanDoWork(self(), target);
}

template <typename Self>
void PlayerUnit<Self>::StartWork(Work* work, Interactable* target) {
  // Checked before StopWork, so a refused work leaves the current one running.
  if (!work || !CanDoWork(work, target)) return;
  StopWork();
  // Work and target are set before the hook and the event, so code called from either already
  // reads the new values.
  current_work = work;
  work_target = target;
  work->StartWork(self());
  self().onStartWork.Raise(&self(), work);
}

template <typename Self>
void PlayerUnit<Self>::StopWork() {
  // The hook runs while current_work and work_target are still set, so it can read what is being
  // stopped. They are cleared before onStopWork is raised, which happens even when no work was
  // running.
  if (current_work) current_work->StopWork(self());
  if (character) character->CancelAutoOrders();
  current_work = nullptr;
  work_target = nullptr;
  self().onStopWork.Raise(&self());
}

// Orders.

template <typename Self>
void PlayerUnit<Self>::Order(ActionBasic* action, Interactable* target) {
  // A player's order replaces the work, and StopWork also drops the automatic orders before the
  // new one, marked as not automatic, goes in.
  StopWork();
  if (character) character->Order(action, target, false);
}

template <typename Self>
void PlayerUnit<Self>::OrderInterupt(ActionBasic* action, Interactable* target) {
  StopWork();
  if (character) character->OrderInterupt(action, target, false);
}

template <typename Self>
void PlayerUnit<Self>::OrderNext(ActionBasic* action, Interactable* target) {
  StopWork();
  if (character) character->OrderNext(action, target, false);
}

// Unlike Order, this does not call StopWork, so a work can steer its unit without ending itself.
// The order is marked automatic, which lets CancelAutoOrders tell it from a player's.
template <typename Self>
void PlayerUnit<Self>::AutoOrder(ActionBasic* action, Interactable* target) {
  if (character) character->Order(action, target, true);
}

template <typename Self>
void PlayerUnit<Self>::AutoOrderInterupt(ActionBasic* action, Interactable* target) {
  if (character) character->OrderInterupt(action, target, true);
}

template <typename Self>
void PlayerUnit<Self>::AutoOrderNext(ActionBasic* action, Interactable* target) {
  if (character) character->OrderNext(action, target, true);
}

template <typename Self>
void PlayerUnit<Self>::StopAutoAction() {
  if (character) character->CancelAutoOrders();
}

// Player commands.

template <typename Self>
void PlayerUnit<Self>::Interact(Interactable* target) {
  if (!target || !character) return;
  StopWork();
  ActionBasic* action = character->GetPriorityAction(target);
  // With shift held the order goes through OrderNext instead of Order.
  if (UnitActivity::HoldingShift()) {
    OrderNext(action, target);
  } else {
    Order(action, target);
  }
  target->Target(character.Get());
  UnitActivity::PlayOrderSound("order", self().order_target_audio);
}

template <typename Self>
void PlayerUnit<Self>::MoveTo(const glm::vec3& pos) {
  StopWork();
  // The concrete unit type turns the clicked point into this unit's own place, so several selected
  // units can get different points from one click.
  const glm::vec3 point = self().GetFormationPos(pos);
  if (character) {
    if (UnitActivity::HoldingShift()) {
      character->OrderMoveToNext(point);
    } else {
      character->OrderMoveTo(point);
    }
  }
  UnitActivity::PlayOrderSound("order", self().order_move_audio);
}

template <typename Self>
void PlayerUnit<Self>::OnRightClick(const glm::vec3&) {}

template <typename Self>
void PlayerUnit<Self>::OnRClickFloor(const glm::vec3& pos) {
  // Every bound unit hears the click, so the ones that are not selected must ignore it.
  if (select && select->IsSelected()) MoveTo(pos);
}

template <typename Self>
void PlayerUnit<Self>::OnRClickSelect(Selectable* selectable, const glm::vec3& pos) {
  if (!select || !select->IsSelected()) return;
  Interactable* target = selectable ? selectable->GetInteractable() : nullptr;
  // Clicking the unit itself, or something that has no Interactable, counts as a click on the
  // ground and becomes a walk to that point.
  if (target && &selectable->object() != &object()) {
    Interact(target);
  } else {
    MoveTo(pos);
  }
}

template <typename Self>
void PlayerUnit<Self>::OnSelect() {
  UnitActivity::PlayOrderSound("select", self().select_audio);
  // Keeps each unit in the list once, so its index stays unambiguous and GetCentralPos does not
  // weigh it twice.
  if (std::find(selected_list.begin(), selected_list.end(), &self()) == selected_list.end())
    selected_list.push_back(&self());
}

template <typename Self>
void PlayerUnit<Self>::OnUnselect() {
  std::erase(selected_list, &self());
}

template <typename Self>
int PlayerUnit<Self>::GetSelectionIndex() const {
  auto found = std::find(selected_list.begin(), selected_list.end(), &self());
  // The place in order of selection, from 0, or -1 when the unit is not selected. It shifts down
  // when a unit selected earlier leaves the list.
  return found == selected_list.end() ? -1 : static_cast<int>(found - selected_list.begin());
}

template <typename Self>
glm::vec3 PlayerUnit<Self>::GetCentralPos() {
  // Guards the division below. Two units at x = 2 and x = 6 give a centre at x = 4.
  if (selected_list.empty()) return glm::vec3(0);
  glm::vec3 sum(0);
  for (const Self* unit : selected_list) sum += unit->object().transform().position();
  return sum / static_cast<float>(selected_list.size());
}

// Consumables.

template <typename Self>
void PlayerUnit<Self>::UseOne(Inventory* from, const ItemData* item, AttributeType health_to) {
  if (!from || !item || !from->HasItem(item, 1) || item->Type() != ItemType::Consumable) return;
  // One item is spent before the effects are applied. The caller picks through health_to which
  // attribute receives the item's health value.
  from->AddItem(item, -1);
  Attributes* needs = attributes.Get();
  const auto* use = dynamic_cast<const ItemUseData*>(item);
  if (!needs || !use) return;
  needs->AddAttribute(health_to, static_cast<float>(use->health));
  needs->AddAttribute(AttributeType::Energy, static_cast<float>(use->energy));
  needs->AddAttribute(AttributeType::Hunger, static_cast<float>(use->hunger));
  needs->AddAttribute(AttributeType::Thirst, static_cast<float>(use->thirst));
  needs->AddAttribute(AttributeType::Happiness, static_cast<float>(use->happiness));
}

// Bonuses.

template <typename Self>
float PlayerUnit<Self>::GetTechBonus(BonusType type, Interactable* target, CraftData* item) const {
  TechManager* tech = TechManager::Get();
  return tech ? tech->GetTechBonus(type, select.Get(), target ? target->GetSelectable() : nullptr,
                                   item)
              : 0.0f;
}

template <typename Self>
float PlayerUnit<Self>::GetClassBonus(BonusType type, Interactable* target, CraftData* item) const {
  const Data* kind = self().data;
  if (!kind || type != kind->bonus) return 0;
  // With neither target nor item the class bonus applies outright; otherwise one of them must be
  // in the bonus group. With a bonus_value of 0.25, a target outside the group and no item give 0,
  // while a call with both null gives 0.25.
  const bool untargeted = !target && !item;
  Selectable* target_select = target ? target->GetSelectable() : nullptr;
  const bool target_has = target_select && target_select->HasGroup(kind->bonus_target);
  const bool item_has = item && item->HasGroup(kind->bonus_target);
  return (untargeted || target_has || item_has) ? kind->bonus_value : 0.0f;
}

template <typename Self>
float PlayerUnit<Self>::GetLevelBonus(BonusType type, Interactable* target, CraftData* item) const {
  return attributes ? attributes->GetLevelBonus(type, target, item) : 0.0f;
}

// Life.

template <typename Self>
void PlayerUnit<Self>::OnCreate() {
  VessaroObject::OnCreate();
  unit_list.Add(&self());
  // Remembers that the unit was added, so OnDestroy removes it from the list only then.
  listed = true;
  Engine::SceneObject& unit = object();
  select = unit.GetComponent<Selectable>();
  character = unit.GetComponent<Character>();
  inventory = unit.GetComponent<Inventory>();
  attributes = unit.GetComponent<Attributes>();
  uid = unit.GetComponent<UniqueID>();
}

template <typename Self>
void PlayerUnit<Self>::BindInput() {
  if (select) {
    // Subscriptions are keyed by this unit, the same key OnDestroy passes to drop them; the
    // lambdas capture the unit and must not outlive it.
    select->onSelect.Subscribe(this, [this] { OnSelect(); });
    select->onUnselect.Subscribe(this, [this] { OnUnselect(); });
  }
  if (TheControls* controls = TheControls::Get()) {
    controls->onRClick.Subscribe(this, [this](glm::vec3 pos) { OnRightClick(pos); });
    controls->onRClickFloor.Subscribe(this, [this](glm::vec3 pos) { OnRClickFloor(pos); });
    controls->onRClickSelect.Subscribe(
        this, [this](Selectable* clicked, glm::vec3 pos) { OnRClickSelect(clicked, pos); });
    // Kept so that OnDestroy unsubscribes from the very controls bound here, without asking for
    // the current ones again.
    controls_bound = controls;
  }
}

template <typename Self>
void PlayerUnit<Self>::OnDestroy() {
  VessaroObject::OnDestroy();
  if (listed) unit_list.Remove(&self());
  listed = false;
  // Called directly because selected_list holds raw pointers, and a destroyed unit must not stay
  // in it. It does nothing if the unit was not selected.
  OnUnselect();
  if (TheControls* controls = controls_bound.Get()) {
    controls->onRClick.Unsubscribe(this);
    controls->onRClickFloor.Unsubscribe(this);
    controls->onRClickSelect.Unsubscribe(this);
  }
  if (Selectable* selectable = select.Get()) {
    selectable->onSelect.Unsubscribe(this);
    selectable->onUnselect.Unsubscribe(this);
  }
}

template <typename Self>
void PlayerUnit<Self>::OnUpdate(float frame_time) {
  TheGame* game = TheGame::Get();
  if ((game && game->IsPaused()) || IsDead() || grown) return;
  if (current_work) current_work->UpdateWork(self());
  self().UpdateGrowth(frame_time);
  // UpdateGrowth may have set grown just now, and a grown unit must not go on to write its
  // activity.
  if (grown) return;
  update_timer += frame_time;
  if (update_timer > kSlowUpdate) {
    // Starts again from zero instead of carrying the excess over, so a long frame causes one
    // write, not several.
    update_timer = 0;
    SlowUpdate();
  }
}

template <typename Self>
void PlayerUnit<Self>::SlowUpdate() {
  // An empty work name is written when no work is running.
  UnitActivity::WriteActivity(self().SData(), character.Get(),
                              current_work ? std::string_view(current_work->id) : "");
}

template <typename Self>
bool PlayerUnit<Self>::AdvanceGrowth(float frame_time) {
  const Data* kind = self().data;
  const auto* look = self().skin;
  // Growth needs a grown form for both the kind and the skin; without either, the record is left
  // untouched.
  if (!kind || !look || kind->grow_to.empty() || look->grow_to.empty()) return false;
  TheGame* game = TheGame::Get();
  const float speed = game ? game->game_speed_per_sec : 0.0f;
  auto& record = self().SData();
  // Growth is counted in game time: at a speed of 2, a frame of 0.5 seconds adds 1. Without a game
  // the speed is 0 and growth stands still. The result turns true only once the sum exceeds
  // grow_time.
  record.growth += speed * frame_time;
  return record.growth > kind->grow_time;
}

// The member definitions live in this source file, so other sources can link only against the
// types instantiated here; another unit type needs its own line.
template class PlayerUnit<Colonist>;
template class PlayerUnit<Soldier>;

}  // namespace Vessaro
