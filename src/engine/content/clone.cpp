/*
 * Copies an object tree in two passes. The first walks the originals, creates the objects and
 * components of the copy, and records which copy stands for which original in the CloneContext;
 * the second copies component fields with that record at hand. The root is deactivated before
 * anything is added below it, so the copy stays dormant until it is activated.
 */
#include "engine/content/clone.h"

#include <utility>
#include <vector>

#include "engine/content/schema.h"

namespace Engine {
namespace {

using ComponentPairs = std::vector<std::pair<Component*, Component*>>;

void CopyStructure(const SceneObject& from, SceneObject& to, CloneContext& context,
                   ComponentPairs& pairs) {
  context.copies[&from] = &to;
  to.SetTag(from.tag());
  to.SetLayer(from.layer());
  to.transform().SetLocalPosition(from.transform().localPosition());
  to.transform().SetLocalRotation(from.transform().localRotation());
  to.transform().SetLocalScale(from.transform().localScale());
  for (std::size_t i = 0; i < from.ComponentCount(); ++i) {
    Component* original = from.ComponentAt(i);
    const TypeInfo* type = original->type();
    Component* made = type ? type->AddTo(to) : nullptr;
    if (!made) continue;  // only described components can be copied
    made->SetEnabled(original->enabled());
    context.copies[original] = made;
    pairs.emplace_back(original, made);
  }
  for (const auto& child : from.Children()) {
    SceneObject* copy = to.scene().CreateObject(child->name(), &to);
    // A child gets its own flag at once, which starts nothing while the root above it is inactive.
    copy->SetActive(child->activeSelf());
    CopyStructure(*child, *copy, context, pairs);
  }
}

}  // namespace

SceneObject* CloneInactive(const SceneObject& original, Scene& scene, SceneObject* parent) {
  // A parent decides the scene; the `scene` argument counts only when there is no parent.
  Scene& into = parent ? parent->scene() : scene;
  SceneObject* copy = into.CreateObject(original.name(), parent);
  copy->SetActive(false);
  CloneContext context;
  ComponentPairs pairs;
  CopyStructure(original, *copy, context, pairs);
  // Fields are copied once every object and component of the copy exists, so that references
  // inside the tree can be mapped to their copies.
  for (auto& [from, to] : pairs) {
    const TypeInfo& type = *from->type();
    // One type's Cast serves both pointers, since AddTo made the copy from the original's type.
    type.CopyFields(type.Cast(to), type.Cast(from), context);
  }
  return copy;
}

SceneObject* CloneObject(const SceneObject& original, Scene& scene, SceneObject* parent) {
  SceneObject* copy = CloneInactive(original, scene, parent);
  copy->SetActive(original.activeSelf());
  return copy;
}

}  // namespace Engine
