#include "ui/root/the_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/input/view_fixture.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/framework/ui_panel.h"
#include "ui/register_types.h"
#include "ui/root/select_panel.h"
#include "ui/root/tab_filter.h"
#include "ui/root/toast_animation.h"
#include "world/selection/selectable.h"

namespace Vessaro {
namespace {

/// A stand-in for a panel of another screen, registered under that panel's name for the test.
template <int N>
class StandInPanel : public UIPanel {
 public:
  static void Describe(Engine::Schema<StandInPanel>& schema) { schema.template Base<UIPanel>(); }
};

/// A description panel whose priority and showable answer the test chooses.
class ChoicePanel : public SelectPanel {
 public:
  int priority = 0;
  bool showable = true;
  static void Describe(Engine::Schema<ChoicePanel>& schema) { schema.Base<SelectPanel>(); }
  // Reads the field at each call, so a test may set the priority after the panel is on the canvas.
  int GetPriority() override { return priority; }
  bool IsShowable(Selectable*) override { return showable; }
};

/// The canvas root over a colony view, with stand-ins for the panels the pause key reaches.
class CanvasRoot : public ColonyView {
 protected:
  // The names are registered before the panels are added to the canvas.
  void SetUp() override {
    auto& types = Engine::TypeRegistry::Global();
    types.Register<StandInPanel<0>>("PauseMenu");
    types.Register<StandInPanel<1>>("WorkPanel");
    types.Register<StandInPanel<2>>("EconomyPanel");
    types.Register<StandInPanel<3>>("TechPanel");
    types.Register<StandInPanel<4>>("EquipmentPanel");
    types.Register<StandInPanel<5>>("SoldierPanel");
    types.Register<StandInPanel<6>>("MapPanel");
    types.Register<StandInPanel<7>>("HistoryPanel");
    types.Register<StandInPanel<8>>("CheatPanel");
    types.Register<ChoicePanel>("ChoicePanel");
    ColonyView::SetUp();
    Engine::SceneObject* canvas = panel->parent();
    ui_root = canvas->AddComponent<TheUI>();
    pause_menu = Add<StandInPanel<0>>(canvas, "PauseMenu");
    // The order matches the tabs array in the bottom bar test, which pairs panel i with tab i; a
    // change to one needs the same change in the other.
    tab_panels = {Add<StandInPanel<1>>(canvas, "Work"),    Add<StandInPanel<2>>(canvas, "Eco"),
                  Add<StandInPanel<3>>(canvas, "Tech"),    Add<StandInPanel<4>>(canvas, "Equip"),
                  Add<StandInPanel<5>>(canvas, "Soldier"), Add<StandInPanel<6>>(canvas, "Map"),
                  Add<StandInPanel<7>>(canvas, "History"), Add<StandInPanel<8>>(canvas, "Cheat")};
    Frame();
  }
  void TearDown() override {
    // Give the names back to the game's own panels.
    RegisterGameTypes();
    ColonyView::TearDown();
  }

  // The transform and the canvas group go on first, so they are already there when T is added.
  template <typename T>
  T* Add(Engine::SceneObject* parent, std::string name) {
    Engine::SceneObject* object = world.scene().CreateObject(std::move(name), parent);
    object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Engine::CanvasGroup>();
    return object->AddComponent<T>();
  }

  // One frame with the key down and one with it up. Without the release, a second call would look
  // like a key still held and not like a new press.
  void PressPause() {
    KeyFrame({Engine::Key::Escape}, true);
    KeyFrame({Engine::Key::Escape}, false);
  }

  Selectable* WorldObject(std::string name) {
    return world.CreateObject(std::move(name))->AddComponent<Selectable>();
  }

