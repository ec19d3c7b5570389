/*
 * Runs the interface of one world: each update lays out the canvases, finds what lies under the
 * pointer and turns input into calls on handler components, and Draw fills a draw list from the
 * same trees. HitTest and Draw share Walk, so groups and clips are worked out alike for both.
 * Update's order matters: layout comes before the hit test, whose result drives hover, selection,
 * presses and the wheel, and typed text comes last. Handlers may destroy objects, so whatever is
 * kept across calls is a handle, looked up again before use.
 */
#include "engine/widgets/ui_system.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rect_transform.h"

namespace Engine {
namespace {

UiSystem* current_system = nullptr;

/// What the walk down a canvas carries: the groups' fade, whether the pointer may hit, the clip.
struct WalkState {
  // Passed by value down the walk, so a group's effect reaches its descendants but not its
  // siblings.
  float alpha = 1;
  bool hits = true;
  std::optional<Rect> clip;
};

/// Visits every active object below a canvas in drawing order, with the state its groups and
/// clips give it.
template <typename Visit>
void Walk(SceneObject& object, WalkState state, Visit& visit) {
  // An inactive object hides its whole subtree.
  if (!object.activeInHierarchy() || object.IsBeingDestroyed()) return;
  bool clips = false;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    if (!component->enabled()) continue;
    if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
      // Leaving the parent groups resets fade and hits but keeps the clip. Inside a parent at 0.5,
      // a group at 0.5 gives 0.25, or 0.5 if it ignores its parents.
      if (group->ignore_parent_groups) state = {1, true, state.clip};
      state.alpha *= group->alpha;
      // Only ever turned off here: a group below gets its hits back only by ignoring its parents.
      if (!group->blocks_raycasts) state.hits = false;
    } else if (dynamic_cast<Clip*>(component)) {
      clips = true;
    }
  }
  // Visited before the clip is narrowed, so a Clip cuts its descendants and not its own object's
  // graphics.
  visit(object, state);
  if (clips) {
    if (const auto* rect = object.GetComponent<RectTransform>())
      state.clip = state.clip ? state.clip->Intersect(rect->rect()) : rect->rect();
  }
  // Parents come before children and earlier siblings before later ones, so what is visited later
  // is drawn on top.
  for (const auto& child : object.Children()) Walk(*child, state, visit);
}

/// The first enabled component from the object up that handles H and accepts.
template <typename H, typename Accept>
Component* FindHandler(SceneObject* from, Accept accept) {
  // The nearest object wins, and within it the first component. A handler that declines does not
  // stop the search, which goes on upwards.
  for (SceneObject* at = from; at; at = at->parent()) {
    for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
      Component* component = at->ComponentAt(i);
      if (!component->IsActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<H*>(component); handler && accept(*handler))
        return component;
    }
  }
  return nullptr;
}

template <typename H>
Component* FindHandler(SceneObject* from) {
  return FindHandler<H>(from, [](const H&) { return true; });
}

/// Calls a handler kept from earlier in the press, if it is still there and awake.
template <typename H, typename Call>
void Deliver(const Handle<Component>& kept, Call call) {
  Component* component = kept.Get();
  if (!component || !component->IsActiveAndEnabled()) return;
  if (auto* handler = dynamic_cast<H*>(component)) call(*handler);
}

/// Every enabled handler of H on one object (enter and exit go to each object, not upwards).
template <typename H, typename Call>
void DeliverToObject(SceneObject& object, Call call) {
  // Handles are gathered before any call, because a handler may add, remove or destroy components
  // while the object is being gone through.
  std::vector<Handle<Component>> found;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component))
      found.emplace_back(component);
  }
  for (auto& handle : found) Deliver<H>(handle, call);
}

bool Contains(const std::vector<Handle<SceneObject>>& list, const SceneObject* object) {
  return std::any_of(list.begin(), list.end(),
                     [object](const auto& h) { return h.Get() == object; });
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) { current_system = this; }

UiSystem::~UiSystem() {
  // A newer system may have taken the place already, and must keep it.
  if (current_system == this) current_system = nullptr;
}

UiSystem* UiSystem::Current() { return current_system; }

