/*
 * Keeps trees of objects in scenes and drives their components through creation, enabling, frame
 * updates and destruction. A component enters through Attach and is woken once its object is
 * active; its first frame then puts it on the sorted update lists that Step walks. Routines and
 * delayed calls run between the two update passes. Destruction requested in mid-frame is queued
 * and carried out in EndOfFrame, which then moves a pending scene load forward. Hooks may destroy
 * or add almost anything, so code that calls them holds weak handles, walks by index and sets its
 * flags before the call.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/platform/memory.h"
#include "engine/scene/type_info.h"

namespace Engine {
namespace {

// Set when a world that is not a holding one is made and again at the start of a world's Step, so
// with several worlds the one stepped last is current.
World* current_world = nullptr;

// Bounds the build loop of a synchronous load: a source that does not report completion can hold
// the frame for at most 1,048,576 steps.
constexpr int kMaxSceneBuildSteps = 1 << 20;

// Lower priority first, and the sequence number given at attachment breaks ties. The update lists
// are kept sorted by this, which lets joining and leaving use binary search.
template <typename Entry>
auto EntryOrder = [](const Entry& a, const Entry& b) {
  return a.priority != b.priority ? a.priority < b.priority : a.sequence < b.sequence;
};

}  // namespace

// The parts are views into the caller's text, so that text must outlive them. Empty parts are
// dropped: "/a//b/" gives "a" and "b", and "" or "/" gives no parts.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// ---------------------------------------------------------------------------------------------
// Component

namespace {

/// Frees a routine and every child it is waiting on.
void DestroyRoutineTree(Routine::Handle handle) {
  if (!handle) return;
  // Children go first: awaiting a child released it from its Routine object, so the bare handle in
  // the parent's wait is the one way left to reach and free it.
  if (handle.promise().wait.kind == Routine::Wait::Kind::Child)
    DestroyRoutineTree(handle.promise().wait.child);
  handle.destroy();
}

}  // namespace

// A component taken off its object by RemoveComponent arrives here with its routines still held.
// After a Teardown their handles are already blank and nothing happens.
Component::~Component() { StopAllRoutines(); }

World& Component::world() const { return object_->world(); }

// The null test matters for an instance that is built but not yet attached: Registered lists it
// from its constructor, and a walk may ask this before object_ is set.
bool Component::IsPrototype() const { return object_ && object_->world().holding(); }

std::string_view Component::TypeName() const {
  // Both arms as views: a ternary of a string and a literal would make a temporary string.
  return type_ ? std::string_view(type_->name()) : std::string_view("Component");
}

void Component::ResumeUpdates() {
  wants_update_ = true;
  // Before its first frame it joins the walk after OnFirstFrame, as every component does.
  if (first_frame_done_ && !destroying_ && object_) world().JoinUpdateLists(*this);
}

void Component::ResumeLateUpdates() {
  wants_late_update_ = true;
  if (first_frame_done_ && !destroying_ && object_) world().JoinUpdateLists(*this);
}

// The flag is stored in every case, but hooks run here only for a created component on an active
// object. For the others Wake reads the flag later and runs OnEnable then.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!created_ || !object_->activeInHierarchy() || destroying_) return;
  if (enabled) {
    // Set before the hook, so that a component which disables itself inside OnEnable still gets
    // its matching OnDisable.
    enabled_hook_ran_ = true;
    OnEnable();
    if (!first_frame_done_) world().QueueFirstFrame(*this);
  } else if (enabled_hook_ran_) {
    enabled_hook_ran_ = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_->activeInHierarchy();
}

// An override that wants updates simply does not call this. For a class without one, RunUpdates
// sees the flag cleared after the first call and takes the component off the list, so it costs
// nothing in later frames. ResumeUpdates puts it back.
void Component::OnUpdate(float) { wants_update_ = false; }
void Component::OnLateUpdate(float) { wants_late_update_ = false; }

bool Component::IsSceneTeardown() const { return object_->scene().tearing_down(); }

namespace {
bool AdvanceRoutine(Routine::Handle root, float frame_time);
}  // namespace

// An empty routine still gets an id, but is not recorded, so IsRoutineRunning reports false for
// it.
RoutineId Component::StartRoutine(Routine routine) {
  RoutineId id = next_routine_++;
  Routine::Handle handle = routine.Release();
  if (!handle) return id;
  routines_.push_back({id, handle});
  world().NoteTimed(*this);
  // Run the new routine's first stretch at once, up to its first wait. Only this one: the routine
  // that starts it may be running right now, and must not be resumed from inside itself.
  if (!AdvanceRoutine(handle, 0)) {
    // Searched again by id, because the first stretch may have started more routines and moved the
    // vector's storage.
    for (auto& running : routines_) {
      if (running.id == id && running.handle == handle) {
        DestroyRoutineTree(handle);
        // Blanked, not erased: StepRoutines may be walking this vector by index further up the
        // call stack, and it erases blank entries when its walk ends.
        running.handle = {};
      }
    }
  }
  return id;
}

// An unknown or finished id does nothing. The entry stays as a blank until the next StepRoutines,
// so the indices of a walk in progress hold.
void Component::StopRoutine(RoutineId id) {
  for (auto& running : routines_) {
    if (running.id == id && running.handle) {
      DestroyRoutineTree(running.handle);
      running.handle = {};
    }
  }
}

void Component::StopAllRoutines() {
  for (auto& running : routines_) {
    DestroyRoutineTree(running.handle);
    running.handle = {};
  }
}

bool Component::IsRoutineRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [id](const RunningRoutine& r) { return r.id == id && r.handle; });
}

namespace {

/// Advances one routine tree by a frame. Returns false once the outermost routine has ended.
bool AdvanceRoutine(Routine::Handle root, float frame_time) {
  // Only the innermost routine has a wait of its own to test; its ancestors are merely waiting for
  // their child.
  Routine::Handle leaf = root;
  while (leaf.promise().wait.kind == Routine::Wait::Kind::Child) leaf = leaf.promise().wait.child;
  auto& wait = leaf.promise().wait;
  bool ready = false;
  switch (wait.kind) {
    case Routine::Wait::Kind::None: ready = true; break;
    // StartRoutine advances with a time of 0, which must not count as a frame having passed.
    case Routine::Wait::Kind::Frame: ready = frame_time > 0; break;
    case Routine::Wait::Kind::Seconds:
      // A wait of 0.05 s with frames of 0.02 s leaves 0.03, then 0.01, then about -0.01, so it
      // ends on the third frame. The overshoot is not carried into the next wait.
      wait.seconds -= frame_time;
      ready = wait.seconds <= 0;
      break;
    // The condition is not called on a zero-time advance; WaitUntil has already tested it once
    // before suspending.
    case Routine::Wait::Kind::Until: ready = frame_time > 0 && wait.until(); break;
    case Routine::Wait::Kind::Child: break;
  }
  if (!ready) return true;
  // Resume the leaf; when it ends, its parent resumes in the same frame.
  while (true) {
    // Must be stored before the resume: co_await NextFrame() reads it as its result the moment the
    // coroutine continues.
    leaf.promise().last_step = frame_time;
    // Cleared so that the coroutine's next co_await starts from an empty wait, and so that a
    // finished routine is not taken for one that still has a child.
    leaf.promise().wait = {};
    leaf.resume();
    if (!leaf.promise().done) {
      // A new child started by co_await runs its first stretch now.
      if (leaf.promise().wait.kind == Routine::Wait::Kind::Child) {
        // The child's wait is still None, so the loop resumes it without a readiness test.
        leaf = leaf.promise().wait.child;
        continue;
      }
      // Suspended on a new wait, which is first tested at the next advance. Two NextFrame waits in
      // a row therefore take two frames.
      return true;
    }
    Routine::Handle parent = leaf.promise().parent;
    // The outermost routine is left for the caller to destroy, since the caller also holds the
    // entry that must be blanked.
    if (!parent) return false;
    leaf.destroy();
    // The parent's wait still names the child just destroyed; left in place, DestroyRoutineTree
    // would free that child a second time.
    parent.promise().wait = {};
    leaf = parent;
  }
}

}  // namespace

bool Component::StepRoutines(float frame_time) {
  // The size is read again at each turn, so a routine started by another one during this walk is
  // also advanced by this frame's time, after its first stretch has run in StartRoutine.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Routine::Handle handle = routines_[i].handle;
    if (!handle) continue;
    if (!AdvanceRoutine(handle, frame_time)) {
      // The routine may have been stopped, or others started, while it ran.
      if (i < routines_.size() && routines_[i].handle == handle) {
        DestroyRoutineTree(handle);
        routines_[i].handle = {};
      }
    }
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
  return !routines_.empty();
}

// The call is not made here even for a delay of 0; it waits for the next StepCalls. The name is
// looked up only when it is due, so a wrong one shows as a warning then. Repeated requests add up,
// giving one call for each.
void Component::CallLater(std::string_view operation, float delay) {
  calls_.push_back({std::string(operation), delay});
  world().NoteTimed(*this);
}

// Drops every pending call of that name. One that StepCalls has already gathered as due in the
// current pass still runs.
void Component::CancelCalls(std::string_view operation) {
  std::erase_if(calls_, [&](const PendingCall& call) { return call.operation == operation; });
}

bool Component::IsCallPending(std::string_view operation) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const PendingCall& call) { return call.operation == operation; });
}

// Works in two passes: due names are copied out and their entries erased first, then the
// operations are called. An operation can thus use CallLater or CancelCalls without disturbing a
// walk, and one that schedules itself with delay 0 runs again at the next step, not in an endless
// loop.
void Component::StepCalls(float frame_time) {
  std::vector<std::string> due;
  for (auto& call : calls_) {
    call.remaining -= frame_time;
    if (call.remaining <= 0) due.push_back(call.operation);
  }
  std::erase_if(calls_, [](const PendingCall& call) { return call.remaining <= 0; });
  // An operation may destroy this component. The handle then reads as null, and the rest of the
  // due names are dropped before a member is touched.
  Handle<Component> self(this);
  for (const auto& name : due) {
    if (!self) return;
    void* owner = type_ ? type_->Cast(this) : nullptr;
    const OperationInfo* operation = type_ ? type_->FindOperation(name, owner) : nullptr;
    if (!operation) {
      Log::Warning("{} has no operation \"{}\" to call later", TypeName(), name);
      continue;
    }
    operation->call(owner, nullptr, nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// SceneObject

SceneObject::SceneObject(Scene* scene, std::string name)
    : scene_(scene), transform_(this), name_(std::move(name)) {}

// Teardown runs the hooks while children and components still exist; it returns at once if
// DestroyNow or the scene has already done it. The memory is released after that, children before
// components.
SceneObject::~SceneObject() {
  Teardown();
  children_.clear();
  components_.clear();
}

World& SceneObject::world() const { return scene_->world(); }

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  // A root has no parent to ask, so it counts as having an active one unless its scene is held.
  RefreshActivity(parent_ ? parent_->active_in_hierarchy_ : !scene_->held_);
}

// Only updates flags and gathers components; the callers run the hooks afterwards. Hooks therefore
// see the whole subtree in its final state, and may change the tree without breaking this
// recursion.
void SceneObject::CollectActivation(bool parent_active, std::vector<Component*>& woken,
                                    std::vector<Component*>& slept) {
  bool now = parent_active && active_self_;
  // When this object's effective state stays the same, so does that of its descendants, and the
  // branch is skipped. A child switched off by itself is passed over here when its parent wakes.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  auto& into = now ? woken : slept;
  for (auto& component : components_) {
    if (!component->destroying_) into.push_back(component.get());
  }
  for (auto& child : children_) child->CollectActivation(now, woken, slept);
}

void SceneObject::RefreshActivity(bool parent_active) {
  std::vector<Component*> woken, slept;
  CollectActivation(parent_active, woken, slept);
  // Held weakly, because one OnDisable may destroy a component that is still waiting its turn.
  std::vector<Handle<Component>> sleeping(slept.begin(), slept.end());
  for (auto& handle : sleeping) {
    if (Component* component = handle.Get()) RunDisable(*component);
  }
  if (!woken.empty()) world().Wake(woken);
}

// Keeps OnDisable paired with OnEnable. The flag falls before the hook runs, so deactivation,
// removal and teardown can all call this without running the hook twice.
void SceneObject::RunDisable(Component& component) {
  if (!component.enabled_hook_ran_) return;
  component.enabled_hook_ran_ = false;
  component.OnDisable();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Does nothing when the parent is unchanged, or when the new parent is this object or one of its
// descendants, which would close a loop. A null parent makes the object a root of the scene it is
// in now.
void SceneObject::SetParent(SceneObject* parent, bool keep_world_pose) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;
  // Read while the old parent is still linked. Position and rotation are what keep_world_pose
  // restores; scale is not carried over.
  glm::vec3 position = transform_.position();
  glm::quat rotation = transform_.rotation();

  // Holds the ownership between the two lists; without it, erasing the old entry would destroy
  // this object in the middle of its own method.
  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const auto& child) { return child.get() == this; });
    self = std::move(*found);
    siblings.erase(found);
  } else {
    self = scene_->Detach(this);
  }
  parent_ = parent;
  if (parent) {
    if (parent->scene_ != scene_) SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->Adopt(std::move(self));
  }
  if (keep_world_pose) {
    transform_.SetPositionAndRotation(position, rotation);
  } else {
    transform_.MarkDirty();
  }
  // The new parent may differ in activity from the old one, so this can run enable or disable
  // hooks for the whole subtree before OnParentChanged is called.
  RefreshActivity(parent_ ? parent_->active_in_hierarchy_ : !scene_->held_);
  // By index: a hook may add a component.
  for (std::size_t i = 0; i < components_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    components_[i]->OnParentChanged();
  }
}

// An empty path gives the object itself. At each level the first child with the name is taken and
// there is no going back: with two children "a", "a/b" looks for "b" only under the first.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  for (std::string_view part : SplitPath(path)) {
    const SceneObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<SceneObject*>(at);
}

// Depth first: a child is tested, then its whole subtree, then the next sibling. The object itself
// is not tested.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (SceneObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

// An object is not its own child, and a null ancestor gives false.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* at = parent_; at; at = at->parent_) {
    if (at == ancestor) return true;
  }
  return false;
}

std::string SceneObject::Path() const {
  // Built from the leaf upwards by putting each parent in front: "c", then "b/c", then "a/b/c".
  std::string path = name_;
  for (const SceneObject* at = parent_; at; at = at->parent_)
    path.insert(0, "/").insert(0, at->name_);
  return path;
}

void SceneObject::Attach(Component* component, std::unique_ptr<Component> owned) {
  // Must come first, since world() on the component goes through its object.
  component->object_ = this;
  component->sequence_ = world().NextSequence();
  // typeid looks at the actual class, so the component must be fully constructed by now. A class
  // missing from the registry gets a null type and priority 0.
  component->type_ = TypeRegistry::Global().Find(std::type_index(typeid(*component)));
  component->priority_ = component->type_ ? component->type_->priority() : 0;
  components_.push_back(std::move(owned));
  found_.clear();
  // On an inactive object, or in a held scene, the component just waits; the activation that comes
  // later wakes it.
  if (active_in_hierarchy_) {
    std::vector<Component*> woken{component};
    world().Wake(woken);
  }
}

Component* SceneObject::AddComponent(const TypeInfo& type) { return type.AddTo(*this); }

// Returns the first match in attachment order, derived types included. Components without a
// registered type do not match.
Component* SceneObject::GetComponent(const TypeInfo& type) const {
  for (const auto& component : components_) {
    if (component->type_ && component->type_->IsA(type) && !component->destroying_)
      return component.get();
  }
  return nullptr;
}

void SceneObject::Destroy(float delay) {
  if (destroy_pending_) return;
  // A delayed request does not set destroy_pending_, so an immediate Destroy made meanwhile still
  // takes effect. The countdown includes the frame that is under way: 0.1 s with frames of 0.04 s
  // ends at the third EndOfFrame.
  if (delay > 0) {
    world().delayed_destroys_.push_back({Handle<SceneObject>(this), delay});
    return;
  }
  destroy_pending_ = true;
  world().to_destroy_.emplace_back(this);
}

// Hooks run and the memory is freed before this returns, so the caller must not touch the object
// afterwards.
void SceneObject::DestroyImmediate() { world().DestroyNow(this); }

void SceneObject::MarkDestroying(Component& component) {
  component.destroying_ = true;
  found_.clear();
}

// Ignores null and components of other objects. The component keeps running until EndOfFrame;
// asking twice is harmless, because the second handle reads as null once the first has been dealt
// with.
void SceneObject::RemoveComponent(Component* component) {
  if (!component || component->object_ != this) return;
  world().components_to_destroy_.emplace_back(component);
}

// What is kept over loads is a root of the persistent scene, so a child leaves its parent first
// and takes its own subtree along.
void SceneObject::KeepOverLoads() {
  if (parent_) SetParent(nullptr);
  if (scene_ == &world().persistent()) return;
  // Detach must use the old scene_, and Adopt below the new one; the order of these three calls
  // matters.
  auto self = scene_->Detach(this);
  SetSceneRecursive(&world().persistent());
  scene_->Adopt(std::move(self));
}

void SceneObject::Teardown() {
  if (torn_down_) return;
  // Set before the hooks, so that one which destroys this object again cannot start a second
  // teardown.
  torn_down_ = true;
  World& owner = world();
  for (auto& component : components_) {
    Component& c = *component;
    RunDisable(c);
    // OnDestroy answers OnCreate: a component that was never woken is marked as destroying but
    // gets no hook.
    if (c.created_ && !c.destroying_) {
      MarkDestroying(c);
      c.OnDestroy();
    }
    MarkDestroying(c);
    // The update lists hold raw pointers, so the entry has to be emptied before the component's
    // memory goes.
    owner.LeaveUpdateLists(c);
    c.StopAllRoutines();
  }
  for (auto& child : children_) child->Teardown();
  // Handles are cut last: hooks here and in the children can still reach this object and its
  // components through them. The memory stays until the destructor runs.
  for (auto& component : components_) component->Orphan();
  Orphan();
}

// ---------------------------------------------------------------------------------------------
// Scene

Scene::~Scene() {
  tearing_down_ = true;
  // Roots are all torn down before one is freed, so a hook that looks at another root still finds
  // its memory in place.
  for (auto& root : roots_) root->Teardown();
  roots_.clear();
}

// With a parent given, the object goes into the parent's scene, whichever scene was asked.
// Activity is set directly, without hooks, because there are no components yet.
SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> made(new SceneObject(this, std::move(name)));
  SceneObject* object = made.get();
  if (parent) {
    object->scene_ = parent->scene_;
    object->parent_ = parent;
    object->active_in_hierarchy_ = parent->active_in_hierarchy_;
    parent->children_.push_back(std::move(made));
  } else {
    object->active_in_hierarchy_ = !held_;
    roots_.push_back(std::move(made));
  }
  return object;
}

// Every root with the first name is tried, so a second root "a" is searched when the first has no
// "b" for "a/b". Unlike FindChild, an empty path gives null.
SceneObject* Scene::Find(std::string_view path) const {
  auto parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  for (const auto& root : roots_) {
    if (root->name() != parts.front()) continue;
    SceneObject* at = root.get();
    for (std::size_t i = 1; at && i < parts.size(); ++i) at = at->FindChild(parts[i]);
    if (at) return at;
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag, bool include_inactive) const {
  std::vector<SceneObject*> found;
  std::vector<SceneObject*> stack;
  // Pushed in reverse so that they are popped first to last; results come in tree order, a parent
  // before its children.
  for (std::size_t i = roots_.size(); i-- > 0;) stack.push_back(roots_[i].get());
  while (!stack.empty()) {
    SceneObject* at = stack.back();
    stack.pop_back();
    // Skips the whole subtree too, as nothing below an inactive object is active.
    if (!include_inactive && !at->activeInHierarchy()) continue;
    if (at->CompareTag(tag) && !at->IsBeingDestroyed()) found.push_back(at);
    const auto& children = at->Children();
    for (std::size_t i = children.size(); i-- > 0;) stack.push_back(children[i].get());
  }
  return found;
}

// Hands ownership to the caller, or null if the object is not a root here. It runs no hooks and
// leaves the object's scene_ as it was.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject* root) {
  auto found = std::find_if(roots_.begin(), roots_.end(),
                            [root](const auto& at) { return at.get() == root; });
  if (found == roots_.end()) return nullptr;
  auto owned = std::move(*found);
  roots_.erase(found);
  return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> root) { roots_.push_back(std::move(root)); }

// ---------------------------------------------------------------------------------------------
// World

World::World() : World(true) {}

// A holding world does not become the current one, and components attached in it report themselves
// as prototypes.
World::World(bool becomes_current)
    : active_(std::make_unique<Scene>(this, "")),
      persistent_(std::make_unique<Scene>(this, "KeptOverLoads")),
      own_input_(std::make_unique<Input>()),
      input_(own_input_.get()),
      holding_(!becomes_current) {
  if (becomes_current) current_world = this;
}

std::unique_ptr<World> World::MakeHolding() { return std::unique_ptr<World>(new World(false)); }

void World::SetInput(Input* input) { input_ = input ? input : own_input_.get(); }

World::~World() {
  // Both flags go up before a scene is released, so hooks of either one see the teardown. The
  // scenes are then released in the body, because their components still use this world's lists as
  // they leave.
  active_->tearing_down_ = true;
  persistent_->tearing_down_ = true;
  staging_.reset();
  active_.reset();
  persistent_.reset();
  if (current_world == this) current_world = nullptr;
}

World* World::Current() { return current_world; }

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  return active_->CreateObject(std::move(name), parent);
}

bool World::SceneExists(std::string_view name) const { return source_ && source_->Exists(name); }

// Only records the request; the scene is built and swapped in at the end of a frame. A newer
// request replaces the pending one and throws away what was staged for it.
bool World::LoadScene(std::string_view name) {
  if (!SceneExists(name)) return false;
  pending_load_ = std::make_shared<SceneLoad>();
  pending_load_->name = std::string(name);
  load_is_async_ = false;
  staging_.reset();
  return true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
  if (!SceneExists(name)) {
    // An unknown name gives a load that is already done and failed, not null, so callers can poll
    // the result in the same way.
    auto failed = std::make_shared<SceneLoad>();
    failed->name = std::string(name);
    failed->done = failed->failed = true;
    return failed;
  }
  pending_load_ = std::make_shared<SceneLoad>();
  pending_load_->name = std::string(name);
  load_is_async_ = true;
  staging_.reset();
  return pending_load_;
}

// Sorts the whole batch, across objects, by priority and then attachment. Each component gets
// OnCreate and OnEnable before the next one gets OnCreate. The caller's vector is reordered.
void World::Wake(std::vector<Component*>& components) {
  std::stable_sort(components.begin(), components.end(), [](Component* a, Component* b) {
    return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->sequence_ < b->sequence_;
  });
  std::vector<Handle<Component>> handles(components.begin(), components.end());
  for (auto& handle : handles) {
    Component* component = handle.Get();
    // Checked again at each turn, since an earlier hook in the batch may have destroyed this
    // component or switched its object off.
    if (!component || component->destroying_ || !component->object_->activeInHierarchy()) continue;
    if (!component->created_) {
      // Raised before the hook: OnCreate may toggle its own object's activity and so enter Wake
      // again for this component.
      component->created_ = true;
      component->OnCreate();
      if (!handle) continue;
    }
    if (component->enabled_ && !component->enabled_hook_ran_ &&
        component->object_->activeInHierarchy()) {
      component->enabled_hook_ran_ = true;
      component->OnEnable();
      if (!handle) continue;
    }
    if (component->enabled_) QueueFirstFrame(*component);
  }
}

// One flag makes the first frame happen once in a lifetime, the other keeps a component that is
// toggled repeatedly from being queued twice.
void World::QueueFirstFrame(Component& component) {
  if (component.first_frame_done_ || component.first_frame_queued_) return;
  component.first_frame_queued_ = true;
  first_frames_.emplace_back(&component);
}

void World::JoinUpdateLists(Component& component) {
  auto insert = [&](std::vector<UpdateEntry>& list) {
    UpdateEntry entry{component.priority_, component.sequence_, &component};
    auto at = std::upper_bound(list.begin(), list.end(), entry, EntryOrder<UpdateEntry>);
    // Inserting at or before the walk's place would shift the current entry along and run it
    // twice: with the walk at 3, an insert at 3 moves that entry to 4. Such a component is parked
    // for JoinLate; one that lands at 4 or later is inserted and updated in this same walk.
    if (&list == walking_ && static_cast<std::size_t>(at - list.begin()) <= walk_at_) {
      late_joins_.emplace_back(&component);
      return;
    }
    list.insert(at, entry);
  };
  if (component.wants_update_ && !component.in_update_list_) {
    insert(updates_);
    component.in_update_list_ = true;
  }
  if (component.wants_late_update_ && !component.in_late_update_list_) {
    insert(late_updates_);
    component.in_late_update_list_ = true;
  }
}

// Empties the entry but leaves it in place, because a walk may be using the indices. Priority and
// sequence stay in it, so the list remains sorted; RunUpdates removes the holes after its pass.
// Clearing the flags also makes JoinLate drop a parked component.
void World::LeaveUpdateLists(Component& component) {
  auto remove = [&](std::vector<UpdateEntry>& list) {
    UpdateEntry key{component.priority_, component.sequence_, &component};
    auto at = std::lower_bound(list.begin(), list.end(), key, EntryOrder<UpdateEntry>);
    if (at != list.end() && at->sequence == component.sequence_) at->component = nullptr;
  };
  if (component.in_update_list_) remove(updates_);
  if (component.in_late_update_list_) remove(late_updates_);
  component.in_update_list_ = component.in_late_update_list_ = false;
}

void World::NoteTimed(Component& component) {
  if (component.timed_listed_) return;
  component.timed_listed_ = true;
  timed_.emplace_back(&component);
}

void World::RunFirstFrames() {
  // OnFirstFrame may wake further components. They are queued afresh and handled by another round,
  // so they too get their first frame before this frame's updates.
  while (!first_frames_.empty()) {
    std::vector<Handle<Component>> batch = std::move(first_frames_);
    first_frames_.clear();
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
      Component* x = a.Get();
      Component* y = b.Get();
      // Entries whose component has died sort to the end, which keeps the ordering consistent for
      // the sort.
      if (!x || !y) return x != nullptr && y == nullptr;
      return x->priority_ != y->priority_ ? x->priority_ < y->priority_
                                          : x->sequence_ < y->sequence_;
    });
    for (auto& handle : batch) {
      Component* component = handle.Get();
      if (!component || component->first_frame_done_) continue;
      component->first_frame_queued_ = false;
      if (!component->IsActiveAndEnabled()) continue;  // queued again when it is enabled
      component->first_frame_done_ = true;
      component->OnFirstFrame();
      // The hook may have destroyed the component, so the handle is read again before joining the
      // lists.
      if (Component* still = handle.Get(); still && !still->destroying_) JoinUpdateLists(*still);
    }
  }
}

namespace {

/// Components lie about memory in no order of the walk, and a frame of many units waits mostly on
/// their memory: a component's first lines are asked for a few steps before its turn, and its
/// object's, whose address the component's line by then holds, a few steps after that. Either
/// starts anywhere in a line: two lines hold a component's flags, four an object's flags and
/// its place, which nearly every update reads. Always inlined, for the reason `PrefetchLines`
/// gives.
template <typename Entry>
[[gnu::always_inline]] inline void Prefetch(const std::vector<Entry>& list, std::size_t at) {
  // At entry 10 this asks for the component of entry 18 and the object of entry 14. That component
  // was itself asked for four steps earlier, so reading the object's address from it should not
  // stall.
  constexpr std::size_t kComponentsAhead = 8;
  constexpr std::size_t kObjectsAhead = 4;
  if (at + kComponentsAhead < list.size()) {
    if (const Component* ahead = list[at + kComponentsAhead].component) PrefetchLines(ahead, 2);
  }
  if (at + kObjectsAhead < list.size()) {
    if (const Component* ahead = list[at + kObjectsAhead].component)
      PrefetchLines(&ahead->object(), 4);
  }
}

}  // namespace

void World::RunUpdates(std::vector<UpdateEntry>& list, bool late, float frame_time) {
  bool holes = false;
  // Updates may add to the list as it is walked: by index, never by iterator, and only after the
  // walk's place.
  std::vector<UpdateEntry>* const outer = walking_;
  // Saved and put back at the end, so that a walk started from within a hook does not lose the
  // outer walk's place.
  const std::size_t outer_at = walk_at_;
  walking_ = &list;
  for (std::size_t i = 0; i < list.size(); ++i) {  // NOLINT(modernize-loop-convert)
    walk_at_ = i;
    Prefetch(list, i);
    Component* component = list[i].component;
    if (!component) {
      holes = true;
      continue;
    }
    // Disabled components keep their entry and are passed over, so enabling one again needs no new
    // insertion.
    if (!component->IsActiveAndEnabled()) continue;
    if (late) {
      component->OnLateUpdate(frame_time);
    } else {
      component->OnUpdate(frame_time);
    }
    // Read again by index: the update may have grown the vector, or destroyed the component and so
    // emptied this entry. Index i still means the same component, since inserts at or before it
    // are parked.
    component = list[i].component;
    if (component && !(late ? component->wants_late_update_ : component->wants_update_)) {
      (late ? component->in_late_update_list_ : component->in_update_list_) = false;
      list[i].component = nullptr;
      holes = true;
    }
  }
  walking_ = outer;
  walk_at_ = outer_at;
  if (holes) std::erase_if(list, [](const UpdateEntry& e) { return e.component == nullptr; });
  if (!late_joins_.empty()) JoinLate(list, late);
}

// Runs once the walk is over and its holes are gone, so a parked component gets its first update
// in the next frame's walk.
void World::JoinLate(std::vector<UpdateEntry>& list, bool late) {
  std::vector<Handle<Component>> joins = std::move(late_joins_);
  late_joins_.clear();
  for (const Handle<Component>& handle : joins) {
    Component* component = handle.Get();
    if (!component) continue;
    bool& listed = late ? component->in_late_update_list_ : component->in_update_list_;
    // Left again, or paused, since it joined.
    if (!listed) continue;
    if (component->destroying_ ||
        !(late ? component->wants_late_update_ : component->wants_update_)) {
      // It was marked as listed when parked but has no entry, so the flag must fall or it could
      // not join again.
      listed = false;
      continue;
    }
    UpdateEntry entry{component->priority_, component->sequence_, component};
    auto at = std::lower_bound(list.begin(), list.end(), entry, EntryOrder<UpdateEntry>);
    // A component parked twice is entered once.
    if (at != list.end() && at->component == component) continue;
    list.insert(at, entry);
  }
}

void World::RunTimed(float frame_time) {
  // Routines and calls may list more components as they run: by index, never by iterator.
  for (std::size_t i = 0; i < timed_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    Component* component = timed_[i].Get();
    if (!component || component->destroying_) continue;
    // Components of a scene still being staged stay listed, but their time does not run until it
    // is activated.
    if (component->object_->scene().held()) continue;
    // Delayed calls run even while the object is inactive; routines below need it active. Neither
    // looks at the enabled flag.
    if (!component->calls_.empty()) component->StepCalls(frame_time);
    // A call may have destroyed the component or moved the storage of timed_, so the handle is
    // read again.
    component = timed_[i].Get();
    if (component && component->object_->activeInHierarchy() && !component->routines_.empty())
      component->StepRoutines(frame_time);
  }
  std::erase_if(timed_, [](const Handle<Component>& handle) {
    Component* component = handle.Get();
    if (!component || component->destroying_) return true;
    if (component->routines_.empty() && component->calls_.empty()) {
      // Lets NoteTimed list the component again when it next starts a routine or a call.
      component->timed_listed_ = false;
      return true;
    }
    return false;
  });
}

// The order is a contract for components: first frames precede updates, timed work sees the
// results of updates, and late updates see both. Destruction and scene changes wait until all of
// these have finished.
void World::Step(float frame_time) {
  current_world = this;
  frame_time_ = frame_time;
  time_ += frame_time;
  ++frame_;
  RunFirstFrames();
  RunUpdates(updates_, false, frame_time);
  RunTimed(frame_time);
  RunUpdates(late_updates_, true, frame_time);
  EndOfFrame(frame_time);
}

void World::EndOfFrame(float frame_time) {
  for (auto& delayed : delayed_destroys_) {
    delayed.remaining -= frame_time;
    if (delayed.remaining <= 0) {
      // Goes onto to_destroy_, not back onto the list being walked, and is carried out further
      // down in this same call.
      if (SceneObject* target = delayed.target.Get()) target->Destroy(0);
    }
  }
  std::erase_if(delayed_destroys_,
                [](const DelayedDestroy& d) { return d.remaining <= 0 || !d.target; });

  // Destruction hooks may queue more destruction, so both queues are drained until nothing is
  // left. Each is moved out first, which lets hooks append to the member freely.
  while (!components_to_destroy_.empty() || !to_destroy_.empty()) {
    auto components = std::move(components_to_destroy_);
    components_to_destroy_.clear();
    for (auto& handle : components) {
      Component* component = handle.Get();
      if (!component) continue;
      SceneObject& owner = component->object();
      owner.RunDisable(*component);
      if (component->created_ && !component->destroying_) {
        owner.MarkDestroying(*component);
        component->OnDestroy();
      }
      owner.MarkDestroying(*component);
      // Must precede the erase below, which frees the component while the update lists would still
      // point at it.
      LeaveUpdateLists(*component);
      std::erase_if(owner.components_, [component](const auto& c) { return c.get() == component; });
      owner.found_.clear();
    }
    auto objects = std::move(to_destroy_);
    to_destroy_.clear();
    for (auto& handle : objects) {
      // Reads as null if the object already went with its parent earlier in the batch.
      if (SceneObject* object = handle.Get()) DestroyNow(object);
    }
  }
  StepPendingLoad();
}

void World::DestroyNow(SceneObject* object) {
  // Done while the object is still linked to its parent, so hooks see the tree intact. The object
  // is freed when `owned` goes out of scope.
  object->Teardown();
  std::unique_ptr<SceneObject> owned;
  if (object->parent_) {
    auto& siblings = object->parent_->children_;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [object](const auto& child) { return child.get() == object; });
    if (found != siblings.end()) {
      owned = std::move(*found);
      siblings.erase(found);
    }
  } else {
    owned = object->scene_->Detach(object);
  }
}

void World::StepPendingLoad() {
  if (!pending_load_) return;
  if (!staging_) {
    staging_ = std::make_unique<Scene>(this, pending_load_->name);
    // Objects created in a held scene start inactive, so components can be attached during the
    // build without a hook running.
    staging_->held_ = true;
    staging_step_ = 0;
    staging_built_ = false;
  }
  float built = 0;
  // An asynchronous load takes one build step a frame; the other kind builds to the end within
  // this call.
  if (load_is_async_) {
    // Once built, a scene whose activation is held only waits: building on would build it again.
    built = staging_built_ ? 1 : source_->Build(*staging_, pending_load_->name, staging_step_++);
    staging_built_ = built >= 1;
    // Building fills the first nine tenths: half built reads as 0.45 and fully built as 0.9. The
    // value 1 is set only after the swap.
    pending_load_->progress = std::min(built, 1.0f) * 0.9f;
    if (built < 1 || !pending_load_->allow_activation) return;
  } else {
    while (built < 1 && staging_step_ < kMaxSceneBuildSteps)
      built = source_->Build(*staging_, pending_load_->name, staging_step_++);
  }
  // Taken out before the swap, so that a hook of the new scene may request another load; that one
  // starts at the end of a later frame.
  auto load = std::move(pending_load_);
  pending_load_.reset();
  SwapScene(std::move(staging_));
  load->progress = 1;
  load->done = true;
}

void World::SwapScene(std::unique_ptr<Scene> next) {
  {
    // The inner block frees the old scene before the new one wakes, so no hook of the new scene
    // runs while old objects still exist. The persistent scene is not touched.
    std::unique_ptr<Scene> old = std::move(active_);
    old->tearing_down_ = true;
    for (auto& root : old->roots_) root->Teardown();
  }
  active_ = std::move(next);
  // Lifted before the hooks run, so that root objects they create in this scene start active.
  active_->held_ = false;
  std::vector<Component*> woken, slept;
  // Gathered over all roots first, so that a single priority order covers the whole scene and not
  // one root at a time.
  for (auto& root : active_->roots_) root->CollectActivation(true, woken, slept);
  Wake(woken);
  // Raised after the creation and enable hooks; first frames are still queued and run at the start
  // of the next Step.
  onSceneActivated.Raise(*active_);
}

// The active scene wins when both hold the same path.
SceneObject* World::Find(std::string_view path) const {
  if (SceneObject* found = active_->Find(path)) return found;
  return persistent_->Find(path);
}

std::vector<SceneObject*> World::FindWithTag(std::string_view tag) const {
  auto found = active_->FindWithTag(tag);
  auto kept = persistent_->FindWithTag(tag);
  found.insert(found.end(), kept.begin(), kept.end());
  return found;
}

}  // namespace Engine
