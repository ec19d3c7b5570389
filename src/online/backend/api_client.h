#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "online/backend/records.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Korvane {

/// The outcome of one request.
struct WebResponse {
  bool success = false;  // status 200 to 299
  std::int64_t status = 0;
  std::string data;
  std::string error;

  std::uint64_t GetInt64() const;
  std::int32_t GetInt() const;
  bool GetBool() const;
  /// The body's `error` member, or this response's own error when the body is empty.
  std::string GetError() const;
};

/// Building requests in the form every backend call takes.
namespace WebRequest {
inline constexpr const char* METHOD_GET = "GET";
inline constexpr const char* METHOD_POST = "POST";
inline constexpr const char* METHOD_PATCH = "PATCH";
inline constexpr const char* METHOD_DELETE = "DELETE";
inline constexpr int timeout = 10;

Engine::Net::HttpRequest Create(const std::string& url, const std::string& method,
                                const std::string& json_data);
Engine::Net::HttpRequest Create(const std::string& url);
Engine::Net::HttpRequest CreateRaw(const std::string& url, const std::string& method,
                                   const std::string& contentType, const std::string& data);
/// A HEAD request: the headers of what lies at the address, without its body.
Engine::Net::HttpRequest CreateHeader(const std::string& url);
/// A picture download.
Engine::Net::HttpRequest CreateTexture(const std::string& url);
/// A picture upload as a form: the text section "path" and the PNG file section "data".
/// `token`, when given, goes in the "Authorization" header.
Engine::Net::HttpRequest CreateImageUploadForm(const std::string& url, const std::string& path,
                                               const std::string& data, const std::string& token);
WebResponse GetResponse(const Engine::Net::HttpResult& result);
HeadResponse GetHeadResponse(const Engine::Net::HttpResult& result);
}  // namespace WebRequest

/// The request signature shared with the backend.
namespace MD5Maker {
std::string CalculateMD5(const std::string& input);
std::string GenerateSignature(const std::string& package_id, const std::string& time,
                              const std::string& key);
/// A check of the signature by hand: logs "Signature: " and the signature of the settings' test
/// package id, the world's running time in seconds and the test key. Nothing in the game calls it.
void Main();
}  // namespace MD5Maker

/// Where a request goes: the network, or the stand-in backend inside the process.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual Engine::Net::TransferId Start(const Engine::Net::HttpRequest& request) = 0;
  virtual void Poll() = 0;
  virtual bool IsDone(Engine::Net::TransferId id) const = 0;
  virtual void Abort(Engine::Net::TransferId id) = 0;
  virtual Engine::Net::HttpResult Take(Engine::Net::TransferId id) = 0;
};

/// The backend client: builds signed request addresses and sends them without blocking the frame.
/// With no server address configured it talks to the stand-in backend inside the process; a
/// configured server is always used, also when it fails.
class ApiClient : public Engine::Component {
 public:
  using Completion = std::function<void(const WebResponse&)>;
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  std::string server_url;
  std::string package_id;
  std::string key;
  std::string game_version;
  std::int32_t sending = 0;
  std::string last_error;

  static inline Engine::Handle<ApiClient> instance;

  static void Describe(Engine::Schema<ApiClient>& schema);
  static ApiClient* Get();
  /// `server_url` of the current client; empty when there is none.
  static std::string ServerURL();
  /// The clock whose local time signs requests; tests replace it.
  static inline Clock clock = [] { return std::chrono::system_clock::now(); };

  /// Sends and calls `done` on the main thread once the transfer has ended, however it ended.
  void SendRequest(const std::string& url, const std::string& method, const std::string& json_data,
                   Completion done);
  void SendRequest(Engine::Net::HttpRequest request, Completion done);
  void SendGetRequest(const std::string& url, Completion done);
  void SendPostRequest(const std::string& url, const std::string& json_data, Completion done);

  /// The full signed address of a path, with the path's own query parts appended, each a name and
  /// an unencoded value.
  std::string BuildUrl(const std::string& path,
                       const std::vector<std::pair<std::string, std::string>>& extra = {}) const;

  static std::string GetError(const WebResponse& res);
  bool IsBusy() const { return sending > 0; }
  const std::string& GetLastError() const { return last_error; }
  const std::string& GetLastRequest() const { return last_error; }
  bool UsesStandIn() const { return server_url.empty(); }

  /// The local time as milliseconds since 0001-01-01, the form the signature takes.
  static std::string TimeText(std::chrono::system_clock::time_point now);

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  Engine::Routine Send(Engine::Net::HttpRequest request, Completion done);
  Transport& ActiveTransport();

  std::unique_ptr<Transport> network_;
  std::unique_ptr<Transport> stand_in_;
};

/// Requests sent through the current client, and the JSON reading and writing they use.
namespace WebTool {
template <typename T>
std::string ToJson(const T& data) {
  return ApiTool::ToJson(data);
}
inline std::int64_t Parse(const std::string& int_str, std::int64_t default_val) {
  return ApiTool::ParseInt(int_str, default_val);
}
template <typename T>
std::optional<T> JsonToObject(const std::string& json) {
  return ApiTool::JsonToObject<T>(json);
}
/// A bare JSON array of elements; an empty list when the text is no array.
template <typename T>
ListJson<T> JsonToArray(const std::string& json) {
  ListJson<T> read;
  auto parsed = ApiTool::Parse("{ \"list\": " + json + "}");
  if (!parsed || !parsed->is_object() || !(*parsed)["list"].is_array()) return read;
  for (const auto& item : (*parsed)["list"]) read.list.push_back(EnvelopeData<T>::Read(item));
  return read;
}
/// Sends with the current client, which logs a failure; nothing is sent without a client.
void SendRequest(const std::string& url, ApiClient::Completion done);
void SendRequest(Engine::Net::HttpRequest request, ApiClient::Completion done);
}  // namespace WebTool

}  // namespace Korvane
