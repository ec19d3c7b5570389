/*
 * Spawns both sides of a battle, watches for its end, and turns the outcome into loot, losses and
 * a change of scene. OnFirstFrame fills Enemies and Companions through SpawnRow, and
 * SoldierState::OnDeathState later takes the fallen off those lists and off ArmyManager's counts.
 * BattleUpdate only shows an end screen; OnBattleVictory, OnBattleDefeat and OnButtonRetreat,
 * offered to the content as operations, record the result and head home through ReturnHome. The
 * music and the sandbox reach the controller through BattleLinks, while the strength bar reads its
 * two lists directly.
 */
#include "campaign/battle/battle_manager.h"

#include <algorithm>

#include "campaign/army/army_manager.h"
#include "campaign/battle/battle_links.h"
#include "campaign/battle/fighter_ai.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/soldier_builder.h"
#include "campaign/battle/team.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/game/scene_nav.h"
#include "engine/actors/animal.h"
#include "engine/actors/channels.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/display.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "online/ads/reward_ad_manager.h"
#include "ui/loading/loading.h"
#include "ui/root/the_ui.h"

using Vessaro::ArmyManager;
using Vessaro::Team;
using Vessaro::Teams;

namespace {

/// Where the retry video is offered, as the backend knows the offer.
constexpr const char* kRetryPosition = "战斗失败重新";
constexpr const char* kStartScene = "StartGame";

// Both ends of these ranges can come up: Random::Range leaves out its upper bound, so the maximum
// is passed plus one.
constexpr int kLeastVictoryDraws = 3;
constexpr int kMostVictoryDraws = 5;
constexpr int kLeastLootUnits = 5;
constexpr int kMostLootUnits = 12;

// Drops handles whose object is gone. A fighter destroyed without passing through OnDeathState
// would otherwise stay listed and keep its side from ever counting as empty.
void Prune(std::vector<Engine::Handle<Engine::SceneObject>>& list) {
  std::erase_if(list, [](const Engine::Handle<Engine::SceneObject>& soldier) { return !soldier; });
}

// Compares addresses, so a handle whose object is gone matches nothing. Stopping at the first
// match is enough because SpawnRow lists each fighter once.
bool Erase(std::vector<Engine::Handle<Engine::SceneObject>>& list,
           const Engine::SceneObject& soldier) {
  auto found =
      std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &soldier; });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

void SetShown(const Engine::Handle<Engine::SceneObject>& screen, bool shown) {
  if (Engine::SceneObject* object = screen.Get()) object->SetActive(shown);
}

}  // namespace

// BattleManager

void BattleManager::Describe(Engine::Schema<BattleManager>& schema) {
  // OnSoliderNumChanged, OnVictory and OnDefeat here name the content's call lists, the members
  // with a small first letter, and not the C++ events spelled the same way.
  schema.Field("loot", &BattleManager::loot)
      .Field("enemySpawnPos", &BattleManager::enemySpawnPos)
      .Field("playerSpawnPos", &BattleManager::playerSpawnPos)
      .Field("victoryUI", &BattleManager::victoryUI)
      .Field("defeatUI", &BattleManager::defeatUI)
      .Field("retreatUI", &BattleManager::retreatUI)
      .Field("OnSoliderNumChanged", &BattleManager::onSoliderNumChanged)
      .Field("OnVictory", &BattleManager::onVictory)
      .Field("OnDefeat", &BattleManager::onDefeat)
      .Field("warning", &BattleManager::warning)
      .Field("warning_text", &BattleManager::warning_text)
      .Operation("ShowVictoryUI", &BattleManager::ShowVictoryUI)
      .Operation("ShowDefeatUI", &BattleManager::ShowDefeatUI)
      .Operation("ShowRetreatUI", &BattleManager::ShowRetreatUI)
      .Operation("CancelRetreatUI", &BattleManager::CancelRetreatUI)
      .Operation("OnBattleVictory", &BattleManager::OnBattleVictory)
      .Operation("OnBattleDefeat", &BattleManager::OnBattleDefeat)
      .Operation("OnClickViewAD", &BattleManager::OnClickViewAD)
      .Operation("OnButtonRetreat", &BattleManager::OnButtonRetreat);
}

