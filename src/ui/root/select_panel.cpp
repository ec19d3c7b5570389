/*
 * Panels enter a shared list on creation and leave it on destruction. The static Show searches
 * that list for the best match and hands the object to the winner through ShowSelectable. From
 * then on the winner's own update watches the object.
 */
#include "ui/root/select_panel.h"

#include "engine/content/schema.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {
/// Below every priority a panel may have; a panel this low is never chosen.
constexpr int kNoPriority = -999;
}  // namespace

void SelectPanel::Describe(Engine::Schema<SelectPanel>& schema) {
  schema.Base<UIPanel>()
      .Operation("OnClickDestroy", &SelectPanel::OnClickDestroy)
      .Operation("OnClickQuickDestroy", &SelectPanel::OnClickQuickDestroy);
}

void SelectPanel::OnCreate() {
  UIPanel::OnCreate();
  panels.Add(this);
}

void SelectPanel::OnDestroy() {
  panels.Remove(this);
  UIPanel::OnDestroy();
}

void SelectPanel::OnUpdate(float frame_time) {
  UIPanel::OnUpdate(frame_time);
  if (!visible) return;
  // The handle is tested first, so an object that is gone is not asked whether it is selected.
  if (!select || !select->IsSelected()) Hide(false);
}

void SelectPanel::Show(Selectable* select) {
  if (!select) return;
  int best = kNoPriority;
  SelectPanel* chosen = nullptr;
  for (SelectPanel* panel : panels.All()) {
    if (!panel->IsShowable(select)) continue;
    const int priority = panel->GetPriority();
    // Strictly greater: of priorities 5, 5 and 3, the first 5 stays chosen.
    if (priority > best) {
      best = priority;
      chosen = panel;
    }
  }
  if (chosen) chosen->ShowSelectable(select);
}

void SelectPanel::HideAll() {
  for (SelectPanel* panel : panels.All()) panel->Hide(false);
}

void SelectPanel::ShowSelectable(Selectable* selected) {
  // Set before opening, so that code run by Show already finds the new object.
  select = selected;
  Show(false);
}

void SelectPanel::OnClickDestroy() {
  if (!destroy_confirmation) return;
  destroy_confirmation(select.Get());
}

void SelectPanel::OnClickQuickDestroy() {
  if (Selectable* target = select.Get()) target->Kill(0, false);
}

}  // namespace Vessaro
