/*
 * Dresses a hero through clicks on the equipment panel and follows each item through the places
 * that have to agree: the colony stock, the saved slots, the hero's static inventory and the slot
 * icons. The fixture defines the items and puts a recorder in place of the figure that carries the
 * weapons, reached through static hooks of HeroEquipment. Tests fill the stock before opening the
 * screen or refresh the panel afterwards, because the list does not follow the stock at once.
 */
#include "ui/equipment/equipment_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definitions/item_data.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/widgets/graphic.h"
#include "ui/colony_panel_fixture.h"
#include "ui/equipment/hero_equipment.h"

namespace Vessaro {
namespace {

/// The weapons the hero carries, as a battle figure would hold them.
class FakeWeapons : public HeroWeapons {
 public:
  int HolsterCount() const override { return 2; }
  // Noted as name@index in the order of the calls, such as "float_number@0", so a test can tell
  // what was hung last.
  void Hang(Engine::SceneObject& weapon, int index) override {
    hung.push_back(weapon.name() + "@" + std::to_string(index));
  }
  void DestroyWeapon(int index) override { destroyed.push_back(index); }
  std::vector<std::string> hung;
  std::vector<int> destroyed;
};

class EquipmentScreen : public ColonyPanelTest {
 protected:
  void SetUp() override {
    ColonyPanelTest::SetUp();
    armor.id = "armor";
    weapon.id = "weapon";
    helmet = &Equip("helmet", EquipSlot::Head, &armor);
    turban = &Equip("turban", EquipSlot::Head, &armor);
    mail = &Equip("mail_armor", EquipSlot::Body, &armor);
    sword = &Equip("sword", EquipSlot::Hand, &weapon);
    // An effect from the shipped content serves as the weapon's model. Its path picks the holster
    // below, and its object's name, SelectionFX, is what the recorder notes.
    sword->template_.path = "effects/selection_fx";
    mace = &Equip("mace", EquipSlot::Hand, &weapon);
    arrows = &Equip("arrows", EquipSlot::Ammo, &weapon);
    // Holsters count from 1 and hand slots from 0: the sword's path gives holster 1 and so slot 0,
    // the mace falls to holster 2 and slot 1.
    HeroEquipment::holster_of = [](const Engine::TemplateRef& weapon_template) {
      return weapon_template.path == "effects/selection_fx" ? 1 : 2;
    };
    HeroEquipment::find_weapons = [this](Engine::SceneObject&) { return &weapons; };

    hero_object = world_->scene().CreateObject("Hero");
    hero_object->SetActive(false);  // set up before its creation hook, as content would be
    Engine::SceneObject* model = world_->scene().CreateObject("Player001", hero_object);
    renderer = model->AddComponent<Engine::MeshRenderer>();
    hero = hero_object->AddComponent<HeroEquipment>();
    hero->playerModel = model;
    hero->base_nodes = {"body"};
    hero->DefaultArmors = {"turban_default", "robe", "", "", "", ""};
    // Pairs an item id with the node of the model that shows it.
    hero->armorList = {{"turban_default", "hero_turban"},
                       {"helmet", "hero_helmet"},
                       {"robe", "hero_robe"},
                       {"mail_armor", "hero_mail"}};
    hero->DefaultItems = {Engine::TemplateRef{"effects/float_number"}, Engine::TemplateRef{}};
    hero_object->SetActive(true);
  }
  // The hooks are static and one of them captures this fixture, so they are cleared before it is
  // destroyed; a hero of a later test would otherwise call into a dead object.
  void TearDown() override {
    HeroEquipment::holster_of = nullptr;
    HeroEquipment::find_weapons = nullptr;
    ColonyPanelTest::TearDown();
  }

  // The icon path is built from the id, which lets SlotIcon tell which item a slot shows.
  ItemEquipData& Equip(const std::string& id, EquipSlot slot, GroupData* group) {
    auto& item = Define<ItemEquipData>(id);
    item.equip_slot = slot;
    item.groups = {group};
    item.icon.path = "icons/items/" + id + ".png";
    return item;
  }
  // Sets root and panel anew, so a test may destroy the first screen and open another.
  void OpenScreen() {
    root = Open("ui/equipment/equipment_panel");
    panel = root->GetComponent<EquipmentPanel>();
    panel->Show(true);
    Frame();
  }
  // Looks through both lists and passes over inactive lines, whatever item they still refer to.
  // Null means that the item is not shown.
  Engine::SceneObject* LineOf(const ItemEquipData* item) {
    for (auto* lines : {&panel->armorLines, &panel->weaponLines}) {
      for (auto& line : *lines) {
        if (line->object().activeSelf() && line->item == item) return &line->object();
      }
    }
    return nullptr;
  }
  std::string SlotIcon(int index) { return panel->GetSlot(index)->Icon()->sprite; }
  // A missing record and a record without an id both read as an empty string.
  std::string Saved(int index) {
    const SaveEquipItemData* record = Data().GetEquip(index);
    return record && record->equipId ? *record->equipId : "";
  }

