/*
 * Checks a key-value store kept in one JSON file, working on real files in a fresh temporary
 * folder. Values are written through one object and read through another on the same path, so they
 * must have passed through the disk. Damaged files and failed writes are judged by the captured
 * log and by the values the object still holds.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "temp_folder.h"

namespace {

TEST(Preferences, KeepTypedValuesAcrossReopening) {
  TempFolder temp;
  std::string path = temp.File("preferences.json");
  {
    // The inner scope ends the first object's life before the file is opened again, so the second
    // one can only know what was saved.
    Engine::Preferences preferences(path);
    EXPECT_TRUE(preferences.SetInt("volume", 7));
    EXPECT_TRUE(preferences.SetFloat("scale", 2.0f));
    EXPECT_TRUE(preferences.SetString("last_save_colony", "alpha"));
    EXPECT_TRUE(preferences.SetString("gone", "x"));
    EXPECT_TRUE(preferences.DeleteKey("gone"));
  }
  Engine::Preferences reopened(path);
  EXPECT_EQ(reopened.GetInt("volume"), 7);
  EXPECT_EQ(reopened.GetFloat("scale"), 2.0f) << "a whole float stays a float";
  EXPECT_EQ(reopened.GetString("last_save_colony"), "alpha");
  EXPECT_FALSE(reopened.HasKey("gone"));
  // A value read as another type, or an absent one, gives the fallback.
  EXPECT_EQ(reopened.GetInt("last_save_colony", -1), -1);
  EXPECT_EQ(reopened.GetString("missing", "none"), "none");

  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions: the owner may read
  // and write, nobody else may do anything.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Preferences, ADamagedFileIsLoggedAndTheDefaultsUsed) {
  TempFolder temp;
  std::string path = temp.File("preferences.json");
  for (const char* damage : {R"({"int": {"a": 1}, "str)", "[1, 2]", "\x01\x02\xff",
                             R"({"int": {"a": "text"}, "float": {}, "string": {}})"}) {
    // Each round overwrites the sound file that the round before left behind. The four damages are
    // text cut off midway, an array in place of an object, bytes that are not JSON, and sound JSON
    // with a text where a whole number belongs.
    ASSERT_TRUE(Engine::Storage::WriteAtomic(path, damage));
    Engine::Log::Capture log;
    Engine::Preferences preferences(path);
    EXPECT_TRUE(log.Contains("Preferences damaged")) << damage;
    EXPECT_FALSE(preferences.HasKey("a"));
    EXPECT_TRUE(preferences.SetInt("b", 2)) << "the next change writes a sound file";
    EXPECT_EQ(Engine::Preferences(path).GetInt("b"), 2);
  }
}

TEST(Preferences, AFailedWriteIsReportedAndKeepsTheValueInMemory) {
  TempFolder temp;
  std::string folder = temp.File("prefs");
  ASSERT_TRUE(Engine::Storage::CreateFolder(folder));
  std::string path = folder + "/preferences.json";
  Engine::Preferences preferences(path);
  ASSERT_TRUE(preferences.SetString("last_save_colony", "alpha"));
  // With the folder gone the temporary file cannot be created.
  std::filesystem::remove_all(folder);
  Engine::Log::Capture log;
  EXPECT_FALSE(preferences.SetString("last_save_colony", "beta"));
  EXPECT_TRUE(log.Contains("Preferences not saved"));
  EXPECT_EQ(preferences.GetString("last_save_colony"), "beta");
}

}  // namespace

namespace {

TEST(Preferences, ThePlayersAreKeptInTheDataFolder) {
  TempFolder temp;
  ASSERT_TRUE(Engine::Storage::SetDataFolder(temp.Path()));
  EXPECT_TRUE(Engine::PlayerPreferences().SetInt("opened", 1));
  EXPECT_EQ(&Engine::PlayerPreferences(), &Engine::PlayerPreferences());
  // A separate object on the expected path shows where the shared one wrote.
  EXPECT_EQ(Engine::Preferences(temp.File("preferences.json")).GetInt("opened"), 1);
}

}  // namespace
