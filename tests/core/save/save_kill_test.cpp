#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/save/save_data.h"
#include "core/save/save_system.h"
#include "engine/storage/files.h"
#include "sample_save.h"
#include "save_fixture.h"

namespace {

using Vessaro::SaveData;
using Vessaro::SaveSystem;

/// A game big enough that writing it takes a while, on day `day`.
std::unique_ptr<SaveData> BigGame(int day) {
  auto data = std::make_unique<SaveData>(MakeSampleSave(200, 150, 100));
  data->filename = "kept";
  data->day = day;
  return data;
}

class SaveKills : public SaveTest {};

// The game is killed at random moments while it saves, over and over: the save on disk is always
// one that was whole, never older than the last one known to be written, and never lost.
TEST_F(SaveKills, AKillDuringASaveLeavesTheLastWholeSave) {
  // The kills fall anywhere within about two saves; the quickest of a few is one save.
  auto one_save = std::chrono::steady_clock::duration::max();
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SaveData::Save("kept", BigGame(1)));
    one_save = std::min(one_save, std::chrono::steady_clock::now() - start);
  }
  const long span = std::min<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(one_save * 2).count(), 100'000);

  std::mt19937 random(20261229);
  int known_day = 1;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves later and later days until it is killed; each written day goes to the parent.
      close(pipe_ends[0]);
      for (int day = known_day + 1;; ++day) {
        if (!SaveData::Save("kept", BigGame(day))) _exit(2);
        if (write(pipe_ends[1], &day, sizeof day) != sizeof day) _exit(1);
      }
    }
    close(pipe_ends[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<long>(0, std::max<long>(span, 1000))(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "a save failed before the kill: " << WEXITSTATUS(status);
    int written = 0;
    while (read(pipe_ends[0], &written, sizeof written) == sizeof written) known_day = written;
    close(pipe_ends[0]);

    std::unique_ptr<SaveData> on_disk = SaveSystem::LoadFile("kept");
    ASSERT_NE(on_disk, nullptr) << "the save was lost";
    // The one known to be written, or the one being written as the kill came.
    EXPECT_GE(on_disk->day, known_day);
    EXPECT_LE(on_disk->day, known_day + 1);
    known_day = on_disk->day;
  }
  EXPECT_GT(known_day, 1) << "some saves were finished between the kills";
  EXPECT_EQ(SaveSystem::GetAllSave(), std::vector<std::string>{"kept"});

  // The next whole save clears away what the killed writers left.
  ASSERT_TRUE(SaveData::Save("kept", BigGame(known_day + 1)));
  std::vector<std::string> files = Engine::Storage::List(folder_.Path());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"kept.colony", "preferences.json"}));
}

}  // namespace
