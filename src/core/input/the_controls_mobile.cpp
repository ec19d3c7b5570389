#include "core/input/the_controls_mobile.h"

#include <algorithm>
#include <cmath>

#include "core/input/controls_links.h"
#include "core/input/the_controls.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_system.h"

namespace Vessaro {

namespace {

constexpr float kTinyLength = 0.00001f;
constexpr float kMaxTwistDegrees = 45;
/// A finger must move more than this, in pixels, to pan with one finger.
constexpr float kOneFingerDeadZone = 0.5f;

glm::vec2 UnitOrZero(glm::vec2 vector) {
  const float length = glm::length(vector);
  return length > kTinyLength ? vector / length : glm::vec2(0);
}

/// The angle from one direction to another in degrees, counter-clockwise positive.
float SignedAngle(glm::vec2 from, glm::vec2 to) {
  if (glm::length(from) * glm::length(to) < 1e-15f) return 0;
  const float cross = from.x * to.y - from.y * to.x;
  return glm::degrees(std::atan2(cross, glm::dot(from, to)));
}

bool IsOverGuide(glm::vec2 point) {
  const Engine::UiSystem* ui = Engine::UiSystem::Current();
  if (!ui) return false;
  const auto hits = ui->HitTest(point);
  return std::any_of(hits.begin(), hits.end(),
                     [](const Engine::UiHit& hit) { return hit.tag == "GuideUI"; });
}

}  // namespace

void TheControlsMobile::Describe(Engine::Schema<TheControlsMobile>& schema) {
  schema.Priority(-890)
      .Field("move_speed", &TheControlsMobile::move_speed)
      .Field("rotate_speed", &TheControlsMobile::rotate_speed)
      .Field("zoom_speed", &TheControlsMobile::zoom_speed);
}

int TheControlsMobile::CountActiveTouch() const { return world().input().TouchCount(); }

void TheControlsMobile::OnUpdate(float) {
  const Engine::Input& input = world().input();
  if (!input.IsTouchDevice()) return;
  AdvanceGuide();
  pan_value = glm::vec2(0);
  zoom_value = 0;
  rotate_value = 0;

  const auto touches = input.Touches();
  const auto screen_height = static_cast<float>(input.ScreenSize().y);
  // A finger added or lifted changes what the previous positions mean: track the new gesture
  // from here instead of jumping by the distance between different fingers.
  const int count = static_cast<int>(touches.size());
  if (count != tracked_touches) is_cam_mode = false;
  tracked_touches = count;

  const TheControls* controls = TheControls::Get();
  if (count == 2) {
    TrackTwoFingers(touches[0].position, touches[1].position, screen_height);
  } else if (count == 1 && controls && controls->IsInGameplay()) {
    TrackOneFinger(touches[0].position, screen_height);
  } else {
    is_cam_mode = false;
  }
}

void TheControlsMobile::AdvanceGuide() {
  const auto touches = world().input().Touches();
  const auto& next_step = ControlsLinks::Get().next_guide_step;
  const SaveData* data = SaveData::Get();
  if (touches.empty() || touches[0].phase != Engine::TouchPhase::Ended || !next_step) return;
  if (!data || data->has_finished_guide || IsOverGuide(touches[0].position)) return;
  next_step();
}

void TheControlsMobile::TrackTwoFingers(glm::vec2 p0, glm::vec2 p1, float screen_height) {
  if (is_cam_mode && screen_height > 0) {
    const glm::vec2 d0 = p0 - prev_touch1;
    const glm::vec2 d1 = p1 - prev_touch2;
    const float m0 = glm::length(d0);
    const float m1 = glm::length(d1);
    const float parallel = std::clamp(glm::dot(UnitOrZero(d0), UnitOrZero(d1)), 0.0f, 1.0f);
    // Both fingers move about as far: a pan. One finger far faster than the other is a twist
    // or a pinch around it.
    if (m0 > 0.5f * m1 && m1 > 0.5f * m0) pan_value += (d0 + d1) * parallel * -0.5f / screen_height;
    zoom_value = (glm::length(p0 - p1) - glm::length(prev_touch1 - prev_touch2)) / screen_height;
    const float twist = SignedAngle(prev_touch2 - prev_touch1, p1 - p0);
    rotate_value = -glm::radians(std::clamp(twist, -kMaxTwistDegrees, kMaxTwistDegrees));
  }
  prev_touch1 = p0;
  prev_touch2 = p1;
  is_cam_mode = true;
}

void TheControlsMobile::TrackOneFinger(glm::vec2 p, float screen_height) {
  const glm::vec2 moved = p - prev_touch1;
  if (is_cam_mode && glm::length(moved) > kOneFingerDeadZone && screen_height > 0)
    pan_value += moved * -2.0f / screen_height;
  prev_touch1 = p;
  is_cam_mode = true;
}

}  // namespace Vessaro
