#pragma once

#include <functional>
#include <vector>

namespace Engine {
class Object;
class SceneObject;
}  // namespace Engine

namespace Vessaro {

class SoldierItemData;
class Team;

/// What the battle music and the sandbox ask of the battle scene's controller. The controller
/// fills these while it lives and empties them when it goes; an entry left empty stands for a
/// scene without one, where the music stays at its opening and the sandbox adds nobody.
struct BattleLinks {
  /// The controller of the current scene exists.
  std::function<bool()> present;
  /// Companions ÷ enemies, as the controller last reckoned it.
  std::function<float()> advantage;
  /// Adds the listeners to the controller's victory and defeat events, for the owner.
  std::function<void(const Engine::Object& owner, std::function<void()> victory,
                     std::function<void()> defeat)>
      listen_outcome;
  /// Removes the owner's listeners of both events.
  std::function<void(const Engine::Object& owner)> unlisten_outcome;
  /// The living soldiers of both sides together.
  std::function<int()> soldier_count;
  /// The sandbox spawn: `num` soldiers of kinds drawn from the list, in row `row` of the side's
  /// anchor, counted into the side, with their brains started.
  std::function<std::vector<Engine::SceneObject*>(const std::vector<SoldierItemData*>& kinds,
                                                  Team& team, int num, int row)>
      init_soldiers;

  /// Shows the retreat screen.
  std::function<void()> show_retreat_ui;

  static BattleLinks& Get();
  bool Present() const { return present && present(); }
};

}  // namespace Vessaro
