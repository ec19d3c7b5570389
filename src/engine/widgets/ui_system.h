#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/geometry.h"
#include "engine/widgets/pointer.h"

namespace Engine {

class World;
class Input;
class SceneObject;
class Canvas;
class Component;
class UiSystem;

/// Keys that edit text.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return, Escape };

/// What the interface reads of the player's input in one frame. Positions are screen pixels,
/// origin bottom-left, y up; a pointer that is unknown (left the window, no finger down) is none.
struct UiInput {
  glm::vec2 screen_size{1280, 720};
  std::optional<glm::vec2> pointer;
  bool left_down = false, left_up = false;
  bool right_down = false, right_up = false;
  /// Wheel movement; positive y scrolls up.
  glm::vec2 wheel{0};
  /// Text committed this frame, and what an input method is still composing.
  std::string text;
  std::string composition;
  int composition_cursor = 0;
  /// Editing keys that went down or repeated this frame, in order.
  std::vector<EditKey> keys;
};

/// What the interface takes from the platform's input this frame.
UiInput ReadUiInput(const Input& input);

/// A widget that takes typed text while it is selected (a text field).
class TextInputHandler {
 public:
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
  virtual void OnTextInput(const UiInput& input, UiSystem& ui) = 0;
};

/// One widget under a screen point.
struct UiHit {
  SceneObject* object = nullptr;
  std::string_view tag;
  Canvas* canvas = nullptr;
};

/// Runs the interface of one world each frame: lays out what changed, turns input into pointer
/// events, tells which widgets lie under a point, and batches everything for drawing.
class UiSystem {
 public:
  float long_press_seconds = 0.5f;
  float double_click_seconds = 0.3f;
  /// How far the pointer moves before a press becomes a drag, in pixels of a 720-line screen.
  float drag_threshold = 10;

  explicit UiSystem(World& world);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The system whose update ran last; null when there is none.
  static UiSystem* Current();

  /// One frame: the screen's size, layout, pointer events and text entry.
  void Update(const UiInput& input, float frame_time);
  /// One frame from the world's input, which is also told when to start and end text entry.
  void Update(float frame_time);
  /// Arranges the layout groups whose children or rectangles changed.
  void Layout();
  /// Every widget under the point that takes the pointer, front to back: the top canvas first,
  /// later siblings before earlier ones. Groups that do not block raycasts are left out, and so
  /// is whatever a clip hides.
  std::vector<UiHit> HitTest(glm::vec2 screen_point) const;
  /// Whether the pointer was over a widget at the last update.
  bool IsPointerOverUi() const { return pointer_over_ui_; }
  /// Builds this frame's draw list: screen canvases in their order, then world canvases.
  void Draw(DrawList& list);

  /// The widget taking typed text, if any.
  TextInputHandler* selected() const;
  void Select(TextInputHandler* handler);
  /// Where the input method's window should go while text is typed (screen pixels), or none
  /// when no text field is selected; the platform starts and ends text entry by it.
  const std::optional<Rect>& TextEntryCaret() const { return caret_; }
  void SetTextEntryCaret(std::optional<Rect> caret) { caret_ = caret; }

  /// The centre of a widget on the screen, where a click would hit it (for test drivers).
  std::optional<glm::vec2> ScreenPointOf(const SceneObject& object) const;

 private:
  struct Press {
    bool down = false;
    Handle<Component> down_handler;
    Handle<Component> click_handler;
    Handle<Component> drag_handler;
    Handle<Component> long_press_handler;
    Handle<SceneObject> target;
    glm::vec2 position{0};
    float time = 0;
    bool dragging = false;
    bool long_pressed = false;
  };

  std::vector<Canvas*> RootCanvases(bool world_space) const;
  void UpdateHover(const std::vector<UiHit>& hits, const PointerEvent& event);
  void PressStarted(PointerButton button, SceneObject* target, const PointerEvent& event);
  void PressMoved(const PointerEvent& event, const std::vector<UiHit>& hits);
  void PressEnded(PointerButton button, const std::vector<UiHit>& hits, const PointerEvent& event);
  void UpdateSelection(SceneObject* target);

  World& world_;
  float time_ = 0;
  float pixel_ratio_ = 1;
  std::optional<glm::vec2> last_pointer_;
  std::vector<Handle<SceneObject>> hovered_;
  Press presses_[2];
  Handle<Component> last_click_;
  float last_click_time_ = -1e9f;
  Handle<Component> selected_;
  std::optional<Rect> caret_;
  bool pointer_over_ui_ = false;
};

}  // namespace Engine
