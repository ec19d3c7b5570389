/*
 * Tests the building catalogue and its information panel as the content files define them, loaded
 * from the source tree with their theme. The fixture replaces the static building list with four
 * buildings priced in one test item, then wires the panels to the wall tool and gives one building
 * the food tab's group. The tests go from the list to an icon, from the icon to the information
 * panel, and from there to the build button, changing the stock or the count of buildings on the
 * way to see how the widgets answer.
 */
#include "ui/build/build_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definitions/colony_queries.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/input/view_fixture.h"
#include "engine/content/database.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/bar/main_bar.h"
#include "ui/root/tab_filter.h"
#include "ui/root/the_ui.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"

namespace Vessaro {
namespace {

/// The shipped colony canvas over a colony view, with a catalogue of four test buildings and an
/// empty colony stock.
class BuildCatalogue : public ColonyView {
 protected:
  void SetUp() override {
    ASSERT_TRUE(theme.Load(VESSARO_SOURCE_DIR "/content"));
    // Made current before any part of the canvas is instantiated, so that the widgets find a theme
    // when they are built.
    Engine::Theme::SetCurrent(&theme);
    ColonyView::SetUp();
    // The list and the queries are shared by the whole process, so both are copied here and put
    // back in TearDown.
    saved_list = ConstructionData::const_list;
    saved_queries = ColonyQueries::Get();
    wood.id = "test_wood";
    wood.title = "Wood";
    Define(house, "house", nullptr, 5);
    Define(well, "well", nullptr, 2);
    Define(wall, "wall", nullptr, 1);
    Define(statue, "statue", nullptr, 1);
    // Stands third of four in the list, so leaving it out must also close the gap between the well
    // and the wall.
    statue.craftable = false;
    ConstructionData::const_list = {&house, &well, &statue, &wall};

    world.CreateObject("Stock")->AddComponent<Inventory>();
    // The catalogue's part of the colony canvas, in the canvas's order.
    canvas_root = panel->parent();
    canvas_root->AddComponent<TheUI>();
    for (const char* part :
         {"ui/bar/main_bar", "ui/build/build_panel", "ui/build/build_info_panel"}) {
      ASSERT_NE(content.Instantiate(part, *canvas_root), nullptr) << part;
    }
    // Kept apart from the loop above because the information panel needs a handle to it, which is
    // set below.
    wall_tool = content.Instantiate("ui/build/create_wall", *canvas_root);
    Frame();
    catalogue = BuildPanel::Get();
    info = BuildInfoPanel::Get();
    ASSERT_TRUE(catalogue && info);
    info->createWall = wall_tool;
    // The food tab's own group, as the catalogue's tabs carry it.
    ASSERT_NE(Tab("Food"), nullptr);
    well.groups = {Tab("Food")->filter_group};
  }
  // The list points at members of this fixture and a test may leave a query that refers to them,
  // so both go back before the fixture is destroyed. The theme is withdrawn last, once the view
  // that used it has been torn down.
  void TearDown() override {
    ConstructionData::const_list = saved_list;
    ColonyQueries::Get() = saved_queries;
    ColonyView::TearDown();
    Engine::Theme::SetCurrent(nullptr);
  }

  // Gives a building its id, also used as its title, and a price in wood. A null group leaves its
  // groups untouched. The well joins the food group later, when the tab exists.
  void Define(ConstructionData& building, const std::string& id, GroupData* group, int wood_cost) {
    building.id = id;
    building.title = id;
    if (group) building.groups = {group};
    building.craft_items = {ItemSet{&wood, wood_cost}};
  }

  /// The definitions the shown icons stand for, in order.
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    // Icons outlive a refill, so the list may hold spare ones. Those that are inactive or carry no
    // item are passed over.
    for (const auto& icon : catalogue->icon_list) {
      if (icon && icon->active && icon->GetItem()) ids.push_back(icon->GetItem()->id);
    }
    return ids;
  }
  // Null when no active icon shows the building, so callers check it before use unless the
  // building is sure to be listed.
  CraftSlot* IconOf(const ConstructionData& building) const {
    for (const auto& icon : catalogue->icon_list) {
      if (icon && icon->active && icon->GetItem() == &building) return icon.Get();
    }
    return nullptr;
  }
  TabFilter* Tab(std::string_view name) const {
    for (TabFilter* tab : TabFilter::GetAll("build")) {
      if (tab->object().name() == name) return tab;
    }
    return nullptr;
  }

