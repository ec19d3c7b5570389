/*
 * Turns the clicks of the main bar into panel, camera and mode changes. The click handlers,
 * OnClickUnselect excepted, start with HidePanels, which empties the bottom bar, resets the select
 * mode and closes the management panels, and then do their own work. Most panels are found by type
 * name through TheUI. TheUI, TheControls and TheCamera may each be absent, and a handler then does
 * the part that remains.
 */
#include "ui/bar/main_bar.h"

#include <glm/glm.hpp>

#include "core/camera/the_camera.h"
#include "core/definitions/city_data.h"
#include "core/input/the_controls.h"
#include "core/presentation/view_mode_change.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/build/build_panel.h"
#include "ui/root/select_panel.h"
#include "ui/root/the_ui.h"
#include "world/selection/selectable.h"
#include "world/zones/zone.h"

namespace Vessaro {

namespace {

/// The management panels that the bar closes, in the order it closes them.
constexpr const char* kManagementPanels[] = {
    "BuildPanel",   "BuildInfoPanel", "UpgradePanel", "UpgradeInfoPanel", "TechPanel",
    "EconomyPanel", "WorkPanel",      "SoldierPanel", "MapPanel",         "EquipmentPanel",
    "SettingPanel", "HistoryPanel",   "CheatPanel",
};

/// Where the view looks when it centres on each home city: just before its headquarters, which
/// both colony scenes raise at the origin.
struct CityView {
  const char* id;
  glm::vec3 target;
};
// OnClickMainCity searches this by city id; a home city without an entry leaves the camera where
// it is.
constexpr CityView kCityViews[] = {
    {"bagdad", {0, 0, 5}},
    {"damascus", {0, 0, 5}},
};

}  // namespace

void MainBar::Describe(Engine::Schema<MainBar>& schema) {
  schema.Base<UIPanel>()
      .Field("unselect_btn", &MainBar::unselect_btn)
      .Operation("HidePanels", &MainBar::HidePanels)
      .Operation("HideZone", &MainBar::HideZone)
      .Operation("OnClickZone", &MainBar::OnClickZone)
      .Operation("OnClickBuild", &MainBar::OnClickBuild)
      .Operation("OnClickWork", &MainBar::OnClickWork)
      .Operation("OnClickSoldier", &MainBar::OnClickSoldier)
      .Operation("OnClickResource", &MainBar::OnClickResource)
      .Operation("OnClickTech", &MainBar::OnClickTech)
      .Operation("OnClickMap", &MainBar::OnClickMap)
      .Operation("OnClickMainCity", &MainBar::OnClickMainCity)
      .Operation("OnClickHistory", &MainBar::OnClickHistory)
      .Operation("OnClickCheat", &MainBar::OnClickCheat)
      .Operation("OnClickEquipment", &MainBar::OnClickEquipment)
      .Operation("OnClickSave", &MainBar::OnClickSave)
      .Operation("OnClickUnselect", &MainBar::OnClickUnselect)
      .Operation("OnClickHeroView", &MainBar::OnClickHeroView);
}

void MainBar::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
}

void MainBar::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  const TheControls* controls = TheControls::Get();
  // Build mode counts as well as a selection, so the button is also there while building with
  // nothing selected.
  const bool building = controls && controls->select_mode == SelectMode::Build;
  const bool wanted = Selectable::GetSelectionCount() > 0 || building;
  if (unselect_btn && unselect_btn->activeSelf() != wanted) unselect_btn->SetActive(wanted);
}

void MainBar::HidePanels() {
  TheUI* ui = TheUI::Get();
  if (ui) ui->now_bottom_bar = BottomBar::None;
  // The controls are reset before the UI test, so the select mode is reset even when there is no
  // UI to close panels in.
  if (TheControls* controls = TheControls::Get()) controls->SetSelectMode();
  if (!ui) return;
  for (const char* panel : kManagementPanels) ui->HidePanel(panel, false);
}

