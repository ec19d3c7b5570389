/*
 * Puts the colony's classes into the engine's global type registry, each under a fixed string
 * name, and runs several wiring and linking calls along the way. It is one straight run of calls
 * with no branch, in groups headed by source folder. The wiring calls stand between the groups, so
 * on a first run each can count only on the types registered above it. Other code can search the
 * same registry by string, as ViewModeChange does for TheUI.
 */
#include "core/register_types.h"

#include "core/audio/the_audio.h"
#include "core/camera/the_camera.h"
#include "core/definitions/city_data.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/the_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/generator/biome_data.h"
#include "core/generator/biome_generator.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/input/the_controls_mobile.h"
#include "core/modes/pattern_manager.h"
#include "core/presentation/effects.h"
#include "core/presentation/float_number_fx.h"
#include "core/presentation/light_fx.h"
#include "core/presentation/selection_fx.h"
#include "core/presentation/view_mode_change.h"
#include "engine/content/schema.h"
#include "units/actions/actions.h"
#include "units/characters/character.h"
#include "units/characters/unit_wiring.h"
#include "units/colonists/colonist.h"
#include "units/colonists/colonist_links.h"
#include "units/combat/character_attack.h"
#include "units/combat/destructible.h"
#include "units/combat/projectile.h"
#include "units/combat/tower_attack.h"
#include "units/enemies/enemy.h"
#include "units/equipment/character_equip.h"
#include "units/movement/character_anim.h"
#include "units/movement/character_pathfind.h"
#include "units/needs/colonist_attribute.h"
#include "units/soldiers/barrack.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_attribute.h"
#include "units/soldiers/soldier_links.h"
#include "units/soldiers/soldier_manager.h"
#include "units/works/colonist_manager.h"
#include "units/works/works.h"
#include "world/buildings/construction.h"
#include "world/housing/bonus_aura.h"
#include "world/housing/faith_architecture.h"
#include "world/housing/house.h"
#include "world/housing/pioneer_flag.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/colony_wiring.h"
#include "world/objects/vessaro_object.h"
#include "world/placement/buildable.h"
#include "world/quests/quest_data.h"
#include "world/quests/quest_manager.h"
#include "world/regions/region.h"
#include "world/regions/spawner.h"
#include "world/research/tech.h"
#include "world/research/tech_manager.h"
#include "world/resources/gatherable.h"
#include "world/selection/selectable.h"
#include "world/trade/trade_building.h"
#include "world/walls/create_wall.h"
#include "world/workshops/economy_wiring.h"
#include "world/workshops/factory.h"
#include "world/workshops/workable.h"
#include "world/zones/zone.h"

