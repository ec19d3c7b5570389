#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

#include "engine/input/keys.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Selectable;

/// What a left click in the game view does.
enum class SelectMode {
  /// Clicks select world objects.
  Select = 0,
  /// A placement ghost follows the pointer.
  Build = 10,
};

/// Turns the keyboard and mouse (a touch arrives as the left button) into the game's input once a
/// frame: movement and rotation for the camera, key presses for the HUD, click events carrying the
/// world point under the pointer, and click and box selection of world objects.
class TheControls : public Engine::Component {
 public:
  bool enable = true;
  Engine::Key action_key = Engine::Key::Space;
  Engine::Key build_rotate_left_key = Engine::Key::Z;
  Engine::Key build_rotate_right_key = Engine::Key::C;
  Engine::Key viewmode_key = Engine::Key::V;
  Engine::Key cam_rotate_left = Engine::Key::Q;
  Engine::Key cam_rotate_right = Engine::Key::E;
  /// Width in pixels of the screen border that scrolls the view.
  float edge_dist = 10;
  Engine::Key menu_accept = Engine::Key::Return;
  Engine::Key menu_cancel = Engine::Key::Backspace;
  Engine::Key menu_pause = Engine::Key::Escape;
  /// What counts as walkable floor under the pointer (layer 9).
  std::uint32_t floor_layer = 512;

  Engine::Event<glm::vec3> onClick;
  Engine::Event<glm::vec3> onRClick;
  Engine::Event<glm::vec3> onClickFloor;
  Engine::Event<glm::vec3> onRClickFloor;
  Engine::Event<Selectable*, glm::vec3> onClickSelect;
  Engine::Event<Selectable*, glm::vec3> onRClickSelect;
  Engine::Event<> onSelect;
  Engine::Event<glm::vec3> onRelease;
  Engine::Event<> onMenuAccept;
  Engine::Event<> onMenuCancel;

  glm::vec2 move{0};
  glm::vec2 edge_move{0};
  glm::vec2 ui_move{0};
  bool ui_moved = false;
  float rotate_cam = 0;
  float rotate_build = 0;
  float mouse_scroll = 0;
  glm::vec2 scroll_start{0};
  glm::vec2 drag_move{0};
  bool mouse_hold_left = false;
  bool mouse_hold_right = false;
  bool press_action = false;
  bool press_space = false;
  bool hold_shift = false;
  int press_number = -1;
  bool press_viewmode = false;
  bool press_accept = false;
  bool press_cancel = false;
  bool press_pause = false;
  bool press_ui_select = false;
  bool press_ui_use = false;
  bool press_ui_cancel = false;
  SelectMode select_mode = SelectMode::Select;
  /// The placement ghost of `Build` mode.
  Engine::Handle<Engine::Component> selected_buildable;
  bool selecting = false;
  glm::vec3 selection_start{0};
  glm::vec3 selection_end{0};

  static inline Engine::Handle<TheControls> instance;

  static void Describe(Engine::Schema<TheControls>& schema);
  /// The registered instance, without searching the scene.
  static TheControls* Get() { return instance.Get(); }

  // The pointer, queried afresh. The pointer is none while its place is unknown.
  std::optional<glm::vec2> GetMousePosition() const;
  std::optional<Engine::Ray> GetMouseRay() const;
  /// The floor under the pointer, else where the pointer's ray crosses the ground plane, else zero.
  glm::vec3 GetMouseWorldPos() const;
  bool IsMouseHitFloor() const;
  Selectable* GetClickedSelect() const;

  bool IsMouseOverUI() const;
  bool IsMouseOverGuideUI() const;
  bool IsMouseInsideCamera() const;
  /// Over the game view: not over the interface, and inside the camera.
  bool IsInGameplay() const { return !IsMouseOverUI() && IsMouseInsideCamera(); }
  /// A Shift key is held now.
  bool IsShiftHold() const;

  void SetBuildMode(Engine::Component* buildable);
  void SetSelectMode();
  SelectMode GetSelectMode() const { return select_mode; }
  bool IsSelecting() const { return selecting; }
  glm::vec3 GetSelectionStart() const { return selection_start; }
  glm::vec3 GetSelectionEnd() const { return selection_end; }
  bool IsSelectionBox() const;

  glm::vec2 GetMove() const { return move; }
  glm::vec2 GetUIMove() const { return ui_move; }
  glm::vec2 GetEdgeMove() const { return edge_move; }
  bool IsMoving() const;
  float GetRotateCam() const { return rotate_cam; }
  float GetRotateBuild() const { return rotate_build; }
  float GetMouseScroll() const { return mouse_scroll; }
  glm::vec2 GetMouseDrag() const { return drag_move; }
  bool IsMouseHold() const { return mouse_hold_left; }
  bool IsMouseHoldRight() const { return mouse_hold_right; }
  bool IsPressAction() const { return press_action; }
  bool IsPressSpace() const { return press_space; }
  bool IsHoldShift() const { return hold_shift; }
  bool IsPressNumber(int nb) const { return nb == press_number; }
  bool IsPressViewmode() const { return press_viewmode; }
  bool IsPressMenuAccept() const { return press_accept; }
  bool IsPressMenuCancel() const { return press_cancel; }
  bool IsPressPause() const { return press_pause; }
  bool IsPressUISelect() const { return press_ui_select; }
  bool IsPressUIUse() const { return press_ui_use; }
  bool IsPressUICancel() const { return press_ui_cancel; }
  bool IsUIPressAny() const;
  bool IsUIPressLeft() const { return ui_move.x < -0.5f; }
  bool IsUIPressRight() const { return ui_move.x > 0.5f; }
  bool IsUIPressUp() const { return ui_move.y > 0.5f; }
  bool IsUIPressDown() const { return ui_move.y < -0.5f; }

 protected:
  void OnCreate() override { instance = this; }
  void OnUpdate(float frame_time) override;

 private:
  void AdvanceGuide();
  void ResetFrameState();
  void ReadKeys();
  void ReadInterfaceNavigation(glm::vec2 arrows);
  void ReadMouse(bool in_view);
  void ReadEdgeScroll();
  void ReadClicks(bool in_view);
  void LeftPress(bool touch, bool colonist_selected);
  void RightPress(bool touch);
  void SelectObjects();
};

}  // namespace Vessaro
