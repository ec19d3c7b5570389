#include <gtest/gtest.h>

#include "core/camera/the_camera.h"
#include "core/save/save_data.h"
#include "play_driver.h"
#include "ui/guide/novice_guide.h"

namespace Vessaro::Play {
namespace {

// A new player takes the guide's offer and clicks through its steps to the end.
TEST(GuidePlay, EachClickOutsideTheGuidesOwnButtonsMovesOneStepOnUntilTheEnd) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  // The opening speaks first, with the camera held still; its last OK brings up the offer.
  EXPECT_EQ(play.Find("TipPanel"), nullptr);
  ASSERT_NE(TheCamera::Get(), nullptr);
  EXPECT_TRUE(TheCamera::Get()->isLocked);
  for (int i = 0; i < 20 && !play.Find("TipPanel") && play.Find("DialoguePanel/Ok"); ++i) {
    play.Click("DialoguePanel/Ok");
    play.Seconds(0.3f);
  }
  ASSERT_TRUE(play.Click("TipPanel/Enter"));
  play.Seconds(0.5f);
  NoviceGuidePanel* guide = NoviceGuidePanel::Get();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->CurrentStep, 0) << "the offer's own button does not move the guide on";
  EXPECT_EQ(play.Find("TipPanel"), nullptr);
  const int steps = static_cast<int>(guide->steps.size());
  for (int step = 1; step < steps; ++step) {
    ASSERT_TRUE(play.ClickAt(640, 300));
    play.Seconds(0.5f);
    EXPECT_EQ(guide->CurrentStep, step);
  }
  EXPECT_FALSE(SaveData::Get()->has_finished_guide);
  ASSERT_TRUE(play.ClickAt(640, 300));
  play.Seconds(0.5f);
  EXPECT_TRUE(SaveData::Get()->has_finished_guide);
  EXPECT_EQ(play.Find("GuidePanel"), nullptr);
  ASSERT_NE(TheCamera::Get(), nullptr);
  EXPECT_FALSE(TheCamera::Get()->isLocked);
}

// A player who knows the game declines the offer: the camera is free at once.
TEST(GuidePlay, SkippingTheOfferEndsTheGuideAndFreesTheCamera) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  ASSERT_NE(TheCamera::Get(), nullptr);
  EXPECT_TRUE(TheCamera::Get()->isLocked);
  play.ReadOpening();
  EXPECT_EQ(play.Find("TipPanel"), nullptr);
  EXPECT_TRUE(SaveData::Get()->has_finished_guide);
  EXPECT_FALSE(TheCamera::Get()->isLocked);
}

}  // namespace
}  // namespace Vessaro::Play
