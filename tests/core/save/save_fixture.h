/*
 * Sets up the global state the save code works on before each test, and takes it down again before
 * the objects it points to are destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "core/save/save_services.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"

/// Each test gets its own save folder and preferences, and starts with no game in memory.
class SaveTest : public testing::Test {
 protected:
  void SetUp() override {
    preferences_ = std::make_unique<Engine::Preferences>(folder_.File("preferences.json"));
    Vessaro::SaveServices services;
    services.folder = folder_.Path();
    // Only a raw pointer is lent out; preferences_ must stay alive until TearDown clears the
    // services.
    services.preferences = preferences_.get();
    Vessaro::SetSaveServices(services);
    city_.id = "baghdad";
    city_.maxDefence = 120;
    city_.CityDailySpendingLimit = 8000;
    // The global list holds the address of a member of this fixture, so TearDown has to erase it
    // or the next test would find a dangling pointer.
    Vessaro::CityData::clist.push_back(&city_);
    stone_.id = "stone";
    stone_.cargo_size = 3;
    Vessaro::ItemData::ilist.push_back(&stone_);
    Vessaro::SaveData::Unload();
  }
  void TearDown() override {
    std::erase(Vessaro::CityData::clist, &city_);
    std::erase(Vessaro::ItemData::ilist, &stone_);
    Vessaro::SaveData::Unload();
    Vessaro::SetSaveServices({});
  }

  std::string SavePath(const std::string& name) const { return folder_.File(name + ".colony"); }

  TempFolder folder_;
  Vessaro::CityData city_;
  Vessaro::ItemData stone_;
  std::unique_ptr<Engine::Preferences> preferences_;
};
