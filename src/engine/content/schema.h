#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/node.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_info.h"

namespace Engine {

class ContentDatabase;

/// What reading a piece of content needs besides the node: the database, the object being built
/// (references such as "./Flame" are relative to it), and steps that wait until the whole tree of
/// objects exists. Once the tree is complete, further steps run at once.
class LoadContext {
 public:
  ContentDatabase* database = nullptr;
  SceneObject* object = nullptr;
  /// A template's root: its references may not lead above it. Null in a scene.
  const SceneObject* boundary = nullptr;

  void Defer(std::function<void()> step) {
    if (complete_) {
      step();
    } else {
      deferred_.push_back(std::move(step));
    }
  }
  void RunDeferred() {
    // A step may defer further steps onto the end of the list, which may move its storage: walk
    // by index and take each step out of the list before running it.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {  // NOLINT(modernize-loop-convert)
      std::function<void()> step = std::move(deferred_[i]);
      step();
    }
    deferred_.clear();
    complete_ = true;
  }
  /// For reading against a tree that already exists, such as a call's argument.
  void MarkComplete() { complete_ = true; }
  bool complete() const { return complete_; }

 private:
  std::vector<std::function<void()>> deferred_;
  bool complete_ = false;
};

/// Maps the objects of a copied tree to their copies, so that references inside the tree follow.
class CloneContext {
 public:
  std::unordered_map<const Object*, Object*> copies;

  template <typename T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto found = copies.find(static_cast<const Object*>(original));
    return found == copies.end() ? original : static_cast<T*>(found->second);
  }
};

/// How one kind of field value is read from content and copied. Specialise it for a new kind.
template <typename T, typename Enable = void>
struct FieldCodec;

template <typename T>
class Schema;

template <typename T>
concept Described = requires(Schema<T>& schema) {
  T::Describe(schema);
};

/// Builds a type's listing of authored fields and bindable operations, inside T::Describe.
template <typename T>
class Schema {
 public:
  explicit Schema(TypeInfo& info) : info_(info) {}

  /// The described base class, whose fields and operations T inherits.
  template <typename B>
  Schema& Base();

  template <typename V>
  Schema& Field(std::string name, V T::*member) {
    FieldInfo field;
    field.name = std::move(name);
    field.read = [member](void* owner, const ContentNode& node, LoadContext& context) {
      FieldCodec<V>::Read(node, static_cast<T*>(owner)->*member, context);
    };
    field.copy = [member](void* to, const void* from, CloneContext& context) {
      FieldCodec<V>::Copy(static_cast<T*>(to)->*member, static_cast<const T*>(from)->*member,
                          context);
    };
    info_.fields_.push_back(std::move(field));
    return *this;
  }

  Schema& Operation(std::string name, void (T::*method)()) {
    OperationInfo operation;
    operation.name = std::move(name);
    operation.call = [method](void* owner, const ContentNode*, LoadContext*) {
      (static_cast<T*>(owner)->*method)();
    };
    info_.operations_.push_back(std::move(operation));
    return *this;
  }

  template <typename A>
  Schema& Operation(std::string name, void (T::*method)(A)) {
    using Value = std::remove_cvref_t<A>;
    OperationInfo operation;
    operation.name = std::move(name);
    operation.argument = FieldCodec<Value>::kKind;
    operation.check = [](const ContentNode& argument, LoadContext& context) {
      // References in the argument resolve later: keep the value alive until they have.
      auto value = std::make_shared<Value>();
      FieldCodec<Value>::Read(argument, *value, context);
      context.Defer([value] {});
    };
    operation.call = [method](void* owner, const ContentNode* argument, LoadContext* context) {
      auto value = std::make_shared<Value>();
      if (argument && context) {
        FieldCodec<Value>::Read(*argument, *value, *context);
        context->Defer([value] {});
      }
      (static_cast<T*>(owner)->*method)(*value);
    };
    info_.operations_.push_back(std::move(operation));
    return *this;
  }

  /// Lower runs first among first frames and updates.
  Schema& Priority(int priority) {
    info_.priority_ = priority;
    return *this;
  }

 private:
  TypeInfo& info_;
};

/// A C++ type's own name without its namespaces ("ItemSet"), for types that content does not name.
std::string ReadableTypeName(const std::type_info& type);

/// The listing of a plain described struct used as a field value (not a registered type).
template <typename T>
const TypeInfo& StructInfo() {
  static TypeInfo info = [] {
    TypeInfo made(ReadableTypeName(typeid(T)), std::type_index(typeid(T)));
    Schema<T> schema(made);
    T::Describe(schema);
    return made;
  }();
  return info;
}

/// Reads every entry of a map node into the fields of a described type; an unknown key is an error
/// ("Beacon has no field \"burn_hour\""). Keys in `skip` belong to the caller.
void ReadFields(const TypeInfo& type, void* owner, const ContentNode& node, LoadContext& context,
                std::string_view shown_name, std::initializer_list<std::string_view> skip = {});

template <typename T>
template <typename B>
Schema<T>& Schema<T>::Base() {
  static_assert(std::is_base_of_v<B, T>);
  const TypeInfo* base = TypeRegistry::Global().Find<B>();
  if (!base) base = &TypeRegistry::Global().template Register<B>(ReadableTypeName(typeid(B)));
  info_.base_ = base;
  info_.to_base_ = [](void* derived) -> void* { return static_cast<B*>(static_cast<T*>(derived)); };
  return *this;
}

