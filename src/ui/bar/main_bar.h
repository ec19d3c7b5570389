#pragma once

#include <functional>
#include <string>

#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Vessaro {

class CityData;

/// The row of buttons along the bottom of the colony HUD: it opens the management panels,
/// starts a harvest zone, centres the view on the home city, opens the pause menu and clears the
/// selection. Every button but the last closes the panels it opens first.
class MainBar : public UIPanel {
 public:
  Engine::Handle<Engine::SceneObject> unselect_btn;

  static inline Engine::Handle<MainBar> instance;
  /// The player's home city; filled by the army that carries it between scenes. Without it the
  /// bar reads the home city recorded in the save.
  static inline std::function<const CityData*()> home_city;

  static void Describe(Engine::Schema<MainBar>& schema);
  static MainBar* Get() { return instance.Get(); }

  /// Leaves build mode and fades out every management panel; the pause menu and the
  /// description panels stay.
  void HidePanels();
  void HideZone();

  void OnClickZone();
  void OnClickBuild();
  void OnClickWork();
  void OnClickSoldier();
  void OnClickResource();
  void OnClickTech();
  void OnClickMap();
  void OnClickMainCity();
  void OnClickHistory();
  void OnClickCheat();
  void OnClickEquipment();
  void OnClickSave();
  void OnClickUnselect();
  /// Switches between the colony and the hero, as the view key does; a touch screen has no keys.
  void OnClickHeroView();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void OpenPanel(const char* type_name);
  void FlipPanel(const char* type_name);
  static const CityData* HomeCity();
};

}  // namespace Vessaro
