#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class CanvasGroup;
}  // namespace Engine

namespace Vessaro {

/// A window that appears and vanishes by fading its canvas group, and whose object goes inactive
/// once it has faded out. Every panel of the game derives from it.
class UIPanel : public Engine::Component {
 public:
  /// Alpha per second; below 0.01 every show and hide is instant.
  float display_speed = 5;
  Engine::Event<> onShow;
  Engine::Event<> onHide;
  Engine::Handle<Engine::CanvasGroup> canvas_group;
  bool visible = false;

  static void Describe(Engine::Schema<UIPanel>& schema);

  virtual void Toggle(bool instant);
  virtual void Show(bool instant);
  virtual void Hide(bool instant);
  virtual void AfterHide();

  /// The forms content binds to: a fade.
  void ShowPanel() { Show(false); }
  void HidePanel() { Hide(false); }
  void TogglePanel() { Toggle(false); }

  void SetVisible(bool visi);
  bool IsVisible() const { return visible; }
  bool IsFullyVisible() const;
  float GetAlpha() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override {}
  void OnUpdate(float frame_time) override;

 private:
  bool IsInstant(bool instant) const { return instant || display_speed < 0.01f; }
  void SetAlpha(float alpha);
  /// Lets the pointer through a panel that is on its way out, and gives a shown one back the
  /// pointer its scene gave it.
  void TakePointer(bool take);

  /// Whether the scene lets the panel's group take the pointer at all.
  bool scene_blocks_pointer = true;
};

}  // namespace Vessaro
