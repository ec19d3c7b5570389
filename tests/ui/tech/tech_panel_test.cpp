/*
 * Drives the research screen from its template over a real colony and its research manager, then
 * checks the widgets, the stock and the saved data. Two hooks shared by the whole program are
 * replaced here: the rewarded video, whose rewards are kept until a test runs them, and the
 * calendar day. A test opens the screen, clicks slots by path or position, lets frames run and
 * reads the result back. Slot pointers belong to the current screen, so they have to be fetched
 * again after it is reopened.
 */
#include "ui/tech/tech_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/definitions/construction_data.h"
#include "core/game/game_links.h"
#include "engine/widgets/selectable.h"
#include "ui/colony_panel_fixture.h"
#include "ui/hud/game_ui.h"
#include "world/research/tech_manager.h"

namespace Vessaro {
namespace {

/// The shipped research screen over a colony with its research manager.
class TechScreen : public ColonyPanelTest {
 protected:
  void SetUp() override {
    ColonyPanelTest::SetUp();
    research = world_->scene().CreateObject("Research")->AddComponent<TechManager>();
    // Playing a video only records its position and keeps its reward. The screen therefore stays
    // in the state before the reward until the test calls it, which lets a test destroy the screen
    // in between.
    GameUI::rewarded_video.play = [this](const std::string&, std::function<void()> reward,
                                         const std::string& position) {
      offered.push_back(position);
      rewards.push_back(std::move(reward));
    };
    // Reads the member at each call, so assigning a new date moves the day without installing the
    // hook again.
    TechPanel::today = [this] { return date; };
  }
  // Both hooks capture this fixture and outlive it, so they are emptied before the base takes the
  // colony down. Left in place, they would point at a dead fixture in the next test.
  void TearDown() override {
    GameUI::rewarded_video = {};
    TechPanel::today = nullptr;
    ColonyPanelTest::TearDown();
  }

  TechPanel* OpenScreen() {
    root = Open("ui/tech/tech_panel");
    panel = root->GetComponent<TechPanel>();
    panel->Show(true);
    Frame();
    return panel;
  }
  /// Drops the screen, as leaving the scene does, and makes it again from its template.
  void Reopen() {
    // The frame after the destroy lets the old screen go before its successor is made. From here
    // on, root and panel point to the new screen.
    root->Destroy();
    Frame();
    OpenScreen();
  }
  Engine::SceneObject* Basic(int index) {
    return panel->basicTechSlotGrid->Child(static_cast<std::size_t>(index));
  }
  TechData* TechAt(Engine::SceneObject* slot) { return slot->GetComponent<TechSlotButton>()->tech; }
  // Lists the visible offers in slot order and skips hidden slots. A position in the result
  // matches the slot number only while no earlier slot is hidden.
  std::vector<std::string> Offers() {
    std::vector<std::string> shown;
    for (auto& button : panel->random_tech_slots) {
      if (button->object().activeSelf()) shown.push_back(button->tech->id);
    }
    return shown;
  }
  bool Active(std::string_view path) { return root->FindChild(path)->activeSelf(); }
  // Looks at the label component, not at its object: a disabled label can sit on an object that is
  // still active, so Active would not notice it.
  bool Enabled(std::string_view path) {
    return root->FindChild(path)->GetComponent<Engine::Label>()->enabled();
  }
  // Runs the latest kept reward. It is taken off the list before the call, so a reward that asks
  // for another video can add to the list without disturbing this one. At least one reward must be
  // waiting.
  void Reward() {
    auto reward = rewards.back();
    rewards.pop_back();
    reward();
    Frame();
  }

  TechManager* research = nullptr;
  Engine::SceneObject* root = nullptr;
  TechPanel* panel = nullptr;
  std::vector<std::string> offered;
  std::vector<std::function<void()>> rewards;
  std::string date = "1151-03-01";
};

TEST_F(TechScreen, RandomOffersAreDrawnOnceAndComeBackInTheirSlots) {
  OpenScreen();
  const std::vector<std::string> first = Offers();
  ASSERT_EQ(first.size(), 7u);
  std::set<std::string> candidates;
  for (const TechSet& set : panel->random_techs) candidates.insert(set.tech->id);
  for (int i = 0; i < 7; ++i) {
    ASSERT_NE(Data().GetRandomTech(i), nullptr);
    EXPECT_EQ(*Data().GetRandomTech(i)->RandomTechId, first[i]);
    EXPECT_TRUE(candidates.count(first[i])) << first[i];
  }
  // A set drops duplicates, so seven entries left of seven offers means that none was drawn twice.
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 7u) << "seven different";
  ASSERT_NE(EconomyLinks::Get().random_techs, nullptr);
  EXPECT_EQ(EconomyLinks::Get().random_techs()->size(), 7u) << "what the library sells";

