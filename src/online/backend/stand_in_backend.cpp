#include "online/backend/stand_in_backend.h"

#include <fmt/format.h>

#include "engine/net/local_server.h"

namespace Korvane {

StandInBackend::StandInBackend(std::string package_id, std::string key)
    : package_id_(std::move(package_id)), key_(std::move(key)) {}

StandInBackend::Reply StandInBackend::Envelope(int errno_, nlohmann::json data,
                                               const std::string& msg) {
  nlohmann::json body = {{"errno", errno_}, {"data", std::move(data)}, {"msg", msg}};
  return {200, body.dump()};
}

StandInBackend::Reply StandInBackend::Answer(const std::string& method,
                                             const std::string& raw_url) {
  Engine::Net::LocalRequest request;
  request.method = method;
  request.raw_url = raw_url;
  std::string path = raw_url.substr(0, raw_url.find('?'));
  auto query = [&](const char* name) { return request.Query(name).value_or(""); };

  if (method != "GET") return {405, R"({"error":"method not allowed"})"};
  std::string expected = MD5Maker::GenerateSignature(package_id_, query("time"), key_);
  if (query("package_id") != package_id_ || query("sign") != expected) {
    return {403, R"({"error":"bad signature"})"};
  }

  if (path == "/v1/user/login") {
    std::string user_id = query("user_id");
    if (user_id.empty()) user_id = fmt::format("local-{}", next_user_++);
    return Envelope(1, {{"need_real_name", 0}, {"user_id", user_id}});
  }
  if (path == "/v1/user/setidcard") {
    if (query("id_card").empty() || query("true_name").empty()) {
      return Envelope(1, {{"can_entry_game", 0}, {"msg", "请填写姓名和身份证号"}});
    }
    return Envelope(1, {{"can_entry_game", 1}, {"msg", ""}});
  }
  if (path == "/v1/activity") return Envelope(1, activities_);
  if (path == "/v1/user/giftcode") {
    auto found = gift_codes_.find(query("code"));
    if (found == gift_codes_.end()) return Envelope(0, nlohmann::json::array(), "unknown code");
    return Envelope(1, *found);
  }
  if (path == "/v1/ad/behavior/click" || path == "/v1/ad/behavior/reward") {
    return Envelope(1, "ok");
  }
  return {404, R"({"error":"not found"})"};
}

Engine::Net::TransferId StandInTransport::Start(const Engine::Net::HttpRequest& request) {
  Engine::Net::TransferId id = next_++;
  pending_[id].request = request;
  return id;
}

void StandInTransport::Poll() {
  for (auto& [id, pending] : pending_) {
    if (pending.done) continue;
    StandInBackend::Reply reply = backend_.Answer(pending.request.method, pending.request.url);
    pending.result.status = reply.status;
    pending.result.body = std::move(reply.body);
    pending.result.success = reply.status >= 200 && reply.status <= 299;
    pending.done = true;
  }
}

bool StandInTransport::IsDone(Engine::Net::TransferId id) const {
  auto found = pending_.find(id);
  return found == pending_.end() || found->second.done;
}

void StandInTransport::Abort(Engine::Net::TransferId id) {
  auto found = pending_.find(id);
  if (found == pending_.end() || found->second.done) return;
  found->second.result = {};
  found->second.result.error = "aborted";
  found->second.done = true;
}

Engine::Net::HttpResult StandInTransport::Take(Engine::Net::TransferId id) {
  auto found = pending_.find(id);
  if (found == pending_.end()) return {false, 0, {}, "no finished transfer", {}};
  Engine::Net::HttpResult result = std::move(found->second.result);
  pending_.erase(found);
  return result;
}

}  // namespace Korvane
