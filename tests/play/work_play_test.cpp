/*
 * Lets the colonists of the running game find work for themselves: no test gives an order, each
 * only sets up a building and lets time pass. The first reads the progress of a house site, the
 * second counts the colonists whose target is the bakery's Interactable and reads the oven's
 * progress.
 */
#include <gtest/gtest.h>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "play_driver.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/workshops/factory.h"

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
  // Time to notice the site, walk there and begin. The check asks only for some progress, not for
  // a finished house.
  play.Seconds(25);
  EXPECT_GT(site->GetProgress(), 0.0f) << "a builder came and worked";
}

// A bakery with room for one worker gets one baker, not every idle colonist, and the batch of
// three loaves asks six hours of the baker's work.
TEST(WorkPlay, AWorkshopWithRoomForOneDrawsOneWorker) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  // The baking technology comes before the choice of bread, which needs it.
  TechManager::Get()->CompleteTech(TechData::Get("tech_baking"));
  Construction* bakery =
      Construction::Create(ConstructionData::Get("bakery"), glm::vec3(-10, 3.4f, 12));
  ASSERT_TRUE(bakery);
  bakery->OnPlaced();
  // Completes the bakery at once, so that the colonists are drawn by its oven and not by a
  // building site.
  bakery->FinishProgress();
  Inventory::GetGlobal()->AddItem(ItemData::Get("flour"), 3);
  Factory* oven = bakery->object().GetComponent<Factory>();
  ASSERT_NE(oven, nullptr);
  // The quantity is set before the product is chosen. Three loaves make a progress maximum of 6,
  // which is two hours a loaf.
  oven->item_quantity = 3;
  oven->SelectItem(ItemData::Get("bread"));
  EXPECT_FLOAT_EQ(oven->GetProgressMax(), 6);

  TheGame::Get()->SetGameSpeedMultiplier(4);
  // 100 frames of 0.1 seconds are 10 seconds of frame time, run at game speed 4.
  for (int frame = 0; frame < 100; ++frame) play.app().Frame(0.1f, false);
  const Interactable* door = bakery->object().GetComponent<Interactable>();
  int bakers = 0;
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    const Character* character = colonist->GetCharacter();
    // A baker is anyone whose target is the door, so a colonist still on the way counts too. That
    // is how a crowd heading for the single place would show.
    if (character && character->GetTarget() == door) ++bakers;
  }
  EXPECT_EQ(bakers, 1) << "colonists head for a bakery with room for one";
  EXPECT_GT(oven->GetProgress(), 0.0f) << "nobody bakes";
  // Still below the maximum of 6, so the progress read belongs to a batch that is begun and not
  // yet done.
  EXPECT_LT(oven->GetProgress(), 6.0f);
}

}  // namespace
}  // namespace Vessaro::Play
