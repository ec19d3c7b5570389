/*
 * Keeps a registry of the objects that can be clicked and, beside it, an ordered list of handles
 * to those now selected. Creation enters an object in the registry and destruction takes it out of
 * both, so the static lookups are scans over live entries. Select and Unselect change an object's
 * flag, its place in the selection, its ring and its range displays together, and raise their
 * events last. Removal is written to the save at once, and on its first frame an object whose id
 * the save lists as removed destroys itself again.
 */
#include "world/selection/selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/camera/the_camera.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/the_data.h"
#include "core/ids/unique_id.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "world/housing/bonus_aura.h"
#include "world/interaction/interactable.h"
#include "world/objects/world_links.h"

namespace Vessaro {

namespace {

constexpr float kRayLength = 100000;
constexpr float kBlinkOff = 0.1f;
constexpr float kBlinkStep = 0.2f;

glm::vec3 PositionOf(const Selectable& selectable) { return selectable.Position(); }

}  // namespace

void Selectable::Describe(Engine::Schema<Selectable>& schema) {
  schema.Field("selection_size", &Selectable::selection_size)
      .Field("select_priority", &Selectable::select_priority)
      .Field("groups", &Selectable::groups)
      .Field("outline", &Selectable::outline)
      .Field("selection_active", &Selectable::selection_active)
      .Operation("Select", &Selectable::Select)
      .Operation("Unselect", &Selectable::Unselect)
      .Operation("DoSelectFX", &Selectable::DoSelectFX)
      .Operation("Remove", &Selectable::Remove);
}

Interactable* Selectable::GetInteractable() const { return interact.Get(); }

glm::vec3 Selectable::Position() const { return object().transform().position(); }

std::string Selectable::UID() const { return uid ? uid->uid : std::string(); }

// The sibling components are looked up once here and kept as handles, so one added later is not
// picked up. `listed` records that registration happened, which OnDestroy checks before it takes
// the object off the registry.
void Selectable::OnCreate() {
  select_list.Add(this);
  listed = true;
  interact = GetComponent<Interactable>();
  bonus = GetComponent<BonusAura>();
  uid = GetComponent<UniqueID>();
  SetOutline(false);
  MakeSelectionRing();
}

// Each early return leaves `select_fx` empty, which ShowRing accepts, so an object without a ring
// can still be selected. Enemies are left without one on purpose.
void Selectable::MakeSelectionRing() {
  const AssetData* assets = AssetData::Get();
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  const WorldLinks& links = WorldLinks::Get();
  if (!assets || !content || assets->selection_fx.path.empty()) return;
  if (links.is_enemy && links.is_enemy(object())) return;
  const std::string& ring = assets->selection_circle.path;
  if (ring.empty() || !content->HasTemplate(ring)) return;
  Engine::SceneObject* made = content->Instantiate(ring, object());
  if (!made) return;
  made->transform().SetLocalPosition(glm::vec3(0));
  // The scale is taken from `selection_size` once: the default 5 gives a local scale of 5 on each
  // axis, and a later change of the size does not reach the ring.
  made->transform().SetLocalScale(glm::vec3(selection_size));
  made->SetActive(false);
  select_fx = made;
}

// Catches objects that come back with the scene although they were removed earlier. An object
// without an id can't be matched to the save and stays.
void Selectable::OnFirstFrame() {
  const SaveData* save = SaveData::Get();
  const std::string id = UID();
  if (save && !id.empty() && save->IsObjectRemoved(id)) object().Destroy();
}

// Takes the object out of the selection without raising `onUnselect`, so listeners that track the
// selection hear nothing of a destroyed object here.
void Selectable::OnDestroy() {
  if (listed) select_list.Remove(this);
  listed = false;
  std::erase_if(selected_list, [this](const Engine::Handle<Selectable>& entry) {
    return !entry || entry.Get() == this;
  });
}

void Selectable::ShowRing(bool show) {
  Engine::SceneObject* ring = select_fx.Get();
  if (ring && ring->activeSelf() != show) ring->SetActive(show);
}

void Selectable::ShowRanges(bool show) {
  if (BonusAura* aura = bonus.Get()) aura->ShowHappyBonusRange(show);
  const WorldLinks& links = WorldLinks::Get();
  if (links.show_attack_range) links.show_attack_range(object(), show);
}

// The flag is set first, so a listener that selects the same object again returns at once. Gone
// entries are dropped before the index check and the append, and the events come last so that
// listeners find the list, the ring and the ranges already up to date.
void Selectable::Select() {
  if (selected) return;
  selected = true;
  DropGone();
  if (GetSelectionIndex() < 0) selected_list.emplace_back(this);
  ShowRing(true);
  ShowRanges(true);
  onSelect.Raise();
  onSelectAny.Raise();
}

// An object that isn't selected returns early and raises no event, which lets UnselectAll call
// this on the whole registry.
void Selectable::Unselect() {
  if (!selected) return;
  selected = false;
  std::erase_if(selected_list, [this](const Engine::Handle<Selectable>& entry) {
    return !entry || entry.Get() == this;
  });
  ShowRing(false);
  ShowRanges(false);
  onUnselect.Raise();
}

// The flag is stored even when there is no outline object, so IsOutlined reports what was asked
// for and not what is visible.
void Selectable::SetOutline(bool outline_on) {
  outlined = outline_on;
  Engine::SceneObject* shown = outline.Get();
  if (shown && shown->activeSelf() != outline_on) shown->SetActive(outline_on);
}

// The box is given by one corner and its two edge vectors, taken to be at right angles; points on
// the border count as inside. With origin (0,0,0), front (0,0,10) and side (10,0,0), the point
// (3,0,4) lies 5 away, within the diagonal of about 14.1, and passes the four edge tests. The
// point (12,0,1) is within reach too but fails the far side test with -20.
bool Selectable::IsInsideBox(const glm::vec3& rect_origin, const glm::vec3& rect_front,
                             const glm::vec3& rect_side) const {
  const glm::vec3 p = Position();
  const glm::vec3 d = p - rect_origin;
  const float reach = glm::length(rect_front + rect_side);
  // Height off the plane of the two edges is limited by this distance alone, as the edge tests
  // ignore it. In the example above, (3,5,4) still passes at about 7.1, while (3,20,4) is rejected
  // at about 20.6.
  const float distance = glm::length(d);
  // Comparisons with a non-number are false, so every test is written as the passing case.
  if (!(distance <= reach)) return false;
  if (!(glm::dot(d, rect_front) >= 0)) return false;
  if (!(glm::dot(d, rect_side) >= 0)) return false;
  const glm::vec3 q = p - (rect_origin + rect_front + rect_side);
  return glm::dot(-rect_side, q) >= 0 && glm::dot(-rect_front, q) >= 0;
}

bool Selectable::IsInRange(const glm::vec3& pos, float range) const {
  return glm::distance(pos, Position()) < range;
}

// Measures from the point the camera looks at, `target_pos`; without a camera nothing counts as
// near.
bool Selectable::IsNearCamera(float distance) const {
  const TheCamera* camera = TheCamera::Get();
  return camera && glm::distance(Position(), camera->target_pos) < distance;
}

bool Selectable::HasGroup(const GroupData* group) const {
  return !group || std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Select appends, so the index is the place in the order of selection, with 0 the earliest; -1
// means not selected.
std::int32_t Selectable::GetSelectionIndex() const {
  for (std::size_t i = 0; i < selected_list.size(); ++i) {
    if (selected_list[i].Get() == this) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// The first call decides: a later one returns at once, even with a shorter delay. The save is
// updated before the wait, so a game saved during the delay already has the object as removed.
// Listeners of `onRemove` run while the object still exists, and it stays in the registry until it
// is destroyed.
void Selectable::Remove(float delay) {
  if (removed) return;
  removed = true;
  const std::string id = UID();
  if (SaveData* save = SaveData::Get()) save->RemoveAll(id);
  if (UniqueID* unique = uid.Get()) unique->RemoveAllSubUIDs();
  onRemove.Raise();
  object().Destroy(delay);
}

// On the hit point path `delay` is not used, and `construct` matters on that path alone. Both
// links must be set for it to be taken.
void Selectable::Kill(float delay, bool construct) {
  const WorldLinks& links = WorldLinks::Get();
  if (links.has_destructible && links.kill_destructible && links.has_destructible(object())) {
    links.kill_destructible(object(), construct);
    return;
  }
  Remove(delay);
}

void Selectable::DoSelectFX() { StartRoutine(SelectFXRun()); }

// Blinks the ring: off at 0 s, on at 0.1, off at 0.3, on at 0.5, and settled at 0.7.
Engine::Routine Selectable::SelectFXRun() {
  ShowRing(false);
  co_await Engine::WaitSeconds{kBlinkOff};
  ShowRing(true);
  co_await Engine::WaitSeconds{kBlinkStep};
  ShowRing(false);
  co_await Engine::WaitSeconds{kBlinkStep};
  ShowRing(true);
  co_await Engine::WaitSeconds{kBlinkStep};
  // Reads the flag as it is now, not as it was at the start, so an object unselected during the
  // blink doesn't keep its ring.
  ShowRing(selected);
}

// Works in two passes because the highest priority is known only after the whole box has been
// searched. With priorities 0, 0 and 2 inside, just the last is selected; with 0 and 0, both are.
// The earlier selection is kept, so a caller that wants a fresh one must clear it first.
void Selectable::SelectAll(const glm::vec3& rect_origin, const glm::vec3& rect_front,
                           const glm::vec3& rect_side) {
  std::vector<Engine::Handle<Selectable>> inside;
  // Starting from the smallest value lets objects with negative priorities win when nothing higher
  // is in the box.
  std::int32_t highest = std::numeric_limits<std::int32_t>::min();
  for (Selectable* selectable : select_list.All()) {
    if (!selectable->IsInsideBox(rect_origin, rect_front, rect_side)) continue;
    inside.emplace_back(selectable);
    highest = std::max(highest, selectable->select_priority);
  }
  for (const auto& entry : inside) {
    // Select raises events whose listeners may destroy other objects in the box, so the handle is
    // tested again before use.
    if (entry && entry->select_priority >= highest) entry->Select();
  }
}

void Selectable::UnselectAll() {
  // Walks the registry and not `selected_list`, because Unselect erases from that list while the
  // loop runs.
  for (Selectable* selectable : select_list.All()) selectable->Unselect();
}

void Selectable::SetOutlineAll(bool outline_on) {
  for (Selectable* selectable : select_list.All()) selectable->SetOutline(outline_on);
}

// Takes the first hit, in the order the physics world returns them, whose own object has a
// Selectable. Colliders without one don't block the search.
Selectable* Selectable::GetRaycast(const Engine::Ray& ray) {
  const Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Get();
  if (!physics) return nullptr;
  for (const Engine::RaycastHit& hit : physics->RaycastAll(ray.origin, ray.direction, kRayLength)) {
    if (!hit.collider) continue;
    if (auto* selectable = hit.collider->object().GetComponent<Selectable>()) return selectable;
  }
  return nullptr;
}

Selectable* Selectable::Get(std::string_view id) {
  for (Selectable* selectable : select_list.All()) {
    if (selectable->UID() == id) return selectable;
  }
  return nullptr;
}

Selectable* Selectable::GetNearest(const glm::vec3& pos, float range) {
  return GetNearest(nullptr, pos, range);
}

// Objects with `selection_active` off are passed over, and a null group lets any tag through.
Selectable* Selectable::GetNearest(const GroupData* group, const glm::vec3& pos, float range) {
  return NearestIn(select_list, pos, range, PositionOf, [group](const Selectable& selectable) {
    return selectable.selection_active && selectable.HasGroup(group);
  });
}

// Only the nearest object is tested against its own size. With one of size 2 at distance 3 and
// another of size 5 at distance 4, the result is null: the farther one isn't tried.
Selectable* Selectable::GetNearestBySize(const glm::vec3& pos, float range) {
  Selectable* nearest = GetNearest(pos, range);
  if (!nearest || !nearest->selection_active) return nullptr;
  return glm::distance(pos, nearest->Position()) < nearest->selection_size ? nearest : nullptr;
}

// Does not look at `selection_active`, so members hidden from the nearest lookups are included
// here and in the random draws.
std::vector<Selectable*> Selectable::GetAllGroup(const GroupData* group) {
  std::vector<Selectable*> members;
  for (Selectable* selectable : select_list.All()) {
    if (selectable->HasGroup(group)) members.push_back(selectable);
  }
  return members;
}

Selectable* Selectable::GetRandom(const GroupData* group) {
  std::vector<Selectable*> members = GetAllGroup(group);
  if (members.empty()) return nullptr;
  return members[Engine::Random::Shared().Range(0, static_cast<int>(members.size()))];
}

// Draws without repeats, since each pick is erased from the candidates. Asking for 5 out of 3
// returns the 3 in random order, and a quantity of 0 or less returns none.
std::vector<Selectable*> Selectable::GetRandom(const GroupData* group, int quantity) {
  std::vector<Selectable*> candidates = GetAllGroup(group);
  std::vector<Selectable*> drawn;
  for (int i = 0; i < quantity && !candidates.empty(); ++i) {
    const int pick = Engine::Random::Shared().Range(0, static_cast<int>(candidates.size()));
    drawn.push_back(candidates[pick]);
    candidates.erase(candidates.begin() + pick);
  }
  return drawn;
}

bool Selectable::IsColonistSelected() {
  const WorldLinks& links = WorldLinks::Get();
  if (!links.is_colonist) return false;
  return std::any_of(selected_list.begin(), selected_list.end(),
                     [&](const Engine::Handle<Selectable>& entry) {
                       return entry && links.is_colonist(entry->object());
                     });
}

}  // namespace Vessaro
