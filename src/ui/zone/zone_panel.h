#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "ui/root/select_panel.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class CraftSlot;
class IntSelector;
class ItemData;
class UISlot;
class Zone;

/// Describes a harvest zone: one icon per kind of thing to harvest in it, of which the player
/// may mark one to be taken first, the workers allowed, and the button that removes the zone.
class ZonePanel : public SelectPanel {
 public:
  Engine::Handle<IntSelector> workers_select;
  std::vector<Engine::Handle<CraftSlot>> slots;
  Engine::Handle<Zone> zone;
  int zone_count = 0;

  static inline Engine::Handle<ZonePanel> instance;

  static void Describe(Engine::Schema<ZonePanel>& schema);
  static ZonePanel* Get() { return instance.Get(); }

  using SelectPanel::Show;
  void Show(bool instant) override;
  bool IsShowable(Selectable* select) override;

  void RefreshPanel();
  void OnClickSlot(UISlot* slot);
  void OnChangeWorkers(int value);
  void OnClickRemove();

  /// The kinds of item in the zone: its resource nodes' first, then its loose stacks', each once.
  static std::vector<ItemData*> ItemKinds(const Zone& zone);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
