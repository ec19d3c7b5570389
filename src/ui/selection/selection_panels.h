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

/// What the panels describing one kind of part share: a panel is showable for the objects that
/// carry a `Part`, takes that part from the selection when it opens, and closes once the part is
/// gone or no longer describable. `Panel` names the field that holds the part in `kShown` and
/// fills in the hooks below. The members that touch `Part` are made with the panels, where every
/// part is known.
template <typename Panel, typename Part>
class PartPanel : public SelectPanel {
 public:
  using SelectPanel::Show;
  void Show(bool instant) override;
  bool IsShowable(Selectable* select) override;

 protected:
  /// The selected object's part, or null.
  static Part* PartOf(Selectable* select);
  /// The part described; null once it is gone.
  Part* Shown() const;

  /// Whether a part can be described at all; every part can unless a panel says otherwise.
  virtual bool CanShow(const Part& /*part*/) const { return true; }
  /// Whether the described part still warrants the open panel; checked every visible frame.
  virtual bool StillShown(const Part& /*part*/) const { return true; }
  /// Fills what is shown once, when the panel opens for a part.
  virtual void ShowPart(const Part& /*part*/) {}
  /// Redraws what follows the part, every visible frame while it lasts.
  virtual void RefreshPart(const Part& /*part*/) {}

  void OnUpdate(float frame_time) override;
};

/// A panel of the kind above that is the one of its kind in the scene, reached through `Get()`.
template <typename Panel, typename Part>
class SinglePartPanel : public PartPanel<Panel, Part> {
 public:
  static inline Engine::Handle<Panel> instance;
  static Panel* Get() { return instance.Get(); }

 protected:
  void OnCreate() override;
};

/// Describes a building site: its name and build progress, with buttons that cancel it (asked
/// first, or at once). It closes when the building is finished or gone.
class ConstructingPanel : public PartPanel<ConstructingPanel, Construction> {
 public:
  static constexpr int kPriority = 50;

  Engine::Handle<Engine::Label> title;
  Engine::Handle<ProgressBar> progress;
  Engine::Handle<Construction> construct;

  static constexpr auto kShown = &ConstructingPanel::construct;

  static void Describe(Engine::Schema<ConstructingPanel>& schema);

  int GetPriority() override { return kPriority; }

  /// Asks before the site is cancelled.
  void OnClickDestroy();
  /// Cancels the site at once, with its refund.
  void OnClickQuickDestroy();

 protected:
  bool CanShow(const Construction& site) const override;
  bool StillShown(const Construction& site) const override;
  void ShowPart(const Construction& site) override;
  void RefreshPart(const Construction& site) override;
};

/// Describes the one selected soldier: its kind, its needs as gauges and the low ones named.
class SoldierInfoPanel : public SinglePartPanel<SoldierInfoPanel, Soldier> {
 public:
  static constexpr int kPriority = 50;

  Engine::Handle<Engine::Label> subtitle;
  Engine::Handle<Engine::Label> status_text;
  std::vector<Engine::Handle<AttributeUI>> attributes;
  Engine::Handle<Soldier> soldier;

  static constexpr auto kShown = &SoldierInfoPanel::soldier;

  static void Describe(Engine::Schema<SoldierInfoPanel>& schema);

  void Hide(bool instant) override { SelectPanel::Hide(instant); }
  int GetPriority() override { return kPriority; }
  void OnClickAction(ActionBasic* action);

 protected:
  void ShowPart(const Soldier& shown) override;
  void RefreshPart(const Soldier& shown) override;
};

/// Describes a storage building: the stacks it holds, in a grid that grows to fit.
class StoragePanel : public SinglePartPanel<StoragePanel, Storage> {
 public:
  static constexpr int kPriority = 5;

  Engine::Handle<SlotDynamicExpansion> slotDynamicExpansion;
  Engine::Handle<Storage> storage;

  static constexpr auto kShown = &StoragePanel::storage;

  static void Describe(Engine::Schema<StoragePanel>& schema);

  int GetPriority() override { return kPriority; }

 protected:
  void OnCreate() override;
  void RefreshPart(const Storage& shown) override;
};

/// Describes a resource node: what it yields, how much is left of it and how many may work it.
class GatherPanel : public SinglePartPanel<GatherPanel, Gatherable> {
 public:
  static constexpr int kPriority = 2;

  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> quantity;
  Engine::Handle<IntSelector> workers_select;
  Engine::Handle<Gatherable> resource;

  static constexpr auto kShown = &GatherPanel::resource;

  static void Describe(Engine::Schema<GatherPanel>& schema);

  int GetPriority() override { return kPriority; }
  void OnChangeWorkers(int value);

 protected:
  void OnFirstFrame() override;
  bool CanShow(const Gatherable& node) const override;
  bool StillShown(const Gatherable& node) const override;
  void ShowPart(const Gatherable& node) override;
  void RefreshPart(const Gatherable& node) override;
};

/// Describes a house: its name and the colony's people against the housing for them.
class HousePanel : public SinglePartPanel<HousePanel, House> {
 public:
  static constexpr int kPriority = 2;

  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> population;
  Engine::Handle<House> house;

  static constexpr auto kShown = &HousePanel::house;

  static void Describe(Engine::Schema<HousePanel>& schema);

  int GetPriority() override { return kPriority; }

 protected:
  void RefreshPart(const House& shown) override;
};

/// Describes a stack of goods lying in the world: its item and how many there are.
class ItemPanel : public SinglePartPanel<ItemPanel, Item> {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> quantity;
  Engine::Handle<Engine::UiImage> img;
  Engine::Handle<Item> item;

  static constexpr auto kShown = &ItemPanel::item;

  static void Describe(Engine::Schema<ItemPanel>& schema);

 protected:
  void ShowPart(const Item& stack) override;
  void RefreshPart(const Item& stack) override;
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
