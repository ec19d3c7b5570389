/*
 * Runs the in-game menu, the paged history, the panel that adds items by id, and the slot that
 * picks how many of an item to use. The three panels store themselves in a static handle on
 * creation, which Get reads. Showing the menu pauses the game and hiding it unpauses, so ways of
 * closing it have to go through Hide. The history and cheat panels instead note themselves in the
 * root UI as the current bottom bar. The slot weighs its chosen count against the available one
 * and holds the limits by switching its two buttons off.
 */
#include "ui/pause/pause_menu.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/localized.h"
#include "core/game/scene_nav.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text_field.h"
#include "ui/root/the_ui.h"
#include "ui/saveload/save_load_panel.h"
#include "ui/settings/help_panel.h"
#include "ui/settings/setting_panel.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"

namespace Vessaro {

namespace {

constexpr const char* kSaveFailed = "The game could not be saved.";
constexpr const char* kSaveFailedZh = "游戏未能保存。";

void SetBottomBar(BottomBar shown) {
  // Without a root UI there is no bar to note, and the panel still shows.
  if (TheUI* root = TheUI::Get()) root->now_bottom_bar = shown;
}

}  // namespace

// ---- PauseMenu ----------------------------------------------------------------------------

void PauseMenu::Describe(Engine::Schema<PauseMenu>& schema) {
  schema.Base<UIPanel>()
      .Field("SettingPanel", &PauseMenu::SettingPanel)
      .Operation("OnClickSave", &PauseMenu::OnClickSave)
      .Operation("OnClickLoad", &PauseMenu::OnClickLoad)
      .Operation("OnClickNew", &PauseMenu::OnClickNew)
      .Operation("OnClickSetting", &PauseMenu::OnClickSetting)
      .Operation("OnClickBack", &PauseMenu::OnClickBack)
      .Operation("OnClickExitConfirm", &PauseMenu::OnClickExitConfirm)
      .Operation("OnClickExit", &PauseMenu::OnClickExit);
}

void PauseMenu::OnCreate() {
  UIPanel::OnCreate();
  // The handle holds one menu: if another is created later, Get returns that one.
  instance = this;
}

void PauseMenu::Show(bool instant) {
  UIPanel::Show(instant);
  // Paired with the Unpause in Hide.
  if (TheGame* game = TheGame::Get()) game->Pause();
}

UIPanel* PauseMenu::Settings() const {
  // A canvas that names no settings panel uses the colony's own.
  if (SettingPanel) return SettingPanel.Get();
  // Inside this class the plain name SettingPanel means the handle field, so the panel class of
  // the same name needs the namespace in front.
  return Vessaro::SettingPanel::Get();
}

void PauseMenu::Hide(bool instant) {
  UIPanel::Hide(instant);
  // The settings open on top of the menu and must not stay behind when it closes, whichever way it
  // is closed.
  if (UIPanel* settings = Settings()) settings->Hide(false);
  // A confirmation counts for one opening of the menu; the next one starts without it.
  click_exit = false;
  if (TheGame* game = TheGame::Get()) game->Unpause();
}

void PauseMenu::ShowSaveLoad() {
  // Pauses on its own account, so the game is also paused when this runs without the menu having
  // been shown. Saving and loading both lead to the same panel.
  if (TheGame* game = TheGame::Get()) game->Pause();
  if (SaveLoadPanel* panel = SaveLoadPanel::Get()) panel->Show(false);
}

void PauseMenu::OnClickSave() { ShowSaveLoad(); }

void PauseMenu::OnClickLoad() { ShowSaveLoad(); }

void PauseMenu::OnClickNew() {
  if (TheGame* game = TheGame::Get()) game->Pause();
  // NewGame is static and runs even when there is no current game to pause.
  TheGame::NewGame();
}

void PauseMenu::OnClickSetting() {
  if (UIPanel* settings = Settings()) settings->Show(false);
}

// Goes through Hide so that the settings close and the game resumes as well.
void PauseMenu::OnClickBack() { Hide(false); }

// Only raises the flag; the saving and leaving happen in OnClickExit.
void PauseMenu::OnClickExitConfirm() { click_exit = true; }

void PauseMenu::OnClickExit() {
  TheGame* game = TheGame::Get();
  // A current game saves through its own Save; without one the save data is written directly.
  // Either way the result decides whether the player may leave.
  const bool saved = game ? game->Save() : SaveData::Save();
  if (!saved) {
    // Leaving now would lose the game since the last save: the player stays and is told.
    Engine::Log::Warning("Exit cancelled: the game could not be saved");
    // Without a root UI the log line above is the only notice.
    if (TheUI* root = TheUI::Get()) root->ShowWarning(IsChinese() ? kSaveFailedZh : kSaveFailed);
    return;
  }
  SceneNav::GoTo(kStartScene);
}

// ---- HistoryPanel -------------------------------------------------------------------------

void HistoryPanel::Describe(Engine::Schema<HistoryPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("pages_content", &HistoryPanel::pages_content)
      .Field("nextPageBtn", &HistoryPanel::nextPageBtn)
      .Field("prePageBtn", &HistoryPanel::prePageBtn)
      .Operation("OnNextPage", &HistoryPanel::OnNextPage)
      .Operation("OnPrePage", &HistoryPanel::OnPrePage);
}

void HistoryPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  // The pages are gathered once, at creation, so pages put under pages_content later are not in
  // the list that the buttons turn through.
  pages = GatherPages(pages_content.Get());
  if (nextPageBtn) nextPageBtn->onClick.Subscribe(this, [this] { OnNextPage(); });
  if (prePageBtn) prePageBtn->onClick.Subscribe(this, [this] { OnPrePage(); });
}

