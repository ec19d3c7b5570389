/*
 * Redraws and drives the half of a trading screen that is the same for every kind of trade. A
 * click on a slot or a tab changes `selected` or `filter` and then calls `RefreshPanel`, so the
 * picture is rebuilt from that state and not patched. A redraw has an order: `BeginRefresh` hides
 * the cells, `FillNext` fills them, and `MarkSelected` comes after, since it passes over inactive
 * cells. The static helpers check and take prices without touching the panel.
 */
#include "ui/shop/trade_panel.h"

#include <limits>
#include <map>
#include <string_view>

#include "core/audio/the_audio.h"
#include "core/definitions/item_data.h"
#include "core/definitions/localized.h"
#include "engine/content/schema.h"
#include "engine/platform/language.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/shop/shop_slot.h"
#include "ui/shop/trade_links.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

// The largest 32-bit count, 2147483647, kept in 64 bits so that sums and products can be compared
// with it before they are narrowed.
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

}  // namespace

void TradePanel::Describe(Engine::Schema<TradePanel>& schema) {
  schema.Base<UISlotPanel>()
      .Field("shop_title", &TradePanel::shop_title)
      .Field("gold_value", &TradePanel::gold_value)
      .Field("buy_slots", &TradePanel::buy_slots)
      .Field("sell_slots", &TradePanel::sell_slots)
      .Field("buy_sell_audio", &TradePanel::buy_sell_audio)
      .Field("tab_group", &TradePanel::tab_group)
      .Field("title", &TradePanel::title)
      .Field("desc", &TradePanel::desc)
      .Field("buy_cost", &TradePanel::buy_cost)
      .Field("button", &TradePanel::button)
      .Field("button_text", &TradePanel::button_text)
      .Field("desc_group", &TradePanel::desc_group)
      .Field("item_quantity", &TradePanel::item_quantity);
}

std::optional<std::int32_t> TradePanel::TradeTotal(std::int32_t unit_price, std::int32_t count) {
  // A price of 0 passes and gives a total of 0, so callers must tell an empty result from a zero
  // one.
  if (count < 1 || unit_price < 0) return std::nullopt;
  // Widened before multiplying: 50000 times 50000 is 2500000000, which would overflow 32 bits but
  // is refused here as too large.
  const std::int64_t total = static_cast<std::int64_t>(unit_price) * count;
  if (total > kMaxCount) return std::nullopt;
  return static_cast<std::int32_t>(total);
}

bool TradePanel::FitsCount(std::int32_t have, std::int32_t add) {
  return static_cast<std::int64_t>(have) + add <= kMaxCount;
}

bool TradePanel::SameGood(const ItemData* a, const ItemData* b) { return a && b && a->id == b->id; }

// Two passes: the first sums what is owed per good id, the second compares the stock with those
// sums. A price of 3 and 4 of one good owes 7, so a stock of 5 fails although it covers each entry
// alone. A price with nothing to pay is met even by a null store.
bool TradePanel::HoldsAll(const Inventory* store, const std::vector<ItemSet>& price) {
  std::map<std::string_view, std::int64_t> owed;
  for (const ItemSet& entry : price) {
    if (entry.item && entry.quantity > 0) owed[entry.item->id] += entry.quantity;
  }
  for (const ItemSet& entry : price) {
    if (!entry.item || entry.quantity <= 0) continue;
    if (!store || store->CountItem(entry.item) < owed[entry.item->id]) return false;
  }
  return true;
}

// Nothing is checked or rolled back here, so `HoldsAll` belongs before it. Both skip the same
// entries, and repeated goods are taken one after another up to the sum checked there.
void TradePanel::PayAll(Inventory& store, const std::vector<ItemSet>& price) {
  for (const ItemSet& entry : price) {
    if (entry.item && entry.quantity > 0) store.AddItem(entry.item, -entry.quantity);
  }
}

void TradePanel::OnCreate() {
  UISlotPanel::OnCreate();
  for (const auto& slot : slots) {
    if (UISlot* cell = slot.Get()) cell->Hide();
  }
  onClickSlot.Subscribe(this, [this](UISlot* slot) { OnClickSlot(slot); });
  onRightClickSlot.Subscribe(this, [this](UISlot* slot) { OnRightClickSlot(slot); });
}

void TradePanel::OnFirstFrame() {
  UISlotPanel::OnFirstFrame();
  if (const auto& subscribe = TradeLinks::Get().subscribe_tabs) {
    // The group is stored before the redraw because `BeginRefresh` lights the tab from `filter`.
    subscribe(tab_group, this, [this](GroupData* group) {
      filter = group;
      RefreshPanel();
    });
  }
  if (Engine::SceneObject* holder = item_quantity.Get()) {
    shop_item_quantity = holder->GetComponent<ShopItemQuantity>();
  }
}

