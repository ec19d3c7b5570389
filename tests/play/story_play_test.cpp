#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/definitions/item_data.h"
#include "core/game/game_links.h"
#include "core/game/the_game.h"
#include "core/modes/pattern_manager.h"
#include "core/save/save_data.h"
#include "core/save/save_event_data.h"
#include "engine/scene/scene.h"
#include "engine/widgets/selectable.h"
#include "narrative/events/event_trigger.h"
#include "play_driver.h"
#include "ui/hud/message_panel.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/combat/destructible.h"
#include "world/housing/pioneer_flag.h"
#include "world/inventory/inventory.h"
#include "world/quests/quest_data.h"

namespace Vessaro::Play {
namespace {

/// Forgets the game of an earlier driver in this process, as a new start of the game would: its
/// record, and its home city, whose definition went with that driver's content.
void ForgetEarlierGame() {
  SaveData::Unload();
  if (const auto& set_origin_city = GameLinks::Get().set_origin_city) set_origin_city(nullptr);
}

// A new colony opens with its steward's words, in either language, and they lead to the first
// quest; the game stands still until the player has read them.
class OpeningPlay : public testing::TestWithParam<const char*> {};

TEST_P(OpeningPlay, SpeaksUntilReadThenSetsTheFirstTask) {
  const std::string language = GetParam();
  ForgetEarlierGame();
  PlayDriver play({.scene = "Bagdad", .language = language});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  ASSERT_NE(play.Find("DialoguePanel"), nullptr);
  EXPECT_EQ(play.Text("Nameplate"), language == "zh" ? "管家优素福" : "Yusuf the Steward");
  EXPECT_TRUE(TheGame::Get()->paused_gameplay);

  ASSERT_TRUE(play.Click("DialoguePanel/Ok"));  // the whole text
  ASSERT_TRUE(play.Click("DialoguePanel/Ok"));  // and it closes
  play.Seconds(1.5f);
  EXPECT_EQ(play.Find("DialoguePanel"), nullptr) << "the box has faded out";
  EXPECT_FALSE(TheGame::Get()->paused_gameplay);
  // Each language starts its own copy of the quest, whose description is in that language only.
  const QuestData* first = QuestData::Get(language == "zh" ? "q01_shelter_zh" : "q01_shelter");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsActive());
  play.Seconds(2.5f);
  EXPECT_EQ(play.Text("Line0/QuestText"), language == "zh" ? "建造一座房屋。" : "Build a house.");
}

INSTANTIATE_TEST_SUITE_P(Languages, OpeningPlay, testing::Values("en", "zh"));

// Reloads: a save made while the steward speaks brings his words back from their start; one
// made after them does not, since the opening runs once.
TEST(StoryPlay, AReloadRestartsAnInterruptedEventButNotAFinishedOne) {
  ForgetEarlierGame();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  ASSERT_NE(play.Find("DialoguePanel"), nullptr);
  ASSERT_TRUE(TheGame::Get()->Save("while_speaking"));
  play.ReadOpening();
  ASSERT_EQ(play.Find("DialoguePanel"), nullptr);
  ASSERT_TRUE(TheGame::Get()->Save("after_speaking"));

  ASSERT_TRUE(TheGame::Load("while_speaking"));
  play.Seconds(1.5f);
  EXPECT_EQ(play.Text("Nameplate"), "Yusuf the Steward");
  EXPECT_TRUE(TheGame::Get()->paused_gameplay);

  ASSERT_TRUE(TheGame::Load("after_speaking"));
  play.Seconds(1.5f);
  EXPECT_EQ(play.Find("DialoguePanel"), nullptr);
  EXPECT_FALSE(TheGame::Get()->paused_gameplay);
}

/// Reads every message of the running event: each OK press shows the whole text, the next goes on.
void ReadThrough(PlayDriver& play, int messages) {
  for (int line = 0; line < messages; ++line) {
    ASSERT_TRUE(play.Click("DialoguePanel/Ok"));
    ASSERT_TRUE(play.Click("DialoguePanel/Ok"));
    play.Seconds(0.5f);
  }
}

// A tower-defence colony on day 14: the watch warns, the people rally, raiders come from their
// camp, and once they are gone the colony goes back to work, happier.
TEST(StoryPlay, ARaidIsAnnouncedFoughtAndRewarded) {
  ForgetEarlierGame();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  ReadThrough(play, 1);
  PatternManager::Get()->GamePattern = GamePattern::TowerDefensePattern;
  // No random event of the day comes between the raid and this test.
  Events::SaveEventData::Get()->SetLastInterval("random_tick", 1e9f);
  SaveData::Get()->day = 14;
  play.Seconds(1);

  EXPECT_EQ(play.Text("Nameplate"), "Captain of the Watch");
  EXPECT_EQ(play.Text("DialoguePanel/Offers/Skip"), "观看广告跳过此次战斗");
  EXPECT_TRUE(TheGame::Get()->paused_gameplay);
  const float warned_at = TheGame::Get()->GetTimestamp();
  ReadThrough(play, 1);
  play.Seconds(0.5f);
  Engine::World& world = *Engine::World::Current();
  const std::vector<Engine::SceneObject*> raiders = world.FindWithTag("WaveRaider");
  EXPECT_EQ(raiders.size(), 4u);
  EXPECT_EQ(Events::SaveEventData::Get()->GetCustomInt("wave_active"), 1);
  EXPECT_FALSE(TheGame::Get()->paused_gameplay);
  // The people rally: the colonists near the flag set off for a spot beside it.
  int rallying = 0;
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    const glm::vec3 at = colonist->object().transform().position();
    const PioneerFlag* flag = PioneerFlag::GetNearest(at, 9999);
    ASSERT_NE(flag, nullptr);
    const glm::vec3 rally = flag->object().transform().position();
    const glm::vec3 to = colonist->GetCharacter()->GetMoveTargetPos();
    if (glm::distance(glm::vec2(to.x, to.z), glm::vec2(rally.x, rally.z)) <= 3) ++rallying;
  }
  EXPECT_GE(rallying, 5);

