/*
 * Drives the pointer over small widget trees and checks which control hears of it: clicks,
 * presses, drags, drops and hit lists. Press, MoveTo, Release and Click feed input to the UI
 * system, and callbacks count clicks or log event names for comparison. A press is remembered
 * between frames, so the order of steps matters: the release goes to the control that was pressed,
 * and a drag or a long press replaces the click.
 */
#include <functional>

#include "widget_fixture.h"

namespace {

using Engine::SceneObject;

TEST_F(WidgetTest, AClickReachesAButtonOnlyWhereItIsUncovered) {
  int clicks = 0;
  SceneObject* button = Widget(canvas_object, "Button", {0, 0}, {200, 80});
  AddButton(button, clicks);
  Click(At(button));
  EXPECT_EQ(clicks, 1);

  // Made later under the same parent, so it is drawn on top. It spans x from -100 to 200 and thus
  // covers the button's centre.
  SceneObject* cover = Widget(canvas_object, "Cover", {50, 0}, {300, 300});
  Click(At(button));
  EXPECT_EQ(clicks, 1) << "a panel drawn over the button takes the click";

  cover->AddComponent<Engine::CanvasGroup>()->blocks_raycasts = false;
  Click(At(button));
  EXPECT_EQ(clicks, 2) << "a group that does not block lets the click through";

  // 300 to the right is past both the button's edge at 100 and the cover's at 200, so nothing is
  // hit.
  Click(At(button) + glm::vec2(300, 0));
  EXPECT_EQ(clicks, 2);
}

// One way to stop a button from being clicked: the reason to print on failure, and the change to
// make to a fresh button or its parent panel.
struct Blocked {
  const char* why;
  std::function<void(SceneObject& button, SceneObject& panel)> make;
};

TEST_F(WidgetTest, NoClickForAnInactiveOrNonInteractableButton) {
  const std::vector<Blocked> cases = {
      {"inactive", [](SceneObject& b, SceneObject&) { b.SetActive(false); }},
      {"inactive parent", [](SceneObject&, SceneObject& p) { p.SetActive(false); }},
      {"not interactable",
       [](SceneObject& b, SceneObject&) {
         b.GetComponent<Engine::Button>()->interactable = false;
       }},
      {"group not interactable",
       [](SceneObject&, SceneObject& p) {
         p.AddComponent<Engine::CanvasGroup>()->interactable = false;
       }},
      {"component disabled",
       [](SceneObject& b, SceneObject&) { b.GetComponent<Engine::Button>()->SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    int clicks = 0;
    int below = 0;
    SceneObject* under = Widget(canvas_object, "Under", {0, 0}, {400, 400});
    AddButton(under, below);
    SceneObject* panel = Widget(canvas_object, "Panel", {0, 0}, {300, 300});
    SceneObject* button = Widget(panel, "Button", {0, 0}, {200, 80});
    AddButton(button, clicks);
    // Taken before the change, so the click lands where the button was even if it is now inactive.
    glm::vec2 at = At(button);
    c.make(*button, *panel);
    Click(at);
    EXPECT_EQ(clicks, 0) << c.why;
    // An inactive parent takes the panel away as well, so the click may then reach the button
    // below. In the other cases the panel's image still stops it.
    if (panel->activeInHierarchy()) {
      EXPECT_EQ(below, 0) << c.why << ": the panel still covers what is below";
    }
    // Both trees go before the next case, so no leftover cover takes its click, and before the
    // counters that the callbacks add to go out of scope.
    under->DestroyImmediate();
    panel->DestroyImmediate();
  }
}

TEST_F(WidgetTest, HitTestListsEveryElementFrontToBackWithItsTag) {
  SceneObject* back = Widget(canvas_object, "Back", {0, 0}, {400, 400});
  back->SetTag("Panel");
  SceneObject* front = Widget(back, "Front", {0, 0}, {100, 100});
  front->SetTag("GuideUI");
  // A label without an image, which must not appear among the hits even though it lies at the
  // tested point.
  SceneObject* label_only = world.scene().CreateObject("Caption", back);
  label_only->AddComponent<Engine::RectTransform>()->SetSize({100, 100});
  label_only->AddComponent<Engine::Label>()->SetText("not a target");

  SceneObject* top_canvas = world.CreateObject("Top");
  top_canvas->AddComponent<Engine::RectTransform>();
  // The higher sort order puts this whole canvas in front, so its popup comes first in the list.
  top_canvas->AddComponent<Engine::Canvas>()->sort_order = 5;
  SceneObject* popup = Widget(top_canvas, "Popup", {0, 0}, {50, 50});
  Frame();

  auto hits = ui.HitTest({640, 360});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, popup);
  EXPECT_EQ(hits[1].object, front);
  EXPECT_EQ(hits[1].tag, "GuideUI");
  EXPECT_EQ(hits[2].object, back);
  // 150 from the centre is outside the popup (25) and the front (50) but inside the back (200).
  EXPECT_EQ(ui.HitTest({640 + 150, 360}).size(), 1u);

  back->AddComponent<Engine::CanvasGroup>()->blocks_raycasts = false;
  // The group on the back also covers its child, the front, which leaves the popup.
  EXPECT_EQ(ui.HitTest({640, 360}).size(), 1u);
  EXPECT_TRUE(ui.HitTest({10, 10}).empty());
}

TEST_F(WidgetTest, ReleaseGoesToThePressedControlAndAClickNeedsItThere) {
  int clicks = 0;
  SceneObject* slot = Widget(canvas_object, "Slot", {0, 0}, {100, 100});
  auto* button = AddButton(slot, clicks);
  Press(At(slot));
  EXPECT_TRUE(button->IsPressed());
  Release(At(slot) + glm::vec2(400, 0));
  // The slot must hear of a release 400 units away, or it would stay pressed for good.
  EXPECT_FALSE(button->IsPressed()) << "the release reaches the pressed slot outside it";
  EXPECT_EQ(clicks, 0);

  // A line rebuilt (deactivated and activated) during a refresh keeps its press.
  Press(At(slot));
  // No frame or release comes between these two calls, and the press must outlast them for the
  // click to count.
  slot->SetActive(false);
  slot->SetActive(true);
  Release(At(slot));
  EXPECT_EQ(clicks, 1);

  button->Press();
  EXPECT_EQ(clicks, 2);
  button->interactable = false;
  // A press from code obeys the same rule as the pointer: a control that is not interactable
  // ignores it.
  button->Press();
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, LongPressDoubleClickRightClickAndDragAndDrop) {
  SceneObject* item = Widget(canvas_object, "Item", {-200, 0}, {100, 100});
  auto* events = item->AddComponent<Engine::PointerEvents>();
  events->draggable = true;
  SceneObject* bin = Widget(canvas_object, "Bin", {200, 0}, {100, 100});
  auto* bin_events = bin->AddComponent<Engine::PointerEvents>();
  std::vector<std::string> log;
  for (auto [event, name] :
       std::initializer_list<std::pair<Engine::Event<const Engine::PointerEvent&>*, const char*>>{
           {&events->onClick, "click"},
           {&events->onDoubleClick, "double"},
           {&events->onLongPress, "long"},
           {&events->onRightClick, "right"},
           {&events->onBeginDrag, "begin"},
           {&events->onEndDrag, "end"}}) {
    // The name is copied with an initialiser because C++17 does not let a lambda capture a
    // structured binding directly.
    event->Subscribe([&log, name = name](const Engine::PointerEvent&) { log.emplace_back(name); });
  }
  SceneObject* dropped = nullptr;
  bin_events->onDrop.Subscribe([&](const Engine::PointerEvent& e) { dropped = e.dragged; });

  Click(At(item));
  Click(At(item));
  // The second click is reported as a click first and then as a double click.
  EXPECT_EQ(log, (std::vector<std::string>{"click", "click", "double"}));
  log.clear();

  Press(At(item));
  // Forty frames with the pointer held still give the long press time to fire, and it must be
  // logged once.
  for (int i = 0; i < 40; ++i) MoveTo(At(item));
  Release(At(item));
  EXPECT_EQ(log, (std::vector<std::string>{"long"})) << "no click after a long press";
  log.clear();

  Engine::UiInput right;
  right.pointer = At(item);
  right.right_down = true;
  Frame(right);
  right.right_down = false;
  // Down and up are separate one-frame signals, so down is cleared before up is sent.
  right.right_up = true;
  Frame(right);
  EXPECT_EQ(log, (std::vector<std::string>{"right"}));
  log.clear();

  Press(At(item));
  // A first move of 100 is far enough to begin the drag before the pointer reaches the bin.
  MoveTo(At(item) + glm::vec2(100, 0));
  MoveTo(At(bin));
  Release(At(bin));
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
  // The bin hears of the drop and learns from the event which object was dragged, while the item
  // gets the end of the drag and no click.
  EXPECT_EQ(dropped, item);
}

TEST_F(WidgetTest, HoleMaskLetsThePointerThroughOnlyAroundItsTarget) {
  int target_clicks = 0, other_clicks = 0;
  SceneObject* target = Widget(canvas_object, "Build", {-300, 0}, {100, 60});
  AddButton(target, target_clicks);
  SceneObject* other = Widget(canvas_object, "Other", {300, 0}, {100, 60});
  AddButton(other, other_clicks);
  SceneObject* guide = world.scene().CreateObject("Guide", canvas_object);
  // Stretched over the whole canvas, so the mask takes the pointer everywhere but at the hole.
  guide->AddComponent<Engine::RectTransform>()->Stretch();
  auto* mask = guide->AddComponent<Engine::HoleMask>();
  mask->colour = {0, 0, 0, 0.6f};
  mask->SetTarget(target->GetComponent<Engine::RectTransform>());
  Frame();
  Click(At(target));
  Click(At(other));
  EXPECT_EQ(target_clicks, 1);
  EXPECT_EQ(other_clicks, 0);

  Engine::DrawList list;
  ui.Draw(list);
  float dimmed = 0;
  for (std::size_t i = 0; i < list.vertices().size(); i += 4) {
    // An alpha of 0.6 is stored as 0.6 * 255 = 153, which picks out the mask's quads from those of
    // the buttons.
    if (list.vertices()[i].colour.a != 153) continue;
    dimmed += (list.vertices()[i + 2].position.x - list.vertices()[i].position.x) *
              (list.vertices()[i + 2].position.y - list.vertices()[i].position.y);
  }
  // The hole is the 100x60 target with 8 units added on every side, 116x76, so 921600 - 8816 =
  // 912784 stays dimmed.
  EXPECT_NEAR(dimmed, 1280 * 720 - 116 * 76, 1) << "the dim covers all but the padded hole";
}

}  // namespace
