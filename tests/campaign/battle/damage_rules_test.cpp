/*
 * Checks what a blow does in battle: how much it hurts, whom a blade may strike, when a horse
 * rears, and what the message feeds and the holster picture then show. Fighters come from the
 * battle fixture and get a body and a blade from Armed(). Most tests call TryHit, CanHit or
 * ReceiveDamage directly, so no swing or contact has to be simulated and distance between fighters
 * plays no part. Speed is the exception: a Walker has to move the object through a world step
 * before the rules can see it.
 */
#include "campaign/battle/damage_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_fixture.h"
#include "campaign/battle/feeds.h"
#include "engine/actors/actor_input.h"
#include "engine/actors/channels.h"
#include "engine/actors/weapons.h"
#include "engine/physics/collider.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"

namespace Vessaro {
namespace {

/// Moves its object at a steady velocity.
class Walker : public Engine::Component {
 public:
  glm::vec3 velocity{0.0f};

 protected:
  void OnUpdate(float frame_time) override {
    // Only the position is written, so the speed that the damage rules see has to come from how
    // far the object moved during a step. Setting velocity without stepping the world therefore
    // changes nothing.
    object().transform().SetPosition(object().transform().position() + velocity * frame_time);
  }
};

// Adds to the battle fixture the pieces a blow needs, along with short ways to reach a fighter's
// blade, body and health.
class DamageRulesTest : public BattleTest {
 protected:
  /// A fighter with a body to touch and a blade it owns.
  SoldierAgent* Armed(const std::string& name, TeamEnum team, glm::vec3 at = glm::vec3(0)) {
    SoldierAgent* agent = Fighter(name, team, 0, at);
    agent->object().AddComponent<Engine::SphereCollider>();
    // The blade is a child of the fighter, which is how Blade() finds it again.
    Engine::SceneObject* blade = world.CreateObject("Blade", &agent->object());
    blade->AddComponent<BattleDamageDealer>();
    agent->SetTeam();  // hands the new blade to its owner
    return agent;
  }
  static BattleDamageDealer* Blade(SoldierAgent* agent) {
    return agent->object().GetComponentInChildren<BattleDamageDealer>();
  }
  static Engine::Collider* Body(SoldierAgent* agent) {
    return agent->object().GetComponent<Engine::Collider>();
  }
  static float Health(SoldierAgent* agent) {
    return agent->object().GetComponent<Engine::Actors::Stats>()->health.value;
  }
  static void Walk(SoldierAgent* agent, glm::vec3 velocity) {
    agent->object().AddComponent<Walker>()->velocity = velocity;
  }

