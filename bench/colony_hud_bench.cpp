// The colony's own HUD as it ships: the top strip, the stock and army strips, the need gauges, the
// idle button, the quest list and the bottom bar, with the build catalogue and one building's
// information open over a stock of 24 goods. One iteration is a 1/60 s frame of the interface and
// the world, without drawing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/register_types.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/scene/scene.h"
#include "engine/widgets/widgets.h"
#include "ui/build/build_panel.h"
#include "ui/register_types.h"
#include "ui/root/the_ui.h"
#include "world/inventory/inventory.h"

namespace {

using Engine::SceneObject;

constexpr float kFrame = 1.0f / 60;

// The world, interface and made-up definitions behind one benchmark run. The global definition
// lists hold raw pointers, while `items` and `buildings_` own the objects, so the fixture must
// outlive every use of those lists.
class ColonyHud {
 public:
  // The order matters: types are registered before any part is instantiated, the theme is current
  // before the canvas exists, and the stock is made before MakeDefinitions, which adds goods to
  // it.
  ColonyHud() {
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
    Vessaro::RegisterGameTypes();
    theme_.Load(VESSARO_SOURCE_DIR "/content");
    Engine::Theme::SetCurrent(&theme_);
    Vessaro::SaveData::NewGame("bench_hud");
    world.CreateObject("Game")->AddComponent<Vessaro::TheGame>();
    stock = world.CreateObject("Stock")->AddComponent<Vessaro::Inventory>();
    MakeDefinitions();

    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Vessaro::TheUI>();
    for (const char* part :
         {"ui/hud/game_ui", "ui/bar/stock_strip", "ui/bar/army_strip", "ui/bar/need_gauges",
          "ui/bar/idle_button", "ui/bar/quest_list", "ui/bar/main_bar", "ui/build/build_panel",
          "ui/build/build_info_panel"}) {
      content_.Instantiate(part, *canvas);
    }
    // One frame runs over the new parts before the two panels are fetched through Get() and
    // opened.
    Step();
    Vessaro::BuildPanel::Get()->Show(true);
    Vessaro::BuildInfoPanel::Get()->ShowBuilding(buildings_.front().get());
  }
  // The body runs before the members are destroyed, so the global lists and the current theme let
  // go of their pointers while the objects still exist. Clearing empties the lists entirely, not
  // just of this fixture's entries.
  ~ColonyHud() {
    Vessaro::ConstructionData::const_list.clear();
    Vessaro::ItemData::ilist.clear();
    Engine::Theme::SetCurrent(nullptr);
  }

  // The input is built anew each time, so only the pointer position varies between frames. The
  // interface updates before the world, both by the same frame time.
  void Step(glm::vec2 pointer = {640, 360}) {
    Engine::UiInput input;
    input.pointer = pointer;
    ui.Update(input, kFrame);
    world.Step(kFrame);
  }

  Engine::World world;
  // Bound to `world`, which therefore has to be declared first.
  Engine::UiSystem ui{world};
  Vessaro::Inventory* stock = nullptr;
  std::vector<std::unique_ptr<Vessaro::ItemData>> items;

 private:
  // Goods come first because each building's cost points into `items`.
  void MakeDefinitions() {
    for (int i = 0; i < 24; ++i) {
      auto item = std::make_unique<Vessaro::ItemData>();
      item->id = "good_" + std::to_string(i);
      item->title = "Good " + std::to_string(i);
      item->icon.path = "icons/items/wood.png";
      item->priority = i % 5;
      Vessaro::ItemData::ilist.push_back(item.get());
      // Amounts run from 10 of good_0 to 33 of good_23.
      stock->AddItem(item.get(), 10 + i);
      // Moving the unique_ptr leaves the item at its address, so the pointers handed out above
      // stay valid; `item` itself is empty afterwards.
      items.push_back(std::move(item));
    }
    for (int i = 0; i < 24; ++i) {
      auto building = std::make_unique<Vessaro::ConstructionData>();
      building->id = "building_" + std::to_string(i);
      building->title = "Building " + std::to_string(i);
      building->icon.path = "icons/buildings/house.png";
      // Building 0 costs 5 of good_0 and 3 of good_23. As 23 is odd, i and 23 - i never meet, so
      // each cost names two different goods.
      building->craft_items = {{items[static_cast<std::size_t>(i)].get(), 5},
                               {items[static_cast<std::size_t>(23 - i)].get(), 3}};
      Vessaro::ConstructionData::const_list.push_back(building.get());
      buildings_.push_back(std::move(building));
    }
  }

  Engine::Theme theme_;
  Engine::ContentDatabase content_{VESSARO_SOURCE_DIR "/content"};
  std::vector<std::unique_ptr<Vessaro::ConstructionData>> buildings_;
};

// Partially reorders the caller's samples in place. With 600 samples it picks index 594; the index
// stays below the size for any non-empty input.
double Percentile99(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  std::size_t at = samples.size() * 99 / 100;
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                   samples.end());
  return samples[at];
}

void BM_ColonyHudWithCatalogue(benchmark::State& state) {
  ColonyHud hud;
  // Ten untimed frames let the newly opened panels settle before measuring.
  for (int i = 0; i < 10; ++i) hud.Step();
  int frame = 0;
  std::vector<double> samples;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    // The stock changes now and then, as the colony works.
    if (frame % 20 == 0)
      hud.stock->AddItem(hud.items[static_cast<std::size_t>(frame / 20 % 24)].get(), 1);
    // The pointer moves one unit right per frame, from x = 200 to 999, then jumps back. The added
    // stock falls inside the timed span too: good_0 at frame 0, good_1 at frame 20, and good_0
    // again at frame 480.
    hud.Step({200.0f + static_cast<float>(frame % 800), 300});
    ++frame;
    samples.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  state.counters["icons"] = static_cast<double>(Vessaro::BuildPanel::Get()->icon_list.size());
  state.counters["p99_ms"] = Percentile99(samples);
}
BENCHMARK(BM_ColonyHudWithCatalogue)
    ->Name("Widgets/ColonyHudWithCatalogue")
    ->Unit(benchmark::kMillisecond);

}  // namespace
