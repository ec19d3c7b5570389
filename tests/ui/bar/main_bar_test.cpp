#include "ui/bar/main_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/input/view_fixture.h"
#include "core/save/save_quest_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "ui/bar/hud_counters.h"
#include "ui/register_types.h"
#include "ui/root/select_panel.h"
#include "ui/root/the_ui.h"
#include "ui/widgets/craft_slot.h"
#include "units/soldiers/barrack.h"
#include "world/inventory/inventory.h"
#include "world/quests/quest_data.h"
#include "world/selection/selectable.h"

namespace Vessaro {
namespace {

// A panel with no behaviour beyond that of UIPanel. The number only makes each instance a separate
// type, so that three names can each be registered with a type of their own.
template <int N>
class StandIn : public UIPanel {
 public:
  static void Describe(Engine::Schema<StandIn>& schema) { schema.template Base<UIPanel>(); }
};

/// Puts a list of definitions back as it was when the test ends.
template <typename T>
class Restore {
 public:
  // Only takes a copy: the list keeps its contents until the test replaces them. Declare the guard
  // after the definitions that go into the list, since locals are destroyed in reverse order and
  // the list must drop its pointers before those definitions are gone.
  explicit Restore(T& list) : list_(list), saved_(list) {}
  ~Restore() { list_ = saved_; }

 private:
  T& list_;
  T saved_;
};

/// The bottom bar and the HUD counters over a colony view, with stand-ins for the panels the bar
/// opens.
class BottomBarTest : public ColonyView {
 protected:
  void SetUp() override {
    auto& types = Engine::TypeRegistry::Global();
    types.Register<StandIn<0>>("TechPanel");
    types.Register<StandIn<1>>("WorkPanel");
    types.Register<StandIn<2>>("PauseMenu");
    ColonyView::SetUp();
    canvas = panel->parent();
    ui_root = canvas->AddComponent<TheUI>();
    tech = Add<StandIn<0>>("TechPanel");
    work = Add<StandIn<1>>("WorkPanel");
    pause_menu = Add<StandIn<2>>("PauseMenu");
    description = Add<SelectPanel>("Description");
    bar = Add<MainBar>("MainBar");
    bar->unselect_btn = world.scene().CreateObject("Unselect", &bar->object());
    Frame();
  }
  void TearDown() override {
    // The function is static and the tests give it lambdas that refer to their local cities, so it
    // must be cleared before another test could call it.
    MainBar::home_city = nullptr;
    RegisterGameTypes();
    ColonyView::TearDown();
  }

  // Creates an object under the given parent, or under the canvas when none is given. The
  // transform and the canvas group are added before the component itself, so that they are already
  // there when it arrives.
  template <typename T>
  T* Add(std::string name, Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject* object =
        world.scene().CreateObject(std::move(name), parent ? parent : canvas);
    object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Engine::CanvasGroup>();
    return object->AddComponent<T>();
  }

  /// A strip's grid and an inactive cell template holding a craft slot.
  void MakeStrip(Engine::Handle<Engine::SceneObject>& grid,
                 Engine::Handle<Engine::SceneObject>& icon_template, Engine::SceneObject* owner) {
    grid = world.scene().CreateObject("Grid", owner);
    Engine::SceneObject* cell = world.scene().CreateObject("Cell", grid.Get());
    cell->AddComponent<Engine::RectTransform>();
    cell->AddComponent<CraftSlot>();
    icon_template = cell;
  }

