/*
 * Keeps a shared list of option panels so that opening one first closes the others.
 */
#include "ui/settings/option_panel.h"

#include <algorithm>

#include "engine/content/schema.h"

namespace Vessaro {

void OptionPanel::Describe(Engine::Schema<OptionPanel>& schema) {
  schema.Base<UIPanel>().Operation("OnOption", &OptionPanel::OnOption);
}

void OptionPanel::OnCreate() {
  UIPanel::OnCreate();
  panels.emplace_back(this);
}

void OptionPanel::OnDestroy() {
  std::erase_if(panels, [this](const Engine::Handle<OptionPanel>& panel) {
    return !panel || panel.Get() == this;
  });
}

void OptionPanel::OnOption() {
  // Read before HideAll, which hides this panel too; afterwards a second press could not be told
  // from a first.
  bool was_visible = visible;
  HideAll();
  if (!was_visible) Show(false);
}

void OptionPanel::HideAll() {
  // Hiding may destroy a panel, so walk a copy.
  std::vector<Engine::Handle<OptionPanel>> all = panels;
  for (auto& panel : all) {
    if (panel) panel->Hide(false);
  }
}

}  // namespace Vessaro
