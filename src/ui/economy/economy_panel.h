#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class ItemData;

/// One good of the economy overview: its icon and title, the stock, and who works on it.
class EconomyLine : public Engine::Component {
 public:
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> amount;
  Engine::Handle<Engine::Label> income;
  Engine::Handle<Engine::Label> workers;
  ItemData* item = nullptr;

  static void Describe(Engine::Schema<EconomyLine>& schema);

  void SetLine(ItemData* shown);
  void Hide();
};

/// The economy overview of the bottom bar: the goods in the colony stock, busiest first, each
/// with its amount and the colonists working on it.
class EconomyPanel : public UIPanel {
 public:
  static constexpr float kRefreshSeconds = 1;
  /// How much an item with workers is raised over its priority, beyond one per worker.
  static constexpr int kWorkedBonus = 10;

  Engine::Handle<Engine::SceneObject> lines_content;
  std::vector<Engine::Handle<EconomyLine>> lines;
  float timer = 0;

  static inline Engine::Handle<EconomyPanel> instance;

  static void Describe(Engine::Schema<EconomyPanel>& schema);
  static EconomyPanel* Get() { return instance.Get(); }

  /// Colonists gathering or producing the item.
  static int CountWorkers(const ItemData* item);

  void Show(bool instant) override;
  void RefreshPanel();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
