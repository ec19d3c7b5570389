/*
 * Builds signed backend requests, runs each as a routine over a transport and hands the reply to a
 * completion. The SendRequest forms on the client lead to Send, which starts the transfer on the
 * transport ActiveTransport picks and checks it every 0.2 seconds, while OnUpdate moves the
 * transfers forward. OnCreate must run before BuildUrl, since it copies the server address,
 * package id and key from the settings. The WebRequest functions prepare requests and convert
 * results.
 */
#include "online/backend/api_client.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/net/md5.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "online/backend/stand_in_backend.h"
#include "online/online_settings.h"

namespace Korvane {

namespace {

/// Sends over the network.
class NetworkTransport : public Transport {
 public:
  Engine::Net::TransferId Start(const Engine::Net::HttpRequest& request) override {
    return client_.Start(request);
  }
  void Poll() override { client_.Poll(); }
  bool IsDone(Engine::Net::TransferId id) const override { return client_.IsDone(id); }
  void Abort(Engine::Net::TransferId id) override { client_.Abort(id); }
  Engine::Net::HttpResult Take(Engine::Net::TransferId id) override { return client_.Take(id); }

 private:
  Engine::Net::HttpClient client_;
};

// Seconds an upload may take.
constexpr float kUploadTimeout = 200;

/// An HTTP date ("Tue, 15 Nov 1994 08:12:31 GMT"); the default time point when it does not read.
std::chrono::system_clock::time_point ParseHttpDate(const std::string& text) {
  std::tm parts{};
  std::istringstream in(text);
  // Day and month names in an HTTP date are English, so the global locale must not decide how they
  // read.
  in.imbue(std::locale::classic());
  in >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S");
  std::string zone, rest;
  in >> zone;
  // The zone must be GMT with nothing after it: a successful read into `rest` means trailing text
  // and refuses the date.
  if (in.fail() || zone != "GMT" || (in >> rest)) return {};
  // timegm takes the parts as UTC; mktime would shift them by the local zone.
  const std::time_t seconds = timegm(&parts);
  if (seconds == static_cast<std::time_t>(-1)) return {};
  return std::chrono::system_clock::from_time_t(seconds);
}

// Milliseconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochOffsetMs = 62135596800000;

}  // namespace

std::uint64_t WebResponse::GetInt64() const {
  std::int64_t value = ApiTool::ParseInt(data, -1);
  // A negative number ends as 0, and so does the -1 handed to ParseInt above.
  return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

std::int32_t WebResponse::GetInt() const {
  std::int64_t value = ApiTool::ParseInt(data, 0);
  // Out of range becomes 0 instead of wrapping: "3000000000" gives 0.
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<std::int32_t>(value);
}

bool WebResponse::GetBool() const {
  std::string lower;
  for (char c : data)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "true";
}

std::string WebResponse::GetError() const {
  // The backend's own message in the body comes before the transport's error.
  auto record = ApiTool::JsonToObject<ErrorResponse>(data);
  return record ? record->error : error;
}

namespace WebRequest {

Engine::Net::HttpRequest Create(const std::string& url, const std::string& method,
                                const std::string& json_data) {
  Engine::Net::HttpRequest request;
  request.url = url;
  request.method = method;
  request.headers.emplace_back("Content-Type", "application/json");
  request.timeout_seconds = timeout;
  if (method != METHOD_GET && !json_data.empty()) request.body = json_data;
  return request;
}

Engine::Net::HttpRequest Create(const std::string& url) { return Create(url, METHOD_GET, ""); }

Engine::Net::HttpRequest CreateRaw(const std::string& url, const std::string& method,
                                   const std::string& contentType, const std::string& data) {
  Engine::Net::HttpRequest request;
  request.url = url;
  request.method = method;
  request.headers.emplace_back("Content-Type", contentType);
  request.timeout_seconds = timeout;
  if (method != METHOD_GET && !contentType.empty()) request.body = data;
  return request;
}

Engine::Net::HttpRequest CreateHeader(const std::string& url) {
  Engine::Net::HttpRequest request;
  request.url = url;
  request.method = "HEAD";
  request.timeout_seconds = timeout;
  return request;
}

Engine::Net::HttpRequest CreateTexture(const std::string& url) {
  Engine::Net::HttpRequest request;
  request.url = url;
  request.method = METHOD_GET;
  request.headers.emplace_back("Content-Type", "image/png");
  request.timeout_seconds = timeout;
  return request;
}

Engine::Net::HttpRequest CreateImageUploadForm(const std::string& url, const std::string& path,
                                               const std::string& data, const std::string& token) {
  // The boundary may appear in neither section, or the form would end early.
  std::string boundary = "VessaroFormBoundary";
  // Tries the bare name, then the name with 0, 1 and so on. It ends because two finite texts
  // cannot hold every number.
  for (int n = 0;
       path.find(boundary) != std::string::npos || data.find(boundary) != std::string::npos; ++n) {
    boundary = "VessaroFormBoundary" + std::to_string(n);
  }
  Engine::Net::HttpRequest request;
  request.url = url;
  request.method = METHOD_POST;
  request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
  if (!token.empty()) request.headers.emplace_back("Authorization", token);
  // A blank line divides a section's headers from its content, and the closing boundary alone has
  // two dashes after it. `data` goes in raw, since std::string keeps zero bytes.
  request.body = "--" + boundary +
                 "\r\nContent-Disposition: form-data; name=\"path\"\r\nContent-Type: "
                 "text\r\n\r\n" +
                 path + "\r\n--" + boundary +
                 "\r\nContent-Disposition: form-data; name=\"data\"; "
                 "filename=\"file.png\"\r\nContent-Type: image/png\r\n\r\n" +
                 data + "\r\n--" + boundary + "--\r\n";
  request.timeout_seconds = kUploadTimeout;
  return request;
}

WebResponse GetResponse(const Engine::Net::HttpResult& result) {
  return {result.success, result.status, result.body, result.error};
}

HeadResponse GetHeadResponse(const Engine::Net::HttpResult& result) {
  HeadResponse head;
  head.success = result.success;
  head.status = result.status;
  head.content_type = result.Header("Content-Type");
  head.last_edit = ParseHttpDate(result.Header("Last-Modified"));
  const std::int64_t size = ApiTool::ParseInt(result.Header("Content-Length"), 0);
  // A size that does not fit in 32 bits is reported as 0, the same as a missing one.
  head.size = size < 0 || size > INT32_MAX ? 0 : static_cast<std::int32_t>(size);
  return head;
}

}  // namespace WebRequest

namespace MD5Maker {

std::string CalculateMD5(const std::string& input) { return Engine::Net::Md5Hex(input); }

std::string GenerateSignature(const std::string& package_id, const std::string& time,
                              const std::string& key) {
  // Joined in this order with no separator: "app", "12" and "k" hash as "app12k". A change in the
  // order or the spacing changes the signature.
  return CalculateMD5(package_id + time + key);
}

void Main() {
  const Vessaro::OnlineSettings& settings = Vessaro::OnlineSettings::Current();
  const Engine::World* world = Engine::World::Current();
  const std::string time = fmt::format("{}", world ? world->time() : 0.0f);
  Engine::Log::Info("Signature: {}",
                    GenerateSignature(settings.test_package_id, time, settings.test_key));
}

}  // namespace MD5Maker

void ApiClient::Describe(Engine::Schema<ApiClient>& schema) {
  schema.Field("game_version", &ApiClient::game_version);
}

ApiClient* ApiClient::Get() {
  // A cached live client answers without a search. A failed search leaves `instance` empty, so the
  // next call looks again.
  if (ApiClient* live = instance.Get()) return live;
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  ApiClient* found = world->FindComponent<ApiClient>();
  instance = found;
  return found;
}

std::string ApiClient::ServerURL() {
  ApiClient* client = Get();
  return client ? client->server_url : std::string();
}

void ApiClient::OnCreate() {
  const Vessaro::OnlineSettings& settings = Vessaro::OnlineSettings::Current();
  server_url = settings.server_url;
  package_id = settings.package_id;
  key = settings.key;
  if (!settings.game_version.empty()) game_version = settings.game_version;
  object().KeepOverLoads();
  // The first live client keeps the place; a second one does not displace it.
  if (!instance) instance = this;
}

// Makes each transport on first use and keeps it. The choice is made anew for each request, so
// both may have transfers running, and OnUpdate polls both.
Transport& ApiClient::ActiveTransport() {
  if (UsesStandIn()) {
    if (!stand_in_) stand_in_ = std::make_unique<StandInTransport>(StandInBackend(package_id, key));
    return *stand_in_;
  }
  if (!network_) network_ = std::make_unique<NetworkTransport>();
  return *network_;
}

void ApiClient::OnUpdate(float) {
  // Transfers make progress every frame; the senders look at them on their own 200 ms beat.
  if (network_) network_->Poll();
  if (stand_in_) stand_in_->Poll();
}

std::string ApiClient::TimeText(std::chrono::system_clock::time_point now) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  std::int64_t utc_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // Milliseconds since year 1 in local time. For the first moment of 1970 in UTC, seen one hour
  // east: 0 + 3600 * 1000 + 62135596800000 = 62135600400000.
  return std::to_string(utc_ms + static_cast<std::int64_t>(local.tm_gmtoff) * 1000 +
                        kEpochOffsetMs);
}

std::string ApiClient::BuildUrl(
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& extra) const {
  using Engine::Net::PercentEncode;
  // Read once, so that the `time` parameter and the signature hold the same text; two reads could
  // differ by a millisecond.
  std::string time = TimeText(clock());
  // Looked up for each URL, so a changed user applies to the next one built. It is not part of the
  // signature.
  std::string user_id = Engine::PlayerPreferences().GetString("user_id");
  std::string url = server_url + path;
  url += "?package_id=" + PercentEncode(package_id);
  url += "&time=" + PercentEncode(time);
  url += "&user_id=" + PercentEncode(user_id);
  url += "&sign=" + PercentEncode(MD5Maker::GenerateSignature(package_id, time, key));
  // Values are escaped but names go in as they are, so a name must need no escaping.
  for (const auto& [name, value] : extra) url += "&" + name + "=" + PercentEncode(value);
  return url;
}

void ApiClient::SendRequest(const std::string& url, const std::string& method,
                            const std::string& json_data, Completion done) {
  SendRequest(WebRequest::Create(url, method, json_data), std::move(done));
}

void ApiClient::SendRequest(Engine::Net::HttpRequest request, Completion done) {
  StartRoutine(Send(std::move(request), std::move(done)));
}

void ApiClient::SendGetRequest(const std::string& url, Completion done) {
  SendRequest(url, WebRequest::METHOD_GET, "", std::move(done));
}

void ApiClient::SendPostRequest(const std::string& url, const std::string& json_data,
                                Completion done) {
  SendRequest(url, WebRequest::METHOD_POST, json_data, std::move(done));
}

Engine::Routine ApiClient::Send(Engine::Net::HttpRequest request, Completion done) {
  int waited = 0;
  const int wait_max = static_cast<int>(request.timeout_seconds * 1000);
  // The transport's own limit comes after ours, so that our abort is what ends a silent server.
  request.timeout_seconds += 1;
  // Held for the whole request, because the id belongs to the transport that gave it, even if
  // ActiveTransport would by now choose the other.
  Transport& transport = ActiveTransport();
  sending += 1;
  Engine::Net::TransferId id = transport.Start(request);
  while (!transport.IsDone(id)) {
    co_await Engine::WaitSeconds{0.2f};
    // Counts beats, not clock time: a limit of 10 seconds gives a wait_max of 10000, reached on
    // the 50th beat. After the abort the loop still waits until the transport calls the transfer
    // done.
    waited += 200;
    if (!transport.IsDone(id) && waited >= wait_max) transport.Abort(id);
  }
  WebResponse response = WebRequest::GetResponse(transport.Take(id));
  // Empty after a success, so last_error tells of the latest finished request and not of an older
  // failure.
  response.error = GetError(response);
  last_error = response.error;
  // Lowered before the completion runs, so a completion that reads `sending` does not count its
  // own request.
  sending -= 1;
  if (!response.success) Engine::Log::Info("Backend request failed: {}", response.error);
  if (done) done(response);
}

namespace WebTool {

void SendRequest(const std::string& url, ApiClient::Completion done) {
  SendRequest(WebRequest::Create(url), std::move(done));
}

void SendRequest(Engine::Net::HttpRequest request, ApiClient::Completion done) {
  // Without a client the request is dropped and `done` is not called.
  if (ApiClient* client = ApiClient::Get())
    client->SendRequest(std::move(request), std::move(done));
}

}  // namespace WebTool

std::string ApiClient::GetError(const WebResponse& res) {
  if (res.success) return {};
  return res.GetError();
}

}  // namespace Korvane
