/*
 * Keeps typed preferences in a sorted map in memory and mirrors them to a JSON file. Construction
 * loads the file once; after that the getters read only the map, and a setter changes the map and
 * then rewrites the whole file. PlayerPreferences hands out one shared store tied to the current
 * data folder.
 */
#include "engine/storage/preferences.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/storage/files.h"

namespace Engine {

// On disk the store is a JSON object with one member per type, so that a float that happens to be
// whole reads back as a float: {"int": {...}, "float": {...}, "string": {...}}.

Preferences::Preferences(std::string path) : path_(std::move(path)) {
  // With an empty path the store lives in memory only: nothing is read, and each Write returns
  // false.
  if (!path_.empty()) Read();
}

void Preferences::Read() {
  // A file that does not exist yet is a normal first start and is not logged.
  if (!Storage::Exists(path_)) return;
  std::string error;
  auto bytes = Storage::ReadFile(path_, &error);
  if (!bytes) {
    Log::Warning("Preferences unreadable, using defaults: {}", error);
    return;
  }
  try {
    auto document = nlohmann::json::parse(bytes->begin(), bytes->end());
    // Filled apart from values_, so an exception halfway, such as a missing section or a wrongly
    // typed value, leaves no partial load behind. A key found in several sections keeps the last
    // one read, with string after float after int.
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, value] : document.at("int").items())
      loaded[key] = value.get<std::int32_t>();
    for (const auto& [key, value] : document.at("float").items()) loaded[key] = value.get<float>();
    for (const auto& [key, value] : document.at("string").items())
      loaded[key] = value.get<std::string>();
    values_ = std::move(loaded);
  } catch (const nlohmann::json::exception& failure) {
    Log::Warning("Preferences damaged in {}, using defaults: {}", path_, failure.what());
  }
}

bool Preferences::Write() const {
  if (path_.empty()) return false;
  // All three sections are created even when empty, because Read demands each of them.
  nlohmann::json document = {{"int", nlohmann::json::object()},
                             {"float", nlohmann::json::object()},
                             {"string", nlohmann::json::object()}};
  for (const auto& [key, value] : values_) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) document["int"][key] = *number;
    if (const auto* real = std::get_if<float>(&value)) document["float"][key] = *real;
    if (const auto* text = std::get_if<std::string>(&value)) document["string"][key] = *text;
  }
  std::string error;
  // The replace handler swaps invalid UTF-8 for a substitute character; by default dump would
  // throw on it.
  if (Storage::WriteAtomic(path_,
                           document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace),
                           0600, &error))
    return true;
  Log::Warning("Preferences not saved: {}", error);
  return false;
}

// Setting a key again may change its type, since the whole variant is replaced.
bool Preferences::Store(std::string_view key, Value value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    found->second = std::move(value);
  }
  return Write();
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The stored type must match: after SetFloat("volume", 2) this returns the fallback, not 2. The
// other getters are equally strict.
int Preferences::GetInt(std::string_view key, int fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const auto* number = std::get_if<std::int32_t>(&found->second);
  return number ? *number : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const auto* real = std::get_if<float>(&found->second);
  return real ? *real : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::string(fallback);
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : std::string(fallback);
}

bool Preferences::SetInt(std::string_view key, int value) { return Store(key, value); }
bool Preferences::SetFloat(std::string_view key, float value) { return Store(key, value); }
bool Preferences::SetString(std::string_view key, std::string_view value) {
  return Store(key, std::string(value));
}

// Removing an absent key counts as success and does not touch the file.
bool Preferences::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return true;
  values_.erase(found);
  return Write();
}

bool Preferences::DeleteAll() {
  values_.clear();
  return Write();
}

// A change of folder destroys the previous store, so callers should fetch the reference anew
// instead of keeping it.
Preferences& PlayerPreferences() {
  // The file of the data folder in use: a program that moves to another folder (a test driver
  // playing several games) reads that folder's preferences from then on.
  static std::unique_ptr<Preferences> preferences;
  static std::string folder;
  if (!preferences || folder != Storage::DataFolder()) {
    folder = Storage::DataFolder();
    // With no data folder the path stays empty, which gives a store that is never saved.
    preferences = std::make_unique<Preferences>(folder.empty() ? "" : folder + "/preferences.json");
  }
  return *preferences;
}

}  // namespace Engine
