/*
 * Gathers the interface's shapes into vertex, index and batch arrays for a renderer, and keeps one
 * process-wide table from picture paths to ids and from ids to live pixels. A list is emptied with
 * Clear, then BeginLayer opens a canvas, and shapes added afterwards go through BatchFor, which
 * extends the last batch or starts another. Nothing is sorted, so the order of calls is the order
 * of drawing. The table is guarded by a mutex; a DrawList has no lock of its own.
 */
#include "engine/widgets/draw_list.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace Engine {
namespace {

struct Textures {
  std::mutex lock;
  // The two empty entries occupy the fixed ids 0 and 1, so the first path interned gets id 2. A
  // deque keeps references to its elements valid across push_back, which lets Path return one
  // after the lock is released.
  std::deque<std::string> paths{"", ""};
  std::unordered_map<std::string, TextureId> ids;
  std::unordered_map<TextureId, LivePicture> live;
};

Textures& AllTextures() {
  static Textures textures;
  return textures;
}

}  // namespace

TextureId TextureTable::Intern(const std::string& path) {
  Textures& textures = AllTextures();
  std::lock_guard guard(textures.lock);
  auto [found, added] =
      textures.ids.try_emplace(path, static_cast<TextureId>(textures.paths.size()));
  if (added) textures.paths.push_back(path);
  return found->second;
}

const std::string& TextureTable::Path(TextureId id) {
  Textures& textures = AllTextures();
  std::lock_guard guard(textures.lock);
  static const std::string none;
  return id < textures.paths.size() ? textures.paths[id] : none;
}

void TextureTable::SetLive(TextureId id, int width, int height,
                           const std::vector<std::uint8_t>& rgba, std::uint64_t version) {
  Textures& textures = AllTextures();
  std::lock_guard guard(textures.lock);
  LivePicture& picture = textures.live[id];
  picture.width = width;
  picture.height = height;
  picture.rgba = rgba;
  picture.version = version;
}

bool TextureTable::TakeLive(TextureId id, std::uint64_t seen, LivePicture& out) {
  Textures& textures = AllTextures();
  std::lock_guard guard(textures.lock);
  auto found = textures.live.find(id);
  // The test is for a different version, not a higher one, so a picture whose count restarts is
  // still copied.
  if (found == textures.live.end() || found->second.version == seen) return false;
  out = found->second;
  return true;
}

bool TextureTable::IsLive(TextureId id) {
  Textures& textures = AllTextures();
  std::lock_guard guard(textures.lock);
  return textures.live.contains(id);
}

void TextureTable::DropLive(TextureId id) {
  Textures& textures = AllTextures();
  std::lock_guard guard(textures.lock);
  textures.live.erase(id);
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  layers_.clear();
  clip_.reset();
}

void DrawList::BeginLayer(const CanvasLayer& layer) {
  layers_.push_back(layer);
  // The caller's batch range is overwritten, since only the list knows where the layer's batches
  // begin.
  layers_.back().first_batch = batches_.size();
  layers_.back().batch_count = 0;
  clip_.reset();
}

DrawBatch& DrawList::BatchFor(TextureId texture) {
  if (layers_.empty()) BeginLayer({});
  CanvasLayer& layer = layers_.back();
  // A new layer has no batches yet, so its first shape never joins the last batch of the layer
  // before, even with the same picture and clip.
  if (layer.batch_count > 0) {
    DrawBatch& last = batches_.back();
    if (last.texture == texture && last.clip == clip_) return last;
  }
  DrawBatch batch;
  batch.texture = texture;
  batch.clip = clip_;
  batch.first_index = static_cast<std::uint32_t>(indices_.size());
  batches_.push_back(batch);
  ++layer.batch_count;
  return batches_.back();
}

void DrawList::AddQuad(const Rect& position, const Rect& uv, TextureId texture,
                       glm::u8vec4 colour) {
  if (position.Empty() || colour.a == 0) return;
  DrawBatch& batch = BatchFor(texture);
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({position.min, {uv.min.x, uv.max.y}, colour});
  vertices_.push_back({{position.max.x, position.min.y}, {uv.max.x, uv.max.y}, colour});
  vertices_.push_back({position.max, {uv.max.x, uv.min.y}, colour});
  vertices_.push_back({{position.min.x, position.max.y}, {uv.min.x, uv.min.y}, colour});
  // Two triangles share the diagonal from corner 0 to corner 2. With four vertices already stored,
  // base is 4 and the indices are 4, 5, 6, 4, 6, 7.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batch.index_count += 6;
}

void DrawList::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                           TextureId texture) {
  // Stored as a quad whose last corner repeats the third, so that every shape has four corners.
  DrawBatch& batch = BatchFor(texture);
  auto base = static_cast<std::uint32_t>(vertices_.size());
  // The second triangle becomes a, c, c, which has no area and draws nothing.
  vertices_.insert(vertices_.end(), {a, b, c, c});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batch.index_count += 6;
}

}  // namespace Engine
