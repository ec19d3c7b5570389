/*
 * Shows what a harvest zone holds and lets the player set its priority item, change its worker
 * quota or remove it. Show binds the zone and calls RefreshPanel, which rebuilds the slots and
 * remembers the zone's count; OnUpdate compares that count with the present one and refreshes when
 * they differ. A change that leaves the count alone, such as a new priority, needs a refresh of
 * its own.
 */
#include "ui/zone/zone_panel.h"

#include <algorithm>

#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "ui/widgets/craft_slot.h"
#include "ui/widgets/small_widgets.h"
#include "units/colonists/colonist.h"
#include "world/resources/gatherable.h"
#include "world/selection/selectable.h"
#include "world/workshops/workable.h"
#include "world/zones/zone.h"

namespace Vessaro {

namespace {

// Keeps the order in which the kinds are first met, which decides the slot an item gets; a null
// item is dropped.
void AddOnce(std::vector<ItemData*>& kinds, ItemData* item) {
  if (item && std::find(kinds.begin(), kinds.end(), item) == kinds.end()) kinds.push_back(item);
}

}  // namespace

void ZonePanel::Describe(Engine::Schema<ZonePanel>& schema) {
  schema.Base<SelectPanel>()
      .Field("workers_select", &ZonePanel::workers_select)
      .Field("slots", &ZonePanel::slots)
      .Operation("OnClickRemove", &ZonePanel::OnClickRemove);
}

void ZonePanel::OnCreate() {
  SelectPanel::OnCreate();
  instance = this;
}

void ZonePanel::OnFirstFrame() {
  SelectPanel::OnFirstFrame();
  for (const auto& slot : slots) {
    if (slot) slot->onClick.Subscribe(this, [this](UISlot* clicked) { OnClickSlot(clicked); });
  }
  if (workers_select)
    workers_select->onChange.Subscribe(this, [this](int value) { OnChangeWorkers(value); });
}

bool ZonePanel::IsShowable(Selectable* shown) {
  return shown && shown->object().GetComponent<Zone>();
}

void ZonePanel::Show(bool instant) {
  SelectPanel::Show(instant);
  Selectable* shown = select.Get();
  zone = shown ? shown->object().GetComponent<Zone>() : nullptr;
  RefreshPanel();
}

void ZonePanel::OnUpdate(float frame_time) {
  SelectPanel::OnUpdate(frame_time);
  const Zone* shown = zone.Get();
  if (visible && shown && shown->CountAllInZone() != zone_count) RefreshPanel();
}

std::vector<ItemData*> ZonePanel::ItemKinds(const Zone& shown) {
  std::vector<ItemData*> kinds;
  for (const auto& node : shown.gatherables_in_zone) {
    if (node) AddOnce(kinds, node->GetItem());
  }
  for (const Zone::ItemStack& stack : shown.items_in_zone) {
    // A stack whose object is gone is passed over. The cast is needed because the list hands out
    // mutable definitions.
    if (stack.object) AddOnce(kinds, const_cast<ItemData*>(stack.item));
  }
  return kinds;
}

void ZonePanel::RefreshPanel() {
  const Zone* shown = zone.Get();
  if (!shown) return;
  // Stored with the redraw, so OnUpdate stays quiet until the count moves: drawn at 12, the slots
  // are rebuilt once it is anything else.
  zone_count = shown->CountAllInZone();
  if (IntSelector* selector = workers_select.Get(); selector && shown->workable) {
    selector->value_max = shown->workable->workers_max;
    selector->SetValue(shown->workable->workers);
  }
  for (const auto& slot : slots) {
    if (slot) slot->Hide();
  }
  std::size_t next = 0;
  for (ItemData* item : ItemKinds(*shown)) {
    // Resource nodes lead the list, so the loose stacks' kinds are the first to drop out when
    // slots run short.
    if (next >= slots.size()) break;
    CraftSlot* slot = slots[next++].Get();
    if (!slot) continue;
    slot->SetSlot(item, 0);
    slot->SetHighlight(item == shown->priority_item);
  }
}

void ZonePanel::OnClickSlot(UISlot* slot) {
  Zone* shown = zone.Get();
  auto* item_slot = dynamic_cast<CraftSlot*>(slot);
  if (!shown || !item_slot) return;
  auto* item = dynamic_cast<ItemData*>(item_slot->GetItem());
  // A click on the marked item clears the mark: with wood as the priority, clicking wood passes
  // null and clicking stone passes stone.
  shown->SetPriority(item == shown->priority_item ? nullptr : item);
  RefreshPanel();
  // The workers go back to the work assignment, which sends them again by the new priority.
  const Workable* quota = shown->workable.Get();
  if (!quota) return;
  for (Engine::SceneObject* worker : quota->GetAssignedWorkers()) {
    if (Colonist* colonist = worker->GetComponent<Colonist>()) colonist->StopWork();
  }
}

void ZonePanel::OnChangeWorkers(int value) {
  Zone* shown = zone.Get();
  if (shown && shown->workable) shown->workable->SetWorkerAmount(value);
}

void ZonePanel::OnClickRemove() {
  if (Zone* shown = zone.Get()) shown->Kill();
  // Hides the panel even when the zone was already gone.
  Hide(false);
}

}  // namespace Vessaro
