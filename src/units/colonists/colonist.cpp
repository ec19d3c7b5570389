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

constexpr float kSlowUpdate = 0.5f;

Colonist* InstantiateColonist(const Engine::TemplateRef& source, const glm::vec3& pos,
                              const glm::quat& rot, const std::string& id) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!source || !content || !world) return nullptr;
  Engine::SceneObject* made = content->Instantiate(source, world->scene(), pos, rot);
  if (!made) return nullptr;
  if (auto* unique = made->GetComponent<UniqueID>()) unique->uid = id;
  return made->GetComponent<Colonist>();
}

bool IsZh() { return Engine::CurrentLanguage() == "zh"; }

using UnitActivity::HoldingShift;
using UnitActivity::PlayOrderSound;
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
  const std::string id = UniqueID::GenerateRuntimeUID();
  Colonist* made = InstantiateColonist(data->GetTemplate(skin), pos, rot, id);
  if (!made) return nullptr;
  made->data = data;
  made->skin = skin;
  made->placed_by_game = true;
  if (SaveData* save = SaveData::Get()) {
    const std::string scene = SceneNav::GetCurrentScene();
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
  return Create(dynamic_cast<ColonistData*>(group->GetRandomData()), pos, rot);
}

Colonist* Colonist::Spawn(std::string_view id, const SaveColonistData& record) {
  SaveData* save = SaveData::Get();
  if (!save) return nullptr;
  ColonistData* kind = ColonistData::Get(record.id.value_or(""));
  if (!kind || !save->HasCharacter(id)) return nullptr;
  if (!record.scene || *record.scene != SceneNav::GetCurrentScene()) return nullptr;
  const SaveCharacterData& pose = save->GetCharacter(id);
  ColonistSkinData* look = ColonistSkinData::Get(record.skin.value_or(""));
  Colonist* made = InstantiateColonist(kind->GetTemplate(look), pose.pos.ToVector(),
                                       SavedRotation(pose.rot), std::string(id));
  if (!made) return nullptr;
  made->data = kind;
  made->placed_by_game = true;
  return made;
}

Colonist* Colonist::Get(const ColonistData* kind) {
  for (Colonist* colonist : colonist_list.All()) {
    if (colonist->data == kind) return colonist;
  }
  return nullptr;
}

std::vector<Colonist*> Colonist::GetAllGroup(const GroupData* group) {
  std::vector<Colonist*> found;
  for (Colonist* colonist : colonist_list.All()) {
    const bool kind_has = colonist->data && colonist->data->HasGroup(group);
    const bool select_has = colonist->select && colonist->select->HasGroup(group);
    if (kind_has || select_has) found.push_back(colonist);
  }
  return found;
}

int Colonist::CountWorkingOn(const Interactable* target) {
  ColonistManager* manager = ColonistManager::Get();
  return manager ? manager->CountWorkingOn(target) : 0;
}

// State.

std::string Colonist::UID() const { return uid ? uid->uid : std::string(); }

SaveColonistData& Colonist::SData() const {
  static SaveColonistData detached;
  SaveData* save = SaveData::Get();
  if (!save) {
    detached = SaveColonistData();
    return detached;
  }
  return save->GetColonist(UID());
}

std::string Colonist::GetName() const {
  const SaveColonistData& record = SData();
  return IsZh() ? record.nameZh.value_or("") : record.nameEn.value_or("");
}

void Colonist::Rename(const std::string& name) {
  SaveColonistData& record = SData();
  if (IsZh()) {
    record.nameZh = name;
  } else {
    record.nameEn = name;
  }
}

Interactable* Colonist::GetWorkTarget() const { return work_target.Get(); }
Selectable* Colonist::GetSelectable() const { return select.Get(); }
Character* Colonist::GetCharacter() const { return character.Get(); }
Inventory* Colonist::GetInventory() const { return inventory.Get(); }
ColonistAttribute* Colonist::GetAttributes() const { return attributes.Get(); }

