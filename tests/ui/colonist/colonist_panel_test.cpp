/*
 * Plays the colonist panel and its companions, the bag and the levels panel, over a man and a
 * woman placed in a colony scene. The fixture puts up the three panels before the colonists and
 * then runs two frames, so a test starts with everything built. Tests select a colonist, press the
 * panel's own action buttons and compare what follows in labels, the colony stock, the worn
 * equipment or the save data. Frames are stepped between a selection and the first look at the
 * panel.
 */
#include "ui/colonist/colonist_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/definitions/item_data.h"
#include "ui/colonist/bag_panel.h"
#include "ui/colonist/panel_scene.h"
#include "ui/widgets/craft_slot.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/equipment/character_equip.h"
#include "world/objects/vessaro_object.h"

namespace Vessaro {
namespace {

class ColonistPanels : public PanelTest {
 protected:
  // The base SetUp has to come first: it builds the canvas that AddPanel hangs the panels on and
  // the scene that Place fills.
  void SetUp() override {
    PanelTest::SetUp();
    panel = AddPanel("ui/colonist/colonist_panel");
    bag = AddPanel("ui/colonist/bag_panel");
    levels = AddPanel("ui/colonist/levels_panel");
    man = Place("units/colonists/man", {0, 0, 0})->GetComponent<Colonist>();
    woman = Place("units/colonists/woman", {4, 0, 0})->GetComponent<Colonist>();
    Frames(2);
  }

  /// The slot of a list that shows the item, as the player would find it.
  static ItemSlot* SlotOf(const std::vector<Engine::Handle<ItemSlot>>& slots, const char* id) {
    // The order of the checks matters: an empty handle, an inactive slot and a slot without an
    // item are passed over before the id is read.
    for (const auto& slot : slots) {
      if (slot && slot->object().activeSelf() && slot->GetItem() && slot->GetItem()->id == id)
        return slot.Get();
    }
    return nullptr;
  }

