/*
 * Reads lists of calls from content and runs them later. Each call is checked while loading: its
 * type, operation and argument at once, its target through work deferred until the objects exist.
 * Invoke then looks each target up afresh by path from the owner, so the list stores no object
 * pointers and the tree may change between loading and running.
 */
#include "engine/content/call_list.h"

#include "engine/content/database.h"
#include "engine/content/references.h"
#include "engine/log/log.h"

namespace Engine {
namespace {

constexpr const char* kCallShape = "{target: path, call: Type.Operation, arg: value}";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// Checks the "Type.Operation" text and finds both.
const OperationInfo& FindOperation(const ContentNode& what, const TypeInfo*& type,
                                   std::string& operation_name) {
  const std::string& text = what.text();
  // The last dot splits the text: "Door.Open" gives type "Door" and operation "Open", while
  // "Open", ".Open" and "Door." fail. The lines below dereference what they looked up, so they
  // rely on Fail not returning.
  auto dot = text.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
    what.Fail("expected \"Type.Operation\", got " + Quoted(text));
  std::string type_name = text.substr(0, dot);
  operation_name = text.substr(dot + 1);
  type = TypeRegistry::Global().Find(type_name);
  if (!type) what.Fail("unknown type " + Quoted(type_name));
  if (!type->is_component()) what.Fail(Quoted(type_name) + " is not a component");
  const OperationInfo* operation = type->FindOperation(operation_name);
  if (!operation) what.Fail(type_name + " has no operation " + Quoted(operation_name));
  return *operation;
}

CallList::Call ReadCall(const ContentNode& item, LoadContext& context) {
  if (!item.IsMap()) item.Fail(std::string("expected a call: ") + kCallShape);
  for (const auto& [key, value] : item.entries()) {
    if (key != "target" && key != "call" && key != "arg")
      value.Fail("a call has no " + Quoted(key) + ": it is " + kCallShape);
  }
  CallList::Call call;
  const ContentNode& what = item.At("call");
  const OperationInfo& operation = FindOperation(what, call.type, call.operation);
  const std::string shown = what.text();
  if (const ContentNode* argument = item.Find("arg")) {
    if (operation.argument.empty()) argument->Fail(shown + " takes no argument");
    // The argument is checked now but kept as a node, which Invoke hands to the operation each
    // time the call runs.
    operation.check(*argument, context);
    call.has_argument = true;
    call.argument = *argument;
  } else if (!operation.argument.empty()) {
    what.Fail(shown + " needs an argument (" + operation.argument + ")");
  }

  const ContentNode* target = item.Find("target");
  if (target) call.target = target->text();
  // Errors about the target point at its own text or, when it is left at the default ".", at the
  // call's text.
  const ContentNode& place = target ? *target : what;
  const TypeInfo* type = call.type;
  std::string path = call.target;
  // The target must exist and carry the type, though the call finds it again when it runs.
  ContentNode target_path = ContentNode::Scalar(path);
  target_path.SetPlace(place);
  // The lambda captures copies, because it runs when this function's locals may be gone.
  content_detail::ResolveObjectLater(target_path, context, [type, place, path](SceneObject& found) {
    if (!found.GetComponent(*type)) place.Fail(Quoted(path) + " has no " + type->name());
  });
  return call;
}

}  // namespace

void FieldCodec<CallList>::Read(const ContentNode& node, CallList& value, LoadContext& context) {
  value.calls_.clear();
  if (node.IsNull()) return;
  if (!node.IsSequence()) node.Fail(std::string("expected a list of calls, each ") + kCallShape);
  for (const ContentNode& item : node.items()) value.calls_.push_back(ReadCall(item, context));
}

void CallList::Invoke(SceneObject& owner) const {
  // A call may destroy the owner, and the list with it, so the handle is tested before the next
  // call is touched.
  Handle<SceneObject> alive(&owner);
  for (const Call& call : calls_) {
    if (!alive) return;
    SceneObject* target = FindByPath(owner, call.target);
    Component* component = target ? target->GetComponent(*call.type) : nullptr;
    if (!component) {
      Log::Warning("{}: no {} at \"{}\" for the call {}", owner.Path(), call.type->name(),
                   call.target, call.operation);
      continue;
    }
    // The component's own type first, so that a derived class's operation hides its base's.
    void* self = component->type()->Cast(component);
    const OperationInfo* operation = component->type()->FindOperation(call.operation, self);
    LoadContext context;
    context.database = ContentDatabase::Current();
    context.object = &owner;
    // Nothing runs deferred work for this context, so it is marked complete before the operation
    // gets its argument.
    context.MarkComplete();
    operation->call(self, call.has_argument ? &call.argument : nullptr, &context);
  }
}

}  // namespace Engine
