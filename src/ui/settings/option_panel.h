#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

/// One of a group of panels of which at most one is open: its button opens it and closes the
/// others, and a second press closes it.
class OptionPanel : public UIPanel {
 public:
  /// Every live option panel, in creation order.
  static inline std::vector<Engine::Handle<OptionPanel>> panels;

  static void Describe(Engine::Schema<OptionPanel>& schema);

  void OnOption();
  static void HideAll();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Vessaro
