/*
 * Gives economy tests a colony scene in which stock checks, craft costs and deliveries all go to
 * the saved global inventory. SetUp replaces the shared hook tables with ones that work on that
 * inventory and then enters the scene; TearDown puts the old tables back. Tests make definitions
 * with Define, which registers them in the static lists, and place objects whose ids tie them to
 * saved values.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/definitions/colony_queries.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/colony_scenes.h"
#include "core/ids/unique_id.h"
#include "engine/scene/scene_object.h"
#include "world/workshops/economy_links.h"

/// A colony scene whose stock is the save's colony record, with definitions made in code.
class EconomyTest : public ColonyTest {
 protected:
  void SetUp() override {
    ColonyTest::SetUp();
    saved_links_ = Vessaro::EconomyLinks::Get();
    saved_queries_ = Vessaro::ColonyQueries::Get();
    Vessaro::EconomyLinks::Get() = {};
    auto& colony = Vessaro::ColonyQueries::Get();
    colony = {};
    colony.stock_has_item = [](const Vessaro::ItemData& item, int quantity) {
      return Stock().HasItem(item.id, quantity);
    };
    auto& links = Vessaro::EconomyLinks::Get();
    links.pay_craft_cost = [](const Vessaro::CraftData& craft, int times) {
      // Paying adds a negative amount: a batch of 3 at 1 wheat takes 3 from the stock.
      for (const Vessaro::ItemSet& set : craft.craft_items)
        Stock().AddItem(set.item->id, -set.quantity * times);
    };
    links.add_to_inventory = [](Engine::SceneObject&, const Vessaro::ItemData& item, int n) {
      Stock().AddItem(item.id, n);
    };
    Enter("Bagdad");
  }
  void TearDown() override {
    // Restored before the base teardown, because hooks set by a test may capture locals that ended
    // with the test body.
    Vessaro::EconomyLinks::Get() = saved_links_;
    Vessaro::ColonyQueries::Get() = saved_queries_;
    // The lists hold raw pointers to objects in owned_, which dies with the fixture, so they must
    // be emptied before the next test.
    Vessaro::ItemData::ilist.clear();
    Vessaro::TechData::tlist.clear();
    Vessaro::CraftData::clist.clear();
    ColonyTest::TearDown();
  }

  static Vessaro::InventoryData& Stock() { return Vessaro::SaveData::Get()->GetGlobalInventory(); }

  template <typename T>
  T& Define(const std::string& id, std::vector<Vessaro::ItemSet> cost = {}, float duration = 1) {
    auto definition = std::make_unique<T>();
    Vessaro::CraftData& craft = *definition;
    craft.id = id;
    craft.title = id;
    craft.craft_items = std::move(cost);
    craft.craft_duration = duration;
    // Moving the unique_ptr below leaves the object at the same address, so this reference and the
    // listed pointers stay valid.
    T& made = *definition;
    if constexpr (std::is_base_of_v<Vessaro::ItemData, T>)
      Vessaro::ItemData::ilist.push_back(&made);
    if constexpr (std::is_base_of_v<Vessaro::TechData, T>)
      Vessaro::TechData::tlist.push_back(&made);
    Vessaro::CraftData::clist.push_back(&made);
    owned_.push_back(std::move(definition));
    return made;
  }

  /// An object with an id, so that it keeps its values in the save.
  Engine::SceneObject& Place(const std::string& uid, glm::vec3 position = glm::vec3(0)) {
    Engine::SceneObject* made = world_->scene().CreateObject(uid);
    made->transform().SetPosition(position);
    made->AddComponent<Vessaro::UniqueID>()->SetUID(uid);
    return *made;
  }

  std::vector<std::unique_ptr<Vessaro::CraftData>> owned_;
  Vessaro::EconomyLinks saved_links_;
  Vessaro::ColonyQueries saved_queries_;
};
