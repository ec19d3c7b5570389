/*
 * Builds a filled save record in memory for tests that need one of a chosen size. Fixed values
 * cover the single fields, then three loops add custom values, colonists and buildings whose
 * contents follow from their index alone. Neither clock nor random source is used, which is what
 * makes two calls comparable. Remainders of the index vary the records, so optional, empty and
 * switched-off states appear beside the ordinary ones.
 */
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "core/save/save_data.h"

/// A save record as a game on its third day would leave it, with the given number of colonists,
/// buildings and custom values. The same arguments always give the same record.
inline Vessaro::SaveData MakeSampleSave(int colonists, int buildings, int custom_values) {
  using Vessaro::AttributeType;
  Vessaro::SaveData data("day3");
  data.version = "0.1.0";
  // A constant in place of the current time, since a clock reading would make every call differ.
  data.last_save = Engine::Nrbf::DateTime{639000000000000000, Engine::Nrbf::DateTime::Kind::Local};
  data.camera_pos = {12.5f, 0, -40.25f};
  data.camera_rot = {0, 0.3826834f, 0, 0.9238795f};
  data.current_scene = "Baghdad";
  data.start_city_id = "baghdad";
  data.world_seed = 918273;
  data.day = 3;
  data.day_time = 0.5f;
  data.play_time = 905.75f;
  data.first_play = false;
  data.has_finished_guide = true;
  data.lastTechADDate = "2026-12-28";
  data.viewedTechADTimes = 2;
  data.viewed2TimeSpeedADTime = 120;
  data.tech_slots_unlocked.Set(0, true);
  // Stored as an explicit false, so the map holds both values and not just unlocked slots.
  data.tech_slots_unlocked.Set(3, false);

  data.event_data.SetTriggerCount("caravan_arrives", 2);
  data.event_data.SetLastInterval("caravan_arrives", 61.5f);
  data.event_data.SetCustomInt("bandits_met", 1);
  data.event_data.SetCustomFloat("roll", 0.75f);
  data.event_data.SetCustomString("ally", "aleppo");
  data.event_data.current_event = "";
  data.quest_data.StartQuest("first_harvest");
  data.quest_data.AddQuestProgress("first_harvest", "wheat", 40);

  data.SetCustomInt("GamePattern", 0);
  data.SetCustomInt("environment_value", 87);
  data.SetCustomInt("environment_init_water_sum", 1500);
  data.SetCustomString("happy_circle_open", "true");
  // The limit counts the four values set above too: a request for 10 adds six here, and one for 4
  // or fewer adds none. Each pass uses a new key and so grows one of the three maps by one, which
  // ends the loop.
  for (int i = 0; data.unique_ints.size() + data.unique_floats.size() + data.unique_strings.size() <
                  static_cast<std::size_t>(custom_values);
       ++i) {
    std::string key = fmt::format("B{:06}_workers", i);
    switch (i % 3) {
      case 0: data.SetCustomInt(key, i % 7); break;
      case 1: data.SetCustomFloat(key, static_cast<float>(i) * 0.5f); break;
      default: data.SetCustomString(key, fmt::format("state{}", i % 5)); break;
    }
  }

  for (int i = 0; i < colonists; ++i) {
    // The x is literal text after an eight-digit decimal number, so index 7 gives C00000007x.
    std::string uid = fmt::format("C{:08}x", i);
    auto& colonist = data.GetColonist(uid);
    colonist.id = i % 2 ? "farmer" : "builder";
    colonist.scene = "Baghdad";
    colonist.spawned = true;
    colonist.skin = "skin_" + std::to_string(i % 4);
    colonist.nameZh = "阿里";
    colonist.nameEn = fmt::format("Ali {}", i);
    // Every third colonist is idle, with action and target empty together.
    colonist.action = i % 3 ? "harvest" : "";
    colonist.target = i % 3 ? fmt::format("Z{:04}", i % 40) : "";
    colonist.work = "WorkHarvest";
    // Colonists stand in rows of 50, one unit apart: index 123 goes to row 2 at x 23.
    const int row = i / 50;
    colonist.tpos = {static_cast<float>(i % 50), 0, static_cast<float>(row)};
    colonist.growth = 0.25f;
    for (auto need : {AttributeType::Health, AttributeType::Energy, AttributeType::Happiness,
                      AttributeType::Hunger, AttributeType::Thirst})
      colonist.SetAttributeValue(need, 50 + static_cast<float>(i % 50));
    colonist.SetXP("farming", static_cast<float>(i));
    if (i % 10 == 0) colonist.SetActionEnabled("WorkFight", false);
    // A second record under the same uid, kept in step with the colonist's id, scene and position.
    auto& pose = data.GetCharacter(uid);
    pose.id = colonist.id;
    pose.scene = "Baghdad";
    pose.pos = colonist.tpos;
    pose.rot = {0, 0, 0, 1};
    pose.spawned = true;
  }
  auto& soldier = data.GetSoldier("S0000001");
  soldier.id = "archer";
  soldier.name = "Yusuf";
  soldier.SetAttributeValue(AttributeType::Health, 100);
  data.GetNPC("N0000001").id = "merchant";

  for (int i = 0; i < buildings; ++i) {
    std::string uid = fmt::format("B{:06}", i);
    auto& building = data.GetBuilding(uid);
    building.id = i % 5 ? "house" : "well";
    building.scene = "Baghdad";
    // Buildings stand in rows of 30, four units apart: index 31 goes to row 1, at x 4 and z 4.
    const int row = i / 30;
    building.pos = {static_cast<float>(i % 30) * 4, 0, static_cast<float>(row) * 4};
    building.rot = {0, 0.7071068f, 0, 0.7071068f};
    building.spawned = true;
    // Indexes 0, 9, 18 and so on are still under construction, and their progress of 0.4 must
    // agree with that.
    building.built = i % 9 != 0;
    building.build_progress = building.built ? 1 : 0.4f;
    // Appears only when at least eight buildings are asked for.
    if (i == 7) building.upgraded_from = "tent";
    // Every tenth building has a store under its own uid; index 20 holds 30 wheat.
    if (i % 10 == 0) data.GetInventory(uid).SetItem("wheat", 10 + i);
  }
  data.GetZone("Z0001").pos = {30, 0, 30};
  data.GetZone("Z0001").size = 8;
  data.GetItem("I0001").id = "wood";
  data.GetItem("I0001").quantity = 12;
  data.GetSpawnedObject("P0001").id = "palm";
  data.RemoveObject("tree_004");
  data.HideObject("ruin_001");

  auto& stock = data.GetGlobalInventory();
  stock.SetItem("wood", 240);
  stock.SetItem("stone", 95);
  stock.SetItem("dinar", 1320);
  data.GetGlobalBarrackInventory().SetItem("archer", 6);
  data.SetAttributeValue(AttributeType::Happiness, 72.5f);
  data.SetTechProgress("irrigation", 0.6f);
  data.CompleteTech("pottery", 1);

  // Indexes the map directly and sets the numbers here, while GetCity would take them from the
  // city's definition; the record thus needs no loaded content.
  auto& home = data.citys["baghdad"];
  home.owner = "baghdad";
  home.attack = home.defence = 120;
  home.CityDailySpendingLimit = 8000;
  home.allys = {"aleppo"};
  auto& rival = data.citys["damascus"];
  rival.attack = 90;
  rival.defence = 80;
  rival.relationshipWithPlayer = -20;
  rival.waring = {"baghdad", "aleppo"};

  data.SetEquip(0, "iron_sword");
  // Slot 10 is the last of the eleven equipment slots, as slot 6 below is the last of the seven
  // for random techs.
  data.SetEquip(10, "arabian_horse");
  data.SetRandomTech(0, "irrigation");
  data.SetRandomTech(6, "masonry");
  return data;
}
