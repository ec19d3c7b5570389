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

void HelpPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  pages.clear();
  if (Engine::SceneObject* content = pages_content.Get()) {
    for (HelpPages* page : content->GetComponentsInChildren<HelpPages>(true))
      pages.emplace_back(page);
  }
  if (Engine::Button* next = nextPageBtn.Get())
    next->onClick.Subscribe(this, [this] { OnNextPage(); });
  if (Engine::Button* previous = prePageBtn.Get())
    previous->onClick.Subscribe(this, [this] { OnPrePage(); });
  for (auto& page : pages) {
    if (page) page->Hide();
  }
  index = 0;
  ShowPage(0);
}

void HelpPanel::OnNextPage() {
  if (pages.empty()) return;
  if (HelpPages* page = pages[index].Get()) page->Hide();
  index = index + 1 >= static_cast<int>(pages.size()) ? 0 : index + 1;
  ShowPage(index);
}

void HelpPanel::OnPrePage() {
  if (pages.empty()) return;
  if (HelpPages* page = pages[index].Get()) page->Hide();
  index = index - 1 < 0 ? static_cast<int>(pages.size()) - 1 : index - 1;
  ShowPage(index);
}

void HelpPanel::ShowPage(int page) {
  if (page < 0 || page >= static_cast<int>(pages.size())) return;
  if (HelpPages* shown = pages[page].Get()) shown->Show();
}

void HelpPanel::SetFirstPlay() {
  if (SaveData* data = SaveData::Get()) data->first_play = false;
}

}  // namespace Vessaro