  /// A feed of three rows 30 high, all placed at one point.
  template <typename Feed>
  Feed* MakeFeed(const std::string& name) {
    Engine::SceneObject* list = world.CreateObject(name);
    for (int i = 0; i < 3; ++i) {
      // The rows have to exist before the feed component is added below, since no test hands them
      // to it.
      Engine::SceneObject* row = world.CreateObject("Row" + std::to_string(i), list);
      row->AddComponent<Engine::RectTransform>()->SetSize({200, 30});
      row->AddComponent<Engine::Label>();
      row->AddComponent<Engine::Actors::FadeInOut>();
    }
    return list->AddComponent<Feed>();
  }
  static std::vector<std::string>* Record(
      const std::shared_ptr<Engine::Actors::StringEventChannel>& channel,
      std::vector<std::string>& into) {
    // The listener holds a reference to the caller's vector, so that vector has to outlive every
    // message raised on the channel.
    channel->Listen(nullptr, [&into](const std::string& text) { into.push_back(text); });
    return &into;
  }
};

TEST_F(DamageRulesTest, HitsGrowWithTheSpeedAtWhichFightersMeet) {
  struct Case {
    const char* name;
    glm::vec3 attacker, victim;
    float health_left;
  };
  // Each unit of closing speed costs half a point more than the standing blow. A charge at 8 adds
  // 4, so 90 becomes 86; two fighters at 5 each close at 10, which adds 5 and leaves 85.
  const std::vector<Case> cases = {
      {"standing", {0, 0, 0}, {0, 0, 0}, 90},
      {"charging at 8", {0, 0, 8}, {0, 0, 0}, 86},
      {"head-on at 5 each", {0, 0, 5}, {0, 0, -5}, 85},
  };
  for (const Case& c : cases) {
    SoldierAgent* attacker = Armed("Rider", TeamEnum::Team1, {0, 0, 0});
    SoldierAgent* victim = Armed("Guard", TeamEnum::Team2, {0, 0, 30});
    Walk(attacker, c.attacker);
    Walk(victim, c.victim);
    // The pair starts 30 apart and covers at most 5 of that in this step, so they don't touch and
    // the one blow is the TryHit below.
    world.Step(0.5f);
    EXPECT_TRUE(Blade(attacker)->TryHit(*Body(victim))) << c.name;
    EXPECT_NEAR(Health(victim), c.health_left, 1e-3f) << c.name;
    // Both are removed at once, so the next case begins with a fresh pair at full health.
    attacker->object().DestroyImmediate();
    victim->object().DestroyImmediate();
  }
}

TEST_F(DamageRulesTest, ARidersSpeedIsItsHorses) {
  SoldierAgent* rider = Armed("Rider", TeamEnum::Team1);
  Engine::SceneObject* horse = world.CreateObject("Horse");
  horse->AddComponent<Engine::Actors::AnimalController>();
  horse->AddComponent<Engine::Rigidbody>();
  auto* mount = horse->AddComponent<Engine::Actors::Mount>();
  // The Walker sits on the horse and the rider has none, so the 8 can only come from the mount.
  // The victim ends at 86, the same as for a charge on foot at 8.
  horse->AddComponent<Walker>()->velocity = {0, 0, 8};
  rider->object().AddComponent<Engine::Actors::Rider>()->MountNow(mount);
  SoldierAgent* victim = Armed("Guard", TeamEnum::Team2, {0, 0, 30});
  world.Step(0.5f);
  EXPECT_NEAR(glm::length(Engine::Actors::GetSpeed(rider->Animal())), 8.0f, 1e-3f);
  Blade(rider)->TryHit(*Body(victim));
  EXPECT_NEAR(Health(victim), 86, 1e-3f);
}

TEST_F(DamageRulesTest, BladesSpareTheirOwnSideAndCountOnlyAtSpeed) {
  SoldierAgent* owner = Armed("Footman", TeamEnum::Team1);
  SoldierAgent* friendly = Armed("Footman", TeamEnum::Team1, {1, 0, 0});
  SoldierAgent* enemy = Armed("Guard", TeamEnum::Team2, {2, 0, 0});
  Engine::SceneObject* friendly_horse = world.CreateObject("Horse");
  friendly_horse->SetLayer(BattleLayers::CharacterMount);
  auto* horse_body = friendly_horse->AddComponent<Engine::SphereCollider>();
  // With health and a receiver the horse could be hurt like a fighter, so the refusal below isn't
  // for want of something to damage. It has no rider and nothing that names a side.
  friendly_horse->AddComponent<Engine::Actors::Stats>();
  friendly_horse->AddComponent<BattleDamageReceiver>();
  BattleDamageDealer* blade = Blade(owner);
  ASSERT_EQ(blade->OwnerTeam(), &Teams::Team1());
  EXPECT_FALSE(blade->CanHit(*Body(friendly)));
  EXPECT_FALSE(blade->CanHit(*horse_body));
  EXPECT_FALSE(blade->CanHit(*Body(owner)));
  EXPECT_TRUE(blade->CanHit(*Body(enemy)));
  // With the flag off the same friendly body becomes a valid target, which shows that the refusal
  // above came from the side and not from the body.
  blade->dontHitAlly = false;
  EXPECT_TRUE(blade->CanHit(*Body(friendly)));

  // A blade whose owner has no side spares nobody.
  Engine::SceneObject* trap = world.CreateObject("Trap");
  auto* spikes = trap->AddComponent<BattleDamageDealer>();
  spikes->SetOwner(trap);
  EXPECT_EQ(spikes->OwnerTeam(), nullptr);
  EXPECT_TRUE(spikes->CanHit(*Body(friendly)));

  blade->OnlyMove = true;
  blade->SpeedThreshold = 3;
  auto* walker = owner->object().AddComponent<Walker>();
  walker->velocity = {2.9f, 0, 0};
  world.Step(0.5f);
  EXPECT_FALSE(blade->CanHit(*Body(enemy))) << "2.9 is below the threshold";
  owner->object().transform().SetPosition({0, 0, 0});
  // Lets the jump back to the origin pass in a step of no length. The next half second then runs
  // from 0 to 1.5, exactly 3 per second, and shows that the threshold itself counts as fast
  // enough.
  world.Step(0.0f);
  walker->velocity = {3, 0, 0};
  world.Step(0.5f);
  EXPECT_TRUE(blade->CanHit(*Body(enemy)));
}

TEST_F(DamageRulesTest, CorpsesTakeNoHits) {
  SoldierAgent* attacker = Armed("Footman", TeamEnum::Team1);
  SoldierAgent* victim = Armed("Guard", TeamEnum::Team2, {1, 0, 0});
  // Enough to kill in one blow, so the second TryHit meets a dead fighter whose collider is still
  // there.
  Blade(attacker)->damage = 200;
  EXPECT_TRUE(Blade(attacker)->TryHit(*Body(victim)));
  EXPECT_FALSE(victim->IsAlive());
  EXPECT_FALSE(Blade(attacker)->TryHit(*Body(victim)));
}

TEST_F(DamageRulesTest, AHorseRearsOnceWhenStabbedBySpear) {
  Engine::SceneObject* horse = world.CreateObject("Horse");
  auto* animal = horse->AddComponent<Engine::Actors::AnimalController>();
  auto* look = horse->AddComponent<Engine::Actors::ActorAnimator>();
  horse->AddComponent<Engine::Actors::Mount>();
  auto* input = horse->AddComponent<Engine::Actors::ActorInput>();
  horse->AddComponent<Engine::Actors::Stats>();
  auto* receiver = horse->AddComponent<BattleDamageReceiver>();
  Engine::SceneObject* spearman = world.CreateObject("Spearman");
  auto* stab = spearman->AddComponent<Engine::Actors::ActorAnimator>();

  // The receiver judges the weapon by the clips playing on the attacker's spear layer. The sword
  // clip comes first, while the horse is still calm, so an empty base layer proves that this blow
  // caused no rearing.
  stab->SetClips(BattleDamageReceiver::str_SpearAttackLayer, {"H_Sword_Slash"});
  receiver->ReceiveDamage({spearman, nullptr, 5});
  EXPECT_EQ(look->CurrentState(Engine::Actors::ActorAnimator::BaseLayer), "");

  // The spear clip is blended with another one here, and it must be recognised all the same.
  stab->SetClips(BattleDamageReceiver::str_SpearAttackLayer, {"H_Spear_Attack_Stab", "Blend"});
  receiver->ReceiveDamage({spearman, nullptr, 5});
  EXPECT_TRUE(look->IsPlaying(Engine::Actors::ActorAnimator::BaseLayer, "Neigh"));
  EXPECT_EQ(animal->ActiveStateId(), Engine::Actors::StateId::Jump);
  EXPECT_FALSE(input->enabled());

  // Puts the animal back to Idle by hand, so a second rearing would show as a change to Jump. No
  // time has passed since the first stab, so the neigh is still running.
  animal->ActivateState(Engine::Actors::StateId::Idle);
  receiver->ReceiveDamage({spearman, nullptr, 5});
  EXPECT_EQ(animal->ActiveStateId(), Engine::Actors::StateId::Idle) << "already neighing";
  // Input is still off after 0.6 s and back on by 1.2 s, so the pause ends somewhere between the
  // two.
  world.Step(0.6f);
  EXPECT_FALSE(input->enabled());
  world.Step(0.6f);
  EXPECT_TRUE(input->enabled());
}

TEST_F(DamageRulesTest, KillsAndHitsAreToldOnTheFeeds) {
  auto* kills = MakeFeed<KillMessagesUI>("Kills");
  auto* mine = MakeFeed<PlayerKillDmageUI>("Mine");
  auto* left = MakeFeed<LeftBottomMessages>("Left");
  std::vector<std::string> allies, enemies, hits, mine_kills, orders;
  Record(kills->OnAllyBeKilled, allies);
  Record(kills->OnEnemyBeKilled, enemies);
  Record(mine->OnPlayerDamage, hits);
  Record(mine->OnPlayerKill, mine_kills);
  Record(left->OnSetLeftBottomMessage, orders);

  SoldierAgent* hero = Armed("Hero", TeamEnum::Team1);
  // The tag is all that sets this fighter apart as the player.
  hero->object().SetTag("Player");
  SoldierAgent* guard = Armed("Infantry", TeamEnum::Team2, {1, 0, 0});
  // 150 is enough to kill the guard outright, so a single blow has to reach both the hit list and
  // the kill lists.
  Blade(hero)->damage = 150;
  Blade(hero)->TryHit(*Body(guard));
  EXPECT_EQ(enemies, std::vector<std::string>{" Hero <sprite=1> Infantry "});
  EXPECT_TRUE(allies.empty());
  EXPECT_EQ(hits, std::vector<std::string>{"150"});
  EXPECT_EQ(mine_kills, std::vector<std::string>{"  <sprite=7> Infantry "});
  // The player's own blow posts just the speed line on this feed; the damage line belongs to blows
  // the player receives.
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0], "Relative velocity: 0.0");
  EXPECT_EQ(mine->RichTextArray[static_cast<std::size_t>(mine->TopUIIndex())]->text(),
            "  <sprite=7> Infantry ");

