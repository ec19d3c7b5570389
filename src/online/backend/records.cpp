#include "online/backend/records.h"

#include <charconv>

namespace Korvane {

namespace ApiTool {

std::int64_t ReadInt(const nlohmann::json& object, const char* name, std::int64_t fallback) {
  if (!object.is_object()) return fallback;
  auto found = object.find(name);
  if (found == object.end()) return fallback;
  if (found->is_number_integer()) return found->get<std::int64_t>();
  if (found->is_number_float()) return static_cast<std::int64_t>(found->get<double>());
  return fallback;
}

std::string ReadText(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return {};
  auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return {};
  return found->get<std::string>();
}

std::optional<nlohmann::json> Parse(const std::string& text) {
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

std::int64_t ParseInt(const std::string& int_str, std::int64_t default_val) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(int_str.data(), int_str.data() + int_str.size(), value);
  if (error != std::errc() || end != int_str.data() + int_str.size()) return default_val;
  return value;
}

}  // namespace ApiTool

using ApiTool::ReadInt;
using ApiTool::ReadText;

PlatformConf PlatformConf::FromJson(const nlohmann::json& j) {
  return {ReadText(j, "index_url"), ReadText(j, "comment_url"), ReadText(j, "forum_url"),
          ReadText(j, "share_url")};
}

LoginResponce LoginResponce::FromJson(const nlohmann::json& j) {
  LoginResponce r;
  r.need_real_name = ReadInt(j, "need_real_name");
  r.user_id = ReadText(j, "user_id");
  r.information_url = ReadText(j, "information_url");
  r.t = ReadInt(j, "t");
  r.has_code = ReadInt(j, "has_code");
  r.need_code = ReadInt(j, "need_code");
  r.contact = ReadText(j, "contact");
  r.update_type = ReadText(j, "update_type");
  r.update_msg = ReadText(j, "update_msg");
  r.update_game_version = ReadText(j, "update_game_version");
  if (j.contains("platform_conf")) r.platform_conf = PlatformConf::FromJson(j["platform_conf"]);
  r.need_activity = ReadText(j, "need_activity");
  return r;
}

RealNameResponce RealNameResponce::FromJson(const nlohmann::json& j) {
  return {ReadInt(j, "can_entry_game"), ReadText(j, "msg")};
}

ActivityResponce ActivityResponce::FromJson(const nlohmann::json& j) {
  return {ReadText(j, "img_url"), ReadText(j, "jump_url")};
}

GiftCodeResponce GiftCodeResponce::FromJson(const nlohmann::json& j) {
  return {ReadText(j, "product"), ReadInt(j, "num")};
}

nlohmann::json PlatformConf::ToJson() const {
  return {{"index_url", index_url},
          {"comment_url", comment_url},
          {"forum_url", forum_url},
          {"share_url", share_url}};
}

nlohmann::json LoginResponce::ToJson() const {
  return {{"need_real_name", need_real_name},
          {"user_id", user_id},
          {"information_url", information_url},
          {"t", t},
          {"has_code", has_code},
          {"need_code", need_code},
          {"contact", contact},
          {"update_type", update_type},
          {"update_msg", update_msg},
          {"update_game_version", update_game_version},
          {"platform_conf", platform_conf.ToJson()},
          {"need_activity", need_activity}};
}

nlohmann::json RealNameResponce::ToJson() const {
  return {{"can_entry_game", can_entry_game}, {"msg", msg}};
}

nlohmann::json ActivityResponce::ToJson() const {
  return {{"img_url", img_url}, {"jump_url", jump_url}};
}

nlohmann::json GiftCodeResponce::ToJson() const { return {{"product", product}, {"num", num}}; }

}  // namespace Korvane
