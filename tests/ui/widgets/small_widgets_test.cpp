/*
 * Exercises the small interface widgets one at a time on a bare test canvas: craft slot, attribute
 * row, number selector, black panel and growing slot grid. Each test builds its widget inactive,
 * fills the fields by hand and then activates it, so the widget starts with its parts in place.
 * Definitions are local objects, and the shared lookups they feed are replaced for the test.
 */
#include "ui/widgets/small_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definitions/colony_queries.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "engine/widgets/widget_fixture.h"
#include "support/emptied_list.h"
#include "ui/widgets/craft_slot.h"
#include "ui/widgets/slot_dynamic_expansion.h"

namespace Vessaro {
namespace {

class SmallWidgetTest : public WidgetTest {
 protected:
  Engine::Label* AddLabel(Engine::SceneObject* parent, std::string name) {
    Engine::SceneObject* made = world.scene().CreateObject(std::move(name), parent);
    made->AddComponent<Engine::RectTransform>();
    return made->AddComponent<Engine::Label>();
  }
};

TEST_F(SmallWidgetTest, CraftSlotShowsQuantitiesAndBuildLimits) {
  Engine::SceneObject* cell = Widget(canvas_object, "Cell", {0, 0}, {60, 60});
  cell->SetActive(false);
  cell->AddComponent<Engine::CanvasGroup>();
  auto* slot = cell->AddComponent<CraftSlot>();
  slot->icon = cell->GetComponent<Engine::UiImage>();
  slot->quantity = AddLabel(cell, "Quantity");
  slot->title = AddLabel(cell, "Title");
  cell->SetActive(true);

  ConstructionData house;
  house.title = "House";
  house.icon.path = "icons/house.png";
  // Made unusable first, since otherwise the check after filling would pass even if SetSlot left
  // the state alone.
  slot->SetValid(false);
  slot->SetSlot(&house, 0);
  EXPECT_TRUE(slot->IsValid()) << "filling makes it usable again";
  EXPECT_EQ(slot->title->text(), "House");
  EXPECT_EQ(slot->icon->sprite, "icons/house.png");
  EXPECT_FALSE(slot->quantity->enabled());
  slot->SetSlot(&house, 5);
  EXPECT_EQ(slot->quantity->text(), "5");
  EXPECT_TRUE(slot->quantity->enabled());

  int built = 2;
  // The hook reads a local variable by reference, so the loop can change the count. It has to be
  // cleared before this test returns, or later callers would read a variable that is gone.
  ColonyQueries::Get().count_constructions = [&built](const ConstructionData&) { return built; };
  struct Case {
    int limit, built;
    bool red;
  };
  // A limit of 0 means no limit, so 5 built is fine. With a limit of 2, one built leaves room and
  // two built turn the icon red: reaching the limit is enough.
  for (const Case& c : {Case{0, 5, false}, Case{2, 1, false}, Case{2, 2, true}}) {
    house.build_limit = c.limit;
    built = c.built;
    slot->SetBuildingIconValid(&house);
    EXPECT_EQ(slot->icon->colour.g == 0, c.red) << c.limit << " " << c.built;
  }
  ColonyQueries::Get().count_constructions = nullptr;
}

TEST_F(SmallWidgetTest, AttributeRowsRoundHalfToEvenAndPickBands) {
  // Hunger is the only definition in the shared list during this test, which is why the call for
  // thirst further down finds none.
  EmptiedList needs(AttributeData::list);
  AttributeData hunger;
  hunger.type = AttributeType::Hunger;
  hunger.title = "Hunger";
  hunger.low_threshold = 20;
  hunger.max_value = 100;
  AttributeData::list.push_back(&hunger);

  Engine::SceneObject* row_object = Widget(canvas_object, "Row", {0, 0}, {200, 40});
  row_object->SetActive(false);
  auto* row = row_object->AddComponent<AttributeUI>();
  row->title = AddLabel(row_object, "Title");
  row->value_text = AddLabel(row_object, "Value");
  Engine::SceneObject* bar_object = Widget(row_object, "Bar", {0, 0}, {200, 10});
  row->progress = bar_object->AddComponent<ProgressBar>();
  row->progress->fill = bar_object->GetComponent<Engine::UiImage>();
  row->high_sprite.path = "high";
  row->low_sprite.path = "low";
  row_object->SetActive(true);

  // Halves go to the even neighbour: 12.5 shows as 12 and 13.5 as 14. The maximum is not rounded
  // and keeps its 12.5.
  row->SetAttribute(AttributeType::Hunger, 12.5f, 100);
  EXPECT_EQ(row->value_text->text(), "12 / 100");
  row->SetAttribute(AttributeType::Hunger, 13.5f, 12.5f);
  EXPECT_EQ(row->value_text->text(), "14 / 12.5");
  row->SetAttribute(AttributeType::Thirst, 50, 100);
  EXPECT_EQ(row->value_text->text(), "14 / 12.5") << "a need without a definition changes nothing";

  // Without a medium sprite the high one stands in.
  for (auto [value, sprite] : std::vector<std::pair<float, std::string>>{
           {19, "low"}, {20, "high"}, {79, "high"}, {80, "high"}}) {
    // The low band ends just below the threshold: 19 is low and 20 is not. From 20 up to 79 the
    // medium sprite belongs, and it is still unset here, so the high one is expected.
    row->SetProgressFill(value, &hunger);
    EXPECT_EQ(row->progress->fill->sprite, sprite) << value;
  }
  row->MediumSprite.path = "medium";
  row->SetProgressFill(20, &hunger);
  EXPECT_EQ(row->progress->fill->sprite, "medium");
  // 80 already belongs to the high band, even now that a medium sprite exists.
  row->SetProgressFill(80, &hunger);
  EXPECT_EQ(row->progress->fill->sprite, "high");

  row->progress->value = 5;
  // A maximum of zero would divide by zero, so 0.01 takes its place. 5 / 0.01 is 500, and the
  // image limits the fill to 1.
  row->progress->value_max = 0;
  Frame();
  EXPECT_FLOAT_EQ(row->progress->fill->fill_amount, 1.0f) << "5 / 0.01, clamped by the image";

  row->Hide();
  Frame();
  EXPECT_FALSE(row_object->activeSelf());
}

// Every call reports, even when the value stays the same. From 1, a step left stays at 1, then
// three steps right give 2, 2 and 2. SetValue does not apply the bounds, so 40 goes through
// although the maximum is 2.
TEST_F(SmallWidgetTest, IntSelectorStepsWithinBoundsAndAlwaysReports) {
  Engine::SceneObject* holder = Widget(canvas_object, "Selector", {0, 0}, {200, 40});
  holder->SetActive(false);
  auto* selector = holder->AddComponent<IntSelector>();
  selector->value_text = AddLabel(holder, "Value");
  selector->value_min = 1;
  selector->value = 1;
  selector->value_max = 2;
  std::vector<int> changes;
  selector->onChange.Subscribe([&changes](int v) { changes.push_back(v); });
  holder->SetActive(true);
  Frame();
  EXPECT_EQ(selector->value_text->text(), "1");

  selector->OnClickLeft();
  selector->OnClickRight();
  selector->OnClickRight();
  selector->OnClickRight();
  selector->SetValue(40);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 2, 2, 40}));
  EXPECT_EQ(selector->value_text->text(), "40");
}

