#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

/// Lenient reading of reply members: a member that is missing or of another type keeps the default.
namespace ApiTool {
std::int64_t ReadInt(const nlohmann::json& object, const char* name, std::int64_t fallback = 0);
std::string ReadText(const nlohmann::json& object, const char* name);
/// The text parsed as JSON; none when it is not JSON.
std::optional<nlohmann::json> Parse(const std::string& text);
std::int64_t ParseInt(const std::string& int_str, std::int64_t default_val);

/// A record read from the text: none for an empty text, a default record when it does not read.
template <typename T>
std::optional<T> JsonToObject(const std::string& json) {
  if (json.empty()) return std::nullopt;
  auto parsed = Parse(json);
  if (!parsed || !parsed->is_object()) return T{};
  return T::FromJson(*parsed);
}
}  // namespace ApiTool

struct ErrorResponse {
  std::string error;
  static ErrorResponse FromJson(const nlohmann::json& j) { return {ApiTool::ReadText(j, "error")}; }
  nlohmann::json ToJson() const { return {{"error", error}}; }
};

/// What a HEAD request tells of a file at an address.
struct HeadResponse {
  bool success = false;
  std::int64_t status = 0;
  /// The default time point when the reply gave no readable date.
  std::chrono::system_clock::time_point last_edit{};
  std::int32_t size = 0;
  std::string content_type;
};

struct PlatformConf {
  std::string index_url, comment_url, forum_url, share_url;
  static PlatformConf FromJson(const nlohmann::json& j);
  nlohmann::json ToJson() const;
};

struct LoginResponce {
  std::int64_t need_real_name = 0;
  std::string user_id;
  std::string information_url;
  std::int64_t t = 0;
  std::int64_t has_code = 0;
  std::int64_t need_code = 0;
  std::string contact;
  std::string update_type;
  std::string update_msg;
  std::string update_game_version;
  PlatformConf platform_conf;
  std::string need_activity;
  static LoginResponce FromJson(const nlohmann::json& j);
  nlohmann::json ToJson() const;
};

struct RealNameResponce {
  std::int64_t can_entry_game = 0;
  std::string msg;
  static RealNameResponce FromJson(const nlohmann::json& j);
  nlohmann::json ToJson() const;
};

struct ActivityResponce {
  std::string img_url;
  std::string jump_url;
  static ActivityResponce FromJson(const nlohmann::json& j);
  nlohmann::json ToJson() const;
};

struct GiftCodeResponce {
  std::string product;
  std::int64_t num = 0;
  static GiftCodeResponce FromJson(const nlohmann::json& j);
  nlohmann::json ToJson() const;
};

/// How `data` of an envelope reads for each kind of reply.
template <typename T>
struct EnvelopeData {
  static T Read(const nlohmann::json& value) {
    return value.is_object() ? T::FromJson(value) : T{};
  }
};
template <>
struct EnvelopeData<std::string> {
  static std::string Read(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
  }
};
/// A list reads as none when the member is missing or no array, so that callers can tell.
template <typename T>
struct EnvelopeData<std::optional<std::vector<T>>> {
  static std::optional<std::vector<T>> Read(const nlohmann::json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<T> list;
    for (const auto& item : value) list.push_back(EnvelopeData<T>::Read(item));
    return list;
  }
};

/// The backend's reply envelope. `readable` is ours, not the wire's: false when the body was no
/// JSON object, in which case every member keeps its default.
template <typename T>
struct tuskwenResponse {
  std::int64_t errno_ = 0;
  T data{};
  std::string msg;
  bool readable = false;

  static tuskwenResponse Read(const std::string& body) {
    tuskwenResponse envelope;
    auto parsed = ApiTool::Parse(body);
    if (!parsed || !parsed->is_object()) return envelope;
    envelope.readable = true;
    envelope.errno_ = ApiTool::ReadInt(*parsed, "errno");
    if (parsed->contains("data")) envelope.data = EnvelopeData<T>::Read((*parsed)["data"]);
    envelope.msg = ApiTool::ReadText(*parsed, "msg");
    return envelope;
  }
};

/// A JSON array read as a record, for replies that are a bare array.
template <typename T>
struct ListJson {
  std::vector<T> list;
  std::string error;
};

namespace ApiTool {
/// The JSON text of a record.
template <typename T>
std::string ToJson(const T& data) {
  return data.ToJson().dump();
}
}  // namespace ApiTool

using ActivityList = std::optional<std::vector<ActivityResponce>>;
using GiftCodeList = std::optional<std::vector<GiftCodeResponce>>;

}  // namespace Korvane
