#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/widgets/geometry.h"

namespace Engine {

/// Names a picture for the renderer. Pictures are named by their path under the content folder;
/// two ids are fixed.
using TextureId = std::uint32_t;
/// No picture: the quad is its vertex colour.
inline constexpr TextureId kSolidTexture = 0;
/// The glyph atlas (see `FontLibrary::atlas()`): one channel of coverage, used as alpha.
inline constexpr TextureId kGlyphTexture = 1;

/// A picture that code fills while the game runs, such as the frames of a film.
struct LivePicture {
  int width = 0;
  int height = 0;
  /// Four bytes a pixel, rows from the top.
  std::vector<std::uint8_t> rgba;
  /// Goes up whenever the pixels change.
  std::uint64_t version = 0;
};

/// The pictures the interface has asked for, by content path, and the live ones, by name.
class TextureTable {
 public:
  static TextureId Intern(const std::string& path);
  /// The content path of a picture, empty for the fixed ids.
  static const std::string& Path(TextureId id);

  /// Gives the picture of that id new pixels; from now on it is drawn from them rather than
  /// from a file.
  static void SetLive(TextureId id, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::uint64_t version);
  /// Copies the live picture of that id into `out` when its version differs from `seen`; false
  /// when it is no live picture or has not changed.
  static bool TakeLive(TextureId id, std::uint64_t seen, LivePicture& out);
  static bool IsLive(TextureId id);
  /// Lets the live picture of that id go, pixels and texture, once nothing will show it again.
  static void DropLive(TextureId id);
};

/// A vertex of the interface: position (screen pixels, origin bottom-left, y up, or canvas units
/// for a world-space canvas), texture coordinate (0,0 at the picture's top-left) and colour.
struct UiVertex {
  glm::vec2 position{0};
  glm::vec2 uv{0};
  glm::u8vec4 colour{255};
};

/// A run of triangles sharing one picture and one clip rectangle.
struct DrawBatch {
  TextureId texture = kSolidTexture;
  /// Scissor in the same space as the positions; none when unclipped.
  std::optional<Rect> clip;
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

/// The batches of one canvas, drawn in order. Screen canvases come in their sort order; a
/// world-space canvas carries the matrix from its units into the world.
struct CanvasLayer {
  bool world_space = false;
  /// Turn to face the camera about the canvas's position (name plates, bars over heads).
  bool face_camera = false;
  glm::mat4 to_world{1.0f};
  std::size_t first_batch = 0;
  std::size_t batch_count = 0;
};

/// Everything the interface draws in a frame, batched for the renderer: no GL here. Every shape
/// is a quad of four vertices and six indices (a triangle repeats its last corner), corners
/// anticlockwise from the bottom-left on screen.
class DrawList {
 public:
  void Clear();
  void BeginLayer(const CanvasLayer& layer);
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }
  const std::optional<Rect>& clip() const { return clip_; }

  /// A rectangle; `uv.min` is the picture's top-left corner and `uv.max` its bottom-right.
  void AddQuad(const Rect& position, const Rect& uv, TextureId texture, glm::u8vec4 colour);
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, TextureId texture);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<CanvasLayer>& layers() const { return layers_; }

 private:
  DrawBatch& BatchFor(TextureId texture);

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawBatch> batches_;
  std::vector<CanvasLayer> layers_;
  std::optional<Rect> clip_;
};

}  // namespace Engine
