/*
 * Gives the base action neutral steps, so a derived kind overrides just those it needs, and fills
 * the shared list that both forms of Get search. Lookups find nothing until Load has run.
 */
#include "units/actions/action_basic.h"

#include "core/definitions/definition_source.h"
#include "engine/content/schema.h"

namespace Vessaro {

void ActionBasic::Describe(Engine::Schema<ActionBasic>& schema) {
  schema.Field("id", &ActionBasic::id);
}

void ActionBasic::StartAction(Character&, Interactable*) {}
void ActionBasic::StopAction(Character&, Interactable*) {}
void ActionBasic::UpdateAction(Character&, Interactable*) {}
void ActionBasic::TriggerAction(Character&, Interactable*, const std::string&) {}
bool ActionBasic::CanDoAction(Character&, Interactable*) { return true; }

// Replaces the whole list, so a second load does not add to the first.
void ActionBasic::Load(std::string_view folder) { list = ReadDefinitionsOf<ActionBasic>(folder); }

ActionBasic* ActionBasic::Get(std::string_view action_id) { return FindById(list, action_id); }

}  // namespace Vessaro
