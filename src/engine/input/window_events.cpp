/*
 * Turns SDL's events into the engine's own, feeds them to Input, and then brings the platform's
 * state in line with what Input asks for. PumpWindowEvents drains the queue through Translate,
 * checks the screen size, and applies text entry and pointer lock last, so that both follow the
 * events just read. Pointer and finger positions leave here in drawable pixels counted from the
 * bottom left, using the size and scale that SurfaceOf measures. A quit goes back to the caller
 * instead of to Input.
 */
#include "engine/input/window_events.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace Engine {

namespace {

struct Surface {
  glm::ivec2 pixels{0};
  glm::vec2 pixels_per_point{1};
};

// Mouse positions come in window points; drawing happens in pixels, which differ on dense screens.
Surface SurfaceOf(SDL_Window* window) {
  Surface surface;
  // Without a window the size is zero and the scale is 1, so conversions still run without
  // dividing by zero.
  if (!window) return surface;
  int points_w = 0, points_h = 0;
  SDL_GetWindowSize(window, &points_w, &points_h);
  SDL_GL_GetDrawableSize(window, &surface.pixels.x, &surface.pixels.y);
  // When no drawable size is available, points stand for pixels, which makes the scale below come
  // out as 1.
  if (surface.pixels.x <= 0 || surface.pixels.y <= 0) surface.pixels = {points_w, points_h};
  if (points_w > 0 && points_h > 0) {
    // A window of 800x600 points drawn at 1600x1200 pixels gets a scale of 2 on both axes. Both
    // sizes are positive here, so the scale is never zero and FollowTextEntry can divide by it.
    surface.pixels_per_point = glm::vec2(surface.pixels) / glm::vec2(points_w, points_h);
  }
  return surface;
}

glm::vec2 FromPoints(const Surface& surface, float x, float y) {
  const glm::vec2 pixels = glm::vec2(x, y) * surface.pixels_per_point;
  // SDL counts rows down from the top, so the row is mirrored. The extra 1 maps the first row onto
  // the last: at height 600 and scale 1, y 0 becomes 599 and y 599 becomes 0.
  return {pixels.x, static_cast<float>(surface.pixels.y) - 1.0f - pixels.y};
}

glm::vec2 FromNormalised(const Surface& surface, float x, float y) {
  const glm::vec2 size(surface.pixels);
  // Finger positions are fractions of the window rather than row numbers, so no 1 is taken off: y
  // 0 gives the full height and y 1 gives 0.
  return {x * size.x, (1.0f - y) * size.y};
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_X1: return MouseButton::Back;
    case SDL_BUTTON_X2: return MouseButton::Forward;
    default: return std::nullopt;
  }
}

// SDL's scan codes are the USB usage codes that `Key` uses.
Key KeyOf(SDL_Scancode code) {
  const int value = static_cast<int>(code);
  // Zero is SDL's unknown key, and codes from kKeyCount upwards have no place in the enum; both
  // become Key::None.
  return value > 0 && value < kKeyCount ? static_cast<Key>(value) : Key::None;
}

