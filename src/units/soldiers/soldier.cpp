#include "units/soldiers/soldier.h"

#include <algorithm>
#include <cmath>

#include "core/definitions/construction_data.h"
#include "core/definitions/data_tool.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/scene_nav.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/characters/unit_activity.h"
#include "units/soldiers/barrack.h"
#include "units/soldiers/soldier_attribute.h"
#include "units/soldiers/soldier_manager.h"
#include "units/works/work_basic.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

constexpr float kRowGap = 4;

/// Sets the kind, look and id of a freshly built, still inactive soldier and wakes it.
Soldier* Wake(Engine::SceneObject* made, SoldierData* kind, SoldierSkinData* look,
              const std::string& id) {
  if (!made) return nullptr;
  Soldier* soldier = made->GetComponent<Soldier>();
  if (!soldier) {
    made->Destroy();
    return nullptr;
  }
  soldier->data = kind;
  soldier->skin = look;
  if (auto* unique = made->GetComponent<UniqueID>()) unique->uid = id;
  made->SetActive(true);
  return soldier;
}

/// The army stock gains (or loses) one unit of the kind's soldier item, when both exist.
void CountInArmy(const SoldierData* kind, int quantity) {
  BarrackInventory* army = BarrackInventory::GetGlobal();
  ItemData* item = DataTool::SoldierDataReflectItemDataById(kind, ItemData::GetAll());
  if (army && item) army->AddItem(item, quantity);
}

}  // namespace

void Soldier::Describe(Engine::Schema<Soldier>& schema) {
  schema.Base<VessaroObject>()
      .Field("data", &Soldier::data)
      .Field("skin", &Soldier::skin)
      .Field("select_audio", &Soldier::select_audio)
      .Field("order_move_audio", &Soldier::order_move_audio)
      .Field("order_target_audio", &Soldier::order_target_audio)
      .Operation("DestroySodlier", &Soldier::DestroySodlier);
}

// Creation.

Soldier* Soldier::Create(SoldierData* kind, SoldierSkinData* look, const glm::vec3& pos,
                         const glm::quat& rot) {
  if (!kind) return nullptr;
  Engine::SceneObject* made = kind->InstantiateSoldier(look, pos, rot);
  if (!made) return nullptr;
  const std::string id = UniqueID::GenerateRuntimeUID();
  if (SaveData* save = SaveData::Get()) {
    const std::string scene = SceneNav::GetCurrentScene();
    SaveCharacterData& pose = save->GetCharacter(id);
    pose.scene = scene;
    pose.pos = Vector3Data(pos);
    SaveSoldierData& record = save->GetSoldier(id);
    record.id = kind->id;
    // It stands at its walk target until its first record update.
    record.tpos = Vector3Data(pos);
    record.scene = scene;
    record.spawned = true;
    record.skin = SoldierData::GetSkinID(look);
    record.name = kind->GetRandomUniqueName(look);
  }
  Soldier* soldier = Wake(made, kind, look, id);
  if (soldier) soldier->placed_by_game = true;
  return soldier;
}

Soldier* Soldier::Create(SoldierData* kind, const glm::vec3& pos, const glm::quat& rot) {
  if (!kind) return nullptr;
  return Create(kind, kind->GetRandomSkin(), pos, rot);
}

Soldier* Soldier::Create(SoldierData* kind, const glm::vec3& pos) {
  if (!kind) return nullptr;
  CountInArmy(kind, 1);
  glm::quat rot(1, 0, 0, 0);
  if (Engine::SceneObject* proto = kind->template_.Get()) rot = proto->transform().rotation();
  return Create(kind, pos, rot);
}

Soldier* Soldier::Create(ItemData* item, const glm::vec3& pos, const glm::quat& rot) {
  return Create(DataTool::ItemDataReflectSoldierDataById(item, SoldierData::GetAll()), pos, rot);
}

