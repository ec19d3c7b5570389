#pragma once

#include <cstdint>
#include <functional>

#include "core/save/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class SceneObject;
}  // namespace Engine

namespace Vessaro {

class CityData;
class ItemData;
class SoldierManager;

/// Carries the army, its loot and the home city from the colony to a battle and back. Its state
/// lives in static fields that outlive every scene and are never saved; the copy placed in each
/// colony and battle scene only shows or hides the hero's objects and settles the return.
class ArmyManager : public Engine::Component {
 public:
  /// The manager of the current scene; reads null once that scene is gone.
  static inline Engine::Handle<ArmyManager> instance;
  /// Loot gathered in battle: item -> quantity, in the order first gathered.
  static inline OrderedMap<ItemData*, int> loots;
  /// The army on the march: soldier item -> number of soldiers of that kind.
  static inline OrderedMap<ItemData*, int> soldiers;
  static inline CityData* targetCity = nullptr;
  /// The player's own city.
  static inline CityData* originCity = nullptr;
  /// An attack (conquest) rather than a raid.
  static inline bool isConquer = false;
  static inline bool isVictory = false;

  /// The hero's objects of this scene: shown in battle, hidden in the colony.
  Engine::Handle<Engine::SceneObject> playerComponents;
  /// The colony's soldiers; a battle scene has none.
  Engine::Handle<SoldierManager> soldierManager;

  static void Describe(Engine::Schema<ArmyManager>& schema);

  static ArmyManager* Get() { return instance.Get(); }

  /// Marches on a city: sets the target and moves the whole army stock into the army.
  void SetTargetCity(CityData* city);
  /// Takes every soldier out of the colony into the army and empties the saved army stock.
  void AddSoldiers();
  static void AddLoots(ItemData* item, int num);

  void OnEnterBattleGround() { EnablePlayer(); }
  void EnablePlayer();
  void DisablePlayer();
  void TogglePlayer();

  /// Settles the last march at a colony start: the target city, the survivors, the loot, the hero.
  void OnBackColony();
  void CollectSoldiers();
  void CollectLoots();

  /// Makes the city the home city of the game in memory; the next colony start records it.
  static void SetOriginCity(CityData* city);
  /// The home city as the game in memory should know it: the one chosen for this very game, or
  /// any when the game names none of its own yet; never a city of definitions no longer loaded.
  /// Read the home city through this.
  static CityData* OriginCityForRecord();

  /// The defence change of a won conquest: enough to take the city.
  static int ConquestDefenceChange(const CityData* city);

  /// Forgets the army, its loot and its target: another game has been loaded or begun, so what
  /// was on the march belongs to none of its cities.
  static void ForgetMarch();
  /// The battle is over and the army heads home to the game in memory now; a game loaded or
  /// begun before it arrives (after a retreat to the start menu) does not receive it.
  static void BeginReturn();

  /// Fills the game core's army seams. A colony scene whose game names no home city yet plays
  /// the city of that scene. Called once.
  static void Link();

  /// What the army asks of the hero and the loot panel of the scene. An entry left empty does
  /// nothing, so a scene without that part still runs.
  struct Links {
    /// The hero counts as alive again.
    std::function<void()> player_reborn;
    /// Offers the gathered loot; false when the scene has no loot panel.
    std::function<bool()> show_loot_panel;
  };
  static Links& links();

 protected:
  void OnCreate() override;

 private:
  SoldierManager* Soldiers();

  /// The game in memory when the army marched and when the home city was last chosen.
  static inline std::uint64_t march_record_ = 0;
  static inline std::uint64_t origin_record_ = 0;
  static inline bool returning_ = false;
  /// The game in memory when the army headed home.
  static inline std::uint64_t return_record_ = 0;
};

}  // namespace Vessaro