ActionBasic* Colonist::GetAction() const { return character ? character->GetAction() : nullptr; }
Interactable* Colonist::GetActionTarget() const {
  return character ? character->GetActionTarget() : nullptr;
}
ActionBasic* Colonist::GetCurrentAction() const {
  return character ? character->GetCurrentAction() : nullptr;
}
Interactable* Colonist::GetCurrentActionTarget() const {
  return character ? character->GetCurrentActionTarget() : nullptr;
}
bool Colonist::IsIdle() const { return character && character->IsIdle(); }
bool Colonist::IsAuto() const { return character && character->IsAutoAction(); }
bool Colonist::IsActive() const {
  return character && !character->IsDead() && object().activeInHierarchy();
}
bool Colonist::IsDead() const { return !character || character->IsDead(); }

// Work.

bool Colonist::CanDoWork(WorkBasic* work, Interactable* target) {
  if (!work) return false;
  return SData().IsActionEnabled(work->id) && work->CanDoWork(*this, target);
}

void Colonist::StartWork(WorkBasic* work, Interactable* target) {
  if (!work || !CanDoWork(work, target)) return;
  StopWork();
  current_work = work;
  work_target = target;
  work->StartWork(*this);
  onStartWork.Raise(this, work);
}

void Colonist::StopWork() {
  if (current_work) current_work->StopWork(*this);
  if (character) character->CancelAutoOrders();
  current_work = nullptr;
  work_target = nullptr;
  onStopWork.Raise(this);
}

// Orders.

void Colonist::Order(ActionBasic* action, Interactable* target) {
  StopWork();
  if (character) character->Order(action, target, false);
}
void Colonist::OrderInterupt(ActionBasic* action, Interactable* target) {
  StopWork();
  if (character) character->OrderInterupt(action, target, false);
}
void Colonist::OrderNext(ActionBasic* action, Interactable* target) {
  StopWork();
  if (character) character->OrderNext(action, target, false);
}
void Colonist::AutoOrder(ActionBasic* action, Interactable* target) {
  if (character) character->Order(action, target, true);
}
void Colonist::AutoOrderInterupt(ActionBasic* action, Interactable* target) {
  if (character) character->OrderInterupt(action, target, true);
}
void Colonist::AutoOrderNext(ActionBasic* action, Interactable* target) {
  if (character) character->OrderNext(action, target, true);
}
void Colonist::StopAutoAction() {
  if (character) character->CancelAutoOrders();
}

// Player commands.

void Colonist::Interact(Interactable* target) {
  if (!target || !character) return;
  StopWork();
  ActionBasic* action = character->GetPriorityAction(target);
  if (HoldingShift()) {
    OrderNext(action, target);
  } else {
    Order(action, target);
  }
  target->Target(character.Get());
  PlayOrderSound("order", order_target_audio);
}

void Colonist::MoveTo(const glm::vec3& pos) {
  StopWork();
  const glm::vec3 point = GetFormationPos(pos);
  if (character) {
    if (HoldingShift()) {
      character->OrderMoveToNext(point);
    } else {
      character->CancelOrders();
      character->MoveTo(point);
    }
  }
  PlayOrderSound("order", order_move_audio);
}

glm::vec3 Colonist::GetFormationPos(const glm::vec3& pos) const {
  const int index = GetSelectionIndex();
  if (GetSelectionCount() < 2) return pos;
  const glm::vec3 centre = GetCentralPos();
  glm::vec3 dir(pos.x - centre.x, 0, pos.z - centre.z);
  const float length = glm::length(dir);
  dir = length > 0.00001f ? dir / length : glm::vec3(0);
  const float side = (index % 2 != 0) ? 1.0f : -1.0f;
  const int row = index / 2;
  return pos + side * 2.0f * glm::vec3(-dir.z, 0, dir.x) - 4.0f * static_cast<float>(row) * dir;
}

void Colonist::OnRightClick(const glm::vec3&) {}

void Colonist::OnRClickFloor(const glm::vec3& pos) {
  if (GetSelectionIndex() >= 0) MoveTo(pos);
}

void Colonist::OnRClickSelect(Selectable* selectable, const glm::vec3& pos) {
  if (GetSelectionIndex() < 0) return;
  Interactable* target = selectable ? selectable->GetInteractable() : nullptr;
  if (target && &selectable->object() != &object()) {
    Interact(target);
  } else {
    MoveTo(pos);
  }
}

void Colonist::OnSelect() {
  PlayOrderSound("select", select_audio);
  if (std::find(selected_list.begin(), selected_list.end(), this) == selected_list.end())
    selected_list.push_back(this);
}

