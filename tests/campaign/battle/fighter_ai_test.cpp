/*
 * Sets soldiers of the shipped kinds against each other and checks how they charge, hold, strike
 * and shoot. A test spawns its fighters into a world with flat ground, lets a few steps pass,
 * gives each team its command, runs the clock and then reads health, places and shot counts. Team
 * state is shared by the whole program, so it is reset before and after each test. Bounds are
 * mostly loose, since a fight is judged by its outcome after some seconds and not blow by blow.
 */
#include "campaign/battle/fighter_ai.h"

#include <gtest/gtest.h>

#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/soldier_builder.h"
#include "campaign/battle/team.h"
#include "core/definitions/item_data.h"
#include "engine/actors/animal.h"
#include "engine/actors/damage.h"
#include "engine/actors/weapons.h"
#include "engine/content/database.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/register_types.h"

namespace Vessaro {
namespace {

/// Fighters of the shipped kinds on open ground, with the sides' brains and the crowd.
class FighterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }
  // The teams are reset before the brains and the battle-wide components go in, so nothing left by
  // an earlier test is there when they start. The box is 1 thick with its centre at -0.5, which
  // puts its top face at y = 0, the height at which the fighters are spawned.
  void SetUp() override {
    Teams::ResetForTests();
    FighterBrains::Install();
    Engine::SceneObject* sides = world.CreateObject("Sides");
    sides->AddComponent<TeamAI>();
    sides->AddComponent<BattleCrowd>();
    Engine::SceneObject* ground = world.CreateObject("Ground");
    ground->SetLayer(BattleLayers::Floor);
    auto* box = ground->AddComponent<Engine::BoxCollider>();
    box->size = glm::vec3(400, 1, 400);
    box->center = glm::vec3(0, -0.5f, 0);
  }
  void TearDown() override { Teams::ResetForTests(); }

  // Builds a soldier from the item definition with this id, read from the real content folder. The
  // kind decides whether the builder hands back a mount through the reference; for a soldier on
  // foot it stays null.
  Engine::SceneObject* Spawn(const char* id, Team& team, glm::vec3 at) {
    auto* kind = content.Load<SoldierItemData>(std::string("Data_en/items/") + id);
    Engine::SceneObject* mount = nullptr;
    Engine::SceneObject* soldier =
        SoldierBuilder::InstantiateSoldier(*kind, team, mount, nullptr, at);
    // The mount is taken out from under its parent so that it stands in the world as an object of
    // its own.
    if (mount) mount->SetParent(nullptr);
    return soldier;
  }
  static float Health(Engine::SceneObject* soldier) {
    return soldier->GetComponent<Engine::Actors::Stats>()->health.value;
  }
  static float MaxHealth(Engine::SceneObject* soldier) {
    return soldier->GetComponent<Engine::Actors::Stats>()->health.maxValue;
  }
  // Steps the world at 30 steps a second. The last step is taken whole, so a run can last up to
  // one step longer than asked.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) world.Step(1.0f / 30);
  }

  Engine::ContentDatabase content{VESSARO_SOURCE_DIR "/content"};
  Engine::World world;
};

TEST_F(FighterTest, ChargingInfantryClosesAndTradesBlowsWithoutStandingInsideEachOther) {
  Engine::SceneObject* ours = Spawn("swordsman", Teams::Team1(), glm::vec3(0, 0, 0));
  Engine::SceneObject* theirs = Spawn("militia", Teams::Team2(), glm::vec3(0, 0, 12));
  Run(0.1f);
  Teams::Team1().SetCommand(Commands::Charge);
  Teams::Team2().SetCommand(Commands::Charge);
  Run(8);
  EXPECT_LT(Health(theirs), MaxHealth(theirs)) << "the swordsman struck";
  EXPECT_LT(Health(ours), MaxHealth(ours)) << "and was struck back";
  // They began 12 apart, so a gap between 0.6 and 2.6 after 8 s shows both that they closed and
  // that something kept their bodies from overlapping.
  const float apart = glm::distance(ours->transform().position(), theirs->transform().position());
  EXPECT_LT(apart, 2.6f) << "they closed to arm's length";
  EXPECT_GT(apart, 0.6f) << "but nobody stands inside anybody else";
}

TEST_F(FighterTest, ALancerRidesDownAndStrikesFromTheSaddle) {
  Engine::SceneObject* lancer = Spawn("lancer", Teams::Team1(), glm::vec3(0, 0, 0));
  Engine::SceneObject* levy = Spawn("militia", Teams::Team2(), glm::vec3(0, 0, 14));
  Run(0.1f);
  Teams::Team1().SetCommand(Commands::Charge);
  // The levy is told to stand, so the 14 between them has to be covered by the rider.
  Teams::Team2().SetCommand(Commands::Stop);
  Run(6);
  EXPECT_GT(lancer->GetComponent<FighterCombat>()->Strikes(), 0);
  EXPECT_LT(Health(levy), MaxHealth(levy));
}

