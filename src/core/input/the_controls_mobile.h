#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

/// The touch twin of the controls: reads one- and two-finger gestures into pan, pinch zoom and
/// twist rotation for the camera, on a touch device only.
class TheControlsMobile : public Engine::Component {
 public:
  float move_speed = 20;
  float rotate_speed = 10;
  float zoom_speed = 10;
  /// A gesture with as many fingers as now was tracked on the previous frame.
  bool is_cam_mode = false;
  glm::vec2 pan_value{0};
  float zoom_value = 0;
  /// Radians.
  float rotate_value = 0;
  /// Finger positions of the previous frame, in pixels.
  glm::vec2 prev_touch1{0};
  glm::vec2 prev_touch2{0};

  static inline Engine::Handle<TheControlsMobile> instance;

  static void Describe(Engine::Schema<TheControlsMobile>& schema);
  static TheControlsMobile* Get() { return instance.Get(); }

  int CountActiveTouch() const;
  bool IsDoubleTouch() const { return CountActiveTouch() > 1; }
  glm::vec2 GetTouchMove() const { return pan_value * move_speed; }
  float GetTouchZoom() const { return zoom_value * zoom_speed; }
  float GetTouchRotate() const { return rotate_value * rotate_speed; }

 protected:
  void OnCreate() override { instance = this; }
  void OnUpdate(float frame_time) override;

 private:
  void AdvanceGuide();
  void TrackTwoFingers(glm::vec2 p0, glm::vec2 p1, float screen_height);
  void TrackOneFinger(glm::vec2 p, float screen_height);

  /// How many fingers the tracked gesture had: a finger added or lifted starts tracking afresh.
  int tracked_touches = 0;
};

}  // namespace Vessaro