void Colonist::OnUnselect() { std::erase(selected_list, this); }

int Colonist::GetSelectionIndex() const {
  auto found = std::find(selected_list.begin(), selected_list.end(), this);
  return found == selected_list.end() ? -1 : static_cast<int>(found - selected_list.begin());
}

glm::vec3 Colonist::GetCentralPos() {
  if (selected_list.empty()) return glm::vec3(0);
  glm::vec3 sum(0);
  for (const Colonist* colonist : selected_list) sum += colonist->object().transform().position();
  return sum / static_cast<float>(selected_list.size());
}

// Consumables.

void Colonist::UseItem(Inventory* from, const ItemData* item, bool auto_eat) {
  if (!from || !item || !from->HasItem(item, 1) || item->Type() != ItemType::Consumable) return;
  from->AddItem(item, -1);
  ColonistAttribute* needs = attributes.Get();
  const auto* use = dynamic_cast<const ItemUseData*>(item);
  if (!needs || !use) return;
  needs->AddAttribute(auto_eat ? AttributeType::Hunger : AttributeType::Health,
                      static_cast<float>(use->health));
  needs->AddAttribute(AttributeType::Energy, static_cast<float>(use->energy));
  needs->AddAttribute(AttributeType::Hunger, static_cast<float>(use->hunger));
  needs->AddAttribute(AttributeType::Thirst, static_cast<float>(use->thirst));
  needs->AddAttribute(AttributeType::Happiness, static_cast<float>(use->happiness));
}

void Colonist::UseItem(Inventory* from, const GroupData* group) {
  if (!from) return;
  if (auto held = from->GetItem(ItemType::Consumable, group)) UseItem(from, held->item, false);
}

void Colonist::UseItem(Inventory* from, const GroupData* group, AttributeType attribute,
                       bool auto_eat) {
  if (!from) return;
  if (auto held = from->GetItem(ItemType::Consumable, group, attribute))
    UseItem(from, held->item, auto_eat);
}

// Bonuses.

float Colonist::GetTechBonus(BonusType type, Interactable* target, CraftData* item) const {
  TechManager* tech = TechManager::Get();
  return tech ? tech->GetTechBonus(type, select.Get(), target ? target->GetSelectable() : nullptr,
                                   item)
              : 0.0f;
}

float Colonist::GetClassBonus(BonusType type, Interactable* target, CraftData* item) const {
  if (!data || type != data->bonus) return 0;
  const bool untargeted = !target && !item;
  Selectable* target_select = target ? target->GetSelectable() : nullptr;
  const bool target_has = target_select && target_select->HasGroup(data->bonus_target);
  const bool item_has = item && item->HasGroup(data->bonus_target);
  return (untargeted || target_has || item_has) ? data->bonus_value : 0.0f;
}

float Colonist::GetLevelBonus(BonusType type, Interactable* target, CraftData* item) const {
  return attributes ? attributes->GetLevelBonus(type, target, item) : 0.0f;
}

void Colonist::Kill() {
  const std::string id = UID();
  VessaroObject::Kill();
  if (SaveData* save = SaveData::Get()) save->RemoveColonist(id);
  if (character) character->Kill();
}

// Life.

void Colonist::OnCreate() {
  VessaroObject::OnCreate();
  colonist_list.Add(this);
  listed = true;
  Engine::SceneObject& self = object();
  select = self.GetComponent<Selectable>();
  character = self.GetComponent<Character>();
  inventory = self.GetComponent<Inventory>();
  attributes = self.GetComponent<ColonistAttribute>();
  uid = self.GetComponent<UniqueID>();
  if (ColonistManager* manager = ColonistManager::Get()) manager->RegisterColonist(this);
}

void Colonist::OnFirstFrame() {
  // A colonist placed by the scene's author that has grown is re-created from its record; the
  // placed one gives way to it.
  if (!placed_by_game) {
    SaveData* save = SaveData::Get();
    const std::string id = UID();
    if (save && !id.empty() && save->HasColonist(id) && save->GetColonist(id).spawned) {
      object().Destroy();
      return;
    }
  }
  if (select) {
    select->onSelect.Subscribe(this, [this] { OnSelect(); });
    select->onUnselect.Subscribe(this, [this] { OnUnselect(); });
  }
  if (TheControls* controls = TheControls::Get()) {
    controls->onRClick.Subscribe(this, [this](glm::vec3 pos) { OnRightClick(pos); });
    controls->onRClickFloor.Subscribe(this, [this](glm::vec3 pos) { OnRClickFloor(pos); });
    controls->onRClickSelect.Subscribe(
        this, [this](Selectable* clicked, glm::vec3 pos) { OnRClickSelect(clicked, pos); });
    controls_bound = controls;
  }
}

