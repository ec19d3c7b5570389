/*
 * Carries out one authored effect when Trigger is called. Trigger switches on the type and either
 * calls the stock, research, audio or event manager directly or passes on to a private helper,
 * which reads the shared value fields in its own way. Casts and lookups are tested before use, so
 * data of another class or a lost target makes the effect pass without acting on the game. Effects
 * that start an event can re-enter the event manager before Trigger returns, so the caller must
 * expect its current event to have changed. A wait does nothing here; only its length is reported,
 * through GetWaitTime.
 */
#include "narrative/events/event_effect.h"

#include "core/audio/the_audio.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "core/save/save_event_data.h"
#include "engine/content/clone.h"
#include "engine/content/schema.h"
#include "engine/scene/scene.h"
#include "narrative/custom/custom_events.h"
#include "narrative/events/event_manager.h"
#include "narrative/events/event_trigger.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/needs/colonist_attribute.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/vessaro_object.h"
#include "world/quests/quest_data.h"
#include "world/quests/quest_manager.h"
#include "world/research/tech_manager.h"
#include "world/selection/selectable.h"

namespace Vessaro::Events {
namespace {

// Null stands both for an empty handle and for an object without an EventTrigger, so callers need
// a single test.
EventTrigger* EventOn(const Engine::Handle<Engine::SceneObject>& object) {
  return object ? object->GetComponent<EventTrigger>() : nullptr;
}

// An object with a Selectable leaves through Kill, so that component handles its own end; only an
// object without one is destroyed directly.
void Remove(Engine::SceneObject& object) {
  if (Selectable* selectable = object.GetComponent<Selectable>()) {
    selectable->Kill(0, false);
  } else {
    object.Destroy();
  }
}

}  // namespace

// A value field added to the class must be listed here too, or the schema does not know of it.
void EventEffect::Describe(Engine::Schema<EventEffect>& schema) {
  schema.Field("type", &EventEffect::type)
      .Field("target_id", &EventEffect::target_id)
      .Field("oper", &EventEffect::oper)
      .Field("value_object", &EventEffect::value_object)
      .Field("value_data", &EventEffect::value_data)
      .Field("value_group", &EventEffect::value_group)
      .Field("value_audio", &EventEffect::value_audio)
      .Field("value_custom", &EventEffect::value_custom)
      .Field("value_attr", &EventEffect::value_attr)
      .Field("value_target", &EventEffect::value_target)
      .Field("value_target2", &EventEffect::value_target2)
      .Field("value_int", &EventEffect::value_int)
      .Field("value_float", &EventEffect::value_float)
      .Field("value_string", &EventEffect::value_string)
      .Field("callfunc_evt", &EventEffect::callfunc_evt);
}

void EventEffect::OnFirstFrame() { StartOnce(value_custom); }

// Zero for the other types matters: their value_float means something else, such as an attribute
// amount or the top of a random range, and must not be taken for a delay.
float EventEffect::GetWaitTime() const {
  return type == NarrativeEffectType::Wait ? value_float : 0.0f;
}

void EventEffect::Trigger() {
  using Type = NarrativeEffectType;
  Inventory* stock = Inventory::GetGlobal();
  EventManager* manager = EventManager::Get();
  switch (type) {
    case Type::Show:
    case Type::Hide: ShowTarget(type == Type::Show); break;
    case Type::Spawn: SpawnCopies(); break;
    case Type::Create: CreateObjects(); break;
    case Type::Destroy: DestroyTargets(); break;
    case Type::GainItem:
    case Type::PayItem: {
      const auto* item = dynamic_cast<const ItemData*>(value_data);
      // Paying is adding a negative amount: with value_int 3, GainItem adds 3 and PayItem adds -3.
      if (item && stock) stock->AddItem(item, type == Type::GainItem ? value_int : -value_int);
      break;
    }
    case Type::PayItemGroup:
      if (stock && value_group) stock->PayItemGroup(value_group, value_int);
      break;
    case Type::GainTech: {
      auto* tech = dynamic_cast<TechData*>(value_data);
      if (TechManager* research = TechManager::Get(); research && tech)
        research->CompleteTech(tech);
      break;
    }
    case Type::AddColonistAttribute:
    case Type::SetColonistAttribute: ChangeColonists(type == Type::AddColonistAttribute); break;
    case Type::AddGlobalAttribute:
    case Type::SetGlobalAttribute: ChangeColony(type == Type::AddGlobalAttribute); break;
    case Type::CharacterOrder: OrderCharacter(); break;
    case Type::CharacterMoveTo: MoveCharacter(); break;
    case Type::StartEvent:
      // The event may start inside this call and end the one whose effect is running. EventManager
      // therefore compares its current event or line again after running effects.
      if (EventTrigger* event = EventOn(value_object)) event->TriggerImmediately(nullptr);
      break;
    case Type::StartEventIfMet:
      if (EventTrigger* event = EventOn(value_object)) event->TriggerIfConditionsMet(nullptr);
      break;
    case Type::StartRandomEvent: {
      EventGroup* group = value_object ? value_object->GetComponent<EventGroup>() : nullptr;
      // The drawn event still has its conditions tested, so a draw may start nothing.
      if (EventTrigger* event = group ? group->GetRandom() : nullptr)
        event->TriggerIfConditionsMet(nullptr);
      break;
    }
    case Type::StartQuest:
    case Type::CancelQuest:
    case Type::CompleteQuest:
    case Type::FailQuest:
    // The five quest types share one helper, which looks at the type again to choose the call.
    case Type::QuestProgress: RunQuest(); break;
    case Type::SelectRandomTarget:
      // value_int is how many candidates are drawn; a single one of them ends up stored under
      // target_id.
      if (manager) manager->SelectRandomTargets(target_id, value_group, value_int);
      break;
    case Type::SelectRandomValue:
      if (manager) manager->RollRandomValue(target_id, 0, value_float);
      break;
    case Type::PlaySFX:
      if (TheAudio* audio = TheAudio::Get())
        audio->PlaySFX(value_string, value_audio, value_float, true);
      break;
    case Type::PlayMusic:
      if (TheAudio* audio = TheAudio::Get())
        audio->PlayMusic(value_string, value_audio, value_float, true, false);
      break;
    case Type::StopMusic:
      if (TheAudio* audio = TheAudio::Get()) audio->StopMusic(value_string);
      break;
    case Type::SetCustomTarget:
      // A target that resolves to null is ignored by SetCustomTarget, so the name keeps the object
      // it had before.
      if (manager) manager->SetCustomTarget(target_id, value_target.GetTarget());
      break;
    case Type::SetCustomInt:
    case Type::SetCustomFloat:
    case Type::SetCustomString: SetVariable(); break;
    case Type::CustomEffect:
      if (value_custom) value_custom->DoEffect();
      break;
    case Type::CallFunction:
      // The call list receives this effect's own object, not the target.
      if (!callfunc_evt.empty()) callfunc_evt.Invoke(object());
      break;
    // The idle types are listed instead of using a default, so a compiler with switch warnings can
    // point out a new type that has no case here.
    case Type::None:
    case Type::Wait: break;
  }
}

void EventEffect::ShowTarget(bool show) {
  Engine::SceneObject* target = value_target.GetTarget();
  if (!target) return;
  // An object with a UniqueID is shown or hidden through that component, so it takes part in the
  // change; others are just switched active or inactive.
  if (UniqueID* uid = target->GetComponent<UniqueID>()) {
    show ? uid->Show() : uid->Hide();
  } else {
    target->SetActive(show);
  }
}

void EventEffect::SpawnCopies() {
  const Engine::SceneObject* prototype = value_object.Get();
  EventManager* manager = EventManager::Get();
  if (!prototype || !value_target.GetTarget()) return;
  // A zero or negative value_int makes no copy and leaves last_created as it was.
  for (int i = 0; i < value_int; ++i) {
    // The copy is made inactive, placed, and only then switched on, so it does not become active
    // at the prototype's position.
    Engine::SceneObject* copy = Engine::CloneInactive(*prototype, world().scene(), nullptr);
    // The quaternion has w first, so this is no rotation: the copies do not take over the
    // prototype's.
    copy->transform().SetPositionAndRotation(value_target.GetTargetPos(false),
                                             glm::quat(1, 0, 0, 0));
    // An inactive prototype gives inactive copies, which something else has to switch on.
    copy->SetActive(prototype->activeSelf());
    // Each copy replaces the one before: with value_int 3, last_created ends as the third.
    if (manager) manager->last_created = copy;
  }
}

void EventEffect::CreateObjects() {
  auto* data = dynamic_cast<VessaroData*>(value_data);
  EventManager* manager = EventManager::Get();
  if (!value_target.GetTarget()) return;
  for (int i = 0; i < value_int; ++i) {
    // Data that is not a VessaroData makes nothing, and last_created then becomes null instead of
    // still pointing to an older object.
    Engine::SceneObject* made =
        data ? VessaroObject::Create(data, value_target.GetTargetPos(value_target.target_bool))
             : nullptr;
    if (manager) manager->last_created = made;
  }
}

// A single target takes precedence; the list is walked only when GetTarget gives none.
void EventEffect::DestroyTargets() {
  if (Engine::SceneObject* target = value_target.GetTarget()) {
    Remove(*target);
    return;
  }
  for (Engine::SceneObject* member : value_target.GetTargetList()) Remove(*member);
}

void EventEffect::ChangeColonists(bool add) {
  // A missing colonist or one without attributes is skipped here, so both branches below can pass
  // on what they find.
  auto apply = [&](Colonist* colonist) {
    ColonistAttribute* attributes = colonist ? colonist->GetAttributes() : nullptr;
    if (!attributes) return;
    add ? attributes->AddAttribute(value_attr, value_float)
        : attributes->SetAttribute(value_attr, value_float);
  };
  // One kind of colonist takes precedence over a group. Data of another class counts as none, so
  // the group is then used; with neither, nothing changes.
  if (const auto* kind = dynamic_cast<const ColonistData*>(value_data)) {
    apply(Colonist::Get(kind));
  } else if (value_group) {
    for (Colonist* colonist : Colonist::GetAllGroup(value_group)) apply(colonist);
  }
}

void EventEffect::ChangeColony(bool add) {
  SaveData* save = SaveData::Get();
  // Without the need's definition there is no bound to keep it within: nothing changes.
  const AttributeData* need = AttributeData::Get(value_attr);
  if (!save || !need) return;
  if (add) {
    save->AddAttributeValue(value_attr, value_float, need->max_value);
  } else {
    save->SetAttributeValue(value_attr, value_float, need->max_value);
  }
}

// value_target is the character who acts, value_target2 the object acted on, and value_data the
// action. The order is given only when all three resolve.
void EventEffect::OrderCharacter() {
  Engine::SceneObject* who = value_target.GetTarget();
  Engine::SceneObject* what = value_target2.GetTarget();
  Character* character = who ? who->GetComponent<Character>() : nullptr;
  Interactable* interactable = what ? what->GetComponent<Interactable>() : nullptr;
  auto* action = dynamic_cast<ActionBasic*>(value_data);
  if (character && interactable && action) character->Order(action, interactable, false);
}

void EventEffect::MoveCharacter() {
  Engine::SceneObject* who = value_target.GetTarget();
  Character* character = who ? who->GetComponent<Character>() : nullptr;
  // The destination object is tested first, so a lost target does not send the character to a
  // position that belongs to nothing.
  if (character && value_target2.GetTarget()) character->MoveTo(value_target2.GetTargetPos(false));
}

void EventEffect::RunQuest() {
  QuestManager* quests = QuestManager::Get();
  auto* quest = dynamic_cast<QuestData*>(value_data);
  if (!quests || !quest) return;
  switch (type) {
    case NarrativeEffectType::StartQuest: quests->StartQuest(quest); break;
    case NarrativeEffectType::CancelQuest: quests->CancelQuest(quest); break;
    case NarrativeEffectType::CompleteQuest: quests->CompleteQuest(quest); break;
    case NarrativeEffectType::FailQuest: quests->FailQuest(quest); break;
    // Trigger sends only quest types here, so what remains is QuestProgress. With value_int 3, Set
    // passes 3 as the new progress and Add passes it as the step; target_id tells which progress
    // is meant.
    default:
      if (oper == NarrativeEffectOperator::Set) {
        quests->SetQuestProgress(quest, target_id, value_int);
      } else {
        quests->AddQuestProgress(quest, target_id, value_int);
      }
      break;
  }
}

void EventEffect::SetVariable() {
  SaveEventData* variables = SaveEventData::Get();
  if (!variables) return;
  const bool set = oper == NarrativeEffectOperator::Set;
  switch (type) {
    // With Add, a stored 5 and value_int -2 give 3, and a stored 2147483647 plus 1 gives
    // -2147483648.
    case NarrativeEffectType::SetCustomInt:
      // Added as the save's 32-bit counters wrap, without overflowing in C++.
      variables->SetCustomInt(
          target_id, set ? value_int
                         : static_cast<std::int32_t>(
                               static_cast<std::uint32_t>(variables->GetCustomInt(target_id)) +
                               static_cast<std::uint32_t>(value_int)));
      break;
    case NarrativeEffectType::SetCustomFloat:
      variables->SetCustomFloat(
          target_id, set ? value_float : variables->GetCustomFloat(target_id) + value_float);
      break;
    // Text has no sum, so the operator is ignored and the stored string is replaced.
    default: variables->SetCustomString(target_id, value_string); break;
  }
}

}  // namespace Vessaro::Events
