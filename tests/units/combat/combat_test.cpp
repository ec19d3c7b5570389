/*
 * Pins down the numbers and rules of a fight: what a hit takes, who counts as an enemy, when a
 * strike lands and what a death pays. One fixture serves two groups of tests, HitPoints for the
 * side that is struck and Attacks for the side that strikes. Units begin with 100 hit points and a
 * plain damage of 5, and the expected values are worked out from those. Hit points live both in
 * the body and in the custom values of the save under the unit's id, so the tests read both.
 */
#include "units/combat/character_attack.h"

#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "units/actions/actions.h"
#include "units/characters/unit_scene.h"
#include "units/combat/destructible.h"
#include "units/combat/tower_attack.h"
#include "units/works/colonist_manager.h"

namespace Vessaro {
namespace {

using HitPoints = UnitTest;

TEST_F(HitPoints, ArmorTakesOffEachHitButEveryHitCostsOne) {
  Start();
  struct Case {
    int armor, damage, left;
  };
  // Armor is subtracted from the damage, but at least 1 always gets through: 2 - 3 and 5 - 5 both
  // cost 1 and leave 99, while 10 - 0 costs the full 10 and leaves 90.
  for (const Case& c : {Case{3, 2, 99}, Case{0, 10, 90}, Case{5, 5, 99}}) {
    Destructible* wall = MakeUnit("wall", glm::vec3(0))->GetDestructible();
    wall->armor = c.armor;
    wall->TakeDamage(c.damage);
    EXPECT_EQ(wall->GetHP(), c.left) << c.armor << " against " << c.damage;
    EXPECT_EQ(Data().GetCustomInt("wall_hp"), c.left) << "hit points are saved after each hit";
    wall->object().DestroyImmediate();
  }
}

TEST_F(HitPoints, DeathDropsBelowZeroThenReadsZeroAndForgetsTheSavedPoints) {
  Start();
  Character* unit = MakeUnit("victim", glm::vec3(0));
  Destructible* body = unit->GetDestructible();
  // With 5 points left, a hit of 10 carries the count to -5. Readers must still see 0, not the
  // negative value.
  body->SetHP(5);
  int deaths = 0;
  body->onDeath.Subscribe([&] { ++deaths; });
  body->TakeDamage(10);
  EXPECT_TRUE(body->IsDead());
  EXPECT_TRUE(unit->IsDead()) << "the character hears of its death";
  EXPECT_EQ(body->GetHP(), 0);
  // A saved value left behind could be read back by a later unit with the same id, so death
  // removes the entry instead of storing a 0.
  EXPECT_FALSE(Data().HasCustomInt("victim_hp"));
  // Death is final: neither a further hit nor healing changes the points, and onDeath is not
  // raised a second time. Listeners may rely on hearing it once.
  body->TakeDamage(10);
  body->Heal(10);
  EXPECT_EQ(body->GetHP(), 0);
  EXPECT_EQ(deaths, 1);
}

TEST_F(HitPoints, NearestSkipsTheAskerTheDeadAndTheBoundary) {
  Start();
  Destructible* tower = MakeUnit("tower", glm::vec3(0), AttackTeam::Enemy)->GetDestructible();
  Destructible* edge = MakeUnit("edge", glm::vec3(20, 0, 0), AttackTeam::Enemy)->GetDestructible();
  Destructible* dead = MakeUnit("dead", glm::vec3(1, 0, 0), AttackTeam::Enemy)->GetDestructible();
  Destructible* near = MakeUnit("near", glm::vec3(0, 0, 15), AttackTeam::Enemy)->GetDestructible();
  MakeUnit("friend", glm::vec3(0, 0, 2), AttackTeam::Ally);
  dead->Kill(false);
  // The asker stands at distance 0, the ally at 2 and the dead one at 1, so each would win if it
  // were not passed over. The answer is the living enemy at 15.
  EXPECT_EQ(Destructible::GetNearest(AttackTeam::Enemy, tower, glm::vec3(0), 20), near);
  near->Kill(false);
  // The only one left stands at exactly 20, and the range is an open limit: 20 finds nothing,
  // 20.01 finds it.
  EXPECT_EQ(Destructible::GetNearest(AttackTeam::Enemy, tower, glm::vec3(0), 20), nullptr);
  EXPECT_EQ(Destructible::GetNearest(AttackTeam::Enemy, tower, glm::vec3(0), 20.01f), edge);
}

TEST_F(HitPoints, TheWorkPassFindsTheSameNearestEnemyAsTheWalkOverAll) {
  Start();
  Destructible* tower = MakeUnit("tower", glm::vec3(0), AttackTeam::Enemy)->GetDestructible();
  Destructible* dead = MakeUnit("dead", glm::vec3(1, 0, 0), AttackTeam::Enemy)->GetDestructible();
  MakeUnit("friend", glm::vec3(0, 0, 2), AttackTeam::Ally);
  Destructible* west = MakeUnit("west", glm::vec3(-30, 0, 0), AttackTeam::Enemy)->GetDestructible();
  Destructible* east = MakeUnit("east", glm::vec3(30, 0, 0), AttackTeam::Enemy)->GetDestructible();
  Destructible* far = MakeUnit("far", glm::vec3(500, 0, 300), AttackTeam::Enemy)->GetDestructible();
  dead->Kill(false);
  struct Case {
    const char* what;
    glm::vec3 from;
    float range;
    const Destructible* skip;
  };
  const Case cases[] = {
      {"the dead and the allies are passed over", glm::vec3(0), 999, nullptr},
      {"the asker skips itself; a tie keeps the earlier", glm::vec3(0), 999, tower},
      {"exactly at the range is too far", glm::vec3(0), 30, tower},
      {"far from everything", glm::vec3(2000, 0, 2000), 999, nullptr},
      {"far away, yet within the fight's reach", glm::vec3(400, 0, 400), 999, nullptr},
  };
  auto nearest = [](const Case& c) {
    return Destructible::GetNearest(AttackTeam::Enemy, c.skip, c.from, c.range);
  };
  // One answer for each case, in order. With nobody to skip, the tower itself is nearest at 0.
  // Skipping it leaves west and east tied at 30, and west was made first. A range of 30 shuts out
  // both. From (2000, 0, 2000) even the far one is over 2200 away, beyond 999. From (400, 0, 400)
  // the far one is about 141 away, against more than 540 for the others.
  const std::vector<Destructible*> plain = {tower, west, nullptr, nullptr, far};
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(nearest(cases[i]), plain[i]) << cases[i].what;
  {
    const ColonistManager::SearchPass pass;
    for (std::size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(nearest(cases[i]), plain[i]) << cases[i].what << ", during a pass";
    // A death during the pass counts at once; an enemy removed sends the search the long way.
    west->Kill(false);
    // West and east were tied, so with west dead the answer moves to east, still at 30. Once east
    // is removed only the far one is left, at about 583.
    EXPECT_EQ(nearest(cases[1]), east);
    east->object().DestroyImmediate();
    EXPECT_EQ(nearest(cases[1]), far);
  }
}

TEST_F(HitPoints, AColonistLootDeathPaysHalfOfEachStackAndAnEmptyBodyNothing) {
  Start();
  if (!Inventory::GetGlobal()) world_->scene().CreateObject("Stock")->AddComponent<Inventory>();
  Inventory* stock = Inventory::GetGlobal();
  ASSERT_NE(stock, nullptr);
  ItemData* wood = ItemData::Get("wood");
  SpawnData remains;
  remains.is_colonist_loot = true;
  remains.template_.path = "items/stack";
  Destructible* carrier = MakeUnit("carrier", glm::vec3(0))->GetDestructible();
  carrier->loots = {&remains};
  // Half of 5 is 2.5, paid as 2 whole pieces, so an odd stack loses its last half.
  carrier->object().GetComponent<Inventory>()->AddItem(wood, 5);
  // The second body carries nothing at all: it must not pay out the first one's share again.
  Engine::SceneObject* body = world_->scene().CreateObject("bare");
  // The body stays switched off until its id and parts are in place, so nothing starts on a
  // half-built object. Unlike the carrier it is given no Inventory.
  body->SetActive(false);
  body->AddComponent<UniqueID>()->uid = "bare";
  body->AddComponent<Selectable>();
  body->AddComponent<Interactable>();
  Destructible* bare = body->AddComponent<Destructible>();
  bare->loots = {&remains};
  body->SetActive(true);
  world_->Step(0);
  const int before = stock->CountItem(wood);
  carrier->Kill(false);
  EXPECT_EQ(stock->CountItem(wood), before + 2);
  bare->Kill(false);
  EXPECT_EQ(stock->CountItem(wood), before + 2);
  // Loot whose template is missing, or is no item, pays nothing.
  for (const char* path : {"nowhere", "effects/float_number"}) {
    SpawnData broken;
    broken.is_colonist_loot = true;
    broken.template_.path = path;
    Destructible* porter = MakeUnit(std::string("porter ") + path, glm::vec3(2))->GetDestructible();
    porter->loots = {&broken};
    porter->object().GetComponent<Inventory>()->AddItem(wood, 6);
    world_->Step(0);
    porter->Kill(false);
    EXPECT_EQ(stock->CountItem(wood), before + 2) << path;
  }
}

TEST_F(HitPoints, RegeneratedPointsAreSaved) {
  Start();
  Destructible* body = MakeUnit("healer", glm::vec3(0))->GetDestructible();
  body->TakeDamage(10);
  // The rate is given in game time, so dividing by the game speed turns it into one point per real
  // second. The 25 steps make 2.5 seconds: 90 rises by two whole points to 92, and the half point
  // is not yet visible.
  body->hp_regen = 1 / Game().game_speed_per_sec;  // one hit point per real second
  for (int i = 0; i < 25; ++i) world_->Step(0.1f);
  EXPECT_EQ(body->GetHP(), 92);
  EXPECT_EQ(Data().GetCustomInt("healer_hp"), 92);
}

using Attacks = UnitTest;

TEST_F(Attacks, DamageRoundsEachPartHalfToEven) {
  Start();
  Character* unit = MakeUnit("fighter", glm::vec3(0));
  CharacterAttack* attack = unit->GetAttack();
  struct Case {
    float percent, value;
    int damage;
  };
  // The percentage scales the 5 before rounding: 7.5 becomes 8 and 6.5 becomes 6, each going to
  // the even neighbour. The flat value is rounded by itself, so 2.5 adds 2 and gives 7. Rounding
  // halves up would give 7 in the second case and 8 in the third.
  for (const Case& c : {Case{0.5f, 0, 8}, Case{0.3f, 0, 6}, Case{0, 2.5f, 7}, Case{0, 0, 5}}) {
    // Both bonuses are taken off first, so that no case is added to what the one before it left on
    // the unit.
    unit->RemoveTempBonusEffect(BonusType::AttackPercent);
    unit->RemoveTempBonusEffect(BonusType::AttackValue);
    unit->SetTempBonusEffect(BonusType::AttackPercent, c.percent, 10);
    unit->SetTempBonusEffect(BonusType::AttackValue, c.value, 10);
    EXPECT_EQ(attack->GetAttackDamage(nullptr), c.damage) << c.percent << " " << c.value;
  }
}

TEST_F(Attacks, SidesAndBandsDecideWhoMayBeAttacked) {
  Start();
  // The band is the target_group and comes into play only between units of the Enemy team. Equal
  // groups keep the peace, and having no group on both sides counts as equal, which is why two
  // strays do not fight while a stray and a band do.
  GroupData wolves, bandits;
  Character* wolf = MakeUnit("wolf", glm::vec3(0), AttackTeam::Enemy);
  wolf->GetDestructible()->target_group = &wolves;
  Character* packmate = MakeUnit("packmate", glm::vec3(1, 0, 0), AttackTeam::Enemy);
  packmate->GetDestructible()->target_group = &wolves;
  Character* bandit = MakeUnit("bandit", glm::vec3(2, 0, 0), AttackTeam::Enemy);
  bandit->GetDestructible()->target_group = &bandits;
  Character* colonist = MakeUnit("colonist", glm::vec3(3, 0, 0), AttackTeam::Ally);
  Character* statue = MakeUnit("statue", glm::vec3(4, 0, 0), AttackTeam::CantBeAttacked);
  const CharacterAttack& bite = *wolf->GetAttack();
  EXPECT_TRUE(bite.CanAttack(colonist->GetDestructible()));
  EXPECT_FALSE(bite.CanAttack(packmate->GetDestructible()));
  EXPECT_TRUE(bite.CanAttack(bandit->GetDestructible())) << "rival bands fight";
  Character* stray = MakeUnit("stray", glm::vec3(5, 0, 0), AttackTeam::Enemy);
  EXPECT_TRUE(bite.CanAttack(stray->GetDestructible())) << "a band hunts a lone beast";
  EXPECT_TRUE(stray->GetAttack()->CanAttack(bandit->GetDestructible())) << "and is hunted";
  EXPECT_FALSE(stray->GetAttack()->CanAttack(
      MakeUnit("other stray", glm::vec3(6, 0, 0), AttackTeam::Enemy)->GetDestructible()));
  EXPECT_FALSE(colonist->GetAttack()->CanAttack(
      MakeUnit("ally", glm::vec3(9), AttackTeam::Ally)->GetDestructible()));
  EXPECT_FALSE(bite.CanAttack(statue->GetDestructible()));
  EXPECT_FALSE(bite.CanAttack(nullptr));
}

TEST_F(Attacks, MeleeStrikeHitsAfterItsWindUpAndCoolsDown) {
  Start();
  Character* fighter = MakeUnit("fighter", glm::vec3(0));
  Character* raider = MakeUnit("raider", glm::vec3(1, 0, 0), AttackTeam::Enemy);
  CharacterAttack* attack = fighter->GetAttack();
  Destructible* target = raider->GetDestructible();
  world_->Step(0);
  // A new fighter starts with its cooldown running, so it cannot strike in its first moment; it is
  // ready after a little over a second.
  EXPECT_FALSE(attack->IsCooldownReady());
  world_->Step(1.01f);
  ASSERT_TRUE(attack->IsCooldownReady());
  attack->AttackStrike(target);
  EXPECT_TRUE(fighter->IsWaiting());
  EXPECT_TRUE(attack->IsFighting());
  // The blow falls between 0.6 and 0.8 seconds after the call: nothing is lost at 0.6, and the
  // plain damage of 5 is gone at 0.8. The fighter is held in place for longer, and is free again
  // by 1.25 seconds.
  world_->Step(0.6f);
  EXPECT_EQ(target->GetHP(), 100);
  world_->Step(0.2f);
  EXPECT_EQ(target->GetHP(), 95);
  world_->Step(0.45f);
  EXPECT_FALSE(fighter->IsWaiting());
  EXPECT_FALSE(attack->IsAttacking());
}

TEST_F(Attacks, APauseDuringTheWindUpDoesNotStallTheStrike) {
  Start();
  Character* fighter = MakeUnit("fighter", glm::vec3(0));
  Destructible* target =
      MakeUnit("raider", glm::vec3(1, 0, 0), AttackTeam::Enemy)->GetDestructible();
  world_->Step(1.01f);
  CharacterAttack* attack = fighter->GetAttack();
  attack->AttackStrike(target);
  world_->Step(0.1f);
  // The pause comes 0.1 seconds into the wind-up. With the game speed at 0 a wait scaled by it
  // would never end, so the strike has to run on; the 2 seconds that follow are more than a whole
  // strike needs.
  Game().speed_multiplier = 0;
  for (int i = 0; i < 20; ++i) world_->Step(0.1f);
  EXPECT_EQ(target->GetHP(), 95);
  EXPECT_FALSE(fighter->IsWaiting()) << "the wind-out ends at the last running speed";
}

TEST_F(Attacks, AnAttackerAlreadyOnItsStandingSlotStrikesRatherThanStops) {
  Start();
  ActionAttack strike;
  // The list is shared by all tests and now points at a local variable. It has to be cleared
  // before this test ends, so no check in between may return early, as an ASSERT would.
  ActionBasic::list = {&strike};
  Character* raider = MakeUnit("raider", glm::vec3(2, 0, 0), AttackTeam::Enemy);
  Interactable* prey = raider->object().GetComponent<Interactable>();
  prey->actions = {&strike};
  Character* fighter = MakeUnit("fighter", glm::vec3(0));
  world_->Step(0);
  // The fighter is put on the very slot it would walk to, so its walk is over before it begins. If
  // arrival were handled before reach, the action would end there without a blow.
  const int index = prey->GetInteractPositionIndex(fighter->object(), fighter->ground_layer);
  fighter->object().transform().SetPosition(
      prey->GetInteractPosition(fighter->ground_layer, index));
  fighter->AttackTarget(prey);
  world_->Step(0.01f);
  EXPECT_EQ(fighter->GetCurrentAction(), &strike) << "the reach is tested before the arrival";
  ActionBasic::list.clear();
}

TEST_F(Attacks, ATowerWithoutItsRangeRingHasNoneToShow) {
  Start();
  Engine::SceneObject* tower = world_->scene().CreateObject("tower");
  tower->AddComponent<Selectable>();
  auto* shooter = tower->AddComponent<TowerAttack>();
  world_->Step(0.1f);
  // This tower has no ring to switch. Both calls have to do nothing, and showing must not create a
  // ring as a child on the fly.
  shooter->ShowAttackRange(true);
  shooter->ShowAttackRange(false);
  EXPECT_EQ(tower->Children().size(), 0u);
}

}  // namespace
}  // namespace Vessaro
