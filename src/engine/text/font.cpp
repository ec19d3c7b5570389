/*
 * Finds font files by family name, opens their faces through FreeType and turns characters into
 * bitmaps held in the atlas. Find builds a font as two parallel chains of faces, Resolve walks one
 * of them for a character, and Glyph rasterises the answer at a pixel size. Faces are shared
 * between fonts and have one current size each, so Metrics and Glyph set the size before they
 * read. Ids are indices into vectors that only grow, which keeps those handed out valid.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/log/log.h"

namespace Engine {
namespace {

constexpr std::array kFontFolders = {"/usr/share/fonts", "/usr/local/share/fonts"};
constexpr std::string_view kLatinFallback = "DejaVu Sans";
constexpr std::array kChineseFallbacks = {"Noto Sans CJK SC", "Noto Serif CJK SC"};

/// Style names that read as the upright regular and bold weights, best first.
constexpr std::array kRegularStyles = {"Regular", "Book", "Roman", "Light", "Medium"};
constexpr std::array kBoldStyles = {"Bold", "Demi", "SemiBold", "Semibold", "Black"};

// Lower-cases the text and drops spaces, hyphens and underscores, so that family names can be held
// against file names: "DejaVu Sans" and "DejaVuSans" both give "dejavusans".
std::string Squeezed(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '-' && c != '_')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Position of the style in the table for its weight, lower being better, or -1 when it is not
// listed. The match is exact: as a regular style "Book" ranks 1, while "Book Oblique" gives -1.
int StyleRank(std::string_view style, bool bold) {
  auto table = bold ? std::vector<std::string_view>(kBoldStyles.begin(), kBoldStyles.end())
                    : std::vector<std::string_view>(kRegularStyles.begin(), kRegularStyles.end());
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (style == table[i]) return static_cast<int>(i);
  }
  return -1;
}

// Packs the face into bits 48 to 63, the size into 33 to 47, the thickening flag into 32 and the
// glyph index below. The mask keeps a large size from spilling into the face bits.
GlyphAtlas::Key GlyphKey(const FaceGlyph& glyph, int pixel_size) {
  return (static_cast<std::uint64_t>(glyph.face) << 48) |
         (static_cast<std::uint64_t>(pixel_size & 0x7fff) << 33) |
         (static_cast<std::uint64_t>(glyph.synthetic_bold) << 32) | glyph.index;
}

}  // namespace

struct FontLibrary::State {
  struct Face {
    FT_Face face = nullptr;
    std::string family;
    int size = 0;  // the pixel size last set
  };
  struct Font {
    std::string family;
    std::vector<FaceId> regular;
    std::vector<FaceId> bold;  // same length; a regular face where the family has no bold
    std::unordered_map<std::uint64_t, FaceGlyph> resolved;
  };
  /// A face found on disk: file, index in the file and style.
  struct Found {
    std::string path;
    int index;
    std::string style;
  };

  FT_Library library = nullptr;
  std::vector<Face> faces;
  std::map<std::string, FaceId, std::less<>> loaded;  // "path#index" -> face
  std::vector<Font> fonts;
  std::map<std::string, FontId, std::less<>> by_family;
  std::vector<std::filesystem::path> files;  // every font file, listed once
  std::vector<std::string> chinese_order{kChineseFallbacks.begin(), kChineseFallbacks.end()};

  ~State() {
    // Faces go before the library, because FT_Done_FreeType releases the faces that remain and
    // their handles would then dangle.
    for (auto& face : faces) FT_Done_Face(face.face);
    if (library) FT_Done_FreeType(library);
  }

  void ListFiles() {
    if (!files.empty()) return;
    for (const char* folder : kFontFolders) {
      std::error_code error;
      for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
           !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        auto extension = it->path().extension().string();
        if (extension == ".ttf" || extension == ".otf" || extension == ".ttc")
          files.push_back(it->path());
      }
    }
    // Directory iteration has no fixed order. Sorting makes Search return its finds in a stable
    // order, which settles ties between equally ranked faces.
    std::sort(files.begin(), files.end());
  }

  /// Upright faces of a family on disk. Only files whose names start like the family are opened.
  std::vector<Found> Search(std::string_view family) {
    ListFiles();
    std::string wanted = Squeezed(family);
    std::vector<Found> found;
    for (const auto& file : files) {
      std::string stem = Squeezed(file.stem().string());
      std::size_t common = 0;
      while (common < stem.size() && common < wanted.size() && stem[common] == wanted[common])
        ++common;
      // The first eight squeezed characters must agree, or all of a shorter name. "Noto Sans CJK
      // SC" thus accepts "NotoSansCJK-Regular.ttc", and the family name inside the file decides
      // later.
      if (common < std::min<std::size_t>(wanted.size(), 8)) continue;
      FT_Face probe = nullptr;
      // A negative index only asks how many faces the file holds; a .ttc collection may have
      // several.
      if (FT_New_Face(library, file.c_str(), -1, &probe) != 0) continue;
      long count = probe->num_faces;
      FT_Done_Face(probe);
      for (long index = 0; index < count; ++index) {
        if (FT_New_Face(library, file.c_str(), index, &probe) != 0) continue;
        bool italic = probe->style_flags & FT_STYLE_FLAG_ITALIC;
        if (!italic && probe->family_name && family == probe->family_name)
          found.push_back({file.string(), static_cast<int>(index), probe->style_name});
        FT_Done_Face(probe);
      }
    }
    return found;
  }

  // Opens a face at most once. A second request for the same file and index returns the earlier
  // id, so fonts with a common fallback share one FT_Face.
  std::optional<FaceId> Open(const Found& found) {
    std::string key = found.path + "#" + std::to_string(found.index);
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, found.path.c_str(), found.index, &face) != 0) return std::nullopt;
    // FT_Get_Char_Index looks in the selected charmap, and Resolve passes it Unicode code points.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    faces.push_back({face, face->family_name ? face->family_name : "", 0});
    FaceId id = static_cast<FaceId>(faces.size() - 1);
    loaded.emplace(std::move(key), id);
    return id;
  }

  /// The regular and bold faces of a family, or none when it is not installed.
  std::optional<std::pair<FaceId, FaceId>> OpenFamily(std::string_view family) {
    auto found = Search(family);
    const Found* regular = nullptr;
    const Found* bold = nullptr;
    // The start value lies above every table position, so the first listed style is taken; the
    // strict comparison then keeps the earlier of two equal ranks.
    int regular_rank = 1 << 20, bold_rank = 1 << 20;
    for (const auto& candidate : found) {
      if (int rank = StyleRank(candidate.style, false); rank >= 0 && rank < regular_rank) {
        regular = &candidate;
        regular_rank = rank;
      }
      if (int rank = StyleRank(candidate.style, true); rank >= 0 && rank < bold_rank) {
        bold = &candidate;
        bold_rank = rank;
      }
    }
    // With no listed regular style, the first upright face found stands in.
    if (!regular && !found.empty()) regular = &found.front();
    if (!regular) return std::nullopt;
    auto regular_id = Open(*regular);
    if (!regular_id) return std::nullopt;
    auto bold_id = bold ? Open(*bold) : std::nullopt;
    // Equal ids tell Resolve that the family has no bold face to offer.
    return std::pair{*regular_id, bold_id.value_or(*regular_id)};
  }

  // The family's own faces come first, then the Latin fallback, then the Chinese ones in their
  // current order. Both chains are pushed to together, since Resolve compares them position by
  // position. A fallback that is not installed is left out.
  FontId MakeFont(std::string family, std::pair<FaceId, FaceId> own) {
    Font font;
    font.family = family;
    font.regular.push_back(own.first);
    font.bold.push_back(own.second);
    auto add_fallback = [&](std::string_view name) {
      // Keeps a family that is itself a fallback from being added behind itself.
      if (Squeezed(name) == Squeezed(family)) return;
      if (auto faces = OpenFamily(name)) {
        font.regular.push_back(faces->first);
        font.bold.push_back(faces->second);
      }
    };
    add_fallback(kLatinFallback);
    for (const auto& name : chinese_order) add_fallback(name);
    fonts.push_back(std::move(font));
    FontId id = static_cast<FontId>(fonts.size() - 1);
    by_family.emplace(std::move(family), id);
    return id;
  }

  // Sets the size only when the face last had another. The returned face keeps that size only
  // until the next call for the same id with a different one.
  FT_Face Sized(FaceId id, int pixel_size) {
    Face& face = faces[id];
    if (face.size != pixel_size) {
      FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixel_size));
      face.size = pixel_size;
    }
    return face.face;
  }
};

FontLibrary::FontLibrary() : state_(std::make_unique<State>()) {
  if (FT_Init_FreeType(&state_->library) != 0) {
    state_->library = nullptr;
    Log::Error("The font engine could not start; the interface will show no text");
  }
}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

bool FontLibrary::HasFaces() {
  // Faces load lazily, so without this call the vector could be empty merely because no font had
  // been asked for yet.
  Default();
  return !state_->faces.empty();
}

FontId FontLibrary::Default() { return Find(""); }

void FontLibrary::SetChineseFamily(std::string_view family) {
  if (family.empty() || (!state_->chinese_order.empty() && state_->chinese_order[0] == family))
    return;
  // Removing the name first keeps it from standing twice: choosing "Noto Serif CJK SC" moves it
  // from second place to first.
  std::erase(state_->chinese_order, std::string(family));
  state_->chinese_order.insert(state_->chinese_order.begin(), std::string(family));
  // Fonts made before keep their chains; later ones take the new order.
  state_->by_family.clear();
}

FontId FontLibrary::Find(std::string_view family) {
  std::string name = family.empty() ? std::string(kLatinFallback) : std::string(family);
  if (auto found = state_->by_family.find(name); found != state_->by_family.end())
    return found->second;
  if (!state_->library) {
    state_->fonts.push_back({});
    return static_cast<FontId>(state_->fonts.size() - 1);
  }
  auto own = state_->OpenFamily(name);
  // The name check ends the recursion: Find("") looks for the Latin fallback itself and cannot
  // enter this branch again.
  if (!own && name != kLatinFallback) {
    Log::Warning("The font \"{}\" is not installed; using {}", name, kLatinFallback);
    FontId fallback = Find("");
    // Remembering the missing name spares later lookups the search and the warning, until
    // SetChineseFamily empties the map.
    state_->by_family.emplace(name, fallback);
    return fallback;
  }
  if (!own) {
    // No Latin sans either: build the chain from whatever Chinese face there is.
    for (const auto& chinese : state_->chinese_order) {
      if ((own = state_->OpenFamily(chinese))) break;
    }
  }
  if (!own) {
    Log::Error("No usable font was found; the interface will show no text");
    state_->fonts.push_back({});
    FontId empty = static_cast<FontId>(state_->fonts.size() - 1);
    state_->by_family.emplace(name, empty);
    return empty;
  }
  return state_->MakeFont(name, *own);
}

FaceGlyph FontLibrary::Resolve(FontId font_id, bool bold, char32_t character) {
  auto& font = state_->fonts[font_id];
  if (font.regular.empty()) return {};
  // Bold sits in bit 32, above any code point, so bold "A" is 0x100000041 and does not collide
  // with regular "A".
  std::uint64_t key = (static_cast<std::uint64_t>(bold) << 32) | character;
  if (auto found = font.resolved.find(key); found != font.resolved.end()) return found->second;
  const auto& chain = bold ? font.bold : font.regular;
  // Index 0 is FreeType's missing glyph. When no face has the character this result stands, and it
  // is cached like any other.
  FaceGlyph result{chain.front(), 0, false};
  for (std::size_t i = 0; i < chain.size(); ++i) {
    FT_UInt index = FT_Get_Char_Index(state_->faces[chain[i]].face, character);
    if (index == 0) continue;
    // The same id in both chains at this position means there is no separate bold face, so Glyph
    // has to thicken the regular one.
    result = {chain[i], index, bold && chain[i] == font.regular[i]};
    break;
  }
  font.resolved.emplace(key, result);
  return result;
}

LineMetrics FontLibrary::Metrics(FontId font_id, bool bold, int pixel_size) {
  LineMetrics metrics;
  const auto& font = state_->fonts[font_id];
  for (FaceId id : bold ? font.bold : font.regular) {
    FT_Face face = state_->Sized(id, pixel_size);
    // FreeType measures in 64ths of a pixel, with the descender negative below the baseline: an
    // ascender of 1216 reads as 19, a descender of -320 as a descent of 5.
    metrics.ascent = std::max(metrics.ascent, face->size->metrics.ascender / 64.0f);
    metrics.descent = std::max(metrics.descent, -face->size->metrics.descender / 64.0f);
  }
  // Without usable face metrics the line still gets a height: 16 above and 4 below the baseline at
  // 20 pixels.
  if (metrics.Height() <= 0) metrics = {pixel_size * 0.8f, pixel_size * 0.2f};
  return metrics;
}

GlyphEntry FontLibrary::Glyph(const FaceGlyph& glyph, int pixel_size) {
  if (state_->faces.empty()) return {};
  auto key = GlyphKey(glyph, pixel_size);
  if (const GlyphEntry* found = atlas_.Find(key)) return *found;
  FT_Face face = state_->Sized(glyph.face, pixel_size);
  GlyphEntry entry;
  if (FT_Load_Glyph(face, glyph.index, FT_LOAD_TARGET_LIGHT) != 0) return entry;
  // Thickening also widens the advance, so it must come before the advance is read and before the
  // outline is rendered.
  if (glyph.synthetic_bold) FT_GlyphSlot_Embolden(face->glyph);
  entry.advance = face->glyph->advance.x / 64.0f;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) return entry;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  entry.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
  entry.bearing = {static_cast<float>(face->glyph->bitmap_left),
                   static_cast<float>(face->glyph->bitmap_top)};
  const GlyphEntry* stored = atlas_.Add(key, entry, bitmap.buffer, bitmap.pitch);
  if (!stored) {
    // Even the largest atlas is full: start again with what the screen shows now.
    Log::Warning("The glyph atlas is full; starting it afresh");
    atlas_.Clear();
    stored = atlas_.Add(key, entry, bitmap.buffer, bitmap.pitch);
  }
  return stored ? *stored : entry;
}

}  // namespace Engine
