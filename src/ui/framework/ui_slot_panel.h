#pragma once

#include <vector>

#include "engine/scene/registered.h"
#include "ui/framework/ui_panel.h"

namespace Vessaro {

class UISlot;

/// A panel of numbered slots: it forwards their callbacks as its own and redraws itself on a
/// short timer while it is visible.
class UISlotPanel : public UIPanel, public Engine::Registered<UISlotPanel> {
 public:
  /// Every live slot panel, in creation order.
  static inline Engine::Registry<UISlotPanel>& slot_panels =
      Engine::Registered<UISlotPanel>::List();
  float refresh_rate = 0.1f;
  std::vector<Engine::Handle<UISlot>> slots;
  Engine::Event<UISlot*> onClickSlot;
  Engine::Event<UISlot*> onRightClickSlot;
  Engine::Event<UISlot*> onLongClickSlot;
  Engine::Event<UISlot*> onDoubleClickSlot;
  Engine::Event<UISlot*> onDragStart;
  Engine::Event<UISlot*> onDragEnd;
  Engine::Event<UISlot*, UISlot*> onDragTo;
  int selection_index = 0;
  bool focused = false;
  float timer = 0;

  static void Describe(Engine::Schema<UISlotPanel>& schema);

  /// The derived panel's redraw.
  virtual void RefreshPanel() {}
  void Focus();
  static void UnfocusAll();
  static UISlotPanel* GetFocusedPanel();
  static std::vector<UISlotPanel*> GetAll() { return slot_panels.Snapshot(); }

  int CountActiveSlots() const;
  UISlot* GetSlot(int index) const;
  UISlot* GetSelectSlot() const { return GetSlot(selection_index); }
  UISlot* GetDragSlot() const;
  bool IsSelectedValid() const;
  bool IsSelectedInvisible() const;

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override {}
};

}  // namespace Vessaro
