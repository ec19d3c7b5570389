#pragma once

#include <string>
#include <vector>

namespace Vessaro {

/// The run-time settings of the online services, read once a process from "online.json" in the
/// data folder. Every member is optional; with no server address the stand-in backend answers.
struct OnlineSettings {
  std::string server_url;
  std::string package_id;
  std::string key;
  std::string game_version;
  std::string client_id;
  /// The package id and key that the signature check by hand signs with.
  std::string test_package_id;
  std::string test_key;
  std::string share_title = "Vessaro";
  std::string share_text = "在十二世纪的黎凡特建起你的城镇：耕种、贸易、研究，并率军出征。";
  std::string share_app_id = "100000";
  /// The social app the ad network may link to, and its universal link.
  std::string social_app_id = "100000";
  std::string social_universal_link;
  /// The rewarded-video placement, 16 decimal digits.
  std::string reward_slot_id = "1000000000000001";
  /// What the ad configuration falls back to when the data folder holds none.
  std::string ad_config_id = "100";
  std::string ad_app_id = "10000";
  std::vector<std::string> ad_slot_ids = {"1000000000000002", "1000000000000001",
                                          "1000000000000004", "1000000000000005",
                                          "1000000000000007"};

  /// The settings in force: the file's, once read.
  static const OnlineSettings& Current();
  /// Reads the settings text; members it lacks or mistypes keep their defaults.
  static OnlineSettings FromText(const std::string& text);
  /// Replaces the settings in force; for tests and the app's options.
  static void Override(OnlineSettings settings);
  static constexpr const char* kFileName = "online.json";
};

}  // namespace Vessaro
