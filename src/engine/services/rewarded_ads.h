#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Services {

/// What the ad network says about one rewarded video. Reports arrive on the main thread, from
/// `AdNetwork::Poll()`, never inside the call that caused them.
class RewardedAdListener {
 public:
  struct RewardInfo {
    std::string custom_data;
    bool rewarded = true;
    std::string transaction_id;
    std::string user_id;
  };

  virtual ~RewardedAdListener() = default;
  virtual void OnAdError(const std::string& placement, const std::string& error) = 0;
  virtual void OnAdLoad(const std::string& placement) = 0;
  virtual void OnAdShow(const std::string& placement, const std::string& info,
                        const std::string& load_id) = 0;
  virtual void OnAdClick(const std::string& placement) = 0;
  virtual void OnAdReward(const std::string& placement, const RewardInfo& info) = 0;
  virtual void OnAdClose(const std::string& placement) = 0;
  virtual void OnVideoEnd(const std::string& placement) = 0;
  virtual void OnSkippedVideo(const std::string& placement) = 0;
  virtual void OnVideoError(const std::string& placement, const std::string& error) = 0;
};

/// One placement's ad object: load it, test it, show it, and load it again after showing.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  /// The latest listener set receives the reports; a report already queued goes to it too.
  virtual void SetListener(std::shared_ptr<RewardedAdListener> listener) = 0;
  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
  virtual void Dispose() = 0;
  virtual const std::string& PlacementId() const = 0;
};

/// What the player lets the ad network know and use, handed over before ads load.
struct AdPrivacy {
  enum class Status { Undetermined, Yes, No };
  /// Device identifiers and what the network may read of the device.
  struct Device {
    bool can_use_phone_state = true;
    bool can_use_location = true;
    bool can_use_android_id = true;
    bool can_use_idfa = true;
    /// Longitude and latitude, when given.
    std::optional<std::pair<double, double>> location;
    std::string idfa, imei, oaid, android_id;
  };
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  std::int64_t age = 0;
  Status age_restricted = Status::Undetermined;
  Status consent = Status::Undetermined;
  Status adult = Status::Undetermined;
  /// The network's extension parameters, by name.
  Pairs extra;
  /// Custom targeting for every placement, and for single placements.
  Pairs targeting;
  std::map<std::string, Pairs> placement_targeting;
  std::optional<Device> device;
  Status personalised = Status::Undetermined;
};

/// The rewarded-video ad network.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  /// False with a reason when the network cannot start.
  virtual bool Initialise(const std::string& app_id, std::string* error) = 0;
  virtual std::unique_ptr<RewardedAd> CreateAd(const std::string& placement,
                                               const std::string& user_id) = 0;
  /// Delivers queued reports; called once a frame by whoever owns the ads.
  virtual void Poll(float frame_time) = 0;
  void SetPrivacy(AdPrivacy privacy) { privacy_ = std::move(privacy); }
  const AdPrivacy& Privacy() const { return privacy_; }

  /// The network in use: the desktop stand-in unless another was installed.
  static AdNetwork& Current();
  static void Install(std::unique_ptr<AdNetwork> network);

 private:
  AdPrivacy privacy_;
};

/// Plays the video of an ad for the desktop stand-in and tells it how that ended. The app installs
/// one that shows the bundled clip with a skip button; without one the video "plays" for a few
/// seconds and ends on its own.
class VideoPresenter {
 public:
  virtual ~VideoPresenter() = default;
  /// Starts playing; `finished(skipped)` is to be called once, on the main thread.
  virtual void Play(std::function<void(bool skipped)> finished) = 0;
};

/// The desktop stand-in for the ad network. Loading takes one poll; showing plays the video through
/// the presenter and then reports as the real network does: shown, then video end, reward and
/// close, or skipped and close with no reward.
class DesktopAdNetwork : public AdNetwork {
 public:
  static constexpr float kPlainVideoSeconds = 3;

  DesktopAdNetwork();
  ~DesktopAdNetwork() override;

  bool Initialise(const std::string& app_id, std::string* error) override;
  std::unique_ptr<RewardedAd> CreateAd(const std::string& placement,
                                       const std::string& user_id) override;
  void Poll(float frame_time) override;

  void SetPresenter(std::shared_ptr<VideoPresenter> presenter) {
    presenter_ = std::move(presenter);
  }
  /// For tests: the next video shown ends skipped.
  void SkipNextVideo() { skip_next_ = true; }
  /// For tests: loads never finish while set.
  void HoldLoads(bool hold) { hold_loads_ = hold; }

  struct State;

 private:
  friend class DesktopRewardedAd;
  std::shared_ptr<State> state_;
  std::shared_ptr<VideoPresenter> presenter_;
  bool skip_next_ = false;
  bool hold_loads_ = false;
};

}  // namespace Engine::Services
