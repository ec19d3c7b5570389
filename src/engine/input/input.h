#pragma once

#include <glm/glm.hpp>

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/keys.h"

namespace Engine {

/// How the player reaches the game, fixed for the process.
enum class DeviceKind {
  KeyboardAndMouse,
  /// Touch rules apply; the left mouse button also acts as one finger.
  Touch,
};

enum class MouseButton { Left, Right, Middle, Back, Forward };
inline constexpr int kMouseButtonCount = 5;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen during this frame.
struct Touch {
  std::int64_t id = 0;
  glm::vec2 position{0};
  /// Movement since the previous frame.
  glm::vec2 delta{0};
  TouchPhase phase = TouchPhase::Began;
};

/// The id of the finger that the left mouse button plays on a touch device.
inline constexpr std::int64_t kMouseFingerId = -1;

/// Text being composed in an input method before it is committed.
struct Composition {
  std::string text;
  /// Cursor and selected span within `text`, in Unicode characters.
  int cursor = 0;
  int selection_length = 0;
};

// What the platform reports, as pushed into `Input`. Positions are in pixels of the drawing
// surface, with the origin at the bottom-left corner and y up.
struct KeyEvent {
  Key key = Key::None;
  bool down = true;
  /// An automatic repeat of a held key.
  bool repeat = false;
};
struct MouseButtonEvent {
  MouseButton button = MouseButton::Left;
  bool down = true;
  glm::vec2 position{0};
};
struct PointerMoveEvent {
  glm::vec2 position{0};
  /// How far the mouse moved, also while the pointer is locked and its position stays.
  glm::vec2 motion{0};
};
/// The pointer left the window: its position is unknown until it comes back.
struct PointerLeaveEvent {};
struct WheelEvent {
  /// Positive y scrolls away from the player (up), positive x to the right.
  glm::vec2 delta{0};
};
struct FingerEvent {
  std::int64_t id = 0;
  /// `Began`, `Moved`, `Ended` or `Canceled`.
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0};
};
struct TextEvent {
  std::string text;
};
struct CompositionEvent {
  Composition composition;
};
struct FocusEvent {
  bool focused = true;
};
struct ResizeEvent {
  glm::ivec2 size{0};
};

/// Converts a point between the pointer's frame (origin at the bottom-left, y up) and the frame of
/// pictures and camera screen points (origin at the top-left, y down), on a screen `height` pixels
/// high. It is its own inverse.
inline glm::vec2 FlipScreenY(glm::vec2 point, int height) {
  return {point.x, static_cast<float>(height) - 1.0f - point.y};
}

using InputEvent =
    std::variant<KeyEvent, MouseButtonEvent, PointerMoveEvent, PointerLeaveEvent, WheelEvent,
                 FingerEvent, TextEvent, CompositionEvent, FocusEvent, ResizeEvent>;

/// The state of keyboard, mouse, touches, text entry and window as the game sees it in one frame.
///
/// The frame loop calls `BeginFrame()` and then pushes the frame's events (the window's, or a test
/// driver's); "this frame" means everything pushed since the last `BeginFrame()`. A press and
/// release that both arrive within one frame count as both a press and a release.
///
/// The first finger on the screen plays the left mouse button and moves the pointer, on every
/// device. On a touch device the left mouse button also plays a finger (`kMouseFingerId`), a
/// mouse moved without a button does not move the pointer, and once the last finger has lifted
/// the pointer's position is unknown from the next frame on.
class Input {
 public:
  explicit Input(DeviceKind device = DeviceKind::KeyboardAndMouse, glm::ivec2 screen_size = {0, 0});

  void BeginFrame();
  void Push(const InputEvent& event);

  DeviceKind Device() const { return device_; }
  bool IsTouchDevice() const { return device_ == DeviceKind::Touch; }

