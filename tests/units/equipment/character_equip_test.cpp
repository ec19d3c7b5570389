/*
 * Checks how a unit's gear moves between its bag and its equipment record, and what the gear adds
 * to damage and bonuses. Items leave the bag when equipped and return when replaced or taken off,
 * so the tests count both sides together. The equipment record is found by the unit's id plus a
 * suffix, which ties the worn items to the id and not to the object. The item definitions belong
 * to the fixture but are entered in a global list, so they have to be taken out again after each
 * test.
 */
#include "units/equipment/character_equip.h"

#include "core/definitions/item_data.h"
#include "core/ids/unique_id.h"
#include "core/presentation/effects.h"
#include "core/save/save_data.h"
#include "units/characters/unit_scene.h"
#include "units/combat/character_attack.h"

namespace Vessaro {
namespace {

/// Arms for the bag, defined in code and added to the loaded items.
class Equipment : public UnitTest {
 protected:
  void Arm() {
    Start();
    arrows.id = "arrow";
    arrows.equip_slot = EquipSlot::Ammo;
    arrows.equip_stack = 10;
    // The shared tag is what joins the two: the bow names a group of projectiles, and any worn
    // item of that group can be shot from it.
    arrows.groups = {&arrow_tag};
    bow.id = "bow";
    bow.equip_type = EquipType::WeaponRanged;
    bow.equip_slot = EquipSlot::Bow;
    bow.attack_damage = 6;
    bow.projectile_group = &arrow_tag;
    axe.id = "axe";
    axe.equip_type = EquipType::WeaponMelee;
    axe.equip_slot = EquipSlot::Hand;
    axe.attack_damage = 8;
    sword.id = "sword";
    sword.equip_type = EquipType::WeaponMelee;
    sword.equip_slot = EquipSlot::Hand;
    sword.attack_damage = 9;
    for (ItemData* item : {static_cast<ItemData*>(&arrows), static_cast<ItemData*>(&bow),
                           static_cast<ItemData*>(&axe), static_cast<ItemData*>(&sword)}) {
      ItemData::ilist.push_back(item);
    }
    unit = MakeUnit("archer", glm::vec3(0));
    world_->Step(0);
    bag = unit->GetInventory();
    gear = unit->GetEquip();
  }
  // The global list outlives the fixture, whose items are destroyed with it, so pointers left
  // there would dangle. Erasing by address also works for a test that added only one of the items.
  void TearDown() override {
    std::erase_if(ItemData::ilist, [this](ItemData* item) {
      return item == &arrows || item == &bow || item == &axe || item == &sword;
    });
    UnitTest::TearDown();
  }
  int InBag(const ItemData& item) { return bag->CountItem(&item); }
  int Worn(const ItemData& item) { return gear->EquipData().GetQuantity(item.id); }

