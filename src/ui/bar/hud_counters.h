#pragma once

#include <string>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/save/attribute_type.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
class CanvasGroup;
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class AttributeDataEventSO;
class BarrackInventory;
class AttributeUI;
class CraftSlot;
class QuestData;

/// The HUD strip of a stock: one icon per held item, the most important first, with the
/// numbers of soldiers and colonists beside it.
class InventoryUI : public Engine::Component {
 public:
  bool global = true;
  std::string inventory_uid;
  Engine::Handle<Engine::SceneObject> grid;
  Engine::Handle<Engine::SceneObject> icon_template;
  Engine::Handle<Engine::Label> soldier_sum;
  Engine::Handle<Engine::Label> colonist_sum;
  std::vector<Engine::Handle<CraftSlot>> icon_list;

  static void Describe(Engine::Schema<InventoryUI>& schema);

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

enum class ColonyAttributeType {
  GlobalAttribute = 0,
  ColonistAverage = 10,
};

/// A need gauge of the HUD: the colony-wide value of a need, or its mean over the colonists,
/// which also announces once each time the mean sinks to the need's low mark.
class ColonyAttributeUI : public Engine::Component {
 public:
  ColonyAttributeType type = ColonyAttributeType::GlobalAttribute;
  AttributeType attribute = AttributeType::None;
  /// The channels told when the mean crosses the low mark.
  std::vector<AttributeDataEventSO*> OnAttributeLow;
  Engine::Handle<AttributeUI> attribute_ui;
  float timer = 99;
  float refresh_rate = 0.5f;
  float previous_average = kNoAverage;

  static constexpr float kNoAverage = 9999;

  static void Describe(Engine::Schema<ColonyAttributeUI>& schema);

  void UpdateUI();
  void UpdateGlobal();
  void UpdateAverage();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

/// The button that shows how many colonists stand idle and selects them one after another.
class IdleButton : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> idle_count;
  Engine::Handle<Engine::CanvasGroup> canvas_group;
  float timer = 0;

  static constexpr float kRefreshSeconds = 0.4f;

  static void Describe(Engine::Schema<IdleButton>& schema);

  void SetVisible(bool visible);
  void OnClick();
  void SlowUpdate();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

/// The HUD strip of the army: the colonists first, then each soldier kind held in the army's
/// stock, in the kinds' sort order.
class SoldiersUI : public Engine::Component {
 public:
  bool global = true;
  std::string barrack_inventory_uid;
  Engine::Handle<Engine::SceneObject> grid;
  Engine::Handle<Engine::SceneObject> icon_template;
  CraftData* colonist = nullptr;
  std::vector<Engine::Handle<CraftSlot>> icon_list;

  static void Describe(Engine::Schema<SoldiersUI>& schema);

  /// The army-wide stock (`global`) or the army stock with that uid; none without one.
  BarrackInventory* GetBarrackInventory() const;
  void AddIcons(const std::vector<ItemSet>& inventory);
  void HideAll();
  /// Ascending sort order; equal orders keep the stock's order.
  static std::vector<ItemSet> SortSoldiersSet(std::vector<ItemSet> inventory);
  void ShowSoldiers(const std::vector<ItemSet>& list);

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

/// One line of the quest list: title and description.
class QuestLine : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> description;

  static void Describe(Engine::Schema<QuestLine>& schema);

  void SetQuest(const QuestData* quest);
  void Hide();
};

/// The list of active quests, the highest sort order first, refreshed every two seconds.
class QuestUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::UiImage> panel;
  std::vector<Engine::Handle<QuestLine>> quest_lines;
  float refresh_timer = 0;

  static constexpr float kRefreshSeconds = 2;

  static void Describe(Engine::Schema<QuestUI>& schema);

  void RefreshQuest();

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
