/*
 * Turns the ad configuration text into an AppInfo record and supplies a built-in one when the text
 * is of no use. GetAppInfo drives the path: GetAppInfoRes gets the text through ReadFile and
 * parses it, and AppInfoRes::FromJson passes the inner `data` object to AppInfo::FromJson. The
 * built-in text goes through the same parser, so both sources end in the same shape. Nothing is
 * kept between calls, so a later call reads the file again.
 */
#include "online/ads/app_info.h"

#include <charconv>

#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "online/backend/records.h"
#include "online/online_settings.h"

namespace Quolly {

namespace {

using Korvane::ApiTool::ReadInt;
using Korvane::ApiTool::ReadText;

bool ReadBool(const nlohmann::json& j, const char* name, bool fallback) {
  auto found = j.find(name);
  return found != j.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

// Keeps empty parts and returns at least one: "a,,b" gives three parts and an empty text gives one
// empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    auto end = text.find(separator, start);
    // On the last part `end` is npos; the count then reaches far past the text, and substr cuts it
    // to what remains.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars skips no leading space and the whole text must be used, so "12.5" reads while "
  // 12.5" and "12.5m" give none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

AppInfo AppInfo::FromJson(const nlohmann::json& j) {
  AppInfo info;
  if (!j.is_object()) return info;
  info.id = ReadText(j, "id");
  info.appId = ReadText(j, "appId");
  info.appKey = ReadText(j, "appKey");
  if (auto slots = j.find("slotIds"); slots != j.end() && slots->is_array()) {
    // An empty array thus differs from a missing one: the first gives an empty list, the second
    // leaves slotIds unset.
    info.slotIds.emplace();
    for (const auto& slot : *slots) {
      info.slotIds->push_back(
          {ReadText(slot, "adSlotId"), ReadInt(slot, "adType"), ReadInt(slot, "bidType")});
    }
  }
  info.consentStatus = ReadInt(j, "consentStatus");
  info.ageStatus = ReadInt(j, "ageStatus");
  info.age = ReadInt(j, "age");
  info.splashAdType = ReadInt(j, "splashAdType");
  info.useAdultStatus = ReadInt(j, "useAdultStatus");
  info.personalizedAdvertisingStatus = ReadInt(j, "personalizedAdvertisingStatus");
  if (auto device = j.find("customDevice"); device != j.end() && device->is_object()) {
    CustomDevice d;
    d.isCanUsePhoneState = ReadBool(*device, "isCanUsePhoneState", true);
    d.isCanUseLocation = ReadBool(*device, "isCanUseLocation", true);
    d.isCanUseAndroidId = ReadBool(*device, "isCanUseAndroidId", true);
    d.isCanUseIdfa = ReadBool(*device, "isCanUseIdfa", true);
    d.customOaid = ReadText(*device, "customOaid");
    d.customIdfa = ReadText(*device, "customIdfa");
    d.customLocation = ReadText(*device, "customLocation");
    d.customAnroidId = ReadText(*device, "customAnroidId");
    d.customImei = ReadText(*device, "customImei");
    info.customDevice = d;
  }
  if (auto group = j.find("customGroup"); group != j.end() && group->is_string()) {
    info.customGroup = group->get<std::string>();
  }
  info.userId = ReadText(j, "userId");
  return info;
}

AppInfoRes AppInfoRes::FromJson(const nlohmann::json& j) {
  AppInfoRes res;
  res.msg = ReadText(j, "msg");
  res.code = ReadInt(j, "code");
  if (auto data = j.find("data"); data != j.end() && data->is_object()) {
    res.data = AppInfo::FromJson(*data);
  }
  return res;
}

std::string Util::GetAppInfoTxtPath() { return Engine::Storage::DataFolder() + "/appinfo.txt"; }

std::string Util::DefaultText() {
  const Vessaro::OnlineSettings& settings = Vessaro::OnlineSettings::Current();
  // Paired by position with ad_slot_ids: the first id gets type 2, the second type 1, and so on.
  // Reordering either list moves ids to other types, and the settings must hold five ids.
  static constexpr int kTypes[] = {2, 1, 4, 5, 7};
  nlohmann::json slots = nlohmann::json::array();
  for (std::size_t i = 0; i < std::size(kTypes); ++i) {
    slots.push_back({{"adSlotId", settings.ad_slot_ids[i]}, {"adType", kTypes[i]}});
  }
  nlohmann::json data = {{"id", settings.ad_config_id},
                         {"appId", settings.ad_app_id},
                         {"appKey", ""},
                         {"slotIds", slots},
                         {"consentStatus", 0},
                         {"ageStatus", 0},
                         {"age", 0},
                         {"splashAdType", 0}};
  return nlohmann::json{{"msg", ""}, {"data", data}}.dump();
}

std::optional<std::string> Util::ReadFile(const std::string& path) {
  // A missing file is a normal case and gives the built-in text; none is kept for a file that
  // exists but fails to read.
  if (!Engine::Storage::Exists(path)) return DefaultText();
  std::string error;
  auto bytes = Engine::Storage::ReadFile(path, &error);
  if (!bytes) {
    Engine::Log::Warning("The ad configuration could not be read: {}", error);
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

std::optional<AppInfoRes> Util::GetAppInfoRes() {
  std::string path = GetAppInfoTxtPath();
  Engine::Log::Info("Ad configuration: {}", path);
  auto text = ReadFile(path);
  if (!text) return std::nullopt;
  // With exceptions turned off, malformed text comes back as a discarded value, tested below,
  // instead of throwing.
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return AppInfoRes::FromJson(parsed);
}

AppInfo Util::GetAppInfo() {
  auto res = GetAppInfoRes();
  if (res && res->data) return *res->data;
  Engine::Log::Warning("The ad configuration is unusable; the built-in one applies");
  // Taking `data` unchecked relies on DefaultText writing it as an object; without it there, the
  // optional here would be empty.
  return *AppInfoRes::FromJson(nlohmann::json::parse(DefaultText())).data;
}

// "a-1,b,c-2-3" gives just (a, 1): "b" splits into one part and "c-2-3" into three.
std::vector<std::pair<std::string, std::string>> Util::ParseCustomGroup(const std::string& group) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& item : Split(group, ',')) {
    auto parts = Split(item, '-');
    if (parts.size() == 2) pairs.emplace_back(parts[0], parts[1]);
  }
  return pairs;
}

// "12.5,41.9" gives (12.5, 41.9). Parts after the second are ignored, and a space after the comma
// fails the second number.
std::optional<std::pair<double, double>> Util::ParseLocation(const std::string& location) {
  auto parts = Split(location, ',');
  if (parts.size() < 2) return std::nullopt;
  auto longitude = ParseNumber(parts[0]);
  auto latitude = ParseNumber(parts[1]);
  if (!longitude || !latitude) return std::nullopt;
  return std::make_pair(*longitude, *latitude);
}

}  // namespace Quolly
