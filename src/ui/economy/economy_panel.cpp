/*
 * Lists the goods held in the colony stock on a fixed set of lines collected once under
 * `lines_content`. Each refresh hides the lines, reorders the shared `ItemData::ilist` and fills
 * lines from the top until goods or lines run out. `Show` refreshes at once and `OnUpdate` repeats
 * it on a timer.
 */
#include "ui/economy/economy_panel.h"

#include <algorithm>
#include <string>

#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "ui/root/the_ui.h"
#include "units/colonists/colonist.h"
#include "units/works/colonist_manager.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

/// Children of a container carrying a component, in hierarchy order, active or not.
template <typename T>
std::vector<Engine::Handle<T>> CollectLines(Engine::SceneObject* content) {
  std::vector<Engine::Handle<T>> found;
  if (!content) return found;
  for (T* line : content->GetComponentsInChildren<T>(true)) found.emplace_back(line);
  return found;
}

}  // namespace

void EconomyLine::Describe(Engine::Schema<EconomyLine>& schema) {
  schema.Field("icon", &EconomyLine::icon)
      .Field("title", &EconomyLine::title)
      .Field("amount", &EconomyLine::amount)
      .Field("income", &EconomyLine::income)
      .Field("workers", &EconomyLine::workers);
}

void EconomyLine::Hide() { object().SetActive(false); }

void EconomyLine::SetLine(ItemData* shown) {
  item = shown;
  if (!shown) return;
  if (icon) icon->SetSprite(shown->icon.path);
  if (title) title->SetText(shown->GetTitle());
  // Stock and worker texts are written only under conditions, so clearing first keeps the numbers
  // of the good shown before from staying on a reused line.
  for (auto* label : {amount.Get(), income.Get(), workers.Get()}) {
    if (label) label->SetText("");
  }
  const Inventory* stock = Inventory::GetGlobal();
  if (stock && amount) {
    if (auto held = stock->GetItem(shown)) amount->SetText(std::to_string(held->quantity));
  }
  if (workers) {
    // Three workers in a population of twelve read "3/12".
    workers->SetText(std::to_string(EconomyPanel::CountWorkers(shown)) + "/" +
                     std::to_string(Colonist::CountPopulation()));
  }
  object().SetActive(true);
}

void EconomyPanel::Describe(Engine::Schema<EconomyPanel>& schema) {
  schema.Base<UIPanel>().Field("lines_content", &EconomyPanel::lines_content);
}

void EconomyPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  lines = CollectLines<EconomyLine>(lines_content.Get());
}

int EconomyPanel::CountWorkers(const ItemData* item) {
  const ColonistManager* manager = ColonistManager::Get();
  if (!manager || !item) return 0;
  return manager->CountGathering(item) + manager->CountProducing(item);
}

void EconomyPanel::Show(bool instant) {
  UIPanel::Show(instant);
  if (TheUI* root = TheUI::Get()) root->now_bottom_bar = BottomBar::Resources;
  RefreshPanel();
}

void EconomyPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  timer += frame_time;
  if (timer <= kRefreshSeconds) return;
  // Starting again from zero drops the overshoot: frames of 0.4 s refresh at 1.2 s, then count a
  // full second anew.
  timer = 0;
  RefreshPanel();
}

void EconomyPanel::RefreshPanel() {
  for (auto& line : lines) {
    if (line) line->Hide();
  }
  // The shared item list itself is put in this order; lookups by id do not depend on it.
  std::vector<ItemData*>& items = ItemData::ilist;
  auto key = [](const ItemData* item) {
    const int workers = CountWorkers(item);
    // Priority 5 with two workers gives 5 + 2 + 10 = 17, ahead of an idle good of priority 16.
    return item->priority + (workers > 0 ? workers + kWorkedBonus : 0);
  };
  // Keys are worked out once per item, so the sort does not count workers at each comparison. Null
  // items get key 0 and are skipped when lines are filled.
  std::vector<std::pair<int, ItemData*>> keyed;
  keyed.reserve(items.size());
  for (ItemData* item : items) keyed.emplace_back(item ? key(item) : 0, item);
  // Ties keep the order they had in the list, so equal goods do not swap places from one refresh
  // to the next.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].second;

  const Inventory* stock = Inventory::GetGlobal();
  if (!stock) return;
  std::size_t next = 0;
  for (ItemData* item : items) {
    if (next >= lines.size()) break;
    if (!item) continue;
    const auto held = stock->GetItem(item);
    if (!held || held->quantity <= 0) continue;
    if (EconomyLine* line = lines[next++].Get()) line->SetLine(item);
  }
}

}  // namespace Vessaro
