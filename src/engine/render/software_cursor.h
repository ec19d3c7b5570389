#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <optional>

#include "engine/render/sprite_batch.h"

namespace Engine {

class Texture;

/// The cursor picture that the game draws itself, over everything else, where the pointer is:
/// for content that asks for it and for systems whose pointer cannot take a picture.
class SoftwareCursor {
 public:
  /// Shows the picture with its click point `hot_spot` pixels from its top left; null puts the
  /// drawn cursor away.
  void SetPicture(std::shared_ptr<Texture> picture, glm::vec2 hot_spot);
  void SetVisible(bool visible) { visible_ = visible; }

  /// Whether the game draws the cursor instead of the system.
  bool Active() const { return picture_ != nullptr; }
  bool Visible() const { return visible_; }

  /// Where the picture goes, in pixels from the top left of a screen `screen_height` pixels
  /// high, for a pointer given from the bottom left; nothing while it is hidden, put away or the
  /// pointer is outside the window.
  std::optional<ScreenRect> Placement(std::optional<glm::vec2> pointer, int screen_height) const;
  /// Queues the picture; called last in a frame, so that it lies over the interface.
  void Draw(SpriteBatch& batch, std::optional<glm::vec2> pointer, int screen_height) const;

 private:
  std::shared_ptr<Texture> picture_;
  glm::vec2 hot_spot_{0};
  bool visible_ = true;
};

}  // namespace Engine
