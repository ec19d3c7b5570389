#pragma once

#include <string>

#include "engine/content/schema.h"

namespace Engine {

class Template;

/// A template named by its path under the templates folder, such as "buildings/house".
struct TemplateRef {
  std::string path;
  /// The loaded template, or null when none is set.
  Template* Get() const;
  explicit operator bool() const { return !path.empty(); }
};

/// A file under the content folder, named by its path there. Each kind is checked to exist when
/// content is loaded and resolved by the subsystem that uses it.
struct ResourceRef {
  std::string path;
  explicit operator bool() const { return !path.empty(); }
  friend bool operator==(const ResourceRef&, const ResourceRef&) = default;
};
struct ModelRef : ResourceRef {};
struct TextureRef : ResourceRef {};
/// A picture for the interface; "sheet.png#3" names frame 3 of a sprite sheet.
struct SpriteRef : ResourceRef {};
struct SoundRef : ResourceRef {};
struct VideoRef : ResourceRef {};
struct FontRef : ResourceRef {};

template <>
struct FieldCodec<TemplateRef> : CopyByValue<TemplateRef> {
  static constexpr const char* kKind = "template";
  static void Read(const ContentNode& node, TemplateRef& value, LoadContext& context);
};

/// Reads a resource path and checks that the file exists.
void ReadResource(const ContentNode& node, ResourceRef& value, LoadContext& context);

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_base_of_v<ResourceRef, T>>> : CopyByValue<T> {
  static constexpr const char* kKind = "file";
  static void Read(const ContentNode& node, T& value, LoadContext& context) {
    ReadResource(node, value, context);
  }
};

}  // namespace Engine
