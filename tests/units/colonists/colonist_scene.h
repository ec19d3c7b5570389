/*
 * Gives colonist tests a colony scene, a maker of need definitions and a maker of colonists. A
 * test calls Need() for the definitions it wants and passes them to MakeColonist(), which builds
 * the object inactive and activates it once it is complete. The fixture owns the definitions and
 * the colonists only point to them, so the definitions have to outlive the world.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/definitions/colony_queries.h"
#include "core/definitions/unit_data.h"
#include "core/game/colony_scenes.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "engine/scene/scene.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/colonists/colonist.h"
#include "units/colonists/colonist_links.h"
#include "units/combat/destructible.h"
#include "units/needs/colonist_attribute.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/selection/selectable.h"

/// A colony scene with colonists built in code, each one object with the parts a colonist
/// template carries, and need definitions made by the test.
class ColonistTest : public ColonyTest {
 protected:
  void SetUp() override {
    ColonyTest::SetUp();
    Vessaro::LinkColonists();
    // SetUp() only stores this callback; the two objects appear when it is called with a scene.
    scenes_.extra = [](Engine::Scene& scene) {
      scene.CreateObject("Controls")->AddComponent<Vessaro::TheControls>();
      scene.CreateObject("Stock")->AddComponent<Vessaro::Inventory>();
    };
  }
  void TearDown() override {
    // The world goes first, so its objects are destroyed while what the base class set up is still
    // in place.
    world_.reset();
    ColonyTest::TearDown();
  }

  // The pointer returned stays good while more needs are added, because the vector moves the
  // unique_ptrs and not the definitions they own.
  Vessaro::AttributeData* Need(Vessaro::AttributeType type, float rate, float start = 100) {
    auto need = std::make_unique<Vessaro::AttributeData>();
    need->type = type;
    need->value_per_hour = rate;
    // Same as the normal rate, so a need changes evenly whichever of the two applies.
    need->value_per_hour_low = rate;
    need->value_per_hour_threshold = -100;
    need->value_per_hour_extra_factory = 0;
    need->start_value = start;
    need->deplete_hp_loss = 0;
    needs_.push_back(std::move(need));
    return needs_.back().get();
  }

  /// `character_first` updates the character before the needs, as the shipped templates list
  /// them.
  Vessaro::Colonist* MakeColonist(const std::string& id, const glm::vec3& pos,
                                  std::vector<Vessaro::AttributeData*> needs = {},
                                  bool character_first = false) {
    Engine::SceneObject* unit = world_->scene().CreateObject(id);
    unit->SetActive(false);
    unit->transform().SetPosition(pos);
    unit->AddComponent<Vessaro::UniqueID>()->uid = id;
    unit->AddComponent<Vessaro::Selectable>();
    unit->AddComponent<Vessaro::Interactable>()->use_range = 0.5f;
    unit->AddComponent<Vessaro::ColonistDestructible>()->target_team = Vessaro::AttackTeam::Ally;
    unit->AddComponent<Vessaro::Inventory>()->global = false;
    // Just one of the two branches adds the Character; its place before or after the needs decides
    // the update order.
    if (character_first) unit->AddComponent<Vessaro::Character>();
    auto* attributes = unit->AddComponent<Vessaro::ColonistAttribute>();
    // Every colonist has Health; without it, it would die on its first update.
    if (needs.empty()) needs.push_back(Need(Vessaro::AttributeType::Health, 0));
    // Moves a list of plain pointers; the definitions stay owned by `needs_`.
    attributes->attributes = std::move(needs);
    if (!character_first) unit->AddComponent<Vessaro::Character>();
    auto* colonist = unit->AddComponent<Vessaro::Colonist>();
    unit->SetActive(true);
    return colonist;
  }

  std::vector<std::unique_ptr<Vessaro::AttributeData>> needs_;
};
