#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"
#include "ui/framework/ui_slot.h"
#include "ui/settings/help_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class CanvasGroup;
class Label;
class TextField;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class CraftData;
class GroupData;

/// The in-game menu: it holds the player's pause while it shows, and leads to saving and
/// loading, a new game, the settings, back to the game, or out to the start scene.
class PauseMenu : public UIPanel {
 public:
  static constexpr const char* kStartScene = "StartGame";

  Engine::Handle<UIPanel> SettingPanel;
  bool click_exit = false;

  static inline Engine::Handle<PauseMenu> instance;

  static void Describe(Engine::Schema<PauseMenu>& schema);
  static PauseMenu* Get() { return instance.Get(); }

  void Show(bool instant) override;
  void Hide(bool instant) override;

  void OnClickSave();
  void OnClickLoad();
  void OnClickNew();
  void OnClickSetting();
  void OnClickBack();
  void OnClickExitConfirm();
  /// Saves and goes to the start scene; when the save fails the menu stays and says so.
  void OnClickExit();

 protected:
  void OnCreate() override;

 private:
  void ShowSaveLoad();
  UIPanel* Settings() const;
};

/// The colony's history: one page at a time, with next and previous buttons that wrap around.
class HistoryPanel : public UIPanel {
 public:
  Engine::Handle<Engine::SceneObject> pages_content;
  std::vector<Engine::Handle<HelpPages>> pages;
  Engine::Handle<Engine::Button> nextPageBtn;
  Engine::Handle<Engine::Button> prePageBtn;
  int index = 0;

  static inline Engine::Handle<HistoryPanel> instance;

  static void Describe(Engine::Schema<HistoryPanel>& schema);
  static HistoryPanel* Get() { return instance.Get(); }

  void Show(bool instant) override;
  void OnNextPage();
  void OnPrePage();

 protected:
  void OnCreate() override;
};

/// The debug panel: adds any quantity of an item, named by id, to the colony stock.
class CheatPanel : public UIPanel {
 public:
  Engine::Handle<Engine::TextField> inputId;
  Engine::Handle<Engine::TextField> inputNum;
  Engine::Handle<Engine::Button> confirmBtn;

  static inline Engine::Handle<CheatPanel> instance;

  static void Describe(Engine::Schema<CheatPanel>& schema);
  static CheatPanel* Get() { return instance.Get(); }

  /// A whole number as typed: an optional sign, then digits; none for anything else and for a
  /// number that does not fit an int.
  static std::optional<int> ParseQuantity(std::string_view typed);

  void Show(bool instant) override;
  void OnClickConfirm();

 protected:
  void OnCreate() override;
};

/// An icon slot with add and subtract buttons that choose how many of an item to use.
class UsedItemSlot : public UISlot {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::UiImage> icon;
  Engine::Handle<Engine::UiImage> highlight;
  Engine::Handle<Engine::Label> quantity;
  Engine::Handle<Engine::Button> add;
  Engine::Handle<Engine::Button> subtract;
  float hover_delay = 0.5f;
  bool tooltip = true;
  int used_item_num = 0;
  int quantity_num = 0;
  CraftData* item = nullptr;
  GroupData* group = nullptr;
  Engine::Handle<Engine::CanvasGroup> canvas_group;
  bool valid = true;
  bool hover = false;
  float timer = 0;

  /// Opens the tooltip box over the slot; filled by the tooltips.
  static inline std::function<void(UsedItemSlot&)> show_tooltip;

  static void Describe(Engine::Schema<UsedItemSlot>& schema);

  void SetSlot(CraftData* shown, int available);
  void SetSlot(GroupData* shown, int available);
  void OnClickAdd();
  void OnClickSubtract();
  void SetValid(bool is_valid);
  void SetHighlight(bool active);
  void SetQuantityValid(bool is_valid);
  CraftData* GetItem() const { return item; }
  GroupData* GetGroup() const { return group; }
  bool IsValid() const { return valid; }
  bool IsHover() const { return hover; }
  void OnEnter(UISlot*) { hover = true; }
  void OnExit(UISlot*) { hover = false; }

 protected:
  void OnCreate() override;
  void OnDisable() override { hover = false; }
  void OnUpdate(float frame_time) override;

 private:
  void ShowFilled(int available);
};

}  // namespace Vessaro
