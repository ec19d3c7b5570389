/*
 * Checks when enemies notice, chase and answer others, and how wandering and non-player characters
 * move over time. Enemies and targets are built from bare parts by two helpers, so a test decides
 * team, band, place and behavior itself. A notice runs from detection through the Alerted state to
 * Attack, and the tests either call the detection directly or let the world step until it happens.
 * The time spent in the current state matters throughout, as it governs both the pause before an
 * attack and the answer to a hit.
 */
#include "units/enemies/enemy.h"

#include <cmath>

#include "core/definitions/unit_data.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "units/combat/character_attack.h"
#include "units/combat/destructible.h"
#include "units/soldiers/soldier_scene.h"
#include "world/interaction/interactable.h"
#include "world/selection/selectable.h"

namespace Vessaro {
namespace {

class Enemies : public SoldierTest {
 protected:
  /// A hostile figure at a point, facing +z, that does not wander unless told.
  Enemy* MakeEnemy(const std::string& id, const glm::vec3& pos, EnemyBehavior behavior,
                   GroupData* group = nullptr) {
    Engine::SceneObject* unit = world_->scene().CreateObject(id);
    // Switched off while it is put together: team, band, behavior and id are set before the parts
    // start, so none of them starts with a default value in its place.
    unit->SetActive(false);
    unit->transform().SetPosition(pos);
    unit->AddComponent<UniqueID>()->uid = id;
    unit->AddComponent<Selectable>();
    unit->AddComponent<Interactable>()->use_range = 0.5f;
    auto* hits = unit->AddComponent<Destructible>();
    hits->target_team = AttackTeam::Enemy;
    hits->target_group = group;
    unit->AddComponent<CharacterAttack>();
    unit->AddComponent<Character>();
    auto* enemy = unit->AddComponent<Enemy>();
    enemy->behavior = behavior;
    enemy->wander = WanderBehavior::None;
    unit->SetActive(true);
    return enemy;
  }

  /// Something with hit points to be noticed.
  Interactable* MakeTarget(const glm::vec3& pos, AttackTeam team, GroupData* group = nullptr) {
    // The targets all share one name and get no id. The tests tell them apart by pointer alone.
    Engine::SceneObject* thing = world_->scene().CreateObject("target");
    thing->SetActive(false);
    thing->transform().SetPosition(pos);
    auto* target = thing->AddComponent<Interactable>();
    thing->AddComponent<Selectable>();
    auto* hits = thing->AddComponent<Destructible>();
    hits->target_team = team;
    hits->target_group = group;
    thing->SetActive(true);
    return target;
  }

