#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/application.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/scene/scene.h"
#include "ui/start/start_menu_panel.h"

namespace {

constexpr float kFrame = 1.0f / 60;

Vessaro::AppOptions Options(const std::string& scene) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Vessaro::AppOptions options;
  options.language = "en";
  options.data_dir = (std::filesystem::temp_directory_path() / "vessaro-bench-load").string();
  options.content_dir = std::string(VESSARO_SOURCE_DIR) + "/content";
  options.scene = scene;
  options.headless = true;
  return options;
}

/// From a fresh start of the program to the first picture of the start menu: window, content,
/// the start scene built, its first frame run and drawn.
void LaunchToMenu(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(Options("").data_dir);
    auto app = std::make_unique<Vessaro::Application>(Options(""));
    if (app->Start() != 0) {
      state.SkipWithError("no window can be opened here");
      return;
    }
    frames = 0;
    while (!app->world().FindComponent<Vessaro::StartMenuPanel>() && frames < 100) {
      app->Frame(kFrame);
      ++frames;
    }
    app->Frame(kFrame);  // the menu's own first frame, drawn
    state.PauseTiming();
    app.reset();
    Vessaro::SaveData::Unload();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(LaunchToMenu)->Name("Load/Menu")->Iterations(3)->Unit(benchmark::kMillisecond);

/// One colony scene made ready from the start menu: built, its saved objects made, its first
/// frame and first update run. Drawing is not counted.
void LoadColony(benchmark::State& state) {
  std::filesystem::remove_all(Options("StartGame").data_dir);
  Vessaro::Application app(Options("StartGame"));
  if (app.Start() != 0) {
    state.SkipWithError("no window can be opened here");
    return;
  }
  app.Frame(kFrame);
  int steps = 0;
  for (auto _ : state) {
    Vessaro::SaveData::NewGame("bench");
    app.world().LoadScene("Bagdad");
    steps = 0;
    while (steps < 100) {
      app.world().Step(kFrame);
      ++steps;
      Vessaro::TheGame* game = Vessaro::TheGame::Get();
      if (app.world().scene().name() == "Bagdad" && game && game->inited) break;
    }
    state.PauseTiming();
    app.world().LoadScene("StartGame");
    app.world().Step(kFrame);
    app.world().Step(kFrame);
    state.ResumeTiming();
  }
  state.counters["steps"] = steps;
}
BENCHMARK(LoadColony)->Name("Load/Colony")->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