void BattleManager::OnCreate() {
  instance = this;
  // The fighters of the scene take their brains' states as they wake.
  Vessaro::FighterBrains::Install();
  if (Engine::Label* text = warning_text.Get()) text->SetText("");
  LinkMusicAndSandbox();
}

void BattleManager::LinkMusicAndSandbox() {
  // Each link answers for this controller while it lives, and as a scene without one after.
  Vessaro::BattleLinks& links = Vessaro::BattleLinks::Get();
  Engine::Handle<BattleManager> self(this);
  links.present = [self] { return static_cast<bool>(self); };
  links.advantage = [self] { return self ? self->advantage() : 1.0f; };
  links.listen_outcome = [self](const Engine::Object& owner, std::function<void()> won,
                                std::function<void()> lost) {
    if (!self) return;
    self->OnVictory.Subscribe(&owner, std::move(won));
    self->OnDefeat.Subscribe(&owner, std::move(lost));
  };
  links.unlisten_outcome = [self](const Engine::Object& owner) {
    if (!self) return;
    self->OnVictory.Unsubscribe(&owner);
    self->OnDefeat.Unsubscribe(&owner);
  };
  links.soldier_count = [self] {
    return self ? static_cast<int>(self->Companions.size() + self->Enemies.size()) : 0;
  };
  // This picks the overload that takes a list, so fighters added through the link start their
  // brains at once. The state of the last one is dropped.
  links.init_soldiers = [self](const std::vector<Vessaro::SoldierItemData*>& kinds,
                               Vessaro::Team& team, int num, int row) {
    SoldierState* last = nullptr;
    return self ? self->InitSoldiers(kinds, team, num, row, last)
                : std::vector<Engine::SceneObject*>{};
  };
  links.show_retreat_ui = [self] {
    if (self) self->ShowRetreatUI();
  };
}

void BattleManager::OnFirstFrame() {
  city = ArmyManager::targetCity;
  // Without an army manager nobody is spawned here and BattleUpdate declares no outcome, which
  // leaves room for fights set up through the init_soldiers link.
  if (ArmyManager* army = ArmyManager::Get()) {
    army->OnEnterBattleGround();
    InitDefendWarriors();
    InitAttackWarriors();
  }
  battleTime_ = 0;
  auto anchor_of = [](const Engine::Handle<Engine::SceneObject>& anchor, glm::vec3& at,
                      glm::vec3& ahead) {
    if (Engine::SceneObject* object = anchor.Get()) {
      at = object->transform().position();
      ahead = object->transform().forward();
    }
  };
  // A side without an anchor forms up at the world origin facing +z. Both values are reset before
  // the second side; otherwise a missing enemy anchor would send the defenders to the player's
  // point.
  glm::vec3 at(0), ahead(0, 0, 1);
  anchor_of(playerSpawnPos, at, ahead);
  RestFormation(Teams::Team1(), at, ahead);
  at = glm::vec3(0);
  ahead = glm::vec3(0, 0, 1);
  anchor_of(enemySpawnPos, at, ahead);
  RestFormation(Teams::Team2(), at, ahead);
  if (auto* videos = Sethwyn::AD::RewardADManager::Get())
    videos->loadAction(Sethwyn::AD::RewardADManager::rewardADSlotId());
}

void BattleManager::OnUpdate(float frame_time) {
  battleTime_ += frame_time;
  // No outcome is judged during the opening, and advantage_ keeps its starting value of 1 until
  // then.
  if (battleTime_ > OpeningSeconds) BattleUpdate();
}

// Clearing the events drops every subscriber, so listeners have to subscribe again if the
// controller is switched back on.
void BattleManager::OnDisable() {
  OnSoliderNumChanged.Clear();
  OnVictory.Clear();
  OnDefeat.Clear();
  StopAllRoutines();
}

void BattleManager::InitDefendWarriors() {
  if (!city) return;
  const int defence = Vessaro::MapManager::GetCityDefence(city);
  // Each warrior set gets the full defence in a conquest and a third of it otherwise, but at least
  // one fighter while there is any defence. Outside a conquest, 10 gives 3 per row, 2 gives 0
  // raised to 1, and 0 stays 0.
  const int per = ArmyManager::isConquer ? defence : defence / 3;
  const int num = defence == 0 ? 0 : std::max(per, 1);
  int row = 0;
  for (const Vessaro::WarriorSet& warriors : city->defenceWarriors) {
    SoldierState* state = nullptr;
    InitSoldiers(warriors.warriors, Teams::Team2(), num, row, state);
    ++row;
  }
}

