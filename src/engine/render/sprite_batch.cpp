/*
 * Gathers textured quads into runs that share a texture and a clip, then uploads them together and
 * draws each run with one call. Begin must come before other calls in a frame, as it sets the
 * screen size and the bottom of the clip stack. Draw and DrawNineSlice both end in DrawQuad, which
 * only queues; GL draws nothing until End calls Flush. Runs keep plain texture pointers, so
 * textures must live until then. TextureAtlas packs small pictures into one texture, which lets
 * their quads share runs.
 */
#include "engine/render/sprite_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/log/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu.h"

namespace Engine {
namespace {

constexpr std::string_view kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0,
                     0.0, 1.0);
}
)";

constexpr std::string_view kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform bool u_coverage;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
void main() {
  vec4 texel = texture(u_texture, v_uv);
  o_colour = u_coverage ? vec4(v_colour.rgb, v_colour.a * texel.r) : v_colour * texel;
}
)";

// Exact comparison is enough: a near miss only costs another run, not a wrong picture.
bool SameClip(const ScreenRect& a, const ScreenRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

ScreenRect ScreenRect::Intersect(const ScreenRect& other) const {
  float left = std::max(x, other.x);
  float top = std::max(y, other.y);
  float right = std::min(x + width, other.x + other.width);
  float bottom = std::min(y + height, other.y + other.height);
  // Rectangles that miss each other give zero, not a negative size: x from 0 to 100 against 150 to
  // 200 would otherwise be -50 wide.
  return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

std::unique_ptr<SpriteBatch> SpriteBatch::Create() {
  std::unique_ptr<SpriteBatch> batch(new SpriteBatch());
  batch->program_ = CompileProgram("sprite batch", kVertex, kFragment);
  if (!batch->program_) {
    Log::Error("The interface cannot be drawn: its shader does not build on this driver");
    return nullptr;
  }
  batch->screen_uniform_ = glGetUniformLocation(batch->program_, "u_screen");
  batch->coverage_uniform_ = glGetUniformLocation(batch->program_, "u_coverage");
  glGenVertexArrays(1, &batch->vao_);
  glGenBuffers(1, &batch->buffer_);
  glBindVertexArray(batch->vao_);
  // Must be bound before the attribute pointers are set, since each pointer remembers the buffer
  // bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, batch->buffer_);
  auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the colour bytes 0 to 255 onto 0 to 1 in the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        offset(offsetof(Vertex, colour)));
  glBindVertexArray(0);
  batch->white_ = Texture::White();
  return batch;
}

SpriteBatch::~SpriteBatch() {
  DeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

void SpriteBatch::Begin(glm::ivec2 screen) {
  screen_ = screen;
  vertices_.clear();
  // Only the count goes back to zero; the runs stay, so their vertex lists keep their memory for
  // the next frame.
  run_count_ = 0;
  clips_.assign(1, ScreenRect{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)});
  draw_calls_ = 0;
  quads_ = 0;
}

void SpriteBatch::PushClip(const ScreenRect& rect) {
  // Cut to the enclosing clip, so a nested one can narrow the area but not widen it.
  clips_.push_back(clips_.back().Intersect(rect));
}

void SpriteBatch::PopClip() {
  // The whole-screen clip stays at the bottom, so that clips_.back() is valid even after one pop
  // too many.
  if (clips_.size() > 1) clips_.pop_back();
}

void SpriteBatch::Draw(const Texture* texture, const ScreenRect& rect, const glm::vec4& colour,
                       const glm::vec4& uv) {
  DrawQuad(
      texture,
      {glm::vec2(rect.x, rect.y), glm::vec2(rect.x + rect.width, rect.y),
       glm::vec2(rect.x + rect.width, rect.y + rect.height),
       glm::vec2(rect.x, rect.y + rect.height)},
      {glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.y), glm::vec2(uv.z, uv.w), glm::vec2(uv.x, uv.w)},
      colour);
}

