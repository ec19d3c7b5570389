// Two armies of the shipped soldier kinds in full contact: N fighters in all, half the army of a
// march (swordsmen, archers, lancers), half a conquered city's garrison in three rows (militia,
// spearmen, horse archers), spawned by the battle scene's controller a few metres apart. Each
// iteration is one frame of 1/60 s of the first 10 s of fighting: brains, movement, the crowd,
// blows, arrows and the animation state of every figure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "campaign/army/army_manager.h"
#include "campaign/battle/battle_manager.h"
#include "campaign/battle/fighter_ai.h"
#include "campaign/battle/formation.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/definition_source.h"
#include "core/definitions/item_data.h"
#include "core/register_types.h"
#include "core/save/save_data.h"
#include "engine/actors/animal.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "frame_timing.h"
#include "ui/register_types.h"

namespace {

constexpr float kFrame = 1.0f / 60;
/// Metres between the two front ranks at the start.
constexpr float kGap = 3;

/// The battle scene's machinery as the shipped scene has it, without its screen: the sides'
/// brains, the formations, the crowd, the controller with its two anchors, and the ground.
class BattleSource : public Engine::SceneSource {
 public:
  bool Exists(std::string_view name) const override { return name == "Battle"; }
  float Build(Engine::Scene& scene, std::string_view, int) override {
    Engine::SceneObject* sides = scene.CreateObject("Battle");
    sides->AddComponent<Vessaro::TeamAI>();
    sides->AddComponent<Vessaro::FormationAI>();
    sides->AddComponent<Vessaro::BattleCrowd>();
    sides->AddComponent<::PlayerState>();
    // Each side's rows run along its anchor's x and step towards the other side.
    Engine::SceneObject* own = scene.CreateObject("PlayerSpawn");
    Engine::SceneObject* enemy = scene.CreateObject("EnemySpawn");
    enemy->transform().SetPosition(glm::vec3(width_, 0, kGap + 4));
    enemy->transform().SetRotation(glm::quat(glm::vec3(0, glm::radians(180.0f), 0)));
    auto* battle = sides->AddComponent<::BattleManager>();
    battle->playerSpawnPos = own;
    battle->enemySpawnPos = enemy;
    scene.CreateObject("Army")->AddComponent<Vessaro::ArmyManager>();
    Engine::SceneObject* ground = scene.CreateObject("Ground");
    ground->SetLayer(9);
    auto* box = ground->AddComponent<Engine::BoxCollider>();
    box->size = glm::vec3(4000, 1, 4000);
    box->center = glm::vec3(0, -0.5f, 0);
    return 1;
  }
  float width_ = 0;
};

class Battle {
 public:
  explicit Battle(int fighters) {
    Vessaro::SaveData::Unload();
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
    Vessaro::RegisterGameTypes();
    Vessaro::Teams::ResetForTests();
    content_ = std::make_unique<Engine::ContentDatabase>(VESSARO_SOURCE_DIR "/content");
    Vessaro::SetDefinitionSource(
        [this](std::string_view folder) { return content_->LoadFolder(folder); });
    Vessaro::ItemData::Load("Data_en");
    // Half the field is the garrison, `defence` to a row; the army takes the rest.
    const int defence = fighters / 6;
    const int army = fighters - 3 * defence;
    city_.id = "bench_city";
    city_.maxDefence = defence;
    for (const char* kind : {"militia", "spearman", "horse_archer"})
      city_.defenceWarriors.push_back({{}, Vessaro::SoldierItemData::Get(kind), 1});
    Vessaro::MapManager::Record(&city_).defence = defence;
    Vessaro::ArmyManager::ForgetMarch();
    Vessaro::ArmyManager::targetCity = &city_;
    Vessaro::ArmyManager::isConquer = true;
    const char* kinds[] = {"swordsman", "archer", "lancer"};
    for (int i = 0; i < 3; ++i) {
      Vessaro::ArmyManager::soldiers[Vessaro::SoldierItemData::Get(kinds[i])] =
          army / 3 + (i < army % 3 ? 1 : 0);
    }
    source_.width_ = static_cast<float>(defence - 1);
    world_.SetSceneSource(&source_);
    world_.LoadScene("Battle");
    world_.Step(0);
    world_.Step(0);
  }
  ~Battle() {
    Vessaro::ArmyManager::ForgetMarch();
    Vessaro::SetDefinitionSource({});
    Vessaro::SaveData::Unload();
    Vessaro::Teams::ResetForTests();
  }

  Engine::World& world() { return world_; }

 private:
  std::unique_ptr<Engine::ContentDatabase> content_;
  Vessaro::CityData city_;
  BattleSource source_;
  Engine::World world_;
};

int Living(const std::vector<Engine::Handle<Engine::SceneObject>>& side) {
  return static_cast<int>(std::count_if(side.begin(), side.end(), [](const auto& soldier) {
    auto* animal =
        soldier ? soldier->template GetComponent<Engine::Actors::AnimalController>() : nullptr;
    return animal && animal->IsAlive();
  }));
}

void BattleFrames(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  Battle battle(fighters);
  BattleManager* field = BattleManager::Instance();
  const double fielded =
      field ? static_cast<double>(field->Companions.size() + field->Enemies.size()) : 0;
  const int strikes = Vessaro::FighterCombat::TotalStrikes();
  const int shots = Vessaro::FighterCombat::TotalShots();
  const std::vector<double> frames = Vessaro::Bench::TimeSteps(state, battle.world(), kFrame);
  state.counters["p99_ms"] = Vessaro::Bench::Percentile99(frames);
  state.counters["strikes"] = Vessaro::FighterCombat::TotalStrikes() - strikes;
  state.counters["shots"] = Vessaro::FighterCombat::TotalShots() - shots;
  state.counters["fielded"] = fielded;
  if (field) state.counters["standing"] = Living(field->Companions) + Living(field->Enemies);
}
BENCHMARK(BattleFrames)
    ->Name("Battle")
    ->Arg(316)
    ->Arg(1264)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
