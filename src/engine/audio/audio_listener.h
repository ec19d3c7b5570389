#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Where the game is heard from, usually on a camera. Of the enabled listeners, the one enabled
/// last places the audio system's listener at its object every frame; disabling it hands the ear
/// back to the one before.
class AudioListener : public Component {
 public:
  ~AudioListener() override;

  /// Scales everything heard, 0..1.
  static void SetMasterVolume(float volume);
  static float MasterVolume();

 protected:
  void OnEnable() override;
  void OnLateUpdate(float frame_time) override;
  void OnDisable() override;
};

}  // namespace Engine
