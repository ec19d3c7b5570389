#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "ui/widgets/craft_slot.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "world/buildings/construction.h"
#include "world/housing/house.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/workshops/factory.h"

namespace Vessaro::Play {
namespace {

/// A building the colonists have just finished by the camp.
Construction* Finished(const char* id, glm::vec3 at) {
  Construction* site = Construction::Create(ConstructionData::Get(id), at);
  if (!site) return nullptr;
  site->OnPlaced();
  site->FinishProgress();
  return site;
}

/// Picks the building where the default camera shows it, as a player does.
bool ClickOn(PlayDriver& play, const Construction& building) {
  auto at = play.PointerOn(building.object().transform().position() + glm::vec3(0, 2, 0));
  return at && play.ClickAt(at->x, at->y);
}

/// Picks the product of that id among the icons of the workshop's panel.
bool ChooseProduct(PlayDriver& play, std::string_view id) {
  for (int slot = 0; slot < 10; ++slot) {
    const std::string name = "FactoryPanel/Products/Product" + std::to_string(slot);
    Engine::SceneObject* cell = play.Find(name);
    const auto* product = cell ? cell->GetComponent<CraftSlot>() : nullptr;
    if (product && product->GetItem() && product->GetItem()->id == id) return play.Click(name);
  }
  return false;
}

/// One long frame at the clock's own speed. A player at the screen touches a key now and then;
/// a colony left alone pines.
void PlayOn(PlayDriver& play, int frame) {
  play.app().Frame(0.1f, frame % 300 == 0);
  if (frame % 200 == 0) play.Press(Engine::Key::LeftShift);
}

/// The colonists at work on the target.
std::set<const Colonist*> WorkingOn(const Interactable* target) {
  std::set<const Colonist*> found;
  for (Colonist* colonist : Colonist::GetAll().Snapshot()) {
    const Character* character = colonist->GetCharacter();
    if (character && character->GetTarget() == target) found.insert(colonist);
  }
  return found;
}

// The oven takes three loaves at a time: a batch of six game hours of the baker's work, for
// which the three measures of flour are taken only when it is done, and six loaves come out.
TEST(ProductionPlay, ABatchOfThreeLoavesIsPaidAtItsEndAndYieldsSix) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  TechManager::Get()->CompleteTech(TechData::Get("tech_baking"));
  Construction* bakery = Finished("bakery", glm::vec3(20, 3.4f, -8));
  ASSERT_NE(bakery, nullptr);
  Inventory* stock = Inventory::GetGlobal();
  const ItemData* flour = ItemData::Get("flour");
  const ItemData* bread = ItemData::Get("bread");
  stock->AddItem(flour, 5 - stock->CountItem(flour));
  play.Seconds(0.5f);

  ASSERT_TRUE(ClickOn(play, *bakery));
  play.Seconds(0.3f);
  ASSERT_NE(play.Find("FactoryPanel"), nullptr);
  ASSERT_TRUE(ChooseProduct(play, "bread"));
  Factory* oven = bakery->object().GetComponent<Factory>();
  ASSERT_EQ(oven->GetSelected(), bread);
  EXPECT_FLOAT_EQ(oven->GetProgressMax(), 6) << "three loaves of two hours each";
  EXPECT_EQ(play.Text("FactoryPanel/Workers/Selector/Value/Text"), "1");

  // Played on at the clock's own speed: the baker comes and works the batch through, alone.
  const Interactable* door = bakery->object().GetComponent<Interactable>();
  const Inventory* shelf = bakery->object().GetComponent<Inventory>();
  std::set<const Colonist*> bakers;
  bool halfway_seen = false;
  for (int frame = 0; frame < 3000 && shelf->CountItem(bread) == 0; ++frame) {
    play.app().Frame(0.1f, frame % 100 == 0);
    const auto working = WorkingOn(door);
    bakers.insert(working.begin(), working.end());
    if (!halfway_seen && oven->GetProgress() > 3) {
      halfway_seen = true;
      EXPECT_EQ(stock->CountItem(flour), 5) << "nothing is paid before the batch is done";
      EXPECT_EQ(shelf->CountItem(bread), 0);
      EXPECT_EQ(working.size(), 1u) << "the baker is at the oven halfway through";
    }
  }
  EXPECT_TRUE(halfway_seen);
  EXPECT_EQ(stock->CountItem(flour), 2) << "three measures paid at the end";
  EXPECT_EQ(shelf->CountItem(bread), 6) << "a batch of three loaves of a food yields six";
  EXPECT_FLOAT_EQ(oven->GetProgress(), 0);
  EXPECT_EQ(bakers.size(), 1u) << "one baker worked the whole batch";
  play.Seconds(0.6f);
  EXPECT_EQ(play.Text("FactoryPanel/Current/Quantity"), "6");
}

// A house takes in settlers of its own accord while it has room: from ten people under three
// houses' twelve places, two come, and there it stops with the batch held where it stands.
TEST(ProductionPlay, AHouseTakesInSettlersUpToTheHousingCap) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Construction* home = Finished("house", glm::vec3(20, 3.4f, -8));
  ASSERT_NE(home, nullptr);
  ASSERT_NE(Finished("house", glm::vec3(-10, 3.4f, 12)), nullptr);
  ASSERT_NE(Finished("house", glm::vec3(-16, 3.4f, 18)), nullptr);
  ASSERT_EQ(House::CountMaxPopulation(), 12);
  const int people = Colonist::CountPopulation();
  ASSERT_LT(people, 12);
  Inventory* stock = Inventory::GetGlobal();
  stock->AddItem(ItemData::Get("bread"), 100);
  stock->AddItem(ItemData::Get("coin"), 100);
  play.Seconds(0.5f);

  ASSERT_TRUE(ClickOn(play, *home));
  play.Seconds(0.6f);
  ASSERT_NE(play.Find("FactoryPanel"), nullptr) << "a house's panel offers its settlers";
  EXPECT_EQ(play.Text("FactoryPanel/Population"), std::to_string(people) + " / 12");
  EXPECT_EQ(play.Find("FactoryPanel/Workers/Selector"), nullptr) << "a house needs no workers";
  ASSERT_TRUE(ChooseProduct(play, "man"));
  Factory* hearth = home->object().GetComponent<Factory>();
  ASSERT_NE(hearth, nullptr);

  auto settled = [&] { return Colonist::CountPopulation() >= 12; };
  for (int frame = 0; frame < 20000 && !settled(); ++frame) PlayOn(play, frame);
  ASSERT_EQ(Colonist::CountPopulation(), 12) << "settlers came while there was room";
  // Full: the next settler waits, and so does the house's work on him.
  for (int frame = 0; frame < 400; ++frame) PlayOn(play, frame);
  const float held = hearth->GetProgress();
  for (int frame = 0; frame < 1500; ++frame) PlayOn(play, frame);
  EXPECT_EQ(Colonist::CountPopulation(), 12) << "no settler beyond the houses' places";
  EXPECT_FLOAT_EQ(hearth->GetProgress(), held);
  EXPECT_EQ(play.Text("FactoryPanel/Population"), "12 / 12");
  EXPECT_EQ(play.Text("FactoryPanel/Current/Warning"), "Population limit reached");
}

}  // namespace
}  // namespace Vessaro::Play
