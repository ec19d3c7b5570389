/*
 * Opens an SDL window with an OpenGL ES context, and handles its mode, pointer, swap interval and
 * frame readback. Open acquires the video subsystem, the window and the context in that order, and
 * each failure releases what was already taken. Once a Window exists, its destructor owns that
 * release. The other methods pass the stored handles to SDL, and the mode and vsync members record
 * what SDL accepted rather than what was requested.
 */
#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/log/log.h"
#include "engine/render/bitmap.h"

namespace Engine {
namespace {

SDL_Window* AsSdl(void* window) { return static_cast<SDL_Window*>(window); }

bool OffscreenWasAsked() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::strcmp(driver, "offscreen") == 0;
}

// Needs a current context, as glGetString gives null without one.
bool HasGles3() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) return false;
  int major = 0;
  // The string reads "OpenGL ES M.m ...".
  if (std::sscanf(version, "OpenGL ES %d", &major) != 1) return false;
  return major >= 3;
}

// Borderless covers the desktop at its present resolution, while Fullscreen may switch the display
// to another mode.
std::uint32_t FlagsFor(WindowMode mode) {
  switch (mode) {
    case WindowMode::Windowed: return 0;
    case WindowMode::Borderless: return SDL_WINDOW_FULLSCREEN_DESKTOP;
    case WindowMode::Fullscreen: return SDL_WINDOW_FULLSCREEN;
  }
  return 0;
}

/// Keeps the GL driver's libraries mapped until the process ends. The platform unloads them
/// while the process exits, and a leak checker running after that could no longer name them, so
/// that the driver's own allocations would read as the game's.
void PinDriver() {
  // Returning 0 keeps the walk going through every loaded library.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const char* name = info->dlpi_name;
        if (!name || !*name) return 0;
        if (std::strstr(name, "/dri/") || std::strstr(name, "libEGL_") ||
            std::strstr(name, "libLLVM") || std::strstr(name, "libgallium")) {
          // RTLD_NOLOAD only finds a library that is already mapped, and RTLD_NODELETE then stays
          // in force on it, so the returned handle need not be kept.
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("No display: {}", SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
  // The offscreen driver passes only if the settings allow it or the environment names it; having
  // been picked by SDL alone counts as having no display.
  if (offscreen && !settings.allow_offscreen && !OffscreenWasAsked()) {
    Log::Error(
        "No display: set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen to run headless");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }

  // These must be set before the window is created, since they decide the pixel format it gets as
  // well as the context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | FlagsFor(settings.mode);
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.width, settings.height, flags);
  if (!window) {
    Log::Error("Cannot open a window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // Creating the context also makes it current, which HasGles3 needs; the test is skipped when
  // creation failed.
  if (!context || !HasGles3()) {
    Log::Error("No OpenGL ES 3.0: {}",
               context ? "the driver offers an older version" : SDL_GetError());
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }

  // Has to follow context creation, because only libraries loaded by now can be pinned.
  PinDriver();
  std::unique_ptr<Window> made(new Window());
  made->window_ = window;
  made->context_ = context;
  made->mode_ = settings.mode;
  made->offscreen_ = offscreen;
  made->renderer_name_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  made->SetVsync(settings.vsync);
  Log::Info("Window {}x{} on {} ({})", settings.width, settings.height, made->renderer_name_,
            driver ? driver : "?");
  return made;
}

// Releases in reverse order: the context goes before its window, and the video subsystem last. The
// quit pairs with the init in Open.
Window::~Window() {
  if (cursor_) SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor_));
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(AsSdl(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With high DPI allowed, the drawable can hold more pixels than the window size that was asked
// for, so viewports should use this value.
glm::ivec2 Window::Size() const {
  glm::ivec2 size{0, 0};
  SDL_GL_GetDrawableSize(AsSdl(window_), &size.x, &size.y);
  return size;
}

void Window::SetTitle(std::string_view title) {
  // A string_view need not end in a null character, so SDL gets a terminated copy.
  SDL_SetWindowTitle(AsSdl(window_), std::string(title).c_str());
}

void Window::SetIcon(const Bitmap& icon) {
  if (icon.Empty()) return;
  // The surface borrows the bitmap's pixels, four bytes each without row padding, so freeing it
  // leaves the bitmap intact.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.pixels.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(AsSdl(window_), surface);
  SDL_FreeSurface(surface);
}

void Window::SetMode(WindowMode mode) {
  if (SDL_SetWindowFullscreen(AsSdl(window_), FlagsFor(mode)) != 0) {
    Log::Warning("Cannot change the window mode: {}", SDL_GetError());
    return;
  }
  // Reached only on success, so after a refusal Mode still reports the earlier mode.
  mode_ = mode;
}

void Window::SetResolution(int width, int height, int refresh_rate) {
  // Borderless stays at the desktop's resolution, so a display mode is chosen only for true
  // fullscreen. If none fits, the present one is kept.
  if (mode_ == WindowMode::Fullscreen) {
    SDL_DisplayMode wanted{0, width, height, refresh_rate, nullptr};
    SDL_DisplayMode closest;
    int display = SDL_GetWindowDisplayIndex(AsSdl(window_));
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) {
      SDL_SetWindowDisplayMode(AsSdl(window_), &closest);
    }
  }
  SDL_SetWindowSize(AsSdl(window_), width, height);
}

void Window::SetVsync(bool on) {
  // Adaptive sync first, where the driver has it; plain sync otherwise.
  if (on) {
    // The second call runs only when adaptive sync is refused; if both fail, Vsync reports false.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
    vsync_ = false;
  }
}

void Window::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void Window::SetCursorImage(const Bitmap& picture, int hot_x, int hot_y) {
  if (picture.Empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hot_x, hot_y);
  SDL_FreeSurface(surface);
  if (!cursor) {
    Log::Warning("The pointer's picture cannot be used: {}", SDL_GetError());
    return;
  }
  // The new pointer is in use before the old one is freed, and any earlier failure leaves the old
  // one in place. SDL does not take ownership, so cursor_ holds it until it is replaced or the
  // window closes.
  SDL_SetCursor(cursor);
  if (cursor_) SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor_));
  cursor_ = cursor;
}

std::vector<glm::ivec2> Window::Resolutions() const {
  std::vector<glm::ivec2> found;
  int display = SDL_GetWindowDisplayIndex(AsSdl(window_));
  int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    glm::ivec2 size{mode.w, mode.h};
    // SDL lists a size again for each refresh rate, so repeats are dropped here.
    if (std::find(found.begin(), found.end(), size) == found.end()) found.push_back(size);
  }
  // Largest means by area: 1920x1080 (2073600) comes before 1280x1024 (1310720). Equal areas have
  // no fixed order.
  std::sort(found.begin(), found.end(),
            [](glm::ivec2 a, glm::ivec2 b) { return a.x * a.y > b.x * b.y; });
  return found;
}

void Window::Present() { SDL_GL_SwapWindow(AsSdl(window_)); }

// Call it before Present, as the back buffer's contents are undefined after a swap. The default
// framebuffer stays bound afterwards.
Bitmap Window::Grab() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glm::ivec2 size = Size();
  return ReadFramebuffer(0, 0, size.x, size.y);
}

Bitmap ReadFramebuffer(int x, int y, int width, int height) {
  Bitmap image(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL rows run from the bottom.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while row 2 stays.
  // Heights of 0 or 1 need no swap.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = &image.pixels[top * row];
    std::uint8_t* b = &image.pixels[bottom * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return image;
}

}  // namespace Engine
