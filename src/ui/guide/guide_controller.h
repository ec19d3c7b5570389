#pragma once

#include <glm/glm.hpp>

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/guide/guide_mask.h"

namespace Engine {
template <typename T>
class Schema;
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Vessaro {

/// Moves and sizes the hole of the guide's mask by writing its material's parameters.
class GuideBase : public Engine::Component {
 public:
  GuideMaterial* material = nullptr;
  glm::vec3 center{0};
  Engine::Handle<Engine::RectTransform> target;
  std::array<glm::vec3, 4> targetCorners{};
  float scaleTimer = 0;
  float scaleTime = 0;
  bool isScaling = false;
  glm::vec3 startCenter{0};
  float centerTimer = 0;
  float centerTime = 0;
  bool isMoving = false;

  static void Describe(Engine::Schema<GuideBase>& schema);

  virtual void Guide(Engine::Canvas* canvas, Engine::RectTransform* target,
                     TranslateType translateType, float time);
  virtual void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, float scale, float time,
                     TranslateType translateType, float moveTime);
  /// The hole's centre as the material holds it now.
  glm::vec3 Center() const;

 protected:
  void OnFirstFrame() override {}
  void OnUpdate(float frame_time) override;
};

/// A round hole: half the target's diagonal, optionally shrinking onto it.
class CircleGuide : public GuideBase {
 public:
  float r = 0;
  float scaleR = 0;

  static void Describe(Engine::Schema<CircleGuide>& schema);

  void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, TranslateType translateType,
             float moveTime) override;
  void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, float scale, float time,
             TranslateType translateType, float moveTime) override;

 protected:
  void OnUpdate(float frame_time) override;
};

/// A rectangular hole the size of the target, optionally shrinking onto it.
class RectGuide : public GuideBase {
 public:
  float width = 0;
  float height = 0;
  float scaleWidth = 0;
  float scaleHeight = 0;

  static void Describe(Engine::Schema<RectGuide>& schema);

  void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, TranslateType translateType,
             float moveTime) override;
  void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, float scale, float time,
             TranslateType translateType, float moveTime) override;

 protected:
  void OnUpdate(float frame_time) override;
};

/// The guide's mask: chooses the material and the animator of the hole, and lets the pointer
/// through only inside the target's rectangle.
class GuideController : public Engine::Component {
 public:
  Engine::Handle<CircleGuide> circleGuide;
  Engine::Handle<RectGuide> rectGuide;
  GuideMaterial* rectMat = nullptr;
  GuideMaterial* circleMat = nullptr;
  Engine::Handle<GuideMask> mask;
  Engine::Handle<Engine::RectTransform> target;
  GuideType guideType = GuideType::Rect;
  Engine::Handle<Engine::Canvas> currentCanvas;

  static void Describe(Engine::Schema<GuideController>& schema);

  void Guide(Engine::RectTransform* target, GuideType guideType);
  void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, GuideType guideType,
             TranslateType translateType, float time);
  void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, GuideType guideType,
             float scale, float time, TranslateType translateType, float moveTime);
  glm::vec3 Center() const;
  /// Whether the mask catches a point of the screen (pixels, origin bottom-left): everywhere but
  /// inside the target's rectangle; nowhere without a target.
  bool IsRaycastLocationValid(glm::vec2 sp) const;

  /// False when the mask's image or a material is missing: the guide cannot run in this scene.
  bool IsReady() const { return ready_; }

 protected:
  void OnCreate() override;

 private:
  GuideBase* Animator() const;

  bool ready_ = false;
};

}  // namespace Vessaro
