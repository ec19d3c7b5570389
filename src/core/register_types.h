#pragma once

namespace Vessaro {

/// Registers every described type of the colony simulation (core, world and units), so that
/// content can name them. The app calls it once, after the engine's, before content loads.
void RegisterColonyTypes();

}  // namespace Vessaro