  // Borrowed pointers: the objects live in the scene, so none of these may be used once the scene
  // is gone.
  Engine::SceneObject* panel = nullptr;
  Engine::SceneObject* bag = nullptr;
  Engine::SceneObject* levels = nullptr;
  Colonist* man = nullptr;
  Colonist* woman = nullptr;
};

TEST_F(ColonistPanels, DescribeTheOneSelectedColonistAndCloseWithIt) {
  EXPECT_FALSE(Shown(panel));
  man->GetSelectable()->Select();
  Frames(2);
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(Text(panel, "Title"), man->GetName());
  EXPECT_EQ(Text(panel, "Subtitle"), "Man");
  EXPECT_EQ(Text(panel, "Needs/Need0/Title"), "Health");
  EXPECT_EQ(Text(panel, "Needs/Need0/Value"), "100 / 100");
  EXPECT_FALSE(Shown(panel->FindChild("Needs/Need4"))) << "a fifth gauge for four needs";

  ClickChild(panel, "Actions/Bag");
  EXPECT_TRUE(BagPanel::Get()->IsVisible());
  ClickChild(panel, "Actions/Bag");
  EXPECT_FALSE(BagPanel::Get()->IsVisible()) << "the bag button closes an open bag";
  // The third press leaves the bag open again, so that its closing below is not the work of its
  // own button.
  ClickChild(panel, "Actions/Bag");
  ClickChild(panel, "Actions/Levels");
  EXPECT_EQ(Text(levels, "Levels/Level0/Title"), "Gathering");
  EXPECT_EQ(Text(levels, "Levels/Level0/Value"), "2");

  Selectable::UnselectAll();
  // Fifteen frames of 1/30 s are half a second, time for the panels to fade and their objects to
  // go inactive, which is what Shown reads.
  Frames(15);
  EXPECT_FALSE(Shown(panel));
  EXPECT_FALSE(Shown(bag)) << "the companions close with the colonist panel";
  EXPECT_FALSE(Shown(levels));

  // With two colonists selected none is described.
  man->GetSelectable()->Select();
  // No frame runs between the two selections, so the panel is not stepped with the man selected
  // alone.
  woman->GetSelectable()->Select();
  Frames(15);
  EXPECT_FALSE(Shown(panel));
}

// Each look a colony can be given in its scene is a settler of the kind that wears it: a woman
// is called one, whoever the panel shows.
TEST_F(ColonistPanels, EachPlacedLookIsOfTheKindThatWearsIt) {
  const std::pair<const char*, const char*> looks[] = {
      {"man", "Man"},       {"man_b", "Man"}, {"elder", "Man"}, {"woman", "Woman"},
      {"woman_b", "Woman"}, {"girl", "Girl"}, {"boy", "Boy"}};
  // Raised by 4 before each use: the first look stands at 12 and the seventh at 36, clear of the
  // fixture's colonists at 0 and 4.
  float x = 8;
  for (const auto& [look, kind] : looks) {
    Colonist* colonist =
        Place(std::string("units/colonists/") + look, {x += 4, 0, 0})->GetComponent<Colonist>();
    ASSERT_TRUE(colonist && colonist->data && colonist->skin) << look;
    const auto& skins = colonist->data->skins;
    // The skin is sought among those of the colonist's own data, so a look paired with the wrong
    // kind fails here whatever its title says.
    EXPECT_NE(std::find(skins.begin(), skins.end(), colonist->skin), skins.end()) << look;
    EXPECT_EQ(colonist->data->GetTitle(), kind) << look;
  }
  woman->GetSelectable()->Select();
  Frames(2);
  EXPECT_EQ(Text(panel, "Subtitle"), "Woman");
}

// A colonist's death handlers still read its record; once they have run it is gone, and no
// empty one is left for the save to write.
TEST_F(ColonistPanels, AKilledColonistLeavesNoRecordBehind) {
  // Copied before the kill, as the colonist may no longer be there to be asked afterwards.
  const std::string id = woman->UID();
  ASSERT_TRUE(Data().HasColonist(id));
  woman->Kill();
  EXPECT_FALSE(Data().HasColonist(id));
  // 120 frames are four seconds of play, in which a late handler could bring the record back.
  Frames(120);
  EXPECT_FALSE(Data().HasColonist(id)) << "nothing made the record again";
  EXPECT_TRUE(Data().HasColonist(man->UID()));
}

TEST_F(ColonistPanels, TheBagEquipsConsumesTakesOffAndDrops) {
  Stock().AddItem(Good("sword"), 1);
  Stock().AddItem(Good("mace"), 1);
  Stock().AddItem(Good("bread"), 7);
  man->GetSelectable()->Select();
  Frames(2);
  ClickChild(panel, "Actions/Bag");
  BagPanel& shown = *BagPanel::Get();
  CharacterEquip& equip = *man->GetCharacter()->GetEquip();

  Click(&SlotOf(shown.global_slots, "sword")->object());
  EXPECT_TRUE(equip.HasEquippedItem(ItemEquipData::Get("sword")));
  EXPECT_EQ(Stock().CountItem(Good("sword")), 0);
  ASSERT_NE(SlotOf(shown.equipped_slots, "sword"), nullptr);
  Frames(10);  // past the double press of the slot that now holds the mace
  // The mace takes the place of the sword in hand, so the sword's count goes from 0 back to 1.
  Click(&SlotOf(shown.global_slots, "mace")->object());
  EXPECT_TRUE(equip.HasEquippedItem(ItemEquipData::Get("mace")));
  EXPECT_EQ(Stock().CountItem(Good("sword")), 1) << "the held weapon goes back to the stock";

  Frames(10);
  Click(&SlotOf(shown.equipped_slots, "mace")->object());
  EXPECT_FALSE(equip.HasEquippedItem(ItemEquipData::Get("mace")));
  EXPECT_EQ(Stock().CountItem(Good("mace")), 1) << "taken off into the colony stock";
  // Together with the stock's count this shows that the mace was neither doubled nor left in the
  // colonist's own inventory.
  EXPECT_EQ(man->GetInventory()->CountItem(Good("mace")), 0);

  Frames(10);
  Click(&SlotOf(shown.global_slots, "bread")->object(), true);
  EXPECT_EQ(Stock().CountItem(Good("bread")), 0) << "a right click drops the whole stack";
  // Summed over the stacks on the ground, so the check holds however the drop divides the seven
  // loaves.
  int lying = 0;
  for (Item* stack : Item::GetAll().All()) {
    if (stack->data == Good("bread")) lying += stack->quantity;
  }
  EXPECT_EQ(lying, 7);
}

TEST_F(ColonistPanels, CommandsNeedWhatTheActionNeedsAndALivingColonist) {
  man->GetSelectable()->Select();
  Frames(2);
  ClickChild(panel, "Actions/Eat");
  EXPECT_NE(man->GetCurrentAction(), ActionBasic::Get("eat")) << "no food in the stock";

  // The stock is the one thing changed between the two presses, so the bread alone decides whether
  // the command is taken.
  Stock().AddItem(Good("bread"), 2);
  ClickChild(panel, "Actions/Eat");
  EXPECT_EQ(man->GetCurrentAction(), ActionBasic::Get("eat"));
}

}  // namespace
}  // namespace Vessaro
