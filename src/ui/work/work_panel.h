#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class Label;
class Toggle;
}  // namespace Engine

namespace Vessaro {

class ActionBasic;
class Colonist;

/// One colonist's line of the work panel: its name and low needs, the four kinds of automatic
/// work it may take, and buttons that send it to eat, sleep, be cured or drink.
class WorkLine : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> status;
  Engine::Handle<Engine::Toggle> fight_toggle;
  Engine::Handle<Engine::Toggle> harvest_toggle;
  Engine::Handle<Engine::Toggle> build_toggle;
  Engine::Handle<Engine::Toggle> produce_toggle;
  Engine::Handle<Engine::Button> eat_button;
  Engine::Handle<Engine::Button> sleep_button;
  Engine::Handle<Engine::Button> cure_button;
  Engine::Handle<Engine::Button> DrinkButton;
  Engine::Handle<Colonist> colonist;

  static void Describe(Engine::Schema<WorkLine>& schema);

  void SetLine(Colonist* shown);
  void Hide();
  void OnChangeToggle(bool value);
  void OnClickAction(ActionBasic* action);
  void OnClickColonist();
  /// The action on one of the line's command buttons, as its button would give it.
  void PressAction(Engine::Button* button);

 protected:
  void OnFirstFrame() override;

 private:
  /// The line's colonist while it lives; a line whose colonist died since it was filled acts on
  /// nothing.
  Colonist* LivingColonist() const;
};

/// The bottom-bar panel that lists the colonists, each on a line with its work switches and
/// commands, gives the commands to all of them at once, and shows or hides the happiness ranges
/// of the buildings.
class WorkPanel : public UIPanel {
 public:
  static constexpr std::string_view kHappyCircleKey = "happy_circle_open";

  Engine::Handle<Engine::SceneObject> lines_content;
  Engine::Handle<Engine::Button> openButton;
  Engine::Handle<Engine::Button> closeButton;
  std::vector<Engine::Handle<WorkLine>> lines;
  std::vector<Engine::Handle<WorkLine>> lines_used;

  static inline Engine::Handle<WorkPanel> instance;

  static void Describe(Engine::Schema<WorkPanel>& schema);
  static WorkPanel* Get() { return instance.Get(); }

  void Show(bool instant) override;
  void RefreshPanel();
  void OnOpenHappyCircle();
  void OnCloseHappyCircle();
  void OnEat();
  void OnSleep();
  void OnCure();
  void OnDrink();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void ShowHappyCircles(bool show);
  void PressAll(Engine::Handle<Engine::Button> WorkLine::*button);
};

}  // namespace Vessaro
