#pragma once

#include <string>
#include <vector>

#include "engine/content/node.h"
#include "engine/content/schema.h"

namespace Engine {

/// Calls that content binds to a button or an event: each names a target object by its path from
/// the list's owner, a component type's operation, and perhaps an argument. Targets are found when
/// the list runs, so a copied object's list needs no remapping.
class CallList {
 public:
  struct Call {
    std::string target = ".";
    const TypeInfo* type = nullptr;
    std::string operation;
    bool has_argument = false;
    ContentNode argument;
  };

  bool empty() const { return calls_.empty(); }
  const std::vector<Call>& calls() const { return calls_; }

  /// Runs every call in order against the owner's tree as it is now. A target that has gone is
  /// logged and skipped.
  void Invoke(SceneObject& owner) const;

 private:
  friend struct FieldCodec<CallList>;
  std::vector<Call> calls_;
};

/// Authored as a list of {target: path, call: "Type.Operation", arg: value}; `target` defaults to
/// the owner itself. The type, operation, argument and target are checked when content loads.
template <>
struct FieldCodec<CallList> : CopyByValue<CallList> {
  static constexpr const char* kKind = "calls";
  static void Read(const ContentNode& node, CallList& value, LoadContext& context);
};

}  // namespace Engine
