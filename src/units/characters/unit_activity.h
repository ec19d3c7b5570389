#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>

#include "core/save/save_records.h"
#include "engine/content/references.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "world/interaction/interactable.h"

/// What colonists and soldiers do alike with their character and their save record: the saved
/// rotation, the order sounds, the Shift queueing, and writing and resuming their activity.
namespace Vessaro::UnitActivity {

/// A unit saved before its first unpaused frame holds an all-zero rotation: read as none.
glm::quat SavedRotation(const QuaternionData& rot);
/// Makes a unit from its template in the current scene and gives it the uid; null without a
/// template, content or scene.
Engine::SceneObject* Instantiate(const Engine::TemplateRef& source, const glm::vec3& pos,
                                 const glm::quat& rot, const std::string& id);
/// Plays an order or selection sound on a channel at the units' volume, with priority.
void PlayOrderSound(std::string_view channel, const Engine::SoundRef& sound);
bool HoldingShift();

/// Writes the unit's current or next action, its target, its automatic work and its walk target
/// into the record (`action`, `target`, `work`, `tpos`).
template <typename Record>
void WriteActivity(Record& record, const Character* character, std::string_view work_id) {
  ActionBasic* action = character ? character->GetAction() : nullptr;
  record.action = action ? action->id : std::string();
  record.work = std::string(work_id);
  Interactable* target = character ? character->GetActionTarget() : nullptr;
  record.target = target ? target->UID() : std::string();
  if (character) record.tpos = Vector3Data(character->GetMoveTargetPos());
}

/// The saved action's target; an empty id names none, never the first object without an id.
template <typename Record>
Interactable* SavedTarget(const Record& record) {
  const std::string target_id = record.target.value_or("");
  return target_id.empty() ? nullptr : Interactable::Get(target_id);
}

/// An idle unit walks on to its saved walk target when that lies over half a unit away.
template <typename Record>
void ResumeWalk(const Record& record, Character& character) {
  const glm::vec3 saved = record.tpos.ToVector();
  if (character.IsIdle() && glm::distance(saved, character.object().transform().position()) > 0.5f)
    character.MoveTo(saved);
}

}  // namespace Vessaro::UnitActivity
