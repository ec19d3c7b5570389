#include <gtest/gtest.h>

#include <fstream>

#include "colony_scenes.h"
#include "core/game/scene_nav.h"
#include "core/save/save_system.h"

namespace Vessaro {
namespace {

using Continue = ColonyTest;

// What the start menu's continue goes to.
TEST_F(Continue, PrefersTheGameInMemoryThenTheLastSaveOnDiskElseNothing) {
  Enter("Damascus");
  world_->Step(0);
  ASSERT_TRUE(Game().Save("camp"));
  EXPECT_EQ(TheGame::ContinueScene(), "Damascus") << "back from a game: the game in memory";

  // A new game chosen and left at the choice of a city plays nowhere yet: the save does.
  SaveData::NewGame();
  SaveData::Get()->day = 9;
  EXPECT_EQ(TheGame::ContinueScene(), "Damascus");
  EXPECT_EQ(Data().day, 1) << "the save was read again";

  // An unreadable last save leaves nothing to go to, and nothing in memory changes.
  SaveData::NewGame();
  { std::ofstream(SavePath("camp"), std::ios::trunc) << "damaged"; }
  SaveData* fresh = SaveData::Get();
  EXPECT_EQ(TheGame::ContinueScene(), "");
  EXPECT_EQ(SaveData::Get(), fresh);
  SaveData::Unload();
  EXPECT_EQ(TheGame::ContinueScene(), "");
  EXPECT_EQ(SaveData::Get(), nullptr);
}

}  // namespace
}  // namespace Vessaro
