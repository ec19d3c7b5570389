#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <span>

#include "engine/render/mesh_data.h"

namespace Engine {

struct Bitmap;

enum class TextureFormat { Rgba8, Alpha8, Depth };

struct TextureOptions {
  bool mipmaps = true;
  bool repeat = true;
  bool nearest = false;
};

/// A picture on the GPU. Alpha8 textures hold one channel, read as coverage: glyph atlases.
class Texture {
 public:
  static std::shared_ptr<Texture> FromImage(const Bitmap& image, TextureOptions options = {});
  static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format,
                                         TextureOptions options = {});
  /// A new 1x1 white picture, the stand-in where a material has none.
  static std::shared_ptr<Texture> White();
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Replaces a rectangle; the pixels have one byte per texel for Alpha8, four otherwise. The
  /// smaller levels of a mipmapped texture follow.
  void Update(int x, int y, int width, int height, const std::uint8_t* pixels);

  std::uint32_t Id() const { return id_; }
  glm::ivec2 Size() const { return size_; }
  TextureFormat Format() const { return format_; }

 private:
  Texture() = default;
  std::uint32_t id_ = 0;
  glm::ivec2 size_{0};
  TextureFormat format_ = TextureFormat::Rgba8;
  bool mipmaps_ = false;
};

/// A picture that changes while it is shown, such as the frames of a film: uploaded only when its
/// version moves on, and made anew only when its size changes.
class StreamTexture {
 public:
  void Update(int width, int height, const std::uint8_t* rgba, std::uint64_t version);
  /// The latest picture; null before the first.
  const std::shared_ptr<Texture>& Get() const { return texture_; }
  std::uint64_t Version() const { return version_; }

 private:
  std::shared_ptr<Texture> texture_;
  std::uint64_t version_ = 0;
};

/// A mesh on the GPU: vertex and index buffers and the layout that reads them.
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// Replaces the vertices, keeping the triangles (terrain edits, water).
  void UpdateVertices(std::span<const Vertex> vertices);

  std::uint32_t VertexArray() const { return vao_; }
  std::uint32_t IndexCount() const { return index_count_; }
  std::uint32_t VertexCount() const { return vertex_count_; }
  const BoundingBox& Bounds() const { return bounds_; }
  bool Skinned() const { return skinned_; }

 private:
  std::uint32_t vao_ = 0;
  std::uint32_t vertex_buffer_ = 0;
  std::uint32_t index_buffer_ = 0;
  std::uint32_t index_count_ = 0;
  std::uint32_t vertex_count_ = 0;
  BoundingBox bounds_;
  bool skinned_ = false;
};

/// An offscreen surface to draw into: colour and depth, either of which can be read as a texture.
class RenderTarget {
 public:
  RenderTarget(int width, int height, bool colour, bool depth_texture);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  void Bind() const;
  std::uint32_t Framebuffer() const { return framebuffer_; }
  const std::shared_ptr<Texture>& Colour() const { return colour_; }
  const std::shared_ptr<Texture>& Depth() const { return depth_; }
  glm::ivec2 Size() const { return size_; }

 private:
  std::uint32_t framebuffer_ = 0;
  std::uint32_t depth_buffer_ = 0;
  std::shared_ptr<Texture> colour_;
  std::shared_ptr<Texture> depth_;
  glm::ivec2 size_{0};
};

}  // namespace Engine
