/*
 * Turns a pointer counted from the bottom left into a picture counted from the top left, and
 * queues it only when Placement gives a place.
 */
#include "engine/render/software_cursor.h"

#include "engine/render/gpu.h"

namespace Engine {

void SoftwareCursor::SetPicture(std::shared_ptr<Texture> picture, glm::vec2 hot_spot) {
  picture_ = std::move(picture);
  hot_spot_ = hot_spot;
}

std::optional<ScreenRect> SoftwareCursor::Placement(std::optional<glm::vec2> pointer,
                                                    int screen_height) const {
  if (!picture_ || !visible_ || !pointer) return std::nullopt;
  glm::vec2 size = glm::vec2(picture_->Size());
  // On a screen 600 pixels high, a pointer at y = 580 lies 20 pixels from the top.
  glm::vec2 from_top{pointer->x, static_cast<float>(screen_height) - pointer->y};
  glm::vec2 corner = from_top - hot_spot_;
  return ScreenRect{corner.x, corner.y, size.x, size.y};
}

void SoftwareCursor::Draw(SpriteBatch& batch, std::optional<glm::vec2> pointer,
                          int screen_height) const {
  std::optional<ScreenRect> place = Placement(pointer, screen_height);
  if (place) batch.Draw(picture_.get(), *place);
}

}  // namespace Engine
