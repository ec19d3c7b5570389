/*
 * Maps save names to files in one folder and moves whole records between memory and disk. Reading,
 * writing, deleting and probing all go through GetPath, whose empty result means an invalid name
 * or no folder and stops them before they touch a file. Folder and preferences are looked up again
 * on each call, so a change made through SetSaveServices applies from the next call on.
 */
#include "core/save/save_system.h"

#include <algorithm>
#include <cctype>

#include "core/save/save_data.h"
#include "core/save/save_format.h"
#include "core/save/save_services.h"
#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"

namespace Vessaro {
namespace {

constexpr std::string_view kForbidden = "/\\<>:\"|?*";

Engine::Preferences& Preferences() {
  Engine::Preferences* chosen = GetSaveServices().preferences;
  return chosen ? *chosen : Engine::PlayerPreferences();
}

std::string Folder() {
  const std::string& folder = GetSaveServices().folder;
  return folder.empty() ? Engine::Storage::DataFolder() : folder;
}

}  // namespace

bool SaveSystem::IsValidFilename(std::string_view filename) {
  // all_of is true for an empty range, so an empty name counts as blank. The unsigned char
  // parameter matters because isspace is undefined for negative char values.
  bool blank = std::all_of(filename.begin(), filename.end(),
                           [](unsigned char c) { return std::isspace(c); });
  if (blank) return false;
  for (unsigned char c : filename) {
    // Banning the dot makes the extension's dot the first one in a save's file name, which
    // GetAllSave relies on to cut the name back out.
    if (c == '.' || c < 0x20 || c == 0x7f || kForbidden.find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

std::string SaveSystem::GetPath(std::string_view filename) {
  std::string folder = Folder();
  if (folder.empty() || !IsValidFilename(filename)) return "";
  return folder + "/" + std::string(filename) + std::string(kExtension);
}

bool SaveSystem::SaveFile(std::string_view filename, const SaveData& data) {
  // Tested apart from GetPath so that an empty path below can only mean a missing folder, the one
  // case logged there.
  if (!IsValidFilename(filename)) return false;
  std::string path = GetPath(filename);
  if (path.empty()) {
    Engine::Log::Error("Error Saving Data no data folder is set");
    return false;
  }
  std::string error;
  if (!Engine::Storage::WriteAtomic(path, WriteSave(data), 0644, &error)) {
    Engine::Log::Error("Error Saving Data {}", error);
    return false;
  }
  // A save that was killed halfway, in this run or an earlier one, left its temporary file.
  Engine::Storage::RemoveStaleTemporaries(Folder());
  return true;
}

std::unique_ptr<SaveData> SaveSystem::LoadFile(std::string_view filename) {
  std::string path = GetPath(filename);
  if (path.empty() || !Engine::Storage::IsFile(path)) return nullptr;
  std::string error;
  auto bytes = Engine::Storage::ReadFile(path, &error);
  std::unique_ptr<SaveData> data = bytes ? ReadSave(*bytes, &error) : nullptr;
  if (!data) Engine::Log::Error("Error Loading Data {}: {}", path, error);
  return data;
}

bool SaveSystem::DeleteFile(std::string_view filename) {
  std::string path = GetPath(filename);
  return !path.empty() && Engine::Storage::IsFile(path) && Engine::Storage::Delete(path);
}

bool SaveSystem::DoesFileExist(std::string_view filename) {
  std::string path = GetPath(filename);
  return !path.empty() && Engine::Storage::IsFile(path);
}

std::vector<std::string> SaveSystem::GetAllSave() {
  std::vector<std::string> saves;
  std::string folder = Folder();
  if (folder.empty()) return saves;
  for (const std::string& name : Engine::Storage::List(folder)) {
    if (!name.ends_with(kExtension)) continue;
    // "farm.colony" is cut to "farm", while a bare ".colony" gives an empty name and is skipped.
    std::string save = name.substr(0, name.find('.'));
    if (save.empty()) continue;
    if (std::find(saves.begin(), saves.end(), save) == saves.end()) saves.push_back(save);
  }
  return saves;
}

void SaveSystem::SetLastSave(std::string_view filename) {
  if (IsValidFilename(filename)) Preferences().SetString(kLastSaveKey, filename);
}

std::string SaveSystem::GetLastSave() { return Preferences().GetString(kLastSaveKey); }

}  // namespace Vessaro
