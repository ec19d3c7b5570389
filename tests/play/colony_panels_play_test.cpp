/*
 * Drives a running colony through its widgets and keys, then compares what the panels show with
 * the game's own data. The tests start the Bagdad scene, skip when the driver cannot start, and
 * read the opening away before their first click. Grant puts goods into the stock through the
 * cheat panel, Held reads the stock itself and StripCount reads its display, so one grant can be
 * checked from both sides. Most clicks are followed by a short wait, since a panel is looked up
 * only after game time has passed. The steps inside a test build on each other and cannot be
 * reordered freely.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/save/save_records.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/text_field.h"
#include "play_driver.h"
#include "ui/economy/soldier_panel.h"
#include "ui/hud/message_panel.h"
#include "ui/widgets/craft_slot.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/equipment/character_equip.h"
#include "units/works/work_basic.h"
#include "units/works/works.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/selection/selectable.h"

namespace Vessaro::Play {
namespace {

// The looked-up item goes to CountItem unchecked, so callers pass ids that the definitions
// contain.
int Held(const char* id) { return Inventory::GetGlobal()->CountItem(ItemData::Get(id)); }

// Null unless exactly one object is selected and it carries a Colonist, so one of several selected
// is not mistaken for the idle button's choice.
Colonist* SelectedColonist() {
  const auto& selected = Selectable::GetAllSelected();
  if (selected.size() != 1 || !selected.front()) return nullptr;
  return selected.front()->object().GetComponent<Colonist>();
}

// A failed ASSERT leaves only this function: the failure is recorded, but the calling test runs
// on. The quantity is a string because it goes into a text field as it is.
void Grant(PlayDriver& play, const std::string& id, const std::string& quantity) {
  ASSERT_TRUE(play.Click("MainBar/Cheat"));
  play.Seconds(0.3f);
  // The text is set on the fields directly, without key events; the wait above lets the panel
  // appear before they are looked up.
  play.Find("CheatPanel/ItemId")->GetComponent<Engine::TextField>()->SetText(id);
  play.Find("CheatPanel/Quantity")->GetComponent<Engine::TextField>()->SetText(quantity);
  ASSERT_TRUE(play.Click("CheatPanel/Grant"));
  ASSERT_TRUE(play.Click("CheatPanel/Close"));
  play.Seconds(0.3f);
}

/// The quantity the stock strip shows in its cell for an item, or -1 without such a cell.
int StripCount(PlayDriver& play, const char* id) {
  Engine::SceneObject* grid = play.Find("StockStrip/Goods/Row");
  if (!grid) return -1;
  for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
    Engine::SceneObject* cell = grid->Child(i);
    auto* slot = cell->GetComponent<CraftSlot>();
    // The item is tested before its id is read, so an empty slot is passed over and never
    // dereferenced.
    if (!cell->activeSelf() || !slot || !slot->GetItem() || slot->GetItem()->id != id) continue;
    // A matching cell without a quantity label also gives -1. std::stoi throws when the text does
    // not begin with a number.
    return slot->quantity ? std::stoi(slot->quantity->text()) : -1;
  }
  return -1;
}

// A colonist through the idle button and its panel, the bag, the work panel and the keys, with
// the pointer only.
TEST(ColonyPanelsPlay, ColonistsTheirBagTheWorkPanelAndTheStockStrip) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  play.Seconds(1);

  // The starting stock is measured, not assumed: with 40 coin here, both the stock and the strip
  // must show 140 after the grant.
  const int coins = Held("coin");
  Grant(play, "coin", "100");
  EXPECT_EQ(Held("coin"), coins + 100);
  EXPECT_EQ(StripCount(play, "coin"), coins + 100) << "the stock strip follows";
  // The bag steps below need this sword, and the final count of 0 relies on it being the only one
  // in stock.
  Grant(play, "sword", "1");

  ASSERT_TRUE(play.Click("IdleButton"));
  play.Seconds(0.3f);
  Colonist* first = SelectedColonist();
  ASSERT_NE(first, nullptr) << "the idle button selects an idle colonist";
  ASSERT_NE(play.Find("ColonistPanel"), nullptr);
  EXPECT_EQ(play.Text("ColonistPanel/Title"), first->GetName());
  // regex_match must cover the whole text: "85 / 100" passes, while "85/100" and "85.5 / 100"
  // fail.
  EXPECT_TRUE(
      std::regex_match(play.Text("ColonistPanel/Needs/Need0/Value"), std::regex(R"(\d+ / 100)")))
      << play.Text("ColonistPanel/Needs/Need0/Value");
  // A second click has to move on to someone else, so the colony needs at least two idle colonists
  // at this point.
  ASSERT_TRUE(play.Click("IdleButton"));
  play.Seconds(0.3f);
  Colonist* second = SelectedColonist();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << "the next idle colonist";
  EXPECT_EQ(play.Text("ColonistPanel/Title"), second->GetName());

  // The bag: a left click on the sword in the colony stock puts it in the colonist's hand.
  ASSERT_TRUE(play.Click("ColonistPanel/Actions/Bag"));
  play.Seconds(0.3f);
  ASSERT_NE(play.Find("BagPanel"), nullptr);
  const ItemEquipData* sword = ItemEquipData::Get("sword");
  ASSERT_NE(sword, nullptr);
  bool clicked = false;
  // The sword's place in the stock is not fixed, so up to 36 slots are searched by the item they
  // hold. Missing slots are passed over, and the loop ends with the first click that succeeds.
  for (int i = 0; i < 36 && !clicked; ++i) {
    const std::string name = "BagPanel/Stock/Content/Slot" + std::to_string(i);
    Engine::SceneObject* cell = play.Find(name);
    auto* slot = cell ? cell->GetComponent<ItemSlot>() : nullptr;
    if (slot && slot->GetItem() == sword) clicked = play.Click(name);
  }
  ASSERT_TRUE(clicked) << "the sword is listed in the colony stock";
  play.Seconds(0.3f);
  EXPECT_TRUE(second->GetCharacter()->GetEquip()->HasEquippedItem(sword));
  // The sword is moved, not copied: the one granted has left the stock.
  EXPECT_EQ(Held("sword"), 0);

  // The work panel: switching harvest off for the first line stores it for that colonist.
  ASSERT_TRUE(play.Click("MainBar/Work"));
  play.Seconds(0.3f);
  ASSERT_NE(play.Find("WorkPanel"), nullptr);
  const std::string listed = play.Text("WorkPanel/Lines/Content/Line00/Name");
  Colonist* colonist = nullptr;
  // The panel's order is not assumed; the name on its first line leads back to the colonist. The
  // loop does not stop at a match, so with two of the same name the later one is taken.
  for (Colonist* each : Colonist::GetAll().All()) {
    if (each->GetName() == listed) colonist = each;
  }
  ASSERT_NE(colonist, nullptr) << listed;
  const WorkHarvest* harvest = WorkBasic::Get<WorkHarvest>();
  ASSERT_NE(harvest, nullptr);
  // Checked before the click as well, so that the result below shows a change and not a state that
  // was there already.
  EXPECT_TRUE(colonist->SData().IsActionEnabled(harvest->id));
  ASSERT_TRUE(play.Click("WorkPanel/Lines/Content/Line00/Harvest"));
  EXPECT_FALSE(colonist->SData().IsActionEnabled(harvest->id));

  // Each Escape may do one thing only, so the pause menu is checked for absence between the two
  // presses.
  play.Press(Engine::Key::Escape);
  play.Seconds(0.3f);
  EXPECT_EQ(play.Find("WorkPanel"), nullptr) << "Escape closes the work panel";
  EXPECT_EQ(play.Find("PauseMenu"), nullptr);
  play.Press(Engine::Key::Escape);
  play.Seconds(0.3f);
  EXPECT_NE(play.Find("PauseMenu"), nullptr) << "and then opens the pause menu";
}

// The overview panels read the colony as it stands: every listed good shows its workers out of
// all the colonists.
TEST(ColonyPanelsPlay, TheEconomyAndArmyOverviews) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  play.Seconds(1);

  ASSERT_TRUE(play.Click("MainBar/Resources"));
  play.Seconds(0.3f);
  ASSERT_NE(play.Find("EconomyPanel"), nullptr);
  const std::string population = std::to_string(Colonist::CountPopulation());
  Engine::SceneObject* lines = play.Find("EconomyPanel/List/Content");
  ASSERT_NE(lines, nullptr);
  int shown = 0;
  // With 12 colonists "3/12" passes and "3/120" fails. Hidden lines are skipped, and the count of
  // shown ones keeps an empty list from passing unnoticed.
  for (std::size_t i = 0; i < lines->ChildCount(); ++i) {
    Engine::SceneObject* line = lines->Child(i);
    if (!line->activeSelf()) continue;
    ++shown;
    const std::string workers = line->FindChild("Workers")->GetComponent<Engine::Label>()->text();
    EXPECT_TRUE(std::regex_match(workers, std::regex(R"(\d+/)" + population))) << workers;
  }
  EXPECT_GT(shown, 0) << "the starting stock is listed";

  ASSERT_TRUE(play.Click("MainBar/Soldier"));
  play.Seconds(0.3f);
  EXPECT_EQ(play.Find("EconomyPanel"), nullptr) << "one management panel at a time";
  Engine::SceneObject* army = play.Find("SoldierPanel");
  ASSERT_NE(army, nullptr);
  // The colony's one lancer, a cavalryman of trade cost 60: 60 / 8 coin, 80 food, 10 grain a day.
  std::string lancer;
  // The title, the quantity and the active cost slots are joined in slot order, so one comparison
  // covers them all. 60 / 8 is 7.5 and is shown as 7. If no line is titled Lancer, the string
  // stays empty and the comparison fails.
  for (SoldierLine* line : army->GetComponentsInChildren<SoldierLine>()) {
    if (!line->title || line->title->text() != "Lancer") continue;
    lancer = line->title->text() + " " + line->Quantity->text();
    for (const auto& cost : line->costSlots) {
      if (cost && cost->object().activeSelf()) lancer += " " + cost->Quantity->text();
    }
  }
  EXPECT_EQ(lancer, "Lancer 1 7 80 10");
}

// Rewarded films: one unlocks double speed for ten minutes, another finishes a research at once,
// which the feed then announces.
TEST(ColonyPanelsPlay, FilmsUnlockDoubleSpeedAndFinishAResearchThatTheFeedAnnounces) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  play.Seconds(1);

  play.Press(Engine::Key::Digit2);
  ASSERT_TRUE(play.Click("AdNotice/Confirm"));
  // Long enough for the film to end. The pattern below takes 10:00 or 09:40 to 09:59, so up to 20
  // s of the unlocked time may have run.
  play.Seconds(8);
  EXPECT_EQ(play.Text("Multiplier"), "X2");
  EXPECT_TRUE(std::regex_match(play.Text("Speed/X2/Remaining"), std::regex(R"((10:00|09:[45]\d))")))
      << "counting down from 600 s: " << play.Text("Speed/X2/Remaining");
  play.Press(Engine::Key::Digit3);
  ASSERT_TRUE(play.Click("AdNotice/Confirm"));
  play.Seconds(8);
  EXPECT_EQ(play.Text("Multiplier"), "X4");
  EXPECT_TRUE(std::regex_match(play.Text("Speed/X4/Remaining"), std::regex(R"((05:00|04:[45]\d))")))
      << "counting down from 300 s: " << play.Text("Speed/X4/Remaining");
  // Back to speed 1, so the waits below do not pass at four times the speed.
  ASSERT_TRUE(play.Click("X1"));

  Grant(play, "food_water", "20");
  // The feed keeps what it hears while it is open.
  ASSERT_TRUE(play.Click("MessagePanel/Toggle"));
  ASSERT_TRUE(play.Click("MainBar/Tech"));
  play.Seconds(0.3f);
  // The first basic slot has to be irrigation, since that is the technology checked after the
  // film.
  ASSERT_TRUE(play.Click("TechPanel/Basic/Grid/Slot00"));
  ASSERT_TRUE(play.Click("TechPanel/Desc/Research"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Text("TechPanel/Desc/Progress").back(), '%');
  ASSERT_TRUE(play.Click("TechPanel/Desc/Video"));
  play.Seconds(8);
  TechData* irrigation = TechData::Get("tech_irrigation");
  ASSERT_NE(irrigation, nullptr);
  EXPECT_TRUE(TechManager::Get()->IsTechCompleted(irrigation));

  MessagePanel* feed = MessagePanel::Get();
  ASSERT_NE(feed, nullptr);
  // An ASSERT, because front() below must not be called on an empty list.
  ASSERT_FALSE(feed->message_lines.empty());
  EXPECT_EQ(feed->message_lines.front()->message->text(), "Irrigation successfully developed !");
}

}  // namespace
}  // namespace Vessaro::Play