  TheUI* ui_root = nullptr;
  UIPanel* pause_menu = nullptr;
  std::vector<UIPanel*> tab_panels;
};

TEST_F(CanvasRoot, PauseKeyFirstClosesTheOpenBottomBarPanelThenTogglesThePauseMenu) {
  UIPanel* work = tab_panels[0];
  // The panel is shown directly, so the root's record of the open tab has to be set by hand to
  // match.
  work->Show(true);
  ui_root->now_bottom_bar = BottomBar::Work;

  PressPause();
  EXPECT_FALSE(work->IsVisible());
  EXPECT_EQ(work->GetAlpha(), 0) << "closed at once, not faded";
  EXPECT_FALSE(pause_menu->IsVisible());
  EXPECT_EQ(ui_root->now_bottom_bar, BottomBar::None);

  PressPause();
  EXPECT_TRUE(pause_menu->IsVisible());
  PressPause();
  EXPECT_FALSE(pause_menu->IsVisible());
}

TEST_F(CanvasRoot, EachBottomBarTabClosesItsOwnPanelAndZoneOrBuildingOnlyReset) {
  const BottomBar tabs[] = {BottomBar::Work,    BottomBar::Resources, BottomBar::Tech,
                            BottomBar::Equip,   BottomBar::Soldier,   BottomBar::Map,
                            BottomBar::History, BottomBar::Cheat};
  for (std::size_t i = 0; i < std::size(tabs); ++i) {
    // Every panel is reopened in each round, so closing a wrong one shows as well: for the third
    // tab only index 2 may be hidden and the other seven must stay visible.
    for (UIPanel* each : tab_panels) each->Show(true);
    ui_root->now_bottom_bar = tabs[i];
    PressPause();
    for (std::size_t j = 0; j < tab_panels.size(); ++j) {
      EXPECT_EQ(tab_panels[j]->IsVisible(), j != i) << "tab " << static_cast<int>(tabs[i]);
    }
    EXPECT_FALSE(pause_menu->IsVisible());
  }
  // These two tabs have no panel to close, yet the press is used up by the reset and does not open
  // the pause menu.
  for (BottomBar tab : {BottomBar::Zone, BottomBar::Building}) {
    ui_root->now_bottom_bar = tab;
    PressPause();
    EXPECT_FALSE(pause_menu->IsVisible());
    EXPECT_EQ(ui_root->now_bottom_bar, BottomBar::None);
  }
}

TEST_F(CanvasRoot, PauseKeyToleratesACanvasWithoutThePanels) {
  // Both pointers dangle from here on and must not be used again in this test. The first press
  // meets the missing tech panel, the second the missing pause menu.
  pause_menu->object().DestroyImmediate();
  tab_panels[2]->object().DestroyImmediate();
  ui_root->now_bottom_bar = BottomBar::Tech;
  PressPause();
  PressPause();
  EXPECT_EQ(ui_root->now_bottom_bar, BottomBar::None);
  EXPECT_FALSE(ui_root->IsPanelOpened());
}

TEST_F(CanvasRoot, SelectingOneObjectOpensTheFirstShowablePanelOfTheHighestPriority) {
  Engine::SceneObject* canvas = panel->parent();
  auto* low = Add<ChoicePanel>(canvas, "Low");
  auto* hidden = Add<ChoicePanel>(canvas, "Hidden");
  auto* first = Add<ChoicePanel>(canvas, "First");
  auto* second = Add<ChoicePanel>(canvas, "Second");
  // Hidden has the highest priority but refuses to show, so 5 beats 2. The tie at 5 goes to First,
  // which was added to the canvas before Second.
  low->priority = 2;
  hidden->priority = 9;
  hidden->showable = false;
  first->priority = second->priority = 5;
  Selectable* well = WorldObject("Well");
  Selectable* house = WorldObject("House");
  Frame();

  well->Select();
  EXPECT_TRUE(first->IsVisible());
  EXPECT_EQ(first->select.Get(), well);
  EXPECT_FALSE(second->IsVisible() || low->IsVisible() || hidden->IsVisible());

  // Selecting adds to the selection, so the well stays selected and the count becomes two.
  house->Select();
  EXPECT_FALSE(first->IsVisible()) << "two objects selected: no description";

  // Clears the well too, so that the house is the only object selected next.
  Selectable::UnselectAll();
  house->Select();
  ASSERT_TRUE(first->IsVisible());
  house->Unselect();
  Frame();
  EXPECT_FALSE(first->IsVisible()) << "closes itself once its object is not selected";

  house->Select();
  // The house pointer is dead after this, so only the panel is looked at.
  house->object().DestroyImmediate();
  Frame();
  EXPECT_FALSE(first->IsVisible()) << "and once its object is gone";
}

TEST_F(CanvasRoot, TabsSelectOneOfTheirGroupAndLightTheirHighlightOnTheNextFrame) {
  Engine::SceneObject* canvas = panel->parent();
  GroupData food;
  // Each tab gets an inactive highlight, so an active one can only have been lit by the tab. The
  // button goes on before the tab, whose button field is used below without being set here.
  auto make_tab = [&](std::string name, std::string group, GroupData* filter) {
    Engine::SceneObject* object = world.scene().CreateObject(std::move(name), canvas);
    object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Engine::Button>();
    Engine::SceneObject* lit = world.scene().CreateObject("Lit", object);
    lit->SetActive(false);
    auto* tab = object->AddComponent<TabFilter>();
    tab->tab_group = std::move(group);
    tab->filter_group = filter;
    tab->highlight = lit;
    return tab;
  };
  TabFilter* all = make_tab("All", "build", nullptr);
  TabFilter* food_tab = make_tab("Food", "build", &food);
  // Shares its filter with the food tab but sits in another group, so it shows whether a selection
  // crosses groups.
  TabFilter* other = make_tab("Shop", "shop", &food);
  all->select_at_start = true;
  std::vector<GroupData*> heard;
  food_tab->onClick.Subscribe([&](TabFilter* tab) {
    // Asks for the group's selection inside the callback, so the recorded value proves the new tab
    // was already selected when listeners ran.
    heard.push_back(TabFilter::GetGroupSeleted("build"));
    EXPECT_EQ(tab, food_tab);
  });
  Frame();
  EXPECT_TRUE(all->selected);
  EXPECT_EQ(TabFilter::GetGroupSeleted("build"), nullptr) << "a tab without a group reads none";

  food_tab->button->Press();
  EXPECT_EQ(heard, std::vector<GroupData*>{&food}) << "selected before its listeners hear";
  EXPECT_FALSE(all->selected);
  EXPECT_FALSE(other->selected) << "other groups keep theirs";
  Frame();
  EXPECT_TRUE(food_tab->highlight->activeSelf());
  EXPECT_FALSE(all->highlight->activeSelf());

  // A null filter matches the tab that has none, here the All tab.
  TabFilter::Select("build", nullptr);
  EXPECT_TRUE(all->selected);
  EXPECT_FALSE(food_tab->selected);
  EXPECT_EQ(TabFilter::GetAll("build").size(), 2u);
  // A group without tabs also reads null, so this result alone does not tell an unknown group from
  // a selected tab without a filter.
  EXPECT_EQ(TabFilter::GetGroupSeleted("nothing"), nullptr);
}

TEST_F(CanvasRoot, AWarningPutsItsTextOnTheToastAndPlaysItFromTheStart) {
  Engine::SceneObject* canvas = panel->parent();
  Engine::SceneObject* toast = world.scene().CreateObject("Warning", canvas);
  toast->AddComponent<Engine::RectTransform>();
  auto* group = toast->AddComponent<Engine::CanvasGroup>();
  ui_root->warning = toast->AddComponent<ToastAnimation>();
  Engine::SceneObject* text = world.scene().CreateObject("Text", toast);
  text->AddComponent<Engine::RectTransform>();
  ui_root->warning_text = text->AddComponent<Engine::Label>();
  Frame();
  EXPECT_EQ(group->alpha, 0);

  ui_root->ShowWarning("Not enough wood");
  // The toast is opaque one second after the warning and partly faded at 3.5 seconds. The second
  // warning comes in mid-fade, so full alpha half a second later needs a restart, and by 4.5
  // seconds after it the toast is gone.
  Frames(1.0f);
  EXPECT_EQ(ui_root->warning_text->text(), "Not enough wood");
  EXPECT_EQ(group->alpha, 1);
  Frames(2.5f);
  EXPECT_LT(group->alpha, 1) << "fading out";
  ui_root->ShowWarning("Again");
  Frames(0.5f);
  EXPECT_EQ(group->alpha, 1) << "restarted";
  Frames(4);
  EXPECT_EQ(group->alpha, 0);

  // Without a toast there is nothing to play, but the text must still be set.
  ui_root->warning = nullptr;
  ui_root->ShowWarning("Text only");
  EXPECT_EQ(ui_root->warning_text->text(), "Text only");
}

}  // namespace
}  // namespace Vessaro
