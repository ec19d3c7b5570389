/*
 * Exercises the base panel and slot widgets on a canvas with pointer input, with widgets made in
 * code. Handlers subscribed by MakePanel and MakeSlot write to a log, and tests compare the whole
 * log, so the number and order of the calls count as well. Fades, double presses and long presses
 * run on stepped frames, so a test has to wait between presses that are not meant to belong
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/widget_fixture.h"
#include "ui/framework/ui_panel.h"
#include "ui/framework/ui_slot.h"
#include "ui/framework/ui_slot_panel.h"

namespace Vessaro {
namespace {

class PanelTest : public WidgetTest {
 protected:
  // The speed is alpha per second: at 5 a full fade takes 0.2 s, or 12 frames of 1/60 s, and at 0
  // there is no fade. The handlers log to calls, which panels of the same test share.
  UIPanel* MakePanel(float speed = 5) {
    Engine::SceneObject* made = Widget(canvas_object, "Panel", {0, 0}, {400, 300});
    made->AddComponent<Engine::CanvasGroup>();
    auto* panel = made->AddComponent<UIPanel>();
    panel->display_speed = speed;
    panel->onShow.Subscribe([this] { calls.emplace_back("show"); });
    panel->onHide.Subscribe([this] { calls.emplace_back("hide"); });
    return panel;
  }
  std::vector<std::string> calls;
};

TEST_F(PanelTest, StartsHiddenAndFadesInAndOut) {
  UIPanel* panel = MakePanel();
  // Nobody hides the panel: its own first frame switches the object off.
  Frame();
  EXPECT_FALSE(panel->object().activeSelf());

  panel->Show(false);
  EXPECT_TRUE(panel->object().activeSelf());
  for (int i = 0; i < 6; ++i) Frame();  // 0.1 s: half way
  EXPECT_NEAR(panel->GetAlpha(), 0.5f, 0.01f);
  EXPECT_FALSE(panel->IsFullyVisible());

  // Turning round mid-fade carries on from the alpha reached.
  panel->Toggle(false);
  Frame();
  // One frame down takes 5/60, about 0.083, so the alpha goes from 0.5 to about 0.417 instead of
  // starting again from 1.
  EXPECT_NEAR(panel->GetAlpha(), 0.5f - 5.0f / 60, 0.01f);
  panel->Toggle(false);
  // 20 frames are 0.33 s, more than a whole fade needs from any alpha.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(panel->IsFullyVisible());

  panel->Hide(false);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(panel->object().activeSelf());
  // One entry for each change of direction, and none for a fade that reaches its end.
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide", "show", "hide"}));
}

TEST_F(PanelTest, InstantShowAndHide) {
  // Two ways to skip the fade: first the instant flag with a speed of 5, then a speed of 0 without
  // the flag.
  for (bool by_speed : {false, true}) {
    calls.clear();
    UIPanel* panel = MakePanel(by_speed ? 0 : 5);
    Frame();
    panel->Show(!by_speed);
    EXPECT_FLOAT_EQ(panel->GetAlpha(), 1);
    EXPECT_TRUE(panel->IsFullyVisible());
    panel->Hide(!by_speed);
    EXPECT_FLOAT_EQ(panel->GetAlpha(), 0);
    EXPECT_TRUE(panel->object().activeSelf()) << "the object stays until its next frame";
    Frame();
    EXPECT_FALSE(panel->object().activeSelf());
  }
}

TEST_F(PanelTest, SetVisibleOnlyActsOnAChange) {
  UIPanel* panel = MakePanel();
  Frame();
  // Already hidden, so this logs no "hide"; the second of the two calls with true is likewise
  // silent.
  panel->SetVisible(false);
  panel->SetVisible(true);
  panel->SetVisible(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
}

// A panel on its way out no longer takes the pointer: a click meant for what lies beneath is not
// swallowed by the fading window. Shown again, it takes clicks as its scene set it to.
TEST_F(PanelTest, APanelFadingOutLetsClicksThroughAndTakesThemAgainWhenShown) {
  int beneath = 0;
  int on_panel = 0;
  // Made before the panel and therefore drawn under it. Both are centred on the same point, so one
  // click position can reach either.
  AddButton(Widget(canvas_object, "Beneath", {0, 0}, {100, 100}), beneath);
  UIPanel* panel = MakePanel();
  AddButton(&panel->object(), on_panel);
  Frame();
  const glm::vec2 middle = At(&panel->object());
  panel->Show(true);
  Frame();
  Click(middle);
  EXPECT_EQ(on_panel, 1);
  EXPECT_EQ(beneath, 0);

  panel->Hide(false);
  Frame();
  ASSERT_TRUE(panel->object().activeSelf());
  // One frame of fading leaves about 0.917, so the click falls on a panel that is still plainly
  // visible.
  ASSERT_GT(panel->GetAlpha(), 0.5f) << "still on screen, fading";
  Click(middle);
  EXPECT_EQ(on_panel, 1) << "the vanishing panel takes nothing";
  EXPECT_EQ(beneath, 1);

  panel->Show(false);  // back from the fade
  Frame();
  Click(middle);
  EXPECT_EQ(on_panel, 2);

  // A window its scene lets the pointer through stays so once shown.
  Engine::SceneObject* late = Widget(canvas_object, "Late", {0, 0}, {400, 300});
  // Set before the panel component is added, so the panel meets it as the scene's own choice. Show
  // has to restore this value; simply turning raycasts on would make the window swallow the click
  // below.
  late->AddComponent<Engine::CanvasGroup>()->blocks_raycasts = false;
  UIPanel* see_through = late->AddComponent<UIPanel>();
  Frame();
  see_through->Show(true);
  Frame();
  Click(middle);
  EXPECT_EQ(on_panel, 3) << "the see-through window is clicked through";
  EXPECT_FALSE(see_through->canvas_group->blocks_raycasts);
}

/// A slot panel with slots side by side, which counts its redraws.
class CountingPanel : public UISlotPanel {
 public:
  int refreshes = 0;
  void RefreshPanel() override { ++refreshes; }
};

class SlotTest : public WidgetTest {
 protected:
  // Subscribes to seven events of the slot. Entries read like "click A", and a drop names both
  // ends, as in "to A>B".
  UISlot* MakeSlot(Engine::SceneObject* parent, std::string name, glm::vec2 position) {
    Engine::SceneObject* made = Widget(parent, std::move(name), position, {60, 60});
    auto* slot = made->AddComponent<UISlot>();
    slot->onClick.Subscribe([this](UISlot* s) { Log("click", s); });
    slot->onClickRight.Subscribe([this](UISlot* s) { Log("right", s); });
    slot->onClickLong.Subscribe([this](UISlot* s) { Log("long", s); });
    slot->onClickDouble.Subscribe([this](UISlot* s) { Log("double", s); });
    slot->onDragStart.Subscribe([this](UISlot* s) { Log("drag", s); });
    slot->onDragEnd.Subscribe([this](UISlot* s) { Log("end", s); });
    slot->onDragTo.Subscribe([this](UISlot* s, UISlot* to) {
      events.push_back("to " + s->object().name() + ">" + to->object().name());
    });
    return slot;
  }
  void Log(const char* what, UISlot* slot) {
    events.push_back(std::string(what) + " " + slot->object().name());
  }
  // Runs whole frames until the time is covered, so it may wait slightly longer than asked.
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += step) Frame();
  }
  void RightPress(glm::vec2 at) {
    Engine::UiInput input;
    input.pointer = at;
    input.right_down = true;
    Frame(input);
  }
  std::vector<std::string> events;
};

TEST_F(SlotTest, SinglesDoublesRightAndLongPresses) {
  UISlot* a = MakeSlot(canvas_object, "A", {0, 0});
  Frame();
  const glm::vec2 at = At(&a->object());

  Click(at);
  Click(at);
  Click(at);
  // The second quick press makes a double and closes the pair, so the third is a plain click again
  // and not another double.
  EXPECT_EQ(events, (std::vector<std::string>{"click A", "double A", "click A"}));

  events.clear();
  Wait(0.5f);
  RightPress(at);
  Engine::UiInput up;
  up.right_up = true;
  Frame(up);
  // Comes right after the right press and still counts as a single click. It is not released here:
  // the long press below is this same press, held on.
  Press(at);
  EXPECT_EQ(events, (std::vector<std::string>{"right A", "click A"})) << "right opens no window";

  // Held past half a second: one long press, and then neither a drag nor anything on release.
  events.clear();
  Wait(0.6f);
  // A move this far would start a drag if the long press had not already used up the press.
  MoveTo(at + glm::vec2(300, 0));
  Release(at + glm::vec2(300, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"long A"}));
}

TEST_F(SlotTest, DragEndsOnTheNearestSlotWithinRange) {
  UISlot* a = MakeSlot(canvas_object, "A", {-200, 0});
  UISlot* b = MakeSlot(canvas_object, "B", {0, 0});
  Frame();
  const glm::vec2 from = At(&a->object());
  const glm::vec2 onto = At(&b->object());

  Press(from);
  MoveTo(onto + glm::vec2(20, 0));
  EXPECT_EQ(UISlot::GetDrag(), a);
  Release(onto + glm::vec2(20, 0));
  // A click is logged on the press itself, so a drag starts with one. The end of the drag is told
  // before the drop.
  EXPECT_EQ(events, (std::vector<std::string>{"click A", "drag A", "end A", "to A>B"}));
  EXPECT_EQ(UISlot::GetDrag(), nullptr);

  events.clear();
  Wait(0.4f);
  Press(from);
  // The pointer is 120 from B and about 233 from A, so neither slot is close enough to receive the
  // drop.
  MoveTo(onto + glm::vec2(0, 120));
  Release(onto + glm::vec2(0, 120));
  EXPECT_EQ(events, (std::vector<std::string>{"click A", "drag A", "end A"})) << "out of range";

  // Released next to itself: the dragged slot is the nearest, so nothing is dropped.
  events.clear();
  Wait(0.4f);
  Press(from);
  // 45 to the side lies outside the slot, which reaches 30 from its centre, but is still far
  // nearer to A than to B, 155 away.
  MoveTo(from + glm::vec2(45, 0));
  Release(from + glm::vec2(45, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"click A", "drag A", "end A"}));
}

TEST_F(SlotTest, NearestActiveKeepsTheFirstOnTiesAndSkipsInactive) {
  UISlot* left = MakeSlot(canvas_object, "L", {-20, 0});
  UISlot* right = MakeSlot(canvas_object, "R", {20, 0});
  Frame();
  // Both slots are 20 from the point, and the one made first wins.
  EXPECT_EQ(UISlot::GetNearestActive({0, 0}, 50), left);
  left->Hide();
  Frame();
  EXPECT_FALSE(left->object().activeSelf());
  EXPECT_EQ(UISlot::GetNearestActive({0, 0}, 50), right);
  // R lies exactly 20 away, which a range of 20 does not include.
  EXPECT_EQ(UISlot::GetNearestActive({0, 0}, 20), nullptr) << "strictly inside the range";
}

TEST_F(SlotTest, SlotPanelNumbersForwardsRefreshesAndFocuses) {
  Engine::SceneObject* holder = Widget(canvas_object, "Panel", {0, 0}, {400, 200});
  holder->AddComponent<Engine::CanvasGroup>();
  // Kept inactive until the slot list is filled, because the panel numbers and subscribes to its
  // slots when it comes to life.
  holder->SetActive(false);
  UISlot* first = MakeSlot(holder, "S0", {-60, 0});
  UISlot* second = MakeSlot(holder, "S1", {60, 0});
  auto* panel = holder->AddComponent<CountingPanel>();
  panel->slots = {first, second};
  std::vector<int> clicked;
  panel->onClickSlot.Subscribe([&clicked](UISlot* s) { clicked.push_back(s->index); });
  holder->SetActive(true);
  EXPECT_EQ(second->index, 1);

  panel->Show(true);
  Frame();
  Click(At(&second->object()));
  EXPECT_EQ(clicked, std::vector<int>{1});
  Wait(0.5f);
  // Half a second brings about five refreshes, one every 0.1 s; the margin allows for the frames
  // around the click and for rounding.
  EXPECT_GE(panel->refreshes, 4);
  EXPECT_LE(panel->refreshes, 6);

  // There are two slots, so 7 points at none. Such a selection is neither valid nor invisible, and
  // Focus moves it to the first slot.
  panel->selection_index = 7;
  EXPECT_FALSE(panel->IsSelectedValid());
  EXPECT_FALSE(panel->IsSelectedInvisible());
  panel->Focus();
  EXPECT_EQ(panel->selection_index, 0);
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), panel);
  EXPECT_TRUE(panel->IsSelectedValid());
  panel->Hide(true);
  // The selection still points at slot 0, but the panel that holds it is hidden.
  EXPECT_TRUE(panel->IsSelectedInvisible());
}

}  // namespace
}  // namespace Vessaro
