/*
 * Checks when the tooltip window opens and closes, where it hangs and what it shows for interface
 * sources, craft slots and buildings. The fixture builds the window by hand and is instantiated
 * for a mouse view and a touch view. Some tests move the pointer and let time pass, while others
 * set the hover flag or call Show directly to skip the delay. The window remembers its current
 * source, and closing or hiding depends on that source.
 */
#include "ui/tooltips/tooltip_box.h"

#include <gtest/gtest.h>

#include <string>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/input/view_fixture.h"
#include "engine/platform/language.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "ui/root/the_ui.h"
#include "ui/widgets/craft_slot.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"

namespace Vessaro {
namespace {

/// The tooltip window on the colony canvas, with an interface source at the screen's middle.
template <typename View>
class TooltipFixture : public View {
 protected:
  // The window's fields are filled by hand because no template is loaded. The closing frame lets
  // the new components start before a test uses them.
  void SetUp() override {
    View::SetUp();
    Engine::SceneObject* canvas = this->panel->parent();
    canvas->AddComponent<TheUI>();
    window = Make<TooltipBox>("Tooltip", canvas);
    window->title = Make<Engine::Label>("Title", &window->object());
    window->desc = Make<Engine::Label>("Desc", &window->object());
    window->box = window->object().template GetComponent<Engine::RectTransform>();
    Engine::SceneObject* costs = this->world.scene().CreateObject("Costs", &window->object());
    window->cost_group = costs;
    // Two cells only, which a test below uses to show that a longer cost list is cut to the cells
    // there are.
    for (int i = 0; i < 2; ++i) {
      auto* cell = Make<CraftSlot>("Cost" + std::to_string(i), costs);
      cell->quantity = Make<Engine::Label>("Quantity", &cell->object());
      window->cost_slots.emplace_back(cell);
    }
    source = this->panel->template AddComponent<TooltipTargetUI>();
    source->title = "Well";
    source->desc = "Water for the town";
    source->width = 300;
    this->Frame();
  }

  template <typename T>
  T* Make(std::string name, Engine::SceneObject* parent) {
    Engine::SceneObject* object = this->world.scene().CreateObject(std::move(name), parent);
    // The transform and the group go on first, so a component that looks for them on its own
    // object finds them.
    object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Engine::CanvasGroup>();
    return object->AddComponent<T>();
  }

  TooltipBox* window = nullptr;
  TooltipTargetUI* source = nullptr;
};

using Tooltips = TooltipFixture<ColonyView>;
using TooltipsOnTouch = TooltipFixture<TouchView>;

// The source is under the pointer for 0.3 + 0.3 seconds with a break of 0.1. A delay that kept
// adding up would have opened the window by then; the further 0.3 without a break does open it.
TEST_F(Tooltips, RestingOnASourceOpensTheWindowAndLeavingClosesIt) {
  Frames(0.3f, {PointAt(kOverPanel)});
  Frames(0.1f, {PointAt(kOverGround)});
  Frames(0.3f, {PointAt(kOverPanel)});
  EXPECT_FALSE(window->IsVisible()) << "each visit starts the delay again";
  Frames(0.3f);
  ASSERT_TRUE(window->IsVisible());
  EXPECT_EQ(window->current_ui.Get(), source);
  EXPECT_EQ(window->title->text(), "Well");
  EXPECT_EQ(window->desc->text(), "Water for the town");
  EXPECT_EQ(window->rect->size().x, 300) << "the source's own size";

  Frames(0.1f, {PointAt(kOverGround)});
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(window->current_ui.Get(), nullptr);
}

TEST_F(TooltipsOnTouch, NeverOpenOnATouchScreen) {
  // Hover is forced on and held for a second, longer than a mouse needs above, so the touch screen
  // is the reason the window stays shut.
  source->hover = true;
  Frames(1);
  EXPECT_FALSE(window->IsVisible());
}

// Pointer positions count from the middle of the canvas. On 1280 by 720 the dividing lines lie at
// x = 320 and y = -180, a quarter of the width to the right and a quarter of the height down. A
// pointer exactly on a line counts as beyond it and gives 1; one unit less gives 0.
TEST(TooltipAnchor, TheBoxHangsTowardsTheMiddleOfTheScreen) {
  const glm::vec2 canvas(1280, 720);
  struct Case {
    glm::vec2 pointer;
    glm::vec2 pivot;
  };
  const Case cases[] = {
      {{400, 100}, {1, 1}},    // right of the line and above it: left of and below the pointer
      {{-500, -300}, {0, 0}},  // left and below: right of and above the pointer
      {{320, -180}, {1, 1}},   // on both lines
      {{319, -181}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TooltipBox::PivotFor(c.pointer, canvas), c.pivot)
        << c.pointer.x << ", " << c.pointer.y;
  }
}

TEST_F(Tooltips, ACraftSlotShowsItsCostInTheCellsThereAreColouredByTheStock) {
  ItemData wood, stone, tools;
  wood.id = "t_wood";
  stone.id = "t_stone";
  tools.id = "t_tools";
  ConstructionData house;
  house.title = "House";
  // Three costs meet two cells, so the tools have no cell. Wood is held as 4 of 4 and stone as 1
  // of 2, one case for each colour.
  house.craft_items = {{&wood, 4}, {&stone, 2}, {&tools, 1}};
  auto* stock = world.CreateObject("Stock")->AddComponent<Inventory>();
  stock->AddItem(&wood, 4);
  stock->AddItem(&stone, 1);
  auto* slot = Make<CraftSlot>("Slot", panel);
  Frame();
  slot->SetSlot(&house, 0);
  // Show is called directly, but the hover flag still matters: the window closes in the first
  // frame that finds its source no longer hovered.
  slot->hover = true;
  window->Show(slot);
  EXPECT_TRUE(window->cost_group->activeSelf());
  EXPECT_EQ(window->cost_slots[0]->GetItem(), &wood);
  EXPECT_EQ(window->cost_slots[0]->quantity->colour.g, 1) << "held exactly: white";
  EXPECT_EQ(window->cost_slots[1]->GetItem(), &stone);
  EXPECT_EQ(window->cost_slots[1]->quantity->colour.g, 0) << "short: red";

  slot->hover = false;
  Frame();
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(window->current_craft.Get(), nullptr) << "forgotten, so it is not hidden again";
  window->Show(source);
  // No frame runs after Show, so only this call could close the window, and it names a slot that
  // is not the current source.
  window->Hide(slot);
  EXPECT_TRUE(window->IsVisible()) << "another source's hide does nothing";
}

TEST_F(Tooltips, AnAutomaticSourceNamesItsBuildingInTheLanguageAndDescribesItAsStored) {
  ConstructionData well;
  well.title = "Well";
  well.optionTitle = {"水井"};
  Engine::SceneObject* object = world.CreateObject("Well");
  auto* building = object->AddComponent<Construction>();
  building->data = &well;
  auto* target = object->AddComponent<TooltipTarget>();
  target->type = TooltipTargetType::Automatic;
  target->title = "Authored";
  Engine::SetCurrentLanguage("zh");
  EXPECT_EQ(target->GetTitle(), "水井");
  EXPECT_EQ(target->GetDesc(), "Well");
  // The language is shared by the whole program, so it goes back to English before other tests
  // read texts.
  Engine::SetCurrentLanguage("en");
  target->type = TooltipTargetType::Custom;
  EXPECT_EQ(target->GetTitle(), "Authored");
}

}  // namespace
}  // namespace Vessaro
