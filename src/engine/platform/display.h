#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace Engine {

/// The screen as play may change it: its resolution and window mode, the renderer's quality
/// preset, the pointer's picture, and quitting. Whoever owns the window installs the backend;
/// without one each request is only remembered, so tests and tools can read what was asked.
class Display {
 public:
  struct Mode {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    int refresh_rate = 60;
  };

  /// What carries the requests out; an empty entry does nothing.
  struct Backend {
    std::function<void(const Mode& mode)> set_mode;
    std::function<void(int level)> set_quality;
    /// A picture of the content folder, its click point in pixels, and whether the game draws it
    /// itself rather than the system.
    std::function<void(const std::string& picture, glm::vec2 hot_spot, bool software)> set_cursor;
    std::function<void(bool visible)> set_cursor_visible;
    std::function<void()> quit;
  };

  static void Install(Backend backend);
  /// Forgets the backend and every remembered request.
  static void Reset();

  static void SetMode(const Mode& mode);
  static const Mode& CurrentMode();

  static void SetQualityLevel(int level);
  static int QualityLevel();

  static void SetCursor(const std::string& picture, glm::vec2 hot_spot, bool software);
  static void SetCursorVisible(bool visible);

  /// Asks the application to end after this frame.
  static void Quit();
  static bool QuitRequested();
};

}  // namespace Engine
