#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// The player's preferences: a small store of named integers, floats and texts kept in one file.
/// Every change is written through at once, atomically and readable by the owner only. A damaged
/// file is logged and the store starts from its defaults.
class Preferences {
 public:
  /// An empty store that writes nowhere until a path is given.
  Preferences() = default;
  /// Opens the store kept at `path` and reads it when the file exists.
  explicit Preferences(std::string path);

  const std::string& Path() const { return path_; }

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  /// Each setter returns whether the change reached the disk; the value is kept in memory either
  /// way.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  void Read();
  bool Write() const;
  bool Store(std::string_view key, Value value);

  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
};

/// The preferences of this process, kept as "preferences.json" in the data folder and opened on
/// first use, so the data folder must be set before.
Preferences& PlayerPreferences();

}  // namespace Engine
