#pragma once

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "campaign/army/army_manager.h"
#include "core/definitions/city_data.h"
#include "core/save/save_data.h"

namespace Vessaro {

/// A fresh game in memory with a few cities of the world map, none of them the home city yet.
class CityTest : public testing::Test {
 protected:
  void SetUp() override {
    SaveData::NewGame("city_test");
    CityData::clist.clear();
    ArmyManager::ForgetMarch();
    ArmyManager::originCity = nullptr;
  }
  void TearDown() override {
    CityData::clist.clear();
    ArmyManager::ForgetMarch();
    ArmyManager::originCity = nullptr;
    SaveData::Unload();
  }

  CityData* City(const std::string& id, int max_defence = 100, const std::string& owner = "") {
    CityData& city = cities.emplace_back();
    city.id = id;
    city.title = id;
    city.optionTitle = {id + "城"};
    city.maxDefence = max_defence;
    city.owner = owner.empty() ? id : owner;
    CityData::clist.push_back(&city);
    return &city;
  }

  std::list<CityData> cities;
};

}  // namespace Vessaro
