/*
 * Shifts the needs of all recorded colonists, wherever they stand, by writing straight to their
 * save records. On the first frame the authored needs are swapped for the game mode's own rules.
 * Each unpaused update then works out a rate for each need, adds the idle penalty from
 * MouseStopCost and applies the scaled result.
 */
#include "world/housing/faith_architecture.h"

#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/modes/pattern_manager.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "world/buildings/construction.h"
#include "world/objects/world_links.h"

using Vessaro::AttributeData;

void FaithArchitecture::Describe(Engine::Schema<FaithArchitecture>& schema) {
  schema.Field("attributes", &FaithArchitecture::attributes)
      .Field("stop_timer", &FaithArchitecture::stop_timer);
}

void FaithArchitecture::OnFirstFrame() {
  const Vessaro::PatternManager* pattern = Vessaro::PatternManager::instance.Get();
  if (!pattern) return;
  for (AttributeData*& entry : attributes) {
    if (!entry) continue;
    // Matches by need type, the last match winning; an entry without a match keeps its authored
    // rule.
    for (AttributeData* rule : pattern->attributes) {
      if (rule && rule->type == entry->type) entry = rule;
    }
  }
}

// A left click or any key refills the timer; once it drops below zero the penalty applies until
// the next input.
float FaithArchitecture::MouseStopCost() {
  const Engine::Input& input = world().input();
  if (input.GetMouseButtonDown(Engine::MouseButton::Left) || input.AnyKey() || input.AnyKeyDown()) {
    stop_timer = kIdleSeconds;
    return 0;
  }
  stop_timer -= world().frame_time();
  return stop_timer < 0 ? kIdlePenalty : 0;
}

void FaithArchitecture::OnUpdate(float frame_time) {
  const Vessaro::TheGame* game = Vessaro::TheGame::Get();
  if (!game || game->IsPaused() || attributes.empty()) return;
  const Vessaro::WorldLinks& links = Vessaro::WorldLinks::Get();
  Vessaro::SaveData* save = Vessaro::SaveData::Get();
  const auto buildings = static_cast<float>(Vessaro::Construction::GetAll().Count());
  for (const AttributeData* need : attributes) {
    if (!need) continue;
    // The threshold is a floor for the base rate: with a floor of -5, -6 becomes -5, while -2 with
    // -0.1 for each of 10 buildings becomes -3.
    const float rate = need->value_per_hour < need->value_per_hour_threshold
                           ? need->value_per_hour_threshold
                           : need->value_per_hour + need->value_per_hour_extra_factory * buildings;
    const float penalty = MouseStopCost();
    // A rate of -3 at speed 2 over a frame of 0.5 gives -0.3, or -2.3 with the idle penalty.
    const float amount = frame_time * (game->GetGameTimeSpeed() * (rate + penalty)) / kStrength;
    if (!save || !links.colonists) continue;
    for (Engine::SceneObject* colonist : links.colonists()) {
      const Vessaro::UniqueID* id = colonist->GetComponent<Vessaro::UniqueID>();
      if (!id || !save->HasColonist(id->uid)) continue;
      save->GetColonist(id->uid).AddAttributeValue(need->type, amount, need->max_value);
    }
  }
}
