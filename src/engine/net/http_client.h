#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Net {

/// One outgoing HTTP request.
struct HttpRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  /// The transport's own limit; callers that abort earlier set it a little above theirs.
  float timeout_seconds = 10;
};

/// What came back; `error` is the transport's text, which never holds the address.
struct HttpResult {
  bool success = false;  // status 200 to 299
  std::int64_t status = 0;
  std::string body;
  std::string error;
  /// The reply's header lines as names and values, in the order they came.
  std::vector<std::pair<std::string, std::string>> headers;
  /// The value of the first header of that name, in any letter case; empty when there is none.
  std::string Header(std::string_view name) const;
};

using TransferId = std::uint64_t;

/// Runs HTTP(S) transfers side by side without blocking: `Poll()` does whatever work is ready and
/// returns at once, so the frame loop drives it. TLS peers are always verified; plain HTTP is
/// refused except to the loopback address. Redirects are not followed.
class HttpClient {
 public:
  /// Replies larger than this are cut off and fail.
  static constexpr std::size_t kMaxBody = 1 << 20;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  static HttpClient& Shared();

  /// Starts a transfer. A request that is refused before it starts is done at once.
  TransferId Start(const HttpRequest& request);
  void Poll();
  bool IsDone(TransferId id) const;
  /// Ends a transfer; it is then done with the error "aborted".
  void Abort(TransferId id);
  /// The result of a done transfer, which is then forgotten. Unknown or running ids give an error.
  HttpResult Take(TransferId id);
  std::size_t Running() const;

 private:
  struct Transfer;
  struct Impl;
  Impl* impl_;
};

/// True for addresses of the form scheme://127.0.0.1..., ://localhost... or ://[::1]...
bool IsLoopbackUrl(const std::string& url);
/// Percent-encodes UTF-8 text for a query value; unreserved characters stay.
std::string PercentEncode(std::string_view text);
/// Reverses PercentEncode; '+' reads as a space.
std::string PercentDecode(std::string_view text);

}  // namespace Engine::Net
