#pragma once

namespace Engine {

class Input;
enum class DeviceKind;

/// What the window asked of the game while its events were read.
struct WindowRequests {
  /// The window was closed, or the process was asked to end.
  bool quit = false;
};

/// Reads every pending event of the game's window into `input`, keeps its screen size, and starts
/// or ends the platform's text entry as `input` asks. `window` is the platform window (the render
/// window's native handle); without it the window with the keyboard focus is used. Call once a
/// frame, right after `input.BeginFrame()`.
WindowRequests PumpWindowEvents(Input& input, void* window = nullptr);

/// Touch with `touch_requested`, or on a device that has a touch screen and no mouse.
DeviceKind DetectDeviceKind(bool touch_requested);

}  // namespace Engine
