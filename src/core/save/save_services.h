#pragma once

#include <string>

namespace Engine {
class Preferences;
}

namespace Vessaro {

/// What the save record and its files need from the rest of the game, filled in where the game is
/// put together. Whatever is left empty falls back as described.
struct SaveServices {
  /// The folder of the save files; the engine's data folder when empty.
  std::string folder;
  /// Where the name of the last save is remembered; the player's preferences when null.
  Engine::Preferences* preferences = nullptr;
};

const SaveServices& GetSaveServices();
void SetSaveServices(SaveServices services);

}  // namespace Vessaro
