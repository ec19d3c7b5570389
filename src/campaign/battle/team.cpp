/*
 * Runs the sides of a battle: who belongs to them, who leads them and what their divisions are
 * ordered to do. A command given to a side goes to its listening divisions, and each division
 * passes it to its members through an event and adjusts its formation. Losing a leader raises an
 * event on the side, which the AI component answers by drawing a new leader and ordering a charge.
 * The sides are process-wide objects built together on first use and listed in one shared registry
 * that the AI walks. Member lists hold handles, so an entry can outlive its fighter and is tested
 * before use.
 */
#include "campaign/battle/team.h"

#include <algorithm>

#include "campaign/battle/formation.h"
#include "campaign/battle/soldier_agent.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"

namespace Vessaro {

namespace {

// Compares squared lengths to avoid a root: 1e-10 means the points lie less than 0.00001 apart.
bool Same(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

// A null item would match an entry whose handle yields null, so the adding and removing methods
// reject null before they get here.
template <typename T>
bool ListHas(const std::vector<Engine::Handle<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == item; });
}

// Also sweeps out entries whose handle has gone empty, so one removal can shorten the list by more
// than one.
template <typename T>
void ListRemove(std::vector<Engine::Handle<T>>& list, const T* item) {
  std::erase_if(list, [&](const auto& h) { return !h || h.Get() == item; });
}

// The result is used directly as an index into a list of `count` entries, so callers rule out an
// empty list first.
int RandomIndex(std::size_t count) {
  return Engine::Random::Shared().Range(0, static_cast<int>(count));
}

}  // namespace

// Division

Division::Division(Team& team, int divisionID) : team_(&team), id_(divisionID) {
  // Divisions past the fourth are numbered from one: id 4 becomes "Class 5".
  switch (divisionID) {
    case 0: name_ = std::string(str_Infantry); break;
    case 1: name_ = std::string(str_Archer); break;
    case 2: name_ = std::string(str_Cavalry); break;
    case 3: name_ = std::string(str_HorseArcher); break;
    default: name_ = "Class " + std::to_string(divisionID + 1); break;
  }
  // The stop distance grows with the id and levels off at 4: ids 0 and 1 get 1, id 2 gets 2, id 3
  // gets 3, and ids 4 to 8 get 4.
  Init(2.0f, divisionID == 0 ? 1.0f : static_cast<float>(std::min(divisionID, 4)));
}

Division::Division(Team& team, int divisionID, std::string name)
    : team_(&team), id_(divisionID), name_(std::move(name)) {
  // The lower bound of 1 gives id 0 the same stop distance as in the other constructor; only the
  // spacing is tighter.
  Init(1.5f, static_cast<float>(std::clamp(divisionID, 1, 4)));
}

// The formation receives this division while it is still being constructed, so both constructors
// call this only after the team, id and name are set.
void Division::Init(float space, float stop_distance) {
  formation_ = std::make_unique<Formation>(*this, FormationType::Line, glm::vec3(0),
                                           glm::vec3(0, 0, 1), space);
  formation_->StopDistance = stop_distance;
}

// Defined here because the header only forward-declares Formation, and destroying the unique_ptr
// needs the complete type.
Division::~Division() = default;

bool Division::Contains(const SoldierAgent* soldier) const { return ListHas(soldiers_, soldier); }

void Division::SetIsListening(bool listening) {
  if (listening == isListening) return;
  isListening = listening;
  // Walks a copy, so a member that joins or leaves during the call cannot invalidate the loop.
  for (const auto& member : std::vector(soldiers_)) {
    if (member) member->SetIsListening(listening);
  }
}

// Members hear the command before the formation changes. Clearing the flag afterwards lets the new
// command take one destination; repeating the same command reopens it too.
void Division::SetCommand(Commands command) {
  currentCommand = command;
  OnCommandChanged.Raise(command);
  hasSetDestination = false;
  switch (command) {
    case Commands::AttackFocusedEnemy:
    // These two keep whatever target the formation has; the other commands clear it.
    case Commands::FollowLeader: break;
    case Commands::Stop:
    case Commands::GotToPoint: formation_->SetTarget(nullptr); break;
    case Commands::Charge:
      // A charge breaks up the formation. A later command does not restore the old shape; that
      // takes SetFormationType.
      if (formation_->Type() != FormationType::None) formation_->SetType(FormationType::None);
      formation_->SetTarget(nullptr);
      break;
  }
}

