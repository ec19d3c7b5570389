/*
 * Checks how battle loot is gathered from chests, shown on the loot panel and moved into the
 * colony's stock. ArmyManager::loots is the shared store between them: a chest adds to it, the
 * panel draws its rows from it, and collecting empties it into the stock. The panel also fills
 * spare rows with randomly drawn display pieces that do not belong to that store. Random parts are
 * tested by repeating them many times and checking the range and spread of what comes out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "campaign/army/army_manager.h"
#include "campaign/army/loot_panel.h"
#include "campaign/battle/loot_chest.h"
#include "engine/widgets/label.h"
#include "ui/colony_panel_fixture.h"
#include "ui/register_types.h"

namespace Vessaro {
namespace {

/// A colony with its stock and the shipped loot panel, and a battle chest made in code.
class LootTest : public ColonyPanelTest {
 protected:
  // The loot store is static and would carry over from one test to the next, so it is cleared here
  // and again in TearDown. The base fixture goes first because Item and the stock come from it.
  void SetUp() override {
    ColonyPanelTest::SetUp();
    RegisterGameTypes();
    ArmyManager::loots.clear();
    wheat = &Item("wheat");
    dates = &Item("dates");
  }
  void TearDown() override {
    ArmyManager::loots.clear();
    // A link set during a test can call into that test's panel, so the links are dropped before
    // the base fixture takes its world down.
    ArmyManager::links() = {};
    ColonyPanelTest::TearDown();
  }

  ::LootPanel* OpenLootPanel() {
    Engine::SceneObject* root = Open("ui/army/loot_panel");
    auto* panel = root->GetComponent<::LootPanel>();
    // The display-only pieces are drawn at random; each test asks for its own.
    panel->LootArmorAndWeapon.clear();
    return panel;
  }
  // Rows exist from the start and are switched on and off, so being active is what marks a row as
  // in use. The pointers belong to the panel, and their order is that of its rows.
  static std::vector<::LootLine*> ShownRows(const ::LootPanel& panel) {
    std::vector<::LootLine*> shown;
    for (const auto& row : panel.lines) {
      if (row && row->object().activeSelf()) shown.push_back(row.Get());
    }
    return shown;
  }
  static std::string Amount(const ::LootLine& row) { return row.amount->text(); }
  static int LootTotal() {
    int total = 0;
    for (const auto& [item, quantity] : ArmyManager::loots) total += quantity;
    return total;
  }

  ItemData* wheat = nullptr;
  ItemData* dates = nullptr;
};

TEST_F(LootTest, CollectingMovesExactlyTheLootIntoTheStockAndEmptiesIt) {
  // Wheat begins with 5 in stock and dates with none, so one is added to (5 + 12 = 17) and the
  // other has to be entered anew.
  stock_->AddItem(wheat, 5);
  ArmyManager::loots[wheat] = 12;
  ArmyManager::loots[dates] = 7;
  ::LootPanel* panel = OpenLootPanel();
  EXPECT_EQ(panel->lines.size(), 10u);
  EXPECT_EQ(panel->lines_solider.size(), 4u);
  EXPECT_FALSE(panel->lines_content_solider->activeSelf()) << "the second list stays hidden";
  panel->Show(true);
  Frame();

  const auto rows = ShownRows(*panel);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->item, wheat);
  EXPECT_EQ(rows[0]->title->text(), "wheat");
  EXPECT_EQ(Amount(*rows[0]), "12");
  EXPECT_EQ(rows[1]->item, dates);
  EXPECT_EQ(Amount(*rows[1]), "7");

  Click(panel->object().FindChild("Collect"));
  EXPECT_EQ(stock_->GetItem(wheat)->quantity, 17);
  EXPECT_EQ(stock_->GetItem(dates)->quantity, 7);
  EXPECT_TRUE(ArmyManager::loots.empty());
  EXPECT_FALSE(panel->IsVisible());
  // Refreshing after the loot is gone must switch off the two rows that were filled before.
  panel->RefreshPanel();
  EXPECT_TRUE(ShownRows(*panel).empty());
}

TEST_F(LootTest, LootBeyondTheRowsStaysHiddenButIsCollected) {
  std::vector<ItemData*> kinds;
  // Amounts run from 1 to 12, so each kind can be told by its number. With ten rows, kinds 10 and
  // 11 find no place, and the 12 of the last kind shows later that it was collected all the same.
  for (int i = 0; i < 12; ++i) {
    kinds.push_back(&Item("good" + std::to_string(i)));
    ArmyManager::loots[kinds.back()] = i + 1;
  }
  ::LootPanel* panel = OpenLootPanel();
  panel->Show(true);
  EXPECT_EQ(ShownRows(*panel).size(), 10u);
  EXPECT_EQ(ShownRows(*panel).back()->item, kinds[9]) << "in the order gathered";
  panel->OnButtonCollectAll();
  EXPECT_EQ(stock_->GetItem(kinds[11])->quantity, 12);
}

TEST_F(LootTest, TheArmyReturnOffersItsLootThroughThePanel) {
  ::LootPanel::Link();
  ::LootPanel* panel = OpenLootPanel();
  // The loot arrives after the panel was opened, so the linked call must both fill the rows and
  // show the panel.
  ArmyManager::loots[wheat] = 3;
  ASSERT_TRUE(ArmyManager::links().show_loot_panel);
  EXPECT_TRUE(ArmyManager::links().show_loot_panel());
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(ShownRows(*panel).size(), 1u);
}

TEST_F(LootTest, TheFieldPiecesAreAFairFewFromTheListAndNeverCollected) {
  ::LootPanel* panel = OpenLootPanel();
  ArmyManager::loots[wheat] = 2;
  // A list of fewer than four pieces draws a count from 0 to 0; missing pieces are skipped.
  for (std::size_t length : {0u, 1u, 3u}) {
    panel->LootArmorAndWeapon.clear();
    for (std::size_t i = 0; i < length; ++i)
      panel->LootArmorAndWeapon.push_back(&Item("piece" + std::to_string(i)));
    // With three pieces the list now has four entries. Showing just the wheat row means the empty
    // entry did not count towards the draw.
    panel->LootArmorAndWeapon.push_back(nullptr);
    // The draw is random, so one refresh without a piece would prove little.
    for (int refresh = 0; refresh < 50; ++refresh) {
      panel->RefreshPanel();
      ASSERT_EQ(ShownRows(*panel).size(), 1u) << length << " pieces";
    }
  }

  panel->LootArmorAndWeapon.clear();
  for (int i = 0; i < 8; ++i)
    panel->LootArmorAndWeapon.push_back(&Item("arms" + std::to_string(i)));
  std::map<const ItemData*, int> first_piece;
  std::map<std::size_t, int> counts;
  constexpr int kRefreshes = 4000;
  for (int refresh = 0; refresh < kRefreshes; ++refresh) {
    panel->RefreshPanel();
    const auto rows = ShownRows(*panel);
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows[0]->item, wheat) << "the loot comes first";
    // Wheat takes one row, so the remaining rows are the pieces drawn in this refresh.
    ++counts[rows.size() - 1];
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const int quantity = std::stoi(Amount(*rows[i]));
      EXPECT_TRUE(quantity >= 2 && quantity <= 7) << quantity;
      // Within one refresh a piece must not come up twice.
      for (std::size_t j = 1; j < i; ++j) EXPECT_NE(rows[i]->item, rows[j]->item);
    }
    // A refresh that draws no piece has no first one, so the shares below are taken of the
    // refreshes that showed something and not of all 4000.
    if (rows.size() > 1) ++first_piece[rows[1]->item];
  }
  EXPECT_EQ(counts.size(), 4u) << "0 to 3 pieces for a list of 8";
  EXPECT_EQ(counts.rbegin()->first, 3u);
  // An even shuffle puts each piece first about as often as any other.
  int shown = 0;
  for (const auto& [piece, times] : first_piece) shown += times;
  ASSERT_EQ(first_piece.size(), 8u);
  for (const auto& [piece, times] : first_piece) {
    // An even share of eight is 0.125, so anything from 0.09 to 0.16 passes.
    EXPECT_NEAR(static_cast<double>(times) / shown, 1.0 / 8, 0.035) << piece->id;
  }

  // Loot in all rows but the last: the pieces take what is left and no more.
  ASSERT_GE(panel->lines.size(), 2u);
  for (std::size_t i = 0; i + 1 < panel->lines.size(); ++i)
    ArmyManager::loots[&Item("spoil" + std::to_string(i))] = 1;
  std::size_t most = 0;
  for (int refresh = 0; refresh < 200; ++refresh) {
    panel->RefreshPanel();
    most = std::max(most, ShownRows(*panel).size());
  }
  EXPECT_EQ(most, panel->lines.size());

  // The pieces have been on display through thousands of refreshes, yet collecting reads the loot
  // store and not the rows, so none may reach the stock.
  panel->OnButtonCollectAll();
  for (const ItemData* piece : panel->LootArmorAndWeapon) EXPECT_FALSE(stock_->GetItem(piece));
}

TEST_F(LootTest, AChestGivesOneToNineOfAnItemAndPopsUpItsTip) {
  Engine::SceneObject* chest = world_->scene().CreateObject("Chest");
  Engine::SceneObject* tips = world_->scene().CreateObject("Tips", chest);
  Engine::SceneObject* info = world_->scene().CreateObject("LootsInfo", tips);
  auto* label = info->AddComponent<Engine::Label>();
  // The tip starts at scale zero, so a full scale later can only come from the chest opening it.
  tips->transform().SetLocalScale(glm::vec3(0));
  auto* loot = chest->AddComponent<::LootChest>();
  loot->lootsList = {wheat, dates};
  loot->tips = tips;

  loot->OnLootsGain();
  // The store was empty before this opening, so its first entry is the item just drawn and the
  // label can be checked against it.
  const auto& [first, quantity] = *ArmyManager::loots.begin();
  EXPECT_EQ(label->text(), first->GetTitle() + "+" + std::to_string(quantity));
  EXPECT_EQ(tips->transform().localScale(), glm::vec3(1));
  EXPECT_TRUE(tips->activeSelf());
  // The end of the 3 s lies between these two checks: the tip is still full size after 170 frames
  // and gone after 190.
  Frames(170);
  EXPECT_EQ(tips->transform().localScale(), glm::vec3(1));
  Frames(20);
  EXPECT_EQ(tips->transform().localScale(), glm::vec3(0)) << "gone after 3 s";
  EXPECT_FALSE(tips->activeSelf());

  std::map<int, int> amounts;
  for (int open = 0; open < 400; ++open) {
    // The chest does not report its amount here, so it is read as the growth of the total over one
    // opening. Over 400 openings each of the nine amounts is all but certain to turn up.
    const int before = LootTotal();
    loot->OnLootsGain();
    ++amounts[LootTotal() - before];
  }
  EXPECT_EQ(amounts.begin()->first, 1);
  EXPECT_EQ(amounts.rbegin()->first, 9) << "never 10";
  EXPECT_EQ(amounts.size(), 9u);
  EXPECT_EQ(ArmyManager::loots.size(), 2u) << "both items drawn";
}

TEST_F(LootTest, AOneTimeChestOpensOnceAndOnlyWithinReach) {
  Engine::SceneObject* chest = world_->scene().CreateObject("Chest");
  chest->transform().SetPosition({10, 0, 0});
  Engine::SceneObject* lid = world_->scene().CreateObject("Lid", chest);
  auto* openable = chest->AddComponent<::Openable>();
  openable->lid = lid;

  // The chest stands at x = 10, so the first point is 10 away and out of reach and the second is 2
  // away and within it.
  EXPECT_EQ(::Openable::NearestWithinReach({0, 0, 0}), nullptr);
  EXPECT_EQ(::Openable::NearestWithinReach({8, 0, 0}), openable);
  EXPECT_TRUE(openable->TryOpen());
  EXPECT_NE(lid->transform().localRotation(), glm::quat(1, 0, 0, 0)) << "the lid swings up";
  // A second try is refused, and the search below skips the chest even though it is still near.
  EXPECT_FALSE(openable->TryOpen());
  EXPECT_EQ(::Openable::NearestWithinReach({8, 0, 0}), nullptr) << "an open chest is done";
}

}  // namespace
}  // namespace Vessaro
