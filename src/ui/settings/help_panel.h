#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class SceneObject;
}  // namespace Engine

namespace Vessaro {

/// One page of the help (or of the history panel's entries).
class HelpPages : public Engine::Component {
 public:
  static void Describe(Engine::Schema<HelpPages>& schema);

  void Show();
  void Hide();
};

/// Gathers the pages below `content` (none without it), hides them all and shows the first.
std::vector<Engine::Handle<HelpPages>> GatherPages(Engine::SceneObject* content);
/// Hides the page at `index`, moves `index` by `step` round the pages in either direction and
/// shows the page it comes to. Nothing turns without pages.
void TurnPage(const std::vector<Engine::Handle<HelpPages>>& pages, int& index, int step);

/// Pages through the help pages, round in both directions.
class HelpPanel : public UIPanel {
 public:
  Engine::Handle<Engine::SceneObject> pages_content;
  std::vector<Engine::Handle<HelpPages>> pages;
  Engine::Handle<Engine::Button> nextPageBtn;
  Engine::Handle<Engine::Button> prePageBtn;
  int index = 0;

  static inline Engine::Handle<HelpPanel> instance;

  static void Describe(Engine::Schema<HelpPanel>& schema);
  static HelpPanel* Get() { return instance.Get(); }

  void OnNextPage();
  void OnPrePage();
  /// The help has been read: the research screen stops treating the game as a first play.
  void SetFirstPlay();

 protected:
  void OnCreate() override;
};

}  // namespace Vessaro
