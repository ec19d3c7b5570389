#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Net {

/// A request as the loopback listener received it.
struct LocalRequest {
  std::string method;
  std::string raw_url;  // path and query as sent, e.g. "/status?x=1"
  std::multimap<std::string, std::string> headers;
  std::string body;
  std::string remote_address;

  /// The header's value, or none when the request has no such header.
  std::optional<std::string> Header(const std::string& name) const;
  /// The decoded value of a query key, or none.
  std::optional<std::string> Query(const std::string& key) const;
};

/// What the answering code sends back.
struct LocalResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string content_type = "text/plain; charset=utf-8";
};

/// An HTTP listener bound to 127.0.0.1 only, answering on its own thread. The handler runs on that
/// thread, one request at a time.
class LocalServer {
 public:
  using Handler = std::function<LocalResponse(const LocalRequest&)>;

  explicit LocalServer(Handler handler);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  /// Binds a free port and starts listening; false when that fails.
  bool Start();
  void Stop();
  int port() const { return port_; }
  /// "http://127.0.0.1:<port>"
  std::string BaseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace Engine::Net
