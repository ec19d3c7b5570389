/*
 * Drives Input by hand as a frame loop would: BeginFrame opens a frame, Push delivers events into
 * it, and the getters are read afterwards. Held state carries over between frames, while presses,
 * releases, wheel, motion and entered text last until the next BeginFrame. Mouse and touch feed
 * each other: the first finger acts as left button and pointer, and on a touch device the left
 * button acts as a finger. A pushed event shows in the getters at once, so the order of pushes and
 * reads matters.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::FingerEvent;
using Engine::Input;
using Engine::Key;
using Engine::KeyEvent;
using Engine::MouseButton;
using Engine::MouseButtonEvent;
using Engine::TouchPhase;

TEST(Keys, NamesRoundTripIgnoringCase) {
  const std::pair<const char*, Key> cases[] = {
      {"Space", Key::Space},         {"z", Key::Z},           {"Return", Key::Return},
      {"BACKSPACE", Key::Backspace}, {"Digit5", Key::Digit5}, {"LeftShift", Key::LeftShift},
      {"UpArrow", Key::UpArrow},     {"F12", Key::F12},
  };
  for (const auto& [name, key] : cases) {
    EXPECT_EQ(Engine::KeyFromName(name), key) << name;
    // KeyName may return another spelling than the one looked up, for example in case, so the test
    // compares keys and not strings.
    EXPECT_EQ(Engine::KeyFromName(Engine::KeyName(key)), key) << name;
  }
  EXPECT_EQ(Engine::KeyFromName("Spacebar"), std::nullopt);
  // A number without a named key gives an empty name instead of a failure.
  EXPECT_EQ(Engine::KeyName(static_cast<Key>(200)), "");
}

TEST(Input, KeyEdgesBelongToTheFrameTheyArriveIn) {
  Input input;
  input.BeginFrame();
  input.Push(KeyEvent{Key::W, true});
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_TRUE(input.AnyKeyDown());

  input.BeginFrame();
  // The third field marks a repeat. It counts as typed but not as a new press, so an action bound
  // to GetKeyDown fires once however long the key is held.
  input.Push(KeyEvent{Key::W, true, true});  // held down: the platform repeats it
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKeyTyped(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));

  input.BeginFrame();
  input.Push(KeyEvent{Key::W, false});
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));

  // A tap shorter than a frame is still both a press and a release.
  input.BeginFrame();
  input.Push(KeyEvent{Key::Digit2, true});
  input.Push(KeyEvent{Key::Digit2, false});
  EXPECT_TRUE(input.GetKeyDown(Key::Digit2));
  EXPECT_TRUE(input.GetKeyUp(Key::Digit2));
  // The release came last, so the key is up although both edges are reported.
  EXPECT_FALSE(input.GetKey(Key::Digit2));

  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(Key::Digit2) || input.GetKeyUp(Key::Digit2) || input.AnyKey());
  // Neither None nor a number outside the known keys may count as held; 999 would otherwise index
  // far beyond the named keys.
  input.Push(KeyEvent{Key::None, true});
  input.Push(KeyEvent{static_cast<Key>(999), true});
  EXPECT_FALSE(input.AnyKey());
}

TEST(Input, PointerIsUnknownUntilTheMouseIsSeenAndAfterItLeaves) {
  Input input(Engine::DeviceKind::KeyboardAndMouse, {800, 600});
  input.BeginFrame();
  // The screen size is known from the start, but the position is not, and nullopt keeps the two
  // apart from a pointer at (0, 0).
  EXPECT_EQ(input.Pointer(), std::nullopt);
  input.Push(Engine::PointerMoveEvent{{5, 300}});
  EXPECT_EQ(input.Pointer(), glm::vec2(5, 300));
  // A new frame clears edges and motion but keeps the last position.
  input.BeginFrame();
  EXPECT_EQ(input.Pointer(), glm::vec2(5, 300));
  input.Push(Engine::PointerLeaveEvent{});
  EXPECT_EQ(input.Pointer(), std::nullopt);
  // A button event carries its own position, so it brings the pointer back after a leave without a
  // move event.
  input.Push(MouseButtonEvent{MouseButton::Right, true, {10, 20}});
  EXPECT_EQ(input.Pointer(), glm::vec2(10, 20));
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
  EXPECT_TRUE(input.AnyKey());

  // Motion adds up the second field of the moves in a frame, (2, 0) + (0, 3) = (2, 3), while the
  // pointer takes the last position.
  input.Push(Engine::PointerMoveEvent{{12, 20}, {2, 0}});
  input.Push(Engine::PointerMoveEvent{{12, 23}, {0, 3}});
  EXPECT_EQ(input.MouseMotion(), glm::vec2(2, 3));
  input.Push(Engine::WheelEvent{{0, 1}});
  input.Push(Engine::WheelEvent{{0, 0.5f}});
  EXPECT_EQ(input.Wheel(), glm::vec2(0, 1.5f));
  input.BeginFrame();
  EXPECT_EQ(input.Wheel(), glm::vec2(0));
  EXPECT_EQ(input.MouseMotion(), glm::vec2(0));
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
  EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Right));
}

TEST(Input, TouchesKeepTheirOrderAndPhasesOverFrames) {
  Input input;
  input.BeginFrame();
  input.Push(FingerEvent{7, TouchPhase::Began, {100, 100}});
  input.Push(FingerEvent{3, TouchPhase::Began, {200, 100}});
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.Touches()[0].id, 7);
  EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Began);

  input.BeginFrame();
  input.Push(FingerEvent{3, TouchPhase::Moved, {210, 100}});
  // Two moves in one frame give one delta, measured from where the finger was when the frame
  // began: (215, 104) - (200, 100) = (15, 4). Finger 7 sent nothing and turns Stationary.
  input.Push(FingerEvent{3, TouchPhase::Moved, {215, 104}});
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Moved);
  EXPECT_EQ(input.Touches()[1].delta, glm::vec2(15, 4));

  input.BeginFrame();
  input.Push(FingerEvent{7, TouchPhase::Ended, {100, 100}});
  ASSERT_EQ(input.TouchCount(), 2);  // a lifted finger is still seen in the frame it lifts
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);

  // The ended touch is dropped here and finger 3 slides from index 1 to 0. Code that follows a
  // finger over frames must go by id, not by index.
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].id, 3);
  EXPECT_EQ(input.Touches()[0].delta, glm::vec2(0));

  // Events for fingers that are not down change nothing.
  input.Push(FingerEvent{99, TouchPhase::Moved, {1, 1}});
  input.Push(FingerEvent{99, TouchPhase::Ended, {1, 1}});
  EXPECT_EQ(input.TouchCount(), 1);
}

TEST(Input, TheFirstFingerPlaysTheLeftButtonOnEveryDevice) {
  for (Engine::DeviceKind device :
       {Engine::DeviceKind::KeyboardAndMouse, Engine::DeviceKind::Touch}) {
    // Names the device in a failure message, since both runs share the same lines.
    SCOPED_TRACE(static_cast<int>(device));
    Input input(device);
    input.BeginFrame();
    input.Push(FingerEvent{1, TouchPhase::Began, {40, 50}});
    input.Push(FingerEvent{2, TouchPhase::Began, {60, 70}});
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.Pointer(), glm::vec2(40, 50));

    input.BeginFrame();
    // The second finger moves first, and the pointer must still follow finger 1.
    input.Push(FingerEvent{2, TouchPhase::Moved, {65, 70}});
    input.Push(FingerEvent{1, TouchPhase::Moved, {45, 50}});
    EXPECT_EQ(input.Pointer(), glm::vec2(45, 50));
    // Lifting the second finger leaves the left button held; the button belongs to the finger that
    // pressed it.
    input.Push(FingerEvent{2, TouchPhase::Ended, {65, 70}});
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    input.Push(FingerEvent{1, TouchPhase::Ended, {46, 51}});
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(input.Pointer(), glm::vec2(46, 51));  // the release is read where it happened
  }
}

TEST(Input, OnATouchDeviceTheMouseIsAFingerAndThePointerIsForgottenAfterLifting) {
  Input input(Engine::DeviceKind::Touch, {800, 600});
  input.BeginFrame();
  input.Push(Engine::PointerMoveEvent{{2, 2}});
  EXPECT_EQ(input.Pointer(), std::nullopt);  // no hover, so no edge scrolling from a resting mouse

  // Pressing the left button starts a touch under the reserved id kMouseFingerId. From then on
  // mouse moves count, as moves of that finger, until the button is released.
  input.Push(MouseButtonEvent{MouseButton::Left, true, {300, 200}});
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].id, Engine::kMouseFingerId);
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));

  input.BeginFrame();
  input.Push(Engine::PointerMoveEvent{{310, 200}});
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.Pointer(), glm::vec2(310, 200));

  input.BeginFrame();
  input.Push(MouseButtonEvent{MouseButton::Left, false, {310, 200}});
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
  // The pointer outlives the release until the next BeginFrame, so code that handles the release
  // can still read where it happened.
  EXPECT_EQ(input.Pointer(), glm::vec2(310, 200));
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);

  input.BeginFrame();
  EXPECT_EQ(input.Pointer(), std::nullopt);
  EXPECT_EQ(input.TouchCount(), 0);

  // A quick tap inside one frame is a press, a release and one ended touch.
  input.BeginFrame();
  input.Push(FingerEvent{5, TouchPhase::Began, {50, 50}});
  input.Push(FingerEvent{5, TouchPhase::Ended, {50, 50}});
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
  EXPECT_EQ(input.Pointer(), glm::vec2(50, 50));
  // Even when it begins and ends in one frame the touch stays listed, so a reader that polls once
  // per frame does not miss the tap.
  EXPECT_EQ(input.TouchCount(), 1);
}

TEST(Input, LosingFocusReleasesWhatIsHeld) {
  Input input;
  input.BeginFrame();
  input.Push(KeyEvent{Key::LeftShift, true});
  input.Push(MouseButtonEvent{MouseButton::Middle, true, {1, 1}});
  input.Push(FingerEvent{4, TouchPhase::Began, {9, 9}});
  input.Push(Engine::CompositionEvent{{"zhong", 5, 0}});

  input.BeginFrame();
  // The platform may send no release events to a window without focus, so whatever is held would
  // stay stuck unless it is let go here.
  input.Push(Engine::FocusEvent{false});
  EXPECT_FALSE(input.HasFocus());
  EXPECT_TRUE(input.GetKeyUp(Key::LeftShift));
  EXPECT_FALSE(input.AnyKey());
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Middle));
  // No left mouse button was pressed: finger 4 was holding it, and canceling that touch releases
  // it.
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
  // Canceled rather than Ended lets a reader tell an interrupted touch from a finished one.
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(input.CurrentComposition().text, "");

  input.Push(Engine::FocusEvent{true});
  EXPECT_TRUE(input.HasFocus());
}

TEST(Input, TextEntryCollectsCommittedTextAndKeepsTheComposition) {
  Input input;
  input.BeginFrame();
  input.BeginTextEntry({10, 20, 2, 16});
  EXPECT_TRUE(input.IsTextEntryActive());
  input.Push(Engine::CompositionEvent{{"zhong", 5, 0}});
  // The unfinished composition survives a new frame, unlike entered text, because it stays on
  // screen until it is changed or committed.
  input.BeginFrame();
  EXPECT_EQ(input.CurrentComposition().text, "zhong");
  // An empty composition clears the unfinished text, and the committed text arrives separately.
  // The two text events are joined in order of arrival.
  input.Push(Engine::CompositionEvent{{}});
  input.Push(Engine::TextEvent{"中"});
  input.Push(Engine::TextEvent{"文"});
  EXPECT_EQ(input.TextEntered(), "中文");
  EXPECT_EQ(input.CurrentComposition().text, "");
  input.BeginFrame();
  EXPECT_EQ(input.TextEntered(), "");
  input.EndTextEntry();
  EXPECT_FALSE(input.IsTextEntryActive());

  input.Push(Engine::ResizeEvent{{1280, 720}});
  EXPECT_EQ(input.ScreenSize(), glm::ivec2(1280, 720));
}

}  // namespace
