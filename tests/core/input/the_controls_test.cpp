/*
 * Drives the controls frame by frame with made-up input events and checks what they report and
 * which callbacks they raise. The fixture hooks its own functions into the shared ControlsLinks
 * and the controls' events; these append a word to one list, so a test can compare the calls and
 * their order together. State carries over between frames: a key or button stays down until an
 * event lifts it, and a finger's motion is measured from its last place. The TouchControls tests
 * run the same view as a touch device, where fingers stand in for the mouse.
 */
#include "core/input/the_controls.h"

#include <gtest/gtest.h>

#include "engine/widgets/widgets.h"

#include <string>
#include <vector>

#include "core/input/controls_links.h"
#include "core/input/view_fixture.h"

namespace {

using Engine::Key;
using Engine::MouseButton;
using Vessaro::Selectable;
using Vessaro::SelectMode;

// A stand-in for a world object: only its identity is used.
Selectable* const kHut = reinterpret_cast<Selectable*>(0x100);

/// Selection that answers as the world would and notes what was asked of it.
class Controls : public ColonyView {
 protected:
  // The base SetUp comes first because it creates `controls`, and it already runs one frame,
  // before any of these hooks exist. The links are shared by all tests and capture this fixture;
  // the base TearDown empties them, so none outlives it.
  void SetUp() override {
    ColonyView::SetUp();
    auto& links = Vessaro::ControlsLinks::Get();
    links.unselect_all = [this] { calls.emplace_back("unselect"); };
    // Ignores the point and answers with whatever the test put in `under_pointer`; null means that
    // nothing selectable is there.
    links.get_nearest_by_size = [this](const glm::vec3&, float range) {
      EXPECT_EQ(range, 999);
      return under_pointer;
    };
    // Compares the pointer without following it, as kHut does not point to a real object.
    links.select = [this](Selectable* selectable) {
      calls.emplace_back(selectable == kHut ? "select hut" : "select ?");
    };
    links.select_all = [this](const glm::vec3&, const glm::vec3& front, const glm::vec3& side) {
      calls.emplace_back("select box");
      box_front = front;
      box_side = side;
    };
    links.is_colonist_selected = [this] { return colonist_selected; };
    links.cancel_build = [this](Engine::Component*) { calls.emplace_back("cancel ghost"); };
    controls->onClick.Subscribe([this](glm::vec3) { calls.emplace_back("click"); });
    controls->onRClick.Subscribe([this](glm::vec3) { calls.emplace_back("right click"); });
    controls->onClickSelect.Subscribe(
        [this](Selectable*, glm::vec3) { calls.emplace_back("click hut"); });
    controls->onClickFloor.Subscribe([this](glm::vec3) { calls.emplace_back("click floor"); });
    controls->onRClickSelect.Subscribe(
        [this](Selectable*, glm::vec3) { calls.emplace_back("right click hut"); });
    controls->onRelease.Subscribe([this](glm::vec3) { calls.emplace_back("release"); });
    controls->onSelect.Subscribe([this] { calls.emplace_back("selected"); });
  }

  // Presses and releases in two separate frames. The press is appended after the events in `held`,
  // so a key passed there is already down when the button is read. Such a key stays down
  // afterwards, since nothing here lifts it.
  void Click(glm::vec2 at, std::vector<Engine::InputEvent> held = {}) {
    held.emplace_back(Button(MouseButton::Left, true, at));
    Frame(held);
    Frame({Button(MouseButton::Left, false, at)});
  }

