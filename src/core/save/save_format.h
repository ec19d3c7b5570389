#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Vessaro {

class SaveData;

/// The library name that the save's class records carry.
inline constexpr const char* kSaveLibrary =
    "Vessaro, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The save record as a stream of the binary record format: each record a class of the `Vessaro`
/// namespace with its fields as members, the maps and lists as the runtime's own collections.
std::string WriteSave(const SaveData& data);

/// Reads a save record. Members are matched by name: unknown ones are skipped and missing ones
/// read as zero, false, absent or empty. Returns null and says why in `error` for anything that
/// is not a sound save record.
std::unique_ptr<SaveData> ReadSave(std::span<const std::uint8_t> bytes, std::string* error);

}  // namespace Vessaro
