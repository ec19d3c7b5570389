/*
 * Runs a workshop's production: progress grows from game time and from workers, and a full bar
 * pays the cost and yields the product. OnUpdate adds the automatic share and is where a finished
 * batch is detected; AddWorkerProgress only adds to the same progress value. CanProduce guards
 * both paths, so progress stands still, but is kept, while the stock, requirements or housing fall
 * short. Selection and progress are mirrored into the UniqueID store and read back on the first
 * frame.
 */
#include "world/workshops/factory.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "world/objects/position_index.h"
#include "world/workshops/craft_cost.h"
#include "world/workshops/economy_links.h"
#include "world/workshops/workable.h"

namespace Vessaro {

// The current selection and progress are not described as fields; they are restored from the
// UniqueID store instead.
void Factory::Describe(Engine::Schema<Factory>& schema) {
  schema.Field("worker_work_speed", &Factory::worker_work_speed)
      .Field("auto_work_speed", &Factory::auto_work_speed)
      .Field("item_quantity", &Factory::item_quantity)
      .Field("default_item", &Factory::default_item)
      .Field("items", &Factory::items)
      .Operation("SelectItem", &Factory::SelectItem)
      .Operation("UnselectItem", &Factory::UnselectItem);
}

void Factory::OnCreate() {
  workable = object().GetComponent<Workable>();
  uid = object().GetComponent<UniqueID>();
}

// The default is set first and then overridden by a saved choice, so a workshop without a saved
// selection starts on its default.
void Factory::OnFirstFrame() {
  selected_item = default_item;
  if (uid && uid->HasString(kSelectionKey)) {
    // A saved "" means the player chose nothing, which stays so; a product whose definition is
    // no longer loaded leaves the default.
    const std::string saved = uid->GetString(kSelectionKey);
    if (saved.empty()) {
      selected_item = nullptr;
    } else if (CraftData* product = FindSavedProduct(saved)) {
      selected_item = product;
    }
  }
  // Progress is assigned directly because SetProgress would only write the same value back. It
  // comes after the selection, whose restoring does not reset it.
  if (uid && uid->HasFloat(kProgressKey)) progress = uid->GetFloat(kProgressKey);
}

// Searches the workshop's own list, then its default, and only then all definitions by id. The
// order decides which definition wins when two share an id.
CraftData* Factory::FindSavedProduct(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (CraftData* product : items) {
    if (product && product->id == id) return product;
  }
  if (default_item && default_item->id == id) return default_item;
  return CraftData::Get(id);
}

void Factory::OnUpdate(float frame_time) {
  TheGame* game = TheGame::Get();
  if (!game || game->IsPaused()) return;
  if (selected_item && CanProduce()) {
    // With game speed 0.5, auto speed 2 and a frame of 0.02 seconds, this adds 0.02.
    SetProgress(progress + game->GetGameTimeSpeed() * auto_work_speed * frame_time);
    // Work added by colonists is completed here too, even when auto_work_speed is 0. Whatever
    // exceeds the maximum is dropped, since CompleteWork restarts from 0.
    if (progress >= GetProgressMax()) CompleteWork();
  }
  SaveSelection();
}

void Factory::SaveSelection() {
  if (uid) uid->SetString(kSelectionKey, selected_item ? selected_item->id : "");
}

// Choosing an item restarts the work, even if it is the one already selected.
void Factory::SelectItem(CraftData* item) {
  selected_item = item;
  SetProgress(0);
  SaveSelection();
}

void Factory::UnselectItem() {
  selected_item = nullptr;
  SetProgress(0);
  SaveSelection();
}

// Changes of progress during play go through here so that the stored value stays equal to the
// field.
void Factory::SetProgress(float value) {
  progress = value;
  if (uid) uid->SetFloat(kProgressKey, progress);
}

void Factory::AddWorkerProgress(float speed) {
  // A worker's effort is lost, not saved up, in a frame in which the workshop cannot produce.
  if (!CanProduce()) return;
  SetProgress(progress + worker_work_speed * speed * world().frame_time());
}

float Factory::GetProductionSpeed(float work_speed) const {
  if (!selected_item) return 0;
  return worker_work_speed * work_speed * static_cast<float>(item_quantity) /
         std::max(selected_item->craft_duration, 0.01f);
}

// The bar covers the whole batch: a duration of 4 with a quantity of 3 needs 12. Without a
// selection it is 0, so OnUpdate tests the selection before comparing.
float Factory::GetProgressMax() const {
  if (!selected_item) return 0;
  return selected_item->craft_duration * static_cast<float>(item_quantity);
}

bool Factory::IsValid() const {
  const auto& built = EconomyLinks::Get().is_built;
  // An unset hook counts as built.
  return !built || built(object());
}

bool Factory::IsAlive() const { return object().activeInHierarchy(); }

// The stock must cover the entire batch, not one piece. The selection is tested before it is
// dereferenced, so the order of these conditions matters.
bool Factory::CanProduce() const {
  return IsValid() && selected_item && HasCraftCostTimes(*selected_item, item_quantity) &&
         selected_item->HasRequirements() && !IsPopCap();
}

bool Factory::IsPopCap() const {
  // A dynamic_cast of a null selection gives null, so an empty workshop is never capped. Goods and
  // soldiers are not held back by housing here.
  const bool grows_population = dynamic_cast<const ColonistData*>(selected_item) ||
                                dynamic_cast<const CraftGroupData*>(selected_item);
  if (!grows_population) return false;
  const auto& capped = EconomyLinks::Get().is_population_capped;
  return capped && capped();
}

// Does not check the stock itself; OnUpdate calls it only after CanProduce has passed in the same
// frame.
void Factory::CompleteWork() {
  if (!selected_item) return;
  // The reference keeps payment and yield on the same product, even if the selection were changed
  // by something those calls trigger.
  CraftData& product = *selected_item;
  SetProgress(0);
  PayCraftCostTimes(product, item_quantity);
  Yield(product);
}

void Factory::Yield(CraftData& product) {
  const EconomyLinks& links = EconomyLinks::Get();
  auto add = [&](const ItemData& item) {
    if (links.add_to_inventory) links.add_to_inventory(object(), item, item_quantity);
  };
  // Each kind is tested on its own: a consumable is an item as well, and is added twice.
  if (auto* consumable = dynamic_cast<ItemUseData*>(&product)) add(*consumable);
  if (auto* item = dynamic_cast<ItemData*>(&product)) add(*item);
  const bool creates_one = dynamic_cast<CraftGroupData*>(&product) ||
                           dynamic_cast<ColonistData*>(&product) ||
                           dynamic_cast<SoldierData*>(&product) || dynamic_cast<NPCData*>(&product);
  // Such a product is created once per batch, whatever item_quantity is.
  if (creates_one && links.create) links.create(product, GetSpawnPos(), GetSpawnRot());
}

glm::vec3 Factory::GetSpawnPos() const {
  const Engine::Transform& transform = object().transform();
  const auto& use_range = EconomyLinks::Get().use_range;
  // With a use range of 3 the centre lies 4 units behind the workshop. The scatter has a radius
  // below or about 1 and is horizontal, so it adds no height.
  const float behind = (use_range ? use_range(object()) : 0) + 1;
  Engine::Random& random = Engine::Random::Shared();
  const float r = random.Range(0.0f, 1.0f);
  const float a = glm::radians(random.Range(0.0f, 360.0f));
  return transform.position() - transform.forward() * behind +
         glm::vec3(r * std::cos(a), 0, r * std::sin(a));
}

// A half turn about the vertical axis, independent of how the workshop is turned.
glm::quat Factory::GetSpawnRot() const { return glm::quat(glm::vec3(0, glm::pi<float>(), 0)); }

Factory* Factory::GetNearestUnassigned(const glm::vec3& pos, float range) {
  auto unassigned = [](const Factory& factory) {
    return factory.CanProduce() && factory.workable && factory.workable->CanBeAssigned();
  };
  // When a position index exists it answers with the same test; the scan below is the fallback.
  if (const auto* index = PositionIndex<Factory>::Current())
    return index->Nearest(pos, range, unassigned);
  Factory* nearest = nullptr;
  for (Factory* factory : factory_list.All()) {
    // Distance first: it is cheap, and only a nearer workshop needs the other tests.
    const float distance = glm::distance(pos, factory->object().transform().position());
    if (!(distance < range) || !unassigned(*factory)) continue;
    // Shrinking the range makes each later workshop beat the best so far, and on equal distance
    // the earlier one stays.
    range = distance;
    nearest = factory;
  }
  return nearest;
}

}  // namespace Vessaro
