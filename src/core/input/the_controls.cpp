/*
 * Polls the keyboard and pointer in OnUpdate and turns them into per-frame fields and click
 * events. The guide step and the clearing of old presses come first, then keys, pointer state and
 * edge scrolling, with clicks last. LeftPress, RightPress and SelectObjects share the selecting
 * flag and two world corners: a press opens a selection, holding moves its end, and release
 * settles it as a box or a single click. World points come from a ray cast through the camera onto
 * the floor. Selection, ghost and guide are reached through ControlsLinks, whose entries may be
 * empty and so are tested before use.
 */
#include "core/input/the_controls.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

#include "core/camera/the_camera.h"
#include "core/input/controls_links.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_system.h"

namespace Vessaro {

namespace {

// Floor farther along the ray than this counts as a miss, and GetMouseWorldPos then falls back to
// the plane y = 0.
constexpr float kRayLength = 1000;
constexpr float kClickSearchRange = 999;
// Shared by the arrow latch in ReadInterfaceNavigation and by IsUIPressAny, so a step that passes
// the latch also reads as a press.
constexpr float kInterfaceStep = 0.5f;
constexpr float kMovingLength = 0.1f;
/// A selection box is wider than this along both ground axes, in world units.
constexpr float kBoxSize = 1;
// Ordered so that index n - 1 holds digit n, which ReadKeys relies on.
constexpr Engine::Key kNumberKeys[] = {
    Engine::Key::Digit1, Engine::Key::Digit2, Engine::Key::Digit3,
    Engine::Key::Digit4, Engine::Key::Digit5, Engine::Key::Digit6,
    Engine::Key::Digit7, Engine::Key::Digit8, Engine::Key::Digit9,
};

/// A vector from four keys for up, down, left and right.
glm::vec2 KeyVector(const Engine::Input& input, Engine::Key up, Engine::Key down, Engine::Key left,
                    Engine::Key right) {
  // Opposite keys cancel out and two neighbouring keys give a diagonal such as (1, 1), longer than
  // 1, so the caller has to normalize where length matters.
  glm::vec2 vector{0};
  if (input.GetKey(up)) vector.y += 1;
  if (input.GetKey(down)) vector.y -= 1;
  if (input.GetKey(left)) vector.x -= 1;
  if (input.GetKey(right)) vector.x += 1;
  return vector;
}

/// -1 while the first key is held, +1 for the second, 0 for both or neither.
float KeyAxis(const Engine::Input& input, Engine::Key negative, Engine::Key positive) {
  return (input.GetKey(positive) ? 1.0f : 0.0f) - (input.GetKey(negative) ? 1.0f : 0.0f);
}

/// How far into a border of width `edge` a coordinate lies: 0 at `edge` pixels inside, 1 on it.
float EdgeRamp(float distance, float edge) {
  // A zero or negative width turns edge scrolling off and keeps the division below from dividing
  // by zero.
  if (edge <= 0) return 0;
  // With an edge of 10, a distance of 4 gives 1 - 0.4 = 0.6, and 10 or more gives 0. The absolute
  // value makes the ramp fall off outside the screen as well.
  return std::clamp(1.0f - std::abs(distance) / edge, 0.0f, 1.0f);
}

/// Where a ray crosses the plane y = 0 ahead of its origin.
std::optional<glm::vec3> GroundCrossing(const Engine::Ray& ray) {
  // A ray almost parallel to the ground would divide by nearly zero and land absurdly far away.
  if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
  // From a height of 10 with direction.y = -0.5 the distance is 20. Looking up with 0.5 it is -20,
  // behind the origin, so there is no crossing.
  const float distance = -ray.origin.y / ray.direction.y;
  if (distance < 0) return std::nullopt;
  return ray.At(distance);
}

// None means either that the world has no physics or that the ray met nothing in the mask; callers
// treat both as no floor.
std::optional<Engine::RaycastHit> FloorHit(Engine::World& world, const Engine::Ray& ray,
                                           std::uint32_t mask) {
  const Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(world);
  if (!physics) return std::nullopt;
  return physics->Raycast(ray.origin, ray.direction, kRayLength, mask);
}

}  // namespace

void TheControls::Describe(Engine::Schema<TheControls>& schema) {
  // Runs before the updates that read this frame's input.
  schema.Priority(-900)
      .Field("enable", &TheControls::enable)
      .Field("action_key", &TheControls::action_key)
      .Field("build_rotate_left_key", &TheControls::build_rotate_left_key)
      .Field("build_rotate_right_key", &TheControls::build_rotate_right_key)
      .Field("viewmode_key", &TheControls::viewmode_key)
      .Field("cam_rotate_left", &TheControls::cam_rotate_left)
      .Field("cam_rotate_right", &TheControls::cam_rotate_right)
      .Field("edge_dist", &TheControls::edge_dist)
      .Field("menu_accept", &TheControls::menu_accept)
      .Field("menu_cancel", &TheControls::menu_cancel)
      .Field("menu_pause", &TheControls::menu_pause)
      .Field("floor_layer", &TheControls::floor_layer)
      .Operation("SetSelectMode", &TheControls::SetSelectMode);
}

std::optional<glm::vec2> TheControls::GetMousePosition() const { return world().input().Pointer(); }

// Needs both a known pointer and a camera. The pointer's y is flipped by the viewport height
// because the camera counts screen y from the opposite side.
std::optional<Engine::Ray> TheControls::GetMouseRay() const {
  const std::optional<glm::vec2> pointer = GetMousePosition();
  const Engine::Camera* camera = TheCamera::GetCamera();
  if (!pointer || !camera) return std::nullopt;
  const Engine::CameraView view = camera->View();
  const glm::vec2 screen = Engine::FlipScreenY(*pointer, static_cast<int>(view.viewport.y));
  return view.ScreenPointToRay(screen);
}

// Zero is also a real place in the world, so a caller that must know whether floor was hit asks
// IsMouseHitFloor, as the press handlers do before raising their floor events.
glm::vec3 TheControls::GetMouseWorldPos() const {
  const std::optional<Engine::Ray> ray = GetMouseRay();
  if (!ray) return glm::vec3(0);
  if (auto hit = FloorHit(world(), *ray, floor_layer)) return hit->point;
  return GroundCrossing(*ray).value_or(glm::vec3(0));
}

bool TheControls::IsMouseHitFloor() const {
  const std::optional<Engine::Ray> ray = GetMouseRay();
  return ray && FloorHit(world(), *ray, floor_layer).has_value();
}

Selectable* TheControls::GetClickedSelect() const {
  const ControlsLinks& links = ControlsLinks::Get();
  const std::optional<Engine::Ray> ray = GetMouseRay();
  // Without a ray the world position would be zero, and the size search would look around the
  // world's origin instead of under the pointer.
  if (!ray) return nullptr;
  // The size search around the ground point goes first; the direct ray is tried only when that
  // link is empty or finds nothing.
  if (links.get_nearest_by_size) {
    if (Selectable* nearest = links.get_nearest_by_size(GetMouseWorldPos(), kClickSearchRange))
      return nearest;
  }
  return links.get_raycast ? links.get_raycast(*ray) : nullptr;
}

bool TheControls::IsMouseOverUI() const {
  const std::optional<glm::vec2> pointer = GetMousePosition();
  const Engine::UiSystem* ui = Engine::UiSystem::Current();
  // An unknown pointer counts as not over the interface. IsInGameplay still comes out false then,
  // because IsMouseInsideCamera also requires a pointer.
  return pointer && ui && !ui->HitTest(*pointer).empty();
}

bool TheControls::IsMouseOverGuideUI() const {
  const std::optional<glm::vec2> pointer = GetMousePosition();
  const Engine::UiSystem* ui = Engine::UiSystem::Current();
  if (!pointer || !ui) return false;
  const auto hits = ui->HitTest(*pointer);
  // One tagged hit anywhere in the list is enough, so a guide panel counts even when other widgets
  // are hit at the same point.
  return std::any_of(hits.begin(), hits.end(),
                     [](const Engine::UiHit& hit) { return hit.tag == "GuideUI"; });
}

bool TheControls::IsMouseInsideCamera() const {
  const std::optional<glm::vec2> pointer = GetMousePosition();
  const TheCamera* camera = TheCamera::Get();
  return pointer && camera && camera->IsInside(*pointer);
}

// Reads the keys directly, so it answers even while text is typed, when the hold_shift field stays
// false.
bool TheControls::IsShiftHold() const {
  const Engine::Input& input = world().input();
  return input.GetKey(Engine::Key::LeftShift) || input.GetKey(Engine::Key::RightShift);
}

void TheControls::SetBuildMode(Engine::Component* buildable) {
  // A call while already in Build mode changes nothing, and the ghost passed with it is not taken
  // over.
  if (select_mode == SelectMode::Build) return;
  select_mode = SelectMode::Build;
  const ControlsLinks& links = ControlsLinks::Get();
  if (selected_buildable && links.cancel_build) links.cancel_build(selected_buildable.Get());
  selected_buildable = buildable;
  if (links.unselect_all) links.unselect_all();
}

void TheControls::SetSelectMode() {
  if (select_mode == SelectMode::Select) return;
  // The mode is switched before the links run, so a cancel_build that calls back into
  // SetSelectMode returns at the check above instead of cancelling twice.
  select_mode = SelectMode::Select;
  const ControlsLinks& links = ControlsLinks::Get();
  if (selected_buildable && links.cancel_build) links.cancel_build(selected_buildable.Get());
  selected_buildable = nullptr;
  if (links.unselect_all) links.unselect_all();
}

bool TheControls::IsSelectionBox() const {
  // Both axes must exceed the limit: a drag of 3 along x but 0.5 along z is still a click.
  return std::abs(selection_start.x - selection_end.x) > kBoxSize &&
         std::abs(selection_start.z - selection_end.z) > kBoxSize;
}

bool TheControls::IsMoving() const { return glm::length(move) > kMovingLength; }

bool TheControls::IsUIPressAny() const { return glm::length(ui_move) > kInterfaceStep; }

void TheControls::OnUpdate(float) {
  // Runs ahead of the enable check, so the guide can be clicked through while the controls are
  // disabled.
  AdvanceGuide();
  // Must precede the enable check too, or a key pressed in the last enabled frame would keep
  // reading as pressed.
  ResetFrameState();
  const Engine::Input& input = world().input();
  // Keys typed into a text field are text, not commands.
  const bool typing = input.IsTextEntryActive();
  press_viewmode = !typing && input.GetKeyDown(viewmode_key);
  if (!enable) return;

  if (!typing) ReadKeys();
  if (press_accept) onMenuAccept.Raise();
  if (press_cancel) onMenuCancel.Raise();

  // Asked once and passed to both readers, so that holds and clicks in this frame agree on whether
  // the pointer is in the view.
  const bool in_view = IsInGameplay();
  ReadMouse(in_view);
  ReadEdgeScroll();
  ReadClicks(in_view);
}

void TheControls::AdvanceGuide() {
  const auto& next_step = ControlsLinks::Get().next_guide_step;
  const SaveData* data = SaveData::Get();
  if (!world().input().GetMouseButtonUp(Engine::MouseButton::Left) || !next_step) return;
  if (!data || data->has_finished_guide || IsMouseOverGuideUI()) return;
  next_step();
}

// Leaves ui_moved alone, since that latch has to remember across frames that the arrows are still
// held.
void TheControls::ResetFrameState() {
  move = glm::vec2(0);
  ui_move = glm::vec2(0);
  rotate_cam = 0;
  rotate_build = 0;
  press_action = press_space = press_viewmode = false;
  press_accept = press_cancel = press_pause = false;
  press_ui_select = press_ui_use = press_ui_cancel = false;
  hold_shift = false;
  press_number = -1;
}

void TheControls::ReadKeys() {
  using Engine::Key;
  const Engine::Input& input = world().input();
  const glm::vec2 wasd = KeyVector(input, Key::W, Key::S, Key::A, Key::D);
  const glm::vec2 arrows =
      KeyVector(input, Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow);
  rotate_cam = KeyAxis(input, cam_rotate_left, cam_rotate_right);
  rotate_build = KeyAxis(input, build_rotate_left_key, build_rotate_right_key);
  press_action = input.GetKeyDown(action_key);
  press_space = input.GetKeyDown(Key::Space);
  press_accept = input.GetKeyDown(menu_accept);
  press_cancel = input.GetKeyDown(menu_cancel);
  press_pause = input.GetKeyDown(menu_pause);
  move = wasd + arrows;
  // W with the up arrow sums to (0, 2) and is cut to (0, 1); W with D becomes about (0.71, 0.71),
  // so diagonals are no faster.
  if (glm::length2(move) > 1) move = glm::normalize(move);
  hold_shift = IsShiftHold();
  for (int n = 1; n <= 9; ++n) {
    // If several digits go down in one frame, the highest wins. -1 from the reset means none.
    if (input.GetKeyDown(kNumberKeys[n - 1])) press_number = n;
  }
  ReadInterfaceNavigation(arrows);
}

// Gives one step per press: ui_move is set in the frame the arrows go down, stays zero while they
// are held, and the latch opens again once they are released.
void TheControls::ReadInterfaceNavigation(glm::vec2 arrows) {
  const float length = glm::length(arrows);
  if (!ui_moved && length > kInterfaceStep) {
    ui_move = arrows;
    ui_moved = true;
  }
  if (length < kInterfaceStep) ui_moved = false;
}

void TheControls::ReadMouse(bool in_view) {
  using Engine::MouseButton;
  const Engine::Input& input = world().input();
  mouse_hold_left = input.GetMouseButton(MouseButton::Left) && in_view;
  mouse_hold_right = input.GetMouseButton(MouseButton::Right) && in_view;
  mouse_scroll = input.Wheel().y;

  drag_move = glm::vec2(0);
  const std::optional<glm::vec2> pointer = GetMousePosition();
  if (!pointer || !in_view) return;
  // Starting from the current pointer makes the first frame's drag zero. Later frames report only
  // the movement since the frame before: (100, 50) to (104, 47) gives (4, -3).
  if (input.GetMouseButtonDown(MouseButton::Middle)) scroll_start = *pointer;
  if (input.GetMouseButton(MouseButton::Middle)) {
    drag_move = *pointer - scroll_start;
    scroll_start = *pointer;
  }
}

void TheControls::ReadEdgeScroll() {
  // An unknown pointer is nowhere near an edge: reading it as the corner would scroll the view.
  edge_move = glm::vec2(0);
  const std::optional<glm::vec2> pointer = GetMousePosition();
  if (!pointer) return;
  const glm::vec2 screen = world().input().ScreenSize();
  // The far side counts positive and the near side negative. On a screen 1920 wide with an edge of
  // 10, x = 1916 gives 0.6 and x = 4 gives -0.6.
  edge_move.x = EdgeRamp(screen.x - pointer->x, edge_dist) - EdgeRamp(pointer->x, edge_dist);
  edge_move.y = EdgeRamp(screen.y - pointer->y, edge_dist) - EdgeRamp(pointer->y, edge_dist);
}

void TheControls::ReadClicks(bool in_view) {
  using Engine::MouseButton;
  const Engine::Input& input = world().input();
  const ControlsLinks& links = ControlsLinks::Get();
  // Read before LeftPress, whose handlers and unselect_all may change the selection that the touch
  // rule below depends on.
  const bool colonist_selected = links.is_colonist_selected && links.is_colonist_selected();
  const bool touch = input.IsTouchDevice();
  const bool left_down = input.GetMouseButtonDown(MouseButton::Left);

  if (left_down && in_view) LeftPress(touch, colonist_selected);
  // On touch, a tap with a colonist selected also acts as a right click, so one tap runs LeftPress
  // and then RightPress.
  const bool right_down =
      input.GetMouseButtonDown(MouseButton::Right) || (touch && colonist_selected && left_down);
  if (right_down && in_view) RightPress(touch);

  // Not tied to in_view, so a drag can pass over the interface, and the release below still ends
  // it there.
  if (input.GetMouseButton(MouseButton::Left) && !touch) selection_end = GetMouseWorldPos();
  if (input.GetMouseButtonUp(MouseButton::Left)) {
    if (selecting) SelectObjects();
    onRelease.Raise(GetMouseWorldPos());
  }
}

void TheControls::LeftPress(bool touch, bool colonist_selected) {
  const ControlsLinks& links = ControlsLinks::Get();
  // Settled before the events below, so a handler that leaves Build mode on this press does not
  // also start a selection.
  selecting = select_mode == SelectMode::Select;
  if (!touch) {
    // A press released within the same frame is never read as held: without this its end would be
    // where the previous drag ended, and the click would select by box up to there.
    selection_start = GetMouseWorldPos();
    selection_end = selection_start;
  }
  // The touch exception keeps the colonist selected for the RightPress that follows in the same
  // frame.
  if (!(touch && colonist_selected) && !IsShiftHold() && links.unselect_all) links.unselect_all();
  const glm::vec3 point = GetMouseWorldPos();
  onClick.Raise(point);
  if (Selectable* clicked = GetClickedSelect()) {
    onClickSelect.Raise(clicked, point);
  } else if (IsMouseHitFloor()) {
    onClickFloor.Raise(point);
  }
}

void TheControls::RightPress(bool touch) {
  const ControlsLinks& links = ControlsLinks::Get();
  const glm::vec3 point = GetMouseWorldPos();
  onRClick.Raise(point);
  if (Selectable* clicked = GetClickedSelect()) {
    onRClickSelect.Raise(clicked, point);
  } else if (IsMouseHitFloor()) {
    onRClickFloor.Raise(point);
  }
  // Drops a selection in progress, so the coming left release does not select. For a tap that
  // acted as a right click, this keeps the release from picking its target.
  selecting = false;
  if (touch && links.unselect_all) links.unselect_all();
}

void TheControls::SelectObjects() {
  const ControlsLinks& links = ControlsLinks::Get();
  glm::vec3 front{0};
  glm::vec3 right{0};
  if (const TheCamera* camera = TheCamera::Get()) {
    front = camera->GetFacingFront();
    right = camera->GetFacingRight();
  }
  const glm::vec3 diagonal = selection_end - selection_start;
  // Splits the diagonal into two sides along the camera's axes. With front (0, 0, 1) and right (1,
  // 0, 0), a diagonal of (3, 0, -4) gives (0, 0, -4) and (3, 0, 0); the sign keeps the drag
  // direction.
  const glm::vec3 rect_front = front * glm::dot(diagonal, front);
  const glm::vec3 rect_side = right * glm::dot(diagonal, right);

  selecting = false;
  // Shift keeps the earlier selection and adds to it. Clearing has to come before the new picks,
  // or it would remove them.
  if (!IsShiftHold() && links.unselect_all) links.unselect_all();
  if (IsSelectionBox()) {
    if (links.select_all) links.select_all(selection_start, rect_front, rect_side);
  } else if (Selectable* clicked = GetClickedSelect()) {
    if (links.select) links.select(clicked);
  }
  // Raised even when nothing was picked, so listeners also learn of an emptied selection.
  onSelect.Raise();
}

}  // namespace Vessaro
