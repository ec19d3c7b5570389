/*
 * These tests put selection panels into a scene, select an object and read back what the panel
 * shows. Selection drives them: SelectOnly clears the old selection, selects the object and runs
 * ten frames, after which a panel's texts and visible children are checked. Health, coins and
 * building materials are read as well, because a panel's buttons act on the selected object and on
 * the colony stock. The stock and the current language are shared state, so the order of filling,
 * selecting and switching matters within a test.
 */
#include "ui/selection/selection_panels.h"

#include <gtest/gtest.h>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "ui/colonist/panel_scene.h"
#include "units/combat/destructible.h"
#include "world/buildings/construction.h"
#include "world/objects/vessaro_object.h"
#include "world/placement/buildable.h"

namespace Vessaro {
namespace {

class SelectionPanels : public PanelTest {
 protected:
  int Coins() { return Stock().CountItem(Good("coin")); }
  void SelectOnly(Engine::SceneObject* object) {
    // Clearing first keeps a selection left by an earlier step from standing beside the new one.
    Selectable::UnselectAll();
    object->GetComponent<Selectable>()->Select();
    Frames(10);
  }
};

TEST_F(SelectionPanels, TheInformationPanelForgetsThePreviousBuilding) {
  Engine::SceneObject* panel = AddPanel("ui/selection/info_panel");
  Engine::SceneObject* flag = Place("buildings/pioneer_flag", {0, 0, 0});
  Engine::SceneObject* bread = &Item::Create(Good("bread"), {6, 0, 0}, 3)->object();
  Frames(2);
  Destructible* pole = flag->GetComponent<Destructible>();
  // The flag has 100 health, so this leaves 50, the figure the health bar must show without a
  // further change.
  pole->TakeDamage(50);
  Stock().AddItem(Good("coin"), 10);

  SelectOnly(flag);
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(Text(panel, "Title"), "Pioneer flag");
  EXPECT_TRUE(Shown(panel->FindChild("Assemble")));
  EXPECT_EQ(Text(panel, "Assemble/Text"), "Assemble colonists");
  EXPECT_TRUE(Shown(panel->FindChild("Demolish")));
  EXPECT_EQ(Text(panel, "Health/Bar/Value"), "50 / 100") << "shown at once on opening";

  SelectOnly(bread);
  EXPECT_EQ(Text(panel, "Title"), "Bread");
  EXPECT_FALSE(Shown(panel->FindChild("Assemble")));
  EXPECT_FALSE(Shown(panel->FindChild("Demolish")));
  EXPECT_FALSE(Shown(panel->FindChild("Health/Repair")));
  // The repair button is hidden now, so its handler is called directly. Had the panel kept the
  // flag as its target, health would rise to 60 and the ten coins would go.
  panel->GetComponent<InfoPanel>()->OnClickFixButton();
  EXPECT_EQ(pole->GetHP(), 50) << "the flag is not repaired from the bread's panel";
  EXPECT_EQ(Coins(), 10);

  // The switch comes before the flag is selected again, so the text checked next is the one
  // written on this opening.
  Engine::SetCurrentLanguage("zh");
  SelectOnly(flag);
  EXPECT_EQ(Text(panel, "Assemble/Text"), "集结村民");
  ClickChild(panel, "Health/Repair");
  // One repair gives 10 health, from 50 to 60, and uses up the 10 coins.
  EXPECT_EQ(pole->GetHP(), 60);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(SelectionPanels, ABuildingSiteClosesItsPanelWhenCancelledFinishedOrGone) {
  Engine::SceneObject* panel = AddPanel("ui/selection/constructing_panel");
  Engine::SceneObject* confirm = AddPanel("ui/selection/destroy_panel");
  ConstructionData* house = ConstructionData::Get("house");
  // The stock gets exactly the price of one house, so a count of zero after the start shows that
  // the materials were taken in full.
  for (const ItemSet& cost : house->craft_items) Stock().AddItem(cost.item, cost.quantity);
  auto start_site = [&] {
    Construction* site = Construction::CreateBuildMode(house);
    Frames(2);
    site->GetBuildable()->FinishBuild();  // placed, as a click on free ground would
    Frames(2);
    SelectOnly(&site->object());
    return site;
  };

  // A handle is kept instead of a plain pointer because the site may be destroyed during the test
  // and is still asked about afterwards.
  Engine::Handle<Construction> site = start_site();
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(Text(panel, "Title"), "House");
  for (const ItemSet& cost : house->craft_items) EXPECT_EQ(Stock().CountItem(cost.item), 0);
  ClickChild(panel, "Cancel");
  ASSERT_TRUE(Shown(confirm)) << "the cancel asks first";
  ClickChild(confirm, "Confirm");
  Frames(10);
  EXPECT_FALSE(Shown(panel));
  EXPECT_FALSE(Shown(confirm));
  // Either outcome counts as cancelled: the handle is already empty, or the site still exists but
  // is marked as removed.
  EXPECT_TRUE(!site || site->IsRemoved());
  for (const ItemSet& cost : house->craft_items)
    EXPECT_EQ(Stock().CountItem(cost.item), cost.quantity) << "refunded";

  // The refund from the cancelled site pays for this one, so nothing is added to the stock.
  // Finishing the site uses the materials up, which is why they are added again before the third
  // site.
  site = start_site();
  site->FinishProgress();
  Frames(10);
  EXPECT_FALSE(Shown(panel)) << "finished";

  for (const ItemSet& cost : house->craft_items) Stock().AddItem(cost.item, cost.quantity);
  site = start_site();
  ASSERT_TRUE(Shown(panel));
  site->object().Destroy();
  Frames(10);
  EXPECT_FALSE(Shown(panel)) << "gone";
}

TEST_F(SelectionPanels, ASoldierShowsItsKindAsAuthoredAndItsNeeds) {
  Engine::SceneObject* panel = AddPanel("ui/selection/soldier_info_panel");
  Engine::SceneObject* archer = Place("units/soldiers/archer", {0, 0, 0});
  Frames(2);
  Engine::SetCurrentLanguage("zh");
  SelectOnly(archer);
  ASSERT_TRUE(Shown(panel));
  // The language is already Chinese here, as the need titles below show, yet the subtitle stays in
  // English.
  EXPECT_EQ(Text(panel, "Subtitle"), "Archer") << "a soldier kind's title in every language";
  EXPECT_EQ(Text(panel, "Needs/Need0/Title"), "生命");
  EXPECT_EQ(Text(panel, "Needs/Need1/Title"), "饱食");
  EXPECT_FALSE(Shown(panel->FindChild("Needs/Need2"))) << "a soldier has two needs";
}

}  // namespace
}  // namespace Vessaro
