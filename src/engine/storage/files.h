#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Plain file operations on the persistent-data folder and elsewhere. None of them throws.
namespace Engine::Storage {

/// Resolves the folder for persistent data: `override_dir` when given, else $XDG_DATA_HOME/vessaro,
/// else ~/.local/share/vessaro. Returns "" when none of them can be determined.
std::string ResolveDataFolder(std::string_view override_dir = {});

/// The folder that the game keeps its saves and preferences in; "" until set.
const std::string& DataFolder();
/// Sets and creates the data folder (mode 0700). Returns false when it cannot be created.
bool SetDataFolder(const std::string& path);

/// Creates a folder and its missing parents.
bool CreateFolder(const std::string& path, unsigned mode = 0700);
bool Exists(const std::string& path);
bool IsFile(const std::string& path);
/// Removes a file; false when it was not there or could not be removed.
bool Delete(const std::string& path);
/// Names (not paths) of the entries of a folder, in the order the system lists them.
std::vector<std::string> List(const std::string& folder);

/// Reads a whole file. `error` receives a readable reason on failure.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path,
                                                  std::string* error = nullptr);

/// Replaces `path` with `bytes` so that a crash or a full disk at any moment leaves either the old
/// content or the new one: the bytes go to a temporary file in the same folder, which is flushed to
/// the disk and then renamed over the target. On failure the old file is untouched and the
/// temporary one removed.
bool WriteAtomic(const std::string& path, std::string_view bytes, unsigned mode = 0644,
                 std::string* error = nullptr);

/// Removes from `folder` the temporary files that `WriteAtomic` left behind when its process was
/// killed halfway: only files of its own naming, and only those of a process that no longer runs,
/// so that a write going on in another process is never touched. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace Engine::Storage
