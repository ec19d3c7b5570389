/*
 * Creates, re-creates, grows and removes colonists, tying each to its save record by uid, on top
 * of what PlayerUnit shares with soldiers. Create writes the character and colonist records that
 * Spawn later needs to make the same unit again, and growth makes a successor under the same uid.
 * Names, work and activity are read and written through that record. OnCreate joins the
 * ColonistManager and OnDestroy leaves it, while input waits for OnFirstFrame, when it is settled
 * whether the colonist stays.
 */
#include "units/colonists/colonist.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>

#include "core/audio/the_audio.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/scene_nav.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/save/save_data.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/language.h"
#include "engine/scene/scene.h"
#include "units/actions/actions.h"
#include "units/characters/character.h"
#include "units/characters/unit_activity.h"
#include "units/needs/colonist_attribute.h"
#include "units/works/colonist_manager.h"
#include "units/works/work_basic.h"
#include "units/works/works.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

// Null also when the template's object carries no Colonist component.
Colonist* InstantiateColonist(const Engine::TemplateRef& source, const glm::vec3& pos,
                              const glm::quat& rot, const std::string& id) {
  Engine::SceneObject* made = UnitActivity::Instantiate(source, pos, rot, id);
  return made ? made->GetComponent<Colonist>() : nullptr;
}

// Any language other than zh uses the English name.
bool IsZh() { return Engine::CurrentLanguage() == "zh"; }

using UnitActivity::SavedRotation;

}  // namespace

void Colonist::Describe(Engine::Schema<Colonist>& schema) {
  schema.Base<VessaroObject>()
      .Field("data", &Colonist::data)
      .Field("skin", &Colonist::skin)
      .Field("select_audio", &Colonist::select_audio)
      .Field("order_move_audio", &Colonist::order_move_audio)
      .Field("order_target_audio", &Colonist::order_target_audio);
}

// Creation and lookup.

Colonist* Colonist::Create(ColonistData* data, const glm::vec3& pos) {
  if (!data) return nullptr;
  glm::quat rot(1, 0, 0, 0);
  // The template's own rotation is kept, with no rotation as the fallback when the prototype is
  // not available.
  if (Engine::SceneObject* proto = data->template_.Get()) rot = proto->transform().rotation();
  return Create(data, pos, rot);
}

Colonist* Colonist::Create(ColonistData* data, const glm::vec3& pos, const glm::quat& rot) {
  if (!data) return nullptr;
  return Create(data, data->GetRandomSkin(), pos, rot);
}

Colonist* Colonist::Create(ColonistData* data, ColonistSkinData* skin, const glm::vec3& pos,
                           const glm::quat& rot) {
  if (!data) return nullptr;
  // The id is made before the object, because the object's UniqueID and both save records must
  // carry the same one.
  const std::string id = UniqueID::GenerateRuntimeUID();
  Colonist* made = InstantiateColonist(data->GetTemplate(skin), pos, rot, id);
  if (!made) return nullptr;
  made->data = data;
  made->skin = skin;
  // Must be set before the first frame: the record below is marked spawned, and OnFirstFrame
  // destroys a colonist with such a record unless this flag is set.
  made->placed_by_game = true;
  if (SaveData* save = SaveData::Get()) {
    const std::string scene = SceneNav::GetCurrentScene();
    // Spawn refuses a colonist without a character record, so the pose is stored along with the
    // colonist's own record. The rotation is not written here.
    SaveCharacterData& pose = save->GetCharacter(id);
    pose.scene = scene;
    pose.pos = Vector3Data(pos);
    SaveColonistData& record = save->GetColonist(id);
    record.id = data->id;
    // It stands at its walk target until its first record update.
    record.tpos = Vector3Data(pos);
    record.scene = scene;
    record.spawned = true;
    record.skin = ColonistData::GetSkinID(skin);
    BilingualName name = data->GetRandomUniqueName(skin, true);
    record.nameZh = name["zh"];
    record.nameEn = name["en"];
  }
  return made;
}

Colonist* Colonist::Create(CraftGroupData* group, const glm::vec3& pos, const glm::quat& rot) {
  if (!group) return nullptr;
  // The cast gives null when the group draws something other than a colonist, and Create then
  // returns null.
  return Create(dynamic_cast<ColonistData*>(group->GetRandomData()), pos, rot);
}