Soldier* Soldier::Create(CraftGroupData* group, const glm::vec3& pos, const glm::quat& rot) {
  if (!group) return nullptr;
  return Create(dynamic_cast<SoldierData*>(group->GetRandomData()), pos, rot);
}

Soldier* Soldier::Spawn(std::string_view id, const SaveSoldierData& record) {
  SaveData* save = SaveData::Get();
  if (!save) return nullptr;
  SoldierData* kind = SoldierData::Get(record.id.value_or(""));
  if (!kind || !save->HasCharacter(id)) return nullptr;
  if (!record.scene || *record.scene != SceneNav::GetCurrentScene()) return nullptr;
  const SaveCharacterData& pose = save->GetCharacter(id);
  SoldierSkinData* look = SoldierSkinData::Get(record.skin.value_or(""));
  Engine::SceneObject* made =
      kind->InstantiateSoldier(look, pose.pos.ToVector(), UnitActivity::SavedRotation(pose.rot));
  Soldier* soldier = Wake(made, kind, look, std::string(id));
  if (soldier) soldier->placed_by_game = true;
  return soldier;
}

// Registry.

int Soldier::CountWorkingOn(const Interactable* target) {
  SoldierManager* manager = SoldierManager::Get();
  return manager ? manager->CountWorkingOn(target) : 0;
}

// State.

SaveSoldierData& Soldier::SData() const {
  static SaveSoldierData detached;
  SaveData* save = SaveData::Get();
  const std::string_view id = uid ? std::string_view(uid->uid) : std::string_view();
  // A soldier that is gone for good (dead or away with the army) never writes a record again.
  const bool gone =
      discharged || (save && character && character->IsDead() && !save->HasSoldier(id));
  if (!save || gone) {
    detached = SaveSoldierData();
    return detached;
  }
  return save->GetSoldier(id, record_cache);
}

std::string Soldier::GetName() const { return SData().name.value_or(""); }
void Soldier::Rename(const std::string& name) { SData().name = name; }

VessaroData* Soldier::GetData() const { return data; }

// Player commands.

glm::vec3 Soldier::GetFormationPos(const glm::vec3& pos) const {
  const int n = GetSelectionCount();
  if (n < 2) return pos;
  const int k = static_cast<int>(std::lround(std::sqrt(static_cast<float>(n))));
  const glm::vec3 centre = GetCentralPos();
  glm::vec3 forward(pos.x - centre.x, 0, pos.z - centre.z);
  const float length = glm::length(forward);
  forward = length > 0.00001f ? forward / length : glm::vec3(0);
  const glm::vec3 side(-forward.z, 0, forward.x);
  const int index = GetSelectionIndex();
  const int row = index / k;
  const int col = index % k;
  const int h = k / 2;
  float offset = 0;
  if (k % 2 != 0) {
    // Column 0 on the centre line, the next h columns to one side, the rest to the other.
    offset = col <= h ? -kRowGap * static_cast<float>(col) : kRowGap * static_cast<float>(col - h);
  } else {
    // The two middle columns stand 2 either side of the centre line; the columns beyond them
    // keep stepping out 4 apart on their own side.
    offset = col < h ? -2 - kRowGap * static_cast<float>(h - 1 - col)
                     : 2 + kRowGap * static_cast<float>(col - h);
  }
  return pos - forward * kRowGap * static_cast<float>(row) + side * offset;
}

// Consumables.

void Soldier::UseItem(Inventory* from, const ItemData* item) {
  UseOne(from, item, AttributeType::Health);
}

void Soldier::UseItem(Inventory* from, const GroupData* group) {
  if (!from) return;
  if (auto held = from->GetItem(ItemType::Consumable, group)) UseItem(from, held->item);
}

void Soldier::UseItem(Inventory* from, const GroupData* group, AttributeType attribute) {
  if (!from) return;
  if (auto held = from->GetItem(ItemType::Consumable, group, attribute)) UseItem(from, held->item);
}

// Removal.