void BattleManager::InitAttackWarriors() {
  int row = 0;
  // A snapshot: the spawned fighters' deaths change the counts while the army is walked.
  const auto army = ArmyManager::soldiers;
  for (const auto& [item, count] : army) {
    auto* kind = dynamic_cast<Vessaro::SoldierItemData*>(item);
    SoldierState* state = nullptr;
    if (kind) {
      for (Engine::SceneObject* soldier : InitSoldiers(kind, Teams::Team1(), count, row, state)) {
        // Ties the fighter to its army entry, so that its death lowers that entry's count.
        // Defenders go without it and cost the army nothing.
        if (auto* fate = soldier->GetComponent<SoldierState>()) fate->soliderInfo = item;
      }
    }
    // The row advances even when the item is no soldier kind or its count is zero, which leaves a
    // gap in the formation.
    ++row;
  }
}

// Teams are told apart by address, so only the two shared Teams objects have an anchor; a copy of
// one would get none.
Engine::SceneObject* BattleManager::AnchorOf(const Team& team) const {
  if (&team == &Teams::Team1()) return playerSpawnPos.Get();
  if (&team == &Teams::Team2()) return enemySpawnPos.Get();
  return nullptr;
}

std::vector<Engine::SceneObject*> BattleManager::InitSoldiers(Vessaro::SoldierItemData* soldier,
                                                              Team& team, int num, int localZ,
                                                              SoldierState*& soldierState) {
  // Cleared first, so the caller never reads an old state when nobody is spawned.
  soldierState = nullptr;
  if (!soldier) return {};
  return SpawnRow(team, num, localZ, soldierState, false, {soldier});
}

std::vector<Engine::SceneObject*> BattleManager::InitSoldiers(
    const std::vector<Vessaro::SoldierItemData*>& soldiers, Team& team, int num, int localZ,
    SoldierState*& soldierState) {
  soldierState = nullptr;
  // Null entries are dropped before the draw, so SpawnRow may dereference whatever it picks. A
  // kind listed twice stays listed twice and is drawn twice as often.
  std::vector<Vessaro::SoldierItemData*> kinds;
  for (Vessaro::SoldierItemData* kind : soldiers) {
    if (kind) kinds.push_back(kind);
  }
  if (kinds.empty()) return {};
  return SpawnRow(team, num, localZ, soldierState, true, kinds);
}

// Hands the builder the side's anchor and the offset (i, 0, localZ): the third fighter of row 2
// gets (2, 0, 2). The result can be shorter than num, since kinds that yield no object are skipped
// and their place stays open.
std::vector<Engine::SceneObject*> BattleManager::SpawnRow(
    Team& team, int num, int localZ, SoldierState*& soldierState, bool startAtOnce,
    const std::vector<Vessaro::SoldierItemData*>& kinds) {
  std::vector<Engine::SceneObject*> spawned;
  Engine::SceneObject* anchor = AnchorOf(team);
  // A team other than the two shared ones resolves to Companions here but is not added to it; the
  // check before emplace_back keeps its fighters out of both counts.
  auto& side = &team == &Teams::Team2() ? Enemies : Companions;
  for (int i = 0; i < num; ++i) {
    Vessaro::SoldierItemData* kind =
        kinds.size() == 1
            ? kinds.front()
            : kinds[Engine::Random::Shared().Range(0, static_cast<int>(kinds.size()))];
    Engine::SceneObject* mount = nullptr;
    Engine::SceneObject* obj = Vessaro::SoldierBuilder::InstantiateSoldier(
        *kind, team, mount, anchor, glm::vec3(i, 0, localZ));
    // A kind without a template makes nobody, and nobody is counted.
    if (!obj) continue;
    // Mount and fighter become top-level objects, except for a rider who is parented to the mount:
    // detaching him would undo the link that carries him along.
    if (mount) mount->SetParent(nullptr);
    auto* rider = obj->GetComponent<Engine::Actors::Rider>();
    if (!(mount && rider && rider->IsRiding() && rider->parentToMount)) obj->SetParent(nullptr);
    if (&team == &Teams::Team1() || &team == &Teams::Team2()) side.emplace_back(obj);
    // Raised after the list has grown, once per fighter, so a listener that counts the lists sees
    // the new strength.
    RaiseSoliderNumChanged();
    spawned.push_back(obj);
    auto* agent = Vessaro::SoldierAgent::Find(obj);
    if (auto* brain = agent ? agent->Brain() : nullptr) {
      // Defenders and sandbox fighters come with startAtOnce and enter their default state here.
      // The marching army, and anyone without a default state, is only marked with firstDecide.
      if (startAtOnce && agent->DefaultAIState) {
        brain->StartBrain(agent->DefaultAIState);
      } else {
        brain->firstDecide = true;
      }
    }
    // Overwritten on each pass, so the caller ends up with the last spawned fighter's state, or
    // null if that fighter has no SoldierState.
    soldierState = obj->GetComponent<SoldierState>();
  }
  return spawned;
}

