/*
 * Gives idle hands work, charges the colony for its soldiers when a new day comes, and creates or
 * dismisses soldiers in bulk. Registered soldiers report the start and stop of work through
 * events, and the handlers keep the work book in step with them. Twice a second at most, open
 * works are offered and workers released; upkeep is checked on each unpaused frame but pays once
 * per new day. Upkeep first rebuilds the per-kind head count, which both the coin cost and the
 * food payments then read. Barracks houses keep their own list, from which the soldier capacity is
 * summed.
 */
#include "units/soldiers/soldier_manager.h"

#include <algorithm>
#include <cmath>

#include "core/definitions/data_tool.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "units/characters/character.h"
#include "units/soldiers/barrack.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_attribute.h"
#include "units/works/work_basic.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/world_links.h"
#include "world/selection/selectable.h"
#include "world/workshops/workable.h"

namespace Vessaro {

namespace {

/// What the work book's searches ask of a soldier.
struct SoldierProbe {
  Character* character(Soldier& soldier) const { return soldier.GetCharacter(); }
  SoldierWorkBasic* work_of(Soldier& soldier) const { return soldier.GetWork(); }
  Interactable* work_target(Soldier& soldier) const { return soldier.GetWorkTarget(); }
  bool can_do(Soldier& soldier, SoldierWorkBasic* work, Interactable* target) const {
    return soldier.CanDoWork(work, target);
  }
  bool any_depleted(Soldier& soldier) const {
    const SoldierAttribute* needs = soldier.GetAttributes();
    return needs && needs->IsAnyDepleted();
  }
  void stop(Soldier& soldier) const { soldier.StopWork(); }
};

constexpr float kSlowUpdate = 0.5f;
// Daily amounts per soldier: three foot soldiers need 180 food, two cavalry 160 food and 20 grain.
constexpr int kMeleeFood = 60;
constexpr int kCavalryFood = 80;
constexpr int kCavalryGrain = 10;
constexpr int kMessageNone = 0;

enum class SoldierClass { None, Foot, Cavalry };

// The foot tags are tested first, so an item that also has the cavalry tag counts as foot. An item
// with none of these tags costs no upkeep.
SoldierClass ClassOf(const ItemData* item) {
  if (!item) return SoldierClass::None;
  if (item->HasGroup("melee_soldier") || item->HasGroup("remote_soldier"))
    return SoldierClass::Foot;
  if (item->HasGroup("soldier_cavalry")) return SoldierClass::Cavalry;
  return SoldierClass::None;
}

void PostMessage(std::string_view text) {
  // While no handler is linked the message is dropped.
  if (const auto& post = WorldLinks::Get().post_message) post(text, kMessageNone);
}

/// Takes `need` items of the tag from the stock, or all it holds with a notice when short.
void PayGroup(Inventory& stock, std::string_view group_id, int need, std::string_view shortfall) {
  const GroupData* group = GroupData::GetGroupData(group_id);
  const int held = stock.CountItemGroup(group);
  if (held < need) {
    stock.PayItemGroup(group, held);
    PostMessage(shortfall);
  } else {
    stock.PayItemGroup(group, need);
  }
}

bool IsActiveIdle(const Soldier& soldier) {
  const Character* character = soldier.GetCharacter();
  return character && character->IsActive() && character->IsIdle();
}

}  // namespace

void SoldierManager::Describe(Engine::Schema<SoldierManager>& schema) {
  schema.Operation("RefeshSoldierNumber", &SoldierManager::RefeshSoldierNumber)
      .Operation("DestroyAllSoldier", &SoldierManager::DestroyAllSoldier);
}

SoldierManager* SoldierManager::Get() {
  // Falls back to a search of the current world when no instance is recorded. The result is null
  // if there is no world or it holds no manager.
  if (SoldierManager* manager = instance.Get()) return manager;
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  auto found = world->FindComponents<SoldierManager>(false);
  return found.empty() ? nullptr : found.front();
}

void SoldierManager::OnCreate() {
  instance = this;
  day = 1;
}

void SoldierManager::OnDestroy() {
  // The handlers capture this manager, so they must be removed before it goes; a soldier that
  // outlives it would otherwise call into a dead object.
  for (Soldier* soldier : registered_soldiers) {
    soldier->onStartWork.Unsubscribe(this);
    soldier->onStopWork.Unsubscribe(this);
  }
  registered_soldiers.clear();
}

// Registry and the work Book().

void SoldierManager::RegisterSoldier(Soldier* soldier) {
  // Ignoring a soldier already listed keeps its handlers from being subscribed twice.
  if (!soldier || IsRegistered(soldier)) return;
  registered_soldiers.push_back(soldier);
  Engine::Log::Info("RegisterSoldier");
  soldier->onStartWork.Subscribe(
      this, [this](Soldier* who, SoldierWorkBasic* work) { OnStartWork(who, work); });
  soldier->onStopWork.Subscribe(this, [this](Soldier* who) { OnStopWork(who); });
}

// Takes the soldier off the list, out of the work book and off its events. With debit set, one
// unit of the item sharing its kind's id also leaves the army stock.
void SoldierManager::UnregisterSoldier(Soldier* soldier, bool debit) {
  auto found = std::find(registered_soldiers.begin(), registered_soldiers.end(), soldier);
  // A second call for the same soldier ends here, so its unit cannot be debited twice.
  if (found == registered_soldiers.end()) return;
  registered_soldiers.erase(found);
  // A soldier that is gone holds no place in any work.
  Book().Unassign(soldier);
  if (debit) {
    BarrackInventory* army = BarrackInventory::GetGlobal();
    ItemData* item = soldier->data ? ItemData::Get(soldier->data->id) : nullptr;
    if (army && item) army->AddItem(item, -1);
  }
  Engine::Log::Info("UnregisterSoldier");
  soldier->onStartWork.Unsubscribe(this);
  soldier->onStopWork.Unsubscribe(this);
}

bool SoldierManager::IsRegistered(const Soldier* soldier) const {
  return std::find(registered_soldiers.begin(), registered_soldiers.end(), soldier) !=
         registered_soldiers.end();
}

void SoldierManager::OnStartWork(Soldier* soldier, SoldierWorkBasic*) {
  // The book records the soldier's own current target, so that target must already be set when the
  // start event fires. The work passed with the event is not used.
  AssignSoldier(soldier, soldier ? soldier->GetWorkTarget() : nullptr);
}

void SoldierManager::OnStopWork(Soldier* soldier) { UnassignSoldier(soldier); }

void SoldierManager::AssignSoldier(Soldier* soldier, Interactable* target) {
  Book().Assign(soldier, target);
}

void SoldierManager::UnassignSoldier(Soldier* soldier) { Book().Unassign(soldier); }

bool SoldierManager::IsAssigned(const Soldier* soldier) const { return Book().IsAssigned(soldier); }

int SoldierManager::CountWorkingOn(const Interactable* target) const {
  return Book().CountWorkingOn(target);
}

std::vector<Soldier*> SoldierManager::GetWorkingOn(const Interactable* target) const {
  return Book().GetWorkingOn(target);
}

void SoldierManager::StartWork(Soldier* soldier, SoldierWorkBasic* work, Interactable* target) {
  if (soldier && work && target) soldier->StartWork(work, target);
}

Soldier* SoldierManager::FindBestSoldier(SoldierWorkBasic* work, Interactable* target) const {
  if (!work || !target) return nullptr;
  return FindBestWorker<Soldier>(Soldier::GetAll().All(), work, target, target->Position(),
                                 SoldierProbe{});
}

// GetSpawnPos takes the first element unchecked, so this list must never be empty; with no
// barracks the origin stands in.
std::vector<glm::vec3> SoldierManager::GetBasePositions() const {
  return PositionsOrOrigin(Barrack::GetAll());
}

// Per frame.

void SoldierManager::OnUpdate(float frame_time) {
  const TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  update_timer += frame_time;
  if (update_timer > kSlowUpdate) {
    // Restarts from zero and drops any excess, so a long frame leads to one slow update, not
    // several in a row.
    update_timer = 0;
    SlowUpdate();
  }
  HandleUpkeep();
}

void SoldierManager::HandleUpkeep() {
  SaveData* save = SaveData::Get();
  if (!save) return;
  // The last day paid lives in the save, so a reload or a return from battle on the same day
  // pays nothing more; a save written before that day's payment still pays it.
  day = save->HasCustomInt(kUpkeepDayKey) ? save->GetCustomInt(kUpkeepDayKey) : 1;
  // Days that were skipped are not made up: if day 3 was the last one paid and the save is now at
  // day 6, one payment is made. Without a stored key day 1 counts as paid, so the first upkeep
  // falls on day 2.
  if (save->day <= day) return;
  day = save->day;
  save->SetCustomInt(kUpkeepDayKey, day);
  // The count must be refreshed before the cost is worked out, because both the cost and the
  // payment read that list.
  RefeshSoldierNumber();
  PaySoldierCost(AllSoldierCost());
}

void SoldierManager::SlowUpdate() {
  AssignWorks();
  ReleaseWorks();
}

void SoldierManager::AssignWorks() {
  OfferWorks<SoldierWorkBasic>(GetBasePositions(),
                               [this](SoldierWorkBasic* work, Interactable* target) {
                                 // A work that finds no suitable soldier is left alone and can be
                                 // offered again at the next slow update.
                                 if (Soldier* soldier = FindBestSoldier(work, target))
                                   StartWork(soldier, work, target);
                               });
}

void SoldierManager::ReleaseWorks() {
  ReleaseWorkers(Soldier::GetAll().Snapshot(), SoldierProbe{});
}

// Counting and upkeep.

void SoldierManager::RefeshSoldierNumber() {
  different_soldier_number.clear();
  if (Soldier::GetAll().Count() == 0) return;
  different_soldier_number.push_back(
      ItemSet{ItemData::Get("soldier"), static_cast<int>(Soldier::GetAll().Count())});
  for (Soldier* soldier : Soldier::GetAll().All()) {
    // A soldier without a kind, or whose kind has no matching item, is counted in the total alone
    // and so adds nothing to upkeep.
    if (!soldier->data) continue;
    ItemData* item = ItemData::Get(soldier->data->id);
    if (!item) continue;
    auto entry =
        std::find_if(different_soldier_number.begin(), different_soldier_number.end(),
                     [&](const ItemSet& set) { return set.item && set.item->id == item->id; });
    // A match on slot 0 is refused so that the total is never raised as if it were a kind.
    if (entry != different_soldier_number.end() && entry != different_soldier_number.begin()) {
      ++entry->quantity;
    } else {
      different_soldier_number.push_back(ItemSet{item, 1});
    }
  }
}

int SoldierManager::AllSoldierCost() const {
  int cost = 0;
  for (std::size_t i = 1; i < different_soldier_number.size(); ++i) {
    const ItemSet& entry = different_soldier_number[i];
    // The division is made on the whole group and rounds down once. Three foot soldiers with a
    // trade cost of 25 give 75 / 10 = 7 coins, whereas rounding each one separately would give 6.
    // The same three as cavalry cost 75 / 8 = 9.
    const int total = entry.quantity * (entry.item ? entry.item->trade_cost : 0);
    switch (ClassOf(entry.item)) {
      case SoldierClass::Foot: cost += total / 10; break;
      case SoldierClass::Cavalry: cost += total / 8; break;
      case SoldierClass::None: break;
    }
  }
  return cost;
}

void SoldierManager::PaySoldierCost(int cost) {
  Inventory* stock = Inventory::GetGlobal();
  if (cost == 0 || !stock) return;
  ItemData* coin = ItemData::Get("coin");
  const int held = stock->CountItem(coin);
  // A short stock is emptied of coins but not pushed below zero: with 30 held and a cost of 50, 30
  // are taken. Food and grain are still collected afterwards.
  if (held < cost) {
    stock->AddItem(coin, -held);
    PostMessage("士兵消耗金币不够");
  } else {
    stock->AddItem(coin, -cost);
  }
  // Kinds draw on the same stock in list order, so when food runs short the earlier kinds are
  // supplied first, and each kind that falls short posts its own notice.
  for (std::size_t i = 1; i < different_soldier_number.size(); ++i) {
    const ItemSet& entry = different_soldier_number[i];
    switch (ClassOf(entry.item)) {
      case SoldierClass::Foot:
        PayGroup(*stock, "food", entry.quantity * kMeleeFood, "士兵消耗食物不够");
        break;
      case SoldierClass::Cavalry:
        PayGroup(*stock, "food", entry.quantity * kCavalryFood, "士兵消耗食物不够");
        PayGroup(*stock, "grain", entry.quantity * kCavalryGrain, "士兵消耗小麦不够");
        break;
      case SoldierClass::None: break;
    }
  }
}

// Idle soldiers.

int SoldierManager::CountIdles() const {
  int count = 0;
  for (Soldier* soldier : Soldier::GetAll().All()) {
    if (IsActiveIdle(*soldier)) ++count;
  }
  return count;
}

Soldier* SoldierManager::GetIdle(int index) const {
  for (Soldier* soldier : Soldier::GetAll().All()) {
    if (!IsActiveIdle(*soldier)) continue;
    // The index counts active idle soldiers only, in registry order. One past the last of them
    // gives null.
    if (index-- == 0) return soldier;
  }
  return nullptr;
}

Soldier* SoldierManager::GetNextIdle() {
  ++idle_index;
  // Steps on before looking and wraps at the end: with three idle soldiers, index 2 becomes 3,
  // fails the test and returns to 0. The count is taken anew on each call, as soldiers may have
  // found work since. With none idle the result is null.
  if (idle_index < CountIdles()) return GetIdle(idle_index);
  idle_index = 0;
  return GetIdle(0);
}

// The army.

void SoldierManager::DestroyAllSoldier() {
  // Walks a copy, so a soldier that unregisters during the loop cannot upset the iteration.
  // Discharging as well as destroying keeps the soldiers from returning on a reload and leaves the
  // army stock as it is.
  for (Soldier* soldier : std::vector<Soldier*>(registered_soldiers)) {
    soldier->DestroySodlier();
    soldier->Discharge();
  }
}

// Adds the whole number to the army stock in one step, then creates the soldiers with the overload
// that takes a rotation, which leaves the stock alone. The overload without one would count each
// soldier a second time.
void SoldierManager::CreateAllSoldier(ItemData* soldier_item, int soldier_num) {
  SoldierData* kind = DataTool::ItemDataReflectSoldierDataById(soldier_item, SoldierData::GetAll());
  Engine::Log::Info("CreateAllSoldier {} {}", soldier_item ? soldier_item->id : std::string(),
                    soldier_num);
  if (BarrackInventory* army = BarrackInventory::GetGlobal(); army && soldier_item)
    army->AddItem(soldier_item, soldier_num);
  for (int i = 0; i < soldier_num; ++i) Soldier::Create(kind, GetSpawnPos(), GetSpawnRot());
}

glm::vec3 SoldierManager::GetSpawnPos() const {
  Engine::Random& random = Engine::Random::Shared();
  const float r = random.Range(0.0f, 1.0f);
  const float a = glm::radians(random.Range(0.0f, 360.0f));
  if (Engine::World* world = Engine::World::Current()) {
    // An active object tagged "Player" takes the place of the barracks.
    const std::vector<Engine::SceneObject*> players = world->FindWithTag("Player");
    if (!players.empty()) return players.front()->transform().position();
  }
  // Scatters soldiers within 1 unit of the first base on the ground plane: r = 0.5 and an angle of
  // 90 degrees give an offset of about (0, 0, 0.5).
  return GetBasePositions().front() + glm::vec3(r * std::cos(a), 0, r * std::sin(a));
}

glm::quat SoldierManager::GetSpawnRot() const {
  // Half a turn about the vertical axis, the same for each new soldier.
  return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
}

// Barracks houses.

void BarrackHouse::Describe(Engine::Schema<BarrackHouse>& schema) {
  schema.Field("soldier_population", &BarrackHouse::soldier_population);
}

void BarrackHouse::OnCreate() {
  select = GetComponent<Selectable>();
  construct = GetComponent<Construction>();
  barrack_house_list.Add(this);
  listed = true;
}

void BarrackHouse::OnDestroy() {
  // The flag ties removal to an earlier add, so a house that was never listed, or is already
  // removed, is left alone.
  if (listed) barrack_house_list.Remove(this);
  listed = false;
}

Selectable* BarrackHouse::GetSelectable() const { return select.Get(); }
Construction* BarrackHouse::GetConstruction() const { return construct.Get(); }

bool BarrackHouse::IsCompleted() const {
  const Construction* building = construct.Get();
  // A house without a Construction component was never a building site and counts as finished.
  return !building || building->IsCompleted();
}

int BarrackHouse::CountMaxSoldierPopulation() {
  int total = 0;
  for (const BarrackHouse* house : barrack_house_list.All()) {
    // Unfinished houses add no room: two finished ones of 5 and one still being built give 10.
    if (house->IsCompleted()) total += house->soldier_population;
  }
  return total;
}

}  // namespace Vessaro