namespace Vessaro {

// A new class needs its header among the includes and a line in the group of its folder. The
// string is a separate key that the compiler does not compare with the class name: renaming the
// class leaves the string as it is, and changing the string breaks any lookup that still uses the
// old one. The function keeps no flag of its own, so a second call goes through the whole list
// again.
void RegisterColonyTypes() {
  // Held by reference, so that the entries land in the shared registry that other code searches,
  // not in a local copy.
  auto& types = Engine::TypeRegistry::Global();

  // core/audio
  types.Register<TheAudio>("TheAudio");

  // core/camera
  types.Register<TheCamera>("TheCamera");

  // core/definitions
  types.Register<AssetData>("AssetData");
  // Within each group the names run in alphabetical order, so a line's place says nothing about
  // which class builds on which.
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

  // core/generator
  types.Register<Generator::BiomeData>("BiomeData");
  // The string leaves out the Generator namespace, so these names share one flat set with the
  // Vessaro classes and must differ from theirs.
  types.Register<Generator::BiomeGenerator>("BiomeGenerator");
  types.Register<Generator::BiomeSpawnData>("BiomeSpawnData");
  types.Register<Generator::GeneratorObject>("GeneratorObject");

  // core/ids
  types.Register<UniqueID>("UniqueID");

  // core/input
  types.Register<TheControls>("TheControls");
  types.Register<TheControlsMobile>("TheControlsMobile");

  // core/modes
  types.Register<PatternManager>("PatternManager");
  // world/buildings
  types.Register<Construction>("Construction");

  // world/housing
  types.Register<BonusAura>("BonusAura");
  types.Register<FaithArchitecture>("FaithArchitecture");
  types.Register<Headquarter>("Headquarter");
  types.Register<House>("House");
  types.Register<PioneerFlag>("PioneerFlag");

  // world/interaction
  types.Register<Interactable>("Interactable");

  // world/inventory
  types.Register<Inventory>("Inventory");
  types.Register<Storage>("Storage");

  // world/objects
  types.Register<Item>("Item");
  types.Register<Spawnable>("Spawnable");
  // These three calls run in the middle of the list. On a first run the groups above, down to
  // Spawnable, are registered by now, while Buildable and the presentation, quest, workshop and
  // unit classes are not. Code in them that looks a type up by name depends on that, and moving
  // the calls changes what it can find.
  WireColonyWorld();
  WireEconomy();
  WireUnits();

  // world/placement
  types.Register<Buildable>("Buildable");

  // core/presentation
  types.Register<AnimFX>("AnimFX");
  types.Register<AttachFX>("AttachFX");
  types.Register<ButtonAudio>("ButtonAudio");
  types.Register<DeviceVisibility>("DeviceVisibility");
  // FloatExtension, which also lives in effects.h, has no line here: it is a plain struct with one
  // static function, no component and no Describe.
  types.Register<FloatNumberFX>("FloatNumberFX");
  types.Register<LightControl>("LightControl");
  // When LightControl drives the same sun, the order of the two updates is set by Priority(10) in
  // LightFX::Describe.
  types.Register<LightFX>("LightFX");
  // AnimFX names PauseAnim as its base in its Describe, yet stands above it here, so the list does
  // not put bases first.
  types.Register<PauseAnim>("PauseAnim");
  // Has no fields to offer, so its Describe is empty; it is declared all the same, as in the other
  // classes of this group.
  types.Register<ScriptDontDestroy>("ScriptDontDestroy");
  types.Register<SelectionFX>("SelectionFX");
  types.Register<SpawnFX>("SpawnFX");
  types.Register<ViewModeChange>("ViewModeChange");

  // world/quests
  types.Register<QuestData>("QuestData");
  types.Register<QuestManager>("QuestManager");

  // world/regions
  types.Register<Region>("Region");
  types.Register<Spawner>("Spawner");

  // world/research
  types.Register<Tech>("Tech");
  types.Register<TechManager>("TechManager");

  // world/resources
  types.Register<GatherBuilding>("GatherBuilding");
  types.Register<Gatherable>("Gatherable");

  // world/trade
  types.Register<Exchange>("Exchange");
  types.Register<Trader>("Trader");

  // world/workshops
  types.Register<Factory>("Factory");
  types.Register<Workable>("Workable");

  // units/actions
  types.Register<ActionAttack>("ActionAttack");
  types.Register<ActionBarrack>("ActionBarrack");
  types.Register<ActionBasic>("ActionBasic");
  types.Register<ActionBuild>("ActionBuild");
  types.Register<ActionExchange>("ActionExchange");
  types.Register<ActionFactory>("ActionFactory");
  types.Register<ActionGather>("ActionGather");
  types.Register<ActionMove>("ActionMove");
  types.Register<ActionShop>("ActionShop");
  types.Register<ActionSleep>("ActionSleep");
  types.Register<ActionStore>("ActionStore");
  types.Register<ActionTake>("ActionTake");
  types.Register<ActionTech>("ActionTech");
  types.Register<ActionUse>("ActionUse");

  // units/characters
  types.Register<Character>("Character");

  // units/combat
  types.Register<CharacterAttack>("CharacterAttack");
  types.Register<ColonistDestructible>("ColonistDestructible");
  types.Register<Destructible>("Destructible");
  types.Register<Projectile>("Projectile");
  types.Register<SoldierDestructible>("SoldierDestructible");
  types.Register<TowerAttack>("TowerAttack");

  // units/equipment
  types.Register<CharacterEquip>("CharacterEquip");
  types.Register<EquipAttach>("EquipAttach");
  types.Register<EquipItem>("EquipItem");
  types.Register<EquipWeapon>("EquipWeapon");

  // units/movement
  types.Register<CharacterAnim>("CharacterAnim");
  types.Register<CharacterPathfind>("CharacterPathfind");

  // units/works
  types.Register<ColonistManager>("ColonistManager");
  types.Register<SoldierWorkBasic>("SoldierWorkBasic");
  types.Register<SoldierWorkFight>("SoldierWorkFight");
  types.Register<WorkBasic>("WorkBasic");
  types.Register<WorkBuild>("WorkBuild");
  types.Register<WorkFactory>("WorkFactory");
  types.Register<WorkFight>("WorkFight");
  types.Register<WorkHarvest>("WorkHarvest");
  // world/selection
  types.Register<Selectable>("Selectable");

  // world/walls
  types.Register<CreateWall>("CreateWall");

  // world/zones
  types.Register<Zone>("Zone");
  // A static call, so no zone object is needed for it; it comes after Zone, Region and Spawner are
  // registered.
  Zone::RegisterSpawner();
  // units/colonists
  types.Register<Colonist>("Colonist");
  // Runs once Colonist is registered but ahead of ColonistAttribute, ColonyManager and the enemy
  // and soldier groups, so on a first run those names cannot yet be looked up from inside it.
  LinkColonists();

  // units/needs
  types.Register<ColonistAttribute>("ColonistAttribute");
  types.Register<ColonyManager>("ColonyManager");

  // units/enemies
  types.Register<Enemy>("Enemy");
  types.Register<NPC>("NPC");
  types.Register<Wander>("Wander");

  // units/soldiers
  types.Register<Barrack>("Barrack");
  types.Register<BarrackHouse>("BarrackHouse");
  types.Register<BarrackInventory>("BarrackInventory");
  types.Register<Soldier>("Soldier");
  types.Register<SoldierAttribute>("SoldierAttribute");
  types.Register<SoldierManager>("SoldierManager");
  // Comes last: by this point every class named in this function is registered, so linking code
  // can look up soldiers and colonists alike.
  LinkSoldiers();
}

}  // namespace Vessaro