// The player is refused, so the player's character never takes orders as a division member. A
// newcomer takes over the division's listening flag but hears only commands raised after it joins.
void Division::AddSolider(SoldierAgent* soldier) {
  if (!soldier || soldier->IsPlayer() || Contains(soldier)) return;
  soldiers_.emplace_back(soldier);
  soldier->SetIsListening(isListening);
  auto& defaults = SoldierAgent::DefaultDivisionAIStates();
  // The default AI state is looked up by division id, with the first entry as the fallback: with
  // four entries, division 6 takes entry 0. An empty table leaves the soldier's state alone.
  if (defaults.size() > static_cast<std::size_t>(id_)) {
    soldier->DefaultAIState = defaults[static_cast<std::size_t>(id_)];
  } else if (!defaults.empty()) {
    soldier->DefaultAIState = defaults.front();
  }
  Engine::Handle<SoldierAgent> member(soldier);
  // The soldier is the subscription's key, which RemoveSolider needs to cancel it. The handler
  // holds a handle instead of the bare pointer, so a command raised after the fighter is gone does
  // nothing.
  OnCommandChanged.Subscribe(soldier, [member](Commands command) {
    if (member) member->OnCommandChanged(command);
  });
  formation_->AddAgent(soldier);
}

void Division::RemoveSolider(SoldierAgent* soldier) {
  if (!soldier || soldier->IsPlayer() || !Contains(soldier)) return;
  ListRemove(soldiers_, soldier);
  OnCommandChanged.Unsubscribe(soldier);
  formation_->RemoveAgent(soldier);
}

void Division::SetDestination(const glm::vec3& destination, const glm::vec3& direction) {
  if (hasSetDestination) return;
  // Asking for the place and facing already held does not use up the command's one destination.
  if (Same(formation_->Destination(), destination) && Same(formation_->Direction(), direction))
    return;
  hasSetDestination = true;
  formation_->SetDestination(destination);
  glm::vec3 used = direction;
  // A zero direction has no facing, so the formation keeps its present one, or faces +Z if that is
  // zero as well.
  if (glm::dot(used, used) < 1e-10f) used = formation_->Direction();
  if (glm::dot(used, used) < 1e-10f) used = glm::vec3(0, 0, 1);
  formation_->SetDirection(used);
}

void Division::SetSpace(float space) { formation_->SetSpace(space); }

void Division::SetTarget(Engine::SceneObject* target) { formation_->SetTarget(target); }

FormationType Division::GetFormationType() const { return formation_->Type(); }

void Division::SetFormationType(FormationType type) {
  if (type != formation_->Type()) formation_->SetType(type);
}

std::string Division::GetEnumDescription(Commands value) {
  switch (value) {
    case Commands::Stop: return "Stop";
    case Commands::AttackFocusedEnemy: return "Attack the Target";
    case Commands::GotToPoint: return "Go there";
    case Commands::FollowLeader: return "Follow Me";
    case Commands::Charge: return "Charge";
  }
  return std::to_string(static_cast<int>(value));
}

std::string Division::GetEnumDescription(FormationType value) {
  switch (value) {
    case FormationType::Line: return "Line Formation";
    case FormationType::Square: return "Square Formation";
    case FormationType::Wedge: return "Wedge Formation";
    case FormationType::Circle: return "Circle Formation";
    case FormationType::None: return "None Formation";
  }
  return std::to_string(static_cast<int>(value));
}

std::string Division::GetEnumDescription(Divisions value) {
  static constexpr const char* kNames[] = {"Infantry",     "Archer",      "Cavalry",
                                           "HorseArcher",  "FifthGroup",  "SixthGroup",
                                           "SeventhGroup", "EighthGroup", "NinthGroup"};
  const int index = static_cast<int>(value);
  return index >= 0 && index < 9 ? kNames[index] : std::to_string(index);
}

// Team

Team*& Team::PlayerTeam() {
  // Returns a reference to the pointer itself, so a caller can assign another side. The first call
  // also builds the four sides.
  static Team* player = &Teams::Team1();
  return player;
}

std::vector<Team*>& Team::TeamList() {
  // Reading the list does not create the sides; it stays empty until a Team is constructed, which
  // the Teams accessors bring about.
  static std::vector<Team*> list;
  return list;
}

