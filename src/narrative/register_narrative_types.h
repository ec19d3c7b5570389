#pragma once

namespace Vessaro {

/// Registers the types of the story and the dialogue box.
void RegisterNarrativeTypes();

}  // namespace Vessaro
