/*
 * Turns the buttons of the start menu into panels and scene loads. A new game goes through the
 * mode panel, where `Choose` makes the record and then opens the city chooser, while continuing a
 * game hands a scene name to `Loading`. Panels and labels are reached through handles that are
 * tested at each use, so an unset one makes its step do nothing.
 */
#include "ui/start/start_menu_panel.h"

#include "campaign/start/choose_start_city_panel.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "core/save/save_system.h"
#include "engine/content/schema.h"
#include "engine/platform/display.h"
#include "engine/scene/scene_object.h"
#include "engine/version.h"
#include "engine/widgets/label.h"
#include "ui/loading/loading.h"
#include "ui/settings/setting_panel.h"

namespace Vessaro {

void GamePatternPanel::Describe(Engine::Schema<GamePatternPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("MapPanel", &GamePatternPanel::MapPanel)
      .Operation("OnButtonFreePattern", &GamePatternPanel::OnButtonFreePattern)
      .Operation("OnButtonTowerDefensePattern", &GamePatternPanel::OnButtonTowerDefensePattern)
      .Operation("OnButtonEconomicVictoryPattern",
                 &GamePatternPanel::OnButtonEconomicVictoryPattern)
      .Operation("OnButtonTradeTycoonPattern", &GamePatternPanel::OnButtonTradeTycoonPattern);
}

void GamePatternPanel::Choose(int pattern) {
  // The mode belongs to the new record, so the record comes first.
  SaveData* data = SaveData::NewGame();
  // The buttons pass 0 to 3 and the number is stored as it stands, so renumbering the modes would
  // change what an existing record means.
  data->SetCustomInt("GamePattern", pattern);
  if (ChooseStartCityPanel* chooser = MapPanel.Get()) chooser->Show(false);
}

void StartMenuPanel::Describe(Engine::Schema<StartMenuPanel>& schema) {
  schema.Field("SettingPanel", &StartMenuPanel::SettingPanel)
      .Field("GamePatternPanel", &StartMenuPanel::GamePatternPanel)
      .Field("ButtonContinue", &StartMenuPanel::ButtonContinue)
      .Field("CustomBattleScene", &StartMenuPanel::CustomBattleScene)
      .Field("CustomBattleSceneMobile", &StartMenuPanel::CustomBattleSceneMobile)
      .Operation("OnButtonContinue", &StartMenuPanel::OnButtonContinue)
      .Operation("OnButtonNewGame", &StartMenuPanel::OnButtonNewGame)
      .Operation("OnButtonLoad", &StartMenuPanel::OnButtonLoad)
      .Operation("OnButtonSetting", &StartMenuPanel::OnButtonSetting)
      .Operation("OnButtonCustomBattle", &StartMenuPanel::OnButtonCustomBattle)
      .Operation("OnButtonExit", &StartMenuPanel::OnButtonExit);
}

void StartMenuPanel::OnCreate() {
  // This only turns the button on; without saves it keeps the state the scene gave it.
  if (!SaveSystem::GetAllSave().empty()) {
    if (Engine::SceneObject* button = ButtonContinue.Get()) button->SetActive(true);
  }
  if (Engine::SceneObject* child = object().FindDescendant("Version"))
    version = child->GetComponent<Engine::Label>();
  if (Engine::Label* label = version.Get()) label->SetText(Engine::kVersion);
}

// Done on each enabling and not once at creation, so the pointer is shown again whenever the menu
// comes back.
void StartMenuPanel::OnEnable() { Engine::Display::SetCursorVisible(true); }

void StartMenuPanel::OnButtonContinue() {
  std::string scene = TheGame::ContinueScene();
  // An empty name means there is no scene to continue, and the click does nothing.
  if (!scene.empty()) OnAsynLoadScene(scene);
}

void StartMenuPanel::OnButtonNewGame() {
  // Inside this class the member `GamePatternPanel` hides the type of the same name, hence the
  // full qualification; `SettingPanel` below needs it for the same reason.
  if (::Vessaro::GamePatternPanel* panel = GamePatternPanel.Get()) panel->Show(false);
}

void StartMenuPanel::OnButtonSetting() {
  if (::Vessaro::SettingPanel* panel = SettingPanel.Get()) panel->Show(false);
}

void StartMenuPanel::OnButtonCustomBattle() {
  CustomBattleScene = CustomBattleSceneMobile;
  if (!CustomBattleScene.empty()) OnAsynLoadScene(CustomBattleScene);
}

void StartMenuPanel::OnButtonExit() { Engine::Display::Quit(); }

void StartMenuPanel::OnAsynLoadScene(const std::string& sceneName) { Loading::Begin(sceneName); }

}  // namespace Vessaro
