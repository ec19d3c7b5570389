#pragma once

namespace Vessaro {

/// Lets the colony's world objects reach the units: hit points and death of any damageable
/// object, the standing slots that characters hold, timed bonuses, walking orders and the towers'
/// range rings; and lets the scene controller re-create saved characters.
void WireUnits();

}  // namespace Vessaro
