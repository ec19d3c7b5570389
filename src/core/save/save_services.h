#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Preferences;
}

namespace Vessaro {

/// What a new city record takes from the city's definition.
struct CityDefaults {
  std::int32_t maxDefence = 0;
  std::int32_t CityDailySpendingLimit = 0;
};

/// What the save record and its files need from the rest of the game, filled in where the game is
/// put together. Whatever is left empty falls back as described.
struct SaveServices {
  /// The folder of the save files; the engine's data folder when empty.
  std::string folder;
  /// Where the name of the last save is remembered; without it nothing is remembered.
  Engine::Preferences* preferences = nullptr;
  /// The defaults of a city definition by id; none for an unknown id (its record then starts at 0).
  std::function<std::optional<CityDefaults>(std::string_view id)> find_city;
  /// The cargo size of an item definition by id; none for an unknown id (it then counts 1).
  std::function<std::optional<std::int32_t>(std::string_view id)> find_item_cargo_size;
};

const SaveServices& GetSaveServices();
void SetSaveServices(SaveServices services);

}  // namespace Vessaro
