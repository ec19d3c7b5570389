#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vessaro {

class SaveData;

/// The save files: one file per save name in the data folder, each holding one save record.
/// Writes are atomic, so an interrupted or failed save leaves the previous file in place.
class SaveSystem {
 public:
  static constexpr std::string_view kExtension = ".colony";
  static constexpr std::string_view kLastSaveKey = "last_save_colony";

  /// False for an empty or blank name, a name with "." and a name with a character that file
  /// names must not hold (path separators, control characters, <>:"|?*).
  static bool IsValidFilename(std::string_view filename);
  /// The file of a save name; "" for an invalid name or when there is no data folder.
  static std::string GetPath(std::string_view filename);

  /// Writes the record; false (and "Error Saving Data " in the log) when it could not.
  static bool SaveFile(std::string_view filename, const SaveData& data);
  /// Reads a record; null for an invalid name or a missing file, and null with "Error Loading
  /// Data " in the log for a file that cannot be read as a save.
  static std::unique_ptr<SaveData> LoadFile(std::string_view filename);
  /// Deletes the save of a valid name; returns whether a file was removed.
  static bool DeleteFile(std::string_view filename);
  static bool DoesFileExist(std::string_view filename);
  /// The names of the saves in the data folder, in the order the folder lists them.
  static std::vector<std::string> GetAllSave();

  /// Remembers a valid name as the last save.
  static void SetLastSave(std::string_view filename);
  static std::string GetLastSave();
};

}  // namespace Vessaro