  // All set by SetUp, and they point into the fixture's scene, so they are good only while a test
  // runs.
  Engine::SceneObject* canvas = nullptr;
  TheUI* ui_root = nullptr;
  UIPanel* tech = nullptr;
  UIPanel* work = nullptr;
  UIPanel* pause_menu = nullptr;
  SelectPanel* description = nullptr;
  MainBar* bar = nullptr;
};

TEST_F(BottomBarTest, ItsButtonsCloseTheManagementPanelsFirstButNotThePauseMenu) {
  work->Show(true);
  pause_menu->Show(true);
  description->Show(true);
  // Set by hand so that the reset to None can be seen.
  ui_root->now_bottom_bar = BottomBar::Work;
  bar->OnClickTech();
  EXPECT_TRUE(tech->IsVisible());
  EXPECT_FALSE(work->IsVisible());
  EXPECT_TRUE(pause_menu->IsVisible());
  EXPECT_TRUE(description->IsVisible());
  EXPECT_EQ(ui_root->now_bottom_bar, BottomBar::None);

  // The click first closes the management panels, the technology panel among them, and then
  // toggles it. The toggle finds it hidden and opens it, so a second click does not close it.
  bar->OnClickTech();
  EXPECT_TRUE(tech->IsVisible()) << "hidden, then toggled open again";
  ui_root->now_bottom_bar = BottomBar::Tech;
  // The pause menu has been open since the start of the test and is not closed with the management
  // panels, so this first click hides it and the next one shows it.
  bar->OnClickSave();
  EXPECT_FALSE(pause_menu->IsVisible()) << "the menu button toggles the menu";
  EXPECT_FALSE(tech->IsVisible()) << "after closing the management panels";
  EXPECT_EQ(ui_root->now_bottom_bar, BottomBar::None);
  bar->OnClickSave();
  EXPECT_TRUE(pause_menu->IsVisible());
  bar->OnClickWork();
  EXPECT_TRUE(work->IsVisible());
  EXPECT_FALSE(tech->IsVisible());
}

TEST_F(BottomBarTest, TheHomeCityButtonLooksAtTheKnownCitiesOnly) {
  CityData damascus, aleppo;
  damascus.id = "damascus";
  aleppo.id = "aleppo";
  const glm::vec3 start = camera->GetTargetPos();

  bar->OnClickMainCity();
  EXPECT_EQ(camera->GetTargetPos(), start) << "no home city yet: the view stays";

  // A home city that the camera has no place for leaves the view alone, just as having no home
  // city does.
  MainBar::home_city = [&] { return &aleppo; };
  bar->OnClickMainCity();
  EXPECT_EQ(camera->GetTargetPos(), start);

  MainBar::home_city = [&] { return &damascus; };
  work->Show(true);
  bar->OnClickMainCity();
  EXPECT_FALSE(work->IsVisible());
  const glm::vec3 target = camera->GetTargetPos();
  // Makes sure the camera began more than one unit from the expected place. Otherwise the two
  // checks below could pass without any move.
  ASSERT_GT(glm::distance(start, glm::vec3(0, 0, 5)), 1) << "the fixture starts elsewhere";
  EXPECT_NEAR(target.x, 0, 1e-3f) << "just before the headquarters";
  EXPECT_NEAR(target.z, 5, 1e-3f);
}

TEST_F(BottomBarTest, TheClearButtonShowsWhileSomethingIsSelected) {
  Selectable* well = world.CreateObject("Well")->AddComponent<Selectable>();
  Frame();
  EXPECT_FALSE(bar->unselect_btn->activeSelf());
  well->Select();
  Frame();
  EXPECT_TRUE(bar->unselect_btn->activeSelf());
  description->ShowSelectable(well);
  // The selection and the description go at once, while the button itself disappears only with the
  // next frame.
  bar->OnClickUnselect();
  EXPECT_FALSE(well->IsSelected());
  EXPECT_FALSE(description->IsVisible());
  Frame();
  EXPECT_FALSE(bar->unselect_btn->activeSelf());
}

TEST_F(BottomBarTest, TheStockStripShowsTheMostImportantItemsFirstAndReusesItsIcons) {
  ItemData bread, gold, wool;
  bread.id = "bread";
  bread.priority = 5;
  gold.id = "gold";
  gold.priority = 9;
  wool.id = "wool";
  wool.priority = 1;
  Restore items(ItemData::ilist);
  ItemData::ilist = {&bread, &gold, &wool};
  auto* stock = world.CreateObject("Stock")->AddComponent<Inventory>();
  auto* strip = Add<InventoryUI>("Strip");
  MakeStrip(strip->grid, strip->icon_template, &strip->object());
  Frame();
  // Added in the order wool, bread, gold, which is not the order expected, so the result must come
  // from the priorities: 9, 5 and 1 give gold, bread, wool.
  stock->AddItem(&wool, 3);
  stock->AddItem(&bread, 4);
  stock->AddItem(&gold, 2);
  Frame();
  ASSERT_EQ(strip->icon_list.size(), 3u);
  std::vector<const CraftData*> shown;
  for (const auto& icon : strip->icon_list) shown.push_back(icon->GetItem());
  EXPECT_EQ(shown, (std::vector<const CraftData*>{&gold, &bread, &wool}));

  // 4 - 4 leaves no bread, so two items remain for three icons. Gold and wool take the first two
  // and the icon at index 2 is left over.
  stock->AddItem(&bread, -4);
  Frame();
  Frame();
  EXPECT_EQ(strip->icon_list.size(), 3u) << "icons are kept";
  EXPECT_FALSE(strip->icon_list[2]->object().activeSelf()) << "the spare one is hidden";
}

TEST_F(BottomBarTest, TheArmyStripPutsTheColonistsFirstThenTheKindsBySortOrder) {
  CraftData colonist;
  ItemData archer, rider;
  archer.sort_order = 7;
  rider.sort_order = 3;
  archer.id = "archer";
  rider.id = "rider";
  Restore items(ItemData::ilist);
  // The archer comes first both here and in the army, so only the sort orders, 3 for the rider and
  // 7 for the archer, can put the rider ahead.
  ItemData::ilist = {&archer, &rider};
  auto* army = world.CreateObject("Army")->AddComponent<BarrackInventory>();
  army->AddItem(&archer, 4);
  army->AddItem(&rider, 2);
  auto* strip = Add<SoldiersUI>("Army");
  strip->colonist = &colonist;
  MakeStrip(strip->grid, strip->icon_template, &strip->object());
  Frame();
  Frame();
  ASSERT_GE(strip->icon_list.size(), 3u);
  EXPECT_EQ(strip->icon_list[0]->GetItem(), &colonist);
  EXPECT_EQ(strip->icon_list[1]->GetItem(), &rider);
  EXPECT_EQ(strip->icon_list[2]->GetItem(), &archer);
}

TEST_F(BottomBarTest, TheQuestListShowsTheHighestOrdersItHasLinesFor) {
  // Sized once at the start, because the static list holds pointers to the elements and a vector
  // that grew could move them.
  std::vector<QuestData> quests(6);
  Restore defined(QuestData::quest_list);
  QuestData::quest_list.clear();
  for (int i = 0; i < 6; ++i) {
    quests[i].quest_id = "q" + std::to_string(i);
    quests[i].title = quests[i].quest_id;
    quests[i].sort_order = i;
    QuestData::quest_list.push_back(&quests[i]);
  }
  auto* list = Add<QuestUI>("Quests");
  list->title = Add<Engine::Label>("Title", &list->object());
  // Five lines for six quests, so one quest has to be left out.
  for (int i = 0; i < 5; ++i) {
    auto* line = Add<QuestLine>("Line" + std::to_string(i), &list->object());
    line->title = Add<Engine::Label>("Title", &line->object());
    list->quest_lines.emplace_back(line);
  }
  Frame();
  list->RefreshQuest();
  EXPECT_FALSE(list->title->enabled()) << "no active quest";

  // With status 1 all six count as active. The orders run from 5 down to 1 over the five lines,
  // and q0, the lowest, finds no room.
  for (int i = 0; i < 6; ++i) SaveQuestData::Get()->quests_status.Set(quests[i].quest_id, 1);
  list->RefreshQuest();
  EXPECT_TRUE(list->title->enabled());
  std::vector<std::string> shown;
  for (const auto& line : list->quest_lines) {
    if (line->object().activeSelf()) shown.push_back(line->title->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"q5", "q4", "q3", "q2", "q1"}));
}

}  // namespace
}  // namespace Vessaro