TEST_F(SmallWidgetTest, BlackPanelClearsItsTextWhenHidden) {
  Engine::SceneObject* holder = Widget(canvas_object, "Black", {0, 0}, {1280, 720});
  holder->SetActive(false);
  holder->AddComponent<Engine::CanvasGroup>();
  auto* black = holder->AddComponent<BlackPanel>();
  black->text = AddLabel(holder, "Text");
  holder->SetActive(true);
  EXPECT_EQ(BlackPanel::Get(), black);

  black->ShowText("Day 3", true);
  EXPECT_EQ(black->text->text(), "Day 3");
  EXPECT_TRUE(black->IsFullyVisible());
  // The text is checked without a frame in between, so it must be cleared by the call itself and
  // not at the end of a fade.
  black->Hide(false);
  EXPECT_EQ(black->text->text(), "");
}

TEST_F(SmallWidgetTest, DynamicGridKeepsAFreeRowAndGrowsOnly) {
  Engine::SceneObject* block = Widget(canvas_object, "Block", {0, 0}, {450, 300});
  block->SetActive(false);
  Engine::SceneObject* content = Widget(block, "Content", {0, 0}, {0, 0});
  auto* grid = content->AddComponent<Engine::Grid>();
  grid->cell_size = {90, 100};
  grid->spacing = {10, 10};
  grid->padding = {20, 5, 20, 5};
  Engine::SceneObject* cell = Widget(content, "Cell", {0, 0}, {90, 100});
  cell->AddComponent<ItemSlot>();
  auto* expansion = block->AddComponent<SlotDynamicExpansion>();
  expansion->OriginalBlock = block->GetComponent<Engine::RectTransform>();
  expansion->Content = content->GetComponent<Engine::RectTransform>();
  expansion->Grid = grid;
  expansion->SlotTemplate = cell;
  block->SetActive(true);
  Frame();
  // Four cells of 90 with three gaps of 10 take 390 of the 450 units; a fifth would need 490
  // before any padding.
  ASSERT_EQ(expansion->gridRowSlotNum, 4);

  using Type = SlotDynamicExpansion::SlotType;
  // The rows are the full rows plus one, at four slots a row: 8 slots give 2 + 1, 7 give 1 + 1 and
  // none still gives 1. The heights are then 340, 230 and 120.
  for (auto [count, rows] : std::vector<std::pair<int, int>>{{8, 3}, {7, 2}, {0, 1}}) {
    expansion->InitialSlotGrid(count, Type::ItemSlot);
    EXPECT_FLOAT_EQ(expansion->Content->size().y, 110.0f * rows + 10) << count;
  }
  // The largest request was 8; the later requests for 7 and 0 removed nothing.
  EXPECT_EQ(expansion->itemSlotList.size(), 8u) << "slots once made stay";

  ItemData bread;
  // Three slots are asked for and two items are shown, so the third slot and the five left from
  // before must all be hidden.
  expansion->InitialSlotGrid(3, Type::ItemSlot);
  expansion->ShowSlotGrid({{&bread, 2}, {&bread, 4}});
  Frame();
  int shown = 0;
  for (auto& slot : expansion->itemSlotList) shown += slot->object().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace Vessaro