void SpriteBatch::DrawQuad(const Texture* texture, const std::array<glm::vec2, 4>& corners,
                           const std::array<glm::vec2, 4>& uvs, const glm::vec4& colour) {
  const ScreenRect& clip = clips_.back();
  if (clip.Empty() || colour.a <= 0) return;
  if (!texture) texture = white_.get();
  glm::vec2 low = corners[0];
  glm::vec2 high = corners[0];
  for (const glm::vec2& corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  // The quad may join an earlier run of its texture and clip when nothing drawn since then
  // covers any of its pixels: the picture stays the same, with fewer draw calls.
  Run* target = nullptr;
  // Walks from the newest run back: with 5 runs, k is 4, 3, 2 while run_count_ - k counts 1, 2, 3
  // runs looked at.
  for (std::size_t k = run_count_; k-- > 0 && run_count_ - k <= kLookBack;) {
    Run& run = runs_[k];
    // Tested before the overlap, because a quad may cover its own run: it is appended and so still
    // drawn later.
    if (run.texture == texture && SameClip(run.clip, clip)) {
      target = &run;
      break;
    }
    // Strict comparisons, so quads that only share an edge, such as 0 to 10 and 10 to 20, do not
    // count as overlapping.
    bool overlaps =
        low.x < run.high.x && run.low.x < high.x && low.y < run.high.y && run.low.y < high.y;
    if (overlaps) break;
  }
  if (!target) {
    // Slots left from earlier frames are used first. The pointer is taken after the list has
    // grown, since growing may move the runs.
    if (run_count_ == runs_.size()) runs_.emplace_back();
    target = &runs_[run_count_++];
    target->texture = texture;
    target->clip = clip;
    target->low = low;
    target->high = high;
    target->vertices.clear();
  }
  target->low = glm::min(target->low, low);
  target->high = glm::max(target->high, high);
  // Adding 0.5 rounds to the nearest byte; the clamp before it keeps 1.0 at 255 instead of
  // overflowing.
  glm::u8vec4 c = glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f);
  Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], c};
  target->vertices.insert(target->vertices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
  ++quads_;
}

void SpriteBatch::DrawNineSlice(const Texture* texture, const ScreenRect& rect,
                                const NineSlice& slice, const glm::vec4& colour) {
  glm::vec2 size = texture ? glm::vec2(texture->Size()) : glm::vec2(1);
  glm::vec4 border = slice.border;
  // Screen borders shrink together when the rectangle is smaller than the two of them.
  glm::vec4 on_screen = border * slice.scale;
  // Borders of 12 and 12 in a width of 18 shrink by 0.75 to 9 each, which leaves the middle column
  // no width.
  float fit_x =
      on_screen.x + on_screen.z > rect.width ? rect.width / (on_screen.x + on_screen.z) : 1;
  float fit_y =
      on_screen.y + on_screen.w > rect.height ? rect.height / (on_screen.y + on_screen.w) : 1;
  on_screen *= glm::vec4(fit_x, fit_y, fit_x, fit_y);
  const float xs[4] = {rect.x, rect.x + on_screen.x, rect.x + rect.width - on_screen.z,
                       rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + on_screen.y, rect.y + rect.height - on_screen.w,
                       rect.y + rect.height};
  // Texture cuts use the unscaled border: 8 texels of 32 cut at 0.25 and 0.75, however large the
  // border is on screen.
  const float us[4] = {0, border.x / size.x, 1 - border.z / size.x, 1};
  const float vs[4] = {0, border.y / size.y, 1 - border.w / size.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      ScreenRect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      if (piece.Empty()) continue;
      Draw(texture, piece, colour, {us[column], vs[row], us[column + 1], vs[row + 1]});
    }
  }
}

void SpriteBatch::End() { Flush(); }

