#pragma once

namespace Vessaro {

/// Registers every described type of the screens and what stands on the colony (ui, narrative,
/// campaign, online), so that content can name them. The app calls it once, after the colony's.
void RegisterGameTypes();

}  // namespace Vessaro
