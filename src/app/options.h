#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Vessaro {

/// How the program was started: from the command line, the environment and the locale.
struct AppOptions {
  std::string language;     // "en" or "zh"
  bool touch = false;       // the device kind: a touch screen instead of keyboard and mouse
  std::string data_dir;     // saves, preferences and the log
  std::string content_dir;  // authored content
  std::string scene;        // a scene to open instead of the start scene
  int frames = 0;           // stop after this many frames; 0 runs until the window closes
  std::string screenshots;  // render the main screens into this folder, then stop
  bool check = false;       // load all content, report the first mistake, then stop
  bool headless = false;    // accept a window without a display: for drivers that play the game
  std::uint32_t seed = 0;   // the random source's first seed; 0 leaves it as it is
};

/// Parses the command line. Returns the exit code when the program should stop at once.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace Vessaro
