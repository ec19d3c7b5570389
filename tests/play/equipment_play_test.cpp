#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "colony_steps.h"
#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/animation/animator.h"
#include "engine/content/database.h"
#include "engine/physics/collision_types.h"
#include "engine/render/components/effects.h"
#include "engine/scene/scene.h"
#include "engine/widgets/label.h"
#include "play_driver.h"
#include "ui/widgets/hp_bar.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/combat/destructible.h"
#include "units/combat/tower_attack.h"
#include "units/enemies/enemy.h"
#include "units/equipment/character_equip.h"
#include "units/movement/unit_ground.h"
#include "units/needs/colonist_attribute.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_manager.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/world_links.h"

namespace Vessaro::Play {
namespace {

glm::vec3 Where(const Engine::SceneObject& object) { return object.transform().position(); }

/// How far a shown model is from the bone of its unit's hand.
float FromHand(const Engine::SceneObject& unit, const EquipItem& model, std::string_view bone) {
  const Engine::Animator* body = unit.GetComponentInChildren<Engine::Animator>();
  if (!body) return 1e6f;
  const glm::vec3 hand(body->BoneWorldTransform(bone)[3]);
  return glm::distance(hand, Where(model.object()));
}

std::string ShownIn(const CharacterEquip& gear, EquipSlot slot) {
  const EquipItem* model = gear.GetEquipItemObject(slot);
  return model && model->data ? model->data->id : "";
}

Colonist* FindColonist(const std::string& uid) {
  for (Colonist* one : Colonist::GetAll().All()) {
    const UniqueID* id = one->object().GetComponent<UniqueID>();
    if (id && id->uid == uid) return one;
  }
  return nullptr;
}

/// A close picture of a unit for the art's review, when a folder for it is named.
void Shot(PlayDriver& play, const Engine::SceneObject& unit, const std::string& name) {
  CloseShot(play, unit, "equipment", name);
}

// A woodcutter takes up an axe while it cuts, in its working hand, and
// puts it away to carry the logs home on its back; a quarry stone calls for the pick instead.
TEST(EquipmentPlay, AWoodcutterShowsItsAxeWhileCuttingAndAMasonItsPick) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Colonist* colonist = Colonist::Create(ColonistData::Get("man"), Ground(-4, -14));
  ASSERT_NE(colonist, nullptr);
  Construction* stores = Construction::Create(ConstructionData::Get("storehouse"), Ground(8, -14));
  ASSERT_NE(stores, nullptr);
  stores->OnPlaced();
  stores->FinishProgress();
  Engine::SceneObject* tree = Place("resources/cypress", Ground(-4, -20));
  ASSERT_NE(tree, nullptr);
  tree->GetComponent<UniqueID>()->uid = UniqueID::GenerateRuntimeUID();
  play.Frames(2);
  CharacterEquip* gear = colonist->GetCharacter()->GetEquip();
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(ShownIn(*gear, EquipSlot::Hand), "") << "empty hands on the way";
  const Engine::SceneObject* sack = gear->GetAttachFX("carry");
  ASSERT_NE(sack, nullptr) << "a colonist has a place on its back for a load";
  EXPECT_FALSE(sack->activeSelf()) << "nothing on its back on the way";

  TheCamera* view = TheCamera::Get();
  view->MoveToTarget(Where(*tree));
  view->zoom_in_max = 0.9f;
  view->current_zoom = view->zoom_in_max;
  colonist->Interact(tree->GetComponent<Interactable>());
  Inventory* load = colonist->GetInventory();
  bool axe_in_hand = false;
  bool was_shown = false;
  for (int frame = 0; frame < 30 * 12 && load->CountItems() < 3; ++frame) {
    play.Frames(1);
    const bool shown = ShownIn(*gear, EquipSlot::Hand) == "axe";
    // A model takes its place in the late pass after the one it is made in.
    if (shown && was_shown) {
      axe_in_hand = true;
      EXPECT_LT(FromHand(colonist->object(), *gear->GetEquipItemObject(EquipSlot::Hand), "hand.R"),
                0.05f)
          << "the axe follows the right hand";
    }
    was_shown = shown;
  }
  EXPECT_TRUE(axe_in_hand);
  Shot(play, colonist->object(), "woodcutter");
  EXPECT_GE(load->CountItems(), 3) << "logs come";

