/*
 * Keeps the display requests in one shared state and passes them to whichever backend is
 * installed. An empty callback is skipped, so calls work before any window exists.
 */
#include "engine/platform/display.h"

namespace Engine {
namespace {

struct DisplayState {
  Display::Backend backend;
  Display::Mode mode;
  int quality = 2;
  bool quit = false;
};

DisplayState& State() {
  static DisplayState state;
  return state;
}

}  // namespace

// Replaces the callbacks only; a mode or quality set earlier is not sent to the new backend.
void Display::Install(Backend backend) { State().backend = std::move(backend); }

void Display::Reset() { State() = DisplayState{}; }

void Display::SetMode(const Mode& mode) {
  // Stored first, so a backend that reads CurrentMode during the callback sees the new mode.
  State().mode = mode;
  if (State().backend.set_mode) State().backend.set_mode(mode);
}

const Display::Mode& Display::CurrentMode() { return State().mode; }

void Display::SetQualityLevel(int level) {
  State().quality = level;
  if (State().backend.set_quality) State().backend.set_quality(level);
}

int Display::QualityLevel() { return State().quality; }

void Display::SetCursor(const std::string& picture, glm::vec2 hot_spot, bool software) {
  if (State().backend.set_cursor) State().backend.set_cursor(picture, hot_spot, software);
}

void Display::SetCursorVisible(bool visible) {
  if (State().backend.set_cursor_visible) State().backend.set_cursor_visible(visible);
}

void Display::Quit() {
  // Set before the callback, so QuitRequested is true even without a backend.
  State().quit = true;
  if (State().backend.quit) State().backend.quit();
}

bool Display::QuitRequested() { return State().quit; }

}  // namespace Engine
