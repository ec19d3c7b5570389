#pragma once

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

// Properties named like their own types (a division's team, a team's divisions, a division's
// formation) are read through `Get<Name>()`.

namespace Vessaro {

class SoldierAgent;
class Formation;
class Team;
enum class FormationType;

enum class TeamEnum { Default = 0, Team1 = 1, Team2 = 2, AllyTeam = 3 };

enum class Divisions {
  Infantry = 0,
  Archer = 1,
  Cavalry = 2,
  HorseArcher = 3,
  FifthGroup = 4,
  SixthGroup = 5,
  SeventhGroup = 6,
  EighthGroup = 7,
  NinthGroup = 8
};

enum class Commands {
  Stop = 0,
  AttackFocusedEnemy = 1,
  GotToPoint = 2,
  FollowLeader = 3,
  Charge = 4
};

/// Physics layers of the battle scene.
namespace BattleLayers {
inline constexpr int Default = 0;
inline constexpr int Floor = 9;
inline constexpr int Character = 10;
inline constexpr int CharacterMount = 11;
inline constexpr int Animal = 20;
inline constexpr int Enemy = 23;
inline constexpr int EnemyMount = 24;
inline constexpr int Item = 30;
}  // namespace BattleLayers

/// One of the nine divisions of a side: its members, its command and its formation.
class Division {
 public:
  static constexpr std::string_view str_Infantry = "Infantry";
  static constexpr std::string_view str_Archer = "Archer";
  static constexpr std::string_view str_Cavalry = "Cavalry";
  static constexpr std::string_view str_HorseArcher = "Harcher";

  Division(Team& team, int divisionID);
  Division(Team& team, int divisionID, std::string name);
  ~Division();
  Division(const Division&) = delete;
  Division& operator=(const Division&) = delete;

  bool IsListening() const { return isListening; }
  void SetIsListening(bool listening);
  Team& GetTeam() const { return *team_; }
  int ID() const { return id_; }
  const std::string& Name() const { return name_; }
  Commands Command() const { return currentCommand; }
  void SetCommand(Commands command);
  Formation& GetFormation() const { return *formation_; }
  const std::vector<Engine::Handle<SoldierAgent>>& Soldiers() const { return soldiers_; }
  bool Contains(const SoldierAgent* soldier) const;
  bool HasSetDestination() const { return hasSetDestination; }

  /// Raised with the new command; every member's handler listens.
  Engine::Event<Commands> OnCommandChanged;

  void AddSolider(SoldierAgent* soldier);
  void RemoveSolider(SoldierAgent* soldier);
  /// Moves the formation; under one command a division takes one destination.
  void SetDestination(const glm::vec3& destination, const glm::vec3& direction);
  void SetSpace(float space);
  void SetTarget(Engine::SceneObject* target);
  FormationType GetFormationType() const;
  void SetFormationType(FormationType type);

  static std::string GetEnumDescription(Commands value);
  static std::string GetEnumDescription(FormationType value);
  static std::string GetEnumDescription(Divisions value);

 private:
  void Init(float space, float stop_distance);

  bool isListening = true;
  Team* team_;
  int id_;
  std::string name_;
  Commands currentCommand = Commands::Stop;
  bool hasSetDestination = false;
  std::unique_ptr<Formation> formation_;
  std::vector<Engine::Handle<SoldierAgent>> soldiers_;
};

/// A side of a battle. The four sides live for the whole process (see `Teams`).
class Team {
 public:
  static constexpr int divisionNum = 9;
  /// The side of the player's own character.
  static Team*& PlayerTeam();
  /// Every side created, in creation order.
  static std::vector<Team*>& TeamList();

  Team(int teamID, std::string name, int teamLayer, int mountLayer, std::vector<Team*> allyTeams,
       std::vector<Team*> enemyTeams, int enemyLayerMask);
  Team(const Team&) = delete;
  Team& operator=(const Team&) = delete;

  int TeamID() const { return teamID_; }
  const std::string& Name() const { return name_; }
  int TeamLayer() const { return teamLayer_; }
  int MountLayer() const { return mountLayer_; }
  std::vector<Team*> EnemyTeams;
  std::vector<Team*> AllyTeams;
  int EnemiesLayerMask() const { return enemiesLayerMask_; }
  Division& GetDivision(int index) { return *divisions_[static_cast<std::size_t>(index)]; }
  const std::array<std::unique_ptr<Division>, divisionNum>& GetDivisions() const {
    return divisions_;
  }

  /// Raised with this side when it loses its leader.
  Engine::Event<Team&> OnLeaderNull;

  SoldierAgent* Leader() const { return leader_.Get(); }
  void SetLeader(SoldierAgent* agent);
  int Morale() const { return morale_; }
  void SetMorale(int morale);
  bool IsAllListening = true;
  /// The living humanoid fighters of this side.
  const std::vector<Engine::Handle<SoldierAgent>>& Soldiers() const { return soldiers_; }
  bool HasSoldier(const SoldierAgent* agent) const;

  void OnTeamLeaderDead();
  void AddSoldier(SoldierAgent* agent);
  void RemoveSoldier(SoldierAgent* agent);
  /// Every listening division takes the command.
  void SetCommand(Commands command);
  /// That division takes the command, listening or not; other indices change nothing.
  void SetCommand(int division, Commands command);

 private:
  int teamID_;
  std::string name_;
  int teamLayer_;
  int mountLayer_;
  int enemiesLayerMask_;
  std::array<std::unique_ptr<Division>, divisionNum> divisions_;
  Engine::Handle<SoldierAgent> leader_;
  int morale_ = 100;
  std::vector<Engine::Handle<SoldierAgent>> soldiers_;
};

/// The four sides, made once on first use.
class Teams {
 public:
  static Team& Default();
  static Team& Team1();
  static Team& Team2();
  static Team& AllyTeam();
  static Team* FromEnum(TeamEnum value);

  /// A living soldier drawn at random, trying at most as many times as the side has soldiers.
  static SoldierAgent* GetRandomAliveSoldier(Team& team, int times);
  /// A side with soldiers drawn at random from the list, by the same scheme.
  static Team* GetRandomValidTeam(const std::vector<Team*>& teams, int times);
  static bool IsLayerInMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
  }

  /// Returns every side's leader, flags, commands and formations to their first state, for a
  /// test that starts over; the members leave as their fighters are disabled.
  static void ResetForTests();
};

/// Appoints the leaders of the battle's sides and orders their charges.
class TeamAI : public Engine::Component {
 public:
  static inline Engine::Handle<TeamAI> instance;
  static TeamAI* Instance() { return instance.Get(); }

  float Interval = 0;
  float CurrentTime = 0;

  static void Describe(Engine::Schema<TeamAI>& schema);

  void AISetTeamLeader();
  void AISetDefaultCommand();
  void PlayerTeamCharge();
  void SetNewLeader(Team& team);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;

 private:
  std::vector<std::pair<Team*, Engine::SubscriptionId>> listening_;
};

}  // namespace Vessaro
