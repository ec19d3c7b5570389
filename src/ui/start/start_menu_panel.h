#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
class SceneObject;
}  // namespace Engine

namespace Vessaro {

class ChooseStartCityPanel;
class SettingPanel;

/// The mode of a new game: each button starts a fresh record in that mode and opens the choice
/// of a home city.
class GamePatternPanel : public UIPanel {
 public:
  Engine::Handle<ChooseStartCityPanel> MapPanel;

  static void Describe(Engine::Schema<GamePatternPanel>& schema);

  void OnButtonFreePattern() { Choose(0); }
  void OnButtonTowerDefensePattern() { Choose(1); }
  void OnButtonEconomicVictoryPattern() { Choose(2); }
  void OnButtonTradeTycoonPattern() { Choose(3); }

 private:
  void Choose(int pattern);
};

/// The start menu: continue the last game, begin a new one, settings, the sandbox battle, quit.
class StartMenuPanel : public Engine::Component {
 public:
  Engine::Handle<::Vessaro::SettingPanel> SettingPanel;
  Engine::Handle<::Vessaro::GamePatternPanel> GamePatternPanel;
  Engine::Handle<Engine::SceneObject> ButtonContinue;
  std::string CustomBattleScene = "Battle_Test";
  std::string CustomBattleSceneMobile = "Battle_Test";
  Engine::Handle<Engine::Label> version;

  static void Describe(Engine::Schema<StartMenuPanel>& schema);

  void OnButtonContinue();
  void OnButtonNewGame();
  void OnButtonLoad() {}
  void OnButtonSetting();
  void OnButtonCustomBattle();
  void OnButtonExit();
  void OnAsynLoadScene(const std::string& sceneName);

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

}  // namespace Vessaro
