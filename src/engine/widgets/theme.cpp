/*
 * Parses a YAML theme into maps of colours, type sizes and sprites, then answers widgets' lookups
 * from them. Load reads the file and passes its text to LoadText, which stores the content folder
 * and the pixel scale before any sprite, because Register uses both. Nothing is cleared first, so
 * a second theme is laid over the first, and a failed load keeps the entries read before the
 * error. Sprites are handed out as pointers into maps whose nodes do not move and are never erased
 * here.
 */
#include "engine/widgets/theme.h"

#include <yaml-cpp/yaml.h>

#include <array>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"
#include "engine/text/font.h"

namespace Engine {
namespace {

// Theme has no destructor that clears this, so the owner must replace it before its theme goes.
Theme* current_theme = nullptr;

constexpr std::array<const char*, 4> kButtonStates = {"normal", "hover", "pressed", "disabled"};

// A node of the wrong shape gives the fallback, but two items that are not numbers throw, which
// LoadText catches.
glm::vec2 ReadPair(const YAML::Node& node, glm::vec2 fallback) {
  if (!node || !node.IsSequence() || node.size() != 2) return fallback;
  return {node[0].as<float>(), node[1].as<float>()};
}

glm::vec4 ReadInsets(const YAML::Node& node) {
  if (!node || !node.IsSequence() || node.size() != 4) return glm::vec4(0);
  return {node[0].as<float>(), node[1].as<float>(), node[2].as<float>(), node[3].as<float>()};
}

// Replaces the first occurrence only: "ui/button_{state}.png" with "hover" becomes
// "ui/button_hover.png".
std::string Replace(std::string text, std::string_view token, std::string_view with) {
  if (auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), with);
  return text;
}

}  // namespace

std::optional<Colour> Colour::Parse(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    // Each digit moves the value up four bits, so eight digits exactly fill the 32.
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  // Six digits get an opaque alpha: "#FF8000" is read as 0xFF8000 and packed as 0xFF8000FF.
  return FromPacked(text.size() == 7 ? (value << 8) | 0xFF : value);
}

Theme* Theme::Current() { return current_theme; }
void Theme::SetCurrent(Theme* theme) { current_theme = theme; }

std::optional<glm::ivec2> ReadPngSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A PNG has 8 bytes of signature, then the header chunk's length and type at 4 bytes each, so
  // the width starts at byte 16 and the height at 20. A file shorter than 24 bytes fails the read.
  std::array<unsigned char, 24> header{};
  if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return std::nullopt;
  // PNG stores numbers with the high byte first: 00 00 01 00 is 256.
  auto big_endian = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return glm::ivec2(big_endian(16), big_endian(20));
}

bool Theme::Load(const std::string& content_dir, const std::string& file) {
  std::ifstream in(content_dir + "/" + file);
  if (!in) {
    Log::Error("The interface theme {} cannot be read", file);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), content_dir);
}

void Theme::Register(const std::string& key, const std::string& path, glm::vec2 size,
                     glm::vec4 insets) {
  Sprite sprite;
  sprite.texture = TextureTable::Intern(path);
  // A zero size means none was given, so the picture's own is used; if that cannot be read the
  // size stays zero.
  if (size == glm::vec2(0)) {
    if (auto pixels = ReadPngSize(content_dir_ + "/" + path)) size = glm::vec2(*pixels);
  }
  // Theme sizes and insets are in picture pixels: at a scale of 2, a picture 128 pixels wide is 64
  // reference units.
  sprite.size = size / pixel_scale_;
  sprite.insets = insets / pixel_scale_;
  sprites_.insert_or_assign(key, sprite);
}

