/*
 * Carries out what characters do to their targets, from fighting and building to hauling, sleeping
 * and using items. An action object is shared by the characters performing it, so progress, waits
 * and queued orders live in the Character passed in. StartAction sets up facing, tools and
 * animation, UpdateAction advances timed work, and StopAction clears the display. Gathering,
 * workshop work and picking up lead on to a storing order at a nearby storage once there is cargo.
 * Colonist features are reached through the callbacks in UnitLinks, many of which are tested
 * before use because they may be unset.
 */
#include "units/actions/actions.h"

#include <algorithm>

#include "core/audio/the_audio.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "engine/content/schema.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/combat/character_attack.h"
#include "units/combat/destructible.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/vessaro_object.h"
#include "world/research/tech.h"
#include "world/resources/gatherable.h"
#include "world/trade/trade_building.h"
#include "world/workshops/factory.h"

namespace Vessaro {

namespace {

constexpr float kStorageSearch = 200;
constexpr float kNextItemSearch = 20;
constexpr float kLootGatherSearch = 3;

// Null for a missing target as well as for a target without the component, so one test covers
// both. It also means that a non-null result proves the target exists, which is why callers go on
// to use the target without testing it again.
template <typename T>
T* On(Interactable* target) {
  return target ? target->object().GetComponent<T>() : nullptr;
}

// Zero without a world, so work scaled by it stands still instead of failing.
float FrameTime() {
  Engine::World* world = Engine::World::Current();
  return world ? world->frame_time() : 0;
}

// Multiplied by the frame time this gives the game hours passed in a frame; without a game it is
// zero and work stands still.
float GameHoursPerSecond() {
  const TheGame* game = TheGame::Get();
  return game ? game->game_speed_per_sec : 0;
}

glm::vec3 PositionOf(const Character& character) {
  return character.object().transform().position();
}

Storage* NearestStorage(const Character& character, float range) {
  return Storage::GetNearestActive(PositionOf(character), range);
}

// A character with no inventory counts as carrying nothing, so it is never sent to a storage.
bool Carries(const Character& character) {
  const Inventory* cargo = character.GetInventory();
  return cargo && cargo->CountItems() > 0;
}

/// Waits before a delayed action's completion; a wait asked for during a strike would be
/// dropped and leave the action current for good, so the action ends instead.
void WaitOrEnd(Character& character, float seconds, std::function<void()> completion) {
  if (character.IsWaiting()) {
    character.Stop();
    return;
  }
  character.WaitFor(seconds, std::move(completion));
}

}  // namespace

// Attack.

void ActionAttack::Describe(Engine::Schema<ActionAttack>& schema) {
  schema.Base<ActionBasic>()
      .Field("weapon", &ActionAttack::weapon)
      .Field("loot_gather", &ActionAttack::loot_gather);
}

bool ActionAttack::CanDoAction(Character& character, Interactable* target) {
  const Destructible* victim = On<Destructible>(target);
  const CharacterAttack* attack = character.GetAttack();
  return victim && attack && attack->CanAttack(victim);
}

void ActionAttack::StartAction(Character& character, Interactable* target) {
  character.HideTools();
  character.ShowTool(weapon);
  if (target) character.FaceToward(target->Position());
}

void ActionAttack::StopAction(Character& character, Interactable*) {
  character.StopAnimate();
  character.HideTools();
}

// Death is tested before the cooldown, so the attacker moves on at once instead of waiting for a
// strike it no longer needs. During the cooldown nothing happens, not even a range test; after it
// the attacker strikes, or has the attack ordered again if the target has moved out of range.
void ActionAttack::UpdateAction(Character& character, Interactable* target) {
  Destructible* victim = On<Destructible>(target);
  CharacterAttack* attack = character.GetAttack();
  if (!victim || !attack) return;
  if (victim->IsDead()) {
    FindNextTarget(character);
    return;
  }
  if (!attack->IsCooldownReady()) return;
  if (attack->IsAttackTargetInRange(target)) {
    attack->AttackStrike(victim);
    return;
  }
  AttackTarget(character, target);
}

// Ends the current action and orders the attack on the same target afresh. The order uses the
// first attack action loaded, which need not be this object, so a second kind of attack would not
// keep its own weapon here.
void ActionAttack::AttackTarget(Character& character, Interactable* target) {
  character.StopAction();
  ActionAttack* attack = ActionBasic::Get<ActionAttack>();
  if (attack && target) character.OrderInterupt(attack, target, false);
}

void ActionAttack::FindNextTarget(Character& character) {
  // Read before Stop, while the order on the dead target is still the current one.
  const glm::vec3 around = character.GetLastTargetPos();
  character.Stop();
  // With no loot kind set the fight simply ends. Otherwise the attacker turns gatherer if a node
  // of that kind lies within 3 units of where the victim was.
  if (!loot_gather) return;
  Gatherable* node = Gatherable::GetNearest(loot_gather, around, kLootGatherSearch, nullptr);
  ActionGather* gather = ActionBasic::Get<ActionGather>();
  Interactable* spot = node ? node->object().GetComponent<Interactable>() : nullptr;
  if (spot && gather) character.OrderInterupt(gather, spot, false);
}

// Trading screens.

void ActionBarrack::Describe(Engine::Schema<ActionBarrack>& schema) { schema.Base<ActionBasic>(); }

bool ActionBarrack::CanDoAction(Character&, Interactable* target) {
  // The building is recognised through a callback and not by a component; with the callback unset
  // no target qualifies.
  UnitLinks& links = UnitLinks::Get();
  return target && links.has_barrack && links.has_barrack(target->object());
}

void ActionBarrack::StartAction(Character& character, Interactable* target) {
  UnitLinks& links = UnitLinks::Get();
  if (target && links.open_barrack) links.open_barrack(target->object(), character);
}

void ActionExchange::Describe(Engine::Schema<ActionExchange>& schema) {
  schema.Base<ActionBasic>();
}

bool ActionExchange::CanDoAction(Character&, Interactable* target) {
  return On<Exchange>(target) != nullptr;
}

void ActionExchange::StartAction(Character& character, Interactable* target) {
  if (Exchange* post = On<Exchange>(target)) post->OpenTrade(&character.object());
}

void ActionShop::Describe(Engine::Schema<ActionShop>& schema) { schema.Base<ActionBasic>(); }

bool ActionShop::CanDoAction(Character&, Interactable* target) {
  return On<Trader>(target) != nullptr;
}

void ActionShop::StartAction(Character& character, Interactable* target) {
  if (Trader* shop = On<Trader>(target)) shop->OpenTrade(&character.object());
}

void ActionTech::Describe(Engine::Schema<ActionTech>& schema) { schema.Base<ActionBasic>(); }

bool ActionTech::CanDoAction(Character&, Interactable* target) {
  return On<Tech>(target) != nullptr;
}

void ActionTech::StartAction(Character& character, Interactable* target) {
  if (Tech* shop = On<Tech>(target)) shop->OpenTrade(&character.object());
}

// Build.

void ActionBuild::Describe(Engine::Schema<ActionBuild>& schema) {
  schema.Base<ActionBasic>()
      .Field("build_anim", &ActionBuild::build_anim)
      .Field("build_tool", &ActionBuild::build_tool);
}

bool ActionBuild::CanDoAction(Character&, Interactable* target) {
  const Construction* site = On<Construction>(target);
  // A site already paid for stays open to builders even when the stock could no longer cover its
  // cost.
  return site && !site->IsBuildMode() && site->IsConstructing() &&
         (site->HasPaidCost() || site->CanPayBuildCost());
}

void ActionBuild::StartAction(Character& character, Interactable* target) {
  Construction* site = On<Construction>(target);
  if (!site) return;
  // The first builder to start pays, and later ones find the cost settled. The second test is for
  // a payment that did not go through, as the stock may have shrunk since CanDoAction looked at
  // it.
  if (!site->HasPaidCost()) site->PayBuildCost();
  if (!site->HasPaidCost()) return;
  character.HideTools();
  character.Animate(build_anim, true);
  character.ShowTool(build_tool);
  character.FaceToward(target->Position());
}

void ActionBuild::StopAction(Character& character, Interactable*) {
  character.StopAnimate();
  character.HideTools();
}

void ActionBuild::UpdateAction(Character& character, Interactable* target) {
  Construction* site = On<Construction>(target);
  if (!site) return;
  // Progress is counted in game hours: at 0.1 hours a second, a bonus of 1.5 and a frame of 0.02
  // s, the site gains 0.003.
  site->AddProgress(GameHoursPerSecond() *
                    character.GetBonusMult(BonusType::BuildSpeed, target, nullptr) * FrameTime());
  if (!site->IsCompleted()) return;
  UnitLinks& links = UnitLinks::Get();
  Colonist* colonist = character.GetColonist();
  // Asked before Stop, while the building order is still the current one. An automatic builder is
  // released instead of being kept at the site.
  const bool automatic = colonist && links.colonist_is_auto && links.colonist_is_auto(*colonist);
  character.Stop();
  if (automatic) return;
  // A builder the player sent stays to work what it finished.
  if (target->object().GetComponent<GatherBuilding>()) {
    // The follow-up is given only to a builder with an empty queue, so orders already waiting are
    // not disturbed.
    ActionGather* gather = ActionBasic::Get<ActionGather>();
    if (gather && character.CountQueuedOrders() == 0) character.Order(gather, target, false);
  }
  if (target->object().GetComponent<Factory>()) {
    ActionFactory* work = ActionBasic::Get<ActionFactory>();
    if (work && character.CountQueuedOrders() == 0) character.Order(work, target, false);
  }
}

// Workshop.

void ActionFactory::Describe(Engine::Schema<ActionFactory>& schema) {
  schema.Base<ActionBasic>().Field("work_anim", &ActionFactory::work_anim);
}

bool ActionFactory::CanDoAction(Character& character, Interactable* target) {
  const Factory* workshop = On<Factory>(target);
  // The worker needs an inventory because it also carries the finished goods away.
  return workshop && workshop->CanProduce() && character.GetInventory();
}

void ActionFactory::StartAction(Character& character, Interactable* target) {
  if (target) character.FaceToward(target->Position());
  character.Animate(work_anim, true);
}

void ActionFactory::StopAction(Character& character, Interactable*) { character.StopAnimate(); }

void ActionFactory::UpdateAction(Character& character, Interactable* target) {
  Factory* workshop = On<Factory>(target);
  if (!target || !workshop) {
    character.Stop();
    return;
  }
  if (CraftData* product = workshop->GetSelected(); product && workshop->CanProduce()) {
    // This is a rate and not an amount: at 0.1 game hours a second and a bonus of 1.5 it is 0.15,
    // whatever the frame length. AddWorkerProgress receives it as such, while the experience below
    // is multiplied by the frame time because it is added once per frame.
    const float m =
        GameHoursPerSecond() * character.GetBonusMult(BonusType::FactorySpeed, target, product);
    workshop->AddWorkerProgress(m);
    const float speed = workshop->GetProductionSpeed(m);
    UnitLinks& links = UnitLinks::Get();
    if (Colonist* colonist = character.GetColonist(); colonist && links.colonist_add_xp) {
      links.colonist_add_xp(*colonist, BonusType::FactorySpeed, speed * FrameTime(), target);
    }
  }
  // This runs even when production is halted, so finished goods still leave. The worker hauls once
  // the output amounts to a full load: with a cargo limit of 10 it works on at 9 and leaves at 10.
  // Output in a global inventory is already in the common stock and is not hauled.
  Inventory* output = target->object().GetComponent<Inventory>();
  Inventory* cargo = character.GetInventory();
  if (output && cargo && output != Inventory::GetGlobal() && !output->global &&
      output->GetCargo() >= cargo->GetCargoMax()) {
    // The transfer comes first because FindReturnTarget tests the cargo and would otherwise stop
    // an empty-handed worker.
    output->Transfer(*cargo);
    FindReturnTarget(character, target);
  }
}

// Sends the worker to the nearest active storage, or stops it when there is no storage in range,
// no cargo or no storing action.
void ActionFactory::FindReturnTarget(Character& character, Interactable*) {
  character.StopAnimate();
  character.HideTools();
  Storage* storage = NearestStorage(character, kStorageSearch);
  ActionStore* store = ActionBasic::Get<ActionStore>();
  if (!storage || !Carries(character) || !store || !storage->GetInteractable()) {
    character.Stop();
    return;
  }
  character.OrderInterupt(store, storage->GetInteractable(), false);
}

// Gather.

void ActionGather::Describe(Engine::Schema<ActionGather>& schema) {
  schema.Base<ActionBasic>()
      .Field("storage_dist", &ActionGather::storage_dist)
      .Field("next_dist", &ActionGather::next_dist);
}

bool ActionGather::CanDoAction(Character& character, Interactable* target) {
  const Gatherable* node = On<Gatherable>(target);
  return node && character.GetInventory() && node->CanHarvest(character.object());
}

void ActionGather::StartAction(Character& character, Interactable* target) {
  const Gatherable* node = On<Gatherable>(target);
  if (!node) return;
  character.HideTools();
  character.Animate(node->harvest_anim, true);
  character.ShowTool(node->harvest_tool);
  character.FaceToward(target->Position());
}

void ActionGather::UpdateAction(Character& character, Interactable* target) {
  Gatherable* node = On<Gatherable>(target);
  Inventory* cargo = character.GetInventory();
  if (!node || !cargo) return;
  character.AddActionProgress(
      FrameTime() * character.GetBonusMult(BonusType::GatherSpeed, target, node->GetItem()) *
      GameHoursPerSecond() * node->harvest_speed);
  // One item is made each time progress passes 1, and the remainder is dropped. At 0.3 a frame the
  // values run 0.3, 0.6, 0.9, 1.2: the fourth frame yields the item and counting starts again from
  // 0. A single frame never yields more than one, however long it is.
  if (character.GetActionProgress() > 1) {
    character.SetActionProgress(0);
    // The cargo receives the harvest item, while the speed bonus above and the search for the next
    // node go by GetItem; the two may differ.
    cargo->AddItem(node->GetHarvestItem(), 1);
    UnitLinks& links = UnitLinks::Get();
    if (Colonist* colonist = character.GetColonist(); colonist && links.colonist_add_xp) {
      links.colonist_add_xp(*colonist, BonusType::GatherSpeed, 1, target);
    }
    node->AddValue(-1);
  }
  // The trip is tried only when the node is empty or the cargo full. If it cannot be made the
  // gatherer stops, since staying would gain it nothing.
  if ((node->GetValue() <= 0 || cargo->IsMax()) && !FindReturnTarget(character, target)) {
    character.Stop();
  }
}

// Orders the trip to storage and, where possible, a further node to gather from afterwards. True
// means that the trip was ordered, even if no further node was found; false leaves the caller to
// decide how the action ends. The tools and animation are put away in both cases.
bool ActionGather::FindReturnTarget(Character& character, Interactable* target) {
  character.StopAnimate();
  character.HideTools();
  Storage* storage = NearestStorage(character, storage_dist);
  ActionStore* store = ActionBasic::Get<ActionStore>();
  if (!storage || !Carries(character) || !store || !storage->GetInteractable()) return false;
  const Gatherable* node = On<Gatherable>(target);
  character.OrderInterupt(store, storage->GetInteractable(), false);
  if (!node) return true;
  // The search is for the same item, measured from where the character stands and not from the
  // storage it is about to visit.
  Gatherable* next =
      Gatherable::GetNearest(node->GetItem(), PositionOf(character), next_dist, node);
  Interactable* spot = next ? next->object().GetComponent<Interactable>() : nullptr;
  // Queued after the storing order is given, so that unloading comes first. The limit on the count
  // keeps repeated trips from piling up orders, and passing this object keeps the same search
  // distances on the next node.
  if (spot && character.CountQueuedOrders() <= 2) character.OrderNext(this, spot, true);
  return true;
}

void ActionGather::StopAction(Character& character, Interactable* target) {
  character.StopAnimate();
  character.HideTools();
  const Gatherable* node = On<Gatherable>(target);
  // An action that ends on an exhausted node still sends its cargo to storage, unless other orders
  // are waiting; those go first.
  if (node && node->GetValue() <= 0 && character.CountQueuedOrders() == 0) {
    FindReturnTarget(character, target);
  }
}

void ActionGather::TriggerAction(Character&, Interactable* target, const std::string& trigger) {
  // Other triggers are ignored, so the harvest sound follows the blows and not the frame rate.
  if (trigger != "hit") return;
  const Gatherable* node = On<Gatherable>(target);
  TheAudio* audio = TheAudio::Get();
  if (node && audio && node->harvest_audio) {
    audio->PlaySFX3D("harvest", node->harvest_audio, target->Position(), 0.5f, 10, 40, false);
  }
}

// Move.

void ActionMove::Describe(Engine::Schema<ActionMove>& schema) { schema.Base<ActionBasic>(); }

bool ActionMove::CanDoAction(Character&, Interactable* target) { return target != nullptr; }

void ActionMove::StartAction(Character& character, Interactable* target) {
  character.MoveToTarget(target, false);
}

void ActionMove::UpdateAction(Character& character, Interactable* target) {
  // A target that vanishes on the way ends the move just as arrival does.
  if (!target || character.HasReachedTarget()) character.StopAction();
}

// Sleep.

void ActionSleep::Describe(Engine::Schema<ActionSleep>& schema) {
  schema.Base<ActionBasic>()
      .Field("health_increase", &ActionSleep::health_increase)
      .Field("energy_increase", &ActionSleep::energy_increase)
      .Field("happy_increase", &ActionSleep::happy_increase)
      .Field("anim", &ActionSleep::anim);
}

bool ActionSleep::CanDoAction(Character& character, Interactable*) {
  UnitLinks& links = UnitLinks::Get();
  Colonist* colonist = character.GetColonist();
  // A character without colonist attributes has no hunger to consider and may always sleep.
  if (!colonist || !links.colonist_has_attributes || !links.colonist_has_attributes(*colonist)) {
    return true;
  }
  // A starving colonist is refused. The callback is called untested, so it has to be set wherever
  // colonist_has_attributes is.
  return links.colonist_attribute(*colonist, AttributeType::Hunger) > 0;
}

void ActionSleep::StartAction(Character& character, Interactable*) {
  character.Animate(anim, true);
}

void ActionSleep::StopAction(Character& character, Interactable*) {
  character.Animate(anim, false);
}

void ActionSleep::UpdateAction(Character& character, Interactable*) {
  UnitLinks& links = UnitLinks::Get();
  Colonist* colonist = character.GetColonist();
  if (!colonist || !links.colonist_has_attributes || !links.colonist_has_attributes(*colonist) ||
      !links.colonist_add_attribute) {
    return;
  }
  // The increases are per game hour: at 0.1 hours a second and a frame of 0.02 s the step is
  // 0.002, so an increase of 5 adds 0.01.
  const float step = GameHoursPerSecond() * FrameTime();
  links.colonist_add_attribute(*colonist, AttributeType::Health, health_increase * step);
  links.colonist_add_attribute(*colonist, AttributeType::Energy, energy_increase * step);
  links.colonist_add_attribute(*colonist, AttributeType::Happiness, happy_increase * step);
  auto full = [&](AttributeType type) {
    return links.colonist_attribute(*colonist, type) >=
           links.colonist_attribute_max(*colonist, type);
  };
  // An attribute counts only if this sleep raises it. Otherwise a colonist with full health would
  // be woken at once by an action that restores happiness alone.
  if ((health_increase > 0 && full(AttributeType::Health)) ||
      (happy_increase > 0 && full(AttributeType::Happiness)))
    character.StopAction();
}

// Store.

void ActionStore::Describe(Engine::Schema<ActionStore>& schema) { schema.Base<ActionBasic>(); }

bool ActionStore::CanDoAction(Character& character, Interactable* target) {
  const Storage* storage = On<Storage>(target);
  return storage && storage->IsActive() && Carries(character);
}

void ActionStore::StartAction(Character& character, Interactable* target) {
  Storage* storage = On<Storage>(target);
  if (!storage) return;
  character.FaceToward(target->Position());
  // The character or the storage may be gone when the wait ends, so the completion holds handles
  // and looks both up again. Without the storage the goods stay in the cargo, but the action still
  // ends.
  Engine::Handle<Character> who(&character);
  Engine::Handle<Storage> where(storage);
  WaitOrEnd(character, 0.2f, [who, where] {
    Character* carrier = who.Get();
    if (!carrier || carrier->IsDead()) return;
    Inventory* cargo = carrier->GetInventory();
    if (Storage* into = where.Get(); cargo && into) cargo->Transfer(*into);
    carrier->StopAnimate();
    carrier->HideTools();
    carrier->Stop();
  });
}

// Take.

void ActionTake::Describe(Engine::Schema<ActionTake>& schema) {
  schema.Base<ActionBasic>().Field("action_return", &ActionTake::action_return);
}

bool ActionTake::CanDoAction(Character& character, Interactable* target) {
  const Inventory* cargo = character.GetInventory();
  return On<Item>(target) && cargo && !cargo->IsMax();
}

void ActionTake::StartAction(Character& character, Interactable* target) {
  Inventory* cargo = character.GetInventory();
  // CanDoAction refuses a full carrier, but the cargo may have filled since, so a full one is sent
  // to unload instead of reaching for the stack.
  if (cargo && cargo->IsMax()) {
    FindReturnTarget(character);
    return;
  }
  Item* goods = On<Item>(target);
  if (!goods) return;
  character.PlayAnim("take");
  character.FaceToward(target->Position());
  Engine::Handle<Character> who(&character);
  Engine::Handle<Item> what(goods);
  // The action itself is captured by plain pointer, unlike the character and the stack, so the
  // loaded definitions must outlive a pending wait.
  WaitOrEnd(character, 1, [this, who, what] {
    Character* carrier = who.Get();
    Item* stack = what.Get();
    if (!carrier || carrier->IsDead() || !stack) return;
    Inventory* load = carrier->GetInventory();
    if (!load) return;
    if (stack->is_colonist_loot) {
      int left = 0;
      // Free room is measured again for each entry, since the one before may have used it up. If
      // an item takes one unit, room for 5 and entries of 3 and 4 give 3 and then 2, leaving 2 in
      // the bag. A bag with something left is saved and stays.
      for (ItemSet& entry : stack->items) {
        const int n = std::max(0, std::min(entry.quantity, load->CountAvailableCargo()));
        load->AddItem(entry.item, n);
        entry.quantity -= n;
        left += entry.quantity;
      }
      stack->SaveBag();
      if (left == 0) stack->Kill();
    } else {
      // The floor of 0 matters because a negative amount given to AddItem takes goods out instead
      // of adding them.
      const int n = std::max(0, std::min(stack->quantity, load->CountAvailableCargo()));
      load->AddItem(stack->data, n);
      // The stack keeps its record in step, so a reload finds what is left.
      stack->SetQuantity(stack->quantity - n);
    }
    FindReturnTarget(*carrier);
  });
}

void ActionTake::StopAction(Character& character, Interactable*) {
  character.StopAnimate();
  character.HideTools();
}

// Ends the taking, then orders the trip to storage and last looks for another stack, so unloading
// precedes the next pick-up. A carrier that cannot unload stops here and seeks no further stack.
void ActionTake::FindReturnTarget(Character& character) {
  character.StopAnimate();
  character.HideTools();
  character.Stop();
  Storage* storage = NearestStorage(character, kStorageSearch);
  if (!storage || !Carries(character) || !action_return || !storage->GetInteractable()) {
    character.Stop();
    return;
  }
  character.OrderInterupt(action_return, storage->GetInteractable(), false);
  FindNextTarget(character);
}

void ActionTake::FindNextTarget(Character& character) {
  Item* next = Item::GetNearest(PositionOf(character), kNextItemSearch);
  Interactable* spot = next ? next->GetInteractable() : nullptr;
  // Only an idle queue gets the next stack, so collecting does not push in among orders already
  // given.
  if (spot && character.CountQueuedOrders() == 0) character.OrderNext(this, spot, false);
}

// Use.

void ActionUse::Describe(Engine::Schema<ActionUse>& schema) {
  schema.Base<ActionBasic>()
      .Field("item_group", &ActionUse::item_group)
      .Field("item_attribute", &ActionUse::item_attribute)
      .Field("anim", &ActionUse::anim);
}

// The target plays no part: the goods come from the global stock, wherever the colonist stands.
bool ActionUse::CanDoAction(Character& character, Interactable*) {
  const Inventory* stock = Inventory::GetGlobal();
  return character.GetColonist() && stock && stock->HasItemGroup(item_group, 1);
}

void ActionUse::StartAction(Character& character, Interactable*) {
  character.PlayAnim(anim);
  Engine::Handle<Character> who(&character);
  // Nothing is set aside during the half second, so the stock is looked up again at the end, when
  // the callback is handed the item group and the attribute. The action then ends whether or not
  // anything was used.
  WaitOrEnd(character, 0.5f, [this, who] {
    Character* user = who.Get();
    if (!user || user->IsDead()) return;
    UnitLinks& links = UnitLinks::Get();
    Inventory* stock = Inventory::GetGlobal();
    if (Colonist* colonist = user->GetColonist(); colonist && stock && links.colonist_use_item) {
      links.colonist_use_item(*colonist, *stock, item_group, item_attribute);
    }
    user->Stop();
  });
}

}  // namespace Vessaro
