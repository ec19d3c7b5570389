#pragma once

namespace Vessaro {

/// Answers the characters', the works', the definitions' and the world objects' questions about
/// soldiers, barracks and other characters from the live ones, and re-creates saved soldiers and
/// other characters when a scene loads.
void LinkSoldiers();

}  // namespace Vessaro
