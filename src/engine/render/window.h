#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Bitmap;

enum class WindowMode { Windowed, Borderless, Fullscreen };

struct WindowSettings {
  std::string title = "Vessaro";
  int width = 1280;
  int height = 720;
  WindowMode mode = WindowMode::Windowed;
  bool vsync = true;
  bool resizable = true;
  /// Opens no visible window: for tests and screenshots.
  bool hidden = false;
  /// Accepts the headless video driver when no display is there; otherwise that is a failure.
  bool allow_offscreen = false;
};

/// The game's one window and its OpenGL ES 3.0 context.
class Window {
 public:
  /// Opens the window, or logs one line saying why not and returns null.
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Size of the drawable area in pixels.
  glm::ivec2 Size() const;
  WindowMode Mode() const { return mode_; }
  bool Vsync() const { return vsync_; }
  bool IsOffscreen() const { return offscreen_; }
  const std::string& RendererName() const { return renderer_name_; }

  void SetTitle(std::string_view title);
  void SetIcon(const Bitmap& icon);
  void SetMode(WindowMode mode);
  /// The windowed size, or the display mode used in fullscreen (the closest the display has to
  /// that size and refresh rate; 0 takes any rate).
  void SetResolution(int width, int height, int refresh_rate = 0);
  void SetVsync(bool on);
  /// Hides the system's pointer while the game draws its own cursor.
  void SetCursorVisible(bool visible);
  /// Gives the system's pointer a picture, with its click point in pixels from the top left.
  void SetCursorImage(const Bitmap& picture, int hot_x, int hot_y);
  /// Resolutions the display offers, largest first, without repeats.
  std::vector<glm::ivec2> Resolutions() const;

  void Present();
  /// Reads back what has been drawn into the frame not yet presented.
  Bitmap Grab() const;

  /// The platform window, for the input layer's text entry and events.
  void* NativeHandle() const { return window_; }

 private:
  Window() = default;

  void* window_ = nullptr;
  void* context_ = nullptr;
  void* cursor_ = nullptr;
  WindowMode mode_ = WindowMode::Windowed;
  bool vsync_ = false;
  bool offscreen_ = false;
  std::string renderer_name_;
};

/// Reads the pixels of the bound framebuffer into an image with rows from the top.
Bitmap ReadFramebuffer(int x, int y, int width, int height);

}  // namespace Engine
