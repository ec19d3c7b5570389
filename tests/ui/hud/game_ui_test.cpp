/*
 * Runs the HUD strip against a new save and a live game object and checks labels, speed buttons,
 * video offers and the environment bar. A test writes to the save or to a stubbed callback, steps
 * a frame and reads the widgets. The video player and the wood counter are static hooks on GameUI,
 * replaced here so that a test decides when a reward arrives and how much wood there is.
 */
#include "ui/hud/game_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/definitions/colony_queries.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/game_links.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/widgets/widget_fixture.h"
#include "support/emptied_list.h"
#include "ui/widgets/small_widgets.h"

namespace Vessaro {
namespace {

/// The top strip of the HUD over a running colony controller and a new game in memory.
class HudTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    GameLinks::Get() = {};
    save = SaveData::NewGame("hud");
    game = world.CreateObject("Game")->AddComponent<TheGame>();

    Engine::SceneObject* strip = Widget(canvas_object, "GameUI", {0, 300}, {1280, 80});
    // Stays inactive until the last field is set, so the HUD first becomes active fully wired.
    strip->SetActive(false);
    hud = strip->AddComponent<GameUI>();
    hud->day = AddLabel(strip, "Day");
    hud->time = AddLabel(strip, "Time");
    hud->multiplier = AddLabel(strip, "Multiplier");
    hud->paused = AddLabel(strip, "Paused");
    for (int i = 0; i < 4; ++i) {
      Engine::SceneObject* lit = Widget(strip, "Lit" + std::to_string(i), {}, {});
      lit->SetActive(i == 1);
      hud->speedButtonsActiveBG.emplace_back(lit);
    }
    Engine::SceneObject* notice = Widget(strip, "AdNotice", {0, -200}, {400, 200});
    hud->AdNotice = notice;
    AddLabel(notice, "Content");
    Engine::SceneObject* confirm = Widget(notice, "Confirm", {0, -60}, {200, 60});
    confirm->AddComponent<Engine::Button>();
    for (auto* badge : {&hud->twoSpeedAdRemianTime, &hud->forSpeedAdRemianTime}) {
      Engine::SceneObject* made = Widget(strip, "Badge", {}, {80, 40});
      AddLabel(made, "Text");
      *badge = made;
    }
    hud->value_text = AddLabel(strip, "Environment");
    Engine::SceneObject* bar = Widget(strip, "Bar", {}, {200, 20});
    hud->progress = bar->AddComponent<ProgressBar>();
    hud->progress->fill = bar->GetComponent<Engine::UiImage>();
    hud->low_sprite.path = "low";
    hud->MediumSprite.path = "medium";
    hud->high_sprite.path = "high";
    // Records the position and keeps the reward instead of playing, so a test can grant it when it
    // likes.
    GameUI::rewarded_video.play = [this](const std::string&, std::function<void()> reward,
                                         const std::string& position) {
      offered.push_back(position);
      pending_reward = std::move(reward);
    };
    strip->SetActive(true);
    Frame();
  }
  // The hooks are static and their lambdas refer to the fixture or to locals of a test, so none
  // may outlast it.
  void TearDown() override {
    GameUI::rewarded_video = {};
    GameUI::count_wood_nodes = nullptr;
    GameLinks::Get() = {};
  }
  Engine::Label* AddLabel(Engine::SceneObject* parent, std::string name) {
    Engine::SceneObject* made = world.scene().CreateObject(std::move(name), parent);
    made->AddComponent<Engine::RectTransform>();
    return made->AddComponent<Engine::Label>();
  }
  std::string Notice() { return hud->AdNoticeText->text(); }
  // Index of the lit button, -1 if none is lit and 9 if several are. 9 is no valid index, so a
  // match with the expected button also proves that it alone is lit.
  int Lit() {
    int lit = -1;
    for (int i = 0; i < 4; ++i) {
      if (hud->speedButtonsActiveBG[i]->activeSelf()) lit = lit == -1 ? i : 9;
    }
    return lit;
  }

  SaveData* save = nullptr;
  TheGame* game = nullptr;
  GameUI* hud = nullptr;
  std::vector<std::string> offered;
  std::function<void()> pending_reward;
};

TEST_F(HudTest, ClockAndSpeedLabels) {
  save->day = 3;
  // 0.09 of an hour is 5.4 minutes, shown as 05; the hour gets no leading zero.
  save->day_time = 7.09f;
  Frame();
  EXPECT_EQ(hud->day->text(), "3");
  EXPECT_EQ(hud->time->text(), "7:05");
  EXPECT_EQ(hud->multiplier->text(), "X1");
  EXPECT_FALSE(hud->paused->enabled());

  hud->TogglePause();
  Frame();
  EXPECT_EQ(hud->multiplier->text(), "X0");
  EXPECT_TRUE(hud->paused->enabled());
  EXPECT_EQ(Lit(), 0);
  hud->TogglePause();
  EXPECT_FLOAT_EQ(game->GetSpeedMultiplier(), 1);
  EXPECT_EQ(Lit(), 1);
}