  TheGame::Get()->SetGameSpeedMultiplier(4);
  bool carried_bare = false;
  for (int frame = 0; frame < 30 * 40 && !carried_bare; ++frame) {
    play.Frames(1);
    carried_bare = load->CountItems() >= load->cargo_max &&
                   colonist->GetCharacter()->GetTarget() != tree->GetComponent<Interactable>() &&
                   ShownIn(*gear, EquipSlot::Hand).empty();
  }
  EXPECT_TRUE(carried_bare) << "the axe is put away for the walk to the stores";
  EXPECT_TRUE(sack->activeSelf()) << "the load is on its back";
  Shot(play, colonist->object(), "carrying");
  TheGame::Get()->SetGameSpeedMultiplier(1);

  Engine::SceneObject* rock = Place("resources/rock_small", Ground(-10, -20));
  ASSERT_NE(rock, nullptr);
  rock->GetComponent<UniqueID>()->uid = UniqueID::GenerateRuntimeUID();
  Colonist* mason = Colonist::Create(ColonistData::Get("woman"), Ground(-10, -16));
  ASSERT_NE(mason, nullptr);
  play.Frames(2);
  mason->Interact(rock->GetComponent<Interactable>());
  bool pick = false;
  for (int frame = 0; frame < 30 * 6 && !pick; ++frame) {
    play.Frames(1);
    pick = ShownIn(*mason->GetCharacter()->GetEquip(), EquipSlot::Hand) == "pickaxe";
  }
  EXPECT_TRUE(pick);
}

// A bare-handed colonist's blow shows a red 5 over a wolf, whose hit-point bar then appears; a
// finished tower leaves a raider beyond its reach alone and hits one within it every 2 seconds.
TEST(EquipmentPlay, BlowsShowTheirDamageAndABarAndATowerShootsWithinItsRange) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Colonist* colonist = Colonist::Create(ColonistData::Get("man"), Ground(-46, -75));
  ASSERT_NE(colonist, nullptr);
  Engine::SceneObject* wolf = Place("units/enemies/wolf", Ground(-43, -75));
  ASSERT_NE(wolf, nullptr);
  wolf->GetComponent<Enemy>()->wander = WanderBehavior::None;
  Destructible* foe = wolf->GetComponent<Destructible>();
  play.Frames(1);
  EXPECT_EQ(wolf->GetComponentInChildren<HPBar>(), nullptr) << "no bar while unhurt";
  // Blows are numbered only near the view.
  TheCamera::Get()->MoveToTarget(Where(*wolf));
  colonist->Interact(wolf->GetComponent<Interactable>());
  const int full = foe->GetHP();
  for (int frame = 0; frame < 30 * 5 && foe->GetHP() == full; ++frame) play.Frames(1);
  ASSERT_EQ(foe->GetHP(), full - 5) << "a bare fist hits for 5";
  play.Frames(1);
  bool red_five = false;
  for (Engine::WorldLabel* label : Engine::WorldLabel::All())
    red_five = red_five || (label->text == "5" && label->colour == glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(red_five);
  EXPECT_NE(wolf->GetComponentInChildren<HPBar>(), nullptr) << "the bar comes with the blow";
  wolf->GetComponent<Destructible>()->Kill(false);
  colonist->GetCharacter()->Stop();

  // Far from the colonist, so that the raider answers no one but the tower.
  Construction* tower = Construction::Create(ConstructionData::Get("tower"), Ground(40, -90));
  ASSERT_NE(tower, nullptr);
  tower->OnPlaced();
  tower->FinishProgress();
  const TowerAttack* guns = tower->object().GetComponent<TowerAttack>();
  ASSERT_NE(guns, nullptr);
  Engine::SceneObject* raider =
      Place("units/enemies/raider", Ground(40 + guns->attack_range + 3, -90));
  ASSERT_NE(raider, nullptr);
  raider->GetComponent<Enemy>()->SetEnabled(false);  // it stands where it is put
  Destructible* target = raider->GetComponent<Destructible>();
  const int unhurt = target->GetHP();
  play.Seconds(5);
  EXPECT_EQ(target->GetHP(), unhurt) << "out of reach";

  raider->transform().SetPosition(Ground(40 + guns->attack_range - 4, -90));
  target->hp = 10 * guns->GetAttackDamage();  // three shots leave him standing
  std::vector<int> hit_at;
  int last = target->GetHP();
  for (int frame = 0; frame < 30 * 8 && hit_at.size() < 3; ++frame) {
    play.Frames(1);
    if (target->GetHP() == last) continue;
    EXPECT_EQ(last - target->GetHP(), guns->GetAttackDamage() - target->armor)
        << "less the raider's armour";
    last = target->GetHP();
    hit_at.push_back(frame);
  }
  ASSERT_EQ(hit_at.size(), 3u);
  for (std::size_t i = 1; i < hit_at.size(); ++i)
    EXPECT_NEAR(static_cast<float>(hit_at[i] - hit_at[i - 1]) / 30.0f, 2.0f, 0.1f);
}

// At four times the speed every shot of a tower strikes a raider standing in its range, though
// an arrow then flies further in a frame than the raider is broad: the stretch it flies is looked
// at, not only where it ends.
TEST(EquipmentPlay, AtFourTimesTheSpeedEveryShotOfATowerStrikes) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Construction* tower = Construction::Create(ConstructionData::Get("tower"), Ground(40, -90));
  ASSERT_NE(tower, nullptr);
  tower->OnPlaced();
  tower->FinishProgress();
  Engine::SceneObject* raider = Place("units/enemies/raider", Ground(40, -108));
  ASSERT_NE(raider, nullptr);
  raider->GetComponent<Enemy>()->SetEnabled(false);  // it stands where it is put
  Destructible* target = raider->GetComponent<Destructible>();
  const TowerAttack* guns = tower->object().GetComponent<TowerAttack>();
  ASSERT_NE(guns, nullptr);
  const int blow = guns->GetAttackDamage() - target->armor;
  const int shots = (target->GetHP() + blow - 1) / blow;
  TheGame::Get()->SetGameSpeedMultiplier(4);
  // A shot every two game seconds, half a second here; the last one a little on its way.
  int frame = 0;
  while (frame < 30 * 6 && !target->IsDead()) {
    play.Frames(1);
    ++frame;
  }
  TheGame::Get()->SetGameSpeedMultiplier(1);
  EXPECT_TRUE(target->IsDead());
  EXPECT_LE(frame, 15 * shots + 10) << "the raider needs " << shots << " shots";
}