std::vector<Canvas*> UiSystem::RootCanvases(bool world_space) const {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : Canvas::All()) {
    if (&canvas->world() != &world_ || !canvas->IsActiveAndEnabled()) continue;
    if ((canvas->space == Canvas::Space::World) != world_space) continue;
    const SceneObject* parent = canvas->object().parent();
    // A canvas nested in another is reached by the outer one's walk; listing it here would visit
    // it twice.
    if (parent && parent->GetComponentInParent<Canvas>()) continue;
    roots.push_back(canvas);
  }
  // Stable, so canvases of equal order keep the sequence in which they are listed.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  return roots;
}

void UiSystem::Layout() {
  // Text sets heights that stacks then place; a stack's new widths may wrap text again, so a
  // second round settles what the first moved.
  for (int round = 0; round < 2; ++round) {
    // Two separate calls, since joining them with || would skip the groups whenever the text
    // reported a change.
    bool text = TextFit::RefreshAll(world_);
    bool groups = LayoutGroup::RefreshAll(world_);
    if (!text && !groups) break;
  }
}

// Lists what lies under a point of the screen, topmost first. Canvases in the world are not
// tested.
std::vector<UiHit> UiSystem::HitTest(glm::vec2 screen_point) const {
  std::vector<UiHit> hits;
  auto canvases = RootCanvases(false);
  // Counts down from the highest sort order; testing before the decrement lets the unsigned index
  // stop at zero.
  for (std::size_t i = canvases.size(); i-- > 0;) {
    Canvas* canvas = canvases[i];
    glm::vec2 point = canvas->ToCanvas(screen_point);
    std::vector<UiHit> in_canvas;
    auto visit = [&](SceneObject& object, const WalkState& state) {
      // Only this object is passed over: the walk still goes to its children, where a group may
      // ignore its parents and take hits again.
      if (!state.hits || (state.clip && !state.clip->Contains(point))) return;
      for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i));
        if (!graphic || !graphic->raycast_target || !graphic->IsActiveAndEnabled()) continue;
        if (!graphic->Hit(point)) continue;
        in_canvas.push_back({&object, object.tag(), canvas});
        // One hit for an object is enough, however many graphics it has.
        return;
      }
    };
    Walk(canvas->object(), WalkState{}, visit);
    // The walk gathers in drawing order, so it is reversed to put the topmost first.
    hits.insert(hits.end(), in_canvas.rbegin(), in_canvas.rend());
  }
  return hits;
}

void UiSystem::Draw(DrawList& list) {
  list.Clear();
  // Bars and labels standing in the world first, so that every panel on the screen covers them.
  for (bool world_space : {true, false}) {
    for (Canvas* canvas : RootCanvases(world_space)) {
      CanvasLayer layer;
      layer.world_space = world_space;
      if (world_space) {
        layer.face_camera = canvas->face_camera;
        // The scale stands on the right, so canvas units are scaled before the object's own
        // transform applies.
        layer.to_world = canvas->object().transform().LocalToWorld() *
                         glm::scale(glm::mat4(1.0f), glm::vec3(canvas->world_scale));
      }
      list.BeginLayer(layer);
      DrawContext context{list, *canvas, 1, world_space, canvas->scale()};
      auto visit = [&](SceneObject& object, const WalkState& state) {
        context.alpha = state.alpha;
        // Children are still visited, because a group below that ignores its parents may be
        // visible.
        if (context.alpha <= 0) return;
        // Set for every drawn object, including to none, since the list would otherwise keep the
        // previous object's clip.
        list.SetClip(state.clip ? std::optional<Rect>(context.ToTarget(*state.clip))
                                : std::nullopt);
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
          auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i));
          if (graphic && graphic->IsActiveAndEnabled()) graphic->Draw(context);
        }
      };
      Walk(canvas->object(), WalkState{}, visit);
    }
  }
}

std::optional<glm::vec2> UiSystem::ScreenPointOf(const SceneObject& object) const {
  const auto* rect = object.GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return std::nullopt;
  return canvas->ToScreen(rect->rect().centre());
}

TextInputHandler* UiSystem::selected() const {
  Component* component = selected_.Get();
  return component ? dynamic_cast<TextInputHandler*>(component) : nullptr;
}

void UiSystem::Select(TextInputHandler* handler) {
  TextInputHandler* old = selected();
  if (old == handler) return;
  // Set before the callbacks, so a handler that asks for the selection already sees the new one.
  // The cast goes across, as a TextInputHandler is not itself a Component.
  selected_ = handler ? dynamic_cast<Component*>(handler) : nullptr;
  caret_.reset();
  if (old) old->OnDeselect();
  if (handler) handler->OnSelect();
}

