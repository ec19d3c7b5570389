#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "campaign/battle/damage_rules.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "engine/actors/animal.h"
#include "engine/actors/damage.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/register_types.h"

namespace Vessaro {

/// A battlefield without a scene file: fighters are made in code, each with a controller, a body,
/// health, a receiver, legs, a brain and an agent, placed in its side and division on enabling.
class BattleTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }
  void SetUp() override { Teams::ResetForTests(); }
  void TearDown() override { Teams::ResetForTests(); }

  SoldierAgent* Fighter(const std::string& name, TeamEnum team, int division,
                        glm::vec3 position = glm::vec3(0), bool player = false, bool leader = false,
                        const std::function<void(Engine::SceneObject&)>& extra = {}) {
    Engine::SceneObject* body = world.CreateObject(name);
    body->SetActive(false);
    body->transform().SetPosition(position);
    auto* animal = body->AddComponent<Engine::Actors::AnimalController>();
    animal->isPlayer = player;
    body->AddComponent<Engine::Rigidbody>();
    body->AddComponent<Engine::Actors::Stats>();
    body->AddComponent<BattleDamageReceiver>();
    body->AddComponent<SoldierMovement>();
    body->AddComponent<SoldierBrain>();
    if (extra) extra(*body);
    auto* agent = body->AddComponent<SoldierAgent>();
    agent->teamEnum = team;
    agent->divisionEnum = static_cast<Divisions>(division);
    agent->PresetLeader(leader);
    body->SetActive(true);
    return agent;
  }

  static void Kill(SoldierAgent* agent) {
    agent->Animal()->ActivateState(Engine::Actors::StateId::Death);
  }

  Engine::World world;
};

}  // namespace Vessaro
