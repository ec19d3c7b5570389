#pragma once

namespace Engine {

class Input;
enum class DeviceKind;

/// What the window asked of the game while its events were read.
struct WindowRequests {
  /// The window was closed, or the process was asked to end.
  bool quit = false;
};

/// Reads every pending event of the game's window into `input`, and starts or ends the platform's
/// text entry as `input` asks. Call once a frame, right after `input.BeginFrame()`.
WindowRequests PumpWindowEvents(Input& input);

/// Touch with `touch_requested`, or on a device that has a touch screen and no mouse.
DeviceKind DetectDeviceKind(bool touch_requested);

}  // namespace Engine