Colonist* Colonist::Spawn(std::string_view id, const SaveColonistData& record) {
  SaveData* save = SaveData::Get();
  if (!save) return nullptr;
  ColonistData* kind = ColonistData::Get(record.id.value_or(""));
  // The position lives in the character record, so a colonist record alone is not enough to place
  // the unit.
  if (!kind || !save->HasCharacter(id)) return nullptr;
  // A colonist saved in another scene, or with no scene recorded, is not made here.
  if (!record.scene || *record.scene != SceneNav::GetCurrentScene()) return nullptr;
  const SaveCharacterData& pose = save->GetCharacter(id);
  ColonistSkinData* look = ColonistSkinData::Get(record.skin.value_or(""));
  Colonist* made = InstantiateColonist(kind->GetTemplate(look), pose.pos.ToVector(),
                                       SavedRotation(pose.rot), std::string(id));
  if (!made) return nullptr;
  made->data = kind;
  // Keeps OnFirstFrame from taking this colonist for the scene's placed one and destroying it.
  made->placed_by_game = true;
  return made;
}

int Colonist::CountWorkingOn(const Interactable* target) {
  ColonistManager* manager = ColonistManager::Get();
  return manager ? manager->CountWorkingOn(target) : 0;
}

// State.

SaveColonistData& Colonist::SData() const {
  static SaveColonistData detached;
  SaveData* save = SaveData::Get();
  const std::string_view id = uid ? std::string_view(uid->uid) : std::string_view();
  // Once its death has taken the record out of the save, a colonist lying there until it is
  // removed reads and writes a loose one: its needs and work must not put an empty record back.
  if (!save || (character && character->IsDead() && !save->HasColonist(id))) {
    // The loose record is shared by all colonists and cleared on each call, so nothing written to
    // it lasts until the next call.
    detached = SaveColonistData();
    return detached;
  }
  return save->GetColonist(id, record_cache);
}

std::string Colonist::GetName() const {
  const SaveColonistData& record = SData();
  return IsZh() ? record.nameZh.value_or("") : record.nameEn.value_or("");
}

// Changes only the name in the current language; the other one stays as it was.
void Colonist::Rename(const std::string& name) {
  SaveColonistData& record = SData();
  if (IsZh()) {
    record.nameZh = name;
  } else {
    record.nameEn = name;
  }
}

// Player commands.

glm::vec3 Colonist::GetFormationPos(const glm::vec3& pos) const {
  const int index = GetSelectionIndex();
  if (GetSelectionCount() < 2) return pos;
  const glm::vec3 centre = GetCentralPos();
  // Units stand in two columns facing the direction of travel, 2 to each side of the click, with
  // rows 4 apart going backwards. With the centre at the origin and a click at (0, 0, 10), indices
  // 0 and 1 go to x = 2 and x = -2 at z = 10, and indices 2 and 3 to the same x at z = 6.
  glm::vec3 dir(pos.x - centre.x, 0, pos.z - centre.z);
  const float length = glm::length(dir);
  // A click on the group's centre gives no direction; dir is then zero and every unit gets the
  // clicked point itself.
  dir = length > 0.00001f ? dir / length : glm::vec3(0);
  const float side = (index % 2 != 0) ? 1.0f : -1.0f;
  const int row = index / 2;
  return pos + side * 2.0f * glm::vec3(-dir.z, 0, dir.x) - 4.0f * static_cast<float>(row) * dir;
}

// Consumables.

void Colonist::UseItem(Inventory* from, const ItemData* item, bool auto_eat) {
  // A meal taken by itself feeds: the item's health goes to Hunger instead.
  UseOne(from, item, auto_eat ? AttributeType::Hunger : AttributeType::Health);
}

void Colonist::UseItem(Inventory* from, const GroupData* group) {
  if (!from) return;
  // The player's own use passes false, so the item's health goes to Health and not to Hunger.
  if (auto held = from->GetItem(ItemType::Consumable, group)) UseItem(from, held->item, false);
}

void Colonist::UseItem(Inventory* from, const GroupData* group, AttributeType attribute,
                       bool auto_eat) {
  if (!from) return;
  if (auto held = from->GetItem(ItemType::Consumable, group, attribute))
    UseItem(from, held->item, auto_eat);
}

void Colonist::Kill() {
  const std::string id = UID();
  VessaroObject::Kill();
  // The death handlers still read the record; it goes once they have run.
  if (character) character->Kill();
  // From here on SData gives this dead colonist the loose record.
  if (SaveData* save = SaveData::Get()) save->RemoveColonist(id);
}

// Life.

void Colonist::OnCreate() {
  PlayerUnit::OnCreate();
  if (ColonistManager* manager = ColonistManager::Get()) manager->RegisterColonist(this);
}

void Colonist::OnFirstFrame() {
  // A colonist placed by the scene's author that has grown is re-created from its record; the
  // placed one gives way to it.
  if (!placed_by_game) {
    SaveData* save = SaveData::Get();
    const std::string id = UID();
    // The placed colonist and the re-created one share a uid and therefore a record, so only
    // placed_by_game tells which of them should go.
    if (save && !id.empty() && save->HasColonist(id) && save->GetColonist(id).spawned) {
      object().Destroy();
      // Returning here skips BindInput, so the departing colonist never subscribes to clicks.
      return;
    }
  }
  BindInput();
}

