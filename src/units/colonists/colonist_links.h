#pragma once

namespace Vessaro {

/// Answers the characters', the definitions' and the scene controller's questions about colonists
/// from the live colonists, and re-creates saved colonists when a scene loads.
void LinkColonists();

}  // namespace Vessaro
