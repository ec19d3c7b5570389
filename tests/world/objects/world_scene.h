/*
 * Provides the scene that the world tests run in, on top of ColonyTest. SetUp loads the
 * definitions and wires the links, and leaves a builder that adds the input and the stock when a
 * scene is made. A test fills in starting_items or extra_scene if it needs them, calls Start, and
 * from then on can use the stock helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/definitions/construction_data.h"
#include "core/definitions/definition_source.h"
#include "core/definitions/item_data.h"
#include "core/game/colony_scenes.h"
#include "core/input/controls_links.h"
#include "core/input/the_controls.h"
#include "core/register_types.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/objects/colony_wiring.h"
#include "world/objects/world_links.h"

/// A colony scene on the world fixture content: the controller, the loader, the input, and the
/// colony stock on an object of its own. Tests act, step time and look.
class WorldTest : public ColonyTest {
 protected:
  void SetUp() override {
    ColonyTest::SetUp();
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
    content_ = std::make_unique<Engine::ContentDatabase>(VESSARO_TEST_DATA "/world");
    // Reads content_ through this, so the source is set before the definitions load and TearDown
    // clears it before the content goes.
    Vessaro::SetDefinitionSource(
        [this](std::string_view folder) { return content_->LoadFolder(folder); });
    Vessaro::GroupData::Load("Data_en");
    Vessaro::ItemData::Load("Data_en");
    // Drops hooks left by an earlier test. This has to come before the wiring, which it would
    // otherwise wipe out.
    Vessaro::WorldLinks::Get() = {};
    Vessaro::ControlsLinks::Get() = {};
    Vessaro::WireColonyWorld();
    scenes_.extra = [this](Engine::Scene& scene) {
      scene.CreateObject("Controls")->AddComponent<Vessaro::TheControls>();
      Engine::SceneObject* stock = scene.CreateObject("Stock");
      auto* inventory = stock->AddComponent<Vessaro::Inventory>();
      inventory->starting_items = starting_items;
      // Runs last, so a test's own builder can already find the stock object.
      if (extra_scene) extra_scene(scene);
    };
  }
  void TearDown() override {
    // Hooks set by a test may refer to its local variables, which are gone by now. They are
    // cleared before the world is destroyed, so that its teardown cannot call them.
    Vessaro::WorldLinks::Get() = {};
    Vessaro::ControlsLinks::Get() = {};
    world_.reset();
    Vessaro::SetDefinitionSource({});
    content_.reset();
    ColonyTest::TearDown();
  }

  /// Enters the scene and runs its first frame and first update.
  void Start(const std::string& scene = "Bagdad") {
    Enter(scene);
    world_->Step(0);
  }

  // Needs a started scene, as the global inventory is dereferenced unchecked. Good and Kind only
  // look up definitions.
  Vessaro::Inventory& Stock() { return *Vessaro::Inventory::GetGlobal(); }
  Vessaro::ItemData* Good(const char* id) { return Vessaro::ItemData::Get(id); }
  Vessaro::ConstructionData* Kind(const char* id) { return Vessaro::ConstructionData::Get(id); }
  int Held(const char* id) { return Stock().CountItem(Good(id)); }

  std::vector<Vessaro::ItemSet> starting_items;
  std::function<void(Engine::Scene&)> extra_scene;
  std::unique_ptr<Engine::ContentDatabase> content_;
};