  SoldierAgent* archer = Armed("Archer", TeamEnum::Team2, {2, 0, 0});
  // Goes straight to the receiver, without a blade. The amount is cut and not rounded, so 12.7 is
  // told as 12, and the blow adds two messages: the damage first, then the speed.
  hero->object().GetComponent<BattleDamageReceiver>()->ReceiveDamage(
      {&archer->object(), nullptr, 12.7f});
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_EQ(orders[1], "Receive 12 Damage!");
  EXPECT_EQ(orders[2], "Relative velocity: 0.0");
  Engine::Label* top = left->RichTextArray[static_cast<std::size_t>(left->TopUIIndex())].Get();
  EXPECT_EQ(top->colour, (Engine::Colour{1, 0, 0, 1}));

  // The next row to be reused was last painted yellow by the hero's own hit.
  BattleDamageReceiver::SpeedDifferenceUI(3.26f, -1, {0, 0, 0, 0});
  EXPECT_EQ(orders.back(), "Relative velocity: 3.3");
  // With three rows, the hero's hit used row 0 and the archer's two messages rows 2 and 1, so this
  // fourth message comes back to row 0. The speed itself is rounded to one decimal, 3.26 to 3.3.
  EXPECT_EQ(left->RichTextArray[static_cast<std::size_t>(left->TopUIIndex())]->colour,
            (Engine::Colour{1, 0.92157f, 0.01569f, 1}))
      << "a zero colour keeps the reused row's own";

