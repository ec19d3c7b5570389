/*
 * Holds the canvas-wide state and reaches panels by type name through FindPanel, which keeps what
 * it finds. Each update polls the controls for the pause key and the build mode, while selection
 * changes arrive through the onSelectAny event, subscribed on creation and dropped on destruction.
 * Point conversions go from world to screen, to canvas, and then to an offset from a rectangle's
 * pivot.
 */
#include "ui/root/the_ui.h"

#include "core/game/the_game.h"
#include "core/input/the_controls.h"
#include "engine/content/schema.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"
#include "ui/framework/ui_panel.h"
#include "ui/root/select_panel.h"
#include "ui/root/toast_animation.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

/// The panel that the pause key closes for each bottom-bar tab; none for the others.
const char* PanelOfTab(BottomBar tab) {
  // Zone and Building have no panel here, so for them the pause key only sets the tab back to
  // None.
  switch (tab) {
    case BottomBar::Work: return "WorkPanel";
    case BottomBar::Resources: return "EconomyPanel";
    case BottomBar::Tech: return "TechPanel";
    case BottomBar::Equip: return "EquipmentPanel";
    case BottomBar::Soldier: return "SoldierPanel";
    case BottomBar::Map: return "MapPanel";
    case BottomBar::History: return "HistoryPanel";
    case BottomBar::Cheat: return "CheatPanel";
    default: return nullptr;
  }
}

}  // namespace

void TheUI::Describe(Engine::Schema<TheUI>& schema) {
  schema.Field("warning", &TheUI::warning)
      .Field("warning_text", &TheUI::warning_text)
      .Field("build_text", &TheUI::build_text)
      .Operation("OnClickPause", &TheUI::OnClickPause)
      .Operation("ShowWarning", &TheUI::ShowWarning);
}

void TheUI::OnCreate() {
  instance = this;
  canvas = object().GetComponent<Engine::Canvas>();
  rect = object().GetComponent<Engine::RectTransform>();
  if (warning_text) warning_text->SetText("");
  if (build_text) build_text->SetEnabled(false);
  Selectable::onSelectAny.Subscribe(this, [this] { OnSelect(); });
}

void TheUI::OnDestroy() {
  Selectable::onSelectAny.Unsubscribe(this);
  // Cleared only while it still points here, so that destroying an older root does not erase a
  // newer one that has taken its place.
  if (instance.Get() == this) instance = nullptr;
}

void TheUI::OnFirstFrame() {
  if (UIPanel* bar = FindPanel("MainBar")) bar->Show(true);
  HidePanel("MessagePanel", false);
  // Shown instantly and then hidden without the instant flag, so that the hiding starts from a
  // shown panel. One that is already visible is left alone.
  if (UIPanel* black = FindPanel("BlackPanel"); black && !black->IsVisible()) {
    black->Show(true);
    black->Hide(false);
  }
}

void TheUI::OnUpdate(float) {
  TheControls* controls = TheControls::instance.Get();
  if (controls && controls->press_pause) OnPauseKey();

  const bool hint = TheGame::IsMobile() && controls && controls->select_mode == SelectMode::Build;
  if (build_text && build_text->enabled() != hint) build_text->SetEnabled(hint);
}

void TheUI::OnPauseKey() {
  if (now_bottom_bar == BottomBar::None) {
    if (UIPanel* menu = FindPanel("PauseMenu")) menu->Toggle(false);
  } else if (const char* panel = PanelOfTab(now_bottom_bar)) {
    HidePanel(panel, true);
  }
  // Resetting the tab lets the next press reach the menu: with Map open, the first press hides
  // MapPanel and the second toggles PauseMenu.
  now_bottom_bar = BottomBar::None;
}

void TheUI::ShowWarning(const std::string& text) {
  if (warning_text) warning_text->SetText(text);
  if (warning) warning->Rebind();
}

void TheUI::OnClickPause() {
  if (UIPanel* menu = FindPanel("PauseMenu")) menu->Show(false);
}

glm::vec2 TheUI::GetCanvasSize() const {
  if (rect) return rect->RectSize();
  if (canvas) return canvas->CanvasRect().size();
  return glm::vec2(0);
}

glm::vec2 TheUI::ScreenPointToCanvasPos(glm::vec2 pos) const {
  if (!canvas) return pos;
  const glm::vec2 point = canvas->ToCanvas(pos);
  if (!rect) return point;
  const Engine::Rect& area = rect->rect();
  // The bracket is the pivot's place on the canvas. With min (0, 0), size (800, 600) and pivot
  // (0.5, 0.5) it is (400, 300), so the canvas point (500, 300) becomes (100, 0).
  return point - (area.min + rect->pivot() * area.size());
}

glm::vec2 TheUI::ScreenPointToCanvasPos(glm::vec2 pos,
                                        const Engine::RectTransform& localRect) const {
  const Engine::Canvas* local_canvas = localRect.canvas();
  // A rectangle that reports no canvas is measured on the root's; with neither, the screen point
  // is used unconverted.
  if (!local_canvas) local_canvas = canvas.Get();
  const glm::vec2 point = local_canvas ? local_canvas->ToCanvas(pos) : pos;
  const Engine::Rect& area = localRect.rect();
  return point - (area.min + localRect.pivot() * area.size());
}

glm::vec2 TheUI::WorldToCanvasPos(const glm::vec3& world) const {
  Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return glm::vec2(0);
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  // Camera screen points run down from the top; the canvas takes pointer points, which run up.
  const float height = canvas ? canvas->screenSize().y : 0.0f;
  // On a screen 1080 high, a point 100 below the top is passed on as y = 980.
  return ScreenPointToCanvasPos(glm::vec2(screen.x, height - screen.y));
}

bool TheUI::IsPanelOpened() {
  UIPanel* tech = FindPanel("TechPanel");
  UIPanel* menu = FindPanel("PauseMenu");
  return (tech && tech->IsVisible()) || (menu && menu->IsVisible());
}

void TheUI::OnSelect() {
  // Hiding comes first, since afterwards it would also close the panel just opened. It also means
  // that an empty or multiple selection leaves no description panel open.
  SelectPanel::HideAll();
  const auto& selected = Selectable::GetAllSelected();
  if (selected.size() == 1 && selected.front()) SelectPanel::Show(selected.front().Get());
}

UIPanel* TheUI::FindPanel(std::string_view type_name) {
  const std::string key(type_name);
  // An entry whose handle no longer resolves falls through to a new search, which overwrites it.
  // Misses are not stored, so a panel added later can still be found.
  if (auto found = found_panels_.find(key); found != found_panels_.end() && found->second) {
    return found->second.Get();
  }
  for (UIPanel* panel : object().GetComponentsInChildren<UIPanel>(true)) {
    if (panel->TypeName() == type_name) {
      found_panels_[key] = panel;
      return panel;
    }
  }
  return nullptr;
}

void TheUI::HidePanel(std::string_view type_name, bool instant) {
  if (UIPanel* panel = FindPanel(type_name)) panel->Hide(instant);
}

}  // namespace Vessaro
