/*
 * Builds a colony scene for the soldier tests and offers short helpers to recruit soldiers and
 * count goods. SetUp resets the shared links, registers the types, loads the definitions and hangs
 * a hook on the scene builder; Start then enters the scene, and the hook adds controls, stocks and
 * manager. The hook reads the fixture's fields only when it runs, so a test fills them before
 * Start, and a world rebuilt later gets them again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/definitions/definition_source.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/colony_scenes.h"
#include "core/input/controls_links.h"
#include "core/input/the_controls.h"
#include "core/register_types.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/scene/scene.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/soldiers/barrack.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_attribute.h"
#include "units/soldiers/soldier_manager.h"
#include "world/inventory/inventory.h"
#include "world/objects/world_links.h"

/// A colony scene with the soldier fixture's kinds and items: the controller, the input, the
/// colony stock, the soldier manager and the army stock. Soldiers come from the kinds' template.
class SoldierTest : public ColonyTest {
 protected:
  void SetUp() override {
    ColonyTest::SetUp();
    // These links are shared by the whole process, so whatever an earlier test hooked in is
    // dropped before new hooks are set.
    Vessaro::UnitLinks::Get() = {};
    Vessaro::WorldLinks::Get() = {};
    Vessaro::ControlsLinks::Get() = {};
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
    content_ = std::make_unique<Engine::ContentDatabase>(VESSARO_TEST_DATA "/soldiers");
    // Captures the fixture, so TearDown has to remove it before the content goes.
    Vessaro::SetDefinitionSource(
        [this](std::string_view folder) { return content_->LoadFolder(folder); });
    // Loaded ahead of the scene, so that the starting items a test lists exist.
    Vessaro::GroupData::Load("Data_en");
    Vessaro::ItemData::Load("Data_en");
    // Collects posted texts in order, which lets tests compare the whole list.
    Vessaro::WorldLinks::Get().post_message = [this](std::string_view text, int) {
      messages.emplace_back(text);
    };
    scenes_.extra = [this](Engine::Scene& scene) {
      scene.CreateObject("Controls")->AddComponent<Vessaro::TheControls>();
      scene.CreateObject("Stock")->AddComponent<Vessaro::Inventory>()->starting_items =
          starting_items;
      if (with_manager) scene.CreateObject("Soldiers")->AddComponent<Vessaro::SoldierManager>();
      scene.CreateObject("Army")->AddComponent<Vessaro::BarrackInventory>()->starting_items =
          army_items;
      // Runs last, so a test's own stores come after the army stock in the list of stores.
      if (extra_scene) extra_scene(scene);
    };
  }
  void TearDown() override {
    // The world goes first, while the links and definitions its objects use still exist.
    world_.reset();
    Vessaro::UnitLinks::Get() = {};
    Vessaro::WorldLinks::Get() = {};
    Vessaro::ControlsLinks::Get() = {};
    Vessaro::SetDefinitionSource({});
    content_.reset();
    ColonyTest::TearDown();
  }

  void Start(const std::string& scene = "Bagdad") {
    Enter(scene);
    // A frame of zero length lets the new objects start without any game time passing.
    world_->Step(0);
  }

  static Vessaro::SoldierData* Kind(const char* id) { return Vessaro::SoldierData::Get(id); }
  static Vessaro::ItemData* Good(const char* id) { return Vessaro::ItemData::Get(id); }
  // Dereferenced unchecked, as is Army below, so both need a started scene.
  Vessaro::Inventory& Stock() { return *Vessaro::Inventory::GetGlobal(); }
  Vessaro::BarrackInventory& Army() { return *Vessaro::BarrackInventory::GetGlobal(); }
  int InArmy(const char* id) { return Army().CountItem(Good(id)); }
  int Held(const char* id) { return Stock().CountItem(Good(id)); }

  /// A soldier of the kind at a point, counted in the army stock as a recruit is.
  Vessaro::Soldier* Recruit(const char* kind, const glm::vec3& pos) {
    return Vessaro::Soldier::Create(Kind(kind), pos);
  }

  std::vector<Vessaro::ItemSet> starting_items;
  std::vector<Vessaro::ItemSet> army_items;
  std::vector<std::string> messages;
  bool with_manager = true;
  std::function<void(Engine::Scene&)> extra_scene;
  std::unique_ptr<Engine::ContentDatabase> content_;
};
