/*
 * Shows a won reward in the panel's slots and adds it to the global inventory when the player
 * confirms. ShowReward keeps the full list in reward_items, and GiveReward empties that list as it
 * pays out, so one showing pays at most once.
 */
#include "online/share/ad_reward_panel.h"

#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/selectable.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"

void AdRewardPanel::Describe(Engine::Schema<AdRewardPanel>& schema) {
  schema.Base<Vessaro::UIPanel>()
      .Field("rewards", &AdRewardPanel::rewards)
      .Operation("GiveReward", &AdRewardPanel::GiveReward);
}

void AdRewardPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = Engine::Handle<AdRewardPanel>(this);
  if (Engine::SceneObject* confirm = object().FindDescendant("Confirm")) {
    btn_confirm = Engine::Handle<Engine::Button>(confirm->GetComponent<Engine::Button>());
  }
  if (Engine::Button* button = btn_confirm.Get()) {
    button->onClick.Subscribe(this, [this] { GiveReward(); });
  }
}

void AdRewardPanel::ShowReward(const std::vector<Vessaro::ItemSet>& items) {
  // All slots are hidden first, or a reward of one item shown after one of three would leave two
  // old items on view.
  for (const auto& slot : rewards) {
    if (Vessaro::CraftSlot* shown = slot.Get()) shown->object().SetActive(false);
  }
  // Replaces the list and does not add to it, so GiveReward pays what was shown last.
  reward_items = items;
  // More entries than slots: the reward is granted whole, only the slots that exist show it.
  for (std::size_t i = 0; i < items.size() && i < rewards.size(); ++i) {
    Vessaro::CraftSlot* slot = rewards[i].Get();
    // An unset slot leaves its item unseen, but the item is still in reward_items and is granted.
    if (!slot) continue;
    slot->object().SetActive(true);
    slot->SetSlot(items[i].item, items[i].quantity);
  }
  Show(false);
}

void AdRewardPanel::GiveReward() {
  // Taken at once, so that a second press during the fade grants nothing.
  std::vector<Vessaro::ItemSet> granted;
  granted.swap(reward_items);
  if (Vessaro::Inventory* stock = Vessaro::Inventory::GetGlobal()) {
    for (const Vessaro::ItemSet& set : granted) {
      // Entries without an item or with a quantity of 0 or less are passed over, and the rest are
      // still added.
      if (set.item && set.quantity > 0) stock->AddItem(set.item, set.quantity);
    }
  }
  Hide(false);
}
