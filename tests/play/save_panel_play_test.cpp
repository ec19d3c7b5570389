/*
 * Plays the colony's save panel by clicks and typed names, and checks what the panel shows against
 * the save files on disk. Each test starts its own game and is skipped when no window opens.
 * Within a test the steps build on one another: a later check counts on the save, or the failure
 * notice, that an earlier click left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/save/save_system.h"
#include "engine/render/bitmap.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/version.h"
#include "play_driver.h"
#include "ui/saveload/save_load_panel.h"

namespace Vessaro::Play {
namespace {

// Saving from the colony's save panel, seeing the save listed, loading it back and deleting it.
TEST(SavePanelPlay, ASaveIsListedWithinASecondAndCanBeLoadedAndDeleted) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  ASSERT_NE(SaveLoadPanel::Get(), nullptr);
  SaveLoadPanel::Get()->Show(false);
  play.Seconds(0.5f);
  // The field already holds a name, so the test saves without typing; the file and row checks
  // below rely on this exact text.
  EXPECT_EQ(play.Text("SaveLoadPanel/Window/Name/Field/Text"), "save_001");
  EXPECT_EQ(play.Find("SaveLoadPanel/Window/Lines/Line1"), nullptr) << "no save yet";

  ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Name/Save"));
  // One second is what the list is allowed for catching up, with a tenth to spare.
  play.Seconds(1.1f);
  EXPECT_TRUE(SaveSystem::DoesFileExist("save_001"));
  EXPECT_EQ(play.Text("SaveLoadPanel/Window/Lines/Line1/Title"), "save_001");
  EXPECT_EQ(play.Text("SaveLoadPanel/Window/Lines/Line1/Version"), Engine::kVersion);
  EXPECT_FALSE(play.Text("SaveLoadPanel/Window/Lines/Line1/Time").empty());
  if (const char* folder = std::getenv("VESSARO_PLAY_SHOTS"))
    play.app().window().Grab().SavePng(std::string(folder) + "/save_panel.png");

  ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Lines/Line1/Load"));
  play.Frames(3);
  EXPECT_EQ(play.app().world().scene().name(), "Bagdad");
  SaveLoadPanel::Get()->Show(true);
  play.Seconds(0.2f);
  ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Lines/Line1/Delete"));
  play.Seconds(1.1f);
  EXPECT_FALSE(SaveSystem::DoesFileExist("save_001"));
  EXPECT_EQ(play.Find("SaveLoadPanel/Window/Lines/Line1"), nullptr);
}

// A save that cannot be written (here a folder stands where its file would go) is told in the
// panel, and the next save that works clears the notice.
TEST(SavePanelPlay, ASaveThatCannotBeWrittenIsToldUntilOneIsWritten) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  // A save's path is its name plus ".colony". With a folder at that path, no file can be opened
  // there for writing.
  ASSERT_TRUE(Engine::Storage::CreateFolder(Engine::Storage::DataFolder() + "/blocked.colony"));
  SaveLoadPanel::Get()->Show(false);
  play.Seconds(0.5f);
  auto name = [&](const char* text) {
    ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Name/Field"));
    // Twelve presses empty the field whichever name it holds: the longest here, "save_001", has
    // eight letters.
    for (int i = 0; i < 12; ++i) play.Press(Engine::Key::Backspace);
    play.Type(text);
  };

  name("blocked");
  ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Name/Save"));
  play.Frames(2);
  EXPECT_NE(play.Find("SaveLoadPanel/Window/SaveFailed"), nullptr) << "the failure is not told";
  EXPECT_EQ(play.Text("SaveLoadPanel/Window/SaveFailed"),
            "The game could not be saved. Is the disk full?");
  if (const char* folder = std::getenv("VESSARO_PLAY_SHOTS"))
    play.app().window().Grab().SavePng(std::string(folder) + "/save_failed.png");

  // The notice of the failed save must be gone after this click too, although no file is written.
  name("a.b");
  ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Name/Save"));
  play.Frames(2);
  EXPECT_EQ(play.Find("SaveLoadPanel/Window/SaveFailed"), nullptr)
      << "a refused name saves nothing and says nothing";

  // Fails once more to bring the notice back; without this, the last check would pass with nothing
  // to clear.
  name("blocked");
  ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Name/Save"));
  name("open");
  ASSERT_TRUE(play.Click("SaveLoadPanel/Window/Name/Save"));
  play.Frames(2);
  EXPECT_TRUE(SaveSystem::DoesFileExist("open"));
  EXPECT_EQ(play.Find("SaveLoadPanel/Window/SaveFailed"), nullptr);
}

}  // namespace
}  // namespace Vessaro::Play
