#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class WorldLabel;
}  // namespace Engine

namespace Vessaro {

/// A number that pops up over an object, such as the damage it took, faces the camera and goes.
class FloatNumberFX : public Engine::Component {
 public:
  static constexpr float kScatter = 2;

  Engine::Handle<Engine::WorldLabel> number;
  float duration = 2;

  static void Describe(Engine::Schema<FloatNumberFX>& schema);

  /// A copy of the asset table's floating number near `pos`; null when the scene has none.
  static FloatNumberFX* Create(int value, const glm::vec3& pos);
  static FloatNumberFX* Create(const std::string& value, const glm::vec3& pos);
  static FloatNumberFX* Create(int value, const glm::vec3& pos, const glm::vec4& color);
  /// `pos` moved by up to `kScatter` along each axis, so that numbers in a row do not cover each
  /// other.
  static glm::vec3 RandomPos(const glm::vec3& pos);

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void FaceCamera();
};

}  // namespace Vessaro
