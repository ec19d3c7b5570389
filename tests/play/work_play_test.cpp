#include <gtest/gtest.h>

#include <string>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "play_driver.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/workshops/factory.h"
#include "world/workshops/workable.h"

namespace Vessaro::Play {
namespace {

// A new colony's people take up the work of a building site by themselves.
TEST(WorkPlay, TheColonistsRaiseAHousePlacedNearTheSquare) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  ConstructionData* house = ConstructionData::Get("house");
  ASSERT_TRUE(house);
  Construction* site = Construction::Create(house, glm::vec3(-10, 3.4f, 12));
  ASSERT_TRUE(site);
  site->OnPlaced();
  ASSERT_TRUE(site->IsConstructing()) << "the colony stock pays a house";
  play.Seconds(25);
  EXPECT_GT(site->GetProgress(), 0.0f) << "a builder came and worked";
}

int HeldBy(const std::string& key, const char* id) {
  const InventoryData* inventory = SaveData::Get()->inventories.Find(key);
  const std::int32_t* count = inventory ? inventory->items.Find(id) : nullptr;
  return count ? *count : 0;
}

// A bakery with room for one worker gets one; its batch of three loaves of a two-hour bread is six
// hours of work, pays the three measures of flour only at the end and puts six loaves into its
// store, a food counting twice.
TEST(WorkPlay, ABatchOfThreeTakesThreeTimesTheWorkAndPaysAtTheEnd) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  TechManager::Get()->CompleteTech(TechData::Get("tech_baking"));
  Construction* bakery =
      Construction::Create(ConstructionData::Get("bakery"), glm::vec3(-10, 3.4f, 12));
  ASSERT_TRUE(bakery);
  bakery->OnPlaced();
  bakery->FinishProgress();
  Inventory::GetGlobal()->AddItem(ItemData::Get("flour"), 3);
  Factory* oven = bakery->object().GetComponent<Factory>();
  ASSERT_NE(oven, nullptr);
  oven->item_quantity = 3;
  oven->SelectItem(ItemData::Get("bread"));
  EXPECT_FLOAT_EQ(oven->GetProgressMax(), 6);

  const std::string colony(SaveData::kGlobalInventory);
  const int flour = HeldBy(colony, "flour");
  const Workable* place = bakery->object().GetComponent<Workable>();
  TheGame::Get()->SetGameSpeedMultiplier(4);
  float reached = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    const float before = oven->GetProgress();
    const int baked = HeldBy(bakery->UID(), "bread");
    play.app().Frame(0.1f, false);
    ASSERT_LE(place->CountAssignedWorkers(), 1) << "more bakers than the bakery has room for";
    if (oven->GetProgress() >= before) {
      reached = oven->GetProgress();
      ASSERT_EQ(HeldBy(colony, "flour"), flour) << "the flour is paid before the batch is done";
      continue;
    }
    // The batch is done: the progress starts again from nothing.
    EXPECT_GT(reached, 5.9f);
    EXPECT_EQ(HeldBy(colony, "flour"), flour - 3);
    EXPECT_EQ(HeldBy(bakery->UID(), "bread"), baked + 6);
    return;
  }
  FAIL() << "the batch was not done; it reached " << reached << " of 6 hours";
}

}  // namespace
}  // namespace Vessaro::Play
