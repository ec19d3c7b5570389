#pragma once

#include <vector>

#include "core/definitions/craft_data.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
class Button;
template <typename T>
class Schema;
}  // namespace Engine

namespace Vessaro {
class CraftSlot;
}

/// The panel that shows a reward before it is taken: its items in slots and a "Confirm" that puts
/// them into the colony stock.
class AdRewardPanel : public Vessaro::UIPanel {
 public:
  static inline Engine::Handle<AdRewardPanel> instance;
  std::vector<Engine::Handle<Vessaro::CraftSlot>> rewards;
  std::vector<Vessaro::ItemSet> reward_items;
  Engine::Handle<Engine::Button> btn_confirm;

  static void Describe(Engine::Schema<AdRewardPanel>& schema);
  static AdRewardPanel* Get() { return instance.Get(); }

  void ShowReward(const std::vector<Vessaro::ItemSet>& items);
  void GiveReward();

 protected:
  void OnCreate() override;
};