void Soldier::Kill() {
  const std::string id = UID();
  VessaroObject::Kill();
  // The death handlers still read the record; it goes once they have run.
  if (character) character->Kill();
  if (SaveData* save = SaveData::Get()) save->RemoveSoldier(id);
}

void Soldier::DestroySodlier() {
  Engine::Log::Info("DestroySoldier");
  SData().SetAttributeValue(AttributeType::Health, 0, 100);
}

void Soldier::Discharge() {
  counted = false;
  discharged = true;
  if (SaveData* save = SaveData::Get()) {
    const std::string id = UID();
    save->RemoveSoldier(id);
    save->RemoveCharacter(id);
  }
}

// Life.

void Soldier::OnCreate() {
  PlayerUnit::OnCreate();
  if (SoldierManager* manager = SoldierManager::Get()) manager->RegisterSoldier(this);
}

void Soldier::OnFirstFrame() {
  if (!placed_by_game) {
    // A soldier placed by the scene's author that has grown is re-created from its record, and
    // one that died stays gone; the placed one gives way without touching the army stock.
    SaveData* save = SaveData::Get();
    const std::string id = UID();
    const bool replaced =
        save && !id.empty() && save->HasSoldier(id) && save->GetSoldier(id).spawned;
    if (replaced || (save && !id.empty() && save->IsObjectRemoved(id))) {
      counted = false;
      object().Destroy();
      return;
    }
  }
  counted = true;
  BindInput();
}

void Soldier::OnDestroy() {
  PlayerUnit::OnDestroy();
  // A scene's teardown sends nobody away: the army stock keeps its units.
  if (SoldierManager* manager = SoldierManager::instance.Get())
    manager->UnregisterSoldier(this, counted && !IsSceneTeardown());
}

void Soldier::UpdateGrowth(float frame_time) {
  if (!AdvanceGrowth(frame_time)) return;
  Engine::Random& random = Engine::Random::Shared();
  SoldierData* next_kind = data->grow_to[random.Range(0, static_cast<int>(data->grow_to.size()))];
  SoldierSkinData* next_skin =
      skin->grow_to[random.Range(0, static_cast<int>(skin->grow_to.size()))];
  if (!next_kind) return;
  const Engine::Transform& here = object().transform();
  Engine::SceneObject* made =
      next_kind->InstantiateSoldier(next_skin, here.position(), here.rotation());
  Soldier* grown_up = Wake(made, next_kind, next_skin, UID());
  if (!grown_up) return;
  // The army stock swaps the unit: the new kind gains one here, the old one loses its unit when
  // this object goes.
  CountInArmy(next_kind, 1);
  HandOverGrowth(*grown_up, next_kind, next_skin, SoldierData::GetSkinID(next_skin));
}

void Soldier::AfterNew() {
  SaveSoldierData& record = SData();
  if (record.name && !record.name->empty()) return;
  record.skin = SoldierData::GetSkinID(skin);
  if (skin) record.name = skin->GetRandomUniqueName();
  record.scene = SceneNav::GetCurrentScene();
}

void Soldier::AfterLoad() {
  SaveData* save = SaveData::Get();
  const std::string id = UID();
  if (!save || !save->HasSoldier(id)) return;
  ResumeActions(save->GetSoldier(id));
}

void Soldier::ResumeActions(const SaveSoldierData& record) {
  if (!record.scene || *record.scene != SceneNav::GetCurrentScene() || !character) return;
  const std::string work_id = record.work.value_or("");
  if (!work_id.empty()) {
    // A work that no longer exists resumes as nothing.
    if (SoldierWorkBasic* work = SoldierWorkBasic::Get(work_id))
      StartWork(work, work->FindBestTarget(object().transform().position()));
    return;
  }
  const std::string action_id = record.action.value_or("");
  if (!action_id.empty()) {
    Order(ActionBasic::Get(action_id), UnitActivity::SavedTarget(record));
    return;
  }
  UnitActivity::ResumeWalk(record, *character);
}

}  // namespace Vessaro
