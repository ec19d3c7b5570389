/*
 * Runs the library's screen, where a price buys a weighted random draw of a research item.
 * EconomyLinks opens it with a library; RefreshPanel then merges that library's technologies into
 * available_techs, fills the cells, and shows the price, the selected candidate's chance and the
 * days left. OnClickBuy draws through GetTechItem, pays, and adds the item to the colony. The pool
 * outlives a single library: its entries point to items owned by pool_items_, and later libraries
 * add to the same list. CanSell is more than a query, as it also advances the day count.
 */
#include "ui/library/buy_tech_panel.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "core/definitions/construction_data.h"
#include "core/definitions/localized.h"
#include "core/save/save_data.h"
#include "engine/content/clone.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/platform/language.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "ui/shop/shop_slot.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"
#include "world/research/tech.h"
#include "world/research/tech_manager.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

namespace {

// Null both for an item that is no research item and for a null pointer, which lets the helpers
// below take either.
const TechData* TechOf(const ItemData* item) {
  const auto* research = dynamic_cast<const ItemTechData*>(item);
  return research ? research->tech : nullptr;
}

bool SameTech(const ItemData* a, const ItemData* b) {
  const TechData* first = TechOf(a);
  const TechData* second = TechOf(b);
  // Separate copies of one technology match by id even though their pointers differ. If either
  // item has no technology, the items' own ids decide.
  if (first && second) return first == second || first->id == second->id;
  return a && b && a->id == b->id;
}

bool IsCompleted(const ItemData* item) {
  const TechData* research = TechOf(item);
  // Without a tech manager nothing counts as completed.
  const TechManager* manager = TechManager::Get();
  return research && manager && manager->IsTechCompleted(research);
}

}  // namespace

void BuyTechPanel::Describe(Engine::Schema<BuyTechPanel>& schema) {
  schema.Base<TradePanel>()
      .Field("gap", &BuyTechPanel::gap)
      .Field("refresh_day", &BuyTechPanel::refresh_day)
      .Field("tech_info", &BuyTechPanel::tech_info)
      .Field("cost_grid", &BuyTechPanel::cost_grid)
      .Field("cost_icon_template", &BuyTechPanel::cost_icon_template)
      .Field("buy_audio", &BuyTechPanel::buy_audio)
      .Operation("HideShop", &BuyTechPanel::HideShop)
      .Operation("OnClickBuy", &BuyTechPanel::OnClickBuy);
}

void BuyTechPanel::OnCreate() {
  TradePanel::OnCreate();
  instance = this;
  // Gives select_item a valid target until the first refresh replaces it with the selected cell's
  // item, or with null.
  select_item = &blank_item_;
  EconomyLinks& links = EconomyLinks::Get();
  // The links capture no panel but look up the current instance on each call, so they do nothing
  // when there is none. A building without a Tech component is turned away by ShowShop.
  links.show_buy_tech = [](Engine::SceneObject& building, Engine::SceneObject* visitor) {
    BuyTechPanel* panel = Get();
    Tech* library = building.GetComponent<Tech>();
    if (!panel) return;
    if (visitor) {
      panel->ShowShop(visitor, library);
    } else {
      panel->ShowShop(library);
    }
  };
  links.hide_buy_tech = [] {
    if (BuyTechPanel* panel = Get()) panel->Hide(false);
  };
}

void BuyTechPanel::OnFirstFrame() {
  TradePanel::OnFirstFrame();
  if (Engine::SceneObject* icon = cost_icon_template.Get()) icon->SetActive(false);
}

void BuyTechPanel::OnUpdate(float frame_time) {
  TradePanel::OnUpdate(frame_time);
  // A timer of 0 means that no notice is pending, so HideTechInfo runs once per countdown. With
  // frames of 0.2 seconds, 0.5 falls to 0.3, 0.1 and then below 0, and the third frame hides the
  // notice.
  if (info_timer_ > 0) {
    info_timer_ -= frame_time;
    if (info_timer_ <= 0) HideTechInfo();
  }
}

void BuyTechPanel::ShowShop(Engine::SceneObject* visitor, Tech* library) {
  if (!visitor || !library) return;
  character = visitor;
  ShowShop(library);
}

void BuyTechPanel::ShowShop(Tech* library) {
  if (!library) return;
  // Set before the screen opens, because the pool, the price and CanSell all read the library from
  // this handle.
  tech = library;
  // An unset Chinese name falls back to the stored one rather than leaving the heading blank.
  SetLabel(shop_title, library->GetTitle());
  Open();
}

void BuyTechPanel::HideShop() {
  // The request goes to the library, which ends the trade; the panel itself is hidden through the
  // hide_buy_tech link.
  if (Tech* library = tech.Get()) library->CloseTrade();
}