void HistoryPanel::Show(bool instant) {
  UIPanel::Show(instant);
  SetBottomBar(BottomBar::History);
}

// Both directions share TurnPage and the same index; only the step differs, 1 forward and -1 back.
void HistoryPanel::OnNextPage() { TurnPage(pages, index, 1); }

void HistoryPanel::OnPrePage() { TurnPage(pages, index, -1); }

// ---- CheatPanel ---------------------------------------------------------------------------

void CheatPanel::Describe(Engine::Schema<CheatPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("inputId", &CheatPanel::inputId)
      .Field("inputNum", &CheatPanel::inputNum)
      .Field("confirmBtn", &CheatPanel::confirmBtn)
      .Operation("OnClickConfirm", &CheatPanel::OnClickConfirm);
}

void CheatPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  if (confirmBtn) confirmBtn->onClick.Subscribe(this, [this] { OnClickConfirm(); });
}

void CheatPanel::Show(bool instant) {
  UIPanel::Show(instant);
  SetBottomBar(BottomBar::Cheat);
}

// Takes the sign off by hand, because std::from_chars accepts no plus, then reads the digits and
// puts the sign back. "+12" gives 12 and "-3" gives -3, while a lone "-" is empty after the sign
// and gives none.
std::optional<int> CheatPanel::ParseQuantity(std::string_view typed) {
  bool negative = false;
  if (!typed.empty() && (typed.front() == '+' || typed.front() == '-')) {
    negative = typed.front() == '-';
    typed.remove_prefix(1);
  }
  if (typed.empty()) return std::nullopt;
  // Read in 64 bits so that "-2147483648" works: its magnitude, 2147483648, does not fit an int
  // although the negative value does.
  std::int64_t magnitude = 0;
  const char* end = typed.data() + typed.size();
  auto [stop, error] = std::from_chars(typed.data(), end, magnitude);
  // The stop test refuses trailing text, as in "1.5", where reading ends at the point. The
  // negative test refuses a second sign: "--5" leaves "-5", which from_chars would accept.
  if (error != std::errc() || stop != end || magnitude < 0) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

void CheatPanel::OnClickConfirm() {
  if (!inputId || !inputNum || inputId->text().empty() || inputNum->text().empty()) return;
  ItemData* item = ItemData::Get(inputId->text());
  Inventory* stock = Inventory::GetGlobal();
  // An id that names no item, or a colony without stock, ends the press without any change.
  if (!item || !stock) return;
  const std::optional<int> quantity = ParseQuantity(inputNum->text());
  if (!quantity) return;
  // Added in 64 bits, since the sum may exceed an int: 2147483000 held and 1000 typed make
  // 2147484000, above the limit of 2147483647, and nothing is added.
  const std::int64_t total = std::int64_t{stock->CountItem(item)} + *quantity;
  if (total > std::numeric_limits<int>::max()) return;
  stock->AddItem(item, *quantity);
}

// ---- UsedItemSlot -------------------------------------------------------------------------

void UsedItemSlot::Describe(Engine::Schema<UsedItemSlot>& schema) {
  schema.Base<UISlot>()
      .Field("title", &UsedItemSlot::title)
      .Field("icon", &UsedItemSlot::icon)
      .Field("highlight", &UsedItemSlot::highlight)
      .Field("quantity", &UsedItemSlot::quantity)
      .Field("add", &UsedItemSlot::add)
      .Field("subtract", &UsedItemSlot::subtract)
      .Field("hover_delay", &UsedItemSlot::hover_delay)
      .Field("tooltip", &UsedItemSlot::tooltip)
      .Operation("OnClickAdd", &UsedItemSlot::OnClickAdd)
      .Operation("OnClickSubtract", &UsedItemSlot::OnClickSubtract);
}

void UsedItemSlot::OnCreate() {
  UISlot::OnCreate();
  canvas_group = object().GetComponent<Engine::CanvasGroup>();
  // The slot's own mouse events keep hover up to date, and OnUpdate reads it to time the tooltip.
  onMouseEnter.Subscribe(this, [this](UISlot* slot) { OnEnter(slot); });
  onMouseExit.Subscribe(this, [this](UISlot* slot) { OnExit(slot); });
}

// A slot shows either an item or a group: each overload clears the other pointer, so GetItem and
// GetGroup tell which kind it holds. A null item leaves the old picture and caption in place.
void UsedItemSlot::SetSlot(CraftData* shown, int available) {
  item = shown;
  group = nullptr;
  if (shown) {
    if (icon) icon->SetSprite(shown->icon.path);
    if (title) title->SetText(shown->GetTitle());
  }
  ShowFilled(available);
}

void UsedItemSlot::SetSlot(GroupData* shown, int available) {
  item = nullptr;
  group = shown;
  if (shown) {
    if (icon) icon->SetSprite(shown->icon.path);
    if (title) title->SetText(shown->title);
  }
  active = true;
  ShowFilled(available);
}

// Shared end of both SetSlot overloads. It also undoes earlier SetValid and SetHighlight marks, so
// a caller that wants them must set them after SetSlot.
void UsedItemSlot::ShowFilled(int available) {
  valid = true;
  Show();
  SetHighlight(false);
  if (canvas_group) canvas_group->alpha = 1;
  if (!quantity) return;
  quantity_num = available;
  quantity->SetEnabled(available > 0);
  // The available count comes first: 5 available and 2 chosen read "5/2". With none available the
  // label is switched off, though its text is still written.
  quantity->SetText(std::to_string(available) + "/" + std::to_string(used_item_num));
}

void UsedItemSlot::OnClickAdd() {
  // One step up always leaves something to take back, so the other button comes on again.
  if (subtract) subtract->interactable = true;
  ++used_item_num;
  // With 3 available, the third press brings the count to 3 and switches the button off. The count
  // itself is not clamped; the button holds the limit.
  if (used_item_num >= quantity_num && add) add->interactable = false;
}

void UsedItemSlot::OnClickSubtract() {
  if (add) add->interactable = true;
  --used_item_num;
  // The lower limit works the same way: going from 1 to 0 switches the button off.
  if (used_item_num <= 0 && subtract) subtract->interactable = false;
}

void UsedItemSlot::SetValid(bool is_valid) {
  // An invalid slot is drawn at half strength; the flag is kept even when there is no canvas group
  // to fade.
  if (canvas_group) canvas_group->alpha = is_valid ? 1.0f : 0.5f;
  valid = is_valid;
}

void UsedItemSlot::SetHighlight(bool active_mark) {
  if (highlight) highlight->SetEnabled(active_mark);
}

// Colours only the number, white or red, and leaves the slot's own valid flag alone.
void UsedItemSlot::SetQuantityValid(bool is_valid) {
  if (quantity)
    quantity->colour = is_valid ? Engine::Colour{1, 1, 1, 1} : Engine::Colour{1, 0, 0, 1};
}

void UsedItemSlot::OnUpdate(float frame_time) {
  UISlot::OnUpdate(frame_time);
  if (!hover || !tooltip || TheGame::IsMobile()) {
    // Leaving the slot starts the delay afresh, so the next hover waits the full hover_delay
    // again.
    timer = 0;
    return;
  }
  timer += frame_time;
  // The timer is not reset here, so the function is called on each further frame of the hover and
  // has to bear repeated calls. It is tested first because calling an empty std::function throws.
  if (timer > hover_delay && show_tooltip) show_tooltip(*this);
}

}  // namespace Vessaro
