/*
 * Runs rewarded videos from the offer to the payout. LoadAndPlayAD asks the backend through
 * ClickAdUpload; once accepted, playAction shows a ready ad, or _LoadAndPlayAD looks frame by
 * frame until one is ready. The listener carries the network's reward report to OnReward, which
 * runs the waiting action and then reports to the backend. Ad objects and waiting actions sit in
 * two maps keyed by placement id, which these steps share. The network is initialised one second
 * after the first frame and advances through the Poll in OnUpdate.
 */
#include "online/ads/reward_ad_manager.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/services/rewarded_ads.h"
#include "online/backend/api_client.h"
#include "online/online_settings.h"

namespace Sethwyn::AD {

using Engine::Services::AdNetwork;
using Engine::Services::RewardedAdListener;

/// Hands the ad network's reports to the manager that attached it, while that manager lives.
class RewardADManager::RewardVideoAdListener : public RewardedAdListener {
 public:
  explicit RewardVideoAdListener(RewardADManager* manager) : rewardADManager(manager) {}
  // A handle, not a pointer: an ad may report after its manager is destroyed, and Get() then gives
  // null, which OnAdReward drops.
  Engine::Handle<RewardADManager> rewardADManager;

  void OnAdError(const std::string& placement, const std::string& error) override {
    Engine::Log::Info("Ad error {}: {}", placement, error);
  }
  void OnAdLoad(const std::string& placement) override {
    Engine::Log::Info("Ad loaded {}", placement);
  }
  void OnAdShow(const std::string& placement, const std::string& info,
                const std::string& load_id) override {
    Engine::Log::Info("Ad shown {}: {} load {}", placement, info, load_id);
  }
  void OnAdClick(const std::string&) override {}
  // The one report that changes the manager's state; the others are logged or ignored. A video
  // closed early leaves its action waiting in rewardActions.
  void OnAdReward(const std::string& placement, const RewardInfo&) override {
    if (RewardADManager* manager = rewardADManager.Get()) manager->OnReward(placement);
  }
  void OnAdClose(const std::string& placement) override {
    Engine::Log::Info("Ad closed {}", placement);
  }
  void OnVideoEnd(const std::string& placement) override {
    Engine::Log::Info("Ad video ended {}", placement);
  }
  void OnSkippedVideo(const std::string& placement) override {
    Engine::Log::Info("Ad video skipped {}", placement);
  }
  void OnVideoError(const std::string& placement, const std::string& error) override {
    Engine::Log::Info("Ad video error {}: {}", placement, error);
  }
};

// Defined here because the header knows RewardedAd by name alone, and destroying the unique_ptrs
// in `dict` needs the whole type.
RewardADManager::RewardADManager() = default;
RewardADManager::~RewardADManager() = default;

void RewardADManager::Describe(Engine::Schema<RewardADManager>&) {}

std::string RewardADManager::rewardADSlotId() {
  return Vessaro::OnlineSettings::Current().reward_slot_id;
}

void RewardADManager::OnCreate() {
  // The newest manager wins: an older live one is destroyed and the handle moves to this one.
  if (RewardADManager* older = instance.Get(); older && older != this) older->object().Destroy();
  instance = this;
  object().KeepOverLoads();
}

void RewardADManager::OnFirstFrame() {
  // loadAction makes the same check, so whichever runs first reads the configuration and this
  // manager reads it once.
  if (!app_info_read_) {
    appInfo = Quolly::Util::GetAppInfo();
    app_info_read_ = true;
  }
  startup_ = StartRoutine(AsyncLoading());
}

void RewardADManager::OnUpdate(float frame_time) {
  // The network is shared; polling from the current manager alone keeps a replaced one from
  // advancing it twice in a frame.
  if (instance.Get() == this) AdNetwork::Current().Poll(frame_time);
}

void RewardADManager::OnDestroy() {
  // The ad objects go with the manager; their queued reports then find no listener.
  for (auto& [id, ad] : dict) ad->Dispose();
  dict.clear();
}

Engine::Routine RewardADManager::AsyncLoading() {
  co_await Engine::WaitSeconds{1};
  std::string error;
  if (!AdNetwork::Current().Initialise(appInfo.appId, &error)) {
    Engine::Log::Warning("adInitialized error: {}", error);
  }
  co_await Engine::NextFrame();
  loadAction(rewardADSlotId());
}

void RewardADManager::loadAction(const std::string& id) {
  if (!app_info_read_) {
    appInfo = Quolly::Util::GetAppInfo();
    app_info_read_ = true;
  }
  auto& ad = dict[id];
  if (!ad) ad = AdNetwork::Current().CreateAd(id, appInfo.userId);
  // Attached before Load so that the reports of this load have a listener.
  ad->SetListener(std::make_shared<RewardVideoAdListener>(this));
  ad->Load();
}

bool RewardADManager::playAction(const std::string& id, Action action, Engine::Component* owner) {
  auto found = dict.find(id);
  if (found == dict.end()) {
    Engine::Log::Info("Not Ready: {}", id);
    return false;
  }
  // Stored before the ready check, replacing an action already waiting for this id. It stays
  // stored when the ad is not ready.
  rewardActions[id] = Pending{std::move(action), owner, owner != nullptr};
  bool ready = found->second->IsReady();
  Engine::Log::Info("ready: {}", ready ? "True" : "False");
  if (!ready) return false;
  found->second->Show();
  loadAction(id);
  return true;
}

bool RewardADManager::HasPendingAction(const std::string& id) const {
  return rewardActions.contains(id);
}

void RewardADManager::LoadAndPlayAD(const std::string& id, Action action,
                                    const std::string& position, Engine::Component* owner) {
  if (!action) return;
  Engine::Handle<RewardADManager> self = this;
  // An empty handle looks the same whether no owner was given or the owner has died; has_owner
  // tells the two apart.
  Pending pending{std::move(action), owner, owner != nullptr};
  ClickAdUpload(position, [self, id, pending](bool accepted) {
    RewardADManager* manager = self.Get();
    if (!manager || !accepted) return;
    if (pending.has_owner && !pending.owner) return;  // the screen that asked has gone
    // The action is copied, so it is still there for the waiting routine when playAction returns
    // false.
    if (manager->playAction(id, pending.action, pending.owner.Get())) return;
    // One wait runs at a time across the ids: a new offer that must wait stops the earlier wait.
    if (manager->LoadAndPlayADIEnumerator) manager->StopRoutine(manager->LoadAndPlayADIEnumerator);
    manager->LoadAndPlayADIEnumerator = manager->StartRoutine(manager->_LoadAndPlayAD(id, pending));
  });
}

// Both parameters are taken by value because the routine outlives the call; references could
// dangle after the first wait.
Engine::Routine RewardADManager::_LoadAndPlayAD(std::string id, Pending pending) {
  loadAction(id);
  while (true) {
    if (pending.has_owner && !pending.owner) co_return;
    auto found = dict.find(id);
    if (found != dict.end() && found->second->IsReady()) {
      // Cleared before playing, so a later offer does not try to stop a routine that has already
      // ended.
      LoadAndPlayADIEnumerator = 0;
      playAction(id, pending.action, pending.owner.Get());
      co_return;
    }
    co_await Engine::NextFrame();
  }
}

// Calls `done` with true when the request succeeds and the reply's errno_ is 1, else with false.
// Without a client `done` runs inside this call; after a request it runs on the reply, and not at
// all if the manager has gone.
void RewardADManager::ClickAdUpload(const std::string& pos, const std::function<void(bool)>& done) {
  Korvane::ApiClient* client = Korvane::ApiClient::Get();
  if (!client) {
    Engine::Log::Warning("No backend client: the video offer ends");
    done(false);
    return;
  }
  Engine::Handle<RewardADManager> self = this;
  std::string url = client->BuildUrl("/v1/ad/behavior/click", {{"position", pos}});
  client->SendRequest(url, "GET", "", [self, pos, done](const Korvane::WebResponse& response) {
    RewardADManager* manager = self.Get();
    if (!manager) return;
    if (!response.success) {
      done(false);
      return;
    }
    auto envelope = Korvane::tuskwenResponse<std::string>::Read(response.data);
    if (envelope.errno_ == 1) {
      // Kept for OnReward, which reports the reward under this position; a later accepted offer
      // overwrites it.
      manager->cur_pos_ = pos;
      done(true);
      return;
    }
    if (!showWarning || !showWarning(response.data)) {
      Engine::Log::Warning("A video offer was refused and no screen can show the reply");
    }
    done(false);
  });
}

void RewardADManager::FinishAdUpload(const std::string& pos) {
  Korvane::ApiClient* client = Korvane::ApiClient::Get();
  if (!client) {
    Engine::Log::Warning("No backend client: the reward goes unreported");
    return;
  }
  std::string url = client->BuildUrl("/v1/ad/behavior/reward", {{"position", pos}});
  client->SendRequest(url, "GET", "", [](const Korvane::WebResponse& response) {
    // ApiClient has already logged a failed transfer.
    if (!response.success) return;
    if (Korvane::tuskwenResponse<std::string>::Read(response.data).errno_ != 1) {
      Engine::Log::Info("The reward report was refused: {}", response.data);
    }
  });
}

void RewardADManager::OnReward(const std::string& placement) {
  auto found = rewardActions.find(placement);
  if (found == rewardActions.end()) {
    Engine::Log::Info("A reward for {} came with no offer waiting", placement);
    return;
  }
  // Taken out before it runs: the action may change scene or offer again, and pays only once.
  Pending pending = std::move(found->second);
  rewardActions.erase(found);
  // With its owner gone the action is dropped, and no reward report is sent either.
  if (pending.has_owner && !pending.owner) return;
  // Copied first because the action may bring a new offer or the end of this manager: afterwards
  // cur_pos_ may differ and `this` may be gone, hence the handle.
  std::string pos = cur_pos_;
  Engine::Handle<RewardADManager> self = this;
  pending.action();
  if (RewardADManager* manager = self.Get()) manager->FinishAdUpload(pos);
}

// The configuration counts as read after this, so the next loadAction makes fresh ad objects
// without opening the file again.
void RewardADManager::DisposeADS() {
  for (auto& [id, ad] : dict) ad->Dispose();
  dict.clear();
  rewardActions.clear();
  StopAllRoutines();
  LoadAndPlayADIEnumerator = 0;
  startup_ = 0;
}

namespace {

using Engine::Services::AdPrivacy;

/// 1 and 2 as the configuration writes them; anything else leaves the network to decide.
AdPrivacy::Status StatusOf(std::int64_t value) {
  if (value == 1) return AdPrivacy::Status::Yes;
  if (value == 2) return AdPrivacy::Status::No;
  return AdPrivacy::Status::Undetermined;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

/// A number that is the whole text.
std::optional<double> ReadNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end test refuses "12x"; the finite test refuses "inf", "nan" and an overflow such as
  // "1e999", which strtod accepts.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

void RewardADManager::setupForeignParams(const Quolly::AppInfo& app) {
  const Vessaro::OnlineSettings& settings = Vessaro::OnlineSettings::Current();
  AdPrivacy privacy;
  privacy.age = app.age;
  privacy.age_restricted = StatusOf(app.ageStatus);
  privacy.consent = StatusOf(app.consentStatus);
  privacy.adult = StatusOf(app.useAdultStatus);
  privacy.extra = {{"social_app_id", settings.social_app_id},
                   {"social_universalLink", settings.social_universal_link}};
  if (app.customGroup) {
    for (const std::string& item : Split(*app.customGroup, ',')) {
      std::vector<std::string> pair = Split(item, '-');
      if (pair.size() == 2) privacy.targeting.emplace_back(pair[0], pair[1]);
    }
  }
  privacy.placement_targeting[rewardADSlotId()] = {{"qa", "test"}};
  if (app.customDevice) {
    const Quolly::CustomDevice& custom = *app.customDevice;
    AdPrivacy::Device device;
    device.can_use_phone_state = custom.isCanUsePhoneState;
    device.can_use_location = custom.isCanUseLocation;
    device.can_use_android_id = custom.isCanUseAndroidId;
    device.can_use_idfa = custom.isCanUseIdfa;
    const std::vector<std::string> place = Split(custom.customLocation, ',');
    // "12.5,41.9" sets longitude 12.5 and latitude 41.9. With another count of parts, or a part
    // that is no number, the location is not set here.
    if (place.size() == 2) {
      const auto longitude = ReadNumber(place[0]);
      const auto latitude = ReadNumber(place[1]);
      if (longitude && latitude) device.location = std::make_pair(*longitude, *latitude);
    }
    device.idfa = custom.customIdfa;
    device.imei = custom.customImei;
    device.oaid = custom.customOaid;
    device.android_id = custom.customAnroidId;
    privacy.device = device;
  }
  privacy.personalised = StatusOf(app.personalizedAdvertisingStatus);
  AdNetwork::Current().SetPrivacy(std::move(privacy));
}

}  // namespace Sethwyn::AD