  SoldierAgent* footman = Armed("Footman", TeamEnum::Team1, {3, 0, 0});
  // The victim is on the player's side but isn't the player, so the kill is told on the ally
  // channel.
  footman->object().GetComponent<BattleDamageReceiver>()->ReceiveDamage(
      {&archer->object(), nullptr, 500});
  EXPECT_EQ(allies, std::vector<std::string>{" Archer <sprite=5> Footman "});
}

TEST_F(DamageRulesTest, RowsAreReusedLastToFirstAndTheNewestStandsFirst) {
  auto* list = MakeFeed<LeftBottomMessages>("Left");
  auto row_y = [&](int i) {
    return list->UIArray[static_cast<std::size_t>(i)]
        ->GetComponent<Engine::RectTransform>()
        ->position()
        .y;
  };
  // The rows were made at one point, so this spacing is the feed's own work: row i starts at i
  // times the row height of 30.
  EXPECT_EQ(row_y(0), 0);
  EXPECT_EQ(row_y(1), 30);
  EXPECT_EQ(row_y(2), 60);
  std::vector<int> used;
  for (const char* text : {"one", "two", "three", "four"}) {
    list->A_LeftBottomMessage(text);
    used.push_back(list->TopUIIndex());
  }
  // Row 0 comes first, then the index wraps to the last row and counts down. The fourth message
  // overwrites "one" in row 0 and moves to the top, pushing "three" in row 1 to 30 and "two" in
  // row 2 to 60.
  EXPECT_EQ(used, (std::vector<int>{0, 2, 1, 0}));
  EXPECT_EQ(row_y(0), 0) << "newest";
  EXPECT_EQ(row_y(1), 30);
  EXPECT_EQ(row_y(2), 60);
  EXPECT_EQ(list->RichTextArray[0]->text(), "four");
  EXPECT_EQ(list->RichTextArray[1]->text(), "three");
}

TEST_F(DamageRulesTest, TheHolsterPictureShowsTheWeaponsOwnOrNothing) {
  Engine::SceneObject* hero = world.CreateObject("Hero");
  auto* weapons = hero->AddComponent<Engine::Actors::WeaponManager>();
  auto holster = [&](int slot, const std::string& picture) {
    auto* weapon = world.CreateObject("Weapon", hero)->AddComponent<Engine::Actors::Weapon>();
    weapon->holster = slot;
    // An empty picture leaves the weapon with no identity at all, so slot 2 tests a missing
    // identity and not an identity with an empty path.
    if (!picture.empty()) weapon->identity = Engine::Actors::WeaponIdentity{"sword", picture, 0.4f};
    weapons->Holster(weapon);
  };
  holster(1, "icons/items/sword.png");
  holster(2, "");
  Engine::SceneObject* widget = world.CreateObject("Holster");
  widget->SetActive(false);
  auto* image = world.CreateObject("Picture", widget)->AddComponent<Engine::UiImage>();
  auto* shown = widget->AddComponent<::HolsterUI>();
  shown->weaponManager = weapons;
  widget->SetActive(true);
  EXPECT_FALSE(image->enabled()) << "no blank square before a weapon is shown";
  shown->OnWeaponInHolster(1);
  EXPECT_EQ(image->sprite, "icons/items/sword.png");
  EXPECT_TRUE(image->enabled());
  // Asked for right after slot 1, so the picture already on show has to be switched off and not
  // merely left alone.
  shown->OnWeaponInHolster(2);
  EXPECT_FALSE(image->enabled()) << "a weapon without a picture shows none";
  // No weapon was put in slot 0, so this covers a holster with nothing in it.
  shown->OnWeaponInHolster(0);
  EXPECT_FALSE(image->enabled());
}

}  // namespace
}  // namespace Vessaro
