/*
 * Enters the story's condition, effect, event and dialogue classes in the engine's global type
 * registry, each under a text name equal to its class name.
 */
#include "narrative/register_narrative_types.h"

#include "engine/content/schema.h"
#include "narrative/custom/custom_events.h"
#include "narrative/dialogue/dialogue_panel.h"
#include "narrative/events/event_condition.h"
#include "narrative/events/event_effect.h"
#include "narrative/events/event_manager.h"
#include "narrative/events/event_trigger.h"

namespace Vessaro {

void RegisterNarrativeTypes() {
  using namespace Events;
  // The names passed below are plain strings, apart from the C++ identifiers: renaming a class
  // leaves its registered name as it was until the string is changed too.
  auto& types = Engine::TypeRegistry::Global();

  // narrative/custom
  types.Register<CustomCondition>("CustomCondition");
  types.Register<CustomEffect>("CustomEffect");
  types.Register<EventsCustomConditions>("EventsCustomConditions");
  types.Register<EventsCustomEffects>("EventsCustomEffects");

  // narrative/dialogue
  types.Register<DialogueChoiceButton>("DialogueChoiceButton");
  types.Register<DialoguePanel>("DialoguePanel");

  // narrative/events
  types.Register<DialogueChoice>("DialogueChoice");
  types.Register<DialogueMessage>("DialogueMessage");
  types.Register<EventCondition>("EventCondition");
  types.Register<EventEffect>("EventEffect");
  types.Register<EventGroup>("EventGroup");
  types.Register<EventManager>("EventManager");
  types.Register<EventTrigger>("EventTrigger");
}

}  // namespace Vessaro
