/*
 * Owns the GL objects behind textures, meshes and offscreen surfaces, creating them in
 * constructors or factories and deleting them in destructors, so a GL context must be current at
 * both ends. A texture gets fixed storage first and its pixels through Update, which also fills
 * the smaller levels; StreamTexture adds a version check to skip repeated uploads. RenderTarget
 * builds its attachments from the same textures. Most calls change GL's current bindings and leave
 * them changed.
 */
#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/bitmap.h"

namespace Engine {
namespace {

// Works on whichever texture is bound. `mipmaps` must say whether the storage really has a full
// chain, since a filter that reads missing levels makes the texture incomplete.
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

// Counts the halvings of the longer side down to 1, plus the full size: 200 by 50 goes 200, 100,
// 50, 25, 12, 6, 3, 1, so 8 levels.
int MipLevels(int width, int height) {
  int levels = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
  return levels;
}

/// What a texel of the next level of a mip chain takes of the level above along one axis: the
/// texels its footprint covers, each weighted by how much of it lies inside.
struct Footprint {
  int first = 0;
  std::vector<float> weights;
};

// For 5 texels going to 2, `scale` is 2.5: the first footprint starts at texel 0 with weights 0.4,
// 0.4, 0.2 and the second at texel 2 with 0.2, 0.4, 0.4. Each set adds up to 1, so brightness is
// kept.
std::vector<Footprint> Footprints(int size, int half) {
  const double scale = static_cast<double>(size) / half;
  std::vector<Footprint> footprints(half);
  for (int i = 0; i < half; ++i) {
    const double low = i * scale;
    const double high = (i + 1) * scale;
    Footprint& footprint = footprints[i];
    footprint.first = static_cast<int>(std::floor(low));
    // The limit keeps rounding in `high` from reaching a texel past the edge.
    const int last = std::min(static_cast<int>(std::ceil(high)), size) - 1;
    for (int texel = footprint.first; texel <= last; ++texel) {
      const double inside = std::min<double>(texel + 1, high) - std::max<double>(texel, low);
      footprint.weights.push_back(static_cast<float>(inside / scale));
    }
  }
  return footprints;
}

/// The next level of a mip chain, each texel the mean of its footprint in this one: of four texels
/// where both sides are even, and where a side is odd of the two or three its footprint covers,
/// the one it shares with its neighbour counted half.
std::vector<std::uint8_t> HalfSize(const std::uint8_t* pixels, glm::ivec2 size, int channels) {
  // A side that has reached 1 stays there while the other goes on halving: 8 by 1 becomes 4 by 1.
  const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
  const std::vector<Footprint> columns = Footprints(size.x, half.x);
  const std::vector<Footprint> rows = Footprints(size.y, half.y);
  std::vector<std::uint8_t> next(static_cast<std::size_t>(half.x) * half.y * channels);
  std::vector<float> sum(channels);
  std::size_t out = 0;
  for (const Footprint& row : rows) {
    for (const Footprint& column : columns) {
      std::fill(sum.begin(), sum.end(), 0.0f);
      for (std::size_t dy = 0; dy < row.weights.size(); ++dy) {
        const std::size_t line = static_cast<std::size_t>(row.first) + dy;
        for (std::size_t dx = 0; dx < column.weights.size(); ++dx) {
          // The weights of the two axes multiply, so those over the whole rectangle still add up
          // to 1.
          const float weight = row.weights[dy] * column.weights[dx];
          const std::uint8_t* texel =
              pixels + (line * size.x + column.first + dx) * static_cast<std::size_t>(channels);
          for (int channel = 0; channel < channels; ++channel)
            sum[channel] += weight * texel[channel];
        }
      }
      for (int channel = 0; channel < channels; ++channel)
        next[out++] =
            static_cast<std::uint8_t>(std::lround(std::clamp(sum[channel], 0.0f, 255.0f)));
    }
  }
  return next;
}

}  // namespace

// An empty image gives null instead of a texture, so callers must be ready for that.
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
  // Depth textures get a single level even when the options ask for mipmaps.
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
      // `options` is a copy, so the caller's stays as it was. The change has to come before
      // SetSampling, which applies it.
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
  // Samples as 1 in every channel, so multiplying by it leaves a colour unchanged.
  return FromImage(Bitmap(1, 1, {255, 255, 255, 255}), {.mipmaps = false});
}

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

void Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 wide would be
  // read as 8 bytes and the picture would slant.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum layout = format_ == TextureFormat::Alpha8 ? GL_RED : GL_RGBA;
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout, GL_UNSIGNED_BYTE, pixels);
  if (!mipmaps_) return;
  // A patch holds too little to compute the smaller levels from, so GL rebuilds them from the
  // stored full-size level.
  if (x != 0 || y != 0 || glm::ivec2(width, height) != size_) {
    glGenerateMipmap(GL_TEXTURE_2D);
    return;
  }
  // The smaller levels of a whole picture are made here and uploaded. A software driver draws
  // each level it generates itself as a picture of its own, and keeps the work of those
  // pictures, with the texture, until it reuses their place: tens of megabytes over a scene load.
  const int channels = format_ == TextureFormat::Alpha8 ? 1 : 4;
  glm::ivec2 level_size = size_;
  std::vector<std::uint8_t> level;
  // Runs until both sides are 1, which fills exactly the levels MipLevels reserved: 8 by 2 has 4,
  // the last three being 4 by 1, 2 by 1 and 1 by 1.
  for (int index = 1; level_size.x > 1 || level_size.y > 1; ++index) {
    // The first pass reads the caller's pixels and later ones the previous level. HalfSize returns
    // a new vector, so its source stays intact until the assignment.
    level = HalfSize(index == 1 ? pixels : level.data(), level_size, channels);
    level_size = glm::max(level_size / 2, glm::ivec2(1));
    glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level_size.x, level_size.y, layout,
                    GL_UNSIGNED_BYTE, level.data());
  }
}

void StreamTexture::Update(int width, int height, const std::uint8_t* rgba, std::uint64_t version) {
  // Once there is a texture, an unchanged version skips the upload whatever the size or pixels, so
  // the caller must raise it for every new picture.
  if (!rgba || width <= 0 || height <= 0 || (texture_ && version == version_)) return;
  // Storage has a fixed size, so a picture of another size needs a new texture, and one fetched
  // earlier no longer receives updates.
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
  // The vertex array records the attribute layout and the index buffer binding, so it must be
  // bound before both are set.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(Vertex), data.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint32_t),
               data.indices.data(), GL_STATIC_DRAW);
  auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  const GLsizei stride = sizeof(Vertex);
  // Attribute numbers 0 to 5 must agree with the input locations of the shaders that draw these
  // meshes.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  // Bytes are normalised, so 255 reaches the shader as 1.0; the weights below are treated the same
  // way.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(4);
  // The integer variant hands joint numbers over unconverted, so the shader input must be an
  // integer vector.
  glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, offset(offsetof(Vertex, joints)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, weights)));
  // Unbound so that a later index buffer binding does not end up in this mesh's vertex array.
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertex_buffer_);
  glDeleteBuffers(1, &index_buffer_);
}

void GpuMesh::UpdateVertices(std::span<const Vertex> vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  // Overwrites from the start of the existing buffer and cannot enlarge it, so there may be no
  // more vertices than at construction. Indices and counts stay as they were.
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertices.size_bytes(), vertices.data());
  // Bounds are rebuilt from the given vertices alone, so a shorter span leaves the remaining ones
  // out.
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
    // Without a colour attachment, drawing and reading colour are switched off, leaving a surface
    // for depth only.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  // A depth texture can be sampled later, as for shadows, but has no stencil; the renderbuffer has
  // a stencil but cannot be sampled.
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
  // Failure is only logged: the object still exists, and the default framebuffer is bound again
  // either way.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("An offscreen surface of {}x{} is incomplete", width, height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  // The renderbuffer exists only when no depth texture was asked for; the textures are released by
  // their own destructor.
  if (depth_buffer_) glDeleteRenderbuffers(1, &depth_buffer_);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The viewport is not part of a framebuffer's state, so it is set on every bind, and whoever
  // draws elsewhere next must set their own.
  glViewport(0, 0, size_.x, size_.y);
}

}  // namespace Engine
