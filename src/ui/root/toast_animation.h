#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Vessaro {

/// The short life of a toast on its canvas group: it fades in while rising, holds, then fades out
/// and stays transparent until it is played again. `Rebind` plays it from the start.
class ToastAnimation : public Engine::Component {
 public:
  float fade_in = 0.2f;
  float hold = 2.0f;
  float fade_out = 0.6f;
  /// Canvas units the toast rises while it fades in.
  float rise = 24;
  Engine::Handle<Engine::CanvasGroup> group;
  Engine::Handle<Engine::RectTransform> rect;

  static void Describe(Engine::Schema<ToastAnimation>& schema);

  void Rebind();
  bool IsPlaying() const { return playing_; }

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void Apply();

  float time_ = 0;
  bool playing_ = false;
  glm::vec2 rest_position_{0};
};

}  // namespace Vessaro