  for (Engine::SceneObject* raider : raiders) raider->Destroy();
  play.Seconds(1);
  EXPECT_EQ(Events::SaveEventData::Get()->GetCustomInt("wave_active"), 0);
  EXPECT_EQ(Events::SaveEventData::Get()->GetCustomInt("waves_won"), 1);
  const auto& posted = MessagePanel::Get()->string_datas;
  EXPECT_NE(std::find(posted.begin(), posted.end(),
                      "Successfully defeated the enemy, all villagers have 2 more happiness "
                      "points!"),
            posted.end());

  // The tribes come back every other day, as the mode promises: two whole days after the first
  // warning, not an hour before.
  auto set_clock = [](float hours) {
    SaveData::Get()->day = static_cast<int>(hours / TheGame::kHoursPerDay);
    SaveData::Get()->day_time =
        hours - static_cast<float>(SaveData::Get()->day) * TheGame::kHoursPerDay;
  };
  set_clock(warned_at + 47.5f);
  play.Seconds(1);
  EXPECT_EQ(Events::SaveEventData::Get()->GetCustomInt("wave_active"), 0);
  EXPECT_FALSE(TheGame::Get()->paused_gameplay) << "no warning before two days are out";
  set_clock(warned_at + 48.2f);
  play.Seconds(1);
  EXPECT_EQ(play.Text("Nameplate"), "Captain of the Watch");
  EXPECT_TRUE(TheGame::Get()->paused_gameplay);
}

// The Emir's collector comes: the message types out with the sum it names, an answer the colony
// cannot pay for is barred, and the other one still closes the matter.
TEST(StoryPlay, TheTaxCollectorNamesHisSumAndPayingIsBarredWithoutTheCoin) {
  ForgetEarlierGame();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Inventory* stock = Inventory::GetGlobal();
  const ItemData* coin = ItemData::Get("coin");
  ASSERT_NE(stock, nullptr);
  ASSERT_NE(coin, nullptr);
  stock->AddItem(coin, 10 - stock->CountItem(coin));
  Events::EventTrigger* tax = Events::EventTrigger::Get("random_taxcollector");
  ASSERT_NE(tax, nullptr);
  tax->Trigger(nullptr);
  play.Seconds(1);
  const std::string whole =
      "The Emir's collector has come with his ledger and two bored guards. By his reckoning you "
      "owe 50 coins.";
  const std::string typed = play.Text("DialoguePanel/Text");
  EXPECT_GT(typed.size(), 15u) << "thirty characters a second";
  EXPECT_LT(typed.size(), 45u);
  EXPECT_EQ(whole.compare(0, typed.size(), typed), 0) << typed;
  play.Seconds(3.5f);
  EXPECT_EQ(play.Text("DialoguePanel/Text"), whole);

  EXPECT_EQ(play.Find("DialoguePanel/Ok"), nullptr) << "an answer can be taken";
  Engine::SceneObject* pay = play.Find("Choices/Choice1");
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(play.Text("Choices/Choice1"), "Pay the tax (50 coin)");
  EXPECT_FALSE(pay->GetComponent<Engine::Button>()->interactable);
  ASSERT_TRUE(play.Click("Choices/Choice1"));
  EXPECT_EQ(stock->CountItem(coin), 10) << "a barred answer is not taken";
  ASSERT_TRUE(play.Click("Choices/Choice2"));
  play.Seconds(0.5f);
  EXPECT_NE(play.Text("DialoguePanel/Text"), whole);
}

// A colony whose last colonist has died is told that it is lost, once, and the days' chance
// events, which ask its people for choices, come no more.
TEST(StoryPlay, AColonyWithNobodyLeftIsToldItIsLost) {
  ForgetEarlierGame();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  EXPECT_EQ(play.Find("DialoguePanel"), nullptr);
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    if (auto* body = colonist->object().GetComponent<Destructible>()) body->Kill(false);
  }
  play.Seconds(6);  // the fallen lie a while before they are gone
  ASSERT_NE(play.Find("DialoguePanel"), nullptr);
  EXPECT_EQ(play.Text("Nameplate"), "The Chronicle");
  ASSERT_TRUE(play.Click("DialoguePanel/Ok"));
  ASSERT_TRUE(play.Click("DialoguePanel/Ok"));
  play.Seconds(3);
  EXPECT_EQ(play.Find("DialoguePanel"), nullptr) << "told once";

  SaveData::Get()->day = 3;  // a chance event is due from the second day on
  play.Seconds(3);
  EXPECT_EQ(play.Find("DialoguePanel"), nullptr) << play.Text("Nameplate");
}

}  // namespace
}  // namespace Vessaro::Play