void MainBar::HideZone() {
  HidePanels();
  if (TheUI* ui = TheUI::Get()) ui->now_bottom_bar = BottomBar::None;
}

// Closes first and shows second: the panels opened this way are themselves in kManagementPanels,
// so the other order would close them again. A name that finds no panel leaves the bar's panels
// closed.
void MainBar::OpenPanel(const char* type_name) {
  HidePanels();
  TheUI* ui = TheUI::Get();
  if (UIPanel* panel = ui ? ui->FindPanel(type_name) : nullptr) panel->Show(false);
}

void MainBar::FlipPanel(const char* type_name) {
  HidePanels();
  TheUI* ui = TheUI::Get();
  if (UIPanel* panel = ui ? ui->FindPanel(type_name) : nullptr) panel->Toggle(false);
}

void MainBar::OnClickZone() {
  HidePanels();
  // HidePanels resets the select mode, so the build mode has to begin after it.
  Zone::CreateBuildMode(ZoneType::Harvest);
}

void MainBar::OnClickBuild() {
  HidePanels();
  if (BuildPanel* build = BuildPanel::Get()) build->Show(false);
}

void MainBar::OnClickWork() { OpenPanel("WorkPanel"); }
void MainBar::OnClickSoldier() { OpenPanel("SoldierPanel"); }
void MainBar::OnClickResource() { OpenPanel("EconomyPanel"); }
void MainBar::OnClickTech() { FlipPanel("TechPanel"); }
void MainBar::OnClickMap() { FlipPanel("MapPanel"); }
void MainBar::OnClickEquipment() { FlipPanel("EquipmentPanel"); }
void MainBar::OnClickHistory() { OpenPanel("HistoryPanel"); }
void MainBar::OnClickCheat() { OpenPanel("CheatPanel"); }

void MainBar::OnClickSave() {
  // The menu itself is not among the panels closed first, so this button opens and closes it.
  HidePanels();
  TheUI* ui = TheUI::Get();
  if (UIPanel* menu = ui ? ui->FindPanel("PauseMenu") : nullptr) menu->Toggle(false);
}

void MainBar::OnClickHeroView() {
  HidePanels();
  // The loop serves to take the first component found, if there is one.
  for (ViewModeChange* view : world().scene().FindComponents<ViewModeChange>()) {
    view->ChangeViewMode();
    return;
  }
}

// A set home_city function takes precedence. Otherwise the id comes from the save, and with no
// save, or no start city in it, the result is null.
const CityData* MainBar::HomeCity() {
  if (home_city) return home_city();
  const SaveData* save = SaveData::Get();
  if (!save || !save->start_city_id) return nullptr;
  return CityData::Get(*save->start_city_id);
}

void MainBar::OnClickMainCity() {
  HidePanels();
  TheCamera* camera = TheCamera::Get();
  const CityData* city = HomeCity();
  // Logged before the city is tested, so the position is recorded even when no home city is known.
  if (camera) {
    const glm::vec3 at = camera->GetTargetPos();
    Engine::Log::Info("MainBar camera ({}, {}, {})", at.x, at.y, at.z);
  }
  // A game whose home city is not yet known has nowhere to look.
  if (!city) return;
  Engine::Log::Info("MainBar home city {}", city->id);
  if (!camera) return;
  // The id `damascus` matches the second entry and moves the camera to (0, 0, 5). The ids differ,
  // so at most one entry matches and no break is needed.
  for (const CityView& view : kCityViews) {
    if (city->id == view.id) camera->MoveToTarget(view.target);
  }
}

// Acts on both things OnUpdate looks at, the selection and the select mode, then hides the select
// panels; the management panels stay as they are.
void MainBar::OnClickUnselect() {
  Selectable::UnselectAll();
  if (TheControls* controls = TheControls::Get()) controls->SetSelectMode();
  SelectPanel::HideAll();
}

}  // namespace Vessaro
