#pragma once

#include <functional>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"
#include "ui/root/select_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class Label;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class Construction;
class Destructible;
class Gatherable;
class House;
class IntSelector;
class Item;
class ProgressBar;
class SlotDynamicExpansion;
class Soldier;
class Storage;
class ActionBasic;
class AttributeUI;

/// Describes a building site: its name and build progress, with buttons that cancel it (asked
/// first, or at once). It closes when the building is finished or gone.
class ConstructingPanel : public SelectPanel {
 public:
  static constexpr int kPriority = 50;

  Engine::Handle<Engine::Label> title;
  Engine::Handle<ProgressBar> progress;
  Engine::Handle<Construction> construct;

  static void Describe(Engine::Schema<ConstructingPanel>& schema);

  using SelectPanel::Show;
  void Show(bool instant) override;
  int GetPriority() override { return kPriority; }
  bool IsShowable(Selectable* select) override;

  /// Asks before the site is cancelled.
  void OnClickDestroy();
  /// Cancels the site at once, with its refund.
  void OnClickQuickDestroy();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

/// Describes the one selected soldier: its kind, its needs as gauges and the low ones named.
class SoldierInfoPanel : public SelectPanel {
 public:
  static constexpr int kPriority = 50;

  Engine::Handle<Engine::Label> subtitle;
  Engine::Handle<Engine::Label> status_text;
  std::vector<Engine::Handle<AttributeUI>> attributes;
  Engine::Handle<Soldier> soldier;

  static inline Engine::Handle<SoldierInfoPanel> instance;

  static void Describe(Engine::Schema<SoldierInfoPanel>& schema);
  static SoldierInfoPanel* Get() { return instance.Get(); }

  using SelectPanel::Show;
  void Show(bool instant) override;
  void Hide(bool instant) override { SelectPanel::Hide(instant); }
  int GetPriority() override { return kPriority; }
  bool IsShowable(Selectable* select) override;
  void OnClickAction(ActionBasic* action);

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

/// Describes a storage building: the stacks it holds, in a grid that grows to fit.
class StoragePanel : public SelectPanel {
 public:
  static constexpr int kPriority = 5;

  Engine::Handle<SlotDynamicExpansion> slotDynamicExpansion;
  Engine::Handle<Storage> storage;

  static inline Engine::Handle<StoragePanel> instance;

  static void Describe(Engine::Schema<StoragePanel>& schema);
  static StoragePanel* Get() { return instance.Get(); }

  using SelectPanel::Show;
  void Show(bool instant) override;
  int GetPriority() override { return kPriority; }
  bool IsShowable(Selectable* select) override;

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

/// Describes a resource node: what it yields, how much is left of it and how many may work it.
class GatherPanel : public SelectPanel {
 public:
  static constexpr int kPriority = 2;

  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> quantity;
  Engine::Handle<IntSelector> workers_select;
  Engine::Handle<Gatherable> resource;

  static inline Engine::Handle<GatherPanel> instance;

  static void Describe(Engine::Schema<GatherPanel>& schema);
  static GatherPanel* Get() { return instance.Get(); }

  using SelectPanel::Show;
  void Show(bool instant) override;
  int GetPriority() override { return kPriority; }
  bool IsShowable(Selectable* select) override;
  void OnChangeWorkers(int value);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

/// Describes a house: its name and the colony's people against the housing for them.
class HousePanel : public SelectPanel {
 public:
  static constexpr int kPriority = 2;

  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> population;
  Engine::Handle<House> house;

  static inline Engine::Handle<HousePanel> instance;

  static void Describe(Engine::Schema<HousePanel>& schema);
  static HousePanel* Get() { return instance.Get(); }

  using SelectPanel::Show;
  void Show(bool instant) override;
  int GetPriority() override { return kPriority; }
  bool IsShowable(Selectable* select) override;

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

/// Describes a stack of goods lying in the world: its item and how many there are.
class ItemPanel : public SelectPanel {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> quantity;
  Engine::Handle<Engine::UiImage> img;
  Engine::Handle<Item> item;

  static inline Engine::Handle<ItemPanel> instance;

  static void Describe(Engine::Schema<ItemPanel>& schema);
  static ItemPanel* Get() { return instance.Get(); }

  using SelectPanel::Show;
  void Show(bool instant) override;
  bool IsShowable(Selectable* select) override;

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

/// Describes any other persistent object: its name, the one function of its kind of building
/// (trade, recruit, research, rally), the demolish button and the building's hit points with the
/// coin repair.
class InfoPanel : public SelectPanel {
 public:
  static constexpr float kHealthSeconds = 0.5f;

  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> subtitle;
  Engine::Handle<Engine::Button> destory_button;
  Engine::Handle<Engine::Button> bazzar_button;
  Engine::Handle<Engine::Button> barrack_button;
  Engine::Handle<Engine::Button> tech_button;
  Engine::Handle<Engine::Button> flag_button;
  Engine::Handle<Engine::Label> HpTitle;
  Engine::Handle<Engine::Label> value_text;
  Engine::Handle<ProgressBar> hp_progress;
  Engine::SpriteRef high_sprite;
  Engine::SpriteRef low_sprite;
  Engine::Handle<Engine::Button> fix_button;
  Engine::Handle<Destructible> destructible;
  float timer = 0;

  /// Opens recruiting at a barracks, where the recruiting screen is known.
  static inline std::function<void(Engine::SceneObject&)> open_recruiting;

  static inline Engine::Handle<InfoPanel> instance;

  static void Describe(Engine::Schema<InfoPanel>& schema);
  static InfoPanel* Get() { return instance.Get(); }

  using SelectPanel::Show;
  void Show(bool instant) override;
  bool IsShowable(Selectable* select) override;

  void RefreshPanel();
  void ColseAll();
  void SetConstructionHP(Destructible* building);
  void ShowFixButton(bool show);
  void OnClickFixButton();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void ForgetBuilding();
  void ShowFunctionButton(Engine::Button* button, const char* zh, const char* en,
                          std::function<void()> click);
  void CheckHitPoints();

  Engine::Handle<Engine::Button> bound_button;
  Engine::SubscriptionId bound_click = 0;
};

/// Asks before an object is demolished or a building site cancelled.
class DestroyPanel : public UIPanel {
 public:
  Engine::Handle<Selectable> target;
  Engine::Handle<Construction> ctarget;

  static inline Engine::Handle<DestroyPanel> instance;

  static void Describe(Engine::Schema<DestroyPanel>& schema);
  static DestroyPanel* Get() { return instance.Get(); }

  void ShowDestroy(Selectable* select);
  void ShowDestroy(Construction* construction);
  void ConfirmDestroy();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Vessaro
