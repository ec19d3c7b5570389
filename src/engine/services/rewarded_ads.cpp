/*
 * Imitates a rewarded-video network on the desktop, with a queue between what happens to an ad and
 * what its listener hears. Load() and Show() only set flags and queue reports; Poll() finishes
 * loads, runs down the video's time when there is no presenter, and then delivers the queue. The
 * ad object owns its data while the network and the queued reports hold weak pointers, so
 * destroying an ad silently drops what was still to be said about it.
 */
#include "engine/services/rewarded_ads.h"

#include <deque>
#include <vector>

namespace Engine::Services {

namespace {

/// One ad object's state, shared with the reports queued about it.
struct AdData {
  std::string placement;
  std::string user_id;
  std::shared_ptr<RewardedAdListener> listener;
  bool loading = false;
  bool ready = false;
  bool playing = false;
  bool disposed = false;
  bool skip = false;
  // Seconds left of a video played without a presenter; Poll() counts it down.
  float play_left = 0;
};

using Report = std::function<void(RewardedAdListener&, const std::string& placement)>;

std::unique_ptr<AdNetwork>& Installed() {
  static std::unique_ptr<AdNetwork> network;
  return network;
}

}  // namespace

// Held by the network through a shared pointer and by ads and presenter callbacks through weak
// ones, so those can tell when the network is gone.
struct DesktopAdNetwork::State {
  std::vector<std::weak_ptr<AdData>> ads;
  std::deque<std::pair<std::weak_ptr<AdData>, Report>> reports;
  int next_load = 1;

  void Queue(const std::shared_ptr<AdData>& ad, Report report) {
    reports.emplace_back(ad, std::move(report));
  }

  void Finish(const std::shared_ptr<AdData>& ad, bool skipped) {
    // Ends a showing once: a second call finds `playing` false and queues nothing.
    if (!ad->playing) return;
    ad->playing = false;
    if (skipped) {
      Queue(ad, [](RewardedAdListener& l, const std::string& p) { l.OnSkippedVideo(p); });
    } else {
      Queue(ad, [](RewardedAdListener& l, const std::string& p) { l.OnVideoEnd(p); });
      // Copied into the report, which runs later and is given only the listener and the placement.
      std::string user = ad->user_id;
      Queue(ad, [user](RewardedAdListener& l, const std::string& p) {
        RewardedAdListener::RewardInfo info;
        info.user_id = user;
        l.OnAdReward(p, info);
      });
    }
    Queue(ad, [](RewardedAdListener& l, const std::string& p) { l.OnAdClose(p); });
  }
};

/// An ad object of the desktop stand-in.
class DesktopRewardedAd : public RewardedAd {
 public:
  DesktopRewardedAd(DesktopAdNetwork& network, std::shared_ptr<AdData> data)
      : network_(network), state_(network.state_), data_(std::move(data)) {}
  ~DesktopRewardedAd() override { data_->disposed = true; }

  void SetListener(std::shared_ptr<RewardedAdListener> listener) override {
    data_->listener = std::move(listener);
  }
  void Load() override {
    // Repeated calls before the next poll set the same flag and give one OnAdLoad; an ad that is
    // already ready gives none.
    if (!data_->disposed && !data_->ready) data_->loading = true;
  }
  bool IsReady() const override { return data_->ready && !data_->disposed; }
  void Show() override {
    if (!IsReady()) return;
    // This lock must succeed before `network_` is used below, as that reference says nothing about
    // whether the network still exists.
    auto state = state_.lock();
    if (!state) return;
    // Showing uses up the load, so another Show() does nothing until Load() and a poll have made
    // the ad ready again.
    data_->ready = false;
    data_->playing = true;
    // Numbered by showing across all ads of this network: the first video shown reports "1", the
    // next "2".
    std::string load_id = std::to_string(state->next_load++);
    state->Queue(data_, [load_id](RewardedAdListener& l, const std::string& p) {
      l.OnAdShow(p, "desktop rewarded video", load_id);
    });
    // Takes the request and clears it, so it applies to one showing.
    data_->skip = std::exchange(network_.skip_next_, false);
    if (network_.presenter_) {
      std::weak_ptr<AdData> weak = data_;
      std::weak_ptr<DesktopAdNetwork::State> weak_state = state_;
      // The callback may come after the ad or the network is gone, so it holds both weakly and
      // does nothing if either has expired.
      network_.presenter_->Play([weak, weak_state](bool skipped) {
        auto ad = weak.lock();
        auto live = weak_state.lock();
        if (ad && live && !ad->disposed) live->Finish(ad, skipped);
      });
    } else {
      data_->play_left = DesktopAdNetwork::kPlainVideoSeconds;
    }
  }
  void Dispose() override {
    data_->disposed = true;
    data_->listener.reset();
  }
  const std::string& PlacementId() const override { return data_->placement; }

 private:
  DesktopAdNetwork& network_;
  std::weak_ptr<DesktopAdNetwork::State> state_;
  std::shared_ptr<AdData> data_;
};

DesktopAdNetwork::DesktopAdNetwork() : state_(std::make_shared<State>()) {}
DesktopAdNetwork::~DesktopAdNetwork() = default;

bool DesktopAdNetwork::Initialise(const std::string& app_id, std::string* error) {
  if (app_id.empty()) {
    if (error) *error = "no app id";
    return false;
  }
  return true;
}

std::unique_ptr<RewardedAd> DesktopAdNetwork::CreateAd(const std::string& placement,
                                                       const std::string& user_id) {
  auto data = std::make_shared<AdData>();
  data->placement = placement;
  data->user_id = user_id;
  state_->ads.push_back(data);
  return std::make_unique<DesktopRewardedAd>(*this, data);
}

void DesktopAdNetwork::Poll(float frame_time) {
  State& state = *state_;
  // Forgets ads whose objects were destroyed, so the list does not grow with each CreateAd().
  std::erase_if(state.ads, [](const std::weak_ptr<AdData>& ad) { return ad.expired(); });
  for (const auto& weak : state.ads) {
    auto ad = weak.lock();
    if (!ad || ad->disposed) continue;
    if (ad->loading && !hold_loads_) {
      ad->loading = false;
      ad->ready = true;
      state.Queue(ad, [](RewardedAdListener& l, const std::string& p) { l.OnAdLoad(p); });
    }
    if (ad->playing && !presenter_) {
      // With 3 seconds to play and polls of 0.5, the sixth poll brings this to 0 and ends the
      // video; its reports go out in that same poll.
      ad->play_left -= frame_time;
      if (ad->play_left <= 0) state.Finish(ad, ad->skip);
    }
  }
  // Reports queued while these run wait for the next poll.
  auto due = std::move(state.reports);
  state.reports.clear();
  for (auto& [weak, report] : due) {
    auto ad = weak.lock();
    if (!ad || ad->disposed || !ad->listener) continue;
    auto listener = ad->listener;  // the report may replace or drop it
    std::string placement = ad->placement;
    report(*listener, placement);
  }
}

AdNetwork& AdNetwork::Current() {
  auto& network = Installed();
  if (!network) network = std::make_unique<DesktopAdNetwork>();
  return *network;
}

// Destroys the network installed before, so a reference from Current() must not be kept across
// this call. After installing null, the next Current() makes a desktop network.
void AdNetwork::Install(std::unique_ptr<AdNetwork> network) { Installed() = std::move(network); }

}  // namespace Engine::Services