void UiSystem::Update(const UiInput& input, float frame_time) {
  current_system = this;
  time_ += frame_time;
  // Measured against a height of 720: a screen 1080 high gives 1.5. The floor keeps the drag
  // threshold above zero when the window has no height.
  pixel_ratio_ = std::max(0.25f, input.screen_size.y / 720.0f);
  for (bool world_space : {false, true}) {
    // Sizes go in before the layout, so that the hit test works on this frame's rectangles.
    for (Canvas* canvas : RootCanvases(world_space)) canvas->SetScreenSize(input.screen_size);
  }
  Layout();

  std::vector<UiHit> hits;
  if (input.pointer) hits = HitTest(*input.pointer);
  pointer_over_ui_ = !hits.empty();
  PointerEvent event;
  // Without a pointer, the last frame's position stands in, then zero if that frame had none
  // either.
  event.position = input.pointer.value_or(last_pointer_.value_or(glm::vec2(0)));
  if (input.pointer && last_pointer_) event.delta = *input.pointer - *last_pointer_;
  SceneObject* top = hits.empty() ? nullptr : hits.front().object;

  UpdateHover(hits, event);
  if (input.left_down) {
    // Comes before the press, so a text field that loses the selection hears of it before the
    // pressed control reacts.
    UpdateSelection(top);
    PressStarted(PointerButton::Left, top, event);
  }
  if (input.right_down) PressStarted(PointerButton::Right, top, event);
  // Runs between the starts and the ends, so a press and release in the same frame are handled in
  // order.
  PressMoved(event, hits);
  if (input.left_up) PressEnded(PointerButton::Left, hits, event);
  if (input.right_up) PressEnded(PointerButton::Right, hits, event);
  if (input.wheel != glm::vec2(0) && top) {
    Deliver<ScrollHandler>(Handle<Component>(FindHandler<ScrollHandler>(top)),
                           [&](ScrollHandler& handler) { handler.OnScroll(event, input.wheel); });
  }

  if (TextInputHandler* field = selected()) {
    if (selected_->IsActiveAndEnabled()) {
      field->OnTextInput(input, *this);
    } else {
      // A field that was disabled or hidden gives up the selection instead of receiving text.
      Select(nullptr);
    }
  }
  last_pointer_ = input.pointer;
}

void UiSystem::UpdateHover(const std::vector<UiHit>& hits, const PointerEvent& event) {
  std::vector<Handle<SceneObject>> now;
  if (!hits.empty()) {
    // The top object's ancestors count as hovered too, so moving between two children of a panel
    // does not leave the panel.
    for (SceneObject* at = hits.front().object; at; at = at->parent()) now.emplace_back(at);
  }
  // A copy is gone through, so the list itself may change during the calls.
  for (auto& old : std::vector(hovered_)) {
    if (SceneObject* object = old.Get(); object && !Contains(now, object))
      DeliverToObject<PointerExitHandler>(*object, [&](auto& h) { h.OnPointerExit(event); });
  }
  // Outermost first, as the pointer crosses into the outer rectangle before the inner.
  for (std::size_t i = now.size(); i-- > 0;) {
    if (SceneObject* object = now[i].Get(); object && !Contains(hovered_, object))
      DeliverToObject<PointerEnterHandler>(*object, [&](auto& h) { h.OnPointerEnter(event); });
  }
  hovered_ = std::move(now);
}

void UiSystem::UpdateSelection(SceneObject* target) {
  Component* field = target ? FindHandler<TextInputHandler>(target) : nullptr;
  // Pressing anything without a text field at or above it, or nothing at all, clears the
  // selection.
  Select(field ? dynamic_cast<TextInputHandler*>(field) : nullptr);
}

void UiSystem::PressStarted(PointerButton button, SceneObject* target, const PointerEvent& at) {
  Press& press = presses_[static_cast<int>(button)];
  press = {};
  press.down = true;
  press.target = target;
  press.position = at.position;
  press.time = time_;
  if (!target) return;
  // The handlers are fixed at the press, so later events reach them wherever the pointer has
  // moved. Each is sought on its own and may sit on a different object.
  press.down_handler = FindHandler<PointerDownHandler>(target);
  press.click_handler = FindHandler<PointerClickHandler>(target);
  if (button == PointerButton::Left) {
    press.drag_handler =
        FindHandler<DragHandler>(target, [](const DragHandler& h) { return h.TakesDrag(); });
    press.long_press_handler = FindHandler<LongPressHandler>(
        target, [](const LongPressHandler& h) { return h.TakesLongPress(); });
  }
  PointerEvent event = at;
  event.button = button;
  event.press_position = at.position;
  Component* pressed = press.down_handler ? press.down_handler.Get() : press.click_handler.Get();
  event.pressed = pressed ? &pressed->object() : nullptr;
  Deliver<PointerDownHandler>(press.down_handler, [&](auto& h) { h.OnPointerDown(event); });
}

