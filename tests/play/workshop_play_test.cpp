#include <gtest/gtest.h>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "ui/saveload/save_load_panel.h"
#include "units/combat/destructible.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/workshops/factory.h"

namespace Vessaro::Play {
namespace {

Engine::SceneObject* Bakery(PlayDriver& play) {
  for (Construction* building : play.app().world().scene().FindComponents<Construction>()) {
    if (building->data == ConstructionData::Get("bakery")) return &building->object();
  }
  return nullptr;
}

/// Clicks the building where the default camera shows it, as a player picks it.
bool ClickOn(PlayDriver& play, Engine::SceneObject& building) {
  auto at = play.PointerOn(building.transform().position() + glm::vec3(0, 2, 0));
  return at && play.ClickAt(at->x, at->y);
}

// The bakery picked on screen: a product chosen with nobody working there says why nothing is
// made within half a second, and a repair at 40 of 100 with 50 coins brings it to 90, which a
// save and a load keep.
TEST(WorkshopPlay, AProductTellsWhyNothingIsMadeAndARepairPaysCoinsAndHolds) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  // A bakery the colonists have raised by the camp.
  Construction* site =
      Construction::Create(ConstructionData::Get("bakery"), glm::vec3(20, 3.4f, -8));
  ASSERT_NE(site, nullptr);
  site->OnPlaced();
  site->AddProgress(1000.0f);
  ASSERT_TRUE(site->IsCompleted());
  play.Seconds(0.5f);
  Engine::SceneObject* bakery = Bakery(play);
  ASSERT_NE(bakery, nullptr);
  Destructible* walls = bakery->GetComponent<Destructible>();
  ASSERT_NE(walls, nullptr);

  ASSERT_TRUE(ClickOn(play, *bakery));
  play.Seconds(0.3f);
  ASSERT_NE(play.Find("FactoryPanel"), nullptr) << "picking the bakery shows its panel";
  EXPECT_EQ(play.Text("FactoryPanel/Title"), "Bakery");
  ASSERT_TRUE(play.Click("FactoryPanel/Products/Product0"));
  play.Seconds(0.6f);
  EXPECT_EQ(play.Text("FactoryPanel/Current/Warning"), "Missing Requirements")
      << "bread wants baking, not yet learnt";
  TechManager::Get()->CompleteTech(TechData::Get("tech_baking"));
  play.Seconds(0.6f);
  EXPECT_EQ(play.Text("FactoryPanel/Current/Warning"), "Missing Resources") << "and flour";
  Inventory::GetGlobal()->AddItem(ItemData::Get("flour"), 5);
  while (play.Text("FactoryPanel/Workers/Selector/Value/Text") != "0") {
    ASSERT_TRUE(play.Click("FactoryPanel/Workers/Selector/Left"));
  }
  play.Seconds(0.6f);
  EXPECT_EQ(play.Text("FactoryPanel/Current/Warning"), "No Worker Assigned");

  // Damage as a raid leaves it, and the coin to mend it.
  walls->TakeDamage(walls->GetMaxHP() - 40);
  Inventory* stock = Inventory::GetGlobal();
  const ItemData* coin = ItemData::Get("coin");
  stock->AddItem(coin, 50 - stock->CountItem(coin));
  play.Seconds(0.6f);
  EXPECT_EQ(play.Text("FactoryPanel/Health/Bar/Value"), "40 / 100");
  ASSERT_TRUE(play.Click("FactoryPanel/Health/Repair"));
  play.Seconds(0.6f);
  EXPECT_EQ(walls->GetHP(), 90);
  EXPECT_EQ(stock->CountItem(coin), 0);
  EXPECT_EQ(play.Text("FactoryPanel/Health/Bar/Value"), "90 / 100");

  SaveLoadPanel::Get()->Show(false);
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Name/Save"));
  play.Seconds(1.1f);
  ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Lines/Line1/Load"));
  play.Seconds(2);
  bakery = Bakery(play);
  ASSERT_NE(bakery, nullptr);
  EXPECT_EQ(bakery->GetComponent<Destructible>()->GetHP(), 90);
  ASSERT_TRUE(ClickOn(play, *bakery));
  play.Seconds(0.6f);
  EXPECT_EQ(play.Text("FactoryPanel/Health/Bar/Value"), "90 / 100");
}

}  // namespace
}  // namespace Vessaro::Play
