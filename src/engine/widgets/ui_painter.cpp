/*
 * Turns a draw list into textured quads in a sprite batch, loading each texture when a run first
 * needs it. Paint numbers and times the paint, drops stale pictures, refreshes the glyph texture,
 * then goes through layers, runs and quads. TextureFor stamps each file picture it returns with
 * that number and time, and LetUnusedPicturesGo and SceneChanged judge by those stamps what to
 * release.
 */
#include "engine/widgets/ui_painter.h"

#include <array>

#include "engine/log/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu.h"
#include "engine/render/sprite_batch.h"
#include "engine/text/font.h"

namespace Engine {
namespace {

glm::vec4 ToColour(glm::u8vec4 bytes) { return glm::vec4(bytes) / 255.0f; }

}  // namespace

UiPainter::UiPainter(std::string content_dir) : content_dir_(std::move(content_dir)) {}

UiPainter::~UiPainter() = default;

// Null means a plain coloured quad. Other results are borrowed from this painter's maps, so they
// last only until the entry is dropped or its texture replaced.
const Texture* UiPainter::TextureFor(TextureId id) {
  if (id == kSolidTexture) return nullptr;
  if (id == kGlyphTexture) return glyphs_.get();
  if (TextureTable::IsLive(id)) return LiveTextureFor(id);
  auto found = pictures_.find(id);
  if (found != pictures_.end()) {
    found->second.last_paint = paints_;
    found->second.last_shown = painted_at_;
    return found->second.texture.get();
  }
  const std::string& path = TextureTable::Path(id);
  Bitmap image = Bitmap::Load(content_dir_ + "/" + path);
  Picture picture;
  picture.last_paint = paints_;
  picture.last_shown = painted_at_;
  if (!image.Empty()) {
    TextureOptions options;
    // Clamped edges keep filtering from blending in the opposite side of the picture.
    options.repeat = false;
    picture.texture = Texture::FromImage(image, options);
    picture.large = image.pixels.size() >= kLargePicture;
  } else {
    Log::Warning("The interface picture {} cannot be read", path);
  }
  // A picture that failed stays null, drawn as its plain colour, and is not read again.
  return pictures_.emplace(id, std::move(picture)).first->second.texture.get();
}

void UiPainter::LetUnusedPicturesGo() {
  // Runs before anything of this paint is queued: the batch of the last one has been drawn.
  std::erase_if(pictures_, [this](const auto& entry) {
    // The count has already moved on to this paint: at paint 10, a picture stamped 9 was used by
    // the last one and stays. Small and failed pictures are never large, so they stay as well.
    const Picture& picture = entry.second;
    // One used by the last paint stays, however long ago that was: it is likely shown again.
    return picture.large && paints_ - picture.last_paint > 1 &&
           painted_at_ - picture.last_shown > unused_time_;
  });
  std::erase_if(live_, [](const auto& entry) { return !TextureTable::IsLive(entry.first); });
}

void UiPainter::SceneChanged() {
  // The last paint's batch has been drawn, and what it used stays.
  std::erase_if(pictures_, [this](const auto& entry) {
    // Between paints the count is still the last paint's number, so a smaller stamp means that
    // paint did not use the picture.
    return entry.second.large && entry.second.last_paint < paints_;
  });
}

const Texture* UiPainter::LiveTextureFor(TextureId id) {
  LiveTexture& live = live_[id];
  LivePicture picture;
  if (!TextureTable::TakeLive(id, live.version, picture)) return live.texture.get();
  // Recorded before the size is checked, so an empty picture counts as taken and the old texture
  // goes on being drawn.
  live.version = picture.version;
  if (picture.width <= 0 || picture.height <= 0) return live.texture.get();
  glm::ivec2 size{picture.width, picture.height};
  // The texture is made anew only when the size changes; otherwise its pixels are overwritten in
  // place.
  if (!live.texture || live.texture->Size() != size) {
    TextureOptions options;
    options.mipmaps = false;
    options.repeat = false;
    live.texture = Texture::Create(size.x, size.y, TextureFormat::Rgba8, options);
  }
  live.texture->Update(0, 0, size.x, size.y, picture.rgba.data());
  return live.texture.get();
}

void UiPainter::RefreshGlyphs() {
  GlyphAtlas& atlas = FontLibrary::Shared().atlas();
  // The null test makes the first paint upload the atlas even if its version equals the initial
  // zero.
  if (glyphs_ && atlas.version() == glyph_version_) return;
  glm::ivec2 size{atlas.width(), atlas.height()};
  if (!glyphs_ || glyphs_->Size() != size) {
    TextureOptions options;
    options.mipmaps = false;
    options.repeat = false;
    glyphs_ = Texture::Create(size.x, size.y, TextureFormat::Alpha8, options);
  }
  glyphs_->Update(0, 0, size.x, size.y, atlas.pixels().data());
  glyph_version_ = atlas.version();
  glyph_size_ = glm::vec2(size);
}

void UiPainter::Paint(const DrawList& list, SpriteBatch& batch, glm::ivec2 screen,
                      const Projection& project) {
  // Must come before LetUnusedPicturesGo and TextureFor, which both rely on this paint's number
  // and time.
  ++paints_;
  painted_at_ = std::chrono::steady_clock::now();
  LetUnusedPicturesGo();
  RefreshGlyphs();
  const float height = static_cast<float>(screen.y);
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  for (const CanvasLayer& layer : list.layers()) {
    if (layer.world_space && !project) continue;
    // A canvas that faces the camera is laid flat on the screen about its projected origin.
    std::optional<glm::vec2> origin;
    float units_to_pixels = 1;
    if (layer.world_space && layer.face_camera) {
      glm::vec3 centre = glm::vec3(layer.to_world * glm::vec4(0, 0, 0, 1));
      // A zero w leaves out the translation, giving the world length and direction of one canvas
      // unit.
      glm::vec3 up = glm::vec3(layer.to_world * glm::vec4(0, 1, 0, 0));
      origin = project(centre);
      auto above = project(centre + up);
      if (!origin || !above) continue;
      // Screen pixels for one canvas unit: if the two projected points are 2 pixels apart, a point
      // 10 units along lands 20 pixels from the origin.
      units_to_pixels = glm::length(*above - *origin);
    }
    auto place = [&](glm::vec2 at) -> std::optional<glm::vec2> {
      if (!layer.world_space) return at;
      if (origin) return *origin + at * units_to_pixels;
      return project(glm::vec3(layer.to_world * glm::vec4(at, 0, 1)));
    };
    for (std::size_t b = layer.first_batch; b < layer.first_batch + layer.batch_count; ++b) {
      const DrawBatch& run = list.batches()[b];
      const Texture* texture = TextureFor(run.texture);
      // Clips are rectangles in screen pixels, so they are not applied to canvases in the world.
      bool clipped = run.clip && !layer.world_space;
      if (clipped) {
        const Rect& clip = *run.clip;
        // The batch takes a clip by its lower edge: on a screen 720 high, one spanning 10 to 30
        // from the top starts at 690.
        batch.PushClip({clip.min.x, height - clip.max.y, clip.width(), clip.height()});
      }
      // Glyph vertices carry atlas pixels, which this scales to the 0 to 1 range.
      glm::vec2 uv_scale = run.texture == kGlyphTexture ? 1.0f / glyph_size_ : glm::vec2(1);
      for (std::uint32_t i = run.first_index; i + 5 < run.first_index + run.index_count + 0u;
           i += 6) {
        // Six indices make a quad, but only the first is used: it must be the lowest of four
        // consecutive vertices.
        std::uint32_t base = indices[i];
        std::array<glm::vec2, 4> corners;
        std::array<glm::vec2, 4> uvs;
        bool visible = true;
        // Clockwise from the top-left on a screen whose rows run down.
        static constexpr std::array<int, 4> kOrder = {3, 2, 1, 0};
        for (int k = 0; k < 4; ++k) {
          const UiVertex& vertex = vertices[base + kOrder[k]];
          auto at = place(vertex.position);
          if (!at) {
            // One corner that cannot be projected drops the whole quad.
            visible = false;
            break;
          }
          corners[k] = {at->x, height - at->y};
          uvs[k] = vertex.uv * uv_scale;
        }
        // A quad has a single colour, taken from its first vertex.
        if (visible) batch.DrawQuad(texture, corners, uvs, ToColour(vertices[base].colour));
      }
      if (clipped) batch.PopClip();
    }
  }
}

}  // namespace Engine
