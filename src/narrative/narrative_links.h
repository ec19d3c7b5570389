#pragma once

#include <functional>

namespace Engine {
class SceneObject;
template <typename... Args>
class Event;
}  // namespace Engine

namespace Vessaro::Events {

/// What the story asks of the novice guide, which the guide fills. An empty entry answers with
/// its fallback.
struct NarrativeLinks {
  /// The event raised when the novice guide behind a tip panel ends; null when unknown.
  std::function<Engine::Event<>*(Engine::SceneObject& tip_panel)> guide_finished;

  static NarrativeLinks& Get() {
    static NarrativeLinks links;
    return links;
  }
};

}  // namespace Vessaro::Events
