/*
 * Answers lookups by walking from a class up its chain of bases, and keeps the table that finds a
 * class by name or C++ type. The first match wins, so a derived class's field or operation hides a
 * base's of the same name. Where an object's address is involved, it is converted at each step up
 * the chain. The registry owns the entries; its two maps hold plain pointers to them.
 */
#include "engine/scene/type_info.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
  // Starts at the type itself, so a type is also its own kind.
  for (const TypeInfo* at = this; at; at = at->base_) {
    if (at == &other) return true;
  }
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* at = this; at; at = at->base_) {
    for (const auto& field : at->fields_) {
      if (field.name == name) return &field;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
  for (const TypeInfo* at = this; at; at = at->base_) {
    for (const auto& operation : at->operations_) {
      if (operation.name == name) return &operation;
    }
  }
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name, void*& owner) const {
  // Works on a copy, so `owner` stays as it was when nothing is found. With the object at 1000 and
  // its base part at 1016, a field found in the base moves `owner` to 1016.
  void* at_owner = owner;
  for (const TypeInfo* at = this; at; at = at->base_) {
    for (const auto& field : at->fields_) {
      if (field.name != name) continue;
      owner = at_owner;
      return &field;
    }
    if (at->to_base_) at_owner = at->to_base_(at_owner);
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name, void*& owner) const {
  void* at_owner = owner;
  for (const TypeInfo* at = this; at; at = at->base_) {
    for (const auto& operation : at->operations_) {
      if (operation.name != name) continue;
      owner = at_owner;
      return &operation;
    }
    if (at->to_base_) at_owner = at->to_base_(at_owner);
  }
  return nullptr;
}

Component* TypeInfo::AddTo(SceneObject& object) const {
  return add_to_ ? add_to_(object) : nullptr;
}

std::unique_ptr<Object> TypeInfo::MakeAsset() const {
  return make_asset_ ? make_asset_() : nullptr;
}

void TypeInfo::CopyFields(void* to, const void* from, CloneContext& context) const {
  void* at_from = const_cast<void*>(from);
  for (const TypeInfo* at = this; at; at = at->base_) {
    for (const auto& field : at->fields_) {
      if (field.copy) field.copy(to, at_from, context);
    }
    // Both addresses step up together, so a base's copy functions get the base part of each
    // object.
    if (at->to_base_) {
      to = at->to_base_(to);
      at_from = at->to_base_(at_from);
    }
  }
}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
  // A type added again keeps its first entry, and the new name is ignored.
  if (auto found = by_type_.find(type); found != by_type_.end()) return *found->second;
  // Each entry has its own allocation, so the maps' pointers stay valid when `types_` grows.
  types_.push_back(std::make_unique<TypeInfo>(name, type));
  TypeInfo* info = types_.back().get();
  by_name_[std::move(name)] = info;
  by_type_.emplace(type, info);
  return *info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto found = by_name_.find(std::string(name));
  return found == by_name_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto found = by_type_.find(type);
  return found == by_type_.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& type : types_) all.push_back(type.get());
  return all;
}

}  // namespace Engine
