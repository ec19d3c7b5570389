/*
 * Lets the player fill a sandbox battle with troops chosen on a form. The text field sets num, and
 * the dropdowns are read at the moment of the add. OnClickAdd checks the battlefield's limit,
 * takes a row for the side and spawns through BattleLinks, so it needs a live battle controller.
 * The brains of the added soldiers collect in addedBrains until ReStartAIBrains sends them back to
 * their default states.
 */
#include "campaign/battle/custom_battle.h"

#include <charconv>
#include <string>

#include "campaign/battle/battle_links.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "core/definitions/item_data.h"
#include "core/game/scene_nav.h"
#include "engine/actors/ai.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text_field.h"

namespace {

// Has to match the name of the button object inside the popup, since OnCreate finds it by this
// text.
constexpr const char* kConfirmButton = "Conform";

// The values are the positions of the entries in the dropdowns, so the order in the content must
// follow them.
enum TroopType { kInfantry = 0, kArchers = 1, kCavalry = 2, kHorseArchers = 3 };
enum SideChoice { kOwnSide = 0, kEnemySide = 1 };

// A missing dropdown counts as its first entry, which means infantry for the own side.
int Choice(const Engine::Handle<Engine::Dropdown>& dropdown) {
  const Engine::Dropdown* chosen = dropdown.Get();
  return chosen ? chosen->value() : 0;
}

}  // namespace

// ReStartAIBrains has two overloads, and the cast picks the one without parameters for the content
// to call.
void CustomBattle::Describe(Engine::Schema<CustomBattle>& schema) {
  schema.Field("inputField", &CustomBattle::inputField)
      .Field("troopType", &CustomBattle::troopType)
      .Field("teamSelected", &CustomBattle::teamSelected)
      .Field("infantries", &CustomBattle::infantries)
      .Field("archers", &CustomBattle::archers)
      .Field("cavalries", &CustomBattle::cavalries)
      .Field("harchers", &CustomBattle::harchers)
      .Field("onceAddMax", &CustomBattle::onceAddMax)
      .Field("maxBattlefieldScale", &CustomBattle::maxBattlefieldScale)
      .Field("AddWarning", &CustomBattle::AddWarning)
      .Operation("OnClickAdd", &CustomBattle::OnClickAdd)
      .Operation("OnClickExit", &CustomBattle::OnClickExit)
      .Operation("CancelAdd", &CustomBattle::CancelAdd)
      .Operation("ReStartAIBrains",
                 static_cast<void (CustomBattle::*)()>(&CustomBattle::ReStartAIBrains))
      .Operation("ResetSoldierSpawnPosIndex", &CustomBattle::ResetSoldierSpawnPosIndex);
}

void CustomBattle::OnCreate() {
  Engine::SceneObject* popup = AddWarning.Get();
  Engine::SceneObject* confirm = popup ? popup->FindDescendant(kConfirmButton) : nullptr;
  // The confirm button runs the same OnClickAdd as the form's add; the popup's visibility tells
  // the two cases apart.
  confirmAdd_buttun = confirm ? confirm->GetComponent<Engine::Button>() : nullptr;
  if (Engine::Button* button = confirmAdd_buttun.Get())
    button->onClick.Subscribe(this, [this] { OnClickAdd(); });
}

void CustomBattle::OnEnable() { ResetSoldierSpawnPosIndex(); }

void CustomBattle::OnFirstFrame() {
  if (Engine::TextField* field = inputField.Get()) {
    field->onValueChanged.Subscribe(
        this, [this](const std::string& text) { OnInputNumValueChanged(text); });
  }
}

void CustomBattle::OnDisable() { StopAllRoutines(); }

void CustomBattle::ResetSoldierSpawnPosIndex() {
  companionSpawnPosIndex = 0;
  enemySpawnPosIndex = 0;
}

// The whole text has to be a number that fits an int. "12" gives 12 and "-3" gives -3, while
// "12a", "+5", an empty text and an overflowing number all give 0.
int CustomBattle::StringToValue(const std::string& str) {
  int value = 0;
  const char* first = str.data();
  const char* last = first + str.size();
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc{} && end == last ? value : 0;
}

