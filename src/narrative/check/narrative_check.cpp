#include "narrative/check/narrative_check.h"

namespace Vessaro::Events {

void CheckNarrative(Engine::ContentDatabase&) {}

}  // namespace Vessaro::Events
