#pragma once

#include "app/options.h"

namespace Vessaro {

/// Wires the engine and the game together and runs the main loop; returns the exit code.
int RunApplication(const AppOptions& options);

/// The longest frame the simulation is given: a long stall is cut to this.
inline constexpr float kMaxFrameTime = 0.1f;

}  // namespace Vessaro
