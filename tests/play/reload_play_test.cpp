#include <gtest/gtest.h>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/scene/scene_object.h"
#include "narrative/events/event_manager.h"
#include "narrative/events/event_trigger.h"
#include "play_driver.h"
#include "units/combat/destructible.h"
#include "world/buildings/construction.h"
#include "world/housing/pioneer_flag.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

std::string RunningEvent() {
  const Events::EventTrigger* event =
      Events::EventManager::Get() ? Events::EventManager::Get()->GetCurrent() : nullptr;
  return event ? event->id : "";
}

void SaveAndLoad(PlayDriver& play) {
  ASSERT_TRUE(TheGame::Get()->Save("reload"));
  ASSERT_TRUE(TheGame::Load("reload"));
  play.Seconds(1);
}

// A story event still running when the game is saved plays again after the load, but does not
// give its goods a second time: the reward for the first house, left unread, stays 20 wood.
TEST(ReloadPlay, AnUnreadRewardIsNotGivenAgainByEachLoad) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Construction* house =
      Construction::Create(ConstructionData::Get("house"), glm::vec3(-10, 3.4f, 12));
  ASSERT_NE(house, nullptr);
  house->OnPlaced();
  house->AddProgress(9.5f);
  play.Seconds(2);
  ASSERT_EQ(RunningEvent(), "q01_shelter_done") << "the reward is told";
  Inventory* stock = Inventory::GetGlobal();
  const int wood = stock->CountItem(ItemData::Get("wood"));
  for (int load = 0; load < 2; ++load) {
    SaveAndLoad(play);
    EXPECT_EQ(RunningEvent(), "q01_shelter_done") << "the words are told again";
    EXPECT_EQ(Inventory::GetGlobal()->CountItem(ItemData::Get("wood")), wood) << "load " << load;
  }
}

// The flag planted by the opening words does not come back with them after a load.
TEST(ReloadPlay, TheFlagOfTheOpeningWordsIsNotPlantedAgainByALoad) {
  PlayDriver play({.scene = "Damascus"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  ASSERT_EQ(RunningEvent(), "opening");
  ASSERT_EQ(PioneerFlag::GetAll().Snapshot().size(), 1u);
  PioneerFlag::GetMain()->object().GetComponent<Destructible>()->Kill(false);
  play.Seconds(3);
  ASSERT_TRUE(PioneerFlag::GetAll().Snapshot().empty());
  SaveAndLoad(play);
  EXPECT_EQ(RunningEvent(), "opening");
  EXPECT_TRUE(PioneerFlag::GetAll().Snapshot().empty()) << "the fallen flag stands again";
  play.ReadOpening();
  SaveAndLoad(play);
  EXPECT_TRUE(PioneerFlag::GetAll().Snapshot().empty());
}

}  // namespace
}  // namespace Vessaro::Play