  // Owned here while the engine has it as the current theme, which is why TearDown resets that to
  // null.
  Engine::Theme theme;
  Engine::ContentDatabase content{VESSARO_SOURCE_DIR "/content"};
  std::vector<ConstructionData*> saved_list;
  ColonyQueries saved_queries;
  ItemData wood;
  ConstructionData house, well, wall, statue;
  Engine::SceneObject* canvas_root = nullptr;
  Engine::SceneObject* wall_tool = nullptr;
  BuildPanel* catalogue = nullptr;
  BuildInfoPanel* info = nullptr;
};

TEST_F(BuildCatalogue, ListsCraftableBuildingsInOrderAndTheTabsFilterThem) {
  MainBar::Get()->OnClickBuild();
  Frame();
  EXPECT_TRUE(catalogue->IsVisible());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"house", "well", "wall"}));

  // The press filters the list at once, but the highlights follow only after a frame.
  Tab("Food")->button->Press();
  EXPECT_EQ(Listed(), std::vector<std::string>{"well"});
  Frame();
  EXPECT_TRUE(Tab("Food")->highlight->activeSelf());
  EXPECT_FALSE(Tab("All")->highlight->activeSelf());

  // Showing the catalogue again drops the food filter: the three craftable buildings are back and
  // the All tab is selected, with no frame needed.
  catalogue->Show(false);
  EXPECT_EQ(Listed().size(), 3u) << "opening again lists everything";
  EXPECT_TRUE(Tab("All")->selected);
}

TEST_F(BuildCatalogue, AnIconOpensItsBuildingWithCostsColouredByTheStock) {
  catalogue->Show(true);
  CraftSlot* icon = IconOf(house);
  ASSERT_NE(icon, nullptr);
  icon->Press(0);
  EXPECT_TRUE(info->IsVisible());
  EXPECT_EQ(info->building, &house);
  EXPECT_EQ(info->title->text(), "house");
  CraftSlot* cost = info->cost_slots[0].Get();
  EXPECT_EQ(cost->GetItem(), &wood);
  // The green channel is enough to tell the two colours apart: it is 0 in red and 1 in white. The
  // stock is empty here and the house costs 5 wood.
  EXPECT_EQ(cost->quantity->colour.g, 0) << "short: red";
  Frame();
  EXPECT_FALSE(info->build_button->interactable);

  // Exactly the price of the house, so holding just enough already counts as enough.
  Inventory::GetGlobal()->AddItem(&wood, 5);
  Frame();
  EXPECT_EQ(cost->quantity->colour.g, 1) << "white as soon as the stock holds it";
  EXPECT_TRUE(info->build_button->interactable);

  catalogue->Refresh();
  EXPECT_FALSE(info->IsVisible()) << "every refresh closes the information";
  // The second refresh in a row would add another listener if filling an icon subscribed anew each
  // time, and one press would then be answered more than once.
  catalogue->Refresh();
  EXPECT_EQ(icon->onClick.Count(), 1u) << "an icon listens once however often it is filled";
}

TEST_F(BuildCatalogue, ABuildingAtItsLimitIsDimmedRedAndCannotBeStarted) {
  house.build_limit = 2;
  // Reports two houses standing, which equals the limit of 2, and none of any other kind.
  ColonyQueries::Get().count_constructions = [&](const ConstructionData& kind) {
    return &kind == &house ? 2 : 0;
  };
  // 50 wood is far more than the 5 a house costs, so a refusal can come only from the limit.
  Inventory::GetGlobal()->AddItem(&wood, 50);
  catalogue->Show(true);
  CraftSlot* icon = IconOf(house);
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->IsValid());
  EXPECT_EQ(icon->icon->colour.g, 0) << "tinted red";
  EXPECT_TRUE(IconOf(well)->IsValid());
  EXPECT_EQ(IconOf(well)->icon->colour.g, 1);

  info->ShowBuilding(&house);
  Frame();
  EXPECT_FALSE(info->build_button->interactable);
  // Called directly, past the disabled button, so the handler has to check the limit for itself.
  // The panel staying open shows that it did not start.
  info->OnClickBuild();
  EXPECT_TRUE(info->IsVisible()) << "nothing happens";
}

TEST_F(BuildCatalogue, BuildingCloseBothPanelsAndAWallArmsTheWallTool) {
  Inventory::GetGlobal()->AddItem(&wood, 50);
  catalogue->Show(true);
  info->ShowBuilding(&wall);
  Engine::SceneObject* tool = info->createWall.Get();
  ASSERT_NE(tool, nullptr);
  EXPECT_FALSE(tool->activeSelf());
  info->OnClickBuild();
  EXPECT_TRUE(tool->activeSelf());
  EXPECT_FALSE(catalogue->IsVisible());
  EXPECT_FALSE(info->IsVisible());
  // The wall costs 1 wood, yet all 50 are still there after the button has armed the tool.
  EXPECT_EQ(Inventory::GetGlobal()->CountItem(&wood), 50) << "placement pays, not the button";
}

TEST_F(BuildCatalogue, ARightClickAnywhereClosesBothPanels) {
  catalogue->Show(true);
  info->ShowBuilding(&well);
  // Raised on the controls with a point on the ground, not over a panel. Both panels listen for it
  // and close without waiting for a frame.
  controls->onRClick.Raise(glm::vec3(3, 0, 4));
  EXPECT_FALSE(catalogue->IsVisible());
  EXPECT_FALSE(info->IsVisible());
}

}  // namespace
}  // namespace Vessaro
