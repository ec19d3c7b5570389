#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Texture;

/// A rectangle on the screen in pixels, from the top left.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  ScreenRect Intersect(const ScreenRect& other) const;
};

/// The border of a nine-slice picture in texture pixels: left, top, right, bottom.
struct NineSlice {
  glm::vec4 border{0};
  /// Scales the border on screen, so that a frame keeps its look at any canvas scale.
  float scale = 1;
};

/// Draws textured quads in screen space for the interface and the cursor, batched: one draw
/// call per run of the same texture and clipping rectangle, where a quad joins an earlier run
/// of its own when nothing drawn in between overlaps it. Alpha8 textures (glyph atlases) are
/// read as coverage and take their colour from the quad.
class SpriteBatch {
 public:
  /// Needs a current GL context; null and a logged line when the shader cannot be built.
  static std::unique_ptr<SpriteBatch> Create();
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  /// Starts a frame on a screen of that many pixels; nothing is clipped yet.
  void Begin(glm::ivec2 screen);
  /// Draws everything queued since Begin.
  void End();

  /// A texture, or a plain colour when there is none; uv is (u0, v0, u1, v1) from the top left.
  void Draw(const Texture* texture, const ScreenRect& rect, const glm::vec4& colour = {1, 1, 1, 1},
            const glm::vec4& uv = {0, 0, 1, 1});
  /// Any four corners, clockwise from the top left: turned cursors, partly filled images.
  void DrawQuad(const Texture* texture, const std::array<glm::vec2, 4>& corners,
                const std::array<glm::vec2, 4>& uvs, const glm::vec4& colour);
  /// Corners keep their size, edges stretch one way, the middle both.
  void DrawNineSlice(const Texture* texture, const ScreenRect& rect, const NineSlice& slice,
                     const glm::vec4& colour = {1, 1, 1, 1});

  /// Narrows drawing to a rectangle inside the current one, until the matching PopClip.
  void PushClip(const ScreenRect& rect);
  void PopClip();
  const ScreenRect& CurrentClip() const { return clips_.back(); }

  int DrawCalls() const { return draw_calls_; }
  std::size_t QuadCount() const { return quads_; }

 private:
  SpriteBatch() = default;
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 colour;
  };
  /// Quads of one texture and clip, drawn in one call; `low` and `high` bound them on screen.
  struct Run {
    const Texture* texture = nullptr;
    ScreenRect clip;
    glm::vec2 low{0};
    glm::vec2 high{0};
    std::vector<Vertex> vertices;
    std::size_t first = 0;
  };
  /// How many runs back a quad may look for one of its own texture.
  static constexpr std::size_t kLookBack = 32;

  void Flush();

  std::uint32_t program_ = 0;
  std::uint32_t vao_ = 0;
  std::uint32_t buffer_ = 0;
  std::size_t capacity_ = 0;
  std::int32_t screen_uniform_ = -1;
  std::int32_t coverage_uniform_ = -1;
  std::shared_ptr<Texture> white_;
  glm::ivec2 screen_{0};
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;  // the first run_count_ are in use; the rest keep their memory
  std::size_t run_count_ = 0;
  std::vector<ScreenRect> clips_;
  int draw_calls_ = 0;
  std::size_t quads_ = 0;
};

/// Packs small pictures, such as glyphs, into one texture in shelves.
class TextureAtlas {
 public:
  /// An Alpha8 atlas for glyphs, or an Rgba8 one for coloured icons.
  TextureAtlas(int size, bool coverage);

  /// Copies the pixels in (one byte each for a coverage atlas, four otherwise) and returns their
  /// uv rectangle; nothing when the atlas is full.
  std::optional<glm::vec4> Insert(int width, int height, const std::uint8_t* pixels);
  /// Forgets every picture; their uv rectangles are no longer valid.
  void Clear();

  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  int Size() const { return size_; }

 private:
  std::shared_ptr<Texture> texture_;
  int size_;
  int shelf_x_ = 0;
  int shelf_y_ = 0;
  int shelf_height_ = 0;
};

}  // namespace Engine
