#pragma once

#include "core/ids/unique_id.h"
#include "engine/scene/scene.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/characters/unit_wiring.h"
#include "units/combat/character_attack.h"
#include "units/combat/destructible.h"
#include "units/equipment/character_equip.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/world_scene.h"
#include "world/selection/selectable.h"

/// A colony scene of the world fixture with units built in code: each unit is one object with
/// the components a unit template carries.
class UnitTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Vessaro::UnitLinks::Get() = {};
    Vessaro::WireUnits();
  }
  void TearDown() override {
    WorldTest::TearDown();
    Vessaro::UnitLinks::Get() = {};
  }

  Vessaro::Character* MakeUnit(const std::string& id, const glm::vec3& pos,
                               Vessaro::AttackTeam team = Vessaro::AttackTeam::Ally) {
    // Built inactive, so that every part finds its siblings on activation, as in a template.
    Engine::SceneObject* unit = world_->scene().CreateObject(id);
    unit->SetActive(false);
    unit->transform().SetPosition(pos);
    unit->AddComponent<Vessaro::UniqueID>()->uid = id;
    unit->AddComponent<Vessaro::Selectable>();
    unit->AddComponent<Vessaro::Interactable>()->use_range = 0.5f;
    unit->AddComponent<Vessaro::Destructible>()->target_team = team;
    auto* bag = unit->AddComponent<Vessaro::Inventory>();
    bag->global = false;
    unit->AddComponent<Vessaro::CharacterAttack>();
    unit->AddComponent<Vessaro::CharacterEquip>();
    auto* character = unit->AddComponent<Vessaro::Character>();
    unit->SetActive(true);
    return character;
  }

  static glm::vec3 Where(const Vessaro::Character& unit) {
    return unit.object().transform().position();
  }
};
