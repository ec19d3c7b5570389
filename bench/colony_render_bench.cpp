// A grown colony as the player sees it: the Baghdad scene with a town raised around the caravan's
// camp, its people at work and the whole interface over it, drawn at 1280x720 by the real game, on
// the default quality preset and on the lowest. A frame is timed from its events to the finished
// picture. VESSARO_BENCH_PICTURE=file.png keeps the last picture of each run.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/application.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/platform/display.h"
#include "engine/render/bitmap.h"
#include "engine/render/components/terrain.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "narrative/dialogue/dialogue_panel.h"
#include "ui/guide/novice_guide.h"
#include "ui/settings/setting_panel.h"
#include "units/colonists/colonist.h"
#include "world/buildings/construction.h"
#include "world/workshops/workable.h"

namespace {

constexpr float kFrame = 1.0f / 60;

/// What a few days of play raise around the camp: houses, the workshops of the first goods, farms,
/// a well, a store, a barracks and a tower, every one finished; and the people the houses hold.
void GrowTown() {
  struct Placed {
    const char* building;
    float x, z, yaw;
  };
  constexpr Placed kTown[] = {
      {"house", -26, -8, 90},      {"house", -28, 6, 90},  {"house", -12, 26, 180},
      {"house", 2, 27, 190},       {"house", 16, 25, 210}, {"house", -24, -22, 60},
      {"well", 8, -10, 0},         {"farm", 8, -30, 0},    {"farm", -6, -32, 0},
      {"mill", 26, -16, 270},      {"bakery", 24, 6, 270}, {"storehouse", -14, -34, 30},
      {"woodcutter", 28, 30, 240}, {"smithy", -2, -18, 0}, {"weaver", -30, 20, 120},
      {"barrack", 30, -34, 300},   {"tower", -38, -4, 0},  {"kiln", 20, -40, 0},
  };
  Engine::World* world = Engine::World::Current();
  const Engine::Terrain* ground = world ? world->FindComponent<Engine::Terrain>() : nullptr;
  auto on_ground = [ground](float x, float z) {
    return glm::vec3(x, ground ? ground->HeightAt(x, z) : 0, z);
  };
  for (const Placed& placed : kTown) {
    const glm::quat turn = glm::angleAxis(glm::radians(placed.yaw), glm::vec3(0, 1, 0));
    Vessaro::Construction* building = Vessaro::Construction::Create(
        Vessaro::ConstructionData::Get(placed.building), on_ground(placed.x, placed.z), turn);
    // Each workplace takes one worker, as the player's work panel leaves it.
    if (auto* quota = building ? building->GetComponent<Vessaro::Workable>() : nullptr)
      quota->SetWorkerAmount(1);
  }
  const char* const kinds[] = {"man", "woman"};
  for (int i = 0; i < 14; ++i) {
    const float angle = i * 0.45f;
    Vessaro::Colonist::Create(Vessaro::ColonistData::Get(kinds[i % 2]),
                              on_ground(std::cos(angle) * 10, std::sin(angle) * 10));
  }
}

/// The colony, loaded once and kept playing between the runs.
Vessaro::Application* TheColony() {
  static std::unique_ptr<Vessaro::Application> app = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Vessaro::AppOptions options;
    options.language = "en";
    options.data_dir = (std::filesystem::temp_directory_path() / "vessaro-bench-render").string();
    std::filesystem::remove_all(options.data_dir);
    options.content_dir = std::string(VESSARO_SOURCE_DIR) + "/content";
    options.scene = "Bagdad";
    options.headless = true;
    auto made = std::make_unique<Vessaro::Application>(options);
    if (made->Start() != 0) return std::unique_ptr<Vessaro::Application>();
    for (int frame = 0; frame < 30; ++frame) made->Frame(kFrame);
    GrowTown();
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
  if (const char* picture = std::getenv("VESSARO_BENCH_PICTURE"))
    app->window().Grab().SavePng(picture);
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
