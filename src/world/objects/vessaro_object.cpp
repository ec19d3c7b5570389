/*
 * Implements the registry, the factory and the removal of the colony's objects, with props and
 * item stacks as its two concrete kinds. Making an object copies its template, sets its
 * definition, draws an id and writes a save record under that id. Loading takes the reverse path:
 * Spawn reads a record, copies the template again and puts the same id back, so later changes
 * reach the same record. Item stacks also keep a list of their own, and loot bags a second record
 * for their contents.
 */
#include "world/objects/vessaro_object.h"

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/scene_nav.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/objects/spawn_helpers.h"
#include "world/objects/world_links.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

// Bounds the draws in Create, so that a pool which contains itself cannot loop forever. An item
// behind 15 nested pools is still made in the 16th round; 16 pools in a row use up all the rounds
// and give null.
constexpr int kMaxPoolDepth = 16;

glm::vec3 PositionOf(const VessaroObject& object) { return object.object().transform().position(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// VessaroObject

void VessaroObject::Describe(Engine::Schema<VessaroObject>&) {}

// The object joins the registry even when there is no game. The three start events are subscribed
// to only if a game exists at this moment, so an object created without one never receives them.
void VessaroObject::OnCreate() {
  obj_list.Add(this);
  listed = true;
  cselect = GetComponent<Selectable>();
  TheGame* game = TheGame::Get();
  if (!game) return;
  start_binding = game->onStart.Subscribe(this, [this] { AfterStart(); });
  load_binding = game->onStartLoad.Subscribe(this, [this] { AfterLoad(); });
  new_binding = game->onStartNewGame.Subscribe(this, [this] { AfterNew(); });
}

void VessaroObject::OnDestroy() {
  // The flag lets the object leave the registry only if it joined, and only once.
  if (listed) obj_list.Remove(this);
  listed = false;
  Unbind();
}

void VessaroObject::Unbind() {
  TheGame* game = TheGame::instance.Get();
  if (!game) return;
  game->onStart.Unsubscribe(start_binding);
  game->onStartLoad.Unsubscribe(load_binding);
  game->onStartNewGame.Unsubscribe(new_binding);
}

// The selection component takes precedence, because its Kill handles the removal; direct
// destruction is only for objects that cannot be selected.
void VessaroObject::Kill() {
  if (Selectable* select = cselect.Get()) {
    select->Kill(0, false);
  } else {
    object().Destroy();
  }
}

VessaroObject* VessaroObject::GetNearest(const glm::vec3& pos, float range) {
  return NearestIn(obj_list, pos, range, PositionOf, [](const VessaroObject&) { return true; });
}

std::int32_t VessaroObject::CountObjectsInRadius(const VessaroData* data, const glm::vec3& pos,
                                                 float radius) {
  std::int32_t count = 0;
  for (VessaroObject* object : obj_list.All()) {
    // Definitions are compared by address, so a null `data` counts the objects that have no
    // definition. An object exactly at `radius` is not counted.
    if (object->GetData() == data && glm::distance(PositionOf(*object), pos) < radius) ++count;
  }
  return count;
}

Engine::SceneObject* VessaroObject::Create(VessaroData* data, const glm::vec3& pos) {
  // A pool draws one of its members, which may be a pool again.
  for (int depth = 0; data && depth < kMaxPoolDepth; ++depth) {
    // The draw replaces `data` and the loop tests it again from the top; a pool that yields null
    // ends the loop there.
    if (auto* pool = dynamic_cast<SpawnGroupData*>(data)) {
      data = pool->GetRandomData();
      continue;
    }
    if (auto* spawn = dynamic_cast<SpawnData*>(data)) return Spawnable::Create(spawn, pos);
    if (auto* item = dynamic_cast<ItemData*>(data)) {
      // The factory always makes a stack of one; callers who need more use Item::Create.
      Item* stack = Item::Create(item, pos, 1);
      return stack ? &stack->object() : nullptr;
    }
    if (auto* building = dynamic_cast<ConstructionData*>(data)) {
      Construction* made = Construction::Create(building, pos);
      return made ? &made->object() : nullptr;
    }
    // Units are made through links that are set elsewhere. While a link is unset, its kind of unit
    // yields null.
    const WorldLinks& links = WorldLinks::Get();
    if (auto* colonist = dynamic_cast<ColonistData*>(data))
      return links.create_colonist ? links.create_colonist(*colonist, pos) : nullptr;
    if (auto* soldier = dynamic_cast<SoldierData*>(data))
      return links.create_soldier ? links.create_soldier(*soldier, pos) : nullptr;
    if (auto* npc = dynamic_cast<NPCData*>(data))
      return links.create_npc ? links.create_npc(*npc, pos) : nullptr;
    if (auto* group = dynamic_cast<CraftGroupData*>(data)) {
      // A craft group works like a pool: its drawn member goes through the whole chain again and
      // uses up one round.
      data = group->GetRandomData();
      continue;
    }
    return nullptr;
  }
  return nullptr;
}

Engine::SceneObject* VessaroObject::Create(VessaroData* data, const glm::vec3& pos,
                                           const glm::quat& rot) {
  Engine::SceneObject* made = Create(data, pos);
  if (made) made->transform().SetRotation(rot);
  return made;
}

// ---------------------------------------------------------------------------------------------
// Spawnable

void Spawnable::Describe(Engine::Schema<Spawnable>& schema) {
  schema.Base<VessaroObject>().Field("data", &Spawnable::data);
}

VessaroData* Spawnable::GetData() const { return data; }

Engine::SceneObject* Spawnable::Create(SpawnData* data, const glm::vec3& pos) {
  if (!data) return nullptr;
  // Without a given rotation the prop stands as its template was authored, and that rotation is
  // also what gets recorded.
  return Create(data, pos, TemplateRotation(data->template_));
}

Engine::SceneObject* Spawnable::Create(SpawnData* data, const glm::vec3& pos,
                                       const glm::quat& rot) {
  if (!data) return nullptr;
  Engine::SceneObject* made = InstantiateTemplate(data->template_, pos, rot);
  if (!made) return nullptr;
  // A template without this component still yields an object; it just carries no definition.
  if (auto* spawnable = made->GetComponent<Spawnable>()) spawnable->data = data;
  const std::string uid = AssignRuntimeUID(*made);
  // The record is written only with both a save and an id. Otherwise the prop exists in the scene
  // but has nothing to be re-created from.
  if (SaveData* save = SaveData::Get(); save && !uid.empty()) {
    SaveSpawnedData& record = save->GetSpawnedObject(uid);
    record.id = data->id;
    record.scene = SceneNav::GetCurrentScene();
    record.pos = Vector3Data(pos);
    record.rot = QuaternionData(rot);
    record.spawned = true;
  }
  return made;
}

Engine::SceneObject* Spawnable::Spawn(std::string_view uid, SaveSpawnedData& record) {
  SpawnData* def = SpawnData::Get(record.id.value_or(""));
  // Checked before anything is made. The record itself is only read, so one that belongs to
  // another scene stays intact for that scene.
  if (!def || record.scene.value_or("") != SceneNav::GetCurrentScene()) return nullptr;
  Engine::SceneObject* made =
      InstantiateTemplate(def->template_, record.pos.ToVector(), record.rot.ToQuaternion());
  if (!made) return nullptr;
  // The saved id replaces whatever the template carries, which keeps the prop tied to its record.
  AssignUID(*made, uid);
  if (auto* spawnable = made->GetComponent<Spawnable>()) spawnable->data = def;
  return made;
}

// ---------------------------------------------------------------------------------------------
// Item

void Item::Describe(Engine::Schema<Item>& schema) {
  schema.Base<VessaroObject>()
      .Field("data", &Item::data)
      .Field("quantity", &Item::quantity)
      .Field("is_colonist_loot", &Item::is_colonist_loot)
      .Field("items", &Item::items);
}

VessaroData* Item::GetData() const { return data; }
Selectable* Item::GetSelectable() const { return select.Get(); }
Interactable* Item::GetInteractable() const { return interact.Get(); }

// The base call puts the stack in the registry of all objects; the item list is kept besides it,
// so that searches for items need not walk buildings and units.
void Item::OnCreate() {
  VessaroObject::OnCreate();
  item_list.Add(this);
  item_listed = true;
  select = GetComponent<Selectable>();
  interact = GetComponent<Interactable>();
  uid = GetComponent<UniqueID>();
}

void Item::OnDestroy() {
  VessaroObject::OnDestroy();
  if (item_listed) item_list.Remove(this);
  item_listed = false;
}

SaveItemData& Item::SData() const {
  // A stack without an id component asks for the record under an empty id. A save must be present
  // here.
  const std::string id = uid ? uid->uid : std::string();
  return SaveData::Get()->GetItem(id);
}

void Item::SetQuantity(std::int32_t value) {
  quantity = value;
  SaveData* save = SaveData::Get();
  const std::string id = uid ? uid->uid : std::string();
  // The HasItem test comes first because GetItem makes a missing record, and a stack that has none
  // should not gain one here.
  if (save && !id.empty() && save->HasItem(id)) save->GetItem(id).quantity = value;
  // Comes last, since Kill drops the record just updated. Callers must not count on the stack
  // after setting it to 0 or less.
  if (quantity <= 0) Kill();
}

void Item::SaveBag() {
  SaveData* save = SaveData::Get();
  const std::string id = uid ? uid->uid : std::string();
  if (!is_colonist_loot || !save || id.empty() || !save->HasItem(id)) return;
  InventoryData& record = save->GetInventory(id);
  // Cleared first, so that goods taken out of the bag also vanish from the save.
  record.items.clear();
  for (const ItemSet& entry : items) {
    // Entries of the same item are added up: 2 and 3 of one item are saved as 5. Empty entries are
    // left out.
    if (entry.item && entry.quantity > 0) record.items[entry.item->id] += entry.quantity;
  }
}

// Replaces the contents that came with the template. Items whose definition no longer exists are
// skipped, and two entries merged on saving come back as one.
void Item::LoadBag(const InventoryData& saved) {
  items.clear();
  for (const auto& [id, count] : saved.items) {
    if (ItemData* goods = ItemData::Get(id); goods && count > 0)
      items.push_back(ItemSet{goods, count});
  }
}

void Item::Kill() {
  VessaroObject::Kill();
  const std::string id = uid ? uid->uid : std::string();
  if (SaveData* save = SaveData::Get()) {
    save->RemoveItem(id);
    // A bag's contents are saved under the same id as its item record, so both have to go
    // together.
    if (is_colonist_loot) save->inventories.Erase(id);
  }
  // Leaves the list at once, so GetNearest stops finding the stack; the cleared flag keeps
  // OnDestroy from removing it a second time.
  if (item_listed) item_list.Remove(this);
  item_listed = false;
  if (Selectable* selectable = select.Get()) selectable->Kill(0, false);
}

bool Item::MakesItem(const Engine::TemplateRef& source) {
  // Looks at the template's prototype only, so the test puts nothing into the scene.
  const Engine::SceneObject* prototype = source.Get();
  return prototype && prototype->GetComponent<Item>();
}

Item* Item::GetNearest(const glm::vec3& pos, float range) {
  return NearestIn(
      item_list, pos, range, [](const Item& item) { return item.object().transform().position(); },
      [](const Item&) { return true; });
}

Item* Item::Create(ItemData* data, const glm::vec3& pos, std::int32_t quantity) {
  // Tested before copying, because a template without an Item would leave a stray object in the
  // scene.
  if (!data || !Item::MakesItem(data->template_)) return nullptr;
  Engine::SceneObject* made = InstantiateTemplate(data->template_, pos, glm::quat(1, 0, 0, 0));
  Item* stack = made ? made->GetComponent<Item>() : nullptr;
  if (!stack) return nullptr;
  stack->data = data;
  stack->quantity = quantity;
  const std::string uid = AssignRuntimeUID(*made);
  if (SaveData* save = SaveData::Get(); save && !uid.empty()) {
    SaveItemData& record = save->GetItem(uid);
    record.id = data->id;
    record.scene = SceneNav::GetCurrentScene();
    record.pos = Vector3Data(pos);
    record.quantity = quantity;
    record.spawned = true;
  }
  // Must follow the record above: SaveBag does nothing for an id that has no item record yet.
  stack->SaveBag();
  return stack;
}

Item* Item::Spawn(std::string_view uid, SaveItemData& record) {
  ItemData* def = ItemData::Get(record.id.value_or(""));
  if (!def || !Item::MakesItem(def->template_) ||
      record.scene.value_or("") != SceneNav::GetCurrentScene())
    return nullptr;
  Engine::SceneObject* made =
      InstantiateTemplate(def->template_, record.pos.ToVector(), glm::quat(1, 0, 0, 0));
  Item* stack = made ? made->GetComponent<Item>() : nullptr;
  if (!stack) return nullptr;
  AssignUID(*made, uid);
  stack->data = def;
  stack->quantity = record.quantity;
  const SaveData* save = SaveData::Get();
  // Find gives null when no contents were saved, and the bag then keeps those of its template.
  if (const InventoryData* bag = save ? save->inventories.Find(uid) : nullptr;
      bag && stack->is_colonist_loot)
    stack->LoadBag(*bag);
  return stack;
}

}  // namespace Vessaro
