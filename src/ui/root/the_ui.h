#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Canvas;
class Label;
class RectTransform;
}  // namespace Engine

namespace Vessaro {

class ToastAnimation;
class UIPanel;

/// The bottom-bar panel opened last, which the pause key closes before it opens the pause menu.
enum class BottomBar : int {
  None = 1,
  Zone = 2,
  Building = 3,
  Work = 4,
  Resources = 5,
  Tech = 6,
  Equip = 7,
  Soldier = 8,
  Map = 9,
  History = 10,
  Cheat = 11,
};

/// The root of the colony's canvas: it remembers which bottom-bar panel is open and closes it (or
/// toggles the pause menu) on the pause key, opens the description panel of a newly selected
/// world object, shows warning toasts and the build hint, and turns screen and world points into
/// canvas points.
class TheUI : public Engine::Component {
 public:
  Engine::Handle<ToastAnimation> warning;
  Engine::Handle<Engine::Label> warning_text;
  Engine::Handle<Engine::Label> build_text;
  BottomBar now_bottom_bar = BottomBar::None;
  Engine::Handle<Engine::Canvas> canvas;
  Engine::Handle<Engine::RectTransform> rect;

  static inline Engine::Handle<TheUI> instance;

  static void Describe(Engine::Schema<TheUI>& schema);
  static TheUI* Get() { return instance.Get(); }

  /// Puts the text on the toast and plays its animation from the start.
  void ShowWarning(const std::string& text);
  void OnClickPause();
  glm::vec2 GetCanvasSize() const;
  /// A screen pixel as a point of the root's rectangle, origin at its pivot, y up.
  glm::vec2 ScreenPointToCanvasPos(glm::vec2 pos) const;
  /// The same, in the local space of another rectangle of the canvas.
  glm::vec2 ScreenPointToCanvasPos(glm::vec2 pos, const Engine::RectTransform& localRect) const;
  /// (0, 0) when the scene has no main camera.
  glm::vec2 WorldToCanvasPos(const glm::vec3& world) const;
  /// The technology panel or the pause menu is open.
  bool IsPanelOpened();
  /// Closes the description panels, then opens the best one when exactly one object is selected.
  void OnSelect();

  /// The panel of that registered type on this canvas, or null when the canvas has none: panels
  /// are reached by type name so that a canvas may lack some of them.
  UIPanel* FindPanel(std::string_view type_name);
  /// `Hide(instant)` on the named panel when the canvas has it.
  void HidePanel(std::string_view type_name, bool instant);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  void OnPauseKey();

  std::unordered_map<std::string, Engine::Handle<UIPanel>> found_panels_;
};

}  // namespace Vessaro
