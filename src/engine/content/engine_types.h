#pragma once

namespace Engine {

/// Registers the engine's own described types with the global type registry, so that content can
/// name them. Each tier of the game has a RegisterTypes() of its own; the app calls them all once,
/// before any content loads.
void RegisterEngineTypes();

}  // namespace Engine
