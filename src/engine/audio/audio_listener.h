#pragma once

#include "engine/scene/component.h"
#include "engine/scene/registered.h"

namespace Engine {

/// Where the game is heard from, usually on the camera: the first active listener places the
/// audio system's listener at its object every frame.
class AudioListener : public Component, public Registered<AudioListener> {
 public:
  /// Scales everything heard, 0..1.
  static void SetMasterVolume(float volume);
  static float MasterVolume();

 protected:
  void OnLateUpdate(float frame_time) override;
};

}  // namespace Engine