// A colonist given a bow and 25 arrows holds the bow in the left hand and takes 10 arrows, one
// of which goes with every shot; a save and a load bring back its name, needs, gear and place.
TEST(EquipmentPlay, ABowmanShowsTheBowSpendsAnArrowAShotAndKeepsItAllOverALoad) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Colonist* colonist = Colonist::Create(ColonistData::Get("man"), Ground(-46, -75));
  ASSERT_NE(colonist, nullptr);
  colonist->SData().SetActionEnabled("fight", false);
  play.Frames(2);
  CharacterEquip* gear = colonist->GetCharacter()->GetEquip();
  Inventory* bag = colonist->GetInventory();
  ItemEquipData* bow = ItemEquipData::Get("bow");
  ItemEquipData* arrows = ItemEquipData::Get("arrows");
  ASSERT_TRUE(bow && arrows);
  bag->AddItem(bow, 1);
  bag->AddItem(arrows, 25);
  gear->EquipItem(bag, bow);
  gear->EquipItem(bag, arrows);
  EXPECT_EQ(gear->EquipData().GetQuantity("arrows"), 10);
  EXPECT_EQ(bag->CountItem(arrows), 15);
  EXPECT_EQ(bag->CountItem(bow), 0);
  play.Frames(2);
  ASSERT_EQ(ShownIn(*gear, EquipSlot::Bow), "bow");
  EXPECT_LT(FromHand(colonist->object(), *gear->GetEquipItemObject(EquipSlot::Bow), "hand.L"),
            0.05f);

  Shot(play, colonist->object(), "bowman");
  Engine::SceneObject* game = Place("units/enemies/gazelle", Ground(-34, -75));
  ASSERT_NE(game, nullptr);
  game->GetComponent<Wander>()->wander_interval = 1e6f;
  play.Frames(1);
  colonist->Interact(game->GetComponent<Interactable>());
  std::vector<int> quiver{10};
  for (int frame = 0; frame < 30 * 12 && quiver.size() < 4; ++frame) {
    play.Frames(1);
    const int held = gear->EquipData().GetQuantity("arrows");
    if (held != quiver.back()) quiver.push_back(held);
  }
  EXPECT_EQ(quiver, (std::vector<int>{10, 9, 8, 7})) << "one arrow a shot, from 12 away";
  colonist->GetCharacter()->Stop();
  play.Seconds(0.5f);

  colonist->Rename("Yusuf the bowman");
  colonist->GetAttributes()->SetAttribute(AttributeType::Hunger, 61);
  play.Frames(1);
  const std::string uid = colonist->object().GetComponent<UniqueID>()->uid;
  const glm::vec3 stood = Where(colonist->object());
  const int arrows_left = gear->EquipData().GetQuantity("arrows");
  const float hunger = colonist->GetAttributes()->GetAttributeValue(AttributeType::Hunger);
  ASSERT_TRUE(TheGame::Get()->Save("bowman"));
  ASSERT_TRUE(TheGame::Load("bowman"));
  play.Seconds(1);
  Colonist* back = FindColonist(uid);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetName(), "Yusuf the bowman");
  EXPECT_NEAR(back->GetAttributes()->GetAttributeValue(AttributeType::Hunger), hunger, 0.5f);
  EXPECT_LT(glm::distance(Where(back->object()), stood), 0.1f);
  CharacterEquip* kept = back->GetCharacter()->GetEquip();
  EXPECT_EQ(kept->EquipData().GetQuantity("bow"), 1);
  EXPECT_EQ(kept->EquipData().GetQuantity("arrows"), arrows_left);
  EXPECT_EQ(back->GetInventory()->CountItem(ItemData::Get("arrows")), 15);
  EXPECT_EQ(ShownIn(*kept, EquipSlot::Bow), "bow");
}

