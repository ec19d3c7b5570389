#include "campaign/battle/custom_battle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/battle/battle_fixture.h"
#include "campaign/battle/battle_links.h"
#include "core/definitions/item_data.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text_field.h"

namespace Vessaro {
namespace {

/// A task that counts how often its state was entered.
class CountStarts : public Engine::Actors::AITask {
 public:
  void Start(Engine::Actors::AIBrain&) override { ++starts; }
  int starts = 0;
};

/// The sandbox screen made in code, with a stand-in for the battle controller that records each
/// spawn and makes real fighters for it.
class SandboxTest : public BattleTest {
 protected:
  struct Spawn {
    std::vector<SoldierItemData*> kinds;
    Team* team;
    int num;
    int row;
  };

  void SetUp() override {
    BattleTest::SetUp();
    // One counter sits in the state that all spawned fighters share, so starts is a total over
    // every soldier, not a count for one.
    default_state->tasks.push_back(counter);
    BattleLinks& battle = BattleLinks::Get();
    battle.present = [] { return true; };
    battle.soldier_count = [this] { return on_field; };
    battle.init_soldiers = [this](const std::vector<SoldierItemData*>& kinds, Team& team, int num,
                                  int row) {
      spawns.push_back({kinds, &team, num, row});
      // Raises the count that soldier_count reports, so a later add sees the soldiers of the
      // earlier ones.
      on_field += num;
      std::vector<Engine::SceneObject*> made;
      for (int i = 0; i < num; ++i) {
        // Each fighter is made for Team1 whatever side was asked for; the tests judge the side by
        // the recorded team pointer alone.
        SoldierAgent* agent = Fighter("Soldier", TeamEnum::Team1, 0);
        agent->DefaultAIState = default_state;
        made.push_back(&agent->object());
      }
      return made;
    };

    Engine::SceneObject* screen = world.CreateObject("Screen");
    // Stays inactive until the widgets and lists are assigned, so the component is first enabled
    // with everything in place.
    screen->SetActive(false);
    field = world.CreateObject("Number", screen)->AddComponent<Engine::TextField>();
    troops = world.CreateObject("Troops", screen)->AddComponent<Engine::Dropdown>();
    side = world.CreateObject("Side", screen)->AddComponent<Engine::Dropdown>();
    popup = world.CreateObject("AddWarning", screen);
    confirm = world.CreateObject("Conform", popup)->AddComponent<Engine::Button>();
    popup->SetActive(false);
    troops->options = {"Infantry", "Archers", "Cavalry", "Horse archers"};
    side->options = {"Ours", "Theirs"};
    sandbox = screen->AddComponent<::CustomBattle>();
    sandbox->inputField = field;
    sandbox->troopType = troops;
    sandbox->teamSelected = side;
    sandbox->AddWarning = popup;
    // Troop choices 0, 1 and 2 lead to these three lists. No list is given for choice 3, the horse
    // archers, which makes it the empty case.
    sandbox->infantries = {&spearman, &swordsman};
    sandbox->archers = {&archer};
    sandbox->cavalries = {&lancer};
    screen->SetActive(true);
    world.Step(0.02f);
  }
  void TearDown() override {
    // The links go first, so nothing that runs in the base teardown can reach the lambdas that
    // capture this fixture.
    BattleLinks::Get() = {};
    BattleTest::TearDown();
  }

  void Add(int side_choice, int troop, int count) {
    side->SetValue(side_choice);
    troops->SetValue(troop);
    // Setting the text is what updates the sandbox's num, so it has to come before the click.
    field->SetText(std::to_string(count));
    sandbox->OnClickAdd();
  }

