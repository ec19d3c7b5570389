/*
 * Runs the story's game-specific test and actions, chiefly those around an enemy wave. One effect
 * writes a copy of the save to a side file, the next empties and switches off the zones and sends
 * colonists to a flag, and a later one puts zones and work back. Worker quotas wait in the running
 * save under each zone's uid, while the colonists' earlier actions come from the side file. The
 * copy therefore has to be written before the gathering, or it would not hold the work from before
 * it.
 */
#include "narrative/custom/custom_events.h"

#include "core/definitions/custom_datas.h"
#include "core/definitions/the_data.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "core/save/save_system.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "ui/hud/message_panel.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/needs/colonist_attribute.h"
#include "world/housing/pioneer_flag.h"
#include "world/interaction/interactable.h"
#include "world/workshops/workable.h"
#include "world/zones/zone.h"

namespace Vessaro::Events {
namespace {

/// The zones of the running colony with what the story needs of them; template prototypes, which
/// are registered too, are left out.
std::vector<Zone*> ColonyZones() {
  std::vector<Zone*> zones;
  const Engine::World* world = Engine::World::Current();
  for (Zone* zone : Zone::zone_list.Snapshot()) {
    // The callers use workable and uid without testing them, so a zone lacking either part has to
    // be dropped here.
    if (&zone->object().world() != world || !zone->workable || !zone->uid) continue;
    zones.push_back(zone);
  }
  return zones;
}

}  // namespace

// Nothing is described: inited is run-time state that StartOnce sets.
void CustomCondition::Describe(Engine::Schema<CustomCondition>&) {}

void CustomEffect::Describe(Engine::Schema<CustomEffect>&) {}

void EventsCustomConditions::Describe(Engine::Schema<EventsCustomConditions>& schema) {
  schema.Base<CustomCondition>().Field("custom_condition_type",
                                       &EventsCustomConditions::custom_condition_type);
}

// A type other than the environment test counts as met. The draw is new on each call, so two calls
// in a row can disagree.
bool EventsCustomConditions::IsMet() {
  if (custom_condition_type != CustomConditionType::EnviromentValuePositiveProbability) return true;
  const SaveData* save = SaveData::Get();
  const std::int32_t environment = save ? save->GetCustomInt(CustomDatas::ENVIRONMENT_VALUE) : 0;
  // A value of 0, also used without a save, lies below every draw and is met; 10 is met by draws
  // from 11 up; 20 or more is not met.
  return environment < Engine::Random::Shared().Range(1, 20);
}

// Constructor and destructor are defined here because the header only forward-declares SaveData,
// and unique_ptr needs the complete type to delete it.
EventsCustomEffects::EventsCustomEffects() = default;
EventsCustomEffects::~EventsCustomEffects() = default;

void EventsCustomEffects::Describe(Engine::Schema<EventsCustomEffects>& schema) {
  schema.Base<CustomEffect>().Field("custom_effect_type", &EventsCustomEffects::custom_effect_type);
}

void EventsCustomEffects::DoEffect() {
  switch (custom_effect_type) {
    // Moves nobody: it only writes the copy that AssignColonists loads later.
    case CustomEffectType::GatherColonistsDelay: SaveSnapshot(); break;
    case CustomEffectType::GatherColonists: GatherColonists(); break;
    case CustomEffectType::AssignColonists: AssignColonists(); break;
    case CustomEffectType::ColonistEnemyVictory: OnColonistEnemyVictory(); break;
    case CustomEffectType::None: break;
  }
}

void EventsCustomEffects::SaveSnapshot() {
  // Written beside the game, not as it: the running game keeps its own name and last save.
  if (const SaveData* save = SaveData::Get()) SaveSystem::SaveFile(temp_effect_save_file, *save);
}

void EventsCustomEffects::GatherColonists() {
  SaveData* save = SaveData::Get();
  for (Zone* zone : ColonyZones()) {
    // A wave that starts again after a load finds the zones emptied already: the quotas kept
    // from before it stay.
    const std::string& key = zone->uid->uid;
    // The quota has to be stored before the next line sets the workers to 0, or the emptied amount
    // would be kept.
    if (save && !save->HasCustomInt(key)) save->SetCustomInt(key, zone->workable->workers);
    zone->workable->SetWorkerAmount(0);
    zone->object().SetActive(false);
  }
  Engine::Random& random = Engine::Random::Shared();
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    Character* character = colonist->GetCharacter();
    const glm::vec3 position = colonist->object().transform().position();
    PioneerFlag* flag = PioneerFlag::GetNearest(position, kFlagSearchRange);
    // Stopping comes before the flag tests, so a living colonist beyond the flag's range drops his
    // action too.
    if (character && !colonist->IsDead()) character->StopAction();
    if (!flag || !flag->GetInteractable() || !character) continue;
    const glm::vec3 rally = flag->object().transform().position();
    if (glm::distance(position, rally) > static_cast<float>(flag->range)) continue;
    // Whole-number offsets spread the targets around the flag: with a = -2 and b = 1, a flag at
    // (10, 0, 5) gives (8, 0, 6).
    const int a = random.Range(-2, 2);
    const int b = random.Range(-2, 2);
    character->OrderMoveTo(rally + glm::vec3(static_cast<float>(a), 0, static_cast<float>(b)));
  }
}

void EventsCustomEffects::AssignColonists() {
  RestoreZones();
  // The loaded copy serves only to look up each colonist's earlier actions by UID.
  save_data = SaveSystem::LoadFile(temp_effect_save_file);
  if (!save_data) return;
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    colonist->ResumeActions(save_data->GetColonist(colonist->UID()));
  }
  save_data.reset();
}

void EventsCustomEffects::RestoreZones() {
  // The zones come back with their quotas even when the copy of the colony cannot be read; only
  // the colonists' work then stays as it is.
  SaveData* save = SaveData::Get();
  for (Zone* zone : ColonyZones()) {
    const std::string& key = zone->uid->uid;
    zone->workable->SetWorkerAmount(save ? save->GetCustomInt(key) : 0);
    // GatherColonists does not overwrite a key it finds, so the key must go for the next wave to
    // store a fresh quota.
    if (save) save->RemoveCustomInt(key);
    zone->object().SetActive(true);
  }
}

void EventsCustomEffects::OnColonistEnemyVictory() {
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    if (ColonistAttribute* attributes = colonist->GetAttributes())
      attributes->AddAttribute(AttributeType::Happiness, kVictoryHappiness);
  }
  MessagePanel* feed = MessagePanel::Get();
  if (!feed) return;
  // Both texts spell out the amount, so a change of kVictoryHappiness has to be made in them too.
  const bool chinese = TheData::getLanguageCode() == "zh";
  feed->SetMessageData(chinese ? std::string("成功击败敌人，所有村民幸福值+2!")
                               : std::string("Successfully defeated the enemy, all villagers "
                                             "have 2 more happiness points!"),
                       MessageType::Diplomacy);
}

}  // namespace Vessaro::Events
