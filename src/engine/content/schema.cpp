/*
 * Fills objects from content nodes: each key of a map is looked up in the type's field listing,
 * and the reader found there parses the value into the object. Struct fields come back through the
 * same lookup from their codec, and failures are raised on the node at fault.
 */
#include "engine/content/schema.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace Engine {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so the holder frees it with std::free instead
  // of delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  auto last = name.rfind("::");
  return last == std::string::npos ? name : name.substr(last + 2);
}

void ReadFields(const TypeInfo& type, void* owner, const ContentNode& node, LoadContext& context,
                std::string_view shown_name, std::initializer_list<std::string_view> skip) {
  if (node.IsNull()) return;
  if (!node.IsMap()) node.Fail("expected the fields of " + std::string(shown_name));
  for (const auto& [key, value] : node.entries()) {
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    // Starts again from the whole object for each key: the reader casts this pointer to the type
    // that declared the field, which may be a base at another address.
    void* field_owner = owner;
    const FieldInfo* field = type.FindField(key, field_owner);
    if (!field) value.Fail(std::string(shown_name) + " has no field \"" + key + "\"");
    field->read(field_owner, value, context);
  }
}

void FieldCodec<glm::quat>::Read(const ContentNode& node, glm::quat& value, LoadContext&) {
  if (!node.IsSequence() || (node.size() != 3 && node.size() != 4))
    node.Fail("expected a rotation: [x, y, z] in degrees or a quaternion [x, y, z, w]");
  if (node.size() == 4) {
    // The constructor takes w first, while content lists it last.
    glm::quat q(node[3].AsFloat(), node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat());
    float length = glm::length(q);
    // Written as a negation so that a NaN length fails too.
    if (!(length > 1e-6f)) node.Fail("a rotation quaternion cannot be zero");
    value = q / length;
    return;
  }
  // Turned about z first, then x, then y: a heading stays a heading whatever the pitch and roll.
  glm::vec3 radians =
      glm::radians(glm::vec3(node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat()));
  value = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
          glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
          glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

}  // namespace Engine