  Reopen();  // a new order of the candidates, the same offers
  EXPECT_EQ(Offers(), first);

  // An offer whose technology is no longer a candidate leaves the last slot empty, not a
  // slot past the list.
  Data().SetRandomTech(2, std::string("tech_forgotten"));
  Reopen();
  std::vector<std::string> expected = first;
  // The offers behind the forgotten one move up: old offers 3 to 6 now fill slots 2 to 5. Offers
  // skips hidden slots and cannot tell which one is empty, hence the separate check of slot 6.
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(Offers(), expected);
  EXPECT_FALSE(panel->random_tech_slots[6]->object().activeSelf());
}

TEST_F(TechScreen, TheTradeTycoonDrawsFiveAndLeavesTheLastEntriesEmpty) {
  // OpenScreen is not used because it also runs the first frame, and the number of offers has to
  // be set between making the screen and that frame.
  root = content_.Instantiate("ui/tech/tech_panel", *canvas_);
  GameLinks::Get().set_random_tech_num(5);  // the mode's set-up, before the first frame
  Frame();
  panel = root->GetComponent<TechPanel>();
  EXPECT_EQ(Offers().size(), 5u);
  EXPECT_FALSE(panel->random_tech_slots[5]->object().activeSelf());
  EXPECT_EQ(Data().GetRandomTech(5), nullptr);
  EXPECT_EQ(Data().GetRandomTech(6), nullptr);

  // Fewer candidates than offers: the slots without one stay hidden.
  Data().techRandom.assign(7, std::nullopt);
  root->Destroy();
  Frame();
  root = content_.Instantiate("ui/tech/tech_panel", *canvas_);
  // Cut before the first frame as well, since the offers are drawn by the end of it. Three
  // candidates can fill three slots only.
  root->GetComponent<TechPanel>()->random_techs.resize(3);
  Frame();
  panel = root->GetComponent<TechPanel>();
  EXPECT_EQ(Offers().size(), 3u);
}

TEST_F(TechScreen, ChoosingPayingAndFollowingAResearch) {
  OpenScreen();
  EXPECT_FALSE(Active("Desc")) << "opening shows no description";
  Click(Basic(0));
  TechData* irrigation = TechAt(Basic(0));
  ASSERT_TRUE(Active("Desc"));
  EXPECT_EQ(Text(root, "Desc/Title"), "Irrigation");
  EXPECT_EQ(Text(root, "Desc/Costs/Cost0/Icon/Quantity"), "10");
  EXPECT_FALSE(Active("Desc/Costs/Cost2")) << "two items cost, nothing more";
  EXPECT_FALSE(root->FindChild("Desc/Research")->GetComponent<Engine::Button>()->interactable);

  // A requirement shows as a slot without a number.
  Click(Basic(1));
  EXPECT_TRUE(Active("Desc/Costs/Cost2"));
  EXPECT_EQ(Text(root, "Desc/Costs/Cost2/Title"), "Irrigation");
  EXPECT_FALSE(
      root->FindChild("Desc/Costs/Cost2/Icon/Quantity")->GetComponent<Engine::Label>()->enabled());

  // One more of each item than the price, so 11 are held where the cost is 10. A single payment
  // leaves 1, which is what the checks below count.
  for (const ItemSet& cost : irrigation->craft_items) stock_->AddItem(cost.item, cost.quantity + 1);
  Frames(30);  // past the double-press window of the slot
  Click(Basic(0));
  Click(root, "Desc/Research");
  EXPECT_TRUE(research->IsTechResearch(irrigation));
  EXPECT_EQ(stock_->CountItem(irrigation->craft_items[0].item), 1) << "paid once";
  EXPECT_FALSE(Active("Desc/Research")) << "a started research has no button";
  EXPECT_TRUE(Enabled("Desc/Progress"));

  // The halves show the rounding: 12.5 becomes 12 and 37.5 becomes 38, each going to the even
  // neighbour. Rounding halves up would show 13, and cutting them off would show 37.
  for (auto [fraction, shown] : {std::pair{0.125f, "12%"}, {0.375f, "38%"}}) {
    Data().SetTechProgress(irrigation->id, fraction * irrigation->craft_duration);
    Frame();
    EXPECT_EQ(Text(root, "Desc/Progress"), shown);
  }
  Click(root, "Desc/Research");  // hidden: nothing is paid twice
  EXPECT_EQ(stock_->CountItem(irrigation->craft_items[0].item), 1);

  research->CompleteTech(irrigation);
  Frame();
  EXPECT_FALSE(Enabled("Desc/Progress"));
  EXPECT_TRUE(Enabled("Desc/Completed"));
  EXPECT_FALSE(Active("Desc/Video"));
}

TEST_F(TechScreen, LockedPositionsAndVideosByTreeAndDay) {
  OpenScreen();
  for (auto [index, unlocked] :
       {std::pair{0, true}, {4, false}, {7, false}, {8, true}, {12, false}, {16, true}}) {
    // Find returns a pointer that the next line dereferences, so the entry has to be present
    // first.
    ASSERT_TRUE(Data().tech_slots_unlocked.Contains(index)) << index;
    EXPECT_EQ(*Data().tech_slots_unlocked.Find(index), unlocked) << index;
  }

  Click(Basic(4));
  ASSERT_TRUE(Active("Desc/Unlock"));
  Click(root, "Desc/Unlock");
  EXPECT_EQ(offered, std::vector<std::string>{"科技"});
  Reward();
  EXPECT_TRUE(TechPanel::IsSlotUnlocked(4));
  EXPECT_FALSE(Active("Desc/Unlock"));

  // Finishing by video: five a day.
  TechData* masonry = TechAt(Basic(4));
  // Started through the manager, not the button, so no items are needed for it.
  research->StartTechResearch(masonry);
  Frame();
  for (int i = 0; i < TechPanel::kDailyVideoCompletions; ++i) {
    ASSERT_TRUE(Active("Desc/Video")) << i;
    Click(root, "Desc/Video");
    Reward();
    // The reward has completed the technology. Cancelling it, erasing its completed entry and
    // starting it again brings the video button back for the next pass, while the day's count
    // keeps rising.
    research->CancelTechResearch(masonry);
    Data().tech_completed.Erase(masonry->id);
    research->StartTechResearch(masonry);
    Frame();
  }
  EXPECT_EQ(Data().viewedTechADTimes, 5);
  EXPECT_FALSE(Active("Desc/Video"));
  // The count is compared with the day when the screen is made again, so the new date needs a
  // Reopen to bring it back to 0.
  date = "1151-03-02";
  Reopen();
  EXPECT_EQ(Data().viewedTechADTimes, 0);

  // The advanced tree offers no unlock, and a video only above position 20; a switch forgets
  // the technology but not the position, and each button still answers a click once.
  panel->tech_slot = Basic(5)->GetComponent<TechSlot>();
  panel->ShowAdvancedTech();
  panel->ShowBasicTech();
  panel->ShowAdvancedTech();
  Frame();
  EXPECT_EQ(panel->tech_selected, nullptr);
  EXPECT_FALSE(Active("Desc/Unlock"));
  // The tree was switched three times. A switch that added its handler without dropping the old
  // one would leave more than one here, and one click would then be answered several times.
  for (auto& button : panel->tech_slots) EXPECT_EQ(button->onClick.Count(), 1u);
  for (int index : {20, 21}) {
    Engine::SceneObject* slot = panel->advancedTechSlotGrid->Child(index);
    research->StartTechResearch(TechAt(slot));
    Click(slot);
    EXPECT_EQ(Active("Desc/Video"), index > 20) << index;
  }
}

TEST_F(TechScreen, AVideoRewardAfterTheScreenIsGoneChangesNothing) {
  OpenScreen();
  Click(Basic(4));
  Click(root, "Desc/Unlock");
  root->Destroy();
  Frame();
  // Called directly after the screen's destruction has had its frame. The reward must notice that
  // its panel is gone; the static query below then reads the saved state without needing a screen.
  rewards.back()();
  EXPECT_FALSE(TechPanel::IsSlotUnlocked(4));
}

}  // namespace
}  // namespace Vessaro
