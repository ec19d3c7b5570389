#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/content/call_list.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class Slider;
class SceneObject;
}  // namespace Engine

namespace Vessaro {
class CityData;
class ItemData;
class SoldierItemData;
class Team;
}  // namespace Vessaro

class SoldierState;

/// Runs a battle scene: it spawns the target city's defenders and the army on the march, sends
/// both sides to their spawn points, watches for the end of the battle after its opening, and
/// carries out the end screens' choices.
class BattleManager : public Engine::Component {
 public:
  static constexpr float OpeningSeconds = 5;

  static inline Engine::Handle<BattleManager> instance;
  static BattleManager* Instance() { return instance.Get(); }

  Vessaro::ItemData* loot = nullptr;
  Engine::Handle<Engine::SceneObject> enemySpawnPos;
  Engine::Handle<Engine::SceneObject> playerSpawnPos;
  Engine::Handle<Engine::SceneObject> victoryUI, defeatUI, retreatUI;
  Vessaro::CityData* city = nullptr;
  /// The living soldiers of the army and of the defenders.
  std::vector<Engine::Handle<Engine::SceneObject>> Companions;
  std::vector<Engine::Handle<Engine::SceneObject>> Enemies;
  /// Raised whenever a soldier is added or dies; the content's calls run after the listeners.
  Engine::Event<> OnSoliderNumChanged;
  Engine::Event<> OnVictory, OnDefeat;
  Engine::CallList onSoliderNumChanged, onVictory, onDefeat;
  /// The warning banner, played from the start by `ShowWarning`, and its text.
  Engine::Handle<Engine::SceneObject> warning;
  Engine::Handle<Engine::Label> warning_text;

  static void Describe(Engine::Schema<BattleManager>& schema);

  float advantage() const { return advantage_; }
  float BattleTime() const { return battleTime_; }

  void InitDefendWarriors();
  void InitAttackWarriors();
  /// Spawns `num` fighters of the kind for the side in row `localZ` of its spawn anchor; empty
  /// for no kind or no number. `soldierState` receives the state of the last one spawned.
  std::vector<Engine::SceneObject*> InitSoldiers(Vessaro::SoldierItemData* soldier,
                                                 Vessaro::Team& team, int num, int localZ,
                                                 SoldierState*& soldierState);
  /// The same with each fighter's kind drawn from the list; their brains start at once.
  std::vector<Engine::SceneObject*> InitSoldiers(
      const std::vector<Vessaro::SoldierItemData*>& soldiers, Vessaro::Team& team, int num,
      int localZ, SoldierState*& soldierState);
  void RestFormation(Vessaro::Team& team, const glm::vec3& position, const glm::vec3& direction);
  void BattleUpdate();
  void CheckAdvantage();

  void ShowVictoryUI();
  void ShowDefeatUI();
  void ShowRetreatUI();
  void CancelRetreatUI();
  void OnBattleVictory();
  void OnBattleDefeat();
  void OnClickViewAD();
  void OnFinishedRewardAD();
  void OnButtonRetreat();
  void ShowWarning(const std::string& text);

  /// Tells the stats panel and everyone listening that a side's strength changed.
  void RaiseSoliderNumChanged();
  /// Takes a fallen fighter off its side's list; false when it was on neither.
  bool RemoveFallen(const Engine::SceneObject& soldier);
  /// The army heads home: the battle's outcome is recorded, and whoever falls on the field while
  /// the next scene loads no longer leaves the army.
  bool Settled() const { return settled_; }

 protected:
  void OnCreate() override;
  /// Fills the links by which the battle music and the sandbox reach this controller.
  void LinkMusicAndSandbox();
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDisable() override;

 private:
  std::vector<Engine::SceneObject*> SpawnRow(Vessaro::Team& team, int num, int localZ,
                                             SoldierState*& soldierState, bool startAtOnce,
                                             const std::vector<Vessaro::SoldierItemData*>& kinds);
  Engine::SceneObject* AnchorOf(const Vessaro::Team& team) const;
  void ShowPointer(bool shown);
  void ReturnHome(const std::string& fallback);

  float advantage_ = 1;
  float battleTime_ = 0;
  bool settled_ = false;
};

/// The fate of one spawned soldier: its death is counted once, off its side and off the army, and
/// its body is removed a little later.
class SoldierState : public Engine::Component {
 public:
  /// The army's soldier kind of this fighter; none for defenders.
  Vessaro::ItemData* soliderInfo = nullptr;
  float waitToDestroy = 5;

  static void Describe(Engine::Schema<SoldierState>& schema);

  bool IsDeath() const { return isDeath_; }
  void OnDeathState();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool isDeath_ = false;
};

/// Whether the hero of the battle has fallen.
class PlayerState : public Engine::Component {
 public:
  static inline Engine::Handle<PlayerState> instance;
  static PlayerState* Get() { return instance.Get(); }

  bool isDead = false;

  static void Describe(Engine::Schema<PlayerState>& schema);

  void PlayerDead() { isDead = true; }
  void PlayerReborn() { isDead = false; }
  bool IsPlayerDead() const { return isDead; }

 protected:
  void OnCreate() override { instance = this; }
};

/// The battle screen's strength bar: the army's share of all fighters, and both counts.
class SoldiersStatsUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Slider> slider;
  Engine::Handle<Engine::Label> companionsText, enemiesText;
  Engine::Handle<Engine::SceneObject> soldierStats;

  static void Describe(Engine::Schema<SoldiersStatsUI>& schema);

  void UpdateStatUI();

 protected:
  void OnCreate() override;
};

namespace Vessaro {
/// Fills the army's and the rewarded videos' seams with the battle scene's hero and banner.
void LinkBattleScene();
}  // namespace Vessaro
