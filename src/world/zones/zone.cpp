/*
 * Manages harvest zones: circles on the ground that list the gatherables, item stacks and
 * attackable objects inside them and hand out the nearest one. A zone starts as a placement ghost
 * or is respawned from its save record; placing it completes that record and gives it its first
 * worker. OnUpdate handles the circle, the size and the outlines each frame, while SlowUpdate
 * rebuilds the three lists at intervals. The counts and searches read those lists, so they reflect
 * the last scan. Sibling behaviours are reached through EconomyLinks.
 */
#include "world/zones/zone.h"

#include <algorithm>

#include "core/definitions/item_data.h"
#include "core/definitions/the_data.h"
#include "core/game/save_file_spawners.h"
#include "core/game/scene_nav.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/input/the_controls_mobile.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "world/resources/gatherable.h"
#include "world/workshops/economy_links.h"
#include "world/workshops/workable.h"

namespace Vessaro {
namespace {

// Height is ignored, so an object on a slope or ledge belongs to the zone if it lies within the
// circle seen from above.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

bool IsFull(const Engine::SceneObject& object) {
  const auto& full = EconomyLinks::Get().is_interact_full;
  return full && full(object);
}

/// The nearest entry that passes the test, strictly inside the range, first found on ties.
template <typename List, typename ObjectOf, typename Test>
auto Nearest(const List& list, const glm::vec3& pos, float range, ObjectOf object_of, Test test)
    -> decltype(object_of(list.front())) {
  decltype(object_of(list.front())) nearest = nullptr;
  for (const auto& entry : list) {
    auto* candidate = object_of(entry);
    // The null check comes first, so a test may dereference its entry without checking that the
    // object still exists.
    if (!candidate || !test(entry)) continue;
    Engine::SceneObject* body = nullptr;
    if constexpr (std::is_same_v<std::remove_pointer_t<decltype(candidate)>, Engine::SceneObject>) {
      body = candidate;
    } else {
      body = &candidate->object();
    }
    // This is the full distance including height, unlike the flat one that decides membership in
    // the zone.
    const float distance = glm::distance(pos, body->transform().position());
    if (distance < range) {
      // The range doubles as the best distance so far: with range 10 and distances 7, 9 and 4, the
      // first is taken, the second refused and the third taken.
      range = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

// Returns null if a manager, the template or its Zone component is missing, so Create and Spawn
// must test the result.
Zone* CreateFromTemplate(const glm::vec3& pos) {
  AssetData* assets = AssetData::Get();
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!assets || !content || !world || assets->zone_template.path.empty()) return nullptr;
  Engine::SceneObject* made = content->Instantiate(assets->zone_template, world->scene());
  if (!made) return nullptr;
  made->transform().SetPosition(pos);
  return made->GetComponent<Zone>();
}

}  // namespace

void Zone::Describe(Engine::Schema<Zone>& schema) {
  schema.Field("type", &Zone::type)
      .Field("zone_circle", &Zone::zone_circle)
      .Field("size_min", &Zone::size_min)
      .Field("size_max", &Zone::size_max)
      .Field("zone_size", &Zone::zone_size)
      .Operation("Kill", &Zone::Kill)
      .Operation("SetPriority", &Zone::SetPriority);
}

// Starts the ghost at the pointer, or at the origin without controls. The rest happens later in
// OnPlaced, once the ghost is put down.
Zone* Zone::CreateBuildMode(ZoneType type) {
  const TheControls* controls = TheControls::Get();
  Zone* zone = Create(type, controls ? controls->GetMouseWorldPos() : glm::vec3(0), 1);
  if (zone) {
    if (const auto& start = EconomyLinks::Get().start_build) start(zone->object());
  }
  return zone;
}

Zone* Zone::Create(ZoneType type, const glm::vec3& pos, float size) {
  Zone* zone = CreateFromTemplate(pos);
  if (!zone) return nullptr;
  zone->type = type;
  zone->zone_size = size;
  // A fresh id that no record of the save holds yet, so that a new zone never takes over another.
  if (zone->uid) zone->uid->SetUID(UniqueID::GenerateRuntimeUID());
  // SData finds the record by id, so the new id has to be set before this. The scene is not
  // written here but in OnPlaced, and Spawn refuses a record without one.
  if (SaveZoneData* record = zone->SData()) {
    record->pos = Vector3Data(pos);
    record->size = size;
    record->spawned = true;
  }
  return zone;
}

Zone* Zone::Spawn(std::string_view uid, SaveZoneData& data) {
  // Records of other scenes are passed over, so a zone reappears only in the scene where it was
  // placed.
  if (!data.scene || *data.scene != SceneNav::GetCurrentScene()) return nullptr;
  Zone* zone = CreateFromTemplate(data.pos.ToVector());
  if (!zone) return nullptr;
  zone->zone_size = data.size;
  if (zone->uid) zone->uid->SetUID(std::string(uid));
  // The circle is otherwise resized only during placement, which a respawned zone does not go
  // through.
  zone->UpdateCircleSize();
  return zone;
}

// Hands the save system a way to rebuild zones from their records without knowing the Zone class.
void Zone::RegisterSpawner() {
  SaveFileSpawners::Set<SaveZoneData>(
      [](std::string_view uid, SaveZoneData& data) -> Engine::SceneObject* {
        Zone* zone = Spawn(uid, data);
        return zone ? &zone->object() : nullptr;
      });
}

void Zone::OnCreate() {
  workable = object().GetComponent<Workable>();
  uid = object().GetComponent<UniqueID>();
  const EconomyLinks& links = EconomyLinks::Get();
  // The callbacks are held by other components and could fire after this zone is gone, so they
  // capture a handle and test it instead of using a bare this.
  Engine::Handle<Zone> self(this);
  if (links.on_build) {
    links.on_build(object(), [self] {
      if (self) self->OnPlaced();
    });
  }
  if (links.on_remove) {
    links.on_remove(object(), [self] {
      if (self) self->OnRemove();
    });
  }
}

void Zone::OnFirstFrame() {
  const std::string saved = uid ? uid->GetString(kPriorityKey) : "";
  // The priority must be restored before the first scan, because SlowUpdate drops a priority whose
  // item is not found in the zone.
  SetPriority(ItemData::Get(saved));
  SlowUpdate();
}

// Outlines are switched on in other objects, which outlive the zone and would otherwise stay lit.
void Zone::OnDestroy() { ClearOutlines(); }

// Null without save data or an id; callers then skip saving. The pointer leads into the save data
// itself, so writing through it changes the record.
SaveZoneData* Zone::SData() const {
  SaveData* save = SaveData::Get();
  if (!save || !uid || !uid->HasUID()) return nullptr;
  return &save->GetZone(uid->uid);
}

// Position and size are written again because both may have changed since Create while the ghost
// followed the pointer.
void Zone::OnPlaced() {
  if (SaveZoneData* record = SData()) {
    record->scene = SceneNav::GetCurrentScene();
    record->pos = Vector3Data(object().transform().position());
    record->spawned = true;
    record->size = zone_size;
  }
  // The first worker is asked for through the setter, so the quota is also stored.
  if (workable) workable->SetWorkerAmount(1);
  if (const auto& select = EconomyLinks::Get().select) select(object());
}

void Zone::OnRemove() { ClearOutlines(); }

void Zone::Kill() {
  if (const auto& kill = EconomyLinks::Get().kill) {
    kill(object(), 0, false);
  } else {
    // Without the hook the object is destroyed at once.
    object().Destroy();
  }
}

// Null clears the priority, both in the field and in the store.
void Zone::SetPriority(ItemData* item) {
  priority_item = item;
  if (uid) uid->SetString(kPriorityKey, item ? item->id : "");
}

bool Zone::IsInsideZone(const glm::vec3& pos) const {
  // An object exactly on the edge is outside.
  return HorizontalDistance(pos, object().transform().position()) < zone_size;
}

void Zone::UpdateCircleSize() {
  if (zone_circle) zone_circle->transform().SetLocalScale(glm::vec3(zone_size, 1, zone_size));
}

bool Zone::IsShown() const {
  const auto& build_mode = EconomyLinks::Get().is_build_mode;
  const bool placing = build_mode && build_mode(object());
  const auto& selected = EconomyLinks::Get().is_selected;
  // The circle and the outlines follow this answer: visible while placing or while selected.
  return placing || (selected && selected(object()));
}

void Zone::OnUpdate(float frame_time) {
  // Zones show, resize and rescan in real time, also while the game is paused.
  const bool shown = IsShown();
  if (zone_circle && zone_circle->activeSelf() != shown) zone_circle->SetActive(shown);
  ResizeWhilePlacing(frame_time);
  // Runs after resizing, so the outlines match the size the circle has in this frame.
  RefreshOutlines(shown);
  update_timer += frame_time;
  if (update_timer > kScanInterval) {
    // The timer restarts from 0 and drops the excess, so at most one scan runs per frame.
    update_timer = 0;
    SlowUpdate();
  }
}

void Zone::ResizeWhilePlacing(float frame_time) {
  const auto& build_mode = EconomyLinks::Get().is_build_mode;
  if (!build_mode || !build_mode(object())) return;
  const TheControls* controls = TheControls::Get();
  const float scroll = controls ? controls->GetMouseScroll() : 0;
  // A finger has no wheel: a second finger spread from the first grows the circle with them, and
  // a pinch shrinks it, by the largest radius over a screen's height of spread.
  const TheControlsMobile* touch = TheControlsMobile::Get();
  const float pinch = touch ? touch->zoom_value : 0;
  // Scrolling by 1 with a largest size of 10 and a frame of 0.02 seconds shrinks the radius by
  // 0.4. The pinch part is not scaled by frame time. Clamping needs size_min to be no greater than
  // size_max.
  zone_size = std::clamp(zone_size + frame_time * (scroll * size_max * -2) + pinch * size_max,
                         size_min, size_max);
  UpdateCircleSize();
}

void Zone::ClearOutlines() {
  const auto& outline = EconomyLinks::Get().set_outline;
  for (auto& entry : active_in_zone) {
    // Entries whose object has gone since they were outlined are skipped.
    if (entry && outline) outline(*entry, false);
  }
  active_in_zone.clear();
}

// Rebuilds the outlined set from nothing on each call: the old outlines go off first, then those
// inside go on. An object that leaves the circle thus loses its outline without being tracked.
void Zone::RefreshOutlines(bool shown) {
  if (!active_in_zone.empty()) ClearOutlines();
  if (!shown) return;
  const EconomyLinks& links = EconomyLinks::Get();
  if (!links.selectables) return;
  for (Engine::SceneObject* selectable : links.selectables()) {
    if (!selectable || !IsInsideZone(selectable->transform().position())) continue;
    active_in_zone.emplace_back(selectable);
    if (links.set_outline) links.set_outline(*selectable, true);
  }
}

// The lists are cleared and refilled in place, so a list whose hook is unset ends up empty instead
// of keeping old entries. The priority is checked last because it depends on the fresh lists.
void Zone::SlowUpdate() {
  const EconomyLinks& links = EconomyLinks::Get();
  gatherables_in_zone.clear();
  for (Gatherable* node : Gatherable::resource_list.All()) {
    if (IsInsideZone(node->object().transform().position())) gatherables_in_zone.emplace_back(node);
  }
  destructibles_in_zone.clear();
  if (links.attackable_destructibles) {
    for (Engine::SceneObject* target : links.attackable_destructibles()) {
      if (target && IsInsideZone(target->transform().position()))
        destructibles_in_zone.emplace_back(target);
    }
  }
  items_in_zone.clear();
  if (links.item_stacks) {
    for (const auto& [stack, item] : links.item_stacks()) {
      if (stack && IsInsideZone(stack->transform().position()))
        items_in_zone.push_back(ItemStack{stack, item});
    }
  }
  ClearPriorityWhenGone();
}

// Without this, a priority for an exhausted item would make the searches for nodes and stacks
// refuse everything else in the zone. Destructibles do not count, as they carry no item here.
void Zone::ClearPriorityWhenGone() {
  if (!priority_item) return;
  for (const auto& node : gatherables_in_zone) {
    if (node && node->item == priority_item) return;
  }
  for (const ItemStack& stack : items_in_zone) {
    if (stack.object && stack.item == priority_item) return;
  }
  SetPriority(nullptr);
}

int Zone::CountGatherablesInZone() const { return static_cast<int>(gatherables_in_zone.size()); }
int Zone::CountItemsInZone() const { return static_cast<int>(items_in_zone.size()); }
int Zone::CountDestructiblesInZone() const {
  return static_cast<int>(destructibles_in_zone.size());
}
// Adds the sizes of the lists, which can still hold entries that have gone since the last scan.
int Zone::CountAllInZone() const {
  return CountGatherablesInZone() + CountItemsInZone() + CountDestructiblesInZone();
}

int Zone::CountGatherablesInZone(const Engine::SceneObject& character) const {
  int count = 0;
  for (const auto& node : gatherables_in_zone) {
    // Checks that the node still exists before asking, since the list may be older than this
    // frame.
    if (node && node->CanHarvest(character)) ++count;
  }
  return count;
}

bool Zone::CanBeGathered() const { return CountAllInZone() > 0; }

// Neither the priority nor full targets are considered, so a search may still return null after
// this gave true.
bool Zone::CanBeGathered(const Engine::SceneObject& character) const {
  return CountGatherablesInZone(character) > 0 || CountItemsInZone() > 0 ||
         CountDestructiblesInZone() > 0;
}

// A node must be harvestable by this character, match the priority if one is set, and have room
// for another user.
Gatherable* Zone::GetNearestGatherable(const Engine::SceneObject& character, const glm::vec3& pos,
                                       float range) const {
  return Nearest(
      gatherables_in_zone, pos, range, [](const Engine::Handle<Gatherable>& h) { return h.Get(); },
      [&](const Engine::Handle<Gatherable>& node) {
        return node->CanHarvest(character) && (!priority_item || node->item == priority_item) &&
               !IsFull(node->object());
      });
}

Engine::SceneObject* Zone::GetNearestItem(const glm::vec3& pos, float range) const {
  return Nearest(
      items_in_zone, pos, range, [](const ItemStack& stack) { return stack.object.Get(); },
      [&](const ItemStack& stack) {
        // Definitions are compared by pointer. With no priority set, any stack that is not full
        // will do.
        return (!priority_item || stack.item == priority_item) && !IsFull(*stack.object);
      });
}

// The priority does not apply here; only targets with no free place are passed over.
Engine::SceneObject* Zone::GetNearestDestructible(const glm::vec3& pos, float range) const {
  return Nearest(
      destructibles_in_zone, pos, range,
      [](const Engine::Handle<Engine::SceneObject>& h) { return h.Get(); },
      [&](const Engine::Handle<Engine::SceneObject>& target) { return !IsFull(*target); });
}

Zone* Zone::GetNearestUnassigned(const glm::vec3& pos, float range) {
  Zone* nearest = nullptr;
  for (Zone* zone : zone_list.All()) {
    // No character is known at this point, so the general CanBeGathered is used; whether a given
    // unit can harvest there is asked separately. The workplace must also have an open place in
    // its quota.
    if (!zone->CanBeGathered() || !zone->workable || !zone->workable->CanBeAssigned()) continue;
    const float distance = glm::distance(pos, zone->object().transform().position());
    if (distance < range) {
      range = distance;
      nearest = zone;
    }
  }
  return nearest;
}

}  // namespace Vessaro
