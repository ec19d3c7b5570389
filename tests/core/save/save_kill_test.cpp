#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/save/save_data.h"
#include "core/save/save_system.h"
#include "engine/storage/file_size_limit.h"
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

class SaveKills : public SaveTest {
 protected:
  /// Kills a writer of later and later days `rounds` times, at random moments within about two
  /// saves. With `disk_fills`, every other save the writer tries finds the disk full somewhere in
  /// its write and must fail without harm. After each kill the save on disk is always one that
  /// was whole, never older than the last one known to be written, and never lost.
  void KillWhileSaving(int rounds, bool disk_fills) {
    // The quickest of a few saves is one save; its size is what a full disk cuts short. The kill
    // falls within about two saves of the writer's start, or four when a writer begins each round
    // with a refused save before its whole one. A machine busier than at this measuring slows the
    // writers: each round that ends before a whole save was finished widens the span by half, up
    // to two seconds, and each that finished one narrows it by a fifth, down to where it began,
    // so that some are finished between the kills however busy the machine is.
    auto one_save = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 3; ++i) {
      const auto start = std::chrono::steady_clock::now();
      ASSERT_TRUE(SaveData::Save("kept", BigGame(1)));
      one_save = std::min(one_save, std::chrono::steady_clock::now() - start);
    }
    long span = std::min<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(one_save * (disk_fills ? 4 : 2))
            .count(),
        100'000);
    const long base_span = span;
    const auto size = static_cast<long>(Engine::Storage::ReadFile(SavePath("kept"))->size());

    std::mt19937 random(disk_fills ? 20261230 : 20261229);
    int known_day = 1;
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("kill " + std::to_string(round));
      int pipe_ends[2];
      ASSERT_EQ(pipe(pipe_ends), 0);
      const unsigned seed = random();
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Each written day goes to the parent, and a refused save as a negative number.
        close(pipe_ends[0]);
        const int ready = 0;
        if (write(pipe_ends[1], &ready, sizeof ready) != sizeof ready) _exit(1);
        std::mt19937 own(seed);
        int day = known_day + 1;
        for (bool full_disk = disk_fills;; full_disk = disk_fills && !full_disk) {
          int told = day;
          if (full_disk) {
            FileSizeLimit full(std::uniform_int_distribution<long>(0, size - 1)(own));
            if (SaveData::Save("kept", BigGame(day))) _exit(3);
            told = -day;
          } else if (!SaveData::Save("kept", BigGame(day++))) {
            _exit(2);
          }
          if (write(pipe_ends[1], &told, sizeof told) != sizeof told) _exit(1);
        }
      }
      close(pipe_ends[1]);
      // The span runs from the writer's start, not from the fork, which a large process under
      // the sanitizers takes long to make.
      int told = 0;
      ASSERT_EQ(read(pipe_ends[0], &told, sizeof told), static_cast<ssize_t>(sizeof told));
      std::this_thread::sleep_for(std::chrono::microseconds(
          std::uniform_int_distribution<long>(0, std::max<long>(span, 1000))(random)));
      kill(child, SIGKILL);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status))
          << (WEXITSTATUS(status) == 3 ? "a save on a full disk was reported written"
                                       : "a save failed before the kill");
      bool written = false;
      while (read(pipe_ends[0], &told, sizeof told) == sizeof told) {
        if (told > 0) {
          known_day = told;
          written = true;
        } else {
          ++refused;
        }
      }
      span = written ? std::max(base_span, span - span / 5)
                     : std::min<long>(span + span / 2, 2'000'000);
      close(pipe_ends[0]);

      std::unique_ptr<SaveData> on_disk = SaveSystem::LoadFile("kept");
      ASSERT_NE(on_disk, nullptr) << "the save was lost";
      // The one known to be written, or the one being written as the kill came.
      EXPECT_GE(on_disk->day, known_day);
      EXPECT_LE(on_disk->day, known_day + 1);
      known_day = on_disk->day;
    }
    EXPECT_GT(known_day, 1) << "some saves were finished between the kills";
    if (disk_fills) {
      EXPECT_GT(refused, 0) << "some saves met the full disk between the kills";
    }
    std::fprintf(stderr, "%d kills, %d saves written, %d refused by a full disk\n", rounds,
                 known_day - 1, refused);
    EXPECT_EQ(SaveSystem::GetAllSave(), std::vector<std::string>{"kept"});

    // The next whole save clears away what the killed writers left.
    ASSERT_TRUE(SaveData::Save("kept", BigGame(known_day + 1)));
    std::vector<std::string> files = Engine::Storage::List(folder_.Path());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"kept.colony", "preferences.json"}));
  }
};

// The game is killed at random moments while it saves, over and over.
TEST_F(SaveKills, AKillDuringASaveLeavesTheLastWholeSave) { KillWhileSaving(200, false); }

// The same while the disk is full for every other save: a refused save leaves the last whole one
// as a kill does.
TEST_F(SaveKills, AKillOrAFullDiskDuringASaveLeavesTheLastWholeSave) { KillWhileSaving(200, true); }

}  // namespace
