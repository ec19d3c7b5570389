/*
 * Tabs with the same tab_group string behave as one set of radio buttons, whose state is the
 * selected flag of each tab. A click clears the set, marks the clicked tab and raises onClick; the
 * next update copies the flag to the highlight. The static functions scan one list shared by the
 * tabs of all groups.
 */
#include "ui/root/tab_filter.h"

#include "core/definitions/craft_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/selectable.h"

namespace Vessaro {

void TabFilter::Describe(Engine::Schema<TabFilter>& schema) {
  schema.Field("tab_group", &TabFilter::tab_group)
      .Field("filter_group", &TabFilter::filter_group)
      .Field("highlight", &TabFilter::highlight)
      .Field("select_at_start", &TabFilter::select_at_start)
      .Operation("OnClickTab", &TabFilter::OnClickTab);
}

void TabFilter::OnCreate() {
  button_list.Add(this);
  button = object().GetComponent<Engine::Button>();
  if (button) button->onClick.Subscribe(this, [this] { OnClickTab(); });
}

void TabFilter::OnDestroy() { button_list.Remove(this); }

void TabFilter::OnFirstFrame() {
  // Only the flag is set: no listener is told, and other tabs of the group keep theirs.
  if (select_at_start) selected = true;
}

void TabFilter::OnUpdate(float) {
  if (highlight && highlight->activeSelf() != selected) highlight->SetActive(selected);
}

void TabFilter::OnClickTab() {
  UnselectAll(tab_group);
  // Set before the event, so that a listener calling GetGroupSeleted gets this tab's group.
  selected = true;
  onClick.Raise(this);
}

std::vector<TabFilter*> TabFilter::GetAll(std::string_view tgroup) {
  std::vector<TabFilter*> tabs;
  for (TabFilter* tab : button_list.All()) {
    if (tab->tab_group == tgroup) tabs.push_back(tab);
  }
  return tabs;
}

void TabFilter::UnselectAll(std::string_view tgroup) {
  for (TabFilter* tab : button_list.All()) {
    if (tab->tab_group == tgroup) tab->selected = false;
  }
}

void TabFilter::Select(std::string_view tgroup, const GroupData* group) {
  UnselectAll(tgroup);
  for (TabFilter* tab : button_list.All()) {
    // Groups are compared by address; a null group selects the tabs that have no filter_group.
    if (tab->tab_group == tgroup && tab->filter_group == group) tab->selected = true;
  }
}

GroupData* TabFilter::GetGroupSeleted(std::string_view tgroup) {
  for (TabFilter* tab : button_list.All()) {
    if (tab->tab_group == tgroup && tab->selected) return tab->filter_group;
  }
  return nullptr;
}

}  // namespace Vessaro
