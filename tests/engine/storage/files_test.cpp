/*
 * Tests the storage functions against real files: where the data folder lies, plain file
 * operations, and atomic writes that succeed, fail or are killed. Scoped helpers change the
 * environment or the file size limit of this process and put it back at the end of their block, so
 * the placing of the blocks matters. Several of the atomic write tests follow one pattern: write
 * an old file, make a later write fail or die, then check the target's text and list the folder
 * for leftovers.
 */
#include "engine/storage/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "file_size_limit.h"
#include "temp_folder.h"

namespace {

// A failed read becomes a marker text, so a comparison reports a mismatch instead of dereferencing
// an empty result.
std::string ReadText(const std::string& path) {
  auto bytes = Engine::Storage::ReadFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

// Sets a variable for the enclosing scope and restores the old state afterwards; a null value
// removes it. The name is kept as a pointer and must outlive the object, which the literals used
// here do.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv may invalidate the pointer that
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvironmentVariable() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  // Tells a variable that was unset from one set to an empty text, since the two are restored
  // differently.
  bool had_ = false;
};

TEST(DataFolder, FollowsTheOverrideThenXdgThenHome) {
  EnvironmentVariable home("HOME", "/home/player");
  {
    EnvironmentVariable xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(Engine::Storage::ResolveDataFolder("/elsewhere"), "/elsewhere");
    EXPECT_EQ(Engine::Storage::ResolveDataFolder(), "/data/vessaro");
  }
  {
    // A relative XDG path is ignored, so the result comes from HOME as if the variable were unset.
    EnvironmentVariable relative("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(Engine::Storage::ResolveDataFolder(), "/home/player/.local/share/vessaro");
  }
  EnvironmentVariable unset("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Engine::Storage::ResolveDataFolder(), "/home/player/.local/share/vessaro");
}

TEST(DataFolder, IsCreatedWithItsParentsForTheOwnerOnly) {
  TempFolder temp;
  std::string folder = temp.File("a/b/vessaro");
  ASSERT_TRUE(Engine::Storage::SetDataFolder(folder));
  EXPECT_EQ(Engine::Storage::DataFolder(), folder);
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(Files, CreateListAndDelete) {
  TempFolder temp;
  ASSERT_TRUE(Engine::Storage::WriteAtomic(temp.File("one.colony"), "1"));
  ASSERT_TRUE(Engine::Storage::WriteAtomic(temp.File("two.txt"), "2"));
  auto names = Engine::Storage::List(temp.Path());
  // Sorted because the order of directory entries is not fixed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"one.colony", "two.txt"}));
  EXPECT_TRUE(Engine::Storage::IsFile(temp.File("one.colony")));
  EXPECT_TRUE(Engine::Storage::Delete(temp.File("one.colony")));
  EXPECT_FALSE(Engine::Storage::Exists(temp.File("one.colony")));
  EXPECT_FALSE(Engine::Storage::Delete(temp.File("one.colony")));
  std::string error;
  EXPECT_FALSE(Engine::Storage::ReadFile(temp.File("one.colony"), &error));
  EXPECT_NE(error.find("one.colony"), std::string::npos);
}

TEST(WriteAtomic, ReplacesTheFileWithTheModeAskedFor) {
  TempFolder temp;
  std::string path = temp.File("prefs");
  ASSERT_TRUE(Engine::Storage::WriteAtomic(path, "old", 0600));
  ASSERT_TRUE(Engine::Storage::WriteAtomic(path, "new", 0600));
  EXPECT_EQ(ReadText(path), "new");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Engine::Storage::List(temp.Path()).size(), 1u) << "no temporary file is left";
}

TEST(WriteAtomic, AFullDiskLeavesTheOldFileAndNoTemporary) {
  TempFolder temp;
  std::string path = temp.File("save.colony");
  ASSERT_TRUE(Engine::Storage::WriteAtomic(path, "the old save"));
  std::string error;
  {
    // The write asks for 65536 bytes against a limit of 1024. As the helper ignores SIGXFSZ, the
    // write gets an error instead of a fatal signal. The block lifts the limit before the checks
    // below.
    FileSizeLimit full(1024);
    EXPECT_FALSE(
        Engine::Storage::WriteAtomic(path, std::string(std::size_t{64} * 1024, 'x'), 0644, &error));
  }
  EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
  EXPECT_EQ(ReadText(path), "the old save");
  EXPECT_EQ(Engine::Storage::List(temp.Path()).size(), 1u);
}

TEST(WriteAtomic, AnUnwritableTargetFailsAndReportsWhy) {
  TempFolder temp;
  std::string error;
  EXPECT_FALSE(Engine::Storage::WriteAtomic(temp.File("missing/folder/file"), "x", 0644, &error));
  EXPECT_NE(error.find("Cannot create"), std::string::npos) << error;
  // A folder in the way of the rename.
  ASSERT_TRUE(Engine::Storage::CreateFolder(temp.File("taken")));
  // Its survival shows at the end that the failed rename left the folder alone.
  ASSERT_TRUE(Engine::Storage::WriteAtomic(temp.File("taken/inside"), "x"));
  EXPECT_FALSE(Engine::Storage::WriteAtomic(temp.File("taken"), "x", 0644, &error));
  EXPECT_NE(error.find("Cannot replace"), std::string::npos) << error;
  EXPECT_TRUE(Engine::Storage::IsFile(temp.File("taken/inside")));
}

/// Starts a writer of `path` in a child process and kills it in the middle of its write through
/// the file size limit; true when the child died of it.
bool KillAWriterHalfway(const std::string& path) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // An ignored signal stays ignored across fork, so the default action is set here to let the
    // oversized write kill the child.
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    Engine::Storage::WriteAtomic(path, std::string(std::size_t{64} * 1024, 'x'));
    // Reached only if the write did not kill the child; this normal exit then makes the function
    // return false. _exit skips the exit handlers and buffered output inherited from the parent.
    _exit(0);
  }
  int status = 0;
  // Waiting also reaps the child, so its process id does not linger as a zombie when stale files
  // are looked for later.
  return waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

// A writer killed halfway leaves its temporary file; a process forked from the same one must not
// draw that name again and fail on it.
TEST(WriteAtomic, AWriterKilledHalfwayDoesNotBlockTheNextOne) {
  TempFolder temp;
  std::string path = temp.File("save.colony");
  ASSERT_TRUE(Engine::Storage::WriteAtomic(path, "the old save"));
  ASSERT_TRUE(KillAWriterHalfway(path));
  EXPECT_EQ(ReadText(path), "the old save");
  std::string error;
  EXPECT_TRUE(Engine::Storage::WriteAtomic(path, "the new save", 0644, &error)) << error;
  EXPECT_EQ(ReadText(path), "the new save");
}

// What a killed writer left is cleared away; a file of another naming, or of a writer that still
// runs, stays where it is.
TEST(WriteAtomic, TheTemporariesOfKilledWritersAreRemovedAndNothingElse) {
  TempFolder temp;
  std::string path = temp.File("save.colony");
  ASSERT_TRUE(KillAWriterHalfway(path));
  // The target itself was never written, so the one entry must be the temporary.
  ASSERT_EQ(Engine::Storage::List(temp.Path()).size(), 1u) << "the killed writer left nothing";

  const std::string running = fmt::format("other.colony.{}.00000000000000ab.tmp", getpid());
  // Near misses of the form name, process id, 16 hex digits, tmp: some lack a part or have x1 as
  // the id, and two fit the form but name running processes.
  const std::vector<std::string> kept = {
      "notes.tmp",
      "save.colony.tmp",
      "save.colony.12.tmp",
      "save.colony.x1.00000000000000ab.tmp",
      "save.colony.1.00000000000000ab.tmp",  // process 1 always runs
      running,
      "save.colony"};
  for (const std::string& name : kept)
    ASSERT_TRUE(Engine::Storage::WriteAtomic(temp.File(name), "x"));
  // The count of one is the killed child's leftover; the seven names above must survive.
  EXPECT_EQ(Engine::Storage::RemoveStaleTemporaries(temp.Path()), 1);
  auto names = Engine::Storage::List(temp.Path());
  std::sort(names.begin(), names.end());
  auto expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(Engine::Storage::RemoveStaleTemporaries(temp.File("missing")), 0);
}

}  // namespace
