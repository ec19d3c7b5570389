/*
 * Holds one set of online settings for the process, filled on first use from the JSON file in the
 * data folder or by Override. Reading is lenient: each member starts at its default and is
 * replaced just when the file gives a value of the right type.
 */
#include "online/online_settings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/log.h"
#include "engine/storage/files.h"

namespace Vessaro {

namespace {

// Empty means nothing has been loaded or overridden yet, which differs from settings that hold
// plain defaults.
std::optional<OnlineSettings>& Stored() {
  static std::optional<OnlineSettings> settings;
  return settings;
}

// A number does not count as text: 12 without quotes leaves the default, "12" replaces it.
void ReadText(const nlohmann::json& j, const char* name, std::string& into) {
  auto found = j.find(name);
  if (found != j.end() && found->is_string()) into = found->get<std::string>();
}

}  // namespace

OnlineSettings OnlineSettings::FromText(const std::string& text) {
  OnlineSettings settings;
  // The last argument turns exceptions off, so malformed text gives a discarded value to test.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Engine::Log::Warning("{} is not a JSON object; the online services use their defaults",
                         kFileName);
    return settings;
  }
  ReadText(j, "server_url", settings.server_url);
  ReadText(j, "package_id", settings.package_id);
  ReadText(j, "key", settings.key);
  ReadText(j, "game_version", settings.game_version);
  ReadText(j, "client_id", settings.client_id);
  ReadText(j, "test_package_id", settings.test_package_id);
  ReadText(j, "test_key", settings.test_key);
  ReadText(j, "share_title", settings.share_title);
  ReadText(j, "share_text", settings.share_text);
  ReadText(j, "share_app_id", settings.share_app_id);
  ReadText(j, "social_app_id", settings.social_app_id);
  ReadText(j, "social_universal_link", settings.social_universal_link);
  ReadText(j, "reward_slot_id", settings.reward_slot_id);
  ReadText(j, "ad_config_id", settings.ad_config_id);
  ReadText(j, "ad_app_id", settings.ad_app_id);
  auto slots = j.find("ad_slot_ids");
  // The list must match the default's length of five, or it is ignored whole. In a list of five,
  // an entry that is not text keeps its own default.
  if (slots != j.end() && slots->is_array() && slots->size() == settings.ad_slot_ids.size()) {
    for (std::size_t i = 0; i < slots->size(); ++i) {
      if ((*slots)[i].is_string()) settings.ad_slot_ids[i] = (*slots)[i].get<std::string>();
    }
  }
  // Request paths such as /v1/activity bring their own slash, so "host/api//" is stored as
  // "host/api".
  while (!settings.server_url.empty() && settings.server_url.back() == '/') {
    settings.server_url.pop_back();
  }
  return settings;
}

const OnlineSettings& OnlineSettings::Current() {
  auto& stored = Stored();
  if (!stored) {
    std::string path = Engine::Storage::DataFolder() + "/" + kFileName;
    auto bytes = Engine::Storage::IsFile(path) ? Engine::Storage::ReadFile(path) : std::nullopt;
    // A missing or unreadable file gives the defaults, and these are kept too: a file added later
    // is not noticed by this process.
    stored = bytes ? FromText(std::string(bytes->begin(), bytes->end())) : OnlineSettings{};
  }
  return *stored;
}

// Called before the first Current, this keeps the file from being read at all.
void OnlineSettings::Override(OnlineSettings settings) { Stored() = std::move(settings); }

}  // namespace Vessaro