void FollowTextEntry(const Input& input, SDL_Window* window) {
  const bool wanted = input.IsTextEntryActive();
  // SDL is told only about a change, so an entry in progress is not restarted each frame.
  if (wanted != static_cast<bool>(SDL_IsTextInputActive())) {
    if (wanted)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  if (!wanted) return;
  const Surface surface = SurfaceOf(window);
  const glm::vec4 caret = input.TextEntryCaret();
  const glm::vec2 scale = surface.pixels_per_point;
  SDL_Rect rect;
  rect.x = static_cast<int>(caret.x / scale.x);
  // The caret's y is its bottom edge counted upwards, while SDL wants the top edge counted
  // downwards in points. With 1200 pixels, a scale of 2, y 100 and height 40, this is (1200 - 100
  // - 40) / 2 = 530.
  rect.y = static_cast<int>((static_cast<float>(surface.pixels.y) - caret.y - caret.w) / scale.y);
  rect.w = static_cast<int>(caret.z / scale.x);
  rect.h = static_cast<int>(caret.w / scale.y);
  SDL_SetTextInputRect(&rect);
}

void Translate(const SDL_Event& event, Input& input, WindowRequests& requests) {
  switch (event.type) {
    case SDL_QUIT: requests.quit = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A key without a mapping is still pushed, as Key::None, and auto-repeat travels as a flag
      // instead of being dropped.
      input.Push(KeyEvent{KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                          event.key.repeat != 0});
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are read as fingers
      const Surface surface = SurfaceOf(SDL_GetWindowFromID(event.motion.windowID));
      // A movement is a difference, so it needs the scale and the flipped y sign but not the
      // height offset that FromPoints adds.
      const glm::vec2 motion =
          glm::vec2(event.motion.xrel, -event.motion.yrel) * surface.pixels_per_point;
      input.Push(PointerMoveEvent{FromPoints(surface, static_cast<float>(event.motion.x),
                                             static_cast<float>(event.motion.y)),
                                  motion});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const std::optional<MouseButton> button = ButtonOf(event.button.button);
      if (!button) break;
      input.Push(MouseButtonEvent{
          *button, event.type == SDL_MOUSEBUTTONDOWN,
          FromPoints(SurfaceOf(SDL_GetWindowFromID(event.button.windowID)),
                     static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With a flipped direction SDL reports both wheel axes negated; multiplying by -1 restores
      // the usual sign.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.Push(WheelEvent{glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID);
      // A finger event may name no window, so the focused one supplies the size. If there is none
      // either, the position becomes (0, 0).
      if (!window) window = SDL_GetKeyboardFocus();
      input.Push(FingerEvent{static_cast<std::int64_t>(event.tfinger.fingerId), phase,
                             FromNormalised(SurfaceOf(window), event.tfinger.x, event.tfinger.y)});
      break;
    }
    case SDL_TEXTINPUT: input.Push(TextEvent{event.text.text}); break;
    case SDL_TEXTEDITING: {
      Composition composition;
      composition.text = event.edit.text;
      composition.cursor = event.edit.start;
      composition.selection_length = event.edit.length;
      input.Push(CompositionEvent{composition});
      break;
    }
    case SDL_TEXTEDITING_EXT: {
      Composition composition;
      composition.text = event.editExt.text ? event.editExt.text : "";
      composition.cursor = event.editExt.start;
      composition.selection_length = event.editExt.length;
      // SDL allocates this text for the receiver, who must free it. It may go only after
      // composition.text has been filled, and the event's pointer must not be used afterwards.
      SDL_free(event.editExt.text);
      input.Push(CompositionEvent{composition});
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: input.Push(FocusEvent{true}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: input.Push(FocusEvent{false}); break;
        case SDL_WINDOWEVENT_LEAVE: input.Push(PointerLeaveEvent{}); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          input.Push(ResizeEvent{SurfaceOf(SDL_GetWindowFromID(event.window.windowID)).pixels});
          break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace

WindowRequests PumpWindowEvents(Input& input, void* native_window) {
  static bool configured = false;
  if (!configured) {
    // Fingers and the mouse are told apart here, not by the platform's imitations of each other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    configured = true;
  }
  WindowRequests requests;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, input, requests);

  SDL_Window* window =
      native_window ? static_cast<SDL_Window*>(native_window) : SDL_GetKeyboardFocus();
  if (window) {
    const glm::ivec2 pixels = SurfaceOf(window).pixels;
    // Catches a size that no event reported, such as the one the window already had when polling
    // began.
    if (pixels != input.ScreenSize()) input.Push(ResizeEvent{pixels});
  }
  FollowTextEntry(input, window);
  if (input.IsPointerLocked() != static_cast<bool>(SDL_GetRelativeMouseMode()))
    SDL_SetRelativeMouseMode(input.IsPointerLocked() ? SDL_TRUE : SDL_FALSE);
  return requests;
}

// The decision rests on the platform's name alone, so a desktop with a touch screen counts as
// KeyboardAndMouse unless touch is requested.
DeviceKind DetectDeviceKind(bool touch_requested) {
  if (touch_requested) return DeviceKind::Touch;
  const char* platform = SDL_GetPlatform();
  const std::string_view name = platform ? platform : "";
  return name == "Android" || name == "iOS" ? DeviceKind::Touch : DeviceKind::KeyboardAndMouse;
}

}  // namespace Engine
