/*
 * Fills tables of callbacks through which the rest of the game asks about colonists and acts on
 * them. LinkColonists sets the hooks of the world, the units, the name queries, the save file
 * spawners and the character placement in turn. No hook holds on to a colonist when it is set: a
 * call looks up the live ones or works on the one it is handed. Hooks that start from a scene
 * object go through GetComponent, so an object without a Colonist yields false, null or no effect.
 */
#include "units/colonists/colonist_links.h"

#include "core/definitions/colony_queries.h"
#include "core/game/game_links.h"
#include "core/game/save_file_spawners.h"
#include "core/save/save_records.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/colonists/colonist.h"
#include "units/needs/colonist_attribute.h"
#include "units/works/colonist_manager.h"
#include "world/objects/world_links.h"

namespace Vessaro {

namespace {

// Null for a colonist without the needs component, so each hook below tests the result before
// using it.
ColonistAttribute* NeedsOf(Colonist& colonist) { return colonist.GetAttributes(); }

/// What the colony's buildings ask of its people: who they are, whether they are idle or dead,
/// their needs, and new colonists from a definition.
void LinkColonistsToTheWorld() {
  WorldLinks& world = WorldLinks::Get();
  // The dead are not filtered out here, unlike in living_colonist_names below; is_dead tells them
  // apart.
  world.colonists = [] {
    std::vector<Engine::SceneObject*> people;
    for (Colonist* colonist : Colonist::GetAll().All()) people.push_back(&colonist->object());
    return people;
  };
  // Workplace quotas and building sites count their workers in the colony's work book.
  world.count_working_on = [](const Interactable& target) {
    return Colonist::CountWorkingOn(&target);
  };
  // With no manager the answer is an empty list. Null entries are dropped, so callers can use each
  // pointer untested.
  world.working_on = [](const Interactable& target) {
    std::vector<Engine::SceneObject*> workers;
    const ColonistManager* manager = ColonistManager::Get();
    if (!manager) return workers;
    for (Colonist* colonist : manager->GetWorkingOn(&target)) {
      if (colonist) workers.push_back(&colonist->object());
    }
    return workers;
  };
  world.is_colonist = [](Engine::SceneObject& object) {
    return object.GetComponent<Colonist>() != nullptr;
  };
  // False means either a living colonist or an object that is no colonist at all, so it does not
  // prove that a colonist lives.
  world.is_dead = [](Engine::SceneObject& object) {
    const Colonist* colonist = object.GetComponent<Colonist>();
    return colonist && colonist->IsDead();
  };
  world.is_idle = [](Engine::SceneObject& object) {
    const Colonist* colonist = object.GetComponent<Colonist>();
    return colonist && colonist->IsIdle();
  };
  world.add_attribute = [](Engine::SceneObject& object, AttributeType type, float value) {
    Colonist* colonist = object.GetComponent<Colonist>();
    if (ColonistAttribute* needs = colonist ? NeedsOf(*colonist) : nullptr) {
      needs->AddAttribute(type, value);
    }
  };
  world.create_colonist = [](ColonistData& kind, const glm::vec3& pos) -> Engine::SceneObject* {
    Colonist* made = Colonist::Create(&kind, pos);
    return made ? &made->object() : nullptr;
  };
}

}  // namespace

void LinkColonists() {
  LinkColonistsToTheWorld();
  UnitLinks& links = UnitLinks::Get();
  links.find_colonist = [](const Engine::SceneObject& object) {
    return object.GetComponent<Colonist>();
  };
  links.colonist_character = [](Colonist& colonist) { return colonist.GetCharacter(); };
  links.colonists = [] { return Colonist::GetAll().Snapshot(); };
  links.colonist_changes = [] { return Colonist::GetAll().Changes(); };
  // The three sources add up and do not multiply: 0.1 from research, 0.2 from the class and 0.05
  // from the level give 0.35.
  links.colonist_bonus = [](Colonist& colonist, BonusType type, Interactable* target,
                            CraftData* item) {
    return colonist.GetTechBonus(type, target, item) + colonist.GetClassBonus(type, target, item) +
           colonist.GetLevelBonus(type, target, item);
  };
  links.colonist_add_xp = [](Colonist& colonist, BonusType type, float amount,
                             Interactable* target) {
    if (ColonistAttribute* needs = NeedsOf(colonist)) needs->AddXP(type, amount, target, nullptr);
  };
  links.colonist_is_auto = [](Colonist& colonist) { return colonist.IsAuto(); };
  links.colonist_has_attributes = [](Colonist& colonist) { return NeedsOf(colonist) != nullptr; };
  links.colonist_attribute = [](Colonist& colonist, AttributeType type) {
    ColonistAttribute* needs = NeedsOf(colonist);
    return needs ? needs->GetAttributeValue(type) : 0.0f;
  };
  // The fallback is 100 and not 0, so that value divided by maximum gives an empty share of 0 for
  // a colonist without needs instead of a division by zero.
  links.colonist_attribute_max = [](Colonist& colonist, AttributeType type) {
    ColonistAttribute* needs = NeedsOf(colonist);
    return needs ? needs->GetAttributeMax(type) : 100.0f;
  };
  links.colonist_set_attribute = [](Colonist& colonist, AttributeType type, float value) {
    if (ColonistAttribute* needs = NeedsOf(colonist)) needs->SetAttribute(type, value);
  };
  links.colonist_add_attribute = [](Colonist& colonist, AttributeType type, float value) {
    if (ColonistAttribute* needs = NeedsOf(colonist)) needs->AddAttribute(type, value);
  };
  links.colonist_any_depleted = [](Colonist& colonist) {
    ColonistAttribute* needs = NeedsOf(colonist);
    return needs && needs->IsAnyDepleted();
  };
  // The last argument is auto_eat: an item used through this hook is not counted as an automatic
  // meal.
  links.colonist_use_item = [](Colonist& colonist, Inventory& stock, GroupData* group,
                               AttributeType need) {
    colonist.UseItem(&stock, group, need, false);
  };
  links.colonist_work = [](Colonist& colonist) { return colonist.GetWork(); };
  links.colonist_work_target = [](Colonist& colonist) { return colonist.GetWorkTarget(); };
  links.colonist_start_work = [](Colonist& colonist, WorkBasic* work, Interactable* target) {
    colonist.StartWork(work, target);
  };
  links.colonist_stop_work = [](Colonist& colonist) { colonist.StopWork(); };
  links.colonist_can_do_work = [](Colonist& colonist, WorkBasic* work, Interactable* target) {
    return colonist.CanDoWork(work, target);
  };
  // Both callbacks are copied into the subscriptions, so the caller's own may go out of scope. The
  // returned function ends both subscriptions and is the only place that keeps their ids.
  links.subscribe_work =
      [](Colonist& colonist, const std::function<void(Colonist&, WorkBasic*)>& on_start,
         const std::function<void(Colonist&)>& on_stop) -> std::function<void()> {
    const Engine::SubscriptionId started = colonist.onStartWork.Subscribe(
        [on_start](Colonist* who, WorkBasic* work) { on_start(*who, work); });
    const Engine::SubscriptionId stopped =
        colonist.onStopWork.Subscribe([on_stop](Colonist* who) { on_stop(*who); });
    // The undo function may outlive the colonist, so it keeps a handle and does nothing once that
    // no longer resolves.
    Engine::Handle<Colonist> handle(&colonist);
    return [handle, started, stopped] {
      if (Colonist* live = handle.Get()) {
        live->onStartWork.Unsubscribe(started);
        live->onStopWork.Unsubscribe(stopped);
      }
    };
  };

  // Pairs the Chinese and the English name of each colonist; a name that was not set becomes an
  // empty string, so the pair is still listed.
  ColonyQueries::Get().living_colonist_names = [] {
    std::vector<std::pair<std::string, std::string>> names;
    for (Colonist* colonist : Colonist::GetAll().All()) {
      if (colonist->IsDead()) continue;
      const SaveColonistData& record = colonist->SData();
      names.emplace_back(record.nameZh.value_or(""), record.nameEn.value_or(""));
    }
    return names;
  };

  // Keyed by the record type: a saved colonist record is turned back into a scene object here, or
  // into null if Spawn makes nothing.
  SaveFileSpawners::Set<SaveColonistData>(
      [](std::string_view uid, SaveColonistData& record) -> Engine::SceneObject* {
        Colonist* made = Colonist::Spawn(uid, record);
        return made ? &made->object() : nullptr;
      });

  // Returns false for an id with no live character, so the caller can tell that nothing was
  // placed.
  GameLinks::Get().place_character = [](std::string_view uid, const glm::vec3& position,
                                        const glm::quat& rotation) {
    Character* character = Character::Get(uid);
    if (!character) return false;
    character->object().transform().SetPositionAndRotation(position, rotation);
    // The facing is kept apart from the transform, so it is set as well: +Z turned by the
    // rotation. A quarter turn about +Y gives (1, 0, 0).
    character->SetFacing(rotation * glm::vec3(0, 0, 1));
    character->Stop();
    return true;
  };
}

}  // namespace Vessaro
