/*
 * Shows one page of a set at a time and turns through them with wrap-around. GatherPages collects
 * and resets the pages when the panel is created, and both buttons then go through TurnPage, which
 * moves the panel's `index`.
 */
#include "ui/settings/help_panel.h"

#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/selectable.h"

namespace Vessaro {

void HelpPages::Describe(Engine::Schema<HelpPages>& schema) {
  schema.Operation("Show", &HelpPages::Show).Operation("Hide", &HelpPages::Hide);
}

void HelpPages::Show() { object().SetActive(true); }

void HelpPages::Hide() { object().SetActive(false); }

void HelpPanel::Describe(Engine::Schema<HelpPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("pages_content", &HelpPanel::pages_content)
      .Field("nextPageBtn", &HelpPanel::nextPageBtn)
      .Field("prePageBtn", &HelpPanel::prePageBtn)
      .Operation("OnNextPage", &HelpPanel::OnNextPage)
      .Operation("OnPrePage", &HelpPanel::OnPrePage)
      .Operation("SetFirstPlay", &HelpPanel::SetFirstPlay);
}

std::vector<Engine::Handle<HelpPages>> GatherPages(Engine::SceneObject* content) {
  std::vector<Engine::Handle<HelpPages>> pages;
  if (!content) return pages;
  // Pages are kept in the order the lookup returns them, which is the order they turn in.
  for (HelpPages* page : content->GetComponentsInChildren<HelpPages>(true)) {
    page->Hide();
    pages.emplace_back(page);
  }
  if (!pages.empty()) pages.front()->Show();
  return pages;
}

void TurnPage(const std::vector<Engine::Handle<HelpPages>>& pages, int& index, int step) {
  const int count = static_cast<int>(pages.size());
  if (count == 0) return;
  if (index >= 0 && index < count && pages[index]) pages[index]->Hide();
  // The remainder of a negative number is negative in C++, so the count is added before the second
  // remainder: with 4 pages, stepping back from 0 gives -1, then 3.
  index = ((index + step) % count + count) % count;
  if (pages[index]) pages[index]->Show();
}

void HelpPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  if (Engine::Button* next = nextPageBtn.Get())
    next->onClick.Subscribe(this, [this] { OnNextPage(); });
  if (Engine::Button* previous = prePageBtn.Get())
    previous->onClick.Subscribe(this, [this] { OnPrePage(); });
  pages = GatherPages(pages_content.Get());
  // Must agree with GatherPages, which leaves the front page showing.
  index = 0;
}

void HelpPanel::OnNextPage() { TurnPage(pages, index, 1); }

void HelpPanel::OnPrePage() { TurnPage(pages, index, -1); }

void HelpPanel::SetFirstPlay() {
  if (SaveData* data = SaveData::Get()) data->first_play = false;
}

}  // namespace Vessaro
