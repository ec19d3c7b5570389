#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/definitions/craft_data.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "world/objects/nearest.h"

namespace Engine {
template <typename T>
class Schema;
struct TemplateRef;
}  // namespace Engine

namespace Vessaro {

class Interactable;
class ItemData;
class Selectable;
class SpawnData;
class UniqueID;
struct InventoryData;
struct SaveItemData;
struct SaveSpawnedData;

/// Base of every persistent object of the colony made from a definition: buildings, item stacks,
/// props and the units. It keeps the registry of live objects, tells each object once whether the
/// game was started new or loaded, and holds the factory that makes any kind of object.
class VessaroObject : public Engine::Component {
 public:
  static void Describe(Engine::Schema<VessaroObject>& schema);

  /// Removes the object through its selection component (recorded in the save), or destroys it
  /// at once when it has none.
  virtual void Kill();
  /// The object's definition; null for a kind without one.
  virtual VessaroData* GetData() const { return nullptr; }

  /// Told on the controller's first update, once, to objects that exist by then.
  virtual void AfterStart() {}
  virtual void AfterLoad() {}
  virtual void AfterNew() {}

  Selectable* GetSelectable() const;

  static Engine::InstanceList<VessaroObject>& GetAll() { return obj_list; }
  static VessaroObject* GetNearest(const glm::vec3& pos, float range);
  static std::int32_t CountObjectsInRadius(const VessaroData* data, const glm::vec3& pos,
                                           float radius);

  /// Makes the right kind of object for the definition at `pos`; a pool draws a member first.
  /// Null for a definition of no known kind or a pool that yields nothing.
  static Engine::SceneObject* Create(VessaroData* data, const glm::vec3& pos);
  static Engine::SceneObject* Create(VessaroData* data, const glm::vec3& pos, const glm::quat& rot);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Unbind();

  Engine::Handle<Selectable> cselect;
  Engine::SubscriptionId start_binding = 0;
  Engine::SubscriptionId load_binding = 0;
  Engine::SubscriptionId new_binding = 0;
  bool listed = false;

  static inline Engine::InstanceList<VessaroObject> obj_list;
};

/// A prop made from a spawn definition, saved and re-created on the first frame of its scene.
class Spawnable : public VessaroObject {
 public:
  SpawnData* data = nullptr;

  static void Describe(Engine::Schema<Spawnable>& schema);

  VessaroData* GetData() const override;

  static Engine::SceneObject* Create(SpawnData* data, const glm::vec3& pos);
  static Engine::SceneObject* Create(SpawnData* data, const glm::vec3& pos, const glm::quat& rot);
  /// Re-creates a saved prop; null for a record of another scene or of a lost definition.
  static Engine::SceneObject* Spawn(std::string_view uid, SaveSpawnedData& record);
};

/// A stack of goods lying in the world, dropped from a store or fallen as loot, that colonists
/// pick up. Its record keeps the quantity left, so a stack taken from in part reloads as it is;
/// a loot bag keeps what it still holds as the item counts saved under its id.
class Item : public VessaroObject {
 public:
  ItemData* data = nullptr;
  std::int32_t quantity = 1;
  bool is_colonist_loot = false;
  std::vector<ItemSet> items;

  static void Describe(Engine::Schema<Item>& schema);

  VessaroData* GetData() const override;
  void Kill() override;

  /// Changes the quantity left and keeps the record in step; a stack at 0 or below is removed.
  void SetQuantity(std::int32_t value);
  /// Writes what a loot bag still holds (`items`) into the save, after it changed.
  void SaveBag();

  Selectable* GetSelectable() const;
  Interactable* GetInteractable() const;
  /// The stack's record, made when absent.
  SaveItemData& SData() const;

  static Engine::InstanceList<Item>& GetAll() { return item_list; }
  static Item* GetNearest(const glm::vec3& pos, float range);
  /// Whether the template makes a world item. Only such a template can lie on the ground: a
  /// soldier's item names the figure it fights as, which must never be set down in the colony.
  static bool MakesItem(const Engine::TemplateRef& source);

  static Item* Create(ItemData* data, const glm::vec3& pos, std::int32_t quantity);
  /// Re-creates a saved stack with its definition and quantity; null for a record of another
  /// scene or of a lost definition.
  static Item* Spawn(std::string_view uid, SaveItemData& record);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  /// Fills a re-created bag with what its record holds; a bag of an older save, which kept no
  /// contents, holds its template's.
  void LoadBag(const InventoryData& saved);

  Engine::Handle<Selectable> select;
  Engine::Handle<Interactable> interact;
  Engine::Handle<UniqueID> uid;
  bool item_listed = false;

  static inline Engine::InstanceList<Item> item_list;
};

}  // namespace Vessaro