void UiSystem::PressMoved(const PointerEvent& at, const std::vector<UiHit>&) {
  Press& press = presses_[0];
  if (!press.down) return;
  PointerEvent event = at;
  event.press_position = press.position;
  float moved = glm::length(at.position - press.position);
  // Distance from the point of the press, not the path travelled; the threshold grows with the
  // screen's height.
  bool still = moved <= drag_threshold * pixel_ratio_;
  // A long press rules out a drag for the rest of the press. The frame that begins a drag sends no
  // OnDrag; that follows on later frames in which the pointer moves.
  if (!press.dragging && !still && press.drag_handler && !press.long_pressed) {
    press.dragging = true;
    Deliver<DragHandler>(press.drag_handler, [&](auto& h) { h.OnBeginDrag(event); });
  } else if (press.dragging && at.delta != glm::vec2(0)) {
    Deliver<DragHandler>(press.drag_handler, [&](auto& h) { h.OnDrag(event); });
  }
  if (!press.dragging && !press.long_pressed && still && press.long_press_handler &&
      time_ - press.time >= long_press_seconds) {
    press.long_pressed = true;
    Deliver<LongPressHandler>(press.long_press_handler, [&](auto& h) { h.OnLongPress(event); });
  }
}

void UiSystem::PressEnded(PointerButton button, const std::vector<UiHit>& hits,
                          const PointerEvent& at) {
  // Copied and cleared before any call, so handlers find the press already over.
  Press press = presses_[static_cast<int>(button)];
  presses_[static_cast<int>(button)] = {};
  if (!press.down) return;
  PointerEvent event = at;
  event.button = button;
  event.press_position = press.position;
  SceneObject* top = hits.empty() ? nullptr : hits.front().object;
  // Goes to the component that took the press, even when the release is elsewhere.
  Deliver<PointerUpHandler>(press.down_handler, [&](auto& h) { h.OnPointerUp(event); });
  // The source hears of the end before the target hears of the drop, and a drag never counts as a
  // click. The dragged object is null if it was destroyed on the way.
  if (press.dragging) {
    Component* dragged = press.drag_handler.Get();
    event.dragged = dragged ? &dragged->object() : nullptr;
    Deliver<DragHandler>(press.drag_handler, [&](auto& h) { h.OnEndDrag(event); });
    if (top)
      Deliver<DropHandler>(Handle<Component>(FindHandler<DropHandler>(top)),
                           [&](auto& h) { h.OnDrop(event); });
    return;
  }
  // The nearest click handlers are compared, not the objects hit: pressing a button's icon and
  // releasing on its label is still a click on the button.
  if (press.long_pressed || !press.click_handler || !top) return;
  // A click needs the release over the object that took the press.
  if (FindHandler<PointerClickHandler>(top) != press.click_handler.Get()) return;
  // The previous click must have had the same handler and be recent enough.
  bool second = button == PointerButton::Left && last_click_ == press.click_handler &&
                time_ - last_click_time_ <= double_click_seconds;
  event.click_count = second ? 2 : 1;
  event.pressed = &press.click_handler->object();
  Deliver<PointerClickHandler>(press.click_handler, [&](auto& h) { h.OnPointerClick(event); });
  if (button != PointerButton::Left) return;
  if (second) {
    // Forgotten after a double click, so three quick clicks count 1, 2, 1 and not two doubles.
    last_click_.Reset();
    // Looked up again, as the click just delivered may have destroyed the target.
    SceneObject* target = press.target.Get();
    if (target)
      Deliver<DoubleClickHandler>(Handle<Component>(FindHandler<DoubleClickHandler>(target)),
                                  [&](auto& h) { h.OnDoubleClick(event); });
  } else {
    last_click_ = press.click_handler;
    last_click_time_ = time_;
  }
}

}  // namespace Engine
