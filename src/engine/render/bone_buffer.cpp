#include "engine/render/bone_buffer.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Engine {

BoneBuffer::BoneBuffer() {
  GLint block = 0, align = 0;
  glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &block);
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
  // Every driver allows 16 KiB; more than 64 KiB only makes the shader's array long.
  window_rows_ = std::clamp(block, 16384, 65536) / static_cast<int>(sizeof(glm::vec4));
  align_rows_ = std::max(1, (align + 15) / 16);
  glGenBuffers(1, &id_);
}

BoneBuffer::~BoneBuffer() {
  if (id_) glDeleteBuffers(1, &id_);
}

void BoneBuffer::Clear() {
  rows_.clear();
  in_window_.clear();
  window_ = 0;
}

BoneBuffer::Place BoneBuffer::Add(const void* figure, std::span<const glm::mat4> palette,
                                  std::size_t joints) {
  auto found = in_window_.find(figure);
  if (found != in_window_.end()) return {window_, found->second};
  std::size_t count = std::max(palette.size(), joints);
  // More bones than a window holds cannot be drawn whole; the rest read as the identity.
  count = std::min<std::size_t>(count, window_rows_ / 3);
  if (rows_.size() + count * 3 > window_ + static_cast<std::size_t>(window_rows_)) {
    std::size_t next = (rows_.size() + align_rows_ - 1) / align_rows_ * align_rows_;
    rows_.resize(next, glm::vec4(0));
    window_ = static_cast<std::uint32_t>(next);
    in_window_.clear();
  }
  auto first = static_cast<std::uint32_t>((rows_.size() - window_) / 3);
  for (std::size_t i = 0; i < count; ++i) {
    const glm::mat4 m = i < palette.size() ? palette[i] : glm::mat4(1);
    // glm keeps columns: m[column][row].
    for (int row = 0; row < 3; ++row) {
      rows_.emplace_back(m[0][row], m[1][row], m[2][row], m[3][row]);
    }
  }
  in_window_.emplace(figure, first);
  return {window_, first};
}

void BoneBuffer::Upload() {
  if (rows_.empty()) return;
  // Every window is bound whole, so the buffer reaches a window past the last one begun.
  std::size_t bytes = (window_ + static_cast<std::size_t>(window_rows_)) * sizeof(glm::vec4);
  glBindBuffer(GL_UNIFORM_BUFFER, id_);
  if (bytes > capacity_) {
    capacity_ = bytes * 3 / 2;
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(rows_.size() * sizeof(glm::vec4)),
                  rows_.data());
}

void BoneBuffer::Bind(std::uint32_t window, std::uint32_t binding) const {
  if (!capacity_) return;
  glBindBufferRange(GL_UNIFORM_BUFFER, binding, id_,
                    static_cast<GLintptr>(window * sizeof(glm::vec4)),
                    static_cast<GLsizeiptr>(window_rows_ * sizeof(glm::vec4)));
}

}  // namespace Engine