  std::shared_ptr<Engine::Actors::AIState> default_state =
      std::make_shared<Engine::Actors::AIState>();
  std::shared_ptr<CountStarts> counter = std::make_shared<CountStarts>();
  SoldierItemData spearman, swordsman, archer, lancer;
  std::vector<Spawn> spawns;
  int on_field = 0;
  Engine::TextField* field = nullptr;
  Engine::Dropdown* troops = nullptr;
  Engine::Dropdown* side = nullptr;
  Engine::SceneObject* popup = nullptr;
  Engine::Button* confirm = nullptr;
  ::CustomBattle* sandbox = nullptr;
};

TEST_F(SandboxTest, TheNumberTypedIsHeldBetweenZeroAndTheMostOneAddMayAsk) {
  struct Case {
    const char* typed;
    int num;
    const char* shown;
  };
  // Numbers out of range are pulled to the nearest limit and the field is rewritten to match. Text
  // that isn't a whole number counts as 0 but stays as typed, so "4x" after "40" gives 0 and
  // doesn't keep the earlier 40.
  const Case cases[] = {
      {"250", 100, "100"}, {"-3", 0, "0"}, {"40", 40, "40"}, {"4x", 0, "4x"}, {"", 0, ""}};
  for (const Case& c : cases) {
    field->SetText(c.typed);
    EXPECT_EQ(sandbox->num, c.num) << c.typed;
    EXPECT_EQ(field->text(), c.shown) << c.typed;
  }
  // A leading space is enough to make the text count as no number.
  EXPECT_EQ(::CustomBattle::StringToValue(" 7"), 0);
  EXPECT_EQ(::CustomBattle::StringToValue("12"), 12);
}

TEST_F(SandboxTest, AnAddPastTheFieldsScaleWaitsForTheConfirmation) {
  // 90 on the field and 20 more make 110, which is past the scale and opens the popup.
  on_field = 90;
  Add(0, 0, 20);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_TRUE(spawns.empty()) << "nothing added before the confirmation";
  // The fixture never assigns this button, so the sandbox has to find it under the popup by
  // itself.
  ASSERT_EQ(sandbox->confirmAdd_buttun.Get(), confirm);

  confirm->onClick.Raise();
  EXPECT_FALSE(popup->activeSelf());
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].num, 20);
  EXPECT_EQ(on_field, 110);

  Add(0, 0, 0);
  EXPECT_TRUE(popup->activeSelf()) << "already past it, any add asks again";
}

TEST_F(SandboxTest, EachSidesAddsStandInRowsFiveApartOfTheChosenKinds) {
  Add(1, 1, 3);
  Add(1, 2, 3);
  Add(0, 0, 2);
  Add(1, 0, 1);
  ASSERT_EQ(spawns.size(), 4u);
  // Each side counts its own rows: the second side's three adds get 0, -5 and -10, and the first
  // side's single add between them gets 0 without shifting the others.
  const int rows[] = {0, -5, 0, -10};
  Team* teams[] = {&Teams::Team2(), &Teams::Team2(), &Teams::Team1(), &Teams::Team2()};
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    EXPECT_EQ(spawns[i].row, rows[i]) << "add " << i;
    EXPECT_EQ(spawns[i].team, teams[i]) << "add " << i;
  }
  EXPECT_EQ(spawns[0].kinds, sandbox->archers);
  EXPECT_EQ(spawns[1].kinds, sandbox->cavalries);
  EXPECT_EQ(spawns[2].kinds, sandbox->infantries);
  EXPECT_EQ(spawns[3].kinds, sandbox->infantries);

  Add(0, 3, 5);
  EXPECT_EQ(spawns.size(), 4u) << "no horse archers listed, nobody spawned";

  sandbox->object().SetActive(false);
  sandbox->object().SetActive(true);
  Add(1, 0, 1);
  EXPECT_EQ(spawns.back().row, 0) << "enabling starts the rows again";
}

TEST_F(SandboxTest, StartingRestartsOnlyTheSoldiersAddedSinceTheLastStart) {
  Add(0, 0, 3);
  Add(1, 0, 2);
  EXPECT_EQ(sandbox->addedBrains.size(), 5u);
  // Zeroed just before the restart, so any starts made while the soldiers were spawned are left
  // out.
  counter->starts = 0;
  sandbox->ReStartAIBrains();
  EXPECT_EQ(counter->starts, 5);
  EXPECT_TRUE(sandbox->addedBrains.empty());

  Add(0, 1, 4);
  counter->starts = 0;
  sandbox->ReStartAIBrains();
  // Four and not nine: the five soldiers of the first restart have left addedBrains and aren't
  // started again.
  EXPECT_EQ(counter->starts, 4);
  sandbox->ReStartAIBrains();
  EXPECT_EQ(counter->starts, 4) << "nothing added in between";
}

TEST_F(SandboxTest, WithoutABattleControllerAnAddDoesNothing) {
  // This drops soldier_count along with the rest, so the 500 below no longer reaches the sandbox
  // and can't open the popup.
  BattleLinks::Get() = {};
  on_field = 500;
  Add(0, 0, 10);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_TRUE(spawns.empty());
}

}  // namespace
}  // namespace Vessaro
