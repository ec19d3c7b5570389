/*
 * Enters the campaign and UI types in the global type registry under their names and connects
 * several systems that reach each other through links. It is one straight run: the registrations
 * go folder by folder, and the Link, Wire and UnitLinks steps stand beside the types they belong
 * with. A lookup by name can find only what has been entered, so this has to run before the first
 * one.
 */
#include "ui/register_types.h"

#include "campaign/army/army_manager.h"
#include "campaign/army/loot_panel.h"
#include "campaign/battle/battle_hero.h"
#include "campaign/battle/battle_manager.h"
#include "campaign/battle/battle_musics.h"
#include "campaign/battle/custom_battle.h"
#include "campaign/battle/damage_rules.h"
#include "campaign/battle/feeds.h"
#include "campaign/battle/fighter_ai.h"
#include "campaign/battle/formation.h"
#include "campaign/battle/loot_chest.h"
#include "campaign/battle/soldier_agent.h"
#include "campaign/battle/team.h"
#include "campaign/diplomacy/map_city_ai.h"
#include "campaign/map/city_slot.h"
#include "campaign/map/gift_slots.h"
#include "campaign/map/image_drap.h"
#include "campaign/map/map_manager.h"
#include "campaign/map/map_panel.h"
#include "campaign/start/choose_start_city_panel.h"
#include "core/presentation/float_number_fx.h"
#include "engine/content/schema.h"
#include "ui/bar/hud_counters.h"
#include "ui/bar/main_bar.h"
#include "ui/bazaar/exchange_panel.h"
#include "ui/build/build_panel.h"
#include "ui/colonist/bag_panel.h"
#include "ui/colonist/colonist_panel.h"
#include "ui/economy/economy_panel.h"
#include "ui/economy/soldier_panel.h"
#include "ui/equipment/equipment_panel.h"
#include "ui/equipment/hero_equipment.h"
#include "ui/framework/ui_panel.h"
#include "ui/framework/ui_slot.h"
#include "ui/framework/ui_slot_panel.h"
#include "ui/guide/guide_controller.h"
#include "ui/guide/guide_mask.h"
#include "ui/guide/novice_guide.h"
#include "ui/hud/game_ui.h"
#include "ui/hud/message_panel.h"
#include "ui/library/buy_tech_panel.h"
#include "ui/loading/loading.h"
#include "ui/pause/pause_menu.h"
#include "ui/recruit/barrack_panel.h"
#include "ui/root/select_panel.h"
#include "ui/root/tab_filter.h"
#include "ui/root/the_ui.h"
#include "ui/root/toast_animation.h"
#include "ui/saveload/save_load_panel.h"
#include "ui/selection/selection_panels.h"
#include "ui/settings/help_panel.h"
#include "ui/settings/option_panel.h"
#include "ui/settings/setting_panel.h"
#include "ui/shop/shop_panel.h"
#include "ui/shop/shop_slot.h"
#include "ui/shop/trade_links.h"
#include "ui/shop/trade_panel.h"
#include "ui/start/start_menu_panel.h"
#include "ui/start/the_cursor.h"
#include "ui/start/the_video.h"
#include "ui/tech/tech_panel.h"
#include "ui/tooltips/tooltip_box.h"
#include "ui/upgrade/upgrade_panel.h"
#include "ui/video/video_image.h"
#include "ui/widgets/action_button.h"
#include "ui/widgets/craft_slot.h"
#include "ui/widgets/hp_bar.h"
#include "ui/widgets/localized_text.h"
#include "ui/widgets/slot_dynamic_expansion.h"
#include "ui/widgets/small_widgets.h"
#include "ui/work/work_panel.h"
#include "ui/workshop/factory_panel.h"
#include "ui/zone/zone_panel.h"
#include "units/characters/unit_links.h"

