#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/definitions/the_data.h"
#include "core/game/game_links.h"
#include "core/game/save_file_spawners.h"
#include "core/game/the_game.h"
#include "core/save/save_fixture.h"
#include "engine/scene/scene.h"

/// Colony scenes built in code: each holds the controller and the loader with the game's
/// settings, plus whatever a test adds. A test enters a scene and steps time.
class ColonyScenes : public Engine::SceneSource {
 public:
  std::vector<std::string> names = {"Bagdad", "Damascus"};
  Vessaro::GameData settings;
  /// More objects for every scene, made after the controller and the loader.
  std::function<void(Engine::Scene&)> extra;

  bool Exists(std::string_view name) const override {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  float Build(Engine::Scene& scene, std::string_view, int) override {
    scene.CreateObject("Game")->AddComponent<Vessaro::TheGame>();
    scene.CreateObject("Data")->AddComponent<Vessaro::TheData>()->data = &settings;
    if (extra) extra(scene);
    return 1;
  }
};

/// A save folder, a world that plays colony scenes, and no links or spawners left from another
/// test.
class ColonyTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Vessaro::GameLinks::Get() = {};
    Vessaro::SaveFileSpawners::Clear();
    MakeWorld();
  }
  void TearDown() override {
    world_.reset();
    Vessaro::GameLinks::Get() = {};
    Vessaro::SaveFileSpawners::Clear();
    SaveTest::TearDown();
  }

  /// A new world, as after a restart of the game (the game in memory stays unless unloaded).
  void MakeWorld() {
    world_.reset();
    world_ = std::make_unique<Engine::World>();
    world_->SetSceneSource(&scenes_);
  }

  /// Loads the scene; its first frame and first update run with the next step.
  void Enter(const std::string& scene) {
    ASSERT_TRUE(world_->LoadScene(scene));
    world_->Step(0);
  }

  void Run(float seconds, float frame = 0.5f) {
    for (float t = 0; t < seconds - 1e-4f; t += frame) world_->Step(frame);
  }

  Vessaro::TheGame& Game() { return *Vessaro::TheGame::Get(); }
  Vessaro::SaveData& Data() { return *Vessaro::SaveData::Get(); }

  ColonyScenes scenes_;
  std::unique_ptr<Engine::World> world_;
};
