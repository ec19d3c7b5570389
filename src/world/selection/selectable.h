#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "world/objects/nearest.h"

namespace Engine {
template <typename T>
class Schema;
struct Ray;
}  // namespace Engine

namespace Vessaro {

class BonusAura;
class GroupData;
class Interactable;
class UniqueID;

/// Makes a world object clickable and known to the rest of the game: the registry of clickable
/// objects with its lookups, the selection and its ring, and removal recorded in the save so that
/// an object the scene's author placed stays gone.
class Selectable : public Engine::Component {
 public:
  float selection_size = 5;
  std::int32_t select_priority = 0;
  std::vector<GroupData*> groups;
  Engine::Handle<Engine::SceneObject> outline;
  /// True: the nearest lookups may return the object.
  bool selection_active = true;

  Engine::Event<> onSelect;
  Engine::Event<> onUnselect;
  Engine::Event<> onRemove;
  /// Raised after `onSelect` by every selection of any object.
  static inline Engine::Event<> onSelectAny;

  static void Describe(Engine::Schema<Selectable>& schema);

  void Select();
  void Unselect();
  void SetOutline(bool outline_on);
  bool IsSelected() const { return selected; }
  bool IsOutlined() const { return outlined; }
  bool IsRemoved() const { return removed; }
  bool IsInsideBox(const glm::vec3& rect_origin, const glm::vec3& rect_front,
                   const glm::vec3& rect_side) const;
  /// Strictly closer than `range`.
  bool IsInRange(const glm::vec3& pos, float range) const;
  bool IsNearCamera(float distance) const;
  /// True for no tag, or when the object carries this very tag.
  bool HasGroup(const GroupData* group) const;
  std::int32_t GetSelectionIndex() const;
  /// Removes the object after `delay` real seconds and records the removal at once.
  void Remove(float delay);
  /// Through the hit points' death sequence when the object has them, else `Remove(delay)`.
  void Kill(float delay, bool construct);
  void DoSelectFX();
  Engine::Routine SelectFXRun();

  Interactable* GetInteractable() const;
  glm::vec3 Position() const;
  /// The object's id, "" without one.
  std::string UID() const;

  static void SelectAll(const glm::vec3& rect_origin, const glm::vec3& rect_front,
                        const glm::vec3& rect_side);
  static void UnselectAll();
  static void SetOutlineAll(bool outline_on);
  static Selectable* GetRaycast(const Engine::Ray& ray);
  static Selectable* Get(std::string_view uid);
  static Selectable* GetNearest(const glm::vec3& pos, float range);
  static Selectable* GetNearest(const GroupData* group, const glm::vec3& pos, float range);
  static Selectable* GetNearestBySize(const glm::vec3& pos, float range);
  static std::vector<Selectable*> GetAllGroup(const GroupData* group);
  static Selectable* GetRandom(const GroupData* group);
  static std::vector<Selectable*> GetRandom(const GroupData* group, int quantity);
  static std::int32_t GetSelectionCount() {
    DropGone();
    return static_cast<std::int32_t>(selected_list.size());
  }
  static bool IsColonistSelected();
  static const std::vector<Engine::Handle<Selectable>>& GetAllSelected() {
    DropGone();
    return selected_list;
  }
  static Engine::InstanceList<Selectable>& GetAll() { return select_list; }
  static Engine::InstanceList<Selectable>& GetAllActive() { return select_list; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  void MakeSelectionRing();
  void ShowRing(bool show);
  void ShowRanges(bool show);

  Engine::Handle<Engine::SceneObject> select_fx;
  bool selected = false;
  bool outlined = false;
  bool removed = false;
  bool listed = false;
  Engine::Handle<Interactable> interact;
  Engine::Handle<BonusAura> bonus;
  Engine::Handle<UniqueID> uid;

  static inline Engine::InstanceList<Selectable> select_list;
  static inline std::vector<Engine::Handle<Selectable>> selected_list;
  /// Forgets selected objects that are gone: one destroyed before its creation hook ran has no
  /// destruction hook to take it off the list.
  static void DropGone() {
    std::erase_if(selected_list, [](const Engine::Handle<Selectable>& entry) { return !entry; });
  }
};

}  // namespace Vessaro