void SpriteBatch::Flush() {
  vertices_.clear();
  for (std::size_t k = 0; k < run_count_; ++k) {
    // Counted in vertices, not bytes, as glDrawArrays expects.
    runs_[k].first = vertices_.size();
    vertices_.insert(vertices_.end(), runs_[k].vertices.begin(), runs_[k].vertices.end());
  }
  if (vertices_.empty()) {
    run_count_ = 0;
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen_.x, screen_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  glUniform2f(screen_uniform_, static_cast<float>(screen_.x), static_cast<float>(screen_.y));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  std::size_t bytes = vertices_.size() * sizeof(Vertex);
  // Grows with half as much to spare, so a slowly growing interface does not allocate anew each
  // frame.
  if (bytes > capacity_) {
    capacity_ = bytes * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  for (std::size_t k = 0; k < run_count_; ++k) {
    const Run& run = runs_[k];
    // GL counts scissor rows from the bottom.
    int x = static_cast<int>(std::floor(run.clip.x));
    int y = static_cast<int>(std::floor(run.clip.y));
    int right = static_cast<int>(std::ceil(run.clip.x + run.clip.width));
    int bottom = static_cast<int>(std::ceil(run.clip.y + run.clip.height));
    // Edges are rounded outwards so that no partly covered pixel is lost. On a screen 600 high, a
    // clip from 10.4 to 30.6 becomes rows 10 to 31, and so starts at 569 with height 21.
    glScissor(x, screen_.y - bottom, right - x, bottom - y);
    glUniform1i(coverage_uniform_, run.texture->Format() == TextureFormat::Alpha8 ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, run.texture->Id());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first),
                 static_cast<GLsizei>(run.vertices.size()));
    ++draw_calls_;
  }
  // Scissor and depth mask also limit glClear, so both are put back for the next frame. Depth
  // test, culling and blending stay as set here.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  vertices_.clear();
  run_count_ = 0;
}

TextureAtlas::TextureAtlas(int size, bool coverage) : size_(size) {
  // Without mipmaps, smaller levels cannot blend neighbouring pictures into each other.
  texture_ = Texture::Create(size, size, coverage ? TextureFormat::Alpha8 : TextureFormat::Rgba8,
                             {.mipmaps = false, .repeat = false});
  Clear();
}

std::optional<glm::vec4> TextureAtlas::Insert(int width, int height, const std::uint8_t* pixels) {
  constexpr int kPadding = 1;
  if (width <= 0 || height <= 0 || width + kPadding > size_) return std::nullopt;
  // Pictures stand side by side on shelves as high as their tallest one. In an atlas of 256 with
  // shelf_x_ at 250, a width of 10 needs 261 and opens a new shelf.
  if (shelf_x_ + width + kPadding > size_) {
    shelf_y_ += shelf_height_ + kPadding;
    shelf_x_ = 0;
    shelf_height_ = 0;
  }
  // No room is left below; the caller gets nothing and the texture is untouched.
  if (shelf_y_ + height + kPadding > size_) return std::nullopt;
  int x = shelf_x_ + kPadding;
  int y = shelf_y_ + kPadding;
  texture_->Update(x, y, width, height, pixels);
  shelf_x_ += width + kPadding;
  shelf_height_ = std::max(shelf_height_, height);
  float s = static_cast<float>(size_);
  // The first picture, 10 by 12 in an atlas of 256, gets 1/256, 1/256, 11/256, 13/256.
  return glm::vec4(x / s, y / s, (x + width) / s, (y + height) / s);
}

// Places handed out by Insert before this no longer hold their pictures, so callers must insert
// them again.
void TextureAtlas::Clear() {
  shelf_x_ = 0;
  shelf_y_ = 0;
  shelf_height_ = 0;
  // Cleared texels keep stale glyphs from bleeding in at the padding.
  std::vector<std::uint8_t> zero(static_cast<std::size_t>(size_) * size_ *
                                 (texture_->Format() == TextureFormat::Alpha8 ? 1 : 4));
  texture_->Update(0, 0, size_, size_, zero.data());
}

}  // namespace Engine