TEST_F(HudTest, LockedSpeedsAreOfferedForAVideoAndStayAfterExpiry) {
  // Quadruple speed has 100 s left, while double speed stays at the new save's value and is
  // locked.
  save->viewed4TimeSpeedADTime = 100;
  hud->OnClickSpeed2();
  EXPECT_FLOAT_EQ(game->GetSpeedMultiplier(), 1) << "double speed is locked";
  EXPECT_TRUE(hud->AdNotice->activeSelf());
  EXPECT_EQ(Notice(), GameUI::_2SpeedNotice);
  hud->OnClickSpeed3();
  EXPECT_FLOAT_EQ(game->GetSpeedMultiplier(), 4) << "quadruple speed is still open";
  EXPECT_EQ(Lit(), 3);

  // The notice's button plays the video; the reward unlocks ten minutes with a badge.
  hud->AdNotice_btn->Press();
  EXPECT_FALSE(hud->AdNotice->activeSelf());
  ASSERT_EQ(offered, std::vector<std::string>{"二倍速"});
  pending_reward();
  EXPECT_FLOAT_EQ(game->GetSpeedMultiplier(), 2);
  EXPECT_FLOAT_EQ(save->viewed2TimeSpeedADTime, 600);
  Frame();
  EXPECT_TRUE(hud->twoSpeedAdRemianTime->activeSelf());
  // One frame takes a little off 600 s and the rest is cut to whole seconds: 599 is 9 minutes 59.
  EXPECT_EQ(hud->twoSpeedAdRemianTimeText->text(), "09:59") << "counted down while running";

  // Running out leaves the speed, and asks again.
  save->viewed2TimeSpeedADTime = 0;
  Frame();
  EXPECT_FALSE(hud->twoSpeedAdRemianTime->activeSelf());
  EXPECT_EQ(Notice(), GameUI::_2SpeedTimeOut);
  EXPECT_FLOAT_EQ(game->GetSpeedMultiplier(), 2);
  // The first toggle pauses, the second restores 2 although the unlocked time is 0.
  hud->TogglePause();
  hud->TogglePause();
  EXPECT_FLOAT_EQ(game->GetSpeedMultiplier(), 2) << "the toggle returns without an unlock check";
}

TEST_F(HudTest, EnvironmentSetsItsValueAndTheWellLimit) {
  EmptiedList buildings(ConstructionData::const_list);
  EmptiedList items(ItemData::ilist);
  ConstructionData well;
  well.id = "well";
  ConstructionData::const_list.push_back(&well);
  ItemData water;
  water.id = "food_water";
  ItemData::ilist.push_back(&water);
  int stock = 750;
  // This callback and the next hold references to locals, so changing stock or wood later changes
  // what the HUD reads.
  ColonyQueries::Get().stock_count = [&stock](const ItemData&) { return stock; };
  int wood = 30;
  GameUI::count_wood_nodes = [&wood] { return wood; };
  // The 30 nodes counted now become the full amount that later counts are measured against.
  hud->InitEnvironment();

  struct Case {
    int wood, water;
    int value, wells;
    const char* fill;
  };
  // Full wood gives 25 points, as the last check below shows. 750 water adds 37 for 62, 3000
  // brings the total to 100, and with neither the value is 0, which sets the limit to -1.
  for (const Case& c :
       {Case{30, 750, 62, 3, "medium"}, Case{30, 3000, 100, 5, "high"}, Case{0, 0, 0, -1, "low"}}) {
    wood = c.wood;
    stock = c.water;
    Frame();
    EXPECT_EQ(save->GetCustomInt("environment_value"), c.value);
    EXPECT_EQ(well.build_limit, c.wells) << "a poor environment allows no further well";
    EXPECT_EQ(hud->progress->fill->sprite, c.fill);
  }
  EXPECT_FALSE(well.HasRequirements());

  wood = 0;
  hud->InitEnvironment();  // a scene without wood counts that term as full
  stock = 0;
  Frame();
  EXPECT_EQ(save->GetCustomInt("environment_value"), 25);

  // Refers to the local stock, and TearDown does not clear this callback.
  ColonyQueries::Get().stock_count = nullptr;
}

// Fractions are dropped, so 9.7 gives 09. From a minute on, both parts have two digits: 61 is 1
// minute and 1 second.
TEST(TimeFormat, SecondsUnderAMinuteElseMinutes) {
  EXPECT_EQ(ToTimeFormat(9.7f), "09");
  EXPECT_EQ(ToTimeFormat(600), "10:00");
  EXPECT_EQ(ToTimeFormat(61), "01:01");
}

}  // namespace
}  // namespace Vessaro