// The first call on a later day takes one day off the rest; further calls that day change nothing,
// so refresh and click can both ask. Days without a call are not made up for: after a draw on day
// 5 with a gap of 3, calls on days 6, 9 and 10 leave 2, 1 and 0, and only then is a draw allowed.
// The count runs even when the goods or the library are missing.
bool BuyTechPanel::CanSell() {
  // Without a library standing there is no price to take, and so no draw.
  const Tech* library = tech.Get();
  const bool all_held = library && HoldsAll(Inventory::GetGlobal(), library->required_items);
  if (const SaveData* save = SaveData::Get(); save && save->day > new_day) {
    new_day = save->day;
    day = std::max(day - 1, 0);
  }
  return all_held && day <= 0;
}

// The pointers lead into available_techs and become invalid when that vector changes, so collect
// them after UpkeepPool and do not keep them. With no filter set, every entry that has an item
// qualifies.
std::vector<const ItemSet*> BuyTechPanel::Candidates() const {
  std::vector<const ItemSet*> found;
  for (const ItemSet& entry : available_techs) {
    if (!entry.item || (filter && !entry.item->HasGroup(filter))) continue;
    found.push_back(&entry);
  }
  return found;
}

// An entry's quantity is its weight. With weights 5, 3 and 2 the sum is 10; a roll of 6 passes the
// first entry at 5 and stops at the second, where the running total is 8. An entry of weight 0
// cannot be drawn, as it never lifts the total up to the roll.
ItemData* BuyTechPanel::GetTechItem(Inventory*) const {
  const std::vector<const ItemSet*> candidates = Candidates();
  std::int64_t sum = 0;
  for (const ItemSet* entry : candidates) sum += entry->quantity;
  if (candidates.empty() || sum <= 0) return nullptr;
  // The sum is kept in 64 bits and capped one below the largest int, so that adding 1 for the
  // upper bound cannot overflow.
  const std::int64_t bound = std::min<std::int64_t>(sum, INT32_MAX - 1);
  const int c = Engine::Random::Shared().Range(1, static_cast<int>(bound) + 1);
  std::int64_t running = 0;
  for (const ItemSet* entry : candidates) {
    running += entry->quantity;
    if (running >= c) return entry->item;
  }
  return nullptr;
}

// Uses the same candidates as the draw, so the chance is relative to the current filter: the same
// item shows a higher figure under a tab with fewer competitors.
double BuyTechPanel::GetTechProbability() const {
  const std::vector<const ItemSet*> candidates = Candidates();
  std::int64_t sum = 0;
  int weight = 0;
  for (const ItemSet* entry : candidates) {
    sum += entry->quantity;
    if (select_item && entry->item->id == select_item->id) weight = entry->quantity;
  }
  if (sum <= 0) return 0;
  const double share = static_cast<double>(weight) / static_cast<double>(sum);
  // Rounds the share to four decimals, which is two decimals of a percentage. A weight of 1 in 3
  // gives 3333 / 10000 * 100, shown as 33.33.
  return std::nearbyint(share * 10000) / 10000 * 100;
}

