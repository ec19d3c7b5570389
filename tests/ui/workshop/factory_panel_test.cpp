/*
 * Drives the shipped bakery and its panel through clicks and frames, then compares what the panel
 * shows with the factory, the stock and the save. The fixture places and selects the building, so
 * a test begins with the panel already open on it. Product clicks change the factory at once,
 * while texts and visibility are checked after some frames have run. State a test needs, such as
 * damage, coins, flour or progress, is set directly on the game objects rather than played out.
 */
#include "ui/workshop/factory_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/definitions/construction_data.h"
#include "core/save/save_data.h"
#include "ui/colonist/panel_scene.h"
#include "ui/widgets/craft_slot.h"
#include "units/combat/destructible.h"
#include "world/workshops/factory.h"
#include "world/workshops/workable.h"

namespace Vessaro {
namespace {

/// The workshop panel over the shipped bakery.
class WorkshopPanel : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    panel = AddPanel("ui/workshop/factory_panel");
    bakery = Place("buildings/bakery", {0, 0, 0});
    factory = bakery->GetComponent<Factory>();
    hit_points = bakery->GetComponent<Destructible>();
    Frames(2);
    // Selection waits until the building has run two frames, and the ten frames after it let the
    // panel open: the first test asserts that it is shown without running more.
    bakery->GetComponent<Selectable>()->Select();
    Frames(10);
  }
  int Coins() { return Stock().CountItem(Good("coin")); }

  Engine::SceneObject* panel = nullptr;
  Engine::SceneObject* bakery = nullptr;
  Factory* factory = nullptr;
  Destructible* hit_points = nullptr;
};

TEST_F(WorkshopPanel, ChoosingAProductAgainClearsItAndTheWorkersFollowTheSelector) {
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(Text(panel, "Title"), "Bakery");
  const Engine::SceneObject* hint = panel->FindChild("Current/Choose");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(Shown(hint)) << "nothing chosen yet: the panel says to pick";
  ClickChild(panel, "Products/Product0");
  EXPECT_EQ(factory->selected_item, Good("bread"));
  Frames(10);
  EXPECT_FALSE(Shown(hint));
  ClickChild(panel, "Products/Product1");
  EXPECT_EQ(factory->selected_item, Good("cheese")) << "another product switches";
  // Progress is set by hand so that the next click has something to discard; clearing the product
  // must bring 0.4 back to 0.
  factory->progress = 0.4f;
  Frames(10);
  ClickChild(panel, "Products/Product1");
  EXPECT_EQ(factory->selected_item, nullptr);
  EXPECT_FLOAT_EQ(factory->progress, 0);
  Frames(1);
  EXPECT_TRUE(Shown(hint)) << "cleared: the hint is back";

  ClickChild(panel, "Workers/Selector/Right");
  Frames(1);
  EXPECT_EQ(factory->workable->workers, 1);
  // With the click above this makes six clicks, yet the count must stay at two.
  for (int i = 0; i < 5; ++i) {
    ClickChild(panel, "Workers/Selector/Right");
    Frames(10);
  }
  EXPECT_EQ(factory->workable->workers, 2) << "no more than the workshop's places";
}

TEST_F(WorkshopPanel, WarningsNameTheLastReasonInTheirLanguage) {
  struct Case {
    const char* language;
    const char* expected;
  };
  // No worker, no flour and no baking at once: the requirements overwrite the rest.
  factory->SelectItem(Good("bread"));
  // The fr row expects the same Chinese words as the zh row, so it pins what a player in that
  // language sees.
  for (const Case& c : {Case{"en", "Missing Requirements"}, Case{"zh", "未满足前置要求"},
                        Case{"fr", "未满足前置要求"}}) {
    Engine::SetCurrentLanguage(c.language);
    Frames(20);
    EXPECT_EQ(Text(panel, "Current/Warning"), c.expected) << c.language;
  }
  Engine::SetCurrentLanguage("en");
  ItemData& bread = *Good("bread");
  // Taken as a copy because the next line empties the definition itself. The checks up to the
  // restoring line are EXPECTs, which do not leave the test when they fail, so the requirements
  // are put back either way.
  const std::vector<CraftData*> requirements = bread.craft_requirements;
  bread.craft_requirements.clear();
  Frames(20);
  EXPECT_EQ(Text(panel, "Current/Warning"), "Missing Resources");
  // The oven bakes three loaves at a time and is paid for all three.
  Stock().AddItem(Good("flour"), 2);
  Frames(20);
  EXPECT_EQ(Text(panel, "Current/Warning"), "Missing Resources") << "flour for two loaves of three";
  // Two and one make the three flour of a full batch, so the resource warning gives way to the
  // next reason, the lack of a worker.
  Stock().AddItem(Good("flour"), 1);
  Frames(20);
  EXPECT_EQ(Text(panel, "Current/Warning"), "No Worker Assigned");
  // Still nobody is assigned: an automatic work speed above zero is enough to silence the worker
  // warning.
  factory->auto_work_speed = 1;
  Frames(20);
  EXPECT_EQ(Text(panel, "Current/Warning"), "") << "working by itself, with its flour";
  bread.craft_requirements = requirements;
}

TEST_F(WorkshopPanel, RepairPaysACoinAPointKeepsItInTheSaveAndChargesADeadBuildingNothing) {
  EXPECT_FALSE(Shown(panel->FindChild("Health/Repair"))) << "undamaged";
  hit_points->TakeDamage(60);
  Stock().AddItem(Good("coin"), 50);
  Frames(2);
  EXPECT_EQ(Text(panel, "Health/Bar/Value"), "40 / 100");
  // Of 100 points 60 are missing but only 50 coins are there, so the repair buys 50 points: 40 +
  // 50 = 90.
  ClickChild(panel, "Health/Repair");
  EXPECT_EQ(hit_points->GetHP(), 90);
  EXPECT_EQ(Coins(), 0) << "a partial repair with the coins there are";
  // No frame runs after the click, so the repair itself must have written the new value to the
  // save.
  EXPECT_EQ(SaveData::Get()->GetCustomInt(hit_points->HPUID()), 90) << "kept for a reload";
  Frames(2);
  EXPECT_FALSE(panel->FindChild("Health/Repair")->GetComponent<Engine::Button>()->IsInteractable())
      << "no coin left";

  Stock().AddItem(Good("coin"), 50);
  hit_points->TakeDamage(10);
  hit_points->Kill(false);
  // The handler is called directly, so the check does not depend on whether the button can still
  // be clicked once the building is dead.
  panel->GetComponent<FactoryPanel>()->OnClickFixButton();
  EXPECT_EQ(Coins(), 50) << "a dead building is not repaired for money";
}

}  // namespace
}  // namespace Vessaro
