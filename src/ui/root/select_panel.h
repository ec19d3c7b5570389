#pragma once

#include <functional>
#include <vector>

#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Vessaro {

class Selectable;

/// The base of the panels that describe the one selected world object. When an object is
/// selected, the showable panel of the highest priority opens for it; a visible panel closes
/// itself once its object is gone or no longer selected.
class SelectPanel : public UIPanel {
 public:
  Engine::Handle<Selectable> select;

  /// Opens the confirmation before an object is destroyed; filled by the destroy panel.
  static inline std::function<void(Selectable*)> destroy_confirmation;

  static void Describe(Engine::Schema<SelectPanel>& schema);

  /// Opens the showable panel of the highest priority for the object; the first made wins a tie.
  static void Show(Selectable* select);
  static void HideAll();
  static std::vector<SelectPanel*> GetAll() { return panels.Snapshot(); }

  using UIPanel::Show;
  /// Describes this object with this panel, whatever the priorities.
  void ShowSelectable(Selectable* select);
  /// Asks before removing the described object.
  void OnClickDestroy();
  /// Removes the described object at once.
  void OnClickQuickDestroy();

  virtual int GetPriority() { return 0; }
  virtual bool IsShowable(Selectable* /*select*/) { return true; }

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  static inline Engine::InstanceList<SelectPanel> panels;
};

}  // namespace Vessaro
