#pragma once

#include <cstdint>

#include "engine/scene/object.h"
#include "engine/widgets/draw_list.h"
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
  /// The film's last picture goes with the image: a new image is a new live picture.
  void OnDestroy() override;

 private:
  Engine::TextureId LiveId() const;

  std::uint64_t shown_version_ = 0;
  bool live_ = false;  // a picture of this image is in the texture table
};

}  // namespace Vessaro
