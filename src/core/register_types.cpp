#include "core/register_types.h"

#include "core/audio/the_audio.h"
#include "core/camera/the_camera.h"
#include "core/definitions/city_data.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/the_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/input/the_controls_mobile.h"
#include "core/modes/pattern_manager.h"
#include "engine/content/schema.h"
#include "units/colonists/colonist.h"
#include "units/colonists/colonist_links.h"
#include "units/needs/colonist_attribute.h"
#include "world/quests/quest_data.h"
#include "world/quests/quest_manager.h"
#include "world/research/tech.h"
#include "world/research/tech_manager.h"
#include "world/trade/trade_building.h"
#include "world/workshops/factory.h"
#include "world/workshops/workable.h"

namespace Vessaro {

void RegisterColonyTypes() {
  auto& types = Engine::TypeRegistry::Global();

  // core/audio
  types.Register<TheAudio>("TheAudio");

  // core/camera
  types.Register<TheCamera>("TheCamera");

  // core/definitions
  types.Register<AssetData>("AssetData");
  types.Register<AttributeData>("AttributeData");
  types.Register<CityData>("CityData");
  types.Register<ColonistData>("ColonistData");
  types.Register<ColonistSkinData>("ColonistSkinData");
  types.Register<ConstructionData>("ConstructionData");
  types.Register<CraftData>("CraftData");
  types.Register<CraftGroupData>("CraftGroupData");
  types.Register<GameData>("GameData");
  types.Register<GroupData>("GroupData");
  types.Register<ItemData>("ItemData");
  types.Register<ItemEquipData>("ItemEquipData");
  types.Register<ItemProjData>("ItemProjData");
  types.Register<ItemUseData>("ItemUseData");
  types.Register<LevelData>("LevelData");
  types.Register<LootData>("LootData");
  types.Register<NPCData>("NPCData");
  types.Register<SoldierData>("SoldierData");
  types.Register<SoldierItemData>("SoldierItemData");
  types.Register<SoldierSkinData>("SoldierSkinData");
  types.Register<SpawnData>("SpawnData");
  types.Register<SpawnGroupData>("SpawnGroupData");
  types.Register<TechData>("TechData");
  types.Register<TheData>("TheData");
  types.Register<VessaroData>("VessaroData");

  // core/game
  types.Register<TheGame>("TheGame");

  // core/ids
  types.Register<UniqueID>("UniqueID");

  // core/input
  types.Register<TheControls>("TheControls");
  types.Register<TheControlsMobile>("TheControlsMobile");

  // core/modes
  types.Register<PatternManager>("PatternManager");

  // world/quests
  types.Register<QuestData>("QuestData");
  types.Register<QuestManager>("QuestManager");

  // world/research
  types.Register<Tech>("Tech");
  types.Register<TechManager>("TechManager");

  // world/trade
  types.Register<Exchange>("Exchange");
  types.Register<Trader>("Trader");

  // world/workshops
  types.Register<Factory>("Factory");
  types.Register<Workable>("Workable");

  // units/colonists
  types.Register<Colonist>("Colonist");
  LinkColonists();

  // units/needs
  types.Register<ColonistAttribute>("ColonistAttribute");
  types.Register<ColonyManager>("ColonyManager");
}

}  // namespace Vessaro
