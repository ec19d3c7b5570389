// A colony at work under the shipped rules: N colonists of the shipped kinds, N/2 finished
// buildings and 4N resource nodes from the shipped templates, on flat ground, at speed 4. Each
// iteration is one frame of 1/60 s; the 99th-percentile frame includes the work assignment,
// which runs every half second.
//
// Happiness falls faster with every building: by 0.5 + 0.01 per building each game hour under the
// shipped need, and a rest gives back 15, so a rest keeps up with some 1450 buildings. Left alone
// the colony of 1000 (540 buildings with its flags) would still lie down to rest after about a
// minute at speed 4, and the idle penalty of a player who never touches the keys drains every need
// besides.
// The benchmark measures a colony at work, so between frames, outside the timing, every
// colonist's Happiness goes back to where it began. The drift itself, building factor included,
// still runs in every frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/definition_source.h"
#include "core/definitions/item_data.h"
#include "core/definitions/the_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/modes/pattern_manager.h"
#include "core/register_types.h"
#include "core/save/save_data.h"
#include "core/save/save_services.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/physics/collider.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "frame_timing.h"
#include "narrative/register_narrative_types.h"
#include "ui/register_types.h"
#include "units/colonists/colonist.h"
#include "units/needs/colonist_attribute.h"
#include "units/works/colonist_manager.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/workshops/workable.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kColonistsPerFlag = 25;
constexpr float kSpacing = 6;  // ground per object, in units

const char* const kBuildings[] = {"woodcutter", "quarry", "smithy",    "bakery",
                                  "weaver",     "house",  "storehouse"};
const char* const kNodes[] = {"resources/cypress", "resources/bush", "resources/ore_stone",
                              "resources/date_palm"};

/// The colony scene's machinery, built in code as the shipped scenes have it: controller, loader,
/// camera, input, game modes, research, work assignment, a well-stocked colony stock and the
/// ground.
class ColonySource : public Engine::SceneSource {
 public:
  Vessaro::GameData settings;
  std::vector<Vessaro::ItemSet> stock;

  bool Exists(std::string_view name) const override { return name == "Colony"; }
  float Build(Engine::Scene& scene, std::string_view, int) override {
    scene.CreateObject("Game")->AddComponent<Vessaro::TheGame>();
    scene.CreateObject("Data")->AddComponent<Vessaro::TheData>()->data = &settings;
    scene.CreateObject("Controls")->AddComponent<Vessaro::TheControls>();
    Engine::SceneObject* view = scene.CreateObject("Main Camera");
    view->SetTag("MainCamera");
    view->transform().SetPosition(glm::vec3(-10, 36, -58));
    view->AddComponent<Engine::Camera>();
    view->AddComponent<Vessaro::TheCamera>();
    scene.CreateObject("Patterns")->AddComponent<Vessaro::PatternManager>();
    scene.CreateObject("Research")->AddComponent<Vessaro::TechManager>();
    scene.CreateObject("Colonists")->AddComponent<Vessaro::ColonistManager>();
    scene.CreateObject("Stock")->AddComponent<Vessaro::Inventory>()->starting_items = stock;
    Engine::SceneObject* ground = scene.CreateObject("Ground");
    ground->SetLayer(9);
    auto* box = ground->AddComponent<Engine::BoxCollider>();
    box->size = glm::vec3(4000, 1, 4000);
    box->center = glm::vec3(0, -0.5f, 0);
    return 1;
  }
};

class Colony {
 public:
  explicit Colony(int colonists) {
    folder_ = std::filesystem::temp_directory_path() /
              ("vessaro_colony_bench_" + std::to_string(colonists));
    std::filesystem::create_directories(folder_);
    Vessaro::SaveServices services;
    services.folder = folder_.string();
    Vessaro::SetSaveServices(services);
    Vessaro::SaveData::Unload();
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
    // The interface's and the story's types too: every colony scene loads the story's content.
    Vessaro::RegisterGameTypes();
    Vessaro::RegisterNarrativeTypes();
    content_ = std::make_unique<Engine::ContentDatabase>(VESSARO_SOURCE_DIR "/content");
    Vessaro::SetDefinitionSource(
        [this](std::string_view folder) { return content_->LoadFolder(folder); });
    Vessaro::ItemData::Load("Data_en");
    for (const char* food : {"bread", "dates", "food_water", "wood", "stone"}) {
      source_.stock.push_back({Vessaro::ItemData::Get(food), 1000000});
    }
    world_.SetSceneSource(&source_);
    world_.LoadScene("Colony");
    world_.Step(0);
    world_.Step(0);
    Populate(colonists);
    Vessaro::TheGame::Get()->SetGameSpeedMultiplier(4);
  }
  ~Colony() {
    Vessaro::SetDefinitionSource({});
    Vessaro::SaveData::Unload();
    Vessaro::SetSaveServices({});
    std::filesystem::remove_all(folder_);
  }