  GroupData arrow_tag;
  ItemProjData arrows;
  ItemEquipData bow, axe, sword;
  Character* unit = nullptr;
  Inventory* bag = nullptr;
  CharacterEquip* gear = nullptr;
};

TEST_F(Equipment, AmmunitionMovesInStacksAndASlotHoldsOneItem) {
  Arm();
  bag->AddItem(&arrows, 25);
  gear->EquipItem(&arrows);
  EXPECT_EQ(Worn(arrows), 10);
  EXPECT_EQ(InBag(arrows), 15);
  // The 10 worn arrows go back to make 25 and a fresh 10 are taken, so the numbers end as they
  // were. Taking first and returning later could leave 20 worn or lose the old stack.
  gear->EquipItem(&arrows);
  EXPECT_EQ(Worn(arrows), 10) << "the old stack goes back first";
  EXPECT_EQ(InBag(arrows), 15);

  bag->AddItem(&axe, 1);
  bag->AddItem(&sword, 1);
  gear->EquipItem(&axe);
  // Axe and sword use the same slot, so the sword pushes the axe out, and the axe has to turn up
  // in the bag again.
  gear->EquipItem(&sword);
  EXPECT_EQ(gear->GetEquippedItem(EquipSlot::Hand), &sword);
  EXPECT_EQ(InBag(axe), 1);
  // The bow was never put in the bag. Equipping must take an item from there and may not make one
  // out of nothing.
  gear->EquipItem(&bow);
  EXPECT_EQ(Worn(bow), 0) << "nothing to equip from the bag";

  gear->UnequipItem(&arrows);
  EXPECT_EQ(InBag(arrows), 25);
  EXPECT_EQ(gear->GetEquippedItem(&arrow_tag), nullptr);
}

TEST_F(Equipment, TheBestWeaponIsTheHardestHitterThatCanBeUsed) {
  Arm();
  bag->AddItem(&bow, 1);
  bag->AddItem(&axe, 1);
  gear->EquipItem(&bow);
  CharacterAttack* attack = unit->GetAttack();
  EXPECT_EQ(attack->GetBestWeapon(), nullptr) << "a bow without arrows is no weapon";
  bag->AddItem(&arrows, 3);
  gear->EquipItem(&arrows);
  EXPECT_EQ(attack->GetBestWeapon(), &bow);
  // The weapon's 6 stands in place of the unit's own damage and is not added to it.
  EXPECT_EQ(attack->GetAttackDamage(nullptr), 6);
  gear->EquipItem(&axe);
  EXPECT_EQ(attack->GetBestWeapon(), &axe) << "the harder hitter wins";
  // With the axe gone the choice falls back to the bow, which was worn all along and still has its
  // arrows.
  gear->UnequipItem(&axe);
  EXPECT_TRUE(attack->HasRangedWeapon());
  EXPECT_EQ(attack->GetRangedProjectile(&bow), &arrows);
}

// Bonuses come from the default items as well as the worn ones; a bonus aimed at a group counts
// for a target of that group or for no target at all. The record follows the unit's id.
TEST_F(Equipment, BonusesCountDefaultAndWornItemsAndFollowTheirTargets) {
  Arm();
  GroupData trees;
  ItemData wood, stone;
  wood.groups = {&trees};
  sword.bonus = BonusType::AttackValue;
  sword.bonus_value = 2;
  axe.bonus = BonusType::GatherSpeed;
  axe.bonus_value = 0.5f;
  axe.bonus_target = &trees;
  gear->default_items = {&sword};
  EXPECT_FLOAT_EQ(gear->GetEquipBonus(BonusType::AttackValue, nullptr, nullptr), 2);
  EXPECT_EQ(gear->GetEquipAttackBonus(), 9) << "never shown, yet it counts";

  bag->AddItem(&axe, 1);
  gear->EquipItem(&axe);
  // The default sword and the worn axe both belong in the hand, yet their damage adds up: a worn
  // item does not replace a default one in the sum.
  EXPECT_EQ(gear->GetEquipAttackBonus(), 9 + 8);
  EXPECT_FLOAT_EQ(gear->GetEquipBonus(BonusType::GatherSpeed, nullptr, &wood), 0.5f);
  EXPECT_FLOAT_EQ(gear->GetEquipBonus(BonusType::GatherSpeed, nullptr, &stone), 0);
  EXPECT_FLOAT_EQ(gear->GetEquipBonus(BonusType::GatherSpeed, nullptr, nullptr), 0.5f);

  // The new id leads to a different record at once. The axe stays behind in the one of the old id,
  // so its bonus is gone too.
  unit->object().GetComponent<UniqueID>()->uid = "renamed";
  EXPECT_EQ(gear->GetEquipUID(), "renamed_equip");
  EXPECT_EQ(gear->GetEquippedItem(EquipSlot::Hand), nullptr) << "another unit's record";
  EXPECT_FLOAT_EQ(gear->GetEquipBonus(BonusType::GatherSpeed, nullptr, &wood), 0);
}

TEST_F(Equipment, StartingItemsAreEquippedOnlyForAUnitWithoutARecord) {
  Start();
  bow.id = "bow";
  bow.equip_slot = EquipSlot::Bow;
  ItemData::ilist.push_back(&bow);
  // Asking for a record creates it. This empty one is enough for the veteran to count as already
  // equipped, so a unit that had taken everything off would not be armed anew after a load.
  Data().GetInventory("veteran_equip");
  for (const char* id : {"recruit", "veteran"}) {
    Engine::SceneObject* body = world_->scene().CreateObject(id);
    body->SetActive(false);
    body->AddComponent<UniqueID>()->uid = id;
    auto* bag_of = body->AddComponent<Inventory>();
    bag_of->global = false;
    // Both units have a bow in the bag and the same starting gear, so the record made above is the
    // only difference between them.
    bag_of->starting_items = {ItemSet{&bow, 1}};
    body->AddComponent<CharacterEquip>()->starting_items = {&bow};
    body->AddComponent<Character>();
    body->SetActive(true);
  }
  world_->Step(0);
  EXPECT_EQ(Data().GetInventory("recruit_equip").GetQuantity("bow"), 1);
  EXPECT_EQ(Data().GetInventory("veteran_equip").GetQuantity("bow"), 0);
}

// The carried load hangs on the attachment effect "carry", found among the unit's children even
// while they are switched off, and shows only while the unit carries goods.
TEST_F(Equipment, TheCarryLoadIsFoundAmongInactiveChildrenAndShownWhileCarrying) {
  Start();
  Engine::SceneObject* body = world_->scene().CreateObject("porter");
  body->SetActive(false);
  body->AddComponent<UniqueID>()->uid = "porter";
  body->AddComponent<Inventory>()->global = false;
  Engine::SceneObject* load = world_->scene().CreateObject("Load", body);
  load->AddComponent<AttachFX>()->id = "carry";
  Engine::SceneObject* torch = world_->scene().CreateObject("Torch", body);
  torch->AddComponent<AttachFX>()->id = "torch";
  // The torch is switched off by itself, not merely through its parent, so it stays off when the
  // body is switched on. The search has to look at such children as well.
  torch->SetActive(false);
  auto* equip = body->AddComponent<CharacterEquip>();
  auto* porter = body->AddComponent<Character>();
  body->SetActive(true);

  EXPECT_EQ(equip->GetAttachFX("torch"), torch);
  EXPECT_EQ(equip->GetAttachFX("lamp"), nullptr);
  ASSERT_EQ(equip->GetAttachFX("carry"), load);
  // No step has run since the body was switched on, so the load is hidden as part of starting up
  // and never shows for a moment on an empty-handed unit.
  EXPECT_FALSE(load->activeSelf()) << "switched off when the unit is made";

  ItemData dates;
  dates.id = "dates";
  porter->GetInventory()->AddItem(&dates, 3);
  world_->Step(0.1f);
  EXPECT_TRUE(load->activeSelf());
  // A negative amount takes items out again. With the bag empty, the next step hides the load.
  porter->GetInventory()->AddItem(&dates, -3);
  world_->Step(0.1f);
  EXPECT_FALSE(load->activeSelf());
}

}  // namespace
}  // namespace Vessaro
