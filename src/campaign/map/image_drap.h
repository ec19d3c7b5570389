#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/widgets/pointer.h"

namespace Engine {
template <typename T>
class Schema;
class UiImage;
}  // namespace Engine

namespace Vessaro {

/// Lets the player drag a picture about within its frame: the picture follows the pointer, held
/// where it was grasped, and its centre stays within a quarter of its size of the frame's.
class ImageDrap : public Engine::Component,
                  public Engine::PointerDownHandler,
                  public Engine::DragHandler {
 public:
  Engine::Handle<Engine::UiImage> img;
  glm::vec3 offsetPos{0};

  static void Describe(Engine::Schema<ImageDrap>& schema);

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnBeginDrag(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;
  void OnEndDrag(const Engine::PointerEvent&) override {}

 protected:
  void OnFirstFrame() override;

 private:
  /// The pointer in the picture's parent space, held on the screen.
  glm::vec2 PointerAt(glm::vec2 screen_point) const;
  void Grasp(glm::vec2 screen_point);
};

}  // namespace Vessaro
