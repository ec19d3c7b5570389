#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/local_server.h"
#include "online/backend/records.h"

namespace Korvane {

/// One request received by the local listener, seen by the code that answers it, and the reply
/// it sends, open to callers from any origin.
class WebContext {
 public:
  const Engine::Net::LocalRequest* http = nullptr;
  std::string method;
  std::optional<std::string> token;  // none when the request carries no "Authorization"
  std::string path;
  std::string data;

  static WebContext Create(const Engine::Net::LocalRequest& http);

  std::string GetQuery(const std::string& key) const;
  std::optional<std::string> GetKey() const { return token; }
  bool IsKeyValid(const std::string& key) const { return token && *token == key; }
  std::uint64_t GetClientID() const;
  std::string GetIP() const { return http ? http->remote_address : std::string(); }
  std::uint64_t GetInt64() const;
  std::int32_t GetInt() const;
  bool GetBool() const;
  template <typename T>
  std::optional<T> GetData() const {
    return ApiTool::JsonToObject<T>(data);
  }

  void SendResponse(const std::string& bytes, int code);
  void SendResponse(const std::string& value) { SendResponse(value, 200); }
  void SendResponse(const char* value) { SendResponse(std::string(value), 200); }
  void SendResponse(std::uint64_t value) { SendResponse(std::to_string(value), 200); }
  void SendResponse(std::int32_t value) { SendResponse(std::to_string(value), 200); }
  void SendResponse(bool value) { SendResponse(std::string(value ? "True" : "False"), 200); }
  void SendResponse() { SendResponse(std::string(), 200); }
  void SendError(const std::string& value) { SendResponse(value, 400); }
  void WriteHeader();
  void Close() { closed_ = true; }

  /// The reply as sent; what the listener hands back.
  const Engine::Net::LocalResponse& Response() const { return response_; }
  bool IsClosed() const { return closed_; }

 private:
  Engine::Net::LocalResponse response_;
  bool closed_ = false;
};

}  // namespace Korvane