  // Compared as a whole list, so a callback that should have stayed silent fails a test just as a
  // missing one does.
  std::vector<std::string> calls;
  Selectable* under_pointer = nullptr;
  bool colonist_selected = false;
  glm::vec3 box_front{0};
  glm::vec3 box_side{0};
};

TEST_F(Controls, KeysBecomeThisFramesMovementRotationAndPresses) {
  struct Case {
    std::vector<Key> keys;
    glm::vec2 move;
    float rotate_cam;
    float rotate_build;
    int number;
  };
  // Two axes at 1 would give a length of about 1.414; movement is scaled back to length 1, so each
  // axis becomes about 0.707.
  const float diagonal = 1 / std::sqrt(2.0f);
  // Two keys for the same direction do not add up, opposite keys cancel out, and of two digits
  // pressed together the higher one is reported here. With no digit the number is -1.
  const Case cases[] = {
      {{Key::W, Key::D}, {diagonal, diagonal}, 0, 0, -1},
      {{Key::W, Key::UpArrow}, {0, 1}, 0, 0, -1},
      {{Key::S, Key::A}, {-diagonal, -diagonal}, 0, 0, -1},
      {{Key::Q}, {0, 0}, -1, 0, -1},
      {{Key::Q, Key::E}, {0, 0}, 0, 0, -1},
      {{Key::E, Key::C}, {0, 0}, 1, 1, -1},
      {{Key::Z}, {0, 0}, 0, -1, -1},
      {{Key::Digit2, Key::Digit5}, {0, 0}, 0, 0, 5},
  };
  for (const Case& c : cases) {
    KeyFrame(c.keys, true);
    EXPECT_NEAR(controls->GetMove().x, c.move.x, 1e-6f) << Engine::KeyName(c.keys[0]);
    EXPECT_NEAR(controls->GetMove().y, c.move.y, 1e-6f) << Engine::KeyName(c.keys[0]);
    EXPECT_EQ(controls->GetRotateCam(), c.rotate_cam) << Engine::KeyName(c.keys[0]);
    EXPECT_EQ(controls->GetRotateBuild(), c.rotate_build) << Engine::KeyName(c.keys[0]);
    EXPECT_EQ(controls->press_number, c.number) << Engine::KeyName(c.keys[0]);
    // Lifts the keys again, or they would still be held in the next case.
    KeyFrame(c.keys, false);
  }

  Frame({Down(Key::Space), Down(Key::LeftShift)});
  EXPECT_TRUE(controls->IsPressSpace() && controls->IsPressAction() && controls->IsHoldShift());
  // A frame without events ends the presses, while Shift remains held because no key-up has
  // arrived.
  Frame();
  EXPECT_FALSE(controls->IsPressSpace() || controls->IsPressAction());
  EXPECT_TRUE(controls->IsHoldShift()) << "held, not pressed";
}

TEST_F(Controls, KeysTypedIntoATextFieldCommandNothing) {
  Engine::SceneObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Engine::RectTransform>();
  canvas->AddComponent<Engine::Canvas>();
  Engine::SceneObject* box = world.scene().CreateObject("Field", canvas);
  box->AddComponent<Engine::RectTransform>();
  auto* field = box->AddComponent<Engine::TextField>();
  Engine::SceneObject* text = world.scene().CreateObject("Text", box);
  text->AddComponent<Engine::RectTransform>()->SetSize({200, 40});
  text->AddComponent<Engine::Label>();
  box->GetComponent<Engine::RectTransform>()->SetSize({200, 40});
  ui.Select(field);
  Frames(0.1f);  // the field starts and takes the text entry
  ASSERT_TRUE(input->IsTextEntryActive());
  Frame({Down(Key::Digit2), Down(Key::Space), Down(Key::V)});
  EXPECT_EQ(controls->press_number, -1);
  EXPECT_FALSE(controls->IsPressSpace() || controls->IsPressViewmode());
  // Clearing the selection gives the keyboard back to the controls. The next frame lifts the 2,
  // and only then is a fresh key pressed.
  ui.Select(nullptr);
  Frame({Up(Key::Digit2)});
  Frame({Down(Key::Digit3)});
  EXPECT_EQ(controls->press_number, 3);
}

TEST_F(Controls, ArrowKeysStepTheInterfaceOncePerPress) {
  Frame({Down(Key::RightArrow)});
  EXPECT_EQ(controls->GetUIMove(), glm::vec2(1, 0));
  EXPECT_TRUE(controls->IsUIPressRight() && controls->IsUIPressAny());
  // The arrow is still down here, but holding it does not step again; it takes a release and a new
  // press.
  Frame();
  EXPECT_EQ(controls->GetUIMove(), glm::vec2(0, 0));
  Frame({Up(Key::RightArrow)});
  Frame({Down(Key::RightArrow)});
  EXPECT_TRUE(controls->IsUIPressRight());
}

TEST_F(Controls, TheOuterTenPixelsScrollTheViewAndAnUnknownPointerNone) {
  struct Case {
    glm::vec2 pointer;
    glm::vec2 edge;
  };
  // Strength grows evenly from 0 at ten pixels inside to 1 at the very edge: x = 5 gives (10 - 5)
  // / 10 = 0.5, and y = 2 gives 0.8. The axes are handled separately, so a corner gives the full 1
  // on both.
  const Case cases[] = {
      {{5, 300}, {-0.5f, 0}}, {{0, 300}, {-1, 0}},    {{10, 300}, {0, 0}}, {{1275, 300}, {0.5f, 0}},
      {{640, 720}, {0, 1}},   {{640, 2}, {0, -0.8f}}, {{0, 0}, {-1, -1}},  {{300, 200}, {0, 0}},
  };
  for (const Case& c : cases) {
    Frame({PointAt(c.pointer)});
    EXPECT_NEAR(controls->GetEdgeMove().x, c.edge.x, 1e-5f) << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(controls->GetEdgeMove().y, c.edge.y, 1e-5f) << c.pointer.x << "," << c.pointer.y;
  }
  // Once the pointer has left there is no position at all, rather than a last or zero one that
  // would keep the view scrolling.
  Frame({Engine::PointerLeaveEvent{}});
  EXPECT_EQ(controls->GetEdgeMove(), glm::vec2(0));
  EXPECT_EQ(controls->GetMousePosition(), std::nullopt);
}

TEST_F(Controls, AClickOnTheGroundRaisesTheWorldPointAndSelectsByClick) {
  Click(kOverGround);
  // The first "unselect" and "click" belong to the press; the rest come with the release, which
  // clears again before selecting and raises "release" last.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"unselect", "click", "unselect", "selected", "release"}));
  EXPECT_NEAR(controls->GetSelectionStart().y, 0, 1e-4f) << "where the ray meets the ground";
  EXPECT_LT(controls->GetSelectionStart().z, 0) << "below the middle of the picture is nearer";

  calls.clear();
  under_pointer = kHut;
  Click(kOverGround, {Down(Key::LeftShift)});
  EXPECT_EQ(calls,
            (std::vector<std::string>{"click", "click hut", "select hut", "selected", "release"}))
      << "Shift keeps the selection and adds to it";
}

TEST_F(Controls, ADragSelectsByBoxOnlyWhenWideOnBothGroundAxes) {
  const glm::vec2 start{300, 200};
  Frame({Button(MouseButton::Left, true, start)});
  // 300 pixels sideways on the screen moves the ground point along x alone, so the area has no
  // depth and is not yet a box.
  Frame({PointAt(start + glm::vec2(300, 0))});
  const glm::vec3 sideways = controls->GetSelectionEnd() - controls->GetSelectionStart();
  EXPECT_GT(std::abs(sideways.x), 1);
  EXPECT_LT(std::abs(sideways.z), 1);
  EXPECT_FALSE(controls->IsSelectionBox());
  Frame({PointAt(start + glm::vec2(300, 150))});
  EXPECT_TRUE(controls->IsSelectionBox());
  // Forgets the calls of the press, leaving only those of the release to compare.
  calls.clear();
  Frame({Button(MouseButton::Left, false, start + glm::vec2(300, 150))});
  EXPECT_EQ(calls, (std::vector<std::string>{"unselect", "select box", "selected", "release"}));
  // The camera looks along +z: the box's sides run along the world axes.
  const glm::vec3 diagonal = controls->GetSelectionEnd() - controls->GetSelectionStart();
  // The diagonal is split into two sides: its z part becomes the front and its x part the side.
  EXPECT_NEAR(box_front.z, diagonal.z, 1e-4f);
  EXPECT_NEAR(box_side.x, diagonal.x, 1e-4f);
  EXPECT_EQ(box_front.x, 0);
  EXPECT_EQ(box_side.z, 0);
}

TEST_F(Controls, AClickWithinOneFrameAfterADragSelectsWhatIsUnderThePointer) {
  const glm::vec2 start{300, 200};
  Frame({Button(MouseButton::Left, true, start)});
  Frame({PointAt(start + glm::vec2(300, 150))});
  Frame({Button(MouseButton::Left, false, start + glm::vec2(300, 150))});
  calls.clear();
  under_pointer = kHut;
  // Press and release arrive together, so no frame in between updates the end point. The press
  // itself must reset it, or the end of the earlier drag would turn this click into a box.
  Frame({Button(MouseButton::Left, true, start), Button(MouseButton::Left, false, start)});
  EXPECT_FALSE(controls->IsSelectionBox());
  EXPECT_EQ(calls, (std::vector<std::string>{"unselect", "click", "click hut", "unselect",
                                             "select hut", "selected", "release"}));
}

TEST_F(Controls, APressOverTheInterfaceRaisesNothingButItsReleaseDoes) {
  Frame({Button(MouseButton::Left, true, kOverPanel)});
  EXPECT_TRUE(controls->IsMouseOverUI());
  EXPECT_FALSE(controls->IsSelecting());
  // The button is physically down, but a press that began over the panel does not count as a hold
  // in the view.
  EXPECT_FALSE(controls->IsMouseHold());
  EXPECT_TRUE(calls.empty());
  Frame({Button(MouseButton::Left, false, kOverPanel)});
  EXPECT_EQ(calls, (std::vector<std::string>{"release"}));

  // A press in the game view released over the interface still completes the selection.
  calls.clear();
  Frame({Button(MouseButton::Left, true, kOverGround)});
  Frame({Button(MouseButton::Left, false, kOverPanel)});
  EXPECT_EQ(calls,
            (std::vector<std::string>{"unselect", "click", "unselect", "selected", "release"}));
}

TEST_F(Controls, BuildModeKeepsItsFirstGhostUntilSelectModeCancelsIt) {
  Engine::SceneObject* ghosts = world.CreateObject("Ghosts");
  auto* first = ghosts->AddComponent<Ghost>();
  auto* second = ghosts->AddComponent<Ghost>();
  controls->SetBuildMode(first);
  // Ignored, because a ghost is already being placed.
  controls->SetBuildMode(second);
  EXPECT_EQ(controls->selected_buildable.Get(), first);
  EXPECT_EQ(controls->GetSelectMode(), SelectMode::Build);

  Frame({Button(MouseButton::Left, true, kOverGround)});
  EXPECT_FALSE(controls->IsSelecting()) << "a click places the ghost rather than selects";

  calls.clear();
  controls->SetSelectMode();
  controls->SetSelectMode();
  // Two calls produce a single cancel and a single unselect.
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel ghost", "unselect"}));
  EXPECT_EQ(controls->selected_buildable.Get(), nullptr);
}

TEST_F(Controls, WhileDisabledOnlyTheViewKeyIsRead) {
  // W stays down from here on, so a movement of zero below comes from disabling the controls and
  // not from a lifted key.
  Frame({Down(Key::W)});
  controls->enable = false;
  Frame({Down(Key::V), Button(MouseButton::Left, true, kOverGround)});
  EXPECT_TRUE(controls->IsPressViewmode());
  EXPECT_EQ(controls->GetMove(), glm::vec2(0)) << "reset, then not read";
  EXPECT_TRUE(calls.empty());
}

TEST_F(Controls, TheGuideAdvancesOnAReleaseOutsideItsOwnElements) {
  int steps = 0;
  Vessaro::ControlsLinks::Get().next_guide_step = [&steps] { ++steps; };
  // The tag marks the panel as part of the guide, so of the next two clicks only the one on the
  // ground counts.
  panel->SetTag("GuideUI");
  Click(kOverGround);
  Click(kOverPanel);
  EXPECT_EQ(steps, 1);
  panel->SetTag("Untagged");
  Click(kOverPanel);
  EXPECT_EQ(steps, 2) << "other interface elements do not hold the guide";
  // Finishing the guide is recorded in the save, and from then on releases no longer advance it.
  Vessaro::SaveData::Get()->has_finished_guide = true;
  Click(kOverGround);
  EXPECT_EQ(steps, 2);
}

TEST_F(Controls, GesturesAreReadOnlyOnATouchDevice) {
  using Engine::TouchPhase;
  Frame({Finger(1, TouchPhase::Began, {500, 300}), Finger(2, TouchPhase::Began, {700, 300})});
  // The fingers go from 200 to 400 pixels apart, a clear pinch if this were a touch device.
  Frame({Finger(1, TouchPhase::Moved, {400, 300}), Finger(2, TouchPhase::Moved, {800, 300})});
  EXPECT_EQ(mobile->GetTouchZoom(), 0);
  EXPECT_FALSE(mobile->is_cam_mode);
}

using TouchControls = TouchView;

TEST_F(TouchControls, ATapWithAColonistSelectedOrdersItAndThenClearsTheSelection) {
  std::vector<std::string> calls;
  auto& links = Vessaro::ControlsLinks::Get();
  links.is_colonist_selected = [] { return true; };
  links.unselect_all = [&calls] { calls.emplace_back("unselect"); };
  controls->onClick.Subscribe([&calls](glm::vec3) { calls.emplace_back("click"); });
  controls->onRClick.Subscribe([&calls](glm::vec3) { calls.emplace_back("order"); });
  controls->onRClickFloor.Subscribe([&calls](glm::vec3) { calls.emplace_back("order to floor"); });

  Frame({Finger(7, Engine::TouchPhase::Began, kOverGround)});
  // A single touch acts as left press and right click in turn. With a colonist selected, the usual
  // "unselect" before the click moves behind the order, which would otherwise have nobody to carry
  // it out.
  EXPECT_EQ(calls, (std::vector<std::string>{"click", "order", "unselect"}))
      << "the left press keeps the selection for the order";
  EXPECT_FALSE(controls->IsSelecting());
  Frame({Finger(7, Engine::TouchPhase::Ended, kOverGround)});
  EXPECT_EQ(controls->GetSelectionStart(), glm::vec3(0)) << "never written on touch";

  links.is_colonist_selected = [] { return false; };
  calls.clear();
  Frame({Finger(8, Engine::TouchPhase::Began, kOverGround)});
  // With no colonist selected the touch acts as a plain left press: it clears first, gives no
  // order and starts a selection.
  EXPECT_EQ(calls, (std::vector<std::string>{"unselect", "click"}));
  EXPECT_TRUE(controls->IsSelecting());
}

TEST_F(TouchControls, TwoFingersPanPinchAndTwist) {
  using Engine::TouchPhase;
  const glm::vec2 a{500, 300}, b{700, 300};
  Frame({Finger(1, TouchPhase::Began, a), Finger(2, TouchPhase::Began, b)});

  // Apart at equal speed: a pinch, no pan.
  Frame({Finger(1, TouchPhase::Moved, a - glm::vec2(36, 0)),
         Finger(2, TouchPhase::Moved, b + glm::vec2(36, 0))});
  EXPECT_EQ(mobile->pan_value, glm::vec2(0));
  // The gap grows from 200 to 272 pixels, and those 72 are divided by the screen's height of 720
  // to give 0.1. GetTouchZoom returns ten times that.
  EXPECT_NEAR(mobile->zoom_value, 72.0f / 720, 1e-6f);
  EXPECT_NEAR(mobile->GetTouchZoom(), 1, 1e-5f);

  // Together in one direction: a pan against the motion, scaled by the screen's height.
  Frame({Finger(1, TouchPhase::Moved, a + glm::vec2(-36, 72)),
         Finger(2, TouchPhase::Moved, b + glm::vec2(36, 72))});
  // Positions are absolute and compared with the frame before, so keeping the 36 from the pinch
  // leaves 72 upwards for each finger. Their sum of 144 is halved and divided by 720, giving -0.1.
  EXPECT_NEAR(mobile->pan_value.y, -0.5f * 144 / 720, 1e-6f);
  EXPECT_NEAR(mobile->pan_value.x, 0, 1e-6f);

  // One finger three times faster than the other: no pan.
  Frame({Finger(1, TouchPhase::Moved, a + glm::vec2(-36, 72 + 30)),
         Finger(2, TouchPhase::Moved, b + glm::vec2(36, 72 + 10))});
  // The fingers moved 30 and 10 pixels, the same way but too unevenly to be taken as a pan.
  EXPECT_EQ(mobile->pan_value, glm::vec2(0));

  // A twist of 60 degrees counter-clockwise is held to 45, turning the view the other way.
  const glm::vec2 centre{600, 300};
  const glm::vec2 arm = glm::vec2(std::cos(glm::radians(60.0f)), std::sin(glm::radians(60.0f)));
  // Brings both fingers level first, so that the twist in the next frame starts from an angle of
  // zero.
  Frame({Finger(1, TouchPhase::Moved, centre - glm::vec2(100, 0)),
         Finger(2, TouchPhase::Moved, centre + glm::vec2(100, 0))});
  Frame({Finger(1, TouchPhase::Moved, centre - arm * 100.0f),
         Finger(2, TouchPhase::Moved, centre + arm * 100.0f)});
  // 45 degrees is 0.7853982 radians; the getter below returns ten times the value.
  EXPECT_NEAR(mobile->rotate_value, -0.7853982f, 1e-5f);
  EXPECT_NEAR(mobile->GetTouchRotate(), -7.853982f, 1e-4f);
}

TEST_F(TouchControls, AddingOrLiftingAFingerRestartsTheGestureWithoutAJump) {
  using Engine::TouchPhase;
  Frame({Finger(1, TouchPhase::Began, {300, 200})});
  Frame({Finger(1, TouchPhase::Moved, {310, 200})});
  // One finger pans by twice its motion over the screen's height: 10 pixels give about -0.028.
  EXPECT_NEAR(mobile->pan_value.x, 10 * -2.0f / 720, 1e-6f);

  // A second finger lands far away: the first frame of two only starts tracking them.
  Frame({Finger(2, TouchPhase::Began, {900, 500})});
  // Measured against the first finger alone, the landing of the second would look like a huge
  // movement.
  EXPECT_EQ(mobile->pan_value, glm::vec2(0));
  EXPECT_EQ(mobile->zoom_value, 0);
  EXPECT_EQ(mobile->rotate_value, 0);

  // The first finger lifts; the one left is compared with its own last place, not the other's.
  Frame({Finger(1, TouchPhase::Ended, {310, 200})});
  // The frame of the lift starts the tracking anew; this one makes the first comparison and must
  // find no motion.
  Frame();
  EXPECT_EQ(mobile->pan_value, glm::vec2(0));
  // Movements of half a pixel or less are dropped, not gathered up.
  Frame({Finger(2, TouchPhase::Moved, {900.4f, 500})});
  EXPECT_EQ(mobile->pan_value, glm::vec2(0));
  // Only y changes here. The 0.4 pixels dropped before must not return in x, so the last place has
  // to move on even when a movement is ignored.
  Frame({Finger(2, TouchPhase::Moved, {900.4f, 530})});
  EXPECT_NEAR(mobile->pan_value.y, 30 * -2.0f / 720, 1e-6f);
  EXPECT_NEAR(mobile->pan_value.x, 0, 1e-6f);
}

}  // namespace