TEST_F(FighterTest, AnArcherHoldingLoosesArrowsThatFlyAndHitAndTheFallenFall) {
  Engine::SceneObject* archer = Spawn("archer", Teams::Team1(), glm::vec3(0, 0, 0));
  Engine::SceneObject* target = Spawn("militia", Teams::Team2(), glm::vec3(0, 0, 15));
  Run(1.1f);  // the legs look for the nearest enemy once a second
  auto* combat = archer->GetComponent<FighterCombat>();
  Run(2);
  ASSERT_GT(combat->Shots(), 0) << "a mark at 15 m is within the bow's reach";
  // Exact equality is meant: an archer that holds must not drift at all while it aims and shoots.
  EXPECT_EQ(glm::distance(archer->transform().position(), glm::vec3(0)), 0) << "holding";
  // After about 3 s a shot may still be in flight or may have landed and been removed, so either
  // sign is accepted.
  bool flying = false;
  for (BattleProjectile* arrow : world.FindComponents<BattleProjectile>())
    flying |= arrow->Flying();
  EXPECT_TRUE(flying || Health(target) < MaxHealth(target)) << "the arrow is in the air or landed";
  // The fallen are cleared from the field in time, so the levy is held by a handle.
  Engine::Handle<Engine::Actors::AnimalController> animal(
      target->GetComponent<Engine::Actors::AnimalController>());
  Run(30);
  EXPECT_TRUE(!animal || !animal->IsAlive())
      << "arrows kill an unarmoured levy that does not come on";
  auto* quiver = dynamic_cast<Engine::Actors::ShootableWeapon*>(
      archer->GetComponent<Engine::Actors::WeaponManager>()->WeaponInHolster(3));
  ASSERT_TRUE(quiver);
  // The quiver starts with 30 arrows and each shot takes one, so 8 shots would leave 22.
  EXPECT_EQ(quiver->totalAmmo, 30 - combat->Shots());
}

TEST_F(FighterTest, AnArcherDrawsTheBowForAFarMarkAndTheDaggerUpCloseOrWithAnEmptyQuiver) {
  Engine::SceneObject* archer = Spawn("archer", Teams::Team1(), glm::vec3(0, 0, 0));
  Engine::SceneObject* target = Spawn("militia", Teams::Team2(), glm::vec3(0, 0, 15));
  auto* weapons = archer->GetComponent<Engine::Actors::WeaponManager>();
  auto* bow = dynamic_cast<Engine::Actors::ShootableWeapon*>(weapons->WeaponInHolster(3));
  ASSERT_TRUE(bow);
  // Reads the hand at the time of the call. An empty hand, or a weapon without BattleWeapon,
  // counts as no blade, so a failed swap cannot pass for the dagger.
  auto drawn_blade = [&] {
    Engine::Actors::Weapon* held = weapons->CurrentWeapon();
    auto* use = held ? held->GetComponent<BattleWeapon>() : nullptr;
    return use && !use->IsMissile();
  };
  Run(1.6f);  // the legs look for the nearest enemy once a second
  EXPECT_EQ(weapons->CurrentWeapon(), bow) << "the bow for a mark 15 m off";
  target->transform().SetPosition(glm::vec3(0, 0, 2));
  Run(3);
  // The levy must outlive the close fight, or the later steps would have no living mark to choose
  // a weapon for.
  ASSERT_GT(Health(target), 0);
  EXPECT_TRUE(drawn_blade()) << "the dagger for a mark within close quarters";
  target->transform().SetPosition(glm::vec3(0, 0, 15));
  bow->totalAmmo = 0;
  Run(3);
  EXPECT_TRUE(drawn_blade()) << "the dagger once the quiver is empty";
  bow->totalAmmo = 10;
  Run(3);
  EXPECT_EQ(weapons->CurrentWeapon(), bow) << "the bow again with arrows";
}

TEST_F(FighterTest, HoldingInfantryStaysButFightsBackInReach) {
  Engine::SceneObject* ours = Spawn("spearman", Teams::Team1(), glm::vec3(0, 0, 0));
  Engine::SceneObject* far = Spawn("militia", Teams::Team2(), glm::vec3(0, 0, 10));
  // Each new leader orders a charge; the order to stop comes after.
  Run(0.1f);
  Teams::Team1().SetCommand(Commands::Stop);
  Teams::Team2().SetCommand(Commands::Stop);
  Run(0.1f);
  // The place is taken after Stop has had a few steps to act, so ground covered under the earlier
  // charge does not count against holding.
  const glm::vec3 stood = ours->transform().position();
  Run(2);
  EXPECT_LT(glm::distance(ours->transform().position(), stood), 0.01f) << "Stop holds";
  // The enemy is set down 1.2 away instead of being ordered forward, so the spearman can strike
  // without leaving its place.
  far->transform().SetPosition(stood + glm::vec3(0, 0, 1.2f));
  Run(3);
  EXPECT_LT(Health(far), MaxHealth(far)) << "an enemy within reach is struck";
}

}  // namespace
}  // namespace Vessaro
