#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine {

/// The skinning matrices of every posed figure of a frame, in one uniform buffer that is filled
/// while the frame is laid out and sent up once before anything draws. Changing a buffer that a
/// queued draw reads makes a software driver finish that draw first, so figures posed one by one
/// cannot share a draw; these can. A shader sees one window of the buffer at a time, as large as
/// a uniform block may be, and figures of one mesh draw together as long as their bones share a
/// window.
class BoneBuffer {
 public:
  /// Where one figure's bones are: the window that holds them, and the first of its matrices in
  /// that window.
  struct Place {
    std::uint32_t window = 0;
    std::uint32_t first = 0;
  };

  /// Needs a current GL context: reads how large a window the driver allows.
  BoneBuffer();
  ~BoneBuffer();
  BoneBuffer(const BoneBuffer&) = delete;
  BoneBuffer& operator=(const BoneBuffer&) = delete;

  /// Four-component rows in a window: the size of the shader's array. A matrix takes three rows,
  /// its top three (the bottom one is always 0 0 0 1).
  int WindowRows() const { return window_rows_; }

  /// Empties it for a new frame.
  void Clear();
  /// Places a figure's palette, padded with the identity to `joints` matrices so that no vertex
  /// reads another figure's bones. A figure already in the open window is not stored again;
  /// one that does not fit opens the next window.
  Place Add(const void* figure, std::span<const glm::mat4> palette, std::size_t joints);
  /// Sends the frame's bones to the GPU.
  void Upload();
  /// Lets the shaders read the given window, through uniform block binding `binding`.
  void Bind(std::uint32_t window, std::uint32_t binding) const;
  std::size_t MatrixCount() const { return rows_.size() / 3; }

 private:
  std::vector<glm::vec4> rows_;
  std::unordered_map<const void*, std::uint32_t> in_window_;
  std::uint32_t window_ = 0;
  int window_rows_ = 0;
  int align_rows_ = 1;
  std::uint32_t id_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace Engine
