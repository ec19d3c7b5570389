#include "app/options.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>

#include "engine/platform/command_line.h"
#include "engine/version.h"

namespace Vessaro {
namespace {

/// "zh" when the locale names Chinese, else "en".
std::string LanguageFromLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return std::string(value).rfind("zh", 0) == 0 ? "zh" : "en";
  }
  return "en";
}

/// The content folder beside the build tree or the installed program, else in the working folder.
std::string FindContent() {
  namespace fs = std::filesystem;
  if (const char* set = std::getenv("VESSARO_CONTENT"); set && *set) return set;
  fs::path exe = Engine::ExecutableFolder();
  for (const fs::path& candidate : {exe / "content", exe / "../../content", exe / "../content",
                                    exe / "../share/vessaro/content", fs::path("content")}) {
    std::error_code error;
    if (fs::is_directory(candidate, error)) return fs::weakly_canonical(candidate).string();
  }
  return "content";
}

/// A seed of its own for each start: from the system's entropy, or from the clock where the
/// system has none to give.
std::uint32_t FreshSeed() {
  std::uint32_t seed = 0;
  try {
    seed = std::random_device{}();
  } catch (const std::exception&) {
    seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                      std::chrono::system_clock::now().time_since_epoch().count());
  }
  return seed != 0 ? seed : 1;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options) {
  Engine::CommandLine line("Vessaro: a colony in the twelfth-century Levant.", Engine::kVersion);
  line.Option("--lang", "Language of the game (default from the locale)", options.language,
              {"en", "zh"});
  line.Flag("--touch", "Play with touch controls, as on a phone", options.touch);
  line.Option("--data-dir", "Folder for saves, preferences and the log", options.data_dir);
  line.Option("--content-dir", "Folder of the game's content", options.content_dir);
  line.Option("--scene", "Open this scene instead of the start menu", options.scene);
  line.Option("--frames", "Quit after this many frames", options.frames);
  line.Option("--screenshots", "Render the main screens into this folder and quit",
              options.screenshots);
  line.Flag("--check", "Load all content, report the first mistake and quit", options.check);
  if (auto stop = line.Parse(argc, argv)) return stop;
  if (options.language.empty()) options.language = LanguageFromLocale();
  if (options.content_dir.empty()) options.content_dir = FindContent();
  // Each game played draws other offers, events and worlds; rendering the screens or a counted
  // run of frames keeps the fixed seed, so that it shows the same each time.
  if (options.screenshots.empty() && options.frames == 0) options.seed = FreshSeed();
  return std::nullopt;
}

}  // namespace Vessaro
