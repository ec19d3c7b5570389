/*
 * Plays new colonies through the clock, the speed controls, the daily reward, the library's offers
 * and the film that unlocks double speed. Every test makes its own PlayDriver, so none depends on
 * the progress of another. Time passes through Seconds, and the results are read from the labels
 * on screen or from the stock and the save data. Where no window can be opened the tests skip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "play_driver.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

// A new colony, played with the keyboard and the pointer only.
TEST(ColonyPlay, TheClockRunsAndSpaceStopsAndRestartsIt) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";

  play.Seconds(1);
  EXPECT_EQ(play.Text("Day"), "1");
  EXPECT_EQ(play.Text("Multiplier"), "X1");
  const std::string before = play.Text("Time");
  // At 25 s to a game hour, one second is about 2.4 game minutes, so the clock still reads between
  // 6:00 and 6:09.
  EXPECT_EQ(before.substr(0, 3), "6:0");

  play.Press(Engine::Key::Space);
  EXPECT_EQ(play.Text("Multiplier"), "X0");
  // Read after the key press, because the clock ran until then.
  const std::string paused = play.Text("Time");
  play.Seconds(3);
  EXPECT_EQ(play.Text("Time"), paused) << "the clock stands while paused";

  play.Press(Engine::Key::Space);
  EXPECT_EQ(play.Text("Multiplier"), "X1");
}

TEST(ColonyPlay, TheSpeedButtonsAnswerTheMouse) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";

  play.Seconds(1);
  ASSERT_TRUE(play.Click("Pause"));
  EXPECT_EQ(play.Text("Multiplier"), "X0");
  ASSERT_TRUE(play.Click("X1"));
  EXPECT_EQ(play.Text("Multiplier"), "X1");
}

TEST(ColonyPlay, TheDailyShareOffersARewardThatConfirmPutsIntoTheStock) {
  PlayDriver play({.scene = "Bagdad", .language = "zh"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  const ItemData* coin = ItemData::Get("coin");
  ASSERT_TRUE(coin);
  // Only the difference counts: with 100 coin before, there must be 130 after the reward.
  const int before = Inventory::GetGlobal()->CountItem(coin);

  ASSERT_TRUE(play.Click("Share"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Find("Share"), nullptr) << "shared today";
  ASSERT_TRUE(play.Click("AdRewardPanel/Confirm"));
  play.Seconds(0.5f);
  EXPECT_EQ(Inventory::GetGlobal()->CountItem(coin), before + 30);
  EXPECT_EQ(play.Find("AdRewardPanel"), nullptr) << "the panel has faded out";

  ASSERT_TRUE(play.Click("Gift"));
  EXPECT_NE(play.Find("GiftCodeForm"), nullptr);
  // The title is in Chinese because the driver was started with the language "zh".
  EXPECT_EQ(play.Text("GiftCodeForm/Title"), "礼包码");
  ASSERT_TRUE(play.Click("GiftCodeForm/Close"));
  EXPECT_EQ(play.Find("GiftCodeForm"), nullptr);
}

// The seed the game draws when it starts decides the library's offers of a new game: the same
// seed offers the same studies, another seed others.
TEST(ColonyPlay, EachSeedOffersItsOwnStudies) {
  // The driver lives inside the lambda, so one game is closed before the next starts, and the ids
  // are copied out as strings that outlive it. An empty list stands for a driver that did not
  // start.
  auto offers = [](std::uint32_t seed) {
    std::vector<std::string> ids;
    PlayDriver play({.scene = "Bagdad", .seed = seed});
    if (!play.Started()) return ids;
    play.Seconds(0.5f);
    // Null entries are left out, but an offer without an id is kept as an empty string and still
    // counts towards the seven.
    for (const auto& offer : SaveData::Get()->techRandom)
      if (offer) ids.push_back(offer->RandomTechId.value_or(""));
    return ids;
  };
  const std::vector<std::string> first = offers(11);
  if (first.empty()) GTEST_SKIP() << "no window can be opened here";
  EXPECT_EQ(first.size(), 7u);
  EXPECT_EQ(offers(11), first);
  // Whole lists are compared, so the same studies in another order would count as different too.
  EXPECT_NE(offers(12), first);
}

// Double speed is unlocked by a rewarded video: skipping the film gives nothing, watching it does.
TEST(ColonyPlay, KeyTwoOffersAFilmWhoseEndUnlocksDoubleSpeed) {
  PlayDriver play({.scene = "Bagdad", .language = "zh"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();

  play.Press(Engine::Key::Digit2);
  EXPECT_EQ(play.Text("AdNotice/Content"), "观看广告解锁临时10分钟");
  ASSERT_TRUE(play.Click("AdNotice/Confirm"));
  play.Seconds(1);
  ASSERT_NE(play.Find("RewardFilm"), nullptr) << "the film plays over the colony";
  // The skipped film has to come first: once a film has been watched to its end the speed is X2,
  // and the check for X1 could no longer be made.
  ASSERT_TRUE(play.Click("RewardFilm/Skip"));
  play.Seconds(1);
  EXPECT_EQ(play.Find("RewardFilm"), nullptr);
  EXPECT_EQ(play.Text("Multiplier"), "X1") << "a skipped film gives nothing";

  play.Press(Engine::Key::Digit2);
  ASSERT_TRUE(play.Click("AdNotice/Confirm"));
  // This time the film is left alone, long enough to run to its end.
  play.Seconds(8);
  EXPECT_EQ(play.Find("RewardFilm"), nullptr) << "the film has ended";
  EXPECT_EQ(play.Text("Multiplier"), "X2");
}

}  // namespace
}  // namespace Vessaro::Play
