/*
 * Carries a building from ghost to site to finished structure, keeping its lasting state in a save
 * record fetched through SData() and its look in meshes switched on and off. A placed ghost passes
 * through StartBuild, OnPlaced and StartConstruct; AddProgress then counts only once the cost is
 * paid, and FinishProgress ends the work. Upgrading, cancelling and dying drop the record and lead
 * to the removed flag, after which SData() gives null and the building reads as neither completed,
 * paid nor constructing. Create makes a finished building, Spawn rebuilds one from its record, and
 * the static list serves the counts and the nearest-site search.
 */
#include "world/buildings/construction.h"

#include "core/audio/the_audio.h"
#include "core/definitions/construction_data.h"
#include "core/game/scene_nav.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "world/housing/bonus_aura.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/position_index.h"
#include "world/objects/spawn_helpers.h"
#include "world/objects/world_links.h"
#include "world/placement/buildable.h"
#include "world/selection/selectable.h"
#include "world/workshops/workable.h"

namespace Vessaro {

namespace {

// Durations up to this value skip the stage calculation in UpdateBuildingMesh, which divides by
// the duration.
constexpr float kMinDuration = 0.001f;
constexpr float kSoundVolume = 0.5f;
constexpr float kSoundNear = 10;
constexpr float kSoundFar = 40;

const glm::quat kNoRotation(1, 0, 0, 0);

// Equivalence is read from the building's own kind only: if A lists B, a built A counts towards B,
// but a built B counts towards A only if B lists A as well.
bool CountsAs(const ConstructionData* kind, const ConstructionData* wanted) {
  if (!kind) return false;
  if (kind == wanted) return true;
  return std::find(kind->equivalents.begin(), kind->equivalents.end(), wanted) !=
         kind->equivalents.end();
}

// Looks one level deep: the equivalents' groups are checked, but not the equivalents of those
// equivalents.
bool HasGroupOrEquivalent(const ConstructionData* kind, const GroupData* group) {
  if (!kind) return false;
  if (kind->HasGroup(group)) return true;
  return std::any_of(
      kind->equivalents.begin(), kind->equivalents.end(),
      [group](const ConstructionData* other) { return other && other->HasGroup(group); });
}

void PlayBuildSound(const Engine::SoundRef& sound, const glm::vec3& pos) {
  if (TheAudio* audio = TheAudio::Get())
    audio->PlaySFX3D("build", sound, pos, kSoundVolume, kSoundNear, kSoundFar, false);
}

}  // namespace

void Construction::Describe(Engine::Schema<Construction>& schema) {
  schema.Base<VessaroObject>()
      .Field("data", &Construction::data)
      .Field("built_mesh", &Construction::built_mesh)
      .Field("building_mesh", &Construction::building_mesh)
      .Field("built_audio", &Construction::built_audio)
      .Field("built_fx", &Construction::built_fx)
      .Field("OnConstructionComplete", &Construction::OnConstructionComplete)
      .Operation("CancelConstruct", &Construction::CancelConstruct)
      .Operation("FinishProgress", &Construction::FinishProgress)
      .Operation("AddProgress", &Construction::AddProgress);
}

VessaroData* Construction::GetData() const { return data; }
Selectable* Construction::GetSelectable() const { return select.Get(); }
Interactable* Construction::GetInteractable() const { return interact.Get(); }
Buildable* Construction::GetBuildable() const { return buildable.Get(); }
BonusAura* Construction::Bonue() const { return bonus.Get(); }
std::string Construction::UID() const { return uid ? uid->uid : std::string(); }

void Construction::OnCreate() {
  VessaroObject::OnCreate();
  building_list.Add(this);
  building_listed = true;
  select = GetComponent<Selectable>();
  interact = GetComponent<Interactable>();
  buildable = GetComponent<Buildable>();
  bonus = GetComponent<BonusAura>();
  uid = GetComponent<UniqueID>();
  const WorldLinks& links = WorldLinks::Get();
  // The callback holds a handle instead of the bare pointer, so a death reported after this
  // component is gone finds null and does nothing.
  if (links.subscribe_death)
    links.subscribe_death(object(), [handle = Engine::Handle<Construction>(this)] {
      if (Construction* building = handle.Get()) building->OnDeath();
    });
  if (Buildable* ghost = buildable.Get()) ghost->onBuild.Subscribe(this, [this] { OnPlaced(); });
  if (Selectable* selectable = select.Get()) {
    selectable->onSelect.Subscribe(this, [this] { OnSelect(); });
    selectable->onUnselect.Subscribe(this, [this] { OnUnselect(); });
    // Removal that goes through the selectable, as in Upgrade, reaches the removed flag by way of
    // this event.
    selectable->onRemove.Subscribe(this, [this] { MarkRemoved(); });
  }
}

// The listed flag lets the removal from the static list run once, and only if OnCreate had added
// the building.
void Construction::OnDestroy() {
  VessaroObject::OnDestroy();
  if (building_listed) building_list.Remove(this);
  building_listed = false;
}

// Callers must handle null, which also comes back when no save exists. Since an absent record is
// made on lookup, even a plain query such as IsCompleted() can create one.
SaveConstructionData* Construction::SData() const {
  SaveData* save = SaveData::Get();
  if (removed || !save) return nullptr;
  return &save->GetBuilding(uid ? std::string_view(uid->uid) : std::string_view(), record_cache);
}

bool Construction::IsRemoved() const { return removed; }

bool Construction::IsBuildMode() const {
  const Buildable* ghost = buildable.Get();
  return ghost && ghost->IsBuilding();
}

bool Construction::IsCompleted() const {
  const SaveConstructionData* record = SData();
  return record && record->built;
}

bool Construction::HasPaidCost() const {
  const SaveConstructionData* record = SData();
  return record && (record->paid || record->built);
}

// Payment plays no part here: a placed site still waiting for its cost to be paid counts as
// constructing.
bool Construction::IsConstructing() const { return !removed && !IsBuildMode() && !IsCompleted(); }

// With no counter linked or no interactable on the object, nobody can be counted, so the site is
// taken as free.
bool Construction::IsUnassigned() const {
  const auto& count = WorldLinks::Get().count_working_on;
  const Interactable* target = interact.Get();
  return !count || !target || count(*target) == 0;
}

float Construction::GetProgress() const {
  const SaveConstructionData* record = SData();
  return record ? record->build_progress : 0;
}

float Construction::GetProgressDuration() const { return data ? data->craft_duration : 0; }

void Construction::SetMeshActive(Engine::SceneObject* mesh, bool active) {
  if (mesh && mesh->activeSelf() != active) mesh->SetActive(active);
}

void Construction::HideAllMesh() {
  SetMeshActive(built_mesh.Get(), false);
  for (const auto& stage : building_mesh) SetMeshActive(stage.Get(), false);
}

// An index outside the stage list selects the finished mesh, so a building without stage meshes
// shows its final look even when StartConstruct asks for stage 0.
void Construction::ShowBuildingMesh(int index) {
  HideAllMesh();
  if (index >= 0 && index < static_cast<int>(building_mesh.size())) {
    SetMeshActive(building_mesh[index].Get(), true);
  } else {
    SetMeshActive(built_mesh.Get(), true);
  }
}

void Construction::StartBuild() {
  // A freshly made record reads as built and paid, so both flags are cleared here; otherwise the
  // ghost would pass for a completed building.
  if (SaveConstructionData* record = SData()) {
    record->built = false;
    record->paid = false;
  }
  HideAllMesh();
  SetMeshActive(built_mesh.Get(), true);
  if (Buildable* ghost = buildable.Get()) ghost->StartBuild();
}

// While shift is held, each placement starts another ghost of the same kind, whose own placement
// comes back here.
void Construction::OnPlaced() {
  StartConstruct();
  const TheControls* controls = TheControls::Get();
  if (controls && controls->IsShiftHold()) CreateCopy();
}

void Construction::CreateCopy() {
  Construction* copy = CreateBuildMode(data);
  if (!copy) return;
  // CreateBuildMode starts the ghost unrotated at the mouse; this moves it onto the building just
  // placed so that the copy keeps its rotation.
  copy->object().transform().SetPositionAndRotation(object().transform().position(),
                                                    object().transform().rotation());
}

// Turns the object into an unfinished site by rewriting its record from scratch. Upgrade also
// relies on this to undo the built and paid flags that Create sets.
void Construction::StartConstruct() {
  SaveConstructionData* record = SData();
  if (!record || !data) return;
  record->id = data->id;
  record->scene = SceneNav::GetCurrentScene();
  record->pos = Vector3Data(object().transform().position());
  record->rot = QuaternionData(object().transform().rotation());
  record->paid = false;
  record->spawned = true;
  record->built = false;
  record->build_progress = 0;
  ShowBuildingMesh(0);
  // Must follow the reset above: HasPaidCost() is true for a record marked paid or built, and the
  // charge would be skipped. If the stock falls short, the site stays unpaid and AddProgress
  // ignores work until a later call succeeds.
  PayBuildCost();
}

bool Construction::CanPayBuildCost() const {
  const Inventory* stock = Inventory::GetGlobal();
  return stock && stock->HasCraftCost(data, 1);
}

// Can be called again at any time: a paid site is not charged twice, and a failed attempt changes
// nothing.
void Construction::PayBuildCost() {
  SaveConstructionData* record = SData();
  if (!record || HasPaidCost() || !CanPayBuildCost()) return;
  // The global inventory is known to exist here, because CanPayBuildCost() is false without one.
  Inventory::GetGlobal()->PayCraftCost(data, 1);
  record->paid = true;
}

void Construction::AddProgress(float value) {
  SaveConstructionData* record = SData();
  if (!record || !data || IsCompleted() || !HasPaidCost()) return;
  record->build_progress += value;
  UpdateBuildingMesh();
  // The comparison is strict. With a duration of 10, reaching exactly 10 leaves the last stage
  // standing, and the next positive amount finishes the building.
  if (record->build_progress > data->craft_duration) FinishProgress();
}

void Construction::UpdateBuildingMesh() {
  const SaveConstructionData* record = SData();
  if (!record || !data || IsCompleted() || building_mesh.empty()) return;
  if (data->craft_duration <= kMinDuration) return;
  const int stages = static_cast<int>(building_mesh.size());
  // Splits the duration evenly among the stages. With 3 stages and a duration of 12, progress 5
  // gives 1.25 and so stage 1, while progress 12 gives 3.
  const int stage = static_cast<int>(
      std::floor(record->build_progress * static_cast<float>(stages) / data->craft_duration));
  // The clamp keeps full progress on the last stage; an index equal to the stage count would make
  // ShowBuildingMesh show the finished mesh before the building is complete.
  ShowBuildingMesh(std::clamp(stage, 0, stages - 1));
}

// Completes the building whatever its progress or payment, and does its work once: a later call
// returns at the check, so the effects, happiness and events are not repeated.
void Construction::FinishProgress() {
  SaveConstructionData* record = SData();
  if (!record || IsCompleted()) return;
  record->built = true;
  record->paid = true;
  HideAllMesh();
  SetMeshActive(built_mesh.Get(), true);
  const WorldLinks& links = WorldLinks::Get();
  if (Workable* workable = GetComponent<Workable>()) workable->SetWorkerAmount(1);
  const glm::vec3 pos = object().transform().position();
  InstantiateTemplate(built_fx, pos, kNoRotation);
  PlayBuildSound(built_audio, pos);
  // The id is searched for the landmark text, not compared whole, so a longer id containing it
  // also gives the happiness.
  if (data && data->id.find(kLandmarkId) != std::string::npos && links.colonists &&
      links.add_attribute) {
    for (Engine::SceneObject* colonist : links.colonists())
      links.add_attribute(*colonist, AttributeType::Happiness, kLandmarkHappiness);
  }
  // Listeners run last, when IsCompleted() already holds and the finished mesh is showing.
  OnConstructionComplete.Invoke(object());
  onAnyConstructionComplete.Raise(*this);
}

// Replaces the building with a new site of the other kind. The cost is checked before anything is
// torn down, but it is charged by the new building's StartConstruct.
void Construction::Upgrade(ConstructionData* upgrade) {
  const Inventory* stock = Inventory::GetGlobal();
  if (removed || !upgrade || !stock || !stock->HasCraftCost(upgrade, 1)) return;
  const ConstructionData* previous = data;
  // The place is copied first, since the old object is removed before the new one is created.
  const glm::vec3 pos = object().transform().position();
  const glm::quat rot = object().transform().rotation();
  if (SaveData* save = SaveData::Get()) save->RemoveBuilding(UID());
  if (Selectable* selectable = select.Get()) {
    selectable->Remove(0);
  } else {
    MarkRemoved();
    object().Destroy();
  }
  Construction* made = Create(upgrade, pos, rot);
  if (!made) return;
  made->StartConstruct();
  // Remembered so that CancelConstruct can bring the earlier kind back. It is written after
  // StartConstruct, once the new record has been filled in.
  if (SaveConstructionData* record = made->SData(); record && previous)
    record->upgraded_from = previous->id;
}

// Abandons an unfinished site, and for an upgrade puts the earlier building back as finished at
// the same place. Ghosts and completed buildings are left alone.
void Construction::CancelConstruct() {
  if (removed || IsBuildMode() || IsCompleted()) return;
  const SaveConstructionData* record = SData();
  // Copied out as a string because Kill() takes the record out of the save.
  const std::string from = record && record->upgraded_from ? *record->upgraded_from : "";
  ConstructionData* previous = from.empty() ? nullptr : ConstructionData::Get(from);
  // The refund has to come before Kill(), as HasPaidCost() is false once the building is removed.
  // An unpaid site gives nothing back.
  if (HasPaidCost()) {
    if (Inventory* stock = Inventory::GetGlobal()) stock->RefundCraftCost(data, 1);
  }
  const glm::vec3 pos = object().transform().position();
  const glm::quat rot = object().transform().rotation();
  Kill();
  if (previous) Create(previous, pos, rot);
}

void Construction::Kill() {
  // Drops the record and sets the removed flag before the object goes, so a death callback that
  // follows finds nothing left to do.
  OnDeath();
  if (Selectable* selectable = select.Get()) {
    selectable->Kill(0, false);
  } else {
    object().Destroy();
  }
}

// Can be reached twice, from Kill() and from the death subscription; the removed flag keeps the
// second pass from touching the save.
void Construction::OnDeath() {
  if (SaveData* save = SaveData::Get(); save && !removed) save->RemoveBuilding(UID());
  MarkRemoved();
}

void Construction::MarkRemoved() {
  if (removed) return;
  // Set before unselecting, so handlers run by Unselect() see a removed building and a nested call
  // returns at once.
  removed = true;
  // The panels of a selected building close with it.
  if (Selectable* selectable = select.Get(); selectable && selectable->IsSelected())
    selectable->Unselect();
}

// The upgrade panel opens only for a finished building selected on its own whose kind has
// upgrades.
void Construction::OnSelect() {
  if (!IsCompleted() || Selectable::GetSelectionCount() != 1 || !data || data->upgrades.empty())
    return;
  if (const auto& show = WorldLinks::Get().show_upgrade_panel) show(*this);
}

void Construction::OnUnselect() {
  if (const auto& hide = WorldLinks::Get().hide_upgrade_panels) hide();
}

Construction* Construction::CreateBuildMode(ConstructionData* data) {
  if (!data) return nullptr;
  const TheControls* controls = TheControls::Get();
  const glm::vec3 pos = controls ? controls->GetMouseWorldPos() : glm::vec3(0);
  Engine::SceneObject* made = InstantiateTemplate(data->template_, pos, kNoRotation);
  Construction* building = made ? made->GetComponent<Construction>() : nullptr;
  if (!building) return nullptr;
  building->data = data;
  // The id has to be assigned before StartBuild, which writes to the record found under it.
  AssignRuntimeUID(*made);
  building->StartBuild();
  return building;
}

// The result counts as completed and paid at once, with nothing charged. A caller that wants a
// site calls StartConstruct on it next.
Construction* Construction::Create(ConstructionData* data, const glm::vec3& pos,
                                   const glm::quat& rot) {
  if (!data) return nullptr;
  Engine::SceneObject* made = InstantiateTemplate(data->template_, pos, rot);
  Construction* building = made ? made->GetComponent<Construction>() : nullptr;
  if (!building) return nullptr;
  building->data = data;
  AssignRuntimeUID(*made);
  if (SaveConstructionData* record = building->SData()) {
    record->id = data->id;
    record->scene = SceneNav::GetCurrentScene();
    record->pos = Vector3Data(pos);
    record->rot = QuaternionData(rot);
    record->spawned = true;
    record->built = true;
    record->paid = true;
  }
  return building;
}

Construction* Construction::Create(ConstructionData* data, const glm::vec3& pos) {
  if (!data) return nullptr;
  return Create(data, pos, TemplateRotation(data->template_));
}

// Gives null for a record of another scene, an unknown kind or a template without this component;
// the record itself is left unchanged.
Construction* Construction::Spawn(std::string_view id, SaveConstructionData& record) {
  ConstructionData* def = ConstructionData::Get(record.id.value_or(""));
  if (!def || record.scene.value_or("") != SceneNav::GetCurrentScene()) return nullptr;
  Engine::SceneObject* made =
      InstantiateTemplate(def->template_, record.pos.ToVector(), record.rot.ToQuaternion());
  Construction* building = made ? made->GetComponent<Construction>() : nullptr;
  if (!building) return nullptr;
  // Takes over the saved id instead of a new one, so that SData() leads back to the building's
  // existing record.
  AssignUID(*made, id);
  building->data = def;
  const bool built = record.built;
  if (built) {
    building->HideAllMesh();
    building->SetMeshActive(building->built_mesh.Get(), true);
  } else {
    // An unfinished site shows what it showed when placed, then the stage its work has reached.
    building->ShowBuildingMesh(0);
    building->UpdateBuildingMesh();
  }
  return building;
}

// Ghosts, unfinished sites and removed buildings are left out, since IsCompleted() is false for
// them.
int Construction::CountConstructions(const ConstructionData* kind) {
  int count = 0;
  for (Construction* building : building_list.All()) {
    if (building->IsCompleted() && CountsAs(building->data, kind)) ++count;
  }
  return count;
}

int Construction::CountConstructions(const GroupData* group) {
  int count = 0;
  for (Construction* building : building_list.All()) {
    if (building->IsCompleted() && HasGroupOrEquivalent(building->data, group)) ++count;
  }
  return count;
}

Construction* Construction::GetNearestUnassigned(const glm::vec3& pos, float range) {
  auto unassigned = [](const Construction& building) {
    return building.IsConstructing() && building.IsUnassigned();
  };
  // The position index is used when there is one; otherwise the whole list is scanned with the
  // same filter, so both ways accept the same sites.
  if (const auto* index = PositionIndex<Construction>::Current())
    return index->Nearest(pos, range, unassigned);
  return NearestIn(
      building_list, pos, range,
      [](const Construction& building) { return building.object().transform().position(); },
      unassigned);
}

}  // namespace Vessaro
