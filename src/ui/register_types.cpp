#include "ui/register_types.h"

#include "campaign/army/army_manager.h"
#include "campaign/diplomacy/map_city_ai.h"
#include "campaign/map/city_slot.h"
#include "campaign/map/gift_slots.h"
#include "campaign/map/image_drap.h"
#include "campaign/map/map_manager.h"
#include "campaign/map/map_panel.h"
#include "engine/content/schema.h"
#include "ui/framework/ui_panel.h"
#include "ui/framework/ui_slot.h"
#include "ui/framework/ui_slot_panel.h"
#include "ui/hud/game_ui.h"
#include "ui/hud/message_panel.h"
#include "ui/widgets/craft_slot.h"
#include "ui/widgets/localized_text.h"
#include "ui/widgets/slot_dynamic_expansion.h"
#include "ui/widgets/small_widgets.h"

namespace Vessaro {

void RegisterGameTypes() {
  auto& types = Engine::TypeRegistry::Global();

  // campaign/army
  types.Register<ArmyManager>("ArmyManager");
  ArmyManager::Link();

  // campaign/diplomacy
  types.Register<MapCityAi>("MapCityAi");

  // campaign/map
  types.Register<CitySlot>("CitySlot");
  types.Register<CitySlotButton>("CitySlotButton");
  types.Register<GiftItemSlot>("GiftItemSlot");
  types.Register<ImageDrap>("ImageDrap");
  types.Register<MapGiftPanel>("MapGiftPanel");
  types.Register<MapManager>("MapManager");
  types.Register<MapPanel>("MapPanel");

  // ui/framework
  types.Register<UIPanel>("UIPanel");
  types.Register<UISlot>("UISlot");
  types.Register<UISlotPanel>("UISlotPanel");

  // ui/hud
  types.Register<AttributeDataEventSO>("AttributeDataEventSO");
  types.Register<ColonistDataEventSO>("ColonistDataEventSO");
  types.Register<ConstructionDataEventSO>("ConstructionDataEventSO");
  types.Register<GameUI>("GameUI");
  types.Register<GroupDataEventSO>("GroupDataEventSO");
  types.Register<MessageLine>("MessageLine");
  types.Register<MessagePanel>("MessagePanel");
  types.Register<TechDataEventSO>("TechDataEventSO");

  // ui/widgets
  types.Register<AttributeUI>("AttributeUI");
  types.Register<BlackPanel>("BlackPanel");
  types.Register<CraftSlot>("CraftSlot");
  types.Register<IntSelector>("IntSelector");
  types.Register<ItemIcon>("ItemIcon");
  types.Register<ItemSlot>("ItemSlot");
  types.Register<LocalizedText>("LocalizedText");
  types.Register<ProgressBar>("ProgressBar");
  types.Register<SlotDynamicExpansion>("SlotDynamicExpansion");
}

}  // namespace Vessaro
