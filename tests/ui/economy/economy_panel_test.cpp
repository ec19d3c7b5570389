/*
 * Checks which goods the economy panel lists, in what order and with what text, and when it
 * rebuilds the list as stock and time move on.
 */
#include "ui/economy/economy_panel.h"

#include <gtest/gtest.h>

#include "ui/colony_panel_fixture.h"

namespace Vessaro {
namespace {

using EconomyScreen = ColonyPanelTest;

TEST_F(EconomyScreen, ListsTheHeldGoodsByPriorityAndRefreshesEverySecond) {
  ItemData& bread = Item("bread", 15);
  ItemData& wheat = Item("wheat", 18);
  ItemData& dates = Item("dates", 5);
  ItemData& salt = Item("salt", 30);
  ItemData& iron = Item("iron", 40);
  stock_->AddItem(&bread, 4);
  stock_->AddItem(&wheat, 12);
  stock_->AddItem(&dates, 1);
  Stock().items.Set("salt", 0);  // listed, but none held
  Engine::SceneObject* root = Open("ui/economy/economy_panel");
  auto* panel = root->GetComponent<EconomyPanel>();
  panel->Show(true);

  auto shown = [&] {
    std::vector<std::string> titles;
    for (auto& line : panel->lines) {
      if (line->object().activeSelf())
        titles.push_back(line->title->text() + " " + line->amount->text() + " " +
                         line->workers->text());
    }
    return titles;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"wheat 12 0/0", "bread 4 0/0", "dates 1 0/0"}));
  // Iron has the highest priority, 40, and comes first though none is held: the sort covers the
  // definitions, not the lines.
  EXPECT_EQ(ItemData::ilist.front(), &iron) << "the shared list itself is put in order";
  EXPECT_EQ(panel->lines[0]->income->text(), "");
  (void)salt;

  stock_->AddItem(&iron, 2);
  Frames(30);
  EXPECT_EQ(shown().size(), 3u) << "not yet a second";
  // With the 30 frames before, 70 frames of 1/60 s have run, about 1.17 s, so one refresh has
  // come.
  Frames(40);
  EXPECT_EQ(shown().front(), "iron 2 0/0");

  panel->Hide(true);
  Frames(2);
  stock_->AddItem(&salt, 9);
  // 80 frames are 1.33 s, enough for a refresh that would have added salt as a fifth line.
  Frames(80);
  EXPECT_EQ(shown().size(), 4u) << "a hidden panel does not refresh";
}

}  // namespace
}  // namespace Vessaro