template <typename T>
const TypeInfo& TypeRegistry::Register(const std::string& name) {
  TypeInfo& info = Add(name, std::type_index(typeid(T)));
  if (!info.fields_.empty() || !info.operations_.empty() || info.cast_) {
    // Registered already (perhaps first as a base under a provisional name): take the real name.
    if (info.name_ != name) {
      by_name_.erase(info.name_);
      info.name_ = name;
    }
    // The latest registration of a name wins, so that registering again restores a type that a
    // stand-in of the same name had taken over.
    by_name_[name] = &info;
    return info;
  }
  info.cast_ = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
  if constexpr (std::is_base_of_v<Component, T>) {
    info.is_component_ = true;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info.add_to_ = [](SceneObject& object) -> Component* { return object.AddComponent<T>(); };
  } else if constexpr (std::is_base_of_v<Object, T>) {
    info.is_asset_ = true;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info.make_asset_ = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
  }
  if constexpr (Described<T>) {
    Schema<T> schema(info);
    T::Describe(schema);
  }
  return info;
}

// ---------------------------------------------------------------------------------------------
// Codecs of the common kinds.

template <typename T>
struct CopyByValue {
  static void Copy(T& to, const T& from, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<bool> : CopyByValue<bool> {
  static constexpr const char* kKind = "bool";
  static void Read(const ContentNode& node, bool& value, LoadContext&) { value = node.AsBool(); }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : CopyByValue<T> {
  static constexpr const char* kKind = "int";
  static void Read(const ContentNode& node, T& value, LoadContext&) {
    value = static_cast<T>(node.AsInt64());
  }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : CopyByValue<T> {
  static constexpr const char* kKind = "float";
  static void Read(const ContentNode& node, T& value, LoadContext&) {
    value = static_cast<T>(node.AsDouble());
  }
};

/// Enumerations are authored as their integer values, as the save stores them.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : CopyByValue<T> {
  static constexpr const char* kKind = "int";
  static void Read(const ContentNode& node, T& value, LoadContext&) {
    value = static_cast<T>(node.AsInt64());
  }
};

template <>
struct FieldCodec<std::string> : CopyByValue<std::string> {
  static constexpr const char* kKind = "string";
  static void Read(const ContentNode& node, std::string& value, LoadContext&) {
    value = node.IsNull() ? std::string() : node.text();
  }
};

/// Vectors are authored as [x, y, z]; a single number fills every component.
template <glm::length_t N, typename S>
struct FieldCodec<glm::vec<N, S, glm::defaultp>> : CopyByValue<glm::vec<N, S, glm::defaultp>> {
  static constexpr const char* kKind = "vector";
  static void Read(const ContentNode& node, glm::vec<N, S, glm::defaultp>& value, LoadContext&) {
    if (node.IsScalar()) {
      value = glm::vec<N, S, glm::defaultp>(static_cast<S>(node.AsDouble()));
      return;
    }
    if (!node.IsSequence() || node.size() != static_cast<std::size_t>(N))
      node.Fail("expected a list of " + std::to_string(N) + " numbers");
    for (glm::length_t i = 0; i < N; ++i) value[i] = static_cast<S>(node[i].AsDouble());
  }
};

/// Rotations are authored as Euler angles in degrees [x, y, z], or as a quaternion [x, y, z, w].
template <>
struct FieldCodec<glm::quat> : CopyByValue<glm::quat> {
  static constexpr const char* kKind = "rotation";
  static void Read(const ContentNode& node, glm::quat& value, LoadContext&);
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kKind = "list";
  static void Read(const ContentNode& node, std::vector<T>& value, LoadContext& context) {
    value.clear();
    if (node.IsNull()) return;
    if (!node.IsSequence()) node.Fail("expected a list");
    value.resize(node.size());
    for (std::size_t i = 0; i < node.size(); ++i) FieldCodec<T>::Read(node[i], value[i], context);
  }
  static void Copy(std::vector<T>& to, const std::vector<T>& from, CloneContext& context) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(to[i], from[i], context);
  }
};

/// An optional value: null in content (~ or nothing) leaves it empty.
template <typename T>
struct FieldCodec<std::optional<T>> {
  static constexpr const char* kKind = FieldCodec<T>::kKind;
  static void Read(const ContentNode& node, std::optional<T>& value, LoadContext& context) {
    if (node.IsNull()) {
      value.reset();
      return;
    }
    value.emplace();
    FieldCodec<T>::Read(node, *value, context);
  }
  static void Copy(std::optional<T>& to, const std::optional<T>& from, CloneContext& context) {
    if (!from) {
      to.reset();
      return;
    }
    to.emplace();
    FieldCodec<T>::Copy(*to, *from, context);
  }
};

/// A plain struct with its own Describe, authored as a map of its fields.
template <typename T>
struct FieldCodec<T, std::enable_if_t<Described<T> && !std::is_base_of_v<Object, T>>> {
  static constexpr const char* kKind = "struct";
  static void Read(const ContentNode& node, T& value, LoadContext& context) {
    if (node.IsNull()) return;
    ReadFields(StructInfo<T>(), &value, node, context, StructInfo<T>().name());
  }
  static void Copy(T& to, const T& from, CloneContext& context) {
    StructInfo<T>().CopyFields(&to, &from, context);
  }
};

}  // namespace Engine

// The reference kinds and call lists come with the schema, so that every Describe can use them.
#include "engine/content/call_list.h"
#include "engine/content/references.h"