namespace Vessaro {

// The names are written out as literals and match the class names, without any namespace. Renaming
// a class does not change its literal, so the two have to be kept in step by hand. A new type
// needs its header above and a line here.
void RegisterGameTypes() {
  // Held by reference, so that the entries land in the global registry itself.
  auto& types = Engine::TypeRegistry::Global();

  // ui/economy
  types.Register<EconomyLine>("EconomyLine");
  // The order inside a folder's block carries no inheritance: a type's base may be entered before
  // it or much later.
  types.Register<EconomyPanel>("EconomyPanel");
  types.Register<SoldierLine>("SoldierLine");
  types.Register<SoldierLineCostSlot>("SoldierLineCostSlot");
  types.Register<SoldierPanel>("SoldierPanel");

  // ui/equipment
  types.Register<EquipmentLine>("EquipmentLine");
  types.Register<EquipmentPanel>("EquipmentPanel");
  types.Register<EquipmentSlot>("EquipmentSlot");
  types.Register<HeroEquipment>("HeroEquipment");
  // campaign/army
  types.Register<ArmyManager>("ArmyManager");
  // Called on the class, so no ArmyManager object has to exist yet.
  ArmyManager::Link();
  // The leading colons pick the class from the global namespace, as this function stands inside
  // Vessaro. The registered name drops them, so types of both namespaces share one set of names.
  types.Register<::LootLine>("LootLine");
  types.Register<::LootPanel>("LootPanel");
  ::LootPanel::Link();

  // campaign/battle
  types.Register<BannerIcon>("BannerIcon");
  types.Register<BattleHero>("BattleHero");
  // As with ArmyManager, the link step directly follows the type's own registration and needs no
  // object.
  BattleHero::Link();
  types.Register<::BattleMusics>("BattleMusics");
  types.Register<::CustomBattle>("CustomBattle");
  types.Register<BattleDamageDealer>("BattleDamageDealer");
  types.Register<BattleDamageReceiver>("BattleDamageReceiver");
  types.Register<BattleMount>("BattleMount");
  // This block mixes classes of both namespaces, so the colons have to be kept or left off type by
  // type when lines are moved or copied.
  types.Register<::BattleManager>("BattleManager");
  types.Register<BattleCrowd>("BattleCrowd");
  types.Register<BattleProjectile>("BattleProjectile");
  types.Register<BattleWeapon>("BattleWeapon");
  types.Register<FighterAnimation>("FighterAnimation");
  types.Register<FighterCombat>("FighterCombat");
  types.Register<::PlayerState>("PlayerState");
  types.Register<::SoldiersStatsUI>("SoldiersStatsUI");
  types.Register<::SoldierState>("SoldierState");
  // A free function and not a member of one of the types. It runs when the battle types above are
  // entered and those from FormationAI on are not.
  LinkBattleScene();
  types.Register<FormationAI>("FormationAI");
  types.Register<::HolsterUI>("HolsterUI");
  types.Register<::KillMessagesUI>("KillMessagesUI");
  types.Register<::LeftBottomMessages>("LeftBottomMessages");
  types.Register<::LootChest>("LootChest");
  types.Register<::Openable>("Openable");
  // The literal follows the class name letter for letter, so anything that looks the type up has
  // to use this same spelling.
  types.Register<::PlayerKillDmageUI>("PlayerKillDmageUI");
  types.Register<SoldierAgent>("SoldierAgent");
  types.Register<SoldierBrain>("SoldierBrain");
  types.Register<SoldierMovement>("SoldierMovement");
  types.Register<TeamAI>("TeamAI");
  types.Register<TouchStick>("TouchStick");
  types.Register<::UIList>("UIList");

  // campaign/diplomacy
  types.Register<MapCityAi>("MapCityAi");

  // campaign/map
  types.Register<CitySlot>("CitySlot");
  types.Register<CitySlotButton>("CitySlotButton");
  types.Register<GiftItemSlot>("GiftItemSlot");
  // Here too the name is spelled as the class is, and the two must change together.
  types.Register<ImageDrap>("ImageDrap");
  types.Register<MapGiftPanel>("MapGiftPanel");
  types.Register<MapManager>("MapManager");
  types.Register<MapPanel>("MapPanel");

  // campaign/start
  types.Register<ChooseStartCityPanel>("ChooseStartCityPanel");
  // ui/bar
  types.Register<ColonyAttributeUI>("ColonyAttributeUI");
  types.Register<IdleButton>("IdleButton");
  types.Register<InventoryUI>("InventoryUI");
  types.Register<MainBar>("MainBar");
  types.Register<QuestLine>("QuestLine");
  types.Register<QuestUI>("QuestUI");
  types.Register<SoldiersUI>("SoldiersUI");

  // ui/build
  types.Register<BuildInfoPanel>("BuildInfoPanel");
  types.Register<BuildPanel>("BuildPanel");
  // ui/colonist
  types.Register<BagPanel>("BagPanel");
  // A class of its own beside BagPanel, with its own name in the registry.
  types.Register<BagPanel2>("BagPanel2");
  types.Register<ColonistPanel>("ColonistPanel");
  types.Register<LevelsPanel>("LevelsPanel");

  // ui/bazaar
  types.Register<ExchangePanel>("ExchangePanel");

  // ui/framework
  types.Register<UIPanel>("UIPanel");
  // UISlot is the base that UsedItemSlot names in its schema, as UIPanel is for the pause panels.
  // Both are also entered as types in their own right.
  types.Register<UISlot>("UISlot");
  types.Register<UISlotPanel>("UISlotPanel");

  // ui/guide
  types.Register<CircleGuide>("CircleGuide");
  types.Register<GuideBase>("GuideBase");
  types.Register<GuideController>("GuideController");
  types.Register<GuideMask>("GuideMask");
  types.Register<GuideMaterial>("GuideMaterial");
  types.Register<MainCanvas>("MainCanvas");
  types.Register<NoviceGuidePanel>("NoviceGuidePanel");
  types.Register<NoviceGuideTipPanel>("NoviceGuideTipPanel");
  types.Register<RectGuide>("RectGuide");
  types.Register<Step>("Step");
  // Short, general names like Step and View sit in the same registry as all the others, so a new
  // type must not reuse them, even from another namespace.
  types.Register<View>("View");

  // ui/hud
  types.Register<AttributeDataEventSO>("AttributeDataEventSO");
  types.Register<ColonistDataEventSO>("ColonistDataEventSO");
  types.Register<ConstructionDataEventSO>("ConstructionDataEventSO");
  types.Register<GameUI>("GameUI");
  types.Register<GroupDataEventSO>("GroupDataEventSO");
  types.Register<MessageLine>("MessageLine");
  types.Register<MessagePanel>("MessagePanel");
  types.Register<TechDataEventSO>("TechDataEventSO");

  // ui/pause
  types.Register<CheatPanel>("CheatPanel");
  types.Register<HistoryPanel>("HistoryPanel");
  // The types of this block are all declared in pause_menu.h; three are panels, and UsedItemSlot
  // is a slot.
  types.Register<PauseMenu>("PauseMenu");
  types.Register<UsedItemSlot>("UsedItemSlot");
  // ui/library
  types.Register<BuyTechPanel>("BuyTechPanel");

  // ui/loading
  types.Register<Loading>("Loading");

  // ui/recruit
  types.Register<BarrackPanel>("BarrackPanel");

  // ui/saveload
  types.Register<SaveLoadLine>("SaveLoadLine");
  types.Register<SaveLoadPanel>("SaveLoadPanel");

  // ui/settings
  types.Register<HelpPages>("HelpPages");
  types.Register<HelpPanel>("HelpPanel");
  types.Register<OptionPanel>("OptionPanel");
  // Here the name means the class. PauseMenu has a field of the same name, which is why its
  // Settings method writes the namespace out.
  types.Register<SettingPanel>("SettingPanel");

  // ui/shop
  types.Register<ShopItemQuantity>("ShopItemQuantity");
  types.Register<ShopPanel>("ShopPanel");
  // The kind of cell that BarrackPanel reads its selected good from when the buy button is
  // pressed.
  types.Register<ShopSlot>("ShopSlot");
  // The base that BarrackPanel names in its schema, although BarrackPanel is entered earlier: the
  // list goes by folder and not by inheritance.
  types.Register<TradePanel>("TradePanel");
  // BarrackPanel asks TradeLinks for the army, the cap and the barracks' goods, and treats an
  // unset function as nothing there. An unset soldier cap, for example, reads as 0 and blocks
  // recruiting.
  TradeLinks::Wire();
  // The unit side holds just a function to call; the UI supplies it here, where both headers are
  // included.
  UnitLinks::Get().bind_hp_bar = &HPBar::Bind;
  // Adapts the order of the arguments: the link passes position, value and colour, while Create
  // takes the value first. The lambda captures nothing, so it can be kept for as long as the link
  // exists without depending on anything in this function.
  UnitLinks::Get().float_number = [](const glm::vec3& pos, int value, const glm::vec4& colour) {
    FloatNumberFX::Create(value, pos, colour);
  };

  // ui/start
  types.Register<GamePatternPanel>("GamePatternPanel");
  types.Register<StartMenuPanel>("StartMenuPanel");
  types.Register<TheCursor>("TheCursor");
  types.Register<TheVideo>("TheVideo");

  // ui/video
  types.Register<VideoImage>("VideoImage");
  // ui/root
  types.Register<SelectPanel>("SelectPanel");
  types.Register<TabFilter>("TabFilter");
  // The root that the pause panels look up for warnings and the bottom bar; they carry on without
  // it when there is none.
  types.Register<TheUI>("TheUI");
  types.Register<ToastAnimation>("ToastAnimation");
  // ui/selection
  types.Register<ConstructingPanel>("ConstructingPanel");
  types.Register<DestroyPanel>("DestroyPanel");
  types.Register<GatherPanel>("GatherPanel");
  types.Register<HousePanel>("HousePanel");
  types.Register<InfoPanel>("InfoPanel");
  types.Register<ItemPanel>("ItemPanel");
  types.Register<SoldierInfoPanel>("SoldierInfoPanel");
  types.Register<StoragePanel>("StoragePanel");

  // ui/tooltips
  types.Register<TooltipBox>("TooltipBox");
  types.Register<TooltipTarget>("TooltipTarget");
  types.Register<TooltipTargetUI>("TooltipTargetUI");

  // ui/tech
  types.Register<TechPanel>("TechPanel");
  types.Register<TechSlot>("TechSlot");
  types.Register<TechSlotButton>("TechSlotButton");

  // ui/upgrade
  types.Register<UpgradeInfoPanel>("UpgradeInfoPanel");
  types.Register<UpgradePanel>("UpgradePanel");

  // ui/widgets
  types.Register<ActionButton>("ActionButton");
  types.Register<AttributeUI>("AttributeUI");
  types.Register<BlackPanel>("BlackPanel");
  // BarrackPanel collects the components of this type under its CostGrid when it is created and
  // shows recruiting costs in them.
  types.Register<CraftSlot>("CraftSlot");
  types.Register<HPBar>("HPBar");
  types.Register<IntSelector>("IntSelector");
  types.Register<ItemIcon>("ItemIcon");
  types.Register<ItemSlot>("ItemSlot");
  types.Register<LocalizedOptions>("LocalizedOptions");
  types.Register<LocalizedText>("LocalizedText");
  types.Register<ProgressBar>("ProgressBar");
  types.Register<SlotDynamicExpansion>("SlotDynamicExpansion");

  // ui/work
  types.Register<WorkLine>("WorkLine");
  types.Register<WorkPanel>("WorkPanel");

  // ui/workshop
  types.Register<FactoryPanel>("FactoryPanel");

  // ui/zone
  types.Register<ZonePanel>("ZonePanel");
}

}  // namespace Vessaro