// Every division gets the same point and facing, so the side gathers around one place.
void BattleManager::RestFormation(Team& team, const glm::vec3& position,
                                  const glm::vec3& direction) {
  for (int i = 0; i < Team::divisionNum; ++i)
    team.GetDivision(i).SetDestination(position, direction);
}

// Enemies are tested first, so a battle in which both lists are empty is won. Defeat needs an
// empty Companions list and a dead hero; a living hero alone keeps the battle going. Neither is
// declared without an ArmyManager, or a sandbox field with no enemies yet would count as won.
void BattleManager::BattleUpdate() {
  Prune(Enemies);
  Prune(Companions);
  const bool army = ArmyManager::Get() != nullptr;
  if (Enemies.empty() && army) {
    ShowVictoryUI();
    return;
  }
  PlayerState* hero = PlayerState::Get();
  if (Companions.empty() && hero && hero->isDead && army) {
    ShowDefeatUI();
    return;
  }
  CheckAdvantage();
}

// Companions per enemy: 12 against 6 gives 2.0 and 3 against 6 gives 0.5. With no enemies the
// ratio is a neutral 1, which avoids dividing by zero. BattleMusics compares this value with its
// thresholds.
void BattleManager::CheckAdvantage() {
  advantage_ = Enemies.empty()
                   ? 1.0f
                   : static_cast<float>(Companions.size()) / static_cast<float>(Enemies.size());
}

void BattleManager::RaiseSoliderNumChanged() {
  OnSoliderNumChanged.Raise();
  if (!onSoliderNumChanged.empty()) onSoliderNumChanged.Invoke(object());
}

bool BattleManager::RemoveFallen(const Engine::SceneObject& soldier) {
  return Erase(Enemies, soldier) || Erase(Companions, soldier);
}

// End screens.

void BattleManager::ShowPointer(bool shown) {
  // The two settings are opposites: a shown cursor needs a free pointer to reach the buttons, and
  // a hidden one is locked again for play.
  Engine::Display::SetCursorVisible(shown);
  world().input().SetPointerLocked(!shown);
}

// Only announces the victory; loot and the way home wait for OnBattleVictory. The screen is up and
// the pointer free before any listener runs.
void BattleManager::ShowVictoryUI() {
  SetShown(victoryUI, true);
  ShowPointer(true);
  OnVictory.Raise();
  if (!onVictory.empty()) onVictory.Invoke(object());
}

void BattleManager::ShowDefeatUI() {
  SetShown(defeatUI, true);
  ShowPointer(true);
  OnDefeat.Raise();
  if (!onDefeat.empty()) onDefeat.Invoke(object());
}

void BattleManager::ShowRetreatUI() {
  SetShown(retreatUI, true);
  ShowPointer(true);
}

// Undoes ShowRetreatUI. Neither call touches the battle's lists or its clock, so the fight goes on
// behind the screen.
void BattleManager::CancelRetreatUI() {
  SetShown(retreatUI, false);
  ShowPointer(false);
}

