#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class Dropdown;
class TextField;
namespace Actors {
class AIBrain;
}
}  // namespace Engine

namespace Vessaro {
class SoldierItemData;
class Team;
}  // namespace Vessaro

// The sandbox stands outside the game's namespace, beside the battle controller it spawns
// through.

/// The sandbox battle's screen: the player picks a side and a troop type, types a number, adds
/// that many soldiers, repeats, then starts every soldier added since the last start.
class CustomBattle : public Engine::Component {
 public:
  Engine::Handle<Engine::TextField> inputField;
  /// 0 infantry, 1 archers, 2 cavalry, 3 horse archers.
  Engine::Handle<Engine::Dropdown> troopType;
  /// 0 the player's side, 1 the enemy side.
  Engine::Handle<Engine::Dropdown> teamSelected;
  std::vector<Vessaro::SoldierItemData*> infantries;
  std::vector<Vessaro::SoldierItemData*> archers;
  std::vector<Vessaro::SoldierItemData*> cavalries;
  std::vector<Vessaro::SoldierItemData*> harchers;
  /// Most soldiers one add may request.
  int onceAddMax = 100;
  /// Soldiers on the field above which an add asks for confirmation.
  int maxBattlefieldScale = 100;
  /// The confirmation popup; holds a child button "Conform".
  Engine::Handle<Engine::SceneObject> AddWarning;
  Engine::Handle<Engine::Button> confirmAdd_buttun;
  Vessaro::Team* team = nullptr;
  std::vector<Vessaro::SoldierItemData*> Soldiers;
  std::vector<Engine::Handle<Engine::Actors::AIBrain>> addedBrains;
  int num = 0;
  int companionSpawnPosIndex = 0;
  int enemySpawnPosIndex = 0;

  static constexpr int kRowStep = 5;
  static constexpr const char* kExitScene = "StartGame";

  static void Describe(Engine::Schema<CustomBattle>& schema);

  void OnInputNumValueChanged(const std::string& text);
  static int StringToValue(const std::string& str);
  void OnClickAdd();
  void OnClickExit();
  /// Closes the confirmation popup without adding.
  void CancelAdd();
  static void ReStartAIBrian(Engine::Actors::AIBrain* brain);
  static void ReStartAIBrains(std::vector<Engine::Handle<Engine::Actors::AIBrain>>& brains);
  void ReStartAIBrains();
  void ResetSoldierSpawnPosIndex();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;

 private:
  /// The row of the next add for the chosen side, moving that side's next row back.
  int TakeRow();
  const std::vector<Vessaro::SoldierItemData*>& KindsOfTroopType() const;
};
