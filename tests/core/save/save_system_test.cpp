/*
 * Saves, loads, lists and deletes games in the folder that the SaveTest fixture supplies, and
 * checks the files themselves as well as what the calls return. SaveData works on one current
 * record, which NewGame and a successful Load replace and Save writes out, while
 * SaveSystem::LoadFile hands back a separate record read from disk. The last save name is kept
 * apart from both, in preferences.json, so counts of the folder's files include that one.
 */
#include "core/save/save_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/save/save_data.h"
#include "engine/log/log.h"
#include "engine/storage/file_size_limit.h"
#include "engine/storage/files.h"
#include "save_fixture.h"

namespace {

using Vessaro::SaveData;
using Vessaro::SaveSystem;

// A file that cannot be read gives the same "" as an empty one, so a comparison means something
// only after a save that is known to have been written.
std::string ReadText(const std::string& path) {
  auto bytes = Engine::Storage::ReadFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

TEST(SaveSystem, ValidNames) {
  struct Case {
    const char* name;
    bool valid;
  };
  // A dot anywhere makes a name invalid, which rules out both extensions and "..". Spaces are fine
  // inside a name but not as the whole of it, and letters outside ASCII are allowed.
  for (auto [name, valid] :
       {Case{"save_001", true}, Case{"alpha beta", true}, Case{"阿里", true}, Case{"", false},
        Case{"   ", false}, Case{"a.b", false}, Case{"..", false}, Case{"a/b", false},
        Case{"a\\b", false}, Case{"a:b", false}, Case{"tab\there", false}}) {
    EXPECT_EQ(SaveSystem::IsValidFilename(name), valid) << name;
  }
}

class SaveFiles : public SaveTest {};

TEST_F(SaveFiles, ListsOnlySavesOnce) {
  Engine::Storage::WriteAtomic(SavePath("a"), "x");
  Engine::Storage::WriteAtomic(SavePath("b"), "x");
  // This has the extension of a save, but the name before it, "b.old", holds a dot and so is not a
  // valid save name.
  Engine::Storage::WriteAtomic(folder_.File("b.old.colony"), "x");
  Engine::Storage::WriteAtomic(folder_.File("notes.txt"), "x");
  auto saves = SaveSystem::GetAllSave();
  std::sort(saves.begin(), saves.end());
  EXPECT_EQ(saves, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SaveFiles, LoadingMissingOrGarbageFilesGivesNothing) {
  {
    // A missing file is an ordinary case and must stay silent, while a damaged one must be logged.
    // The inner scope ends this capture before the next begins.
    Engine::Log::Capture log;
    EXPECT_FALSE(SaveSystem::LoadFile("nothing_here"));
    EXPECT_TRUE(log.Text().empty()) << log.Text();
  }
  Engine::Storage::WriteAtomic(SavePath("garbage"), "\x13\x37 random bytes \xff\xfe");
  Engine::Log::Capture log;
  EXPECT_FALSE(SaveSystem::LoadFile("garbage"));
  EXPECT_TRUE(log.Contains("Error Loading Data ")) << log.Text();
}

TEST_F(SaveFiles, SavingTwiceKeepsOneFileWithTheSecondState) {
  SaveData* data = SaveData::NewGame("alpha");
  data->day = 2;
  ASSERT_TRUE(SaveData::Save());
  SaveData::Get()->day = 5;
  ASSERT_TRUE(SaveData::Save("alpha"));
  EXPECT_EQ(SaveSystem::GetAllSave(), (std::vector<std::string>{"alpha"}));
  EXPECT_EQ(Engine::Storage::List(folder_.Path()).size(), 2u) << "the save and the preferences";
  EXPECT_EQ(SaveSystem::LoadFile("alpha")->day, 5);
  EXPECT_EQ(SaveData::GetLastSave(), "alpha");
}

TEST_F(SaveFiles, TheLastSaveNameFollowsValidSavesOnly) {
  EXPECT_EQ(SaveSystem::GetLastSave(), "");
  EXPECT_EQ(SaveData::GetLastSave(), "save_001");
  SaveSystem::SetLastSave("alpha");
  // The invalid name is ignored rather than stored or used to clear the old one, so "alpha" stays.
  SaveSystem::SetLastSave("a.b");
  EXPECT_EQ(SaveSystem::GetLastSave(), "alpha");
  // A second Preferences object reads the file anew, which shows that the name reached the disk
  // and not just the fixture's object.
  EXPECT_EQ(Engine::Preferences(folder_.File("preferences.json")).GetString("last_save_colony"),
            "alpha");
}

TEST_F(SaveFiles, AFailedWriteKeepsTheOldFileAndTheLastSaveName) {
  SaveData::NewGame("alpha")->day = 2;
  ASSERT_TRUE(SaveData::Save());
  std::string before = ReadText(SavePath("alpha"));
  SaveData::NewGame("beta");
  ASSERT_TRUE(SaveData::Save());
  // A folder where the save would go makes the rename fail.
  ASSERT_TRUE(Engine::Storage::CreateFolder(SavePath("gamma")));
  SaveData::Get()->day = 9;
  {
    Engine::Log::Capture log;
    EXPECT_FALSE(SaveData::Save("gamma"));
    EXPECT_TRUE(log.Contains("Error Saving Data ")) << log.Text();
  }
  EXPECT_EQ(SaveData::GetLastSave(), "beta");
  EXPECT_EQ(ReadText(SavePath("alpha")), before);

  // A full disk while the same save is written again.
  SaveData::Load("alpha");
  // The record has to outgrow the 4096 bytes allowed below, or the save would fit and succeed.
  for (int i = 0; i < 2000; ++i) SaveData::Get()->GetColonist("c" + std::to_string(i));
  {
    FileSizeLimit full(4096);
    EXPECT_FALSE(SaveData::Save("alpha"));
  }
  EXPECT_EQ(ReadText(SavePath("alpha")), before);
  // Loading alpha did not move the name either: beta is still the last game saved with success.
  EXPECT_EQ(SaveData::GetLastSave(), "beta");
  EXPECT_EQ(Engine::Storage::List(folder_.Path()).size(), 4u) << "two saves, preferences, folder";
}

TEST_F(SaveFiles, AnEmptyNameSavesNothingAndKeepsTheRecord) {
  SaveData* current = SaveData::NewGame("alpha");
  EXPECT_FALSE(SaveData::Save(""));
  EXPECT_EQ(SaveData::Get(), current);
  EXPECT_FALSE(SaveData::Save("a.b"));
  EXPECT_TRUE(SaveSystem::GetAllSave().empty());
  EXPECT_EQ(SaveSystem::GetLastSave(), "");
}

TEST_F(SaveFiles, TheGuideEndsInMemoryAfterASaveButNotInTheFile) {
  SaveData::NewGame("alpha");
  ASSERT_TRUE(SaveData::Save());
  EXPECT_TRUE(SaveData::Get()->has_finished_guide);
  // The flag is set in memory only after the file is written, so the file still says false.
  EXPECT_FALSE(SaveSystem::LoadFile("alpha")->has_finished_guide);
  // Without the record in memory, the flag seen next can only come from loading.
  SaveData::Unload();
  EXPECT_FALSE(SaveData::Load("alpha")->has_finished_guide) << "a new game read back";
  // Any play time above zero is enough: the file again holds false, and Load turns the flag on
  // because the game has been played.
  SaveData::Get()->play_time = 0.01f;
  ASSERT_TRUE(SaveData::Save());
  SaveData::Unload();
  EXPECT_TRUE(SaveData::Load("alpha")->has_finished_guide) << "a played game";
}

TEST_F(SaveFiles, AFailedLoadChangesNothing) {
  SaveData* running = SaveData::NewGame("running");
  running->day = 4;
  Engine::Storage::WriteAtomic(SavePath("broken"), "not a save");
  EXPECT_EQ(SaveData::Load("missing"), nullptr);
  EXPECT_EQ(SaveData::Load("broken"), nullptr);
  EXPECT_EQ(SaveData::Get(), running);
  EXPECT_EQ(SaveData::GetFileLoaded(), "running");
  EXPECT_TRUE(Engine::Storage::Exists(SavePath("broken"))) << "the file is left for the player";
}

TEST_F(SaveFiles, LoadLastFallsBackToANewGameOfThatName) {
  preferences_->SetString("last_save_colony", "vanished");
  SaveData* data = SaveData::LoadLast();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->filename, "vanished");
  EXPECT_EQ(data->current_scene, "");
  EXPECT_EQ(SaveData::AutoLoad("other"), data) << "a current record is kept";
  // The fallback game exists only in memory; no file was written for it, so there is still no last
  // save to load.
  EXPECT_FALSE(SaveData::HasLastSave());
}

TEST_F(SaveFiles, DeleteValidatesAndRestartsTheGameInMemory) {
  SaveData::NewGame("alpha")->day = 3;
  ASSERT_TRUE(SaveData::Save());
  SaveData::NewGame("beta");
  ASSERT_TRUE(SaveData::Save());
  Engine::Storage::WriteAtomic(folder_.File("x.colony"), "outside");
  // Both names contain a dot, like the ones refused in ValidNames, so neither call may remove the
  // file.
  SaveData::Delete("../x");
  SaveData::Delete("x.colony");
  EXPECT_TRUE(Engine::Storage::Exists(folder_.File("x.colony")));

  SaveData::Delete("alpha");
  EXPECT_FALSE(SaveData::HasSave("alpha"));
  EXPECT_EQ(SaveData::GetFileLoaded(), "beta") << "another save leaves the record alone";
  SaveData::Get()->day = 8;
  // Deleting the save of the current game also replaces its record, so the day goes from 8 back to
  // 1.
  SaveData::Delete("beta");
  EXPECT_FALSE(SaveData::HasSave("beta"));
  EXPECT_EQ(SaveData::Get()->filename, "beta");
  EXPECT_EQ(SaveData::Get()->day, 1) << "a fresh record of that name";
}

}  // namespace