// The fallback serves only when no origin city is recorded. A city with an empty ColonySceneName
// does not use it, and the call then does nothing.
void BattleManager::ReturnHome(const std::string& fallback) {
  Vessaro::CityData* home = ArmyManager::OriginCityForRecord();
  const std::string scene = home ? home->ColonySceneName : fallback;
  if (scene.empty()) return;
  // Set only once there is a scene to go to. If the call gave up above, later deaths keep lowering
  // the army's counts.
  settled_ = true;
  ArmyManager::BeginReturn();
  Vessaro::Loading::Begin(scene);
}

void BattleManager::OnBattleVictory() {
  Prune(Enemies);
  // The loot table belongs to the city, so there is nothing to settle without one, and a single
  // living enemy blocks the victory.
  if (!city || !Enemies.empty()) return;
  const auto& rows = city->loot_items;
  Engine::Random& random = Engine::Random::Shared();
  const int draws = random.Range(kLeastVictoryDraws, kMostVictoryDraws + 1);
  // Rows are drawn with replacement, so one row can pay out twice. The table's size caps the
  // draws: 5 draws on 2 rows end after 2. An empty table runs no pass, so no index is ever drawn
  // from an empty range.
  for (int i = 0; i < draws && i < static_cast<int>(rows.size()); ++i) {
    const Vessaro::ItemSet& row = rows[random.Range(0, static_cast<int>(rows.size()))];
    const int units = random.Range(kLeastLootUnits, kMostLootUnits + 1);
    // A row without an item gives nothing, but still counts as a draw.
    ArmyManager::AddLoots(row.item, units);
  }
  ArmyManager::isVictory = true;
  // Without an origin city the loot and the victory flag are still recorded, but the scene stays.
  if (ArmyManager::OriginCityForRecord()) ReturnHome("");
}

// One living companion blocks the defeat. Otherwise the whole army is wiped, including entries
// that put no fighter on the field.
void BattleManager::OnBattleDefeat() {
  Prune(Companions);
  if (!Companions.empty()) return;
  ArmyManager::soldiers.clear();
  ArmyManager::isVictory = false;
  ReturnHome("");
}

void BattleManager::OnClickViewAD() {
  auto* videos = Sethwyn::AD::RewardADManager::Get();
  if (!videos) return;
  // The video may outlast the scene, so the callback holds a handle and does nothing once the
  // controller is gone.
  Engine::Handle<BattleManager> self(this);
  videos->LoadAndPlayAD(
      Sethwyn::AD::RewardADManager::rewardADSlotId(),
      [self] {
        if (self) self->OnFinishedRewardAD();
      },
      kRetryPosition, this);
}

void BattleManager::OnFinishedRewardAD() { Vessaro::SceneNav::RestartLevel(); }

// Unlike a defeat, a retreat keeps the army, with its counts already lowered by the fallen. It can
// be chosen while both sides still stand, and it is the one exit with a fallback scene.
void BattleManager::OnButtonRetreat() {
  ArmyManager::isVictory = false;
  ReturnHome(kStartScene);
}

void BattleManager::ShowWarning(const std::string& text) {
  if (Engine::Label* label = warning_text.Get()) label->SetText(text);
  if (Engine::SceneObject* banner = warning.Get()) {
    // Switching the banner off first makes one that is already showing go through its activation
    // again, so a second warning does not just continue the first.
    banner->SetActive(false);
    banner->SetActive(true);
    if (auto* fade = banner->GetComponent<Engine::Actors::FadeInOut>()) fade->FadeInThenOut();
  }
}

// SoldierState

void SoldierState::Describe(Engine::Schema<SoldierState>& schema) {
  schema.Field("waitToDestroy", &SoldierState::waitToDestroy)
      .Operation("OnDeathState", &SoldierState::OnDeathState);
}

// Cleared on every enable, so a soldier object that is switched off and on again can die and be
// counted anew.
void SoldierState::OnEnable() { isDeath_ = false; }

// Ends the pending removal, which holds a raw pointer to this component, in case the object is
// destroyed before the wait is over.
void SoldierState::OnDestroy() { StopAllRoutines(); }

