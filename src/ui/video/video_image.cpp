#include "ui/video/video_image.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/content/schema.h"
#include "engine/video/video_player.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/rect_transform.h"

namespace Vessaro {

void VideoImage::Describe(Engine::Schema<VideoImage>& schema) {
  schema.Base<Engine::Graphic>().Field("player", &VideoImage::player);
}

Engine::TextureId VideoImage::LiveId() const {
  // One live picture per image, fed only when the film has moved on.
  static_assert(sizeof(std::uintptr_t) >= sizeof(const void*));
  return Engine::TextureTable::Intern(
      fmt::format("live/video/{}", reinterpret_cast<std::uintptr_t>(this)));
}

void VideoImage::OnDestroy() {
  if (live_) Engine::TextureTable::DropLive(LiveId());
  Graphic::OnDestroy();
}

void VideoImage::Draw(Engine::DrawContext& context) {
  const Engine::RectTransform* transform = rectTransform();
  const Engine::VideoPlayer* film = player.Get();
  const Engine::VideoFrame* frame = film ? film->Frame() : nullptr;
  if (!transform || !frame || frame->version == 0 || frame->width <= 0 || frame->height <= 0)
    return;
  const Engine::TextureId id = LiveId();
  if (frame->version != shown_version_) {
    live_ = true;
    Engine::TextureTable::SetLive(id, frame->width, frame->height, frame->rgba, frame->version);
    shown_version_ = frame->version;
  }
  Engine::Rect area = transform->rect();
  float aspect = static_cast<float>(frame->width) / static_cast<float>(frame->height);
  glm::vec2 size = area.size();
  glm::vec2 fitted = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                              : glm::vec2(size.x, size.x / aspect);
  Engine::Rect shown{area.centre() - fitted * 0.5f, area.centre() + fitted * 0.5f};
  context.list.AddQuad(context.ToTarget(shown), {{0, 0}, {1, 1}}, id,
                       FinalColour(context, Engine::Colour::White()));
}

}  // namespace Vessaro
