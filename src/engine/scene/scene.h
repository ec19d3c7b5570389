#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class Input;
class World;

/// The names between the slashes of a path such as "Canvas/Hud/Clock", without empty ones.
std::vector<std::string_view> SplitPath(std::string_view path);

/// One loaded scene: its name and root objects.
class Scene {
 public:
  Scene(World* world, std::string name) : world_(world), name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  World& world() const { return *world_; }

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  /// A root by name, or a path such as "Canvas/Hud/Clock".
  SceneObject* Find(std::string_view path) const;
  std::vector<SceneObject*> FindWithTag(std::string_view tag, bool include_inactive = false) const;
  template <typename T>
  T* FindComponent(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> FindComponents(bool include_inactive = false) const;

  /// A scene being built in steps holds its objects inactive until it is activated.
  bool held() const { return held_; }
  bool tearing_down() const { return tearing_down_; }

 private:
  friend class World;
  friend class SceneObject;

  std::unique_ptr<SceneObject> Detach(SceneObject* root);
  void Adopt(std::unique_ptr<SceneObject> root);

  World* world_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  bool held_ = false;
  bool tearing_down_ = false;
};

/// Builds a named scene's objects; the content layer provides one.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool Exists(std::string_view name) const = 0;
  /// Builds the next part of the scene and returns how much is built, from 0 to 1. It is called
  /// with step 0, 1, 2 ... until it returns 1.
  virtual float Build(Scene& scene, std::string_view name, int step) = 0;
};

/// A scene being loaded in steps: its progress, and whether it may replace the active scene once
/// built. Progress stops at 0.9 while activation is held, and reads 1 once the scene is active.
struct SceneLoad {
  std::string name;
  float progress = 0;
  bool allow_activation = true;
  bool done = false;
  bool failed = false;
};

/// The running game's scenes and frame loop. A frame: pending first frames (also of objects made
/// during them), updates, routines and delayed calls, late updates, then destruction and scene
/// changes.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world whose frame last ran, or the last made: what a manager's Get() searches.
  static World* Current();
  /// A world that only holds objects, such as the content's template prototypes: it never becomes
  /// the current world unless it is stepped.
  static std::unique_ptr<World> MakeHolding();
  /// True for a holding world: its objects are prototypes, never part of a running scene.
  bool holding() const { return holding_; }

  Scene& scene() { return *active_; }
  const Scene& scene() const { return *active_; }
  /// The objects kept over loads.
  Scene& persistent() { return *persistent_; }
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

  void SetSceneSource(SceneSource* source) { source_ = source; }
  /// Replaces the active scene by the named one at the end of this frame. False when unknown.
  bool LoadScene(std::string_view name);
  /// Builds the named scene over the next frames and then replaces the active one.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  bool SceneExists(std::string_view name) const;
  bool IsLoading() const { return pending_load_ != nullptr; }

  /// Runs one frame of the given length in real seconds.
  void Step(float frame_time);

  /// The frame's input. Whoever runs the frames calls `BeginFrame()` on it and pushes the frame's
  /// events before each `Step`; a world given none has one of its own that nothing feeds.
  Input& input() const { return *input_; }
  void SetInput(Input* input);

  float time() const { return time_; }
  float frame_time() const { return frame_time_; }
  std::uint64_t frame() const { return frame_; }

  /// Searches the active scene, then the kept objects.
  template <typename T>
  T* FindComponent(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> FindComponents(bool include_inactive = false) const;
  SceneObject* Find(std::string_view path) const;
  std::vector<SceneObject*> FindWithTag(std::string_view tag) const;

  /// Raised after a new scene became active, before its first frame.
  Event<Scene&> onSceneActivated;

  /// Frame-loop statistics, for benchmarks.
  std::size_t UpdateListSize() const { return updates_.size(); }
  std::size_t LateUpdateListSize() const { return late_updates_.size(); }

 private:
  friend class SceneObject;
  friend class Component;

  explicit World(bool becomes_current);

  struct UpdateEntry {
    int priority;
    std::uint64_t sequence;
    Component* component;
  };
  struct DelayedDestroy {
    Handle<SceneObject> target;
    float remaining;
  };

  void Wake(std::vector<Component*>& components);
  void QueueFirstFrame(Component& component);
  void JoinUpdateLists(Component& component);
  void LeaveUpdateLists(Component& component);
  void NoteTimed(Component& component);
  void RunFirstFrames();
  void RunUpdates(std::vector<UpdateEntry>& list, bool late, float frame_time);
  /// Puts the components that joined `list` during its walk in their places.
  void JoinLate(std::vector<UpdateEntry>& list, bool late);
  void RunTimed(float frame_time);
  void EndOfFrame(float frame_time);
  void DestroyNow(SceneObject* object);
  void SwapScene(std::unique_ptr<Scene> next);
  void StepPendingLoad();
  std::uint64_t NextSequence() { return ++sequence_; }

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Input> own_input_;
  Input* input_ = nullptr;
  SceneSource* source_ = nullptr;

  std::vector<Handle<Component>> first_frames_;
  std::vector<UpdateEntry> updates_;
  std::vector<UpdateEntry> late_updates_;
  std::vector<Handle<Component>> timed_;
  std::vector<Handle<SceneObject>> to_destroy_;
  std::vector<Handle<Component>> components_to_destroy_;
  std::vector<DelayedDestroy> delayed_destroys_;

  std::shared_ptr<SceneLoad> pending_load_;
  std::unique_ptr<Scene> staging_;
  int staging_step_ = 0;
  /// The staged scene is whole and waits only to be let in.
  bool staging_built_ = false;
  bool load_is_async_ = false;
  bool holding_ = false;

  /// The update list being walked and the walk's place in it. A component that joins it at or
  /// before that place waits in `late_joins_` until the walk is over, so that the walk's places
  /// stay where they are.
  std::vector<UpdateEntry>* walking_ = nullptr;
  std::size_t walk_at_ = 0;
  std::vector<Handle<Component>> late_joins_;

  float time_ = 0;
  float frame_time_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t sequence_ = 0;
};

template <typename T>
T* Scene::FindComponent(bool include_inactive) const {
  for (const auto& root : roots_) {
    if (T* found = root->GetComponentInChildren<T>(include_inactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindComponents(bool include_inactive) const {
  std::vector<T*> found;
  for (const auto& root : roots_) {
    auto more = root->GetComponentsInChildren<T>(include_inactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <typename T>
T* World::FindComponent(bool include_inactive) const {
  if (T* found = active_->FindComponent<T>(include_inactive)) return found;
  return persistent_->FindComponent<T>(include_inactive);
}

template <typename T>
std::vector<T*> World::FindComponents(bool include_inactive) const {
  auto found = active_->FindComponents<T>(include_inactive);
  auto kept = persistent_->FindComponents<T>(include_inactive);
  found.insert(found.end(), kept.begin(), kept.end());
  return found;
}

}  // namespace Engine
