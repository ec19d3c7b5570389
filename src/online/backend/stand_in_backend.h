#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "online/backend/api_client.h"

namespace Korvane {

/// The backend the game talks to when no server is configured. It answers the six paths in the
/// envelopes of the real one: it checks the signature, logs in without asking for a name, accepts
/// ad reports, and offers banners and gift codes only when given them.
class StandInBackend {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };

  StandInBackend(std::string package_id, std::string key);

  /// Banners as a JSON array of {img_url, jump_url}, gift codes as an object of code to a list of
  /// {product, num}.
  void SetActivities(nlohmann::json activities) { activities_ = std::move(activities); }
  void SetGiftCodes(nlohmann::json codes) { gift_codes_ = std::move(codes); }

  /// Answers a request given by its path and query, as a listener would receive it.
  Reply Answer(const std::string& method, const std::string& raw_url);

 private:
  Reply Envelope(int errno_, nlohmann::json data, const std::string& msg = {});

  std::string package_id_;
  std::string key_;
  nlohmann::json activities_ = nlohmann::json::array();
  nlohmann::json gift_codes_ = nlohmann::json::object();
  int next_user_ = 1;
};

/// Hands requests to a stand-in backend inside the process; each is answered at the next poll,
/// as a network reply would come in a later frame.
class StandInTransport : public Transport {
 public:
  explicit StandInTransport(StandInBackend backend) : backend_(std::move(backend)) {}

  Engine::Net::TransferId Start(const Engine::Net::HttpRequest& request) override;
  void Poll() override;
  bool IsDone(Engine::Net::TransferId id) const override;
  void Abort(Engine::Net::TransferId id) override;
  Engine::Net::HttpResult Take(Engine::Net::TransferId id) override;

  StandInBackend& backend() { return backend_; }

 private:
  struct Pending {
    Engine::Net::HttpRequest request;
    Engine::Net::HttpResult result;
    bool done = false;
  };
  StandInBackend backend_;
  std::map<Engine::Net::TransferId, Pending> pending_;
  Engine::Net::TransferId next_ = 1;
};

}  // namespace Korvane
