/*
 * Carries out HTTP requests on one libcurl multi handle, without threads or locks of its own.
 * `Start` files a transfer under a new id, `Poll` moves the transfers on and marks those that
 * ended, and `Take` hands over the result and forgets the id. Nothing is sent or received between
 * calls of `Poll`, so a caller has to keep polling until `IsDone`. The curl callbacks write
 * straight into the `Transfer` they belong to, which stays in the map until it is taken or the
 * client goes.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace Engine::Net {

namespace {
// A reply with more header lines than this keeps only the first ones.
constexpr std::size_t kMaxHeaders = 100;

struct BodySink {
  std::string* body;
  bool* too_large;
};
struct HeaderSink {
  std::vector<std::pair<std::string, std::string>>* headers;
};
}  // namespace

// Both sinks point into this object and libcurl holds pointers to them, so a transfer must stay at
// one address; the map keeps it behind a unique_ptr.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body_out;  // kept alive for the transport while it sends
  HttpResult result;
  bool done = false;
  bool too_large = false;
  BodySink sink{&result.body, &too_large};
  HeaderSink header_sink{&result.headers};

  ~Transfer() {
    // The handle goes first, as it still refers to the header list. A refused request has neither.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::map<TransferId, std::unique_ptr<Transfer>> transfers;
  TransferId next = 1;

  void Finish(Transfer& transfer, CURLcode code) {
    curl_multi_remove_handle(multi, transfer.easy);
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    transfer.result.status = status;
    // Checked before the code, which would only report the write error that `CollectBody` caused.
    // The part received so far is dropped.
    if (transfer.too_large) {
      transfer.result.error = "reply too large";
      transfer.result.body.clear();
    } else if (code != CURLE_OK) {
      // The library's own message text names no address, unlike its detailed error buffer.
      transfer.result.error = curl_easy_strerror(code);
    }
    // A 404 or an unfollowed 302 is no success, yet it sets no `error`; status and body are there
    // to read.
    transfer.result.success =
        code == CURLE_OK && !transfer.too_large && status >= 200 && status <= 299;
    transfer.done = true;
  }
};

namespace {

struct GlobalInit {
  GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~GlobalInit() { curl_global_cleanup(); }
};

std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  std::size_t bytes = size * count;
  if (sink->body->size() + bytes > HttpClient::kMaxBody) {
    *sink->too_large = true;
    return 0;  // ends the transfer with a write error
  }
  sink->body->append(data, bytes);
  return bytes;
}

/// One header line of the reply ("Name: value" and its line end); the status line, the blank
/// line that ends the headers and lines without a colon are left out.
std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<HeaderSink*>(user);
  std::size_t bytes = size * count;
  std::string_view line(data, bytes);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  auto colon = line.find(':');
  // Skipped lines return their full size as well, since any other number makes libcurl end the
  // transfer.
  if (colon == std::string_view::npos || sink->headers->size() >= kMaxHeaders) return bytes;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  sink->headers->emplace_back(std::string(line.substr(0, colon)), std::string(value));
  return bytes;
}

std::string_view Scheme(const std::string& url) {
  auto colon = url.find("://");
  return colon == std::string::npos ? std::string_view{} : std::string_view(url).substr(0, colon);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool IsLoopbackUrl(const std::string& url) {
  auto start = url.find("://");
  if (start == std::string::npos) return false;
  std::string rest = Lower(std::string_view(url).substr(start + 3));
  for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
    if (rest.rfind(host, 0) != 0) continue;
    char next = rest.size() > host.size() ? rest[host.size()] : '/';
    if (next == '/' || next == ':' || next == '?') return true;
  }
  return false;
}

// Works byte by byte: '/' is 47, so its high half 2 and low half 15 give %2F. A space becomes %20,
// not '+'.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// Reverses `PercentEncode` and also reads '+' as a space, as form data has it. %2F gives 2 * 16 +
// 15 = 47, which is '/'. A '%' without two hex digits after it is kept, so 100% stays 100%.
std::string PercentDecode(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && digit(text[i + 1]) >= 0 &&
               digit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

HttpClient::HttpClient() : impl_(new Impl) {
  // Made inside the constructor, so it is complete before the shared client is and is destroyed
  // after it; libcurl's global cleanup must not come before the client's own.
  static GlobalInit init;
  impl_->multi = curl_multi_init();
}

// Names match in any letter case and the first match wins; a missing header gives an empty string.
std::string HttpResult::Header(std::string_view name) const {
  const std::string wanted = Lower(name);
  for (const auto& [key, value] : headers) {
    if (Lower(key) == wanted) return value;
  }
  return {};
}

HttpClient::~HttpClient() {
  for (auto& [id, transfer] : impl_->transfers) {
    // Finished transfers left the multi handle in `Finish` or `Abort`, and refused ones never
    // joined it. The rest must leave before their easy handles are freed.
    if (!transfer->done) curl_multi_remove_handle(impl_->multi, transfer->easy);
  }
  impl_->transfers.clear();
  curl_multi_cleanup(impl_->multi);
  delete impl_;
}

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

// A refused request still gets an id: it becomes a finished transfer whose error comes out of
// `Take`.
TransferId HttpClient::Start(const HttpRequest& request) {
  TransferId id = impl_->next++;
  auto transfer = std::make_unique<Transfer>();
  Transfer& t = *transfer;
  impl_->transfers.emplace(id, std::move(transfer));

  std::string scheme = Lower(Scheme(request.url));
  bool allowed = scheme == "https" || (scheme == "http" && IsLoopbackUrl(request.url));
  if (!allowed) {
    t.result.error = "only https, or http on loopback, is allowed";
    t.done = true;
    return id;
  }

  t.easy = curl_easy_init();
  t.body_out = request.body;
  for (const auto& [name, value] : request.headers) {
    std::string line = name;
    line.append(": ").append(value);
    t.headers = curl_slist_append(t.headers, line.c_str());
  }
  curl_easy_setopt(t.easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
  // libcurl takes 0 as no time limit, so zero or negative seconds become 1 ms; 1.5 seconds give
  // 1500.
  curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(std::max(0.001f, request.timeout_seconds) * 1000));
  curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
  curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t.sink);
  curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &t.header_sink);
  if (request.method == "GET") {
    curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "HEAD") {
    curl_easy_setopt(t.easy, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(t.easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!t.body_out.empty()) {
      curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.body_out.data());
      curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body_out.size()));
    }
  }
  curl_multi_add_handle(impl_->multi, t.easy);
  return id;
}

void HttpClient::Poll() {
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    for (auto& [id, transfer] : impl_->transfers) {
      if (transfer->easy == message->easy_handle && !transfer->done) {
        // The code is passed by value, because removing the handle in `Finish` invalidates the
        // message.
        impl_->Finish(*transfer, message->data.result);
        break;
      }
    }
  }
}

// An unknown or already taken id counts as done, so that a wait on it ends; `Take` then returns an
// error.
bool HttpClient::IsDone(TransferId id) const {
  auto found = impl_->transfers.find(id);
  return found == impl_->transfers.end() || found->second->done;
}

// Does nothing once the transfer has finished. Otherwise what arrived is dropped, and the entry
// waits for `Take` like any other.
void HttpClient::Abort(TransferId id) {
  auto found = impl_->transfers.find(id);
  if (found == impl_->transfers.end() || found->second->done) return;
  Transfer& t = *found->second;
  curl_multi_remove_handle(impl_->multi, t.easy);
  t.result = HttpResult{};
  t.result.error = "aborted";
  t.done = true;
}

HttpResult HttpClient::Take(TransferId id) {
  auto found = impl_->transfers.find(id);
  if (found == impl_->transfers.end() || !found->second->done) {
    HttpResult missing;
    missing.error = "no finished transfer";
    return missing;
  }
  Transfer& t = *found->second;
  // Moved out before the erase, which destroys the transfer and its curl handle. A second call for
  // the same id finds nothing.
  HttpResult result = std::move(t.result);
  impl_->transfers.erase(found);
  return result;
}

// Finished transfers that wait for `Take` are not counted.
std::size_t HttpClient::Running() const {
  return static_cast<std::size_t>(
      std::count_if(impl_->transfers.begin(), impl_->transfers.end(),
                    [](const auto& entry) { return !entry.second->done; }));
}

}  // namespace Engine::Net
