#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string_view>
#include <vector>

#include "engine/content/references.h"

namespace Engine {
class SceneObject;
}

namespace Vessaro {

class CityData;

/// What the scene controller asks of the camera, the sound channels, the units, the army and the
/// interface. Each of those fills its entries where it starts or is registered; an entry left
/// empty does nothing (or finds nothing), so a scene without that part still runs.
struct GameLinks {
  // The strategy camera.
  /// The object that carries the view; null when the scene has no strategy camera.
  std::function<Engine::SceneObject*()> camera_object;
  /// Puts the view at a saved pose and re-aims the camera rig at it, so that the view stays.
  /// When empty, the camera object alone is moved.
  std::function<void(const glm::vec3& position, const glm::quat& rotation)> restore_camera;

  // The sound channels.
  /// Starts a playlist on a channel: clips in order (or shuffled), at a volume, looping the whole
  /// list up to `max_loop_times` (-1: without end), each clip `loop_times_every_clip` times.
  std::function<void(std::string_view channel, const std::vector<Engine::SoundRef>& clips,
                     bool random, float volume, int max_loop_times, int loop_times_every_clip,
                     bool fade_out_in)>
      play_music;

  // The characters.
  /// Puts the live character of that unique id at a pose, faces it along the pose and stops it;
  /// false when no such character lives.
  std::function<bool(std::string_view uid, const glm::vec3& position, const glm::quat& rotation)>
      place_character;

  // The army, which outlives scenes.
  /// The player's home city, or null.
  std::function<CityData*()> get_origin_city;
  std::function<void(CityData* city)> set_origin_city;
  /// Settles the last battle when an army manager exists; nothing otherwise.
  std::function<void()> back_colony;

  // The interface.
  /// The HUD highlights the speed button of the current speed multiplier.
  std::function<void()> set_speed_button_image;
  /// The full-screen black panel fades in (at once when `instant`).
  std::function<void(bool instant)> show_black_panel;
  /// The black panel fades out (at once when `instant`) and drops its text.
  std::function<void(bool instant)> hide_black_panel;
  /// How many random technologies the research screen draws on its first frame.
  std::function<void(int count)> set_random_tech_num;

  static GameLinks& Get();
};

}  // namespace Vessaro