  // Keys. The "any" queries count mouse buttons as keys too.
  bool GetKey(Key key) const { return Test(keys_held_, key); }
  bool GetKeyDown(Key key) const { return Test(keys_down_, key); }
  bool GetKeyUp(Key key) const { return Test(keys_up_, key); }
  /// Went down or repeated automatically this frame, as a text field would take it.
  bool GetKeyTyped(Key key) const { return Test(keys_down_, key) || Test(keys_repeated_, key); }
  bool AnyKey() const;
  bool AnyKeyDown() const;

  bool GetMouseButton(MouseButton button) const { return buttons_held_[Index(button)]; }
  bool GetMouseButtonDown(MouseButton button) const { return buttons_down_[Index(button)]; }
  bool GetMouseButtonUp(MouseButton button) const { return buttons_up_[Index(button)]; }

  /// Where the pointer is, or none while that is unknown: before the mouse first moves, after it
  /// leaves the window, and on a touch device while no finger is down.
  std::optional<glm::vec2> Pointer() const { return pointer_; }
  /// The wheel's movement this frame, in notches; positive y is away from the player.
  glm::vec2 Wheel() const { return wheel_; }
  /// How far the mouse moved this frame, in pixels (y up).
  glm::vec2 MouseMotion() const { return motion_; }

  /// A locked pointer is hidden and held in the window, and only its motion counts (for steering
  /// with the mouse); the platform follows on its next frame.
  void SetPointerLocked(bool locked) { pointer_locked_ = locked; }
  bool IsPointerLocked() const { return pointer_locked_; }

  /// Every finger down or lifted this frame, in the order they touched.
  std::span<const Touch> Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }

  /// Text committed this frame, in UTF-8.
  std::string_view TextEntered() const { return text_; }
  /// What the input method is composing now; empty when nothing is.
  const Composition& CurrentComposition() const { return composition_; }

  /// A text field asks for text entry (and the input method's window beside `caret`, a rectangle
  /// of left, bottom, width and height in the pointer's coordinates); the platform follows on its
  /// next frame.
  void BeginTextEntry(const glm::vec4& caret);
  void EndTextEntry();
  bool IsTextEntryActive() const { return text_entry_; }
  glm::vec4 TextEntryCaret() const { return caret_; }

  bool HasFocus() const { return focused_; }
  glm::ivec2 ScreenSize() const { return screen_size_; }

 private:
  static bool Test(const std::bitset<kKeyCount>& bits, Key key);
  static int Index(MouseButton button) { return static_cast<int>(button); }

  void OnKey(const KeyEvent& event);
  void OnMouseButton(const MouseButtonEvent& event);
  void OnPointerMove(const PointerMoveEvent& event);
  void OnPointerLeave();
  void OnFinger(const FingerEvent& event);
  void OnFocus(bool focused);

  void SetButton(MouseButton button, bool down);
  void FingerBegan(std::int64_t id, glm::vec2 position);
  void FingerMoved(std::int64_t id, glm::vec2 position);
  void FingerEnded(std::int64_t id, glm::vec2 position, TouchPhase phase);
  Touch* FindTouch(std::int64_t id);
  void ReleaseEverything();

  DeviceKind device_;
  std::bitset<kKeyCount> keys_held_, keys_down_, keys_up_, keys_repeated_;
  std::bitset<kMouseButtonCount> buttons_held_, buttons_down_, buttons_up_;
  std::optional<glm::vec2> pointer_;
  glm::vec2 wheel_{0};
  glm::vec2 motion_{0};
  bool pointer_locked_ = false;
  std::vector<Touch> touches_;
  /// The finger that plays the left mouse button, if one does.
  std::optional<std::int64_t> pointer_finger_;
  /// On a touch device: the last finger lifted, so the pointer is unknown from the next frame.
  bool forget_pointer_ = false;
  std::string text_;
  Composition composition_;
  bool text_entry_ = false;
  glm::vec4 caret_{0};
  bool focused_ = true;
  glm::ivec2 screen_size_;
};

}  // namespace Engine
