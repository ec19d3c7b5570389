#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
}  // namespace Engine

namespace Vessaro {

class GroupData;

/// A tab of a named tab group that stands for one group of definitions. Catalogue panels find
/// their tabs by group name, listen to their clicks and filter by the clicked tab's group.
class TabFilter : public Engine::Component {
 public:
  std::string tab_group;
  GroupData* filter_group = nullptr;
  Engine::Handle<Engine::SceneObject> highlight;
  bool select_at_start = false;
  Engine::Handle<Engine::Button> button;
  bool selected = false;
  Engine::Event<TabFilter*> onClick;

  static void Describe(Engine::Schema<TabFilter>& schema);

  void Select() { selected = true; }
  void Unselect() { selected = false; }
  /// Selects this tab alone in its group and tells the listeners, as a click does.
  void OnClickTab();

  static std::vector<TabFilter*> GetAll(std::string_view tgroup);
  static void UnselectAll(std::string_view tgroup);
  /// Selects every tab of the group that stands for `group`, and no other.
  static void Select(std::string_view tgroup, const GroupData* group);
  /// The group of the first selected tab, or null.
  static GroupData* GetGroupSeleted(std::string_view tgroup);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  static inline Engine::InstanceList<TabFilter> button_list;
};

}  // namespace Vessaro
