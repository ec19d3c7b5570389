#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class ContentNode;
class LoadContext;
class CloneContext;
class Object;
class SceneObject;

/// One authored field of a type: how content reads it and how a clone copies it.
struct FieldInfo {
  std::string name;
  std::function<void(void* owner, const ContentNode& node, LoadContext& context)> read;
  std::function<void(void* to, const void* from, CloneContext& context)> copy;
};

/// One operation that content can bind (a button or event calling a component with an argument).
struct OperationInfo {
  std::string name;
  /// The argument's kind as content writes it: "" for none, else "bool", "int", "float", "string",
  /// or the name of a registered type for a reference.
  std::string argument;
  /// Reads an authored argument without calling, so that a bad one is found when content loads.
  std::function<void(const ContentNode& argument, LoadContext& context)> check;
  std::function<void(void* owner, const ContentNode* argument, LoadContext* context)> call;
};

/// What the engine knows of a described class: its name, base, fields, operations and hook
/// priority. Components and assets are made by name through it.
class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index cpp_type) : name_(std::move(name)), cpp_(cpp_type) {}

  const std::string& name() const { return name_; }
  std::type_index cpp_type() const { return cpp_; }
  const TypeInfo* base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  bool is_component() const { return is_component_; }
  bool is_asset() const { return is_asset_; }
  /// Lower runs first among first frames, updates and late updates; then creation order.
  int priority() const { return priority_; }

  /// Own fields and operations first, then the base's.
  const FieldInfo* FindField(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
  /// The same, also moving `owner` (an address of this class) to the class that declares the
  /// member, for bases that do not start at the derived class's address.
  const FieldInfo* FindField(std::string_view name, void*& owner) const;
  const OperationInfo* FindOperation(std::string_view name, void*& owner) const;

  Component* AddTo(SceneObject& object) const;
  std::unique_ptr<Object> MakeAsset() const;
  /// Copies every described field, the bases' too.
  void CopyFields(void* to, const void* from, CloneContext& context) const;

  /// A pointer to the object as the described class (components and assets may have several bases).
  void* Cast(Object* object) const { return cast_(object); }

 private:
  template <typename T>
  friend class Schema;
  friend class TypeRegistry;

  std::string name_;
  std::type_index cpp_;
  const TypeInfo* base_ = nullptr;
  void* (*to_base_)(void*) = nullptr;
  bool is_component_ = false;
  bool is_asset_ = false;
  int priority_ = 0;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
  std::function<Component*(SceneObject&)> add_to_;
  std::function<std::unique_ptr<Object>()> make_asset_;
  std::function<void*(Object*)> cast_;
};

/// Every described type, by name and by C++ type.
class TypeRegistry {
 public:
  static TypeRegistry& Global();

  /// Registers T under a name, filling its listing from T::Describe.
  template <typename T>
  const TypeInfo& Register(const std::string& name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <typename T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  std::vector<const TypeInfo*> All() const;

 private:
  TypeInfo& Add(std::string name, std::type_index type);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> by_name_;
  std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

}  // namespace Engine
