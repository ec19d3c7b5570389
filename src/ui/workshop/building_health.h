#pragma once

#include "engine/content/references.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Vessaro {

class Destructible;
class ProgressBar;

/// The hit-point line of a selected building, shared by the workshop and information panels: the
/// value, a bar whose fill turns low at a fifth, and the repair button that pays one coin a point.
struct BuildingHealthView {
  static constexpr float kLowShare = 0.2f;

  Engine::Label* value_text = nullptr;
  ProgressBar* bar = nullptr;
  const Engine::SpriteRef* high_sprite = nullptr;
  const Engine::SpriteRef* low_sprite = nullptr;
  Engine::Button* fix_button = nullptr;

  /// Shows the building's hit points and, while it is damaged, the repair button.
  void Show(const Destructible& building) const;
  /// Shows the repair button, usable only with a coin in the colony stock; or hides it.
  void ShowFixButton(bool show) const;
};

/// Pays as many coins from the colony stock as the building lacks hit points, or all there are,
/// and heals it by that much (also in the save). A dead building is charged nothing. Returns the
/// hit points restored.
int RepairBuilding(Destructible* building);

}  // namespace Vessaro
