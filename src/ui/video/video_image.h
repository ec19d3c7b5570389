#pragma once

#include <cstdint>

#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"

namespace Engine {
template <typename T>
class Schema;
class VideoPlayer;
}  // namespace Engine

namespace Vessaro {

/// Shows the pictures of a film on the interface, letterboxed inside its rectangle.
class VideoImage : public Engine::Graphic {
 public:
  Engine::Handle<Engine::VideoPlayer> player;

  static void Describe(Engine::Schema<VideoImage>& schema);

  void Draw(Engine::DrawContext& context) override;

 private:
  std::uint64_t shown_version_ = 0;
};

}  // namespace Vessaro
