/*
 * Plays the building catalogue through the screen in a running colony and checks the result
 * against the game's own objects. Picking an icon fills the info panel, Start closes both panels
 * and puts the controls into build mode, and a click on the ground then makes a site and takes its
 * cost from the global stock. Half-second waits between the steps let panels fade and the game
 * catch up before anything is read.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/input/the_controls.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/ui_system.h"
#include "play_driver.h"
#include "ui/build/build_panel.h"
#include "ui/widgets/craft_slot.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

int CountSites(std::string_view id) {
  // Finished buildings and those without data are left out, so callers compare two counts instead
  // of expecting a fixed number.
  int sites = 0;
  for (Construction* building : Construction::GetAll().All()) {
    if (building->data && building->data->id == id && building->IsConstructing()) ++sites;
  }
  return sites;
}

/// Where the catalogue shows the icon of a building, as the player sees it.
std::optional<glm::vec2> IconOnScreen(PlayDriver& play, std::string_view id) {
  for (const auto& icon : BuildPanel::Get()->icon_list) {
    // An icon hidden by the current tab is inactive and is passed over, so an empty result also
    // means that the tab does not show the building.
    if (icon && icon->object().activeInHierarchy() && icon->GetItem() &&
        icon->GetItem()->id == id) {
      return play.app().ui().ScreenPointOf(icon->object());
    }
  }
  return std::nullopt;
}

// From the bottom bar to a building site, with the mouse only, and then with a finger only.
class BuildPlay : public testing::TestWithParam<bool> {};

TEST_P(BuildPlay, TheCatalogueOpensFromTheBarAndItsHouseBecomesASite) {
  PlayDriver play({.scene = "Bagdad", .touch = GetParam()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Inventory* stock = Inventory::GetGlobal();
  ASSERT_TRUE(stock);
  const ItemData* wood = ItemData::Get("wood");
  const ItemData* stone = ItemData::Get("stone");
  ASSERT_TRUE(wood && stone);
  // Added to whatever the colony already holds, so the 5 wood of a house is covered from any
  // starting stock.
  stock->AddItem(wood, 20);
  stock->AddItem(stone, 20);

  ASSERT_TRUE(play.Click("Build"));
  play.Seconds(0.5f);
  ASSERT_TRUE(BuildPanel::Get()->IsFullyVisible());
  const std::optional<glm::vec2> house = IconOnScreen(play, "house");
  ASSERT_TRUE(house);
  ASSERT_TRUE(play.ClickAt(house->x, house->y));
  play.Seconds(0.5f);
  EXPECT_EQ(BuildInfoPanel::Get()->title->text(), "House");
  const CraftSlot* cost = BuildInfoPanel::Get()->cost_slots[0].Get();
  EXPECT_EQ(cost->GetItem(), wood);
  EXPECT_EQ(cost->quantity->text(), "5");

  ASSERT_TRUE(play.Click("Start"));
  EXPECT_EQ(TheControls::Get()->select_mode, SelectMode::Build);
  play.Seconds(0.5f);
  // The label is judged by its enabled flag, because with a mouse the object is still found while
  // its label is off.
  const Engine::Label* hint = play.Find("BuildHint")->GetComponent<Engine::Label>();
  EXPECT_EQ(hint->enabled(), GetParam()) << "the placing hint shows on a touch screen only";
  EXPECT_EQ(play.Find("BuildPanel"), nullptr) << "the catalogue has faded out";
  EXPECT_EQ(play.Find("BuildInfoPanel"), nullptr);

  // Both counts are taken just before the click, so the differences of one site and 5 wood belong
  // to the placing alone.
  const int before = CountSites("house");
  const int wood_before = stock->CountItem(wood);
  ASSERT_TRUE(play.ClickAt(700, 450));
  play.Seconds(0.5f);
  EXPECT_EQ(CountSites("house"), before + 1) << "a building site stands where the player clicked";
  EXPECT_EQ(stock->CountItem(wood), wood_before - 5) << "the site took its cost";
  EXPECT_FALSE(hint->enabled());
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, BuildPlay, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Touch" : "Mouse";
                         });

TEST(BuildPlayInChinese, TheCatalogueReadsInChineseAndItsTabsFilter) {
  PlayDriver play({.scene = "Bagdad", .language = "zh"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  ASSERT_TRUE(play.Click("Build"));
  play.Seconds(0.5f);
  // Clicks go by object names, which stay English; only the text shown is translated.
  EXPECT_EQ(play.Text("BuildPanel"), "建造");
  ASSERT_TRUE(play.Click("Town"));
  EXPECT_TRUE(IconOnScreen(play, "house"));
  EXPECT_FALSE(IconOnScreen(play, "well"));
  ASSERT_TRUE(play.Click("Close"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Find("BuildPanel"), nullptr);
}

}  // namespace
}  // namespace Vessaro::Play