  GroupData armor, weapon;
  ItemEquipData *helmet, *turban, *mail, *sword, *mace, *arrows;
  FakeWeapons weapons;
  Engine::SceneObject* hero_object = nullptr;
  Engine::MeshRenderer* renderer = nullptr;
  HeroEquipment* hero = nullptr;
  Engine::SceneObject* root = nullptr;
  EquipmentPanel* panel = nullptr;
};

TEST_F(EquipmentScreen, EquippingMovesOneItemBetweenTheStockAndTheHero) {
  stock_->AddItem(helmet, 1);
  stock_->AddItem(turban, 1);
  stock_->AddItem(arrows, 20);
  OpenScreen();
  ASSERT_NE(LineOf(helmet), nullptr);
  ASSERT_NE(LineOf(arrows), nullptr) << "ammunition is listed";
  Click(LineOf(arrows), "Equip");
  EXPECT_EQ(stock_->CountItem(arrows), 20) << "but has no slot here";

  Click(LineOf(helmet), "Equip");
  EXPECT_EQ(stock_->CountItem(helmet), 0);
  EXPECT_EQ(Saved(4), "helmet");
  EXPECT_EQ(SlotIcon(4), helmet->icon.path);
  EXPECT_EQ(HeroEquipment::InventoryIds[4], "helmet");

  // The same line a moment later, before the list has refreshed: nothing left to put on.
  Click(LineOf(helmet), "Equip");
  EXPECT_EQ(stock_->CountItem(helmet), 0);
  EXPECT_EQ(Saved(4), "helmet");

  // Both are head pieces and share slot 4, so putting one on has to give the other back.
  Click(LineOf(turban), "Equip");
  EXPECT_EQ(stock_->CountItem(helmet), 1) << "the helmet comes off into the stock";
  EXPECT_EQ(stock_->CountItem(turban), 0);
  EXPECT_EQ(Saved(4), "turban");

  Click(&panel->GetSlot(4)->object());
  EXPECT_EQ(stock_->CountItem(turban), 1);
  EXPECT_EQ(Saved(4), "");
  EXPECT_EQ(SlotIcon(4), panel->GetSlot(4)->defaultIcon.path);
  EXPECT_EQ(HeroEquipment::InventoryIds[4], "");

  // The pieces show the next time the hero is switched on.
  Click(LineOf(helmet), "Equip");
  hero_object->SetActive(false);
  hero_object->SetActive(true);
  // The helmet in slot 4 stands in for the default turban, while the bare body slot falls back to
  // the default robe. The base node is shown along with them.
  EXPECT_EQ(renderer->shown, (std::vector<std::string>{"body", "hero_helmet", "hero_robe"}));
}

TEST_F(EquipmentScreen, AnEmptyListSaysWhereItsItemsComeFrom) {
  OpenScreen();
  ASSERT_NE(panel->armor_empty_note.Get(), nullptr);
  ASSERT_NE(panel->weapon_empty_note.Get(), nullptr);
  EXPECT_TRUE(panel->armor_empty_note->activeSelf());
  EXPECT_TRUE(panel->weapon_empty_note->activeSelf());

  // Each list has its own note: a sword ends the weapons' note and leaves the armour's standing.
  stock_->AddItem(sword, 1);
  panel->RefreshPanel();
  EXPECT_TRUE(panel->armor_empty_note->activeSelf());
  EXPECT_FALSE(panel->weapon_empty_note->activeSelf()) << "the note stays over the sword";
}

TEST_F(EquipmentScreen, HandsByHolsterAndTheSavedSlotsAtTheNextStart) {
  // Hand weapons go by the holster of their template, armour by its place on the body, head to 4
  // and body to 5. Ammunition gets no slot, which is why its Equip button changes nothing.
  for (auto [item, slot] : {std::pair{sword, 0},
                            {mace, 1},
                            {arrows, EquipmentPanel::kNoSlot},
                            {helmet, 4},
                            {mail, 5}}) {
    EXPECT_EQ(EquipmentPanel::SlotOf(*item), slot) << item->id;
  }
  stock_->AddItem(sword, 1);
  OpenScreen();
  // Hung when the hero was switched on. The second default has an empty template and so leaves no
  // entry.
  EXPECT_EQ(weapons.hung, std::vector<std::string>{"float_number@0"}) << "the default weapon";
  Click(LineOf(sword), "Equip");
  EXPECT_EQ(weapons.destroyed, std::vector<int>{0});
  EXPECT_EQ(weapons.hung.back(), "SelectionFX@0");
  EXPECT_EQ(HeroEquipment::Inventory[0].template_.path, "effects/selection_fx");

  // The next start puts the saved slots back; an id that names nothing leaves its slot empty,
  // and taking it off returns nothing.
  Data().SetEquip(5, std::string("mail_armor"));
  Data().SetEquip(6, std::string("vanished_greaves"));
  // Screen and hero both go, and a frame is run before the new hero is made, so that what it wears
  // has to come from the save.
  root->Destroy();
  hero_object->Destroy();
  Frame();
  hero_object = world_->scene().CreateObject("Hero");
  hero_object->SetActive(false);
  hero = hero_object->AddComponent<HeroEquipment>();
  hero->DefaultItems = {Engine::TemplateRef{"effects/float_number"}};
  hero_object->SetActive(true);
  OpenScreen();
  EXPECT_EQ(HeroEquipment::InventoryIds[0], "sword");
  EXPECT_EQ(HeroEquipment::InventoryIds[5], "mail_armor");
  EXPECT_EQ(HeroEquipment::InventoryIds[6], "");
  EXPECT_EQ(SlotIcon(6), panel->GetSlot(6)->defaultIcon.path);
  Click(&panel->GetSlot(6)->object());
  // The one sword is on the hero, so an empty stock shows that clicking the unknown piece made no
  // item.
  EXPECT_TRUE(stock_->GetItems().empty());

  // A record cut short by an old file keeps its length: the slots past it stay empty.
  Data().item_equips.resize(3);
  stock_->AddItem(helmet, 1);
  panel->RefreshPanel();
  // The helmet belongs in slot 4, but the record now ends after slot 2. The equip is refused and
  // the helmet stays in the stock.
  Click(LineOf(helmet), "Equip");
  EXPECT_EQ(stock_->CountItem(helmet), 1);
  EXPECT_EQ(Data().item_equips.size(), 3u);
}

}  // namespace
}  // namespace Vessaro
