#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/log/log.h"
#include "engine/render/bitmap.h"

namespace Engine {
namespace {

void SetSampling(const TextureOptions& options, bool mipmaps) {
  GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint mag = options.nearest ? GL_NEAREST : GL_LINEAR;
  GLint min =
      mipmaps ? (options.nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

int MipLevels(int width, int height) {
  int levels = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
  return levels;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromImage(const Bitmap& image, TextureOptions options) {
  if (image.Empty()) return nullptr;
  std::shared_ptr<Texture> texture =
      Create(image.width, image.height, TextureFormat::Rgba8, options);
  texture->Update(0, 0, image.width, image.height, image.pixels.data());
  return texture;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format,
                                         TextureOptions options) {
  std::shared_ptr<Texture> texture(new Texture());
  texture->size_ = {width, height};
  texture->format_ = format;
  texture->mipmaps_ = options.mipmaps && format != TextureFormat::Depth;
  glGenTextures(1, &texture->id_);
  glBindTexture(GL_TEXTURE_2D, texture->id_);
  GLenum storage = GL_RGBA8;
  switch (format) {
    case TextureFormat::Rgba8: break;
    case TextureFormat::Alpha8: storage = GL_R8; break;
    case TextureFormat::Depth:
      storage = GL_DEPTH_COMPONENT24;
      // Compared in the shader, so that bilinear filtering gives soft shadow edges.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
      options.repeat = false;
      options.nearest = false;
      break;
  }
  SetSampling(options, texture->mipmaps_);
  // Storage of a fixed size and number of levels: the driver holds only the levels that are
  // sampled, where a picture given level by level gets room for a whole chain it may never use.
  glTexStorage2D(GL_TEXTURE_2D, texture->mipmaps_ ? MipLevels(width, height) : 1, storage, width,
                 height);
  return texture;
}

std::shared_ptr<Texture> Texture::White() {
  return FromImage(Bitmap(1, 1, {255, 255, 255, 255}), {.mipmaps = false});
}

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

void Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum layout = format_ == TextureFormat::Alpha8 ? GL_RED : GL_RGBA;
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout, GL_UNSIGNED_BYTE, pixels);
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

void StreamTexture::Update(int width, int height, const std::uint8_t* rgba, std::uint64_t version) {
  if (!rgba || width <= 0 || height <= 0 || (texture_ && version == version_)) return;
  if (!texture_ || texture_->Size() != glm::ivec2(width, height)) {
    texture_ = Texture::Create(width, height, TextureFormat::Rgba8,
                               {.mipmaps = false, .repeat = false, .nearest = false});
  }
  texture_->Update(0, 0, width, height, rgba);
  version_ = version;
}

GpuMesh::GpuMesh(const MeshData& data)
    : index_count_(static_cast<std::uint32_t>(data.indices.size())),
      vertex_count_(static_cast<std::uint32_t>(data.vertices.size())),
      bounds_(data.Bounds()),
      skinned_(data.skinned) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertex_buffer_);
  glGenBuffers(1, &index_buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(Vertex), data.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint32_t),
               data.indices.data(), GL_STATIC_DRAW);
  auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(4);
  glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, offset(offsetof(Vertex, joints)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, weights)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertex_buffer_);
  glDeleteBuffers(1, &index_buffer_);
}

void GpuMesh::UpdateVertices(std::span<const Vertex> vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertices.size_bytes(), vertices.data());
  bounds_ = {};
  for (const Vertex& vertex : vertices) bounds_.Add(vertex.position);
}

RenderTarget::RenderTarget(int width, int height, bool colour, bool depth_texture)
    : size_(width, height) {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (colour) {
    colour_ =
        Texture::Create(width, height, TextureFormat::Rgba8, {.mipmaps = false, .repeat = false});
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_->Id(), 0);
  } else {
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  if (depth_texture) {
    depth_ = Texture::Create(width, height, TextureFormat::Depth);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_->Id(), 0);
  } else {
    glGenRenderbuffers(1, &depth_buffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_buffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth_buffer_);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("An offscreen surface of {}x{} is incomplete", width, height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  if (depth_buffer_) glDeleteRenderbuffers(1, &depth_buffer_);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
}

}  // namespace Engine
