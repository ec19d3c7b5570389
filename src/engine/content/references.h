#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/asset.h"
#include "engine/content/schema.h"

namespace Engine {

/// The object a path leads to from `from`: "." itself, "./Body/Hand" below it, ".." its parent,
/// "../Sibling" beside it, "/Root/Child" from its scene's roots. Null when nothing is there.
SceneObject* FindByPath(SceneObject& from, std::string_view path);

namespace content_detail {

bool IsEmptyReference(const ContentNode& node);
/// Once the tree exists, finds the object the node's path leads to from the object being read
/// and hands it over; a path that leads nowhere is an error at the node's line.
void ResolveObjectLater(const ContentNode& node, LoadContext& context,
                        std::function<void(SceneObject& found)> use);
/// The definition at the node's path, loaded if need be; an error when there is none.
Asset* LoadAssetAt(const ContentNode& node, LoadContext& context);
/// Fails at the node unless it names an existing template.
void CheckTemplate(const ContentNode& node, LoadContext& context);
/// Fails at the node unless it names an existing file inside the content folder.
void CheckContentFile(const ContentNode& node, LoadContext& context);
/// The same for a picture that may name a frame of a sheet ("sheet.png#3").
void CheckSpriteFile(const ContentNode& node, LoadContext& context);

template <typename T>
std::string TypeName() {
  const TypeInfo* type = TypeRegistry::Global().Find<T>();
  return type ? type->name() : std::string("the wanted type");
}

}  // namespace content_detail

/// A reference to a scene object or to a component on one, authored as a path relative to the
/// component's object ("./Flame", "..", "../Sibling", "/Root/Child"). It is resolved once the
/// whole tree exists; a copied tree's references point at the copies.
template <typename T>
struct FieldCodec<Handle<T>> {
  static_assert(std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>);
  static constexpr const char* kKind = "reference";

  static void Read(const ContentNode& node, Handle<T>& value, LoadContext& context) {
    value.Reset();
    if (content_detail::IsEmptyReference(node)) return;
    content_detail::ResolveObjectLater(node, context, [&value, node](SceneObject& found) {
      if constexpr (std::is_same_v<T, SceneObject>) {
        value = Handle<T>(&found);
      } else {
        T* component = found.GetComponent<T>();
        if (!component)
          node.Fail("\"" + node.text() + "\" has no " + content_detail::TypeName<T>());
        value = Handle<T>(component);
      }
    });
  }
  static void Copy(Handle<T>& to, const Handle<T>& from, CloneContext& context) {
    to = Handle<T>(context.Map(from.Get()));
  }
};

/// A definition, authored as its path under the definitions folder ("Data_en/items/wood") and
/// checked to be of the field's type. Definitions live for the whole process.
template <typename T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> : CopyByValue<T*> {
  static constexpr const char* kKind = "definition";
  static void Read(const ContentNode& node, T*& value, LoadContext& context) {
    value = nullptr;
    if (content_detail::IsEmptyReference(node)) return;
    value = dynamic_cast<T*>(content_detail::LoadAssetAt(node, context));
    if (!value)
      node.Fail("\"" + node.text() + "\" is not of type " + content_detail::TypeName<T>());
  }
};

/// A template, named by its path under the templates folder ("buildings/beacon").
struct TemplateRef {
  std::string path;

  /// The template's prototype in the current content database, or null when none is set. Changing
  /// its values changes every later copy.
  SceneObject* Get() const;
  bool empty() const { return path.empty(); }
  explicit operator bool() const { return !path.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

template <>
struct FieldCodec<TemplateRef> : CopyByValue<TemplateRef> {
  static constexpr const char* kKind = "template";
  static void Read(const ContentNode& node, TemplateRef& value, LoadContext& context) {
    value.path.clear();
    if (content_detail::IsEmptyReference(node)) return;
    content_detail::CheckTemplate(node, context);
    value.path = node.text();
  }
};

/// A file under the content folder, named by its path relative to that folder
/// ("models/buildings/beacon.glb"). The renderer and the sound system open it.
struct ResourceRef {
  std::string path;

  bool empty() const { return path.empty(); }
  explicit operator bool() const { return !path.empty(); }
  bool operator==(const ResourceRef&) const = default;
};

/// A glTF model.
struct ModelRef : ResourceRef {};
/// A picture used as a texture.
struct TextureRef : ResourceRef {};
/// A picture drawn flat: an icon, a panel, a world sprite. "sheet.png#3" names frame 3 of a sprite
/// sheet.
struct SpriteRef : ResourceRef {
  /// The picture's file, without the frame.
  std::string_view file() const { return std::string_view(path).substr(0, path.find('#')); }
  /// The frame of a sheet, or -1 for the whole picture.
  int frame() const;
};
/// A sound or a piece of music.
struct SoundRef : ResourceRef {};
/// A video.
struct VideoRef : ResourceRef {};
/// A font face.
struct FontRef : ResourceRef {};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_base_of_v<ResourceRef, T>>> : CopyByValue<T> {
  static constexpr const char* kKind = "file";
  static void Read(const ContentNode& node, T& value, LoadContext& context) {
    value.path.clear();
    if (content_detail::IsEmptyReference(node)) return;
    if constexpr (std::is_same_v<T, SpriteRef>) {
      content_detail::CheckSpriteFile(node, context);
    } else {
      content_detail::CheckContentFile(node, context);
    }
    value.path = node.text();
  }
};

}  // namespace Engine