bool Theme::LoadText(std::string_view text, const std::string& content_dir) {
  content_dir_ = content_dir;
  YAML::Node root;
  try {
    root = YAML::Load(std::string(text));
  } catch (const YAML::Exception& error) {
    // The parser counts lines from zero, hence the added one.
    Log::Error("The interface theme is malformed at line {}: {}", error.mark.line + 1, error.msg);
    return false;
  }
  try {
    pixel_scale_ = root["pixel_scale"] ? root["pixel_scale"].as<float>() : 1.0f;
    // Sizes are divided by the scale, so zero or less becomes 1.
    if (pixel_scale_ <= 0) pixel_scale_ = 1;
    for (const auto& entry : root["colours"]) {
      auto name = entry.first.as<std::string>();
      if (auto colour = Colour::Parse(entry.second.as<std::string>())) {
        colours_[name] = *colour;
      } else {
        Log::Warning("The theme's colour \"{}\" is not #RRGGBB or #RRGGBBAA", name);
      }
    }
    if (auto fonts = root["fonts"]) {
      if (fonts["latin"]) title_font_ = fonts["latin"].as<std::string>();
      if (fonts["latin_body"]) body_font_ = fonts["latin_body"].as<std::string>();
      if (fonts["chinese"]) {
        chinese_font_ = fonts["chinese"].as<std::string>();
        // This changes the shared font library at once, even if a later value makes the load fail.
        FontLibrary::Shared().SetChineseFamily(chinese_font_);
      }
      if (fonts["min_target"]) min_target_ = fonts["min_target"].as<float>();
      for (const auto& size : fonts["sizes"])
        sizes_[size.first.as<std::string>()] = size.second.as<float>();
    }
    // Pictures with states ("ui/button_{state}.png"), pairs of on and off, or one path.
    for (const char* section : {"panels", "buttons", "slots", "toggles", "badges"}) {
      for (const auto& entry : root[section]) {
        auto name = entry.first.as<std::string>();
        const YAML::Node& item = entry.second;
        glm::vec2 size = ReadPair(item["size"], glm::vec2(0));
        glm::vec4 insets = ReadInsets(item["insets"]);
        // A pair needs no "path": its two pictures are stored as "name:on" and "name:off", which
        // FindSprite asks for by state.
        if (item["on"] && item["off"]) {
          Register(name + ":on", item["on"].as<std::string>(), size, insets);
          Register(name + ":off", item["off"].as<std::string>(), size, insets);
          continue;
        }
        if (!item["path"]) continue;
        auto path = item["path"].as<std::string>();
        if (path.find("{state}") == std::string::npos) {
          Register(name, path, size, insets);
          continue;
        }
        // An item's own "states" list replaces the four defaults rather than adding to them.
        std::vector<std::string> states(kButtonStates.begin(), kButtonStates.end());
        if (item["states"]) states = item["states"].as<std::vector<std::string>>();
        for (const auto& state : states)
          Register(std::string(name).append(":").append(state), Replace(path, "{state}", state),
                   size, insets);
      }
    }
    // The bars come after the panels and the other sections because they borrow the size and
    // insets of "bar_frame", which must be registered by then. Without it the size is zero and
    // each fill takes its own picture's.
    if (auto bars = root["bars"]) {
      const Sprite* frame = FindSprite("bar_frame");
      // Register divides by the scale, so the frame's values are multiplied back first: at a scale
      // of 2, 64 units go in as 128 and come out as 64.
      glm::vec4 insets = frame ? frame->insets * pixel_scale_ : glm::vec4(0);
      glm::vec2 size = frame ? frame->size * pixel_scale_ : glm::vec2(0);
      for (const auto& fill : bars["fills"]) {
        Register("bar_fill_" + fill.first.as<std::string>(), fill.second.as<std::string>(), size,
                 insets);
      }
      for (const auto& use : bars) {
        // A plain entry gives a fill a second name: "health: red" makes "bar_health" a copy of
        // "bar_fill_red". One that names an unknown fill is skipped.
        if (use.second.IsScalar() && use.first.as<std::string>() != "frame" &&
            sprites_.contains("bar_fill_" + use.second.as<std::string>()))
          sprites_["bar_" + use.first.as<std::string>()] =
              sprites_["bar_fill_" + use.second.as<std::string>()];
      }
    }
    for (const char* section : {"gauges", "speed"}) {
      auto node = root[section];
      glm::vec2 size = ReadPair(node["size"], glm::vec2(0));
      for (const auto& entry : node) {
        // The "size" pair is a sequence, so the scalar test skips it; "icon_size" has to be
        // skipped by name.
        if (!entry.second.IsScalar() || entry.first.as<std::string>() == "icon_size") continue;
        Register(std::string(section == std::string_view("gauges") ? "gauge_" : "speed_") +
                     entry.first.as<std::string>(),
                 entry.second.as<std::string>(), size, glm::vec4(0));
      }
    }
  } catch (const YAML::Exception& error) {
    Log::Error("The interface theme has a value of the wrong kind at line {}: {}",
               error.mark.line + 1, error.msg);
    return false;
  }
  return true;
}

std::optional<Colour> Theme::FindColour(std::string_view name) const {
  auto found = colours_.find(name);
  if (found == colours_.end()) return std::nullopt;
  return found->second;
}

float Theme::FontSize(std::string_view name, float fallback) const {
  auto found = sizes_.find(name);
  return found == sizes_.end() ? fallback : found->second;
}

// Reads a picture's size on the first request and caches the result, which is why the map is
// mutable. A picture that cannot be read is cached too, with size zero, so its warning is logged
// once.
const Sprite* Theme::PictureAt(std::string_view path) const {
  if (auto found = pictures_.find(path); found != pictures_.end()) return &found->second;
  Sprite sprite;
  std::string key(path);
  sprite.texture = TextureTable::Intern(key);
  if (auto pixels = ReadPngSize(content_dir_ + "/" + key)) {
    sprite.size = glm::vec2(*pixels) / pixel_scale_;
  } else {
    Log::Warning("The picture {} cannot be read", key);
  }
  return &pictures_.emplace(std::move(key), sprite).first->second;
}

const Sprite* Theme::FindSprite(std::string_view name, std::string_view state) const {
  if (name.empty()) return nullptr;
  // A state the picture lacks falls back: "on" to "selected", anything to "normal", then "off"
  // (a switch's resting picture), then the bare name.
  std::string base(name);
  // For a switch that has only "on" and "off", the state "hover" tries "hover", then "normal",
  // then finds "off".
  std::vector<std::string_view> tried;
  if (!state.empty()) tried.push_back(state);
  if (state == "on") tried.emplace_back("selected");
  tried.emplace_back("normal");
  tried.emplace_back("off");
  for (std::string_view candidate : tried) {
    if (auto found = sprites_.find(base + ":" + std::string(candidate)); found != sprites_.end())
      return &found->second;
  }
  if (auto found = sprites_.find(name); found != sprites_.end()) return &found->second;
  // Tested last, so a registered name that ends in ".png" wins over the file.
  if (name.ends_with(".png")) return PictureAt(name);
  return nullptr;
}

}  // namespace Engine
