#pragma once

#include <chrono>
#include <cstdint>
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

  /// A large picture that no paint has used for this long is let go and read again when it is
  /// next shown: loading pictures and the world map would otherwise stay for good. Counted in
  /// time, not paints, since a game that draws a few frames a second holds them as long.
  static constexpr std::chrono::seconds kUnusedTime{20};
  static constexpr std::size_t kLargePicture = std::size_t{1} << 20;  // decoded bytes

  /// Says that the last paint was the first of a new scene. The large pictures it did not use
  /// were those of the scene left behind, such as the loading pictures and the menu's, and go now
  /// however recently they were shown.
  void SceneChanged();

  /// How long a large picture may go unshown; `kUnusedTime` unless changed.
  void SetUnusedTime(std::chrono::steady_clock::duration time) { unused_time_ = time; }

  /// The pictures read and held now, failed ones included.
  std::size_t PicturesHeld() const { return pictures_.size(); }

 private:
  struct Picture {
    std::shared_ptr<Texture> texture;
    std::uint64_t last_paint = 0;
    std::chrono::steady_clock::time_point last_shown;
    bool large = false;
  };

  void LetUnusedPicturesGo();
  const Texture* TextureFor(TextureId id);
  const Texture* LiveTextureFor(TextureId id);
  void RefreshGlyphs();

  std::string content_dir_;
  std::unordered_map<TextureId, Picture> pictures_;
  std::uint64_t paints_ = 0;
  std::chrono::steady_clock::time_point painted_at_;
  std::chrono::steady_clock::duration unused_time_ = kUnusedTime;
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
