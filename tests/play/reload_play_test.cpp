#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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
#include "world/quests/quest_data.h"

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

// A game begun in English and continued in Chinese goes on with its quests: the first one,
// started by the English opening, is the one the Chinese list shows, in Chinese.
TEST(ReloadPlay, AGameContinuedInTheOtherLanguageGoesOnWithItsQuests) {
  const std::string folder = (std::filesystem::temp_directory_path() /
                              ("vessaro-play-languages-" + std::to_string(getpid())))
                                 .string();
  std::filesystem::remove_all(folder);
  {
    PlayDriver play({.scene = "Bagdad", .language = "en", .touch = false, .data_dir = folder});
    if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
    play.Seconds(1);
    play.ReadOpening();
    ASSERT_TRUE(QuestData::Get("q01_shelter")->IsActive());
    ASSERT_TRUE(TheGame::Get()->Save("languages"));
  }
  {
    PlayDriver play({.scene = "Bagdad", .language = "zh", .touch = false, .data_dir = folder});
    ASSERT_TRUE(play.Started());
    play.Seconds(3);
    EXPECT_EQ(SaveData::GetFileLoaded(), "languages");
    EXPECT_TRUE(QuestData::Get("q01_shelter_zh")->IsActive());
    EXPECT_EQ(QuestData::GetAllActive(), std::vector<QuestData*>{QuestData::Get("q01_shelter_zh")});
    EXPECT_EQ(play.Text("QuestList/Lines/Line0/QuestText"), "建造一座房屋。");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Vessaro::Play
