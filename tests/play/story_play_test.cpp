#include <gtest/gtest.h>

#include <string>

#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "play_driver.h"
#include "world/quests/quest_data.h"

namespace Vessaro::Play {
namespace {

// A new colony opens with its steward's words, in either language, and they lead to the first
// quest; the game stands still until the player has read them.
TEST(StoryPlay, TheOpeningSpeaksUntilReadThenSetsTheFirstTask) {
  for (const char* language : {"en", "zh"}) {
    SCOPED_TRACE(language);
    SaveData::Unload();  // a new process, as a player starts the game
    PlayDriver play({.scene = "Bagdad", .language = language});
    if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
    play.Seconds(1);
    ASSERT_NE(play.Find("DialoguePanel"), nullptr);
    EXPECT_EQ(play.Text("Nameplate"),
              std::string(language) == "zh" ? "管家优素福" : "Yusuf the Steward");
    EXPECT_TRUE(TheGame::Get()->paused_gameplay);

    for (int line = 0; line < 3; ++line) {
      ASSERT_TRUE(play.Click("DialoguePanel/Ok"));  // the whole text
      ASSERT_TRUE(play.Click("DialoguePanel/Ok"));  // and on
      play.Seconds(0.5f);
    }
    play.Seconds(1);
    EXPECT_EQ(play.Find("DialoguePanel"), nullptr) << "the box has faded out";
    EXPECT_FALSE(TheGame::Get()->paused_gameplay);
    const QuestData* first = QuestData::Get("q01_shelter");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsActive());
  }
}

}  // namespace
}  // namespace Vessaro::Play