void Colonist::OnDestroy() {
  PlayerUnit::OnDestroy();
  if (ColonistManager* manager = ColonistManager::instance.Get()) manager->UnregisterColonist(this);
}

void Colonist::UpdateGrowth(float frame_time) {
  // A true result also means that both the kind and the skin have something to grow into, so the
  // lists below are not empty.
  if (!AdvanceGrowth(frame_time)) return;
  Engine::Random& random = Engine::Random::Shared();
  ColonistData* next_kind = data->grow_to[random.Range(0, static_cast<int>(data->grow_to.size()))];
  ColonistSkinData* next_skin =
      skin->grow_to[random.Range(0, static_cast<int>(skin->grow_to.size()))];
  // Leaving here keeps the colonist and its record as they are, since growth is reset only in
  // HandOverGrowth.
  if (!next_kind || !next_skin) return;
  const Engine::Transform& here = object().transform();
  // The successor takes this colonist's place, rotation and uid, and so finds the same record in
  // the save.
  Colonist* made =
      InstantiateColonist(next_skin->skin_template, here.position(), here.rotation(), UID());
  // The old colonist is destroyed only if the new one was made.
  if (made) HandOverGrowth(*made, next_kind, next_skin, next_skin->id);
}

void Colonist::AfterNew() {
  SaveColonistData& record = SData();
  // A record with both names is already filled in and is left alone, such as one written by
  // Create. If either name is missing or empty, both are drawn again.
  if (record.nameZh && !record.nameZh->empty() && record.nameEn && !record.nameEn->empty()) return;
  record.skin = ColonistData::GetSkinID(skin);
  if (skin) {
    BilingualName name = skin->GetRandomUniqueName(true);
    record.nameZh = name["zh"];
    record.nameEn = name["en"];
  }
  record.scene = SceneNav::GetCurrentScene();
}

void Colonist::AfterLoad() {
  SaveData* save = SaveData::Get();
  const std::string id = UID();
  // Checked first because asking the save for a missing colonist could add an empty record.
  if (!save || !save->HasColonist(id)) return;
  ResumeActions(save->GetColonist(id));
}

// Resumes one thing only, in the order work, action, walk. A colonist saved with both a work and
// an action gets the work back, and the action is not restored separately.
void Colonist::ResumeActions(const SaveColonistData& record) {
  if (!record.scene || *record.scene != SceneNav::GetCurrentScene() || !character) return;
  const std::string work_id = record.work.value_or("");
  const std::string action_id = record.action.value_or("");
  if (!work_id.empty()) {
    Engine::Log::Info("work {}", record.nameZh.value_or(""));
    WorkBasic* work = WorkBasic::Get(work_id);
    // A work id that is no longer known ends the resume; the saved action and walk target are not
    // tried instead.
    if (!work) return;
    // The target is chosen afresh from where the colonist stands; the saved target id is used only
    // for actions.
    StartWork(work, work->FindBestTarget(object().transform().position()));
    WorkHarvest* harvest = WorkBasic::Get<WorkHarvest>();
    if (harvest && harvest->id == work_id) FixBagGatherWork();
    return;
  }
  if (!action_id.empty()) {
    Order(ActionBasic::Get(action_id), UnitActivity::SavedTarget(record));
    return;
  }
  UnitActivity::ResumeWalk(record, *character);
}

// Settles a colonist whose harvest work has just been restarted: a full bag goes to a near
// storage, otherwise the current action and movement stop. The work itself is not ended here.
// Needs character to be set, which ResumeActions has checked.
void Colonist::FixBagGatherWork() {
  Engine::Log::Info("fix {}", SData().nameZh.value_or(""));
  ActionGather* gather = ActionBasic::Get<ActionGather>();
  const float reach = gather ? gather->storage_dist : 0.0f;
  // Without a gather action there is no reach to search within, so no storage is looked for and
  // the colonist is just stopped.
  Storage* storage =
      gather ? Storage::GetNearestActive(object().transform().position(), reach) : nullptr;
  Inventory* bag = inventory.Get();
  ActionStore* store = ActionBasic::Get<ActionStore>();
  // A bag counts as full from cargo_max on: with a limit of 10, 10 items are sent to storage and 9
  // are not.
  if (storage && bag && store && bag->CountItems() >= bag->cargo_max) {
    character->CancelOrders();
    character->ExecuteOrder(store, storage->GetInteractable(), false);
    return;
  }
  character->StopAction();
  character->StopMove();
}

}  // namespace Vessaro
