/*
 * Draws the cells of a trading grid and keeps the count picked for a trade. ShopSlot::SetSlot
 * fills or blanks a cell, and its OnUpdate then derives the highlight and title from the selection
 * state on each update. ShopItemQuantity is bound by SetSlot to a good and the amount available;
 * its two click handlers change item_num, and the label follows at the next SetSlot.
 */
#include "ui/shop/shop_slot.h"

#include <algorithm>
#include <string>

#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/tooltips/tooltip_box.h"

namespace Vessaro {

namespace {

constexpr Engine::Colour kRed{1, 0, 0, 1};

// Accepts null, so a cell whose optional widget is not set still works.
void SetOn(Engine::Component* part, bool on) {
  if (part) part->SetEnabled(on);
}

}  // namespace

void ShopSlot::Describe(Engine::Schema<ShopSlot>& schema) {
  schema.Base<UISlot>()
      .Field("icon", &ShopSlot::icon)
      .Field("quantity", &ShopSlot::quantity)
      .Field("title", &ShopSlot::title)
      .Field("cost", &ShopSlot::cost)
      .Field("highlight", &ShopSlot::highlight);
}

// Defined here because the conversion to CraftData needs the full ItemData type, which the header
// only declares.
CraftData* ShopSlot::GetCraftable() const { return item; }

void ShopSlot::OnFirstFrame() {
  UISlot::OnFirstFrame();
  animator = object().GetComponent<Engine::Animator>();
  SetOn(highlight.Get(), false);
  SetOn(title.Get(), false);
}

void ShopSlot::OnUpdate(float frame_time) {
  UISlot::OnUpdate(frame_time);
  // Visibility is recomputed on every update, so switching these parts on or off elsewhere lasts
  // only until the next one.
  SetOn(highlight.Get(), selected || key_hover);
  SetOn(title.Get(), selected);
}

void ShopSlot::SetSlot(ItemData* shown, int price, int count, bool sell, bool can_act) {
  if (shown) {
    // Compared before item is overwritten below. A refresh that shows the same good again does not
    // replay the gain animation, while filling a blank cell counts as a change.
    const bool changed = item != shown;
    if (Engine::UiImage* image = icon.Get()) {
      image->SetSprite(shown->icon.path);
      image->SetEnabled(true);
      // A good that cannot be traded stays visible at half opacity, and its price is hidden below.
      image->colour.a = can_act ? 1.0f : 0.5f;
    }
    if (Engine::Label* label = quantity.Get()) {
      label->SetText(std::to_string(count));
      label->SetEnabled(count > 1);
    }
    if (Engine::Label* label = cost.Get()) {
      label->SetText(std::to_string(price));
      label->SetEnabled(can_act);
    }
    item = shown;
    is_sell = sell;
    if (Engine::Label* label = title.Get()) {
      label->SetEnabled(selected);
      label->SetText(shown->GetTitle());
    }
    if (changed) AnimateGain();
  } else {
    item = nullptr;
    SetOn(quantity.Get(), false);
    SetOn(cost.Get(), false);
    SetOn(icon.Get(), false);
    // The selection is dropped with the good, so whatever fills this cell next does not start out
    // selected.
    selected = false;
    SetOn(highlight.Get(), false);
    SetOn(title.Get(), false);
  }
  Show();
}

void ShopSlot::AnimateGain() {
  if (Engine::Animator* anim = animator.Get()) anim->SetTrigger(kGainTrigger);
}

void ShopItemQuantity::Describe(Engine::Schema<ShopItemQuantity>& schema) {
  schema.Base<UISlot>()
      .Field("item_quantity", &ShopItemQuantity::item_quantity)
      .Field("add", &ShopItemQuantity::add)
      .Field("subtract", &ShopItemQuantity::subtract)
      .Field("hover_delay", &ShopItemQuantity::hover_delay)
      .Field("tooltip", &ShopItemQuantity::tooltip)
      .Operation("OnClickAdd", &ShopItemQuantity::OnClickAdd)
      .Operation("OnClickSubtract", &ShopItemQuantity::OnClickSubtract);
}

void ShopItemQuantity::OnCreate() {
  UISlot::OnCreate();
  canvas_group = object().GetComponent<Engine::CanvasGroup>();
}

void ShopItemQuantity::SetSlot(CraftData* good, int available) {
  // Goods are compared by id, and a null on either side counts as another good. Refreshing with
  // the same good therefore keeps the count the player has picked.
  const bool other_good = !item || !good || item->id != good->id;
  if (other_good) item_num = 1;
  // A stepper switched off at one end of an earlier range must not stay off for the new one:
  // both would end unusable for the rest of the scene.
  if (other_good || available != quantity_num) {
    SetButtonEnabled(add.Get(), true);
    SetButtonEnabled(subtract.Get(), true);
  }
  item = good;
  quantity_num = available;
  valid = true;
  Show();
  if (Engine::CanvasGroup* group_ = canvas_group.Get()) group_->alpha = 1;
  if (Engine::Label* label = item_quantity.Get()) {
    label->SetEnabled(item_num > 0);
    label->SetText(std::to_string(item_num));
  }
}

// With 25 available, clicks go from 1 to 11, 21 and 25. The button goes off only on a further
// click at 25, not on arrival there.
void ShopItemQuantity::OnClickAdd() {
  if (item_num < quantity_num) {
    // Stepping in 64 bits keeps a count near the largest int from wrapping.
    item_num = static_cast<int>(
        std::min<long long>(static_cast<long long>(item_num) + kStep, quantity_num));
  } else {
    SetButtonEnabled(add.Get(), false);
  }
  // From 2 upwards there is room to step down again, so a subtract button switched off at the
  // bottom comes back.
  if (item_num >= 2) SetButtonEnabled(subtract.Get(), true);
}

// Steps down by ten but stops at one: 25 goes to 15, 5 and then 1, so the way down need not pass
// the counts of the way up. Unlike adding, the step that reaches one switches its own button off.
void ShopItemQuantity::OnClickSubtract() {
  SetButtonEnabled(add.Get(), true);
  const long long lowered = static_cast<long long>(item_num) - kStep;
  item_num = static_cast<int>(std::max<long long>(lowered, 1));
  if (lowered <= 1) SetButtonEnabled(subtract.Get(), false);
}

// Dims the picker and records the state without blocking the steppers. The next SetSlot sets it
// back to valid and full opacity.
void ShopItemQuantity::SetValid(bool is_valid) {
  if (Engine::CanvasGroup* group_ = canvas_group.Get()) group_->alpha = is_valid ? 1.0f : 0.5f;
  valid = is_valid;
}

void ShopItemQuantity::SetQuantityValid(bool enough) {
  if (Engine::Label* label = item_quantity.Get()) {
    label->colour = enough ? Engine::Colour::White() : kRed;
  }
}

void ShopItemQuantity::OnUpdate(float frame_time) {
  UISlot::OnUpdate(frame_time);
  // Hovering only counts where there is a pointer to hover with; the tooltip box itself is
  // filled by whatever the pointer is over.
  if (!hover || !tooltip || TheGame::IsMobile()) return;
  timer += frame_time;
  if (timer <= hover_delay) return;
  if (TooltipBox* box = TooltipBox::Get()) {
    box->Show(true);
    box->ResetSize();
  }
}

void ShopItemQuantity::SetButtonEnabled(Engine::Button* button, bool enabled) {
  if (button) button->SetEnabled(enabled);
}

}  // namespace Vessaro
