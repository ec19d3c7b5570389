/*
 * Runs the work panel from its template with two colonists in the scene, checking the work
 * switches of each line, the command for all and the jump to a colonist. The lines are filled when
 * the panel opens, so a colonist lost later keeps a line until the next opening. Switches write
 * into the colonist's own saved data.
 */
#include "ui/work/work_panel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/save/save_data.h"
#include "core/save/save_records.h"
#include "ui/colonist/panel_scene.h"
#include "units/actions/action_basic.h"
#include "units/colonists/colonist.h"

namespace Vessaro {
namespace {

class WorkPanels : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    panel = AddPanel("ui/work/work_panel");
    first = Place("units/colonists/man", {0, 0, 0})->GetComponent<Colonist>();
    second = Place("units/colonists/woman", {4, 0, 0})->GetComponent<Colonist>();
    // The colonists get two frames to start before the panel opens and fills its lines from them.
    Frames(2);
    WorkPanel::Get()->Show(false);
    Frames(10);
  }
  Engine::SceneObject* Line(int index) {
    // The number is padded to two digits: index 1 gives Line01.
    return panel->FindChild(fmt::format("Lines/Content/Line{:02}", index));
  }

  Engine::SceneObject* panel = nullptr;
  Colonist* first = nullptr;
  Colonist* second = nullptr;
};

TEST_F(WorkPanels, ASwitchStoresEveryWorkFlagOfItsColonist) {
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(TheUI::Get()->now_bottom_bar, BottomBar::Work);
  EXPECT_EQ(Text(panel, "Lines/Content/Line00/Name/Text"), first->GetName());
  EXPECT_TRUE(Shown(Line(1)));
  EXPECT_FALSE(Shown(Line(2)));
  EXPECT_TRUE(Line(0)->FindChild("Harvest")->GetComponent<Engine::Toggle>()->isOn());

  // The switch was on, so this click turns harvesting off. The data stores what is disabled: 1 for
  // harvest, and an explicit 0 for the kinds of work still allowed.
  ClickChild(Line(0), "Harvest");
  const auto& flags = first->SData().disabled_actions;
  ASSERT_NE(flags.Find("harvest"), nullptr);
  EXPECT_EQ(*flags.Find("harvest"), 1);
  for (const char* allowed : {"fight", "build", "factory"}) {
    ASSERT_NE(flags.Find(allowed), nullptr) << allowed;
    EXPECT_EQ(*flags.Find(allowed), 0) << allowed;
  }
  EXPECT_TRUE(second->SData().disabled_actions.Find("harvest") == nullptr);

  // Shown again after the first colonist has gone, the second moves up with its own flags.
  first->object().Destroy();
  Frames(2);
  // Opening again refills the lines. The pointer to the first colonist is dead by now and must not
  // be used.
  WorkPanel::Get()->Show(false);
  Frames(2);
  EXPECT_EQ(Text(panel, "Lines/Content/Line00/Name/Text"), second->GetName());
  EXPECT_TRUE(Line(0)->FindChild("Harvest")->GetComponent<Engine::Toggle>()->isOn());
  EXPECT_FALSE(Shown(Line(1)));
}

TEST_F(WorkPanels, CommandsReachEveryListedLivingColonistAndAGoneOneIsIgnored) {
  ClickChild(panel, "EatAll");
  EXPECT_EQ(first->GetCurrentAction(), nullptr) << "no food in the stock";
  Stock().AddItem(Good("bread"), 4);
  ClickChild(panel, "EatAll");
  EXPECT_EQ(first->GetCurrentAction(), ActionBasic::Get("eat"));
  EXPECT_EQ(second->GetCurrentAction(), ActionBasic::Get("eat"));

  // The lines were filled at opening; a click on the line of a colonist gone since does nothing.
  second->object().Destroy();
  Frames(2);
  // This line still stands for the destroyed colonist, so the click must find that out, select
  // nothing and leave the panel open.
  ClickChild(Line(1), "Name");
  EXPECT_EQ(Selectable::GetSelectionCount(), 0);
  EXPECT_TRUE(Shown(panel));
  ClickChild(Line(0), "Name");
  EXPECT_TRUE(first->GetSelectable()->IsSelected());
  // The panel needs some frames to close, so it is checked only after ten.
  Frames(10);
  EXPECT_FALSE(Shown(panel)) << "going to a colonist closes the panel";
}

}  // namespace
}  // namespace Vessaro
