#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/draw_list.h"
#include "engine/widgets/geometry.h"

namespace Engine {

/// A picture, or a part of one, as a widget draws it: size and nine-slice insets (left, top,
/// right, bottom) are in reference units, so that the canvas's scale applies to them.
struct Sprite {
  TextureId texture = kSolidTexture;
  Rect uv{{0, 0}, {1, 1}};
  glm::vec2 size{0};
  glm::vec4 insets{0};
  bool Sliced() const { return insets != glm::vec4(0); }
};

/// The interface's look, read from one theme file: named colours, the type faces and sizes, and
/// the pictures of panels and controls with their states and insets. Widgets name a picture by
/// its theme name ("button", with the state "hover") or by its content path ("icons/wood.png").
class Theme {
 public:
  /// The theme widgets draw with; null until the game sets one. Borrowed: the owner keeps it.
  static Theme* Current();
  static void SetCurrent(Theme* theme);

  /// Reads the theme file (by default ui/theme.yaml) under the content folder. False, with a
  /// logged line, when it is missing or malformed.
  bool Load(const std::string& content_dir, const std::string& file = "ui/theme.yaml");
  /// Reads a theme from text; pictures are then found under `content_dir`.
  bool LoadText(std::string_view text, const std::string& content_dir);

  std::optional<Colour> FindColour(std::string_view name) const;
  /// A type size in reference pixels ("body", "button", ...), or the fallback.
  float FontSize(std::string_view name, float fallback) const;
  const std::string& TitleFont() const { return title_font_; }
  const std::string& BodyFont() const { return body_font_; }
  const std::string& ChineseFont() const { return chinese_font_; }
  /// The smallest touch target, in reference pixels.
  float MinTarget() const { return min_target_; }

  /// A picture by theme name and state, falling back to the "normal" state and then to the bare
  /// name; a name ending in ".png" is a picture under the content folder. Null when unknown.
  const Sprite* FindSprite(std::string_view name, std::string_view state = {}) const;

 private:
  void Register(const std::string& key, const std::string& path, glm::vec2 size, glm::vec4 insets);
  const Sprite* PictureAt(std::string_view path) const;

  std::string content_dir_;
  float pixel_scale_ = 1;
  std::map<std::string, Colour, std::less<>> colours_;
  std::map<std::string, float, std::less<>> sizes_;
  std::string title_font_, body_font_, chinese_font_;
  float min_target_ = 44;
  std::map<std::string, Sprite, std::less<>> sprites_;
  mutable std::map<std::string, Sprite, std::less<>> pictures_;
};

/// Reads the pixel size of a PNG file from its header; none when it is not a PNG.
std::optional<glm::ivec2> ReadPngSize(const std::string& path);

}  // namespace Engine
