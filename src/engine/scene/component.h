#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace Engine {

class SceneObject;
class Scene;
class World;
class TypeInfo;

using RoutineId = std::uint64_t;

/// A piece of behaviour or data on a scene object. Hooks, in order: OnCreate and OnEnable when the
/// object is first active, OnFirstFrame before its first update, OnUpdate and OnLateUpdate every
/// frame while enabled and active, OnDisable and OnDestroy at the end.
class Component : public Object {
 public:
  ~Component() override;

  SceneObject& object() const { return *object_; }
  World& world() const;
  /// True on a template's prototype, which lives in a holding world and never runs.
  bool IsPrototype() const;
  /// The registered type of this component, or null for an undescribed one.
  const TypeInfo* type() const { return type_; }
  std::string_view TypeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  /// Starts a routine at once; it runs until its first wait in this call.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  /// Calls the named operation of this component after some real seconds, as a delayed call.
  void CallLater(std::string_view operation, float delay);
  void CancelCalls(std::string_view operation);
  bool IsCallPending(std::string_view operation) const;

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  /// Takes this component out of the frame's OnUpdate walk, from the end of its current update
  /// (or its next one), until `ResumeUpdates`: for a component with nothing to do until something
  /// it hears of wakes it.
  void PauseUpdates() { wants_update_ = false; }
  /// Puts it back. Called during a frame's walk, it is updated later in the same frame when its
  /// place in the walk is still to come, as it was before the pause.
  void ResumeUpdates();
  /// The same for the OnLateUpdate walk.
  void PauseLateUpdates() { wants_late_update_ = false; }
  void ResumeLateUpdates();

  /// Components that do not override these are dropped from the frame's walk after one call.
  virtual void OnUpdate(float frame_time);
  virtual void OnLateUpdate(float frame_time);
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// After the object is given another parent (or none).
  virtual void OnParentChanged() {}

  /// True inside OnDisable and OnDestroy when the whole scene is being torn down.
  bool IsSceneTeardown() const;

 private:
  friend class SceneObject;
  friend class World;

  struct RunningRoutine {
    RoutineId id;
    Routine::Handle handle;
  };
  struct PendingCall {
    std::string operation;
    float remaining;
  };

  bool StepRoutines(float frame_time);
  void StepCalls(float frame_time);

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::uint64_t sequence_ = 0;  // creation order, for deterministic hook order
  int priority_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enabled_hook_ran_ = false;
  bool first_frame_done_ = false;
  bool first_frame_queued_ = false;
  bool wants_update_ = true;
  bool wants_late_update_ = true;
  bool in_update_list_ = false;
  bool in_late_update_list_ = false;
  bool timed_listed_ = false;
  bool destroying_ = false;
  std::vector<RunningRoutine> routines_;
  std::vector<PendingCall> calls_;
  RoutineId next_routine_ = 1;
};

}  // namespace Engine
