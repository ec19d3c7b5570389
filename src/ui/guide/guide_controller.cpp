/*
 * Places a hole over a target by writing the mask material's parameters, and decides which points
 * the mask catches. GuideController puts the material of the chosen shape on the mask, then hands
 * the call to CircleGuide or RectGuide, which let GuideBase work out the target's corners and
 * centre before they set the size. Moves and scalings started there are carried on by the
 * animators' OnUpdate. The hit filter tests the target's rectangle itself, not the animated hole.
 */
#include "ui/guide/guide_controller.h"

#include <algorithm>

#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

namespace Vessaro {
namespace {

/// Half the side of the square that stands for "the whole screen" when there is no target.
constexpr float kWholeScreen = 2000;

/// A target's rectangle in another canvas's units: both meet on the screen.
Engine::Rect RectIn(const Engine::RectTransform& target, const Engine::Canvas* canvas) {
  const Engine::Canvas* theirs = target.canvas();
  Engine::Rect rect = target.rect();
  if (!theirs || !canvas || theirs == canvas) return rect;
  Engine::Rect on_screen = theirs->ToScreen(rect);
  return {canvas->ToCanvas(on_screen.min), canvas->ToCanvas(on_screen.max)};
}

}  // namespace

void GuideBase::Describe(Engine::Schema<GuideBase>& /*schema*/) {}

void GuideBase::Guide(Engine::Canvas* canvas, Engine::RectTransform* guide_target,
                      TranslateType translateType, float time) {
  // Fetched on each call because GuideController swaps the mask's material between shapes.
  GuideMask* image = object().GetComponent<GuideMask>();
  material = image ? image->material : nullptr;
  target = guide_target;
  if (!guide_target) {
    // Without a target the corners span -2000 to 2000 around the origin, and this call leaves the
    // material's _Center untouched.
    center = glm::vec3(0);
    targetCorners = {
        glm::vec3(-kWholeScreen, -kWholeScreen, 0), glm::vec3(-kWholeScreen, kWholeScreen, 0),
        glm::vec3(kWholeScreen, kWholeScreen, 0), glm::vec3(kWholeScreen, -kWholeScreen, 0)};
    return;
  }
  Engine::Rect rect = RectIn(*guide_target, canvas);
  // Bottom-left, top-left, top-right, bottom-right.
  targetCorners = {glm::vec3(rect.min.x, rect.min.y, 0), glm::vec3(rect.min.x, rect.max.y, 0),
                   glm::vec3(rect.max.x, rect.max.y, 0), glm::vec3(rect.max.x, rect.min.y, 0)};
  const auto& c = targetCorners;
  // Corners from (100, 50) to (300, 150) give the centre (200, 100).
  center.x = c[0].x + (c[3].x - c[0].x) / 2;
  center.y = c[0].y + (c[1].y - c[0].y) / 2;
  if (!material) return;
  if (translateType == TranslateType::Direct) {
    material->SetVector("_Center", glm::vec4(center.x, center.y, center.z, 0));
  } else {
    // Starting from the material's value lets a new move pick up where the hole is now, even
    // halfway through another move.
    startCenter = glm::vec3(material->GetVector("_Center"));
    centerTimer = 0;
    centerTime = time;
    isMoving = true;
  }
}

// The base ignores the scaled form; the two shapes override it with their own sizes.
void GuideBase::Guide(Engine::Canvas*, Engine::RectTransform*, float, float, TranslateType, float) {
}

glm::vec3 GuideBase::Center() const {
  return material ? glm::vec3(material->GetVector("_Center")) : glm::vec3(0);
}

void GuideBase::OnUpdate(float frame_time) {
  if (isScaling) {
    // The timers hold the finished fraction, not seconds: with scaleTime 0.5 a frame of 0.1 s adds
    // 0.2.
    scaleTimer += frame_time / scaleTime;
    if (scaleTimer >= 1) {
      scaleTimer = 0;
      isScaling = false;
    }
  }
  if (isMoving) {
    centerTimer += frame_time / centerTime;
    float t = std::clamp(centerTimer, 0.0f, 1.0f);
    glm::vec3 now = startCenter + (center - startCenter) * t;
    // Written before the finish test, so the last step, with t clamped to 1, still brings the hole
    // onto center.
    if (material) material->SetVector("_Center", glm::vec4(now, 0));
    if (centerTimer >= 1) {
      centerTimer = 0;
      isMoving = false;
    }
  }
}

void CircleGuide::Describe(Engine::Schema<CircleGuide>& schema) { schema.Base<GuideBase>(); }

void CircleGuide::Guide(Engine::Canvas* canvas, Engine::RectTransform* guide_target,
                        TranslateType translateType, float moveTime) {
  GuideBase::Guide(canvas, guide_target, translateType, moveTime);
  const auto& c = targetCorners;
  // Half the diagonal makes the circle pass through the target's corners: a 200 by 100 target
  // gives the length of (100, 50), about 111.8.
  r = glm::length(glm::vec2((c[3].x - c[0].x) / 2, (c[1].y - c[0].y) / 2));
  if (material) material->SetFloat("_Slider", r);
}

void CircleGuide::Guide(Engine::Canvas* canvas, Engine::RectTransform* guide_target, float scale,
                        float time, TranslateType translateType, float moveTime) {
  // Must come first: it computes r, which scaleR multiplies. It also writes r to _Slider, which
  // the write below replaces, so with r 111.8 and scale 3 the circle starts at 335.4.
  Guide(canvas, guide_target, translateType, moveTime);
  scaleR = r * scale;
  if (material) material->SetFloat("_Slider", scaleR);
  scaleTime = time;
  isScaling = true;
  scaleTimer = 0;
}

void CircleGuide::OnUpdate(float frame_time) {
  GuideBase::OnUpdate(frame_time);
  if (!isScaling || !material) return;
  float t = std::clamp(scaleTimer, 0.0f, 1.0f);
  // Goes from scaleR at t 0 towards r: between 300 and 100, halfway gives 200.
  material->SetFloat("_Slider", scaleR + (r - scaleR) * t);
}

void RectGuide::Describe(Engine::Schema<RectGuide>& schema) { schema.Base<GuideBase>(); }

void RectGuide::Guide(Engine::Canvas* canvas, Engine::RectTransform* guide_target,
                      TranslateType translateType, float moveTime) {
  GuideBase::Guide(canvas, guide_target, translateType, moveTime);
  const auto& c = targetCorners;
  // Half sizes, measured from the centre: a 200 by 100 target gives 100 and 50.
  width = (c[3].x - c[0].x) / 2;
  height = (c[1].y - c[0].y) / 2;
  if (!material) return;
  material->SetFloat("_SliderX", width);
  material->SetFloat("_SliderY", height);
}

void RectGuide::Guide(Engine::Canvas* canvas, Engine::RectTransform* guide_target, float scale,
                      float time, TranslateType translateType, float moveTime) {
  // Sets width and height, which the scaled start sizes below are multiplied from. moveTime drives
  // the centre's move, time the scaling.
  Guide(canvas, guide_target, translateType, moveTime);
  scaleTimer = 0;
  isScaling = true;
  scaleWidth = width * scale;
  scaleHeight = height * scale;
  scaleTime = time;
}

void RectGuide::OnUpdate(float frame_time) {
  GuideBase::OnUpdate(frame_time);
  if (!isScaling || !material) return;
  float t = std::clamp(scaleTimer, 0.0f, 1.0f);
  material->SetFloat("_SliderX", scaleWidth + (width - scaleWidth) * t);
  material->SetFloat("_SliderY", scaleHeight + (height - scaleHeight) * t);
}

void GuideController::Describe(Engine::Schema<GuideController>& schema) {
  schema.Field("rectMat", &GuideController::rectMat)
      .Field("circleMat", &GuideController::circleMat);
}

void GuideController::OnCreate() {
  mask = object().GetComponent<GuideMask>();
  // Either early return leaves ready_ false, the animators unset and the hit filter uninstalled.
  if (!mask) {
    Engine::Log::Error("mask 初始化失败!");
    return;
  }
  if (!rectMat || !circleMat) {
    Engine::Log::Error("材质未赋值!");
    return;
  }
  circleGuide = object().GetComponent<CircleGuide>();
  rectGuide = object().GetComponent<RectGuide>();
  // The filter's point is in the mask's canvas units, while the test works in screen pixels, since
  // the target may sit on another canvas.
  mask->hitFilter = [this](glm::vec2 point) {
    const Engine::RectTransform* own = mask ? mask->rectTransform() : nullptr;
    const Engine::Canvas* canvas = own ? own->canvas() : nullptr;
    return IsRaycastLocationValid(canvas ? canvas->ToScreen(point) : point);
  };
  ready_ = true;
}

void GuideController::Guide(Engine::RectTransform* guide_target, GuideType type) {
  target = guide_target;
  guideType = type;
  if (GuideMask* image = mask.Get())
    image->material = type == GuideType::Circle ? circleMat : rectMat;
}

void GuideController::Guide(Engine::Canvas* canvas, Engine::RectTransform* guide_target,
                            GuideType type, TranslateType translateType, float time) {
  currentCanvas = canvas;
  // Puts the shape's material on the mask before the animator reads it from there; in the other
  // order the animator would write to the previous material.
  Guide(guide_target, type);
  if (GuideBase* animator = Animator()) animator->Guide(canvas, guide_target, translateType, time);
}

void GuideController::Guide(Engine::Canvas* canvas, Engine::RectTransform* guide_target,
                            GuideType type, float scale, float time, TranslateType translateType,
                            float moveTime) {
  currentCanvas = canvas;
  Guide(guide_target, type);
  if (GuideBase* animator = Animator())
    animator->Guide(canvas, guide_target, scale, time, translateType, moveTime);
}

// Null when the object lacks the component for the shape; the callers check for it, and then only
// the target, shape and mask material change.
GuideBase* GuideController::Animator() const {
  if (guideType == GuideType::Circle) return circleGuide.Get();
  return rectGuide.Get();
}

glm::vec3 GuideController::Center() const {
  const GuideBase* animator = Animator();
  return animator ? animator->Center() : glm::vec3(0);
}

// For a 200 by 100 target the round hole has radius 111.8, so a point 80 above the centre is
// within the circle but outside the rectangle, and is caught.
bool GuideController::IsRaycastLocationValid(glm::vec2 sp) const {
  const Engine::RectTransform* shown = target.Get();
  if (!shown) return false;
  const Engine::Canvas* canvas = shown->canvas();
  // Without a canvas there is no screen rectangle to compare with, so the mask catches every
  // point.
  if (!canvas) return true;
  // The hole for the pointer is the target's rectangle, also under a round hole.
  return !canvas->ToScreen(shown->rect()).Contains(sp);
}

}  // namespace Vessaro
