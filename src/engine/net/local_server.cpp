/*
 * Answers HTTP requests on a loopback port by turning each httplib request into a LocalRequest,
 * passing it to the one handler and copying the LocalResponse back. Start registers the routes,
 * binds the port and then launches the thread that runs the listening loop. Stop ends that loop
 * and joins the thread; the destructor calls it too. The handler can use Header and Query to look
 * things up in the request it is given.
 */
#include "engine/net/local_server.h"

// The packaged library is built with these; the header must see the same to match it.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/log/log.h"
#include "engine/net/http_client.h"

namespace Engine::Net {

// HTTP header names ignore letter case but the multimap's ordering does not, so this scans all
// entries instead of calling find.
std::optional<std::string> LocalRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i) {
      // The casts matter: std::tolower is undefined for negative char values.
      same = std::tolower(static_cast<unsigned char>(key[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return value;
  }
  return std::nullopt;
}

// Keys are decoded before they are compared. For "/s?a=1&b", "a" gives "1", "b" gives an empty
// string and "c" gives none. The first match wins.
std::optional<std::string> LocalRequest::Query(const std::string& key) const {
  auto mark = raw_url.find('?');
  if (mark == std::string::npos) return std::nullopt;
  std::string_view query = std::string_view(raw_url).substr(mark + 1);
  while (!query.empty()) {
    auto amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    auto eq = pair.find('=');
    if (PercentDecode(pair.substr(0, eq)) == key) {
      return eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

struct LocalServer::Impl {
  httplib::Server server;
  std::thread thread;
  Handler handler;
};

LocalServer::LocalServer(Handler handler) : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
}

LocalServer::~LocalServer() { Stop(); }

bool LocalServer::Start() {
  auto answer = [this](const httplib::Request& in, httplib::Response& out) {
    LocalRequest request;
    request.method = in.method;
    request.raw_url = in.target;
    for (const auto& [key, value] : in.headers) request.headers.emplace(key, value);
    request.body = in.body;
    request.remote_address = in.remote_addr;
    LocalResponse response = impl_->handler(request);
    out.status = response.status;
    for (const auto& [key, value] : response.headers) out.set_header(key, value);
    out.set_content(response.body, response.content_type);
  };
  impl_->server.Get(".*", answer);
  impl_->server.Post(".*", answer);
  impl_->server.Put(".*", answer);
  impl_->server.Patch(".*", answer);
  impl_->server.Delete(".*", answer);
  impl_->server.Options(".*", answer);
  // Idle connections close soon, so that stopping never waits long on a kept-alive one.
  impl_->server.set_keep_alive_timeout(1);
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  // No thread exists yet on this path, so a later Stop returns at once.
  if (port_ <= 0) {
    Log::Warning("The local listener could not bind a port");
    return false;
  }
  // The port was bound on the calling thread, so port_ is already set when the listening loop
  // begins.
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  for (int tries = 0; tries < 2000 && !impl_->server.is_running(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void LocalServer::Stop() {
  // Makes a repeated Stop, or one without a started thread, do nothing.
  if (!impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
}

std::string LocalServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace Engine::Net
