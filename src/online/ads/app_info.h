#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quolly {

/// One ad placement of the configuration.
struct Slot {
  std::string adSlotId;
  std::int64_t adType = 0;  // 1 rewarded video, 2 splash, 4 interstitial, 5 native, 7 banner
  std::int64_t bidType = 0;
};

/// Device identifiers and permissions handed to the ad network.
struct CustomDevice {
  bool isCanUsePhoneState = true;
  bool isCanUseLocation = true;
  bool isCanUseAndroidId = true;
  bool isCanUseIdfa = true;
  std::string customOaid;
  std::string customIdfa;
  std::string customLocation;  // "longitude,latitude"
  std::string customAnroidId;
  std::string customImei;
};

/// The ad configuration proper.
struct AppInfo {
  std::string id;
  std::string appId;
  std::string appKey;
  std::optional<std::vector<Slot>> slotIds;
  std::int64_t consentStatus = 0;
  std::int64_t ageStatus = 0;
  std::int64_t age = 0;
  std::int64_t splashAdType = 0;
  std::int64_t useAdultStatus = 0;
  std::int64_t personalizedAdvertisingStatus = 0;
  std::optional<CustomDevice> customDevice;
  std::optional<std::string> customGroup;
  std::string userId;

  static AppInfo FromJson(const nlohmann::json& j);
};

/// The file's outer record.
struct AppInfoRes {
  std::string msg;
  std::int64_t code = 0;
  std::optional<AppInfo> data;

  static AppInfoRes FromJson(const nlohmann::json& j);
};

/// Reads the ad configuration from the data folder, or the built-in one when there is none.
class Util {
 public:
  static std::string GetAppInfoTxtPath();
  /// The built-in text when no file is there, the file's text, or none when it cannot be read.
  static std::optional<std::string> ReadFile(const std::string& path);
  /// None when the text cannot be read or is no JSON object.
  static std::optional<AppInfoRes> GetAppInfoRes();
  /// The configuration in force. A file that cannot be read, is no object or has no `data` is
  /// logged and the built-in configuration used instead.
  static AppInfo GetAppInfo();
  /// The built-in text, from the game's settings.
  static std::string DefaultText();

  /// Targeting pairs from "k-v,k-v": items that are not exactly a key and a value are skipped.
  static std::vector<std::pair<std::string, std::string>> ParseCustomGroup(
      const std::string& group);
  /// Longitude and latitude from "lon,lat"; none unless both are numbers.
  static std::optional<std::pair<double, double>> ParseLocation(const std::string& location);
};

}  // namespace Quolly