// Two foot soldiers worth 25 and a horseman worth 60 cost 12 coin, 200 food and 10 grain a
// day; a purse too light for it is emptied with a notice, and a load charges the day no more.
TEST(EquipmentPlay, SoldiersArePaidDailyAndALoadDoesNotChargeTheDayAgain) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  ASSERT_EQ(ItemData::Get("spearman")->trade_cost, 25);
  ASSERT_EQ(ItemData::Get("lancer")->trade_cost, 60);
  Inventory* stock = Inventory::GetGlobal();
  ItemData* coin = ItemData::Get("coin");
  const GroupData* food = GroupData::GetGroupData("food");
  const GroupData* grain = GroupData::GetGroupData("grain");
  SaveData* save = SaveData::Get();
  // The garrison the colony begins with goes, so that the three are the whole army.
  for (Soldier* old : Soldier::GetAll().Snapshot()) {
    SoldierManager::Get()->UnregisterSoldier(old, false);
    old->object().DestroyImmediate();
  }
  for (const char* kind : {"spearman", "spearman", "lancer"}) {
    ASSERT_NE(Soldier::Create(SoldierData::Get(kind), Ground(-6, -14)), nullptr);
  }
  play.Frames(2);
  ASSERT_EQ(Soldier::GetAll().Count(), 3u);
  // The day's bill, paid from a stock holding no food or grain but what is put in here.
  for (const GroupData* group : {food, grain}) {
    for (const ItemSet& held : stock->GetItems(group)) stock->AddItem(held.item, -held.quantity);
  }
  stock->AddItem(coin, 100 - stock->CountItem(coin));
  stock->AddItem(ItemData::Get("bread"), 300);
  stock->AddItem(ItemData::Get("wheat"), 30);
  SoldierManager* army = SoldierManager::Get();
  army->RefeshSoldierNumber();
  army->PaySoldierCost(army->AllSoldierCost());
  EXPECT_EQ(stock->CountItem(coin), 88);
  EXPECT_EQ(stock->CountItemGroup(food), 100);
  EXPECT_EQ(stock->CountItemGroup(grain), 20);

  // A new day with too little coin.
  auto day_pay = [&](int purse) {
    stock->AddItem(coin, purse - stock->CountItem(coin));
    save->day += 1;
    for (int frame = 0; frame < 60 && army->GetUpkeepDay() < save->day; ++frame) {
      // A new day's story may stop the game for the player.
      TheGame::Get()->Unpause();
      TheGame::Get()->UnpauseScript();
      play.Frames(1);
    }
    EXPECT_EQ(army->GetUpkeepDay(), save->day);
  };
  std::vector<std::string> posted;
  auto& post = WorldLinks::Get().post_message;
  const auto feed = post;
  post = [&](std::string_view text, int type) {
    posted.emplace_back(text);
    if (feed) feed(text, type);
  };
  day_pay(5);
  post = feed;
  EXPECT_NE(std::find(posted.begin(), posted.end(), "士兵消耗金币不够"), posted.end());
  EXPECT_EQ(stock->CountItem(coin), 0) << "the last coins go";

  stock->AddItem(coin, 50);
  const int food_then = stock->CountItemGroup(food);
  ASSERT_TRUE(TheGame::Get()->Save("upkeep"));
  ASSERT_TRUE(TheGame::Load("upkeep"));
  play.Seconds(1);
  Inventory* loaded = Inventory::GetGlobal();
  EXPECT_EQ(loaded->CountItem(ItemData::Get("coin")), 50);
  EXPECT_EQ(loaded->CountItemGroup(GroupData::GetGroupData("food")), food_then);
}

}  // namespace
}  // namespace Vessaro::Play