void Colonist::OnDestroy() {
  VessaroObject::OnDestroy();
  if (listed) colonist_list.Remove(this);
  listed = false;
  OnUnselect();
  if (ColonistManager* manager = ColonistManager::instance.Get()) manager->UnregisterColonist(this);
  if (TheControls* controls = controls_bound.Get()) {
    controls->onRClick.Unsubscribe(this);
    controls->onRClickFloor.Unsubscribe(this);
    controls->onRClickSelect.Unsubscribe(this);
  }
  if (Selectable* selectable = select.Get()) {
    selectable->onSelect.Unsubscribe(this);
    selectable->onUnselect.Unsubscribe(this);
  }
}

void Colonist::OnUpdate(float frame_time) {
  TheGame* game = TheGame::Get();
  if ((game && game->IsPaused()) || IsDead() || grown) return;
  if (current_work) current_work->UpdateWork(*this);
  UpdateGrowth(frame_time);
  if (grown) return;
  update_timer += frame_time;
  if (update_timer > kSlowUpdate) {
    update_timer = 0;
    SlowUpdate();
  }
}

void Colonist::SlowUpdate() {
  UnitActivity::WriteActivity(SData(), character.Get(),
                              current_work ? std::string_view(current_work->id) : "");
}

void Colonist::UpdateGrowth(float frame_time) {
  if (!data || !skin || data->grow_to.empty() || skin->grow_to.empty()) return;
  TheGame* game = TheGame::Get();
  const float speed = game ? game->game_speed_per_sec : 0.0f;
  SaveColonistData& record = SData();
  record.growth += speed * frame_time;
  if (record.growth <= data->grow_time) return;

  Engine::Random& random = Engine::Random::Shared();
  ColonistData* next_kind = data->grow_to[random.Range(0, static_cast<int>(data->grow_to.size()))];
  ColonistSkinData* next_skin =
      skin->grow_to[random.Range(0, static_cast<int>(skin->grow_to.size()))];
  if (!next_kind || !next_skin) return;
  const Engine::Transform& here = object().transform();
  Colonist* made =
      InstantiateColonist(next_skin->skin_template, here.position(), here.rotation(), UID());
  if (!made) return;
  made->data = next_kind;
  made->skin = next_skin;
  made->placed_by_game = true;
  record.growth = 0;
  record.id = next_kind->id;
  record.skin = next_skin->id;
  record.spawned = true;
  grown = true;
  StopWork();
  object().Destroy();
}

void Colonist::AfterNew() {
  SaveColonistData& record = SData();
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
  if (!save || !save->HasColonist(id)) return;
  ResumeActions(save->GetColonist(id));
}

void Colonist::ResumeActions(const SaveColonistData& record) {
  if (!record.scene || *record.scene != SceneNav::GetCurrentScene() || !character) return;
  const std::string work_id = record.work.value_or("");
  const std::string action_id = record.action.value_or("");
  if (!work_id.empty()) {
    Engine::Log::Info("work {}", record.nameZh.value_or(""));
    WorkBasic* work = WorkBasic::Get(work_id);
    if (!work) return;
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

void Colonist::FixBagGatherWork() {
  Engine::Log::Info("fix {}", SData().nameZh.value_or(""));
  ActionGather* gather = ActionBasic::Get<ActionGather>();
  const float reach = gather ? gather->storage_dist : 0.0f;
  Storage* storage =
      gather ? Storage::GetNearestActive(object().transform().position(), reach) : nullptr;
  Inventory* bag = inventory.Get();
  ActionStore* store = ActionBasic::Get<ActionStore>();
  if (storage && bag && store && bag->CountItems() >= bag->cargo_max) {
    character->CancelOrders();
    character->ExecuteOrder(store, storage->GetInteractable(), false);
    return;
  }
  character->StopAction();
  character->StopMove();
}

}  // namespace Vessaro
