/*
 * Opens the army overview over recruited soldiers and checks its lines, its treatment of the
 * wounded and the note of an empty army. Two content databases are in use, the shipped one for the
 * panel and the fixture's for the units. Tests start the scene and recruit first, then open the
 * screen and compare its lines as plain strings.
 */
#include "ui/economy/soldier_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/label.h"
#include "engine/widgets/widgets.h"
#include "units/soldiers/soldier_scene.h"

namespace Vessaro {
namespace {

/// The shipped army overview over the soldier fixture's kinds.
class SoldierScreen : public SoldierTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(theme_.Load(VESSARO_SOURCE_DIR "/content"));
    Engine::Theme::SetCurrent(&theme_);
    // The panels come from the game's content, the soldiers from the fixture's, which is made
    // last so that templates named by the units are looked up there.
    shipped_ = std::make_unique<Engine::ContentDatabase>(VESSARO_SOURCE_DIR "/content");
    SoldierTest::SetUp();
  }
  // Undoes SetUp in reverse: the fixture goes while the shipped content and the theme still exist,
  // and the current theme is cleared before theme_ itself is destroyed.
  void TearDown() override {
    SoldierTest::TearDown();
    shipped_.reset();
    Engine::Theme::SetCurrent(nullptr);
  }

  SoldierPanel* OpenScreen() {
    Engine::SceneObject* canvas = world_->scene().CreateObject("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    auto* panel =
        shipped_->Instantiate("ui/economy/soldier_panel", *canvas)->GetComponent<SoldierPanel>();
    // Gives the new panel a frame of its own before it is shown.
    world_->Step(0.1f);
    panel->Show(true);
    return panel;
  }
  // Joins title, quantity and the active cost slots of each active line. A hidden cost leaves no
  // gap, so lines differ in length: "archer 3 10 180" has two costs, "horseman 2 25 160 20" has
  // three.
  static std::vector<std::string> Lines(SoldierPanel& panel) {
    std::vector<std::string> shown;
    for (auto& line : panel.lines) {
      if (!line->object().activeSelf()) continue;
      std::string text = line->title->text() + " " + line->Quantity->text();
      for (auto& cost : line->costSlots) {
        if (cost->object().activeSelf()) text += " " + cost->Quantity->text();
      }
      shown.push_back(text);
    }
    return shown;
  }

  Engine::Theme theme_;
  std::unique_ptr<Engine::ContentDatabase> shipped_;
};

TEST_F(SoldierScreen, KindsWithTheirUpkeepAndTreatingTheWounded) {
  starting_items = {{Good("bread"), 2}, {Good("dates"), 1}};
  Start();
  Good("soldier")->sort_order = 5;  // the total line takes its place by its sort order
  Good("horseman")->sort_order = 9;
  Good("archer")->sort_order = 1;
  std::vector<Soldier*> archers;
  archers.reserve(3);
  for (int i = 0; i < 3; ++i) archers.push_back(Recruit("archer", glm::vec3(i, 0, 0)));
  Recruit("horseman", glm::vec3(0, 0, 4));
  Recruit("horseman", glm::vec3(2, 0, 4));
  world_->Step(0.1f);
  Good("archer")->trade_cost = 35;
  Good("horseman")->trade_cost = 100;

  SoldierPanel* panel = OpenScreen();
  // Sort orders 1, 5 and 9 put the total between the two kinds, and it counts 3 archers and 2
  // horsemen.
  EXPECT_EQ(Lines(*panel),
            (std::vector<std::string>{"archer 3 10 180", "Soldiers 5", "horseman 2 25 160 20"}));

  // Only the wounded eat, each once, the item that heals most.
  dynamic_cast<ItemUseData*>(Good("bread"))->health = 20;
  dynamic_cast<ItemUseData*>(Good("dates"))->health = 30;
  panel->health_food_group = GroupData::GetGroupData("food");
  archers[0]->GetAttributes()->SetAttribute(AttributeType::Health, 40);
  archers[2]->GetAttributes()->SetAttribute(AttributeType::Health, 40);
  // The first archer takes the one portion of dates, worth 30, and goes from 40 to 70. The third
  // is left with bread, worth 20, and reaches 60. The unhurt second takes nothing, so one of the
  // two loaves remains.
  panel->OnClickCureAll();
  EXPECT_EQ(Held("dates"), 0);
  EXPECT_EQ(Held("bread"), 1);
  EXPECT_FLOAT_EQ(archers[0]->GetAttributes()->GetAttributeValue(AttributeType::Health), 70);
  EXPECT_FLOAT_EQ(archers[1]->GetAttributes()->GetAttributeValue(AttributeType::Health),
                  archers[1]->GetAttributes()->GetAttributeMax(AttributeType::Health));
  EXPECT_FLOAT_EQ(archers[2]->GetAttributes()->GetAttributeValue(AttributeType::Health), 60);

  // A kind that has no soldiers left leaves no line.
  for (Soldier* archer : archers) archer->object().Destroy();
  world_->Step(0.1f);
  // Longer than a second, which gives the open panel time to redraw by itself after the archers
  // are gone.
  world_->Step(1.1f);
  EXPECT_EQ(Lines(*panel), (std::vector<std::string>{"Soldiers 2", "horseman 2 25 160 20"}));
}

TEST_F(SoldierScreen, AnEmptyArmySaysWhereSoldiersComeFrom) {
  Start();
  SoldierPanel* panel = OpenScreen();
  ASSERT_NE(panel->empty_note.Get(), nullptr);
  EXPECT_TRUE(Lines(*panel).empty());
  EXPECT_TRUE(panel->empty_note->activeSelf());

  Recruit("archer", glm::vec3(0));
  world_->Step(0.1f);
  // Asked for directly, so the check does not hang on the panel's own timing.
  panel->RefreshPanel();
  EXPECT_FALSE(Lines(*panel).empty());
  EXPECT_FALSE(panel->empty_note->activeSelf()) << "the note stays over the soldiers' lines";
}

}  // namespace
}  // namespace Vessaro
