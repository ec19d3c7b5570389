#pragma once

#include <gtest/gtest.h>

#include <memory>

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
    services.preferences = preferences_.get();
    services.find_city = [](std::string_view id) -> std::optional<Vessaro::CityDefaults> {
      if (id == "baghdad") return Vessaro::CityDefaults{120, 8000};
      return std::nullopt;
    };
    services.find_item_cargo_size = [](std::string_view id) -> std::optional<std::int32_t> {
      if (id == "stone") return 3;
      return std::nullopt;
    };
    Vessaro::SetSaveServices(services);
    Vessaro::SaveData::Unload();
  }
  void TearDown() override {
    Vessaro::SaveData::Unload();
    Vessaro::SetSaveServices({});
  }

  std::string SavePath(const std::string& name) const { return folder_.File(name + ".colony"); }

  TempFolder folder_;
  std::unique_ptr<Engine::Preferences> preferences_;
};
