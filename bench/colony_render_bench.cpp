// A grown colony as the player sees it: the Baghdad scene with a town raised around the caravan's
// camp, its people at work and the whole interface over it, drawn at 1280x720 by the real game, on
// the default quality preset and on the lowest. A frame is timed from its events to the finished
// picture.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/platform/display.h"
#include "engine/render/bitmap.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "narrative/dialogue/dialogue_panel.h"
#include "ui/guide/novice_guide.h"
#include "ui/settings/setting_panel.h"

#include "content_dir.h"
#include "grown_town.h"

namespace {

constexpr float kFrame = 1.0f / 60;

/// The colony, loaded once and kept playing between the runs.
Vessaro::Application* TheColony() {
  static std::unique_ptr<Vessaro::Application> app = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Vessaro::AppOptions options;
    options.language = "en";
    options.data_dir = (std::filesystem::temp_directory_path() / "vessaro-bench-render").string();
    std::filesystem::remove_all(options.data_dir);
    options.content_dir = Vessaro::Bench::ContentDir();
    options.scene = "Bagdad";
    options.headless = true;
    auto made = std::make_unique<Vessaro::Application>(options);
    if (made->Start() != 0) return std::unique_ptr<Vessaro::Application>();
    for (int frame = 0; frame < 30; ++frame) made->Frame(kFrame);
    Vessaro::Play::GrowTown(made->world());
    // Two game hours at the highest speed: the people are out at work, the day has turned. The
    // steward's opening words are read and closed and the guide declined, as a player of a grown
    // colony has long done.
    for (int frame = 0; frame < 600; ++frame) {
      if (Vessaro::Events::DialoguePanel* story = Vessaro::Events::DialoguePanel::Get();
          story && story->CurrentLine()) {
        story->SkipTextAnim();
        story->OnClickOk();
      }
      if (auto* offer = made->world().FindComponent<Vessaro::NoviceGuideTipPanel>())
        offer->OnBtnSkipClick();
      if (Vessaro::TheGame* game = Vessaro::TheGame::Get()) {
        game->UnpauseScript();
        game->SetGameSpeedMultiplier(4);
      }
      made->Frame(kFrame);
    }
    return made;
  }();
  return app.get();
}

/// The processor time of every thread of the process so far, the software driver's included: the
/// work of a frame, which other load on the machine stretches less than the wall time.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void RenderColony(benchmark::State& state) {
  Vessaro::Application* app = TheColony();
  if (!app) {
    state.SkipWithError("no window can be opened here");
    return;
  }
  Engine::Display::SetQualityLevel(static_cast<int>(state.range(0)));
  for (int frame = 0; frame < 10; ++frame) app->Frame(kFrame);
  std::vector<double> frames;
  Engine::FrameStats stats;
  double cpu_before = ProcessCpuMs();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    app->Frame(kFrame);
    stats = app->FinishPicture();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count() / 1000);
    frames.push_back(spent.count());
  }
  double cpu_spent = ProcessCpuMs() - cpu_before;
  // VESSARO_BENCH_PICTURES names a folder for the last frame of each run, to look at.
  if (const char* folder = std::getenv("VESSARO_BENCH_PICTURES"); folder && *folder) {
    std::filesystem::create_directories(folder);
    app->window().Grab().SavePng(std::string(folder) + "/colony_quality" +
                                 std::to_string(state.range(0)) + ".png");
  }
  std::sort(frames.begin(), frames.end());
  state.counters["cpu_ms"] = frames.empty() ? 0 : cpu_spent / frames.size();
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["interface_calls"] = app->InterfaceDrawCalls();
  state.counters["triangles"] = stats.triangles;
  state.counters["p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
}
BENCHMARK(RenderColony)
    ->Name("Render/Colony")
    ->ArgName("quality")
    ->Arg(Vessaro::SettingPanel::kDefaultQuality)
    ->Arg(0)
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