std::string BuyTechPanel::FormatChance(double percent) {
  // Two decimals are always written first, so the trimming of zeros stops at the point and cannot
  // reach the whole part: 12.50 becomes 12.5, and 100.00 becomes 100.
  std::string text = fmt::format("{:.2f}", percent);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

ItemData* BuyTechPanel::PoolItem(const ItemData& item) {
  // One copy per technology is reused, and copies are not removed here when an entry leaves the
  // pool, so cells and select_item can go on pointing to them.
  for (const auto& own : pool_items_) {
    if (SameTech(own.get(), &item)) return own.get();
  }
  // The copy is made from the general item, so its technology has to be set separately. It lives
  // behind a unique_ptr, which keeps its address the same when the vector grows.
  auto copy = std::make_unique<ItemTechData>(item);
  copy->tech = const_cast<TechData*>(TechOf(&item));
  pool_items_.push_back(std::move(copy));
  return pool_items_.back().get();
}

void BuyTechPanel::UpkeepPool(const Inventory& colony) {
  const Tech* library = tech.Get();
  if (!library) return;
  for (const ItemSet& entry : library->all_techs) {
    if (!entry.item || !entry.item->HasRequirements()) continue;
    bool pooled = false;
    for (const ItemSet& held : available_techs) pooled = pooled || held.item->id == entry.item->id;
    // The entry points to the pool's own copy, not to the library's item, and takes its weight
    // from the library's quantity.
    if (!pooled) available_techs.push_back(ItemSet{PoolItem(*entry.item), entry.quantity});
    // By technology, not by entry: a second or rebuilt library brings its own copies of the
    // same technologies, and their completion must take every copy out.
    if (colony.CountItem(entry.item) > 1 || IsCompleted(entry.item)) {
      std::erase_if(available_techs,
                    [&entry](const ItemSet& held) { return SameTech(held.item, entry.item); });
    }
  }
}

void BuyTechPanel::ShowPrice(const Inventory& colony) {
  const Tech* library = tech.Get();
  Engine::SceneObject* icon_template = cost_icon_template.Get();
  const std::size_t wanted = library ? library->required_items.size() : 0;
  // Cells are added only when this library's price has more entries than any shown before, and are
  // reused otherwise.
  while (cost_icon_list.size() < wanted && icon_template) {
    Engine::SceneObject* parent = cost_grid.Get() ? cost_grid.Get() : &object();
    Engine::SceneObject* made = Engine::CloneObject(*icon_template, object().scene(), parent);
    CraftSlot* icon = made ? made->GetComponent<CraftSlot>() : nullptr;
    // A clone without a CraftSlot would never lengthen the list, so the loop has to stop here or
    // it would not end.
    if (!icon) break;
    cost_icon_list.emplace_back(icon);
  }
  for (const auto& icon : cost_icon_list) {
    if (CraftSlot* cell = icon.Get()) cell->object().SetActive(false);
  }
  if (!library) return;
  std::size_t index = 0;
  for (const ItemSet& price : library->required_items) {
    // An entry without an item is skipped before index advances, so it leaves no empty cell in the
    // row.
    if (!price.item) continue;
    if (index >= cost_icon_list.size()) break;
    CraftSlot* cell = cost_icon_list[index].Get();
    ++index;
    if (!cell) continue;
    cell->object().SetActive(true);
    const int have = colony.CountItem(price.item);
    cell->SetSlot(price.item, have);
    const std::string need = std::to_string(price.quantity);
    // With nothing in stock the figure goes into the title, as "0/5"; with 3 held, the title is
    // hidden and the quantity reads "3/5". Both are written after SetSlot so that these texts are
    // the ones that remain.
    if (have <= 0) {
      if (Engine::Label* caption = cell->title.Get()) {
        caption->SetText("0/" + need);
        caption->object().SetActive(true);
      }
    } else {
      if (Engine::Label* caption = cell->title.Get()) caption->object().SetActive(false);
      if (Engine::Label* count = cell->quantity.Get()) {
        count->SetText(std::to_string(have) + "/" + need);
      }
    }
  }
}

void BuyTechPanel::RefreshPanel() {
  BeginRefresh();
  const Inventory* colony = Inventory::GetGlobal();
  if (!colony) return;
  // Has to come before Candidates, both to show the current pool and because it may move the
  // entries that the candidates point to.
  UpkeepPool(*colony);

  std::size_t next = 0;
  for (const ItemSet* entry : Candidates()) {
    if (!FillNext(buy_slots, next, entry->item, kCandidatePrice, 1, false, true)) break;
  }
  MarkSelected();
  ShowPrice(*colony);

  const ShopSlot* cell = selected.Get();
  // The selection is read after the cells are filled and marked, and before GetTechProbability,
  // which looks for select_item among the candidates.
  select_item = cell ? cell->GetItem() : nullptr;
  if (Engine::SceneObject* area = desc_group.Get()) area->SetActive(select_item != nullptr);
  if (select_item) {
    SetLabel(title, select_item->GetTitle() + ":" + FormatChance(GetTechProbability()) + "%");
    SetLabel(desc, select_item->GetDesc());
  }
  const bool zh = Engine::CurrentLanguage() == "zh";
  // CanSell stands first in the condition so that its day count runs even with an empty pool. The
  // label below then shows the days that remain after it.
  SetButton("抽取科技", "Draw Tech", CanSell() && !available_techs.empty());
  SetLabel(refresh_day, (zh ? "刷新剩余天数：" : "Refresh Day ： ") + std::to_string(day));
}

void BuyTechPanel::OnClickBuy() {
  ItemData* drawn = nullptr;
  if (CanSell()) {
    // Drawing first: with no candidate under the filter, or none with any weight, the price
    // stays where it is and the library does not rest.
    drawn = GetTechItem();
    Inventory* colony = Inventory::GetGlobal();
    const Tech* library = tech.Get();
    if (drawn && colony && library) {
      PayAll(*colony, library->required_items);
      colony->AddItem(drawn, 1);
      PlayTradeSound(buy_audio);
    } else {
      drawn = nullptr;
      RefreshPanel();
      return;
    }
  }
  // Runs after payment, so the price cells show the reduced stock and UpkeepPool can drop a
  // technology the colony now holds more than once.
  RefreshPanel();
  // The notice follows the refresh because it hides the panel's slots, which a later refresh could
  // bring back.
  if (drawn) ShowTechBoughtInfo(drawn);
  day = gap;
}

// Sets no timer, so a notice shown directly stays until HideTechInfo is called; ShowTechBoughtInfo
// adds the countdown.
void BuyTechPanel::ShowTechInfo(const ItemData* item) {
  Engine::SceneObject* notice = tech_info.Get();
  if (!notice || !item) return;
  const bool zh = Engine::CurrentLanguage() == "zh";
  if (auto* label = notice->GetComponentInChildren<Engine::Label>(true)) {
    label->SetText(zh ? "获得" + Localized(item->title, item->optionTitle) : "Gain" + item->title);
  }
  notice->SetActive(true);
}

void BuyTechPanel::HideTechInfo() {
  if (Engine::SceneObject* notice = tech_info.Get()) notice->SetActive(false);
}

void BuyTechPanel::ShowTechBoughtInfo(const ItemData* item) {
  for (const auto& slot : slots) {
    if (UISlot* cell = slot.Get()) cell->Hide();
  }
  ShowTechInfo(item);
  info_timer_ = kInfoSeconds;
}

}  // namespace Vessaro