Team::Team(int teamID, std::string name, int teamLayer, int mountLayer,
           std::vector<Team*> allyTeams, std::vector<Team*> enemyTeams, int enemyLayerMask)
    : EnemyTeams(std::move(enemyTeams)),
      AllyTeams(std::move(allyTeams)),
      teamID_(teamID),
      name_(std::move(name)),
      teamLayer_(teamLayer),
      mountLayer_(mountLayer),
      enemiesLayerMask_(enemyLayerMask) {
  for (int i = 0; i < divisionNum; ++i)
    divisions_[static_cast<std::size_t>(i)] = std::make_unique<Division>(*this, i);
  auto& list = TeamList();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

// The new leader is stored before SetIsLeader runs, so code reached from there already sees it.
// Passing null raises OnLeaderNull at once, and a listener may appoint a successor inside that
// call, so the side can have a leader again when this returns.
void Team::SetLeader(SoldierAgent* agent) {
  leader_ = agent;
  if (agent) {
    if (!agent->IsLeader()) agent->SetIsLeader(true);
    morale_ = std::clamp(morale_, 0, 100);
  } else {
    OnLeaderNull.Raise(*this);
  }
}

void Team::SetMorale(int morale) { morale_ = std::clamp(morale, 0, 100); }

void Team::OnTeamLeaderDead() {
  SetLeader(nullptr);
  morale_ = std::clamp(morale_, 0, 100);
}

bool Team::HasSoldier(const SoldierAgent* agent) const { return ListHas(soldiers_, agent); }

// The agent must already report this side as its team, or the call is ignored. RemoveSoldier has
// the same condition, so take a fighter out before changing its team.
void Team::AddSoldier(SoldierAgent* agent) {
  if (!agent || &agent->GetTeam() != this || HasSoldier(agent)) return;
  soldiers_.emplace_back(agent);
}

void Team::RemoveSoldier(SoldierAgent* agent) {
  if (!agent || &agent->GetTeam() != this) return;
  ListRemove(soldiers_, agent);
}

void Team::SetCommand(Commands command) {
  for (auto& division : divisions_) {
    if (division->IsListening()) division->SetCommand(command);
  }
}

void Team::SetCommand(int division, Commands command) {
  if (division < 0 || division >= divisionNum) return;
  divisions_[static_cast<std::size_t>(division)]->SetCommand(command);
}

// Teams

namespace {

struct AllTeams {
  std::unique_ptr<Team> defaults, team1, team2, ally;
  // The sides refer to one another, so all are built with empty lists and linked afterwards.
  // Creation order is also the order of TeamList. Enemy masks hold just the character layer:
  // Team1's mask contains layer 23 but not the mount layer 24.
  AllTeams() {
    using namespace BattleLayers;
    const int enemy_mask = 1 << Enemy;
    const int own_mask = 1 << Character;
    defaults = std::make_unique<Team>(0, "Default", Animal, Animal, std::vector<Team*>{},
                                      std::vector<Team*>{}, 0);
    team1 = std::make_unique<Team>(1, "Team1", Character, CharacterMount, std::vector<Team*>{},
                                   std::vector<Team*>{}, enemy_mask);
    team2 = std::make_unique<Team>(2, "Team2", Enemy, EnemyMount, std::vector<Team*>{},
                                   std::vector<Team*>{}, own_mask);
    ally = std::make_unique<Team>(3, "AllyTeam", Character, CharacterMount, std::vector<Team*>{},
                                  std::vector<Team*>{}, enemy_mask);
    team1->AllyTeams = {ally.get()};
    team1->EnemyTeams = {team2.get()};
    team2->EnemyTeams = {team1.get(), ally.get()};
    ally->AllyTeams = {team1.get()};
    ally->EnemyTeams = {team2.get()};
  }
};

AllTeams& All() {
  // Built on the first call. Nothing that runs during this construction may use the Teams
  // accessors, because re-entering a static's initialisation is undefined.
  static AllTeams teams;
  return teams;
}

}  // namespace

Team& Teams::Default() { return *All().defaults; }
Team& Teams::Team1() { return *All().team1; }
Team& Teams::Team2() { return *All().team2; }
Team& Teams::AllyTeam() { return *All().ally; }

Team* Teams::FromEnum(TeamEnum value) {
  switch (value) {
    case TeamEnum::Default: return &Default();
    case TeamEnum::Team1: return &Team1();
    case TeamEnum::Team2: return &Team2();
    case TeamEnum::AllyTeam: return &AllyTeam();
  }
  return nullptr;
}

// `times` counts tries already spent, so 0 allows as many draws as there are soldiers. Draws can
// repeat, so nullptr does not prove that nobody lives: with one of two alive and even odds, both
// draws miss a quarter of the time.
SoldierAgent* Teams::GetRandomAliveSoldier(Team& team, int times) {
  for (;;) {
    const auto& soldiers = team.Soldiers();
    if (soldiers.empty() || times >= static_cast<int>(soldiers.size())) return nullptr;
    SoldierAgent* drawn = soldiers[static_cast<std::size_t>(RandomIndex(soldiers.size()))].Get();
    if (drawn && drawn->IsAlive()) return drawn;
    ++times;
  }
}

Team* Teams::GetRandomValidTeam(const std::vector<Team*>& teams, int times) {
  for (;;) {
    if (teams.empty() || times >= static_cast<int>(teams.size())) return nullptr;
    Team* drawn = teams[static_cast<std::size_t>(RandomIndex(teams.size()))];
    if (drawn && !drawn->Soldiers().empty()) return drawn;
    ++times;
  }
}

// TeamAI

void TeamAI::Describe(Engine::Schema<TeamAI>& schema) {
  // The operation name is the one OnFirstFrame hands to CallLater, so change both together.
  schema.Field("Interval", &TeamAI::Interval)
      .Operation("PlayerTeamCharge", &TeamAI::PlayerTeamCharge);
}

void TeamAI::OnCreate() { instance = this; }

// The sides outlive this component, so each subscription id is kept for OnDisable to cancel.
void TeamAI::OnEnable() {
  for (Team* team : std::vector(Team::TeamList())) {
    Engine::Handle<TeamAI> self(this);
    listening_.emplace_back(team, team->OnLeaderNull.Subscribe(this, [self](Team& which) {
      if (self) self->SetNewLeader(which);
    }));
  }
}

void TeamAI::OnDisable() {
  for (auto& [team, id] : listening_) team->OnLeaderNull.Unsubscribe(id);
  listening_.clear();
}

// Leaders come first, because the default command goes only to sides that have one. A side led by
// the player is passed over there and gets its charge from the delayed call.
void TeamAI::OnFirstFrame() {
  AISetTeamLeader();
  AISetDefaultCommand();
  CallLater("PlayerTeamCharge", 3.0f);
}

void TeamAI::AISetTeamLeader() {
  for (Team* team : std::vector(Team::TeamList())) {
    if (team->Soldiers().empty()) continue;
    SoldierAgent* leader = team->Leader();
    if (leader && leader->IsAlive()) continue;
    if (SoldierAgent* drawn = Teams::GetRandomAliveSoldier(*team, 0)) team->SetLeader(drawn);
  }
}

void TeamAI::AISetDefaultCommand() {
  for (Team* team : std::vector(Team::TeamList())) {
    SoldierAgent* leader = team->Leader();
    if (leader && !leader->IsPlayer() && leader->IsAlive())
      leader->GetTeam().SetCommand(Commands::Charge);
  }
}

void TeamAI::PlayerTeamCharge() {
  if (SoldierAgent* leader = Team::PlayerTeam()->Leader())
    leader->GetTeam().SetCommand(Commands::Charge);
}

// Usually runs inside SetLeader(nullptr). Appointing a non-null leader does not raise the event
// again, so this does not recurse. If the draw finds nobody, no command is given.
void TeamAI::SetNewLeader(Team& team) {
  SoldierAgent* leader = team.Leader();
  if (leader && leader->IsAlive()) return;
  if (SoldierAgent* drawn = Teams::GetRandomAliveSoldier(team, 0)) team.SetLeader(drawn);
  if (SoldierAgent* now = team.Leader()) now->GetTeam().SetCommand(Commands::Charge);
}

}  // namespace Vessaro

namespace Vessaro {

void Teams::ResetForTests() {
  for (Team* team : Team::TeamList()) {
    if (team->Leader()) team->SetLeader(nullptr);
    team->SetMorale(100);
    team->IsAllListening = true;
    for (const auto& division : team->GetDivisions()) {
      division->SetIsListening(true);
      division->SetCommand(Commands::Stop);
      // Works on the formation directly, because Division::SetDestination may skip a move.
      Formation& formation = division->GetFormation();
      formation.SetType(FormationType::None);
      formation.SetTarget(nullptr);
      formation.SetDestination(glm::vec3(0));
      formation.SetDirection(glm::vec3(0, 0, 1));
      // The ids here run from 0 to 8, so each division gets 2, as its constructor chose.
      formation.SetSpace(division->ID() < 9 ? 2.0f : 1.5f);
      formation.SetType(FormationType::Line);
    }
  }
  Team::PlayerTeam() = &Teams::Team1();
}

}  // namespace Vessaro
