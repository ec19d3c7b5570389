#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "ui/root/select_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Label;
}  // namespace Engine

namespace Vessaro {

class ActionBasic;
class AttributeUI;
class Colonist;

/// Describes the one selected colonist: its name and kind, its needs as gauges with the low ones
/// named, and action buttons that have it drop its work and act at once. Its bag and its levels
/// open from here.
class ColonistPanel : public SelectPanel {
 public:
  static constexpr int kPriority = 50;

  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> subtitle;
  Engine::Handle<Engine::Label> status_text;
  std::vector<Engine::Handle<AttributeUI>> attributes;
  Engine::Handle<Colonist> colonist;

  static inline Engine::Handle<ColonistPanel> instance;

  static void Describe(Engine::Schema<ColonistPanel>& schema);
  static ColonistPanel* Get() { return instance.Get(); }

  using SelectPanel::Show;
  void Show(bool instant) override;
  void Hide(bool instant) override;
  int GetPriority() override { return kPriority; }
  bool IsShowable(Selectable* select) override;

  void OnClickAction(ActionBasic* action);
  void OnClickBag();
  void OnClickStats();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void ShowNeeds(const Colonist& shown);
};

}  // namespace Vessaro
