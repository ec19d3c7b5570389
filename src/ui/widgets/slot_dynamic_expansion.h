#pragma once

#include <vector>

#include "core/definitions/craft_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Grid;
class RectTransform;
}  // namespace Engine

namespace Vessaro {

class CraftSlot;
class ItemSlot;

/// A scrolling grid that grows its slots to hold a list of item stacks. Slots once made stay.
class SlotDynamicExpansion : public Engine::Component {
 public:
  enum class SlotType { None = 0, ItemSlot = 1, CraftSlot = 2 };

  Engine::Handle<Engine::RectTransform> OriginalBlock;
  Engine::Handle<Engine::RectTransform> Scrollbar;
  Engine::Handle<Engine::RectTransform> Content;
  Engine::Handle<Engine::Grid> Grid;
  Engine::Handle<Engine::SceneObject> SlotTemplate;
  int gridRowSlotNum = 0;
  SlotType slotType = SlotType::None;
  std::vector<Engine::Handle<ItemSlot>> itemSlotList;
  std::vector<Engine::Handle<CraftSlot>> craftSlotList;

  static void Describe(Engine::Schema<SlotDynamicExpansion>& schema);

  void InitialSlotBlock();
  void InitialSlotGrid(int slotCount, SlotType type);
  void ShowSlotGrid(const std::vector<ItemSet>& itemSets);

 protected:
  void OnFirstFrame() override { InitialSlotBlock(); }

 private:
  template <typename Slot>
  void Grow(std::vector<Engine::Handle<Slot>>& list, int count);
};

}  // namespace Vessaro
