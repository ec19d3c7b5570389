#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/widgets/draw_list.h"

namespace Engine {

class SpriteBatch;
class Texture;

/// Hands the interface's draw list to the renderer's sprite batch: loads the pictures it names,
/// keeps the glyph atlas's texture up to date, and places world-space canvases on the screen.
class UiPainter {
 public:
  /// From a world position to screen pixels (origin bottom-left, y up); none behind the camera.
  using Projection = std::function<std::optional<glm::vec2>(const glm::vec3&)>;

  /// Pictures are read from the content folder. Needs a current GL context when it paints.
  explicit UiPainter(std::string content_dir);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  /// Queues the list into a batch begun for a screen of `screen` pixels. World-space canvases
  /// are drawn only with a projection.
  void Paint(const DrawList& list, SpriteBatch& batch, glm::ivec2 screen,
             const Projection& project = {});

 private:
  const Texture* TextureFor(TextureId id);
  const Texture* LiveTextureFor(TextureId id);
  void RefreshGlyphs();

  std::string content_dir_;
  std::unordered_map<TextureId, std::shared_ptr<Texture>> pictures_;
  struct LiveTexture {
    std::shared_ptr<Texture> texture;
    std::uint64_t version = 0;
  };
  std::unordered_map<TextureId, LiveTexture> live_;
  std::shared_ptr<Texture> glyphs_;
  std::uint32_t glyph_version_ = 0;
  glm::vec2 glyph_size_{1};
};

}  // namespace Engine