  Engine::World& world() { return world_; }

 private:
  void Populate(int colonists) {
    std::mt19937 random(4711);
    const int objects = colonists / 2 + colonists * 4;
    const float half = std::sqrt(static_cast<float>(objects)) * kSpacing * 0.5f;
    std::uniform_real_distribution<float> spot(-half, half);
    auto anywhere = [&] { return glm::vec3(spot(random), 0, spot(random)); };

    // Rally flags spread over the land, one for every 25 colonists, so that every part of the
    // colony has work handed out near it.
    const int flags = std::max(1, colonists / kColonistsPerFlag);
    for (int i = 0; i < flags; ++i)
      Vessaro::Construction::Create(Vessaro::ConstructionData::Get("pioneer_flag"), anywhere());
    for (int i = 0; i < colonists / 2; ++i) {
      const char* kind = kBuildings[i % std::size(kBuildings)];
      Vessaro::Construction::Create(Vessaro::ConstructionData::Get(kind), anywhere());
    }
    // Every node is open to one worker, as the player's harvest orders leave them.
    for (int i = 0; i < colonists * 4; ++i) {
      Engine::SceneObject* node = content_->Instantiate(
          kNodes[i % std::size(kNodes)], world_.scene(), anywhere(), glm::quat(1, 0, 0, 0));
      if (!node) continue;
      if (auto* id = node->GetComponent<Vessaro::UniqueID>())
        id->uid = Vessaro::UniqueID::GenerateRuntimeUID();
      if (auto* quota = node->GetComponent<Vessaro::Workable>()) quota->SetWorkerAmount(1);
    }
    const char* const kinds[] = {"man", "woman"};
    for (int i = 0; i < colonists; ++i)
      Vessaro::Colonist::Create(Vessaro::ColonistData::Get(kinds[i % 2]), anywhere());
  }

  std::filesystem::path folder_;
  std::unique_ptr<Engine::ContentDatabase> content_;
  ColonySource source_;
  Engine::World world_;
};

/// Gives every colonist back the Happiness it began with.
void CheerEveryone() {
  constexpr Vessaro::AttributeType kHappiness = Vessaro::AttributeType::Happiness;
  for (Vessaro::Colonist* colonist : Vessaro::Colonist::GetAll().All()) {
    Vessaro::ColonistAttribute* needs = colonist->GetAttributes();
    const Vessaro::AttributeData* need = needs ? needs->GetAttribute(kHappiness) : nullptr;
    if (need) needs->SetAttribute(kHappiness, need->start_value);
  }
}

void ColonyFrames(benchmark::State& state) {
  const int colonists = static_cast<int>(state.range(0));
  Colony colony(colonists);
  // Ten seconds of play first, so that the colony is busy when the measuring starts.
  for (int i = 0; i < 600; ++i) {
    colony.world().Step(kFrame);
    CheerEveryone();
  }

  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    colony.world().Step(kFrame);
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    state.PauseTiming();
    CheerEveryone();
    state.ResumeTiming();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["p99_ms"] = Vessaro::Bench::Percentile99(frames);
  state.counters["max_ms"] = frames.back();
  int working = 0;
  int alive = 0;
  int idle = 0;
  for (Vessaro::Colonist* colonist : Vessaro::Colonist::GetAll().All()) {
    if (colonist->IsWorking()) ++working;
    if (!colonist->IsDead()) ++alive;
    if (colonist->IsIdle()) ++idle;
  }
  // How many hold a job and how many stand idle at the end.
  state.counters["working"] = working;
  state.counters["alive"] = alive;
  state.counters["idle"] = idle;
}
BENCHMARK(ColonyFrames)
    ->Name("Colony")
    ->Arg(50)
    ->Arg(250)
    ->Arg(1000)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
