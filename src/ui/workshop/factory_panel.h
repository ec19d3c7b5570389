#pragma once

#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/object.h"
#include "ui/root/select_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class Label;
}  // namespace Engine

namespace Vessaro {

class CraftSlot;
class Destructible;
class Factory;
class House;
class IntSelector;
class ProgressBar;
class UISlot;

/// Describes a selected workshop, or any building that trains people: its products to choose
/// from, the batch's progress, the workers allowed, its own stock of the product, the population
/// for a house, why nothing is being made, and its hit points with the coin repair.
class FactoryPanel : public SelectPanel {
 public:
  static constexpr int kPriority = 20;
  static constexpr float kWarningSeconds = 0.5f;

  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> population;
  Engine::Handle<Engine::Label> quantity;
  Engine::Handle<Engine::Label> warning;
  Engine::Handle<CraftSlot> selected_item;
  /// Tells the player to pick a product; shown only while the building offers some and none is
  /// chosen.
  Engine::Handle<Engine::SceneObject> choose_hint;
  Engine::Handle<IntSelector> workers_select;
  Engine::Handle<ProgressBar> progress;
  std::vector<Engine::Handle<CraftSlot>> slots;
  Engine::Handle<Factory> factory;
  Engine::Handle<House> house;
  float timer = 0;
  Engine::Handle<Engine::Label> value_text;
  Engine::Handle<ProgressBar> hp_progress;
  Engine::SpriteRef high_sprite;
  Engine::SpriteRef low_sprite;
  Engine::Handle<Engine::Button> fix_button;
  Engine::Handle<Destructible> destructible;

  static inline Engine::Handle<FactoryPanel> instance;

  static void Describe(Engine::Schema<FactoryPanel>& schema);
  static FactoryPanel* Get() { return instance.Get(); }

  using SelectPanel::Show;
  void Show(bool instant) override;
  int GetPriority() override { return kPriority; }
  bool IsShowable(Selectable* select) override;

  void OnChangeWorkers(int value);
  void OnSelectItem(UISlot* slot);
  void OnClickFixButton();
  void SetConstructionHP(Destructible* building);
  void ShowFixButton(bool show);
  void UpdateWarning();

  /// The warning texts: English only for the language code "en", Chinese for every other.
  static std::string NoWorkerText();
  static std::string MissingResourcesText();
  static std::string MissingRequirementsText();
  static std::string PopulationLimitText();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void ShowProduct();
  void ShowHitPoints();
};

}  // namespace Vessaro