  // Angles are measured from +z, the way the enemies face, towards +x: 0 degrees at 19 is (0, 0,
  // 19), and 90 degrees at 10 is (10, 0, 0).
  static glm::vec3 Bearing(float degrees, float distance) {
    const float a = glm::radians(degrees);
    return {distance * std::sin(a), 0, distance * std::cos(a)};
  }
};

TEST_F(Enemies, NoticeByRangeAndViewConeAndOnlyAlliesOrRivalBands) {
  Start();
  GroupData* wolves = GroupData::GetGroupData("food");  // any two distinct groups
  GroupData* bandits = GroupData::GetGroupData("grain");
  Enemy* enemy = MakeEnemy("wolf", glm::vec3(0), EnemyBehavior::Aggressive, wolves);
  world_->Step(0);
  struct Case {
    float angle_of_view;
    glm::vec3 at;
    AttackTeam team;
    GroupData* group;
    bool noticed;
    const char* what;
  };
  // The cone is split evenly to both sides and its edge is outside. A cone of 90 reaches 45 each
  // way, so 40 is seen and 50 is not; even 360 reaches only to 180, which misses a target exactly
  // behind. At a distance of 1.5 the cone no longer counts. Range is an open limit too, and team
  // and band are decided apart from both.
  const Case cases[] = {
      {360, Bearing(0, 19), AttackTeam::Ally, nullptr, true, "ahead inside 20"},
      {360, Bearing(0, 20), AttackTeam::Ally, nullptr, false, "exactly 20 is outside"},
      {360, Bearing(170, 19), AttackTeam::Ally, nullptr, true, "nearly behind"},
      {360, Bearing(180, 19), AttackTeam::Ally, nullptr, false, "straight behind is 180"},
      {90, Bearing(50, 10), AttackTeam::Ally, nullptr, false, "outside a 90 cone"},
      {90, Bearing(40, 10), AttackTeam::Ally, nullptr, true, "inside a 90 cone"},
      {90, Bearing(180, 1.5f), AttackTeam::Ally, nullptr, true, "close enough all round"},
      {360, Bearing(0, 10), AttackTeam::Neutral, nullptr, false, "neutral never"},
      {360, Bearing(0, 10), AttackTeam::Enemy, bandits, true, "a rival band"},
      {360, Bearing(0, 10), AttackTeam::Enemy, wolves, false, "its own band"},
  };
  for (const Case& c : cases) {
    // The target found in the last round is dropped first. Otherwise the enemy could still be
    // holding it when the next case is judged.
    enemy->StopAction();
    enemy->detect_angle = c.angle_of_view;
    Interactable* target = MakeTarget(c.at, c.team, c.group);
    enemy->DetectThreat(enemy->detect_range);
    EXPECT_EQ(enemy->GetAttackTarget() == target, c.noticed) << c.what;
    target->object().DestroyImmediate();
  }
  // The farther target is made first, so picking simply the first one in the list would give the
  // wrong answer here.
  Interactable* far = MakeTarget(Bearing(0, 15), AttackTeam::Ally);
  Interactable* near = MakeTarget(Bearing(30, 12), AttackTeam::Ally);
  enemy->detect_angle = 360;
  enemy->DetectThreat(20);
  EXPECT_EQ(enemy->GetAttackTarget(), near) << "the nearest wins";
  far->object().DestroyImmediate();
  near->object().DestroyImmediate();

  // Halfway through turning about, it still looks the way its body points.
  enemy->StopAction();
  enemy->detect_angle = 90;
  // This only asks for a turn towards -z. The world does not step afterwards, so the body still
  // points to +z and the 90 degree cone lies there.
  enemy->GetCharacter()->SetFacing(glm::vec3(0, 0, -1));
  Interactable* behind = MakeTarget(Bearing(180, 8), AttackTeam::Ally);
  enemy->DetectThreat(enemy->detect_range);
  EXPECT_NE(enemy->GetAttackTarget(), behind) << "not seen behind its back";
  // The unseen target at 8 is still in the world and nearer than this one at 9. The cone has to
  // rule it out before distances are compared.
  Interactable* ahead = MakeTarget(Bearing(0, 9), AttackTeam::Ally);
  enemy->DetectThreat(enemy->detect_range);
  EXPECT_EQ(enemy->GetAttackTarget(), ahead) << "seen before its body";
}

TEST_F(Enemies, AnAggressiveEnemyStopsFacesItsPreyForHalfASecondThenAttacks) {
  Start();
  Enemy* enemy = MakeEnemy("raider", glm::vec3(0), EnemyBehavior::Aggressive);
  Interactable* prey = MakeTarget(glm::vec3(10, 0, 0), AttackTeam::Ally);
  float alerted_at = -1;
  // At most 3 seconds in steps of 0.05, ending early once the attack begins. The steps are short
  // enough to catch the Alerted state, which lasts half a second.
  for (float t = 0; t < 3 && enemy->GetState() != EnemyState::Attack; t += 0.05f) {
    world_->Step(0.05f);
    if (alerted_at < 0 && enemy->GetState() == EnemyState::Alerted) alerted_at = t;
    const float alerted_for = enemy->GetStateTimer();
    // The very moment of the change, when the timer reads 0, is left out, since the turn may not
    // have been asked for yet. The prey stands along +x, so the facing has to be (1, 0, 0).
    if (enemy->GetState() == EnemyState::Alerted && alerted_for > 0 && alerted_for < 0.5f) {
      EXPECT_NEAR(enemy->GetCharacter()->GetFacing().x, 1, 1e-3f) << "it turns to the prey";
    }
  }
  ASSERT_GE(alerted_at, 0) << "noticed within its staggered half-second checks";
  ASSERT_EQ(enemy->GetState(), EnemyState::Attack);
  EXPECT_EQ(enemy->GetAttackTarget(), prey);
  EXPECT_TRUE(enemy->GetCharacter()->IsAttackMode());
}

TEST_F(Enemies, ADefensiveEnemyOnlyAnswersHitsAfterTwoSecondsAndAnInertOneNever) {
  Start();
  Enemy* guard = MakeEnemy("guard", glm::vec3(0), EnemyBehavior::Defensive);
  Enemy* stone = MakeEnemy("stone", glm::vec3(0, 0, 30), EnemyBehavior::None);
  Interactable* passer = MakeTarget(glm::vec3(3, 0, 0), AttackTeam::Ally);
  int damaged = 0;
  stone->onDamaged.Subscribe([&] { ++damaged; });
  Run(3, 0.1f);
  EXPECT_EQ(guard->GetState(), EnemyState::Wander) << "a defender starts nothing";

  Destructible* guard_hits = guard->object().GetComponent<Destructible>();
  // Changing to the state it is already in still restarts the state timer. That is what makes the
  // hit below come too early, although the guard has wandered for 3 seconds.
  guard->ChangeState(EnemyState::Wander);
  guard_hits->TakeDamage(passer->GetSelectable(), 1);
  EXPECT_EQ(guard->GetState(), EnemyState::Wander) << "a hit within 2 s of a change is ignored";
  // Now 2.1 seconds lie between the change and the hit, just over the limit of 2, and the same
  // blow is answered.
  Run(2.1f, 0.1f);
  guard_hits->TakeDamage(passer->GetSelectable(), 1);
  EXPECT_EQ(guard->GetState(), EnemyState::Attack);
  EXPECT_EQ(guard->GetAttackTarget(), passer);

  // The stone has been in its state far longer than 2 seconds, so its silence comes from its
  // behavior and not from the delay tested above.
  Run(3, 0.1f);
  stone->object().GetComponent<Destructible>()->TakeDamage(passer->GetSelectable(), 1);
  EXPECT_EQ(stone->GetState(), EnemyState::Wander);
  EXPECT_FALSE(stone->GetCharacter()->IsAttackMode()) << "an inert one never fights back";
  EXPECT_EQ(damaged, 1) << "but its damage still tells its listeners";
}

TEST_F(Enemies, AWandererStepsFasterAtAHigherGameSpeed) {
  Start();
  auto steps_in = [&](float speed) {
    Engine::SceneObject* goat = world_->scene().CreateObject("goat");
    goat->SetActive(false);
    goat->AddComponent<Selectable>();
    Character* character = goat->AddComponent<Character>();
    goat->AddComponent<Wander>();
    goat->SetActive(true);
    Game().SetGameSpeedMultiplier(speed);
    // A step is a walk to a new point; arriving leaves the target where the goat stands.
    int steps = 0;
    // A point no goat will ever walk to, so that the first walk counts as a step.
    glm::vec3 last(1e9f);
    for (int i = 0; i < 400; ++i) {
      world_->Step(0.1f);
      // A walk lasts many ticks, so it is counted only when its target differs from the last one
      // counted. Standing still is skipped because the target then is just the goat's own place.
      if (!character->IsMoving() || character->GetMoveTargetPos() == last) continue;
      ++steps;
      last = character->GetMoveTargetPos();
    }
    goat->DestroyImmediate();
    return steps;
  };
  // Each run covers 400 steps of 0.1, the same 40 seconds of real time. At four times the speed
  // both walking and resting should pass quicker, and the step count grows nearly as much.
  const int slow = steps_in(1);
  const int fast = steps_in(4);
  EXPECT_GE(slow, 4);
  EXPECT_LE(slow, 5);
  EXPECT_GE(fast, 15) << "over 40 s: about 4 steps, then about 16";
}

TEST_F(Enemies, OtherCharactersComeBackAfterALoadAndResumeTheirWalk) {
  Start();
  NPC* trader = NPC::Create(NPCData::Get("trader"), glm::vec3(1, 0, 1));
  ASSERT_TRUE(trader);
  world_->Step(0.1f);
  // The record keeps the id of the definition. After the load that is how the new figure gets its
  // data back.
  EXPECT_EQ(Data().GetNPC(trader->UID()).id.value_or(""), "trader");
  // Saved before its first record update: it stands where it was made.
  ASSERT_TRUE(Game().Save("trader"));
  ASSERT_TRUE(SaveData::Load("trader"));
  // The loaded save is put to use by a fresh world. The first trader belongs to the old one, so
  // from here on only the figure found in the list may be used.
  MakeWorld();
  Start();
  ASSERT_EQ(NPC::GetAll().Count(), 1u);
  NPC* again = NPC::GetAll().At(0);
  EXPECT_EQ(again->data, NPCData::Get("trader"));
  EXPECT_FALSE(again->GetCharacter()->IsMoving()) << "no walk to the world's origin";

  SaveNPCData& record = again->SData();
  // The figure stands at x = 1. A saved target at 1.4 is so near that it counts as arrived; the
  // one at 4 below is 3 away and is worth a walk. AfterLoad is called by hand to read the changed
  // record again.
  record.tpos = Vector3Data(glm::vec3(1.4f, 0, 1));
  again->AfterLoad();
  EXPECT_FALSE(again->GetCharacter()->IsMoving()) << "0.4 away stays";
  record.tpos = Vector3Data(glm::vec3(4, 0, 1));
  again->AfterLoad();
  EXPECT_TRUE(again->GetCharacter()->IsMoving()) << "3 away walks on";
}

}  // namespace
}  // namespace Vessaro