// The flag makes a death count once, however often the operation is called. The fighter leaves its
// list before the change is raised, so listeners already see the lower strength.
void SoldierState::OnDeathState() {
  if (isDeath_) return;
  isDeath_ = true;
  BattleManager* battle = BattleManager::Instance();
  if (battle) battle->RemoveFallen(object());
  if (soliderInfo && !(battle && battle->Settled())) {
    // Find gives access to the stored count, which is lowered in place: 12 becomes 11. An entry
    // that reaches zero is not erased here.
    if (int* count = ArmyManager::soldiers.Find(soliderInfo)) *count -= 1;
  }
  if (battle) battle->RaiseSoliderNumChanged();
  // The lambda captures nothing and takes its values as parameters on purpose. Coroutine
  // parameters are copied into the coroutine's frame, while captures would live in the temporary
  // lambda, which is gone by the time the wait ends.
  StartRoutine([](SoldierState* self, float wait) -> Engine::Routine {
    co_await Engine::WaitSeconds{wait};
    self->object().Destroy();
  }(this, waitToDestroy));
}

// PlayerState

void PlayerState::Describe(Engine::Schema<PlayerState>& schema) {
  schema.Field("isDead", &PlayerState::isDead)
      .Operation("PlayerDead", &PlayerState::PlayerDead)
      .Operation("PlayerReborn", &PlayerState::PlayerReborn);
}

// SoldiersStatsUI

void SoldiersStatsUI::Describe(Engine::Schema<SoldiersStatsUI>& schema) {
  schema.Field("slider", &SoldiersStatsUI::slider)
      .Field("companionsText", &SoldiersStatsUI::companionsText)
      .Field("enemiesText", &SoldiersStatsUI::enemiesText)
      .Field("soldierStats", &SoldiersStatsUI::soldierStats)
      .Operation("UpdateStatUI", &SoldiersStatsUI::UpdateStatUI);
}

void SoldiersStatsUI::OnCreate() {
  // A slider set by the content is kept; the search among the children only fills an empty field.
  if (!slider) slider = object().GetComponentInChildren<Engine::Slider>(true);
}

void SoldiersStatsUI::UpdateStatUI() {
  BattleManager* battle = BattleManager::Instance();
  Engine::SceneObject* panel = soldierStats.Get();
  // A hidden panel is not refreshed, so after reopening it shows its last numbers until the next
  // call.
  if (!battle || !panel || !panel->activeInHierarchy()) return;
  // Counts only handles that still resolve, because the lists can hold dead ones between prunes
  // and BattleUpdate does not prune them during the opening.
  const auto count = [](const std::vector<Engine::Handle<Engine::SceneObject>>& side) {
    return static_cast<int>(std::count_if(side.begin(), side.end(),
                                          [](const auto& h) { return static_cast<bool>(h); }));
  };
  const int companions = count(battle->Companions);
  const int enemies = count(battle->Enemies);
  if (Engine::Slider* bar = slider.Get()) {
    const int all = companions + enemies;
    // 30 companions against 10 enemies give 0.75, and an empty field gives 0 instead of a division
    // by zero. Setting the value without notice keeps the bar's own listeners from taking it for
    // input.
    bar->SetValueWithoutNotify(all == 0 ? 0.0f
                                        : static_cast<float>(companions) / static_cast<float>(all));
  }
  if (Engine::Label* text = companionsText.Get()) text->SetText(std::to_string(companions));
  if (Engine::Label* text = enemiesText.Get()) text->SetText(std::to_string(enemies));
}

namespace Vessaro {

void LinkBattleScene() {
  // The hero is looked up when the link is called, so the link can be filled before any battle
  // scene exists.
  ArmyManager::links().player_reborn = [] {
    if (PlayerState* hero = PlayerState::Get()) hero->PlayerReborn();
  };
  // A refused video offer is told on the colony's toast, or on the battle's banner when the
  // battlefield is the scene.
  Sethwyn::AD::RewardADManager::showWarning = [](const std::string& text) {
    // The colony's toast wins when both could show the text. The result tells the caller whether
    // anyone did.
    if (TheUI* colony = TheUI::Get()) {
      colony->ShowWarning(text);
      return true;
    }
    BattleManager* battle = BattleManager::Instance();
    if (!battle) return false;
    battle->ShowWarning(text);
    return true;
  };
}

}  // namespace Vessaro