void TradePanel::Hide(bool instant) {
  UISlotPanel::Hide(instant);
  // Dropped at once, even when the panel is still fading out; `Open` does not set it again.
  character = nullptr;
}

void TradePanel::OnClickSlot(UISlot* slot) {
  auto* cell = dynamic_cast<ShopSlot*>(slot);
  if (!cell) return;
  // A click on the selected cell again, or on an empty one, clears the selection.
  if (cell->GetItem() && selected.Get() != cell) {
    selected = cell;
  } else {
    selected = nullptr;
  }
  RefreshPanel();
}

void TradePanel::OnClickTab(TabFilter*) { RefreshPanel(); }

void TradePanel::BeginRefresh() {
  if (const auto& select = TradeLinks::Get().select_tab) select(tab_group, filter);
  SetLabel(gold_value, "0");
  // The description area stands only beside a selected good; it is shown again once one is.
  if (Engine::SceneObject* area = desc_group.Get()) area->SetActive(false);
  for (const auto* grid : {&buy_slots, &sell_slots}) {
    for (const auto& slot : *grid) {
      if (ShopSlot* cell = slot.Get()) cell->Hide();
    }
  }
}

// `next` belongs to the caller, one per grid, starting at 0. Unset cells are stepped over: in a
// grid whose middle cell of three is unset, two calls fill cells 0 and 2 and the third returns
// false.
bool TradePanel::FillNext(const std::vector<Engine::Handle<ShopSlot>>& grid, std::size_t& next,
                          ItemData* item, int price, int count, bool sell, bool can_act) {
  while (next < grid.size() && !grid[next]) ++next;
  if (next >= grid.size()) return false;
  grid[next]->SetSlot(item, price, count, sell, can_act);
  ++next;
  return true;
}

void TradePanel::MarkSelected() {
  for (const auto* grid : {&buy_slots, &sell_slots}) {
    for (const auto& slot : *grid) {
      if (ShopSlot* cell = slot.Get(); cell && cell->active) {
        cell->SetSelected(cell == selected.Get());
      }
    }
  }
}

ItemData* TradePanel::ShowSelected() {
  // The selection is a cell, not a good: what is described is whatever the cell holds now, so the
  // grids are to be filled first.
  ShopSlot* cell = selected.Get();
  ItemData* good = cell ? cell->GetItem() : nullptr;
  if (Engine::SceneObject* area = desc_group.Get()) area->SetActive(good != nullptr);
  if (!good) return nullptr;
  SetLabel(title, good->GetTitle());
  SetLabel(desc, good->GetDesc());
  return good;
}

void TradePanel::SetButton(const char* zh, const char* other, bool pressable) {
  SetLabel(button_text, Engine::CurrentLanguage() == "zh" ? zh : other);
  if (Engine::Button* press = button.Get()) press->interactable = pressable;
}

void TradePanel::SetLabel(Engine::Handle<Engine::Label>& label, const std::string& text) {
  if (Engine::Label* shown = label.Get()) shown->SetText(text);
}

void TradePanel::PlayTradeSound() { PlayTradeSound(buy_sell_audio); }

void TradePanel::PlayTradeSound(const Engine::SoundRef& clip) {
  if (TheAudio* audio = TheAudio::Get()) audio->PlaySFX(kTradeChannel, clip, kTradeVolume, true);
}

void TradePanel::Open() {
  // The redraw reads both fields, so they are cleared first; showing comes last so that the panel
  // appears already filled.
  selected = nullptr;
  filter = nullptr;
  RefreshPanel();
  Show(false);
}

void TradePanel::FillSellGrid(const Inventory& colony, const ItemData* money,
                              const std::function<int(const ItemData*)>& price,
                              const std::function<bool(const ItemData*)>& can_sell) {
  // Counts cells, not stacks, so a skipped stack leaves no gap in the grid. Once the grid is full
  // the remaining stacks are not shown.
  std::size_t next = 0;
  for (const ItemSet& stack : colony.GetItems()) {
    if (!stack.item || SameGood(stack.item, money)) continue;
    if (!FillNext(sell_slots, next, stack.item, price(stack.item), stack.quantity, true,
                  can_sell(stack.item)))
      break;
  }
}

bool TradePanel::IsBuying() const {
  const ShopSlot* cell = selected.Get();
  // False both for a sell cell and for no selection at all.
  return cell && !cell->IsSell();
}

}  // namespace Vessaro
