/*
 * Wraps the POSIX file calls for the rest of the engine and reports failures by return value, with
 * an optional text built from `errno`. Writing goes through a uniquely named temporary file beside
 * the target, which is renamed over it once its bytes are on the disk. The temporary name carries
 * the writer's process id, and the cleanup parses that same name to tell abandoned files from
 * those still being written. The naming and the parsing must therefore change together.
 */
#include "engine/storage/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fmt/format.h>

namespace Engine::Storage {
namespace {

std::string data_folder;

// Reads `errno`, so it must be called before any other system call, such as the close on a failure
// path, can overwrite it.
std::string SystemError(std::string_view what, const std::string& path) {
  return fmt::format("{} {}: {}", what, path, std::strerror(errno));
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// "a/b" gives "a", "/a" gives "/" and a bare "a" gives ".", so the result can always be opened as
// a folder.
std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kTemporaryDigits = 16;

std::string TemporaryNameFor(const std::string& path) {
  // A forked process inherits the generator as it stands, so the process id keeps its names apart
  // from its parent's: a name left by a writer that was killed is never drawn again.
  static std::mt19937_64 generator{std::random_device{}()};
  return fmt::format("{}.{}.{:016x}{}", path, ::getpid(), generator(), kTemporaryEnd);
}

// Empty text is refused too, so a name with nothing between its dots does not pass for a number.
bool AllOf(std::string_view text, std::string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

/// The process that wrote a temporary name of `TemporaryNameFor` ("<target>.<pid>.<16 hex
/// digits>.tmp"); 0 for any other name.
pid_t WriterOf(std::string_view name) {
  // Works from the end, because the target's own name may contain dots:
  // "a.json.4242.00000000deadbeef.tmp" loses ".tmp", then its 16 digits, and "4242" is what
  // follows the last dot left.
  if (!name.ends_with(kTemporaryEnd)) return 0;
  name.remove_suffix(kTemporaryEnd.size());
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || name.size() - dot - 1 != kTemporaryDigits) return 0;
  if (!AllOf(name.substr(dot + 1), "0123456789abcdef")) return 0;
  name = name.substr(0, dot);
  const auto pid_dot = name.rfind('.');
  if (pid_dot == std::string_view::npos || pid_dot == 0) return 0;
  const std::string_view digits = name.substr(pid_dot + 1);
  // Nine digits reach at most 999999999, which fits a 32-bit `pid_t` and keeps `stol` from
  // throwing.
  if (!AllOf(digits, "0123456789") || digits.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(digits)));
}

// Signal 0 only tests for the process. A refusal for lack of permission still proves that it
// exists, so only ESRCH counts as gone.
bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// `write` may take fewer bytes than offered or be interrupted by a signal; the loop carries on
// from the first byte not yet taken.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Best effort: the caller has already replaced the file, so a failure here is not reported.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string ResolveDataFolder(std::string_view override_dir) {
  if (!override_dir.empty()) return std::string(override_dir);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The convention says a relative value is to be ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/vessaro";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/vessaro";
  return "";
}

const std::string& DataFolder() { return data_folder; }

bool SetDataFolder(const std::string& path) {
  if (path.empty() || !CreateFolder(path)) return false;
  data_folder = path;
  return true;
}

bool CreateFolder(const std::string& path, unsigned mode) {
  if (path.empty()) return false;
  struct stat info {};
  // Something that exists but is not a folder makes the call fail.
  if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  std::string parent = ParentOf(path);
  // The recursion ends at an existing parent, or at "/" or ".", which are their own parents. For
  // "a/b/c" with only "a" present it makes "a/b" first, then "a/b/c".
  if (parent != path && !Exists(parent) && !CreateFolder(parent, mode)) return false;
  // EEXIST is success: another process may have made the folder since the check, or the path ended
  // in a slash and the recursion already made it.
  return ::mkdir(path.c_str(), mode) == 0 || errno == EEXIST;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::vector<std::string> List(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, SystemError("Cannot open", path));
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  struct stat info {};
  // The size is only a hint to save reallocations; the loop below reads until the end, whatever
  // length was reported.
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[64 * 1024];
  while (true) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      SetError(error, SystemError("Cannot read", path));
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return bytes;
}

bool WriteAtomic(const std::string& path, std::string_view bytes, unsigned mode,
                 std::string* error) {
  std::string temporary = TemporaryNameFor(path);
  // O_EXCL refuses a name already in use, so a failure here leaves nothing of ours to remove.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    SetError(error, SystemError("Cannot create", temporary));
    return false;
  }
  // open() applies the umask; the mode asked for is what the file must have (owner-only stays so).
  bool ok = ::fchmod(fd, mode) == 0;
  if (ok && !WriteAll(fd, bytes)) {
    SetError(error, SystemError("Cannot write", temporary));
    ok = false;
  } else if (ok && ::fsync(fd) != 0) {
    SetError(error, SystemError("Cannot flush", temporary));
    ok = false;
  } else if (!ok) {
    SetError(error, SystemError("Cannot set the mode of", temporary));
  }
  if (::close(fd) != 0 && ok) {
    SetError(error, SystemError("Cannot close", temporary));
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    SetError(error, SystemError("Cannot replace", path));
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Flushes the folder entry as well, so that the rename itself outlasts a power failure.
  SyncFolder(ParentOf(path));
  return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
  int removed = 0;
  for (const std::string& name : List(folder)) {
    const pid_t writer = WriterOf(name);
    // Zero marks a foreign name and must not reach `kill`, where it would mean the whole process
    // group. This process's own files may belong to a write still going on.
    if (writer <= 0 || writer == ::getpid() || IsRunning(writer)) continue;
    std::string path = folder;
    path.append("/").append(name);
    if (IsFile(path) && Delete(path)) ++removed;
  }
  return removed;
}

}  // namespace Engine::Storage