// Keeps num between 0 and onceAddMax: with a maximum of 50, "80" becomes 50 in both num and the
// field. The field is corrected without notice, or the change would call this handler again.
void CustomBattle::OnInputNumValueChanged(const std::string& text) {
  int n = StringToValue(text);
  if (n < 0) {
    n = 0;
    if (Engine::TextField* field = inputField.Get()) field->SetTextWithoutNotify("0");
  } else if (n > onceAddMax) {
    n = onceAddMax;
    if (Engine::TextField* field = inputField.Get())
      field->SetTextWithoutNotify(std::to_string(onceAddMax));
  }
  num = n;
}

// Sets team as well as returning the row, so it must run before the spawn. Each side's index
// starts at 0 and falls by kRowStep, which gives every new group a row of its own: 0, -kRowStep,
// -2 * kRowStep. An unknown choice leaves team as it was.
int CustomBattle::TakeRow() {
  switch (Choice(teamSelected)) {
    case kEnemySide: {
      team = &Vessaro::Teams::Team2();
      const int row = enemySpawnPosIndex;
      enemySpawnPosIndex -= kRowStep;
      return row;
    }
    case kOwnSide: {
      team = &Vessaro::Teams::Team1();
      const int row = companionSpawnPosIndex;
      companionSpawnPosIndex -= kRowStep;
      return row;
    }
    default: return 0;
  }
}

const std::vector<Vessaro::SoldierItemData*>& CustomBattle::KindsOfTroopType() const {
  switch (Choice(troopType)) {
    case kArchers: return archers;
    case kCavalry: return cavalries;
    case kHorseArchers: return harchers;
    case kInfantry:
    default: return infantries;
  }
}

void CustomBattle::OnClickAdd() {
  const Vessaro::BattleLinks& battle = Vessaro::BattleLinks::Get();
  if (!battle.Present()) return;
  Engine::SceneObject* popup = AddWarning.Get();
  if (popup && popup->activeInHierarchy()) {
    // The popup's "Conform" button confirms the add it stopped.
    popup->SetActive(false);
  } else {
    const int on_field = battle.soldier_count ? battle.soldier_count() : 0;
    // Filling the field exactly is allowed: with a limit of 100 and 80 on the field, 20 pass and
    // 21 bring up the popup. Confirming there skips this check. Without a popup the add is simply
    // dropped.
    if (num + on_field > maxBattlefieldScale) {
      if (popup) popup->SetActive(true);
      return;
    }
  }
  // The row is used up even if the checks below end the add without a spawn.
  const int row = TakeRow();
  Soldiers = KindsOfTroopType();
  // An empty kind list or a side never chosen spawns nobody.
  if (Soldiers.empty() || !team || !battle.init_soldiers) return;
  for (Engine::SceneObject* soldier : battle.init_soldiers(Soldiers, *team, num, row)) {
    if (!soldier) continue;
    if (auto* brain = soldier->GetComponentInChildren<Engine::Actors::AIBrain>(true))
      addedBrains.emplace_back(brain);
  }
}

void CustomBattle::OnClickExit() { Vessaro::SceneNav::GoTo(kExitScene); }

void CustomBattle::CancelAdd() {
  if (Engine::SceneObject* popup = AddWarning.Get()) popup->SetActive(false);
}

// A brain whose object has no agent, or whose agent has no default state, is left as it is.
void CustomBattle::ReStartAIBrian(Engine::Actors::AIBrain* brain) {
  if (!brain) return;
  Vessaro::SoldierAgent* agent = Vessaro::SoldierAgent::Find(&brain->object());
  if (agent && agent->DefaultAIState) brain->PlayState(agent->DefaultAIState);
}

void CustomBattle::ReStartAIBrains(std::vector<Engine::Handle<Engine::Actors::AIBrain>>& brains) {
  // Restarting may kill or move soldiers; walk what was there when the start was pressed.
  const std::vector<Engine::Handle<Engine::Actors::AIBrain>> started = brains;
  for (const auto& brain : started) ReStartAIBrian(brain.Get());
  // Emptied after the walk, so the next start reaches only soldiers added since this one.
  brains.clear();
}

void CustomBattle::ReStartAIBrains() { ReStartAIBrains(addedBrains); }
