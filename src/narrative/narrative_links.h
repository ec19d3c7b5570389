#pragma once

#include <functional>

namespace Engine {
class SceneObject;
template <typename... Args>
class Event;
}  // namespace Engine

namespace Vessaro::Events {

/// What the story asks of parts of the game that stand above or beside it: the army and the
/// raiders, and the novice guide. An empty entry answers with its fallback.
struct NarrativeLinks {
  /// The number of living soldiers; 0 when unset.
  std::function<int()> count_soldiers;
  /// The number of living enemies in the colony; unset, the active objects tagged "Enemy".
  std::function<int()> count_enemies;
  /// The event raised when the novice guide behind a tip panel ends; null when unknown.
  std::function<Engine::Event<>*(Engine::SceneObject& tip_panel)> guide_finished;

  static NarrativeLinks& Get() {
    static NarrativeLinks links;
    return links;
  }
};

}  // namespace Vessaro::Events
