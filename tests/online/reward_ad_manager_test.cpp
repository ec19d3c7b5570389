/*
 * Follows an offered video from LoadAndPlayAD to its reward, with the backend calls made over
 * loopback HTTP. An accepted offer reports a click, plays the video, runs the caller's action and
 * reports the reward, and the tests break that path at different points: a refusing or failing
 * reply, a skipped video, a held load, a destroyed screen, a disposed manager. The fixture logs
 * the requests under a mutex shared with the server's handler, and sets the process-wide settings,
 * ad network and warning hook, which TearDown has to put back. A separate test passes a
 * configuration's privacy fields through the manager and reads them from the network.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/local_server.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/rewarded_ads.h"
#include "engine/storage/preferences.h"
#include "online/ads/reward_ad_manager.h"
#include "online/backend/api_client.h"
#include "online/backend/stand_in_backend.h"
#include "online/online_settings.h"

namespace {

using Sethwyn::AD::RewardADManager;

/// A screen that asked for a video.
class Screen : public Engine::Component {};

/// A colony with a backend client talking to the stand-in over loopback, a video manager and the
/// desktop ad network. The click reply can be replaced to play a refusing backend.
struct AdFixture : ::testing::Test {
  std::mutex guard;
  std::vector<std::string> paths;
  std::string click_reply;  // empty: the stand-in's own answer
  int click_status = 200;
  // The package and key must equal those SetUp puts in the settings, since the client's requests
  // are made from the settings.
  Korvane::StandInBackend backend{"vessaro.test", "k3y"};
  // Declared after the mutex, the path list and the backend its handler uses, so it is destroyed
  // before them.
  Engine::Net::LocalServer server{[this](const Engine::Net::LocalRequest& request) {
    std::lock_guard lock(guard);
    std::string path = request.raw_url.substr(0, request.raw_url.find('?'));
    // Entries have the form path?position, such as "/v1/ad/behavior/click?科技", which is what Count
    // compares whole. A request without a position ends in a bare question mark.
    paths.push_back(path + "?" + request.Query("position").value_or(""));
    if (path == "/v1/ad/behavior/click" && !click_reply.empty()) {
      return Engine::Net::LocalResponse{click_status, {}, click_reply};
    }
    auto reply = backend.Answer(request.method, request.raw_url);
    return Engine::Net::LocalResponse{reply.status, {}, reply.body};
  }};
  Engine::World world;
  Engine::Services::DesktopAdNetwork* network = nullptr;
  RewardADManager* manager = nullptr;
  std::vector<std::string> warnings;
  int granted = 0;

  void SetUp() override {
    Vessaro::OnlineSettings settings;
    settings.package_id = "vessaro.test";
    settings.key = "k3y";
    // The server has to be running before its address is read, and the settings must be in place
    // before the components that use them are created.
    ASSERT_TRUE(server.Start());
    settings.server_url = server.BaseUrl();
    Vessaro::OnlineSettings::Override(settings);
    auto desktop = std::make_unique<Engine::Services::DesktopAdNetwork>();
    // Ownership goes to AdNetwork with Install; this plain pointer stays usable until TearDown
    // installs another network.
    network = desktop.get();
    Engine::Services::AdNetwork::Install(std::move(desktop));
    RewardADManager::showWarning = [this](const std::string& text) {
      warnings.push_back(text);
      return true;
    };
    world.CreateObject("Api")->AddComponent<Korvane::ApiClient>();
    manager = world.CreateObject("Ads")->AddComponent<RewardADManager>();
    Run(1.5f);  // start-up: the network starts and the placement loads
  }
  void TearDown() override {
    // The hook captured the fixture, so it must be cleared before the fixture is destroyed.
    RewardADManager::showWarning = nullptr;
    Engine::Services::AdNetwork::Install(nullptr);
    Vessaro::OnlineSettings::Override({});
  }

  /// Steps frames of 50 ms, giving the listener a little real time for each.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) {
      world.Step(0.05f);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  int Count(const std::string& entry) {
    std::lock_guard lock(guard);
    return static_cast<int>(std::count(paths.begin(), paths.end(), entry));
  }
  void Offer(const std::string& position, Engine::Component* owner = nullptr) {
    manager->LoadAndPlayAD(
        RewardADManager::rewardADSlotId(), [this] { ++granted; }, position, owner);
  }
};

TEST_F(AdFixture, AnAcceptedOfferPaysOnceAndReportsTheReward) {
  Offer("二倍速");
  Run(6);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(Count("/v1/ad/behavior/click?二倍速"), 1);
  EXPECT_EQ(Count("/v1/ad/behavior/reward?二倍速"), 1);
  EXPECT_EQ(manager->CurPos(), "二倍速");
  EXPECT_FALSE(manager->HasPendingAction(RewardADManager::rewardADSlotId()));
  // A second stretch of play shows that the finished offer is not paid again.
  Run(6);
  EXPECT_EQ(granted, 1);
}

TEST_F(AdFixture, ARefusedOfferShowsTheRawReplyAndPlaysNothing) {
  // The errno of 0 alone does not accept the offer: the data decides, and here it is a text. The
  // warning must be the body as it was received, not the text taken out of it.
  click_reply = R"({"errno":0,"data":"<b>limit</b>"})";
  Offer("科技");
  Run(6);
  EXPECT_EQ(granted, 0);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], click_reply);
  EXPECT_EQ(Count("/v1/ad/behavior/reward?科技"), 0);
  EXPECT_FALSE(manager->HasPendingAction(RewardADManager::rewardADSlotId()));
}

TEST_F(AdFixture, AFailedClickReportEndsTheOfferSilently) {
  click_reply = R"({"error":"down"})";
  // Unlike a refusal with status 200, a failed request gives no warning, though it too ends the
  // offer without a reward.
  click_status = 503;
  Offer("科技");
  Run(6);
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AdFixture, ASkippedVideoGrantsNothingAndReportsNothing) {
  network->SkipNextVideo();
  Offer("随机事件");
  Run(6);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(Count("/v1/ad/behavior/click?随机事件"), 1);
  EXPECT_EQ(Count("/v1/ad/behavior/reward?随机事件"), 0);
}

TEST_F(AdFixture, AnOfferWaitsForTheVideoToLoad) {
  // SetUp has already loaded a video, so it is dropped before loads are held; otherwise the offer
  // would play that one at once.
  manager->DisposeADS();
  network->HoldLoads(true);
  Offer("四倍速");
  Run(6);
  EXPECT_EQ(granted, 0);
  network->HoldLoads(false);
  Run(6);
  EXPECT_EQ(granted, 1);
}

TEST_F(AdFixture, ARewardAfterItsScreenHasGoneRunsNothing) {
  Engine::SceneObject* screen_object = world.CreateObject("Hud");
  Screen* screen = screen_object->AddComponent<Screen>();
  Offer("战斗失败重新", screen);
  // One second in, the offer has begun but its video has not finished, so the owner disappears
  // while the action is still waiting.
  Run(1);
  screen_object->Destroy();
  Run(6);
  EXPECT_EQ(granted, 0);

  // The same for a colony that ends mid-video and releases its ads.
  Offer("二倍速");
  // This offer has no owner, so it is DisposeADS alone that keeps the action from running.
  Run(1);
  manager->DisposeADS();
  Run(6);
  EXPECT_EQ(granted, 0);
}

TEST_F(AdFixture, ANewerManagerReplacesTheOlderOnesObject) {
  auto* newer = world.CreateObject("Ads2")->AddComponent<RewardADManager>();
  world.Step(0.05f);
  EXPECT_EQ(RewardADManager::Get(), newer);
  // The older manager's whole object goes, not just its component, so the fixture's manager
  // pointer must not be used after this step.
  EXPECT_EQ(world.Find("Ads"), nullptr);
}

}  // namespace

namespace {

using Engine::Services::AdNetwork;
using Engine::Services::AdPrivacy;

// The configuration's privacy fields reach the network: statuses 1 and 2 and anything else as
// undetermined, only two-part targeting items, and a location only when both numbers read.
TEST(ForeignParams, TheConfigurationsPrivacyReachesTheAdNetwork) {
  Engine::World world;
  auto* manager = world.CreateObject("Ads")->AddComponent<RewardADManager>();
  Quolly::AppInfo app;
  app.age = 17;
  app.ageStatus = 1;
  app.consentStatus = 2;
  app.useAdultStatus = 7;
  app.personalizedAdvertisingStatus = 2;
  // Items are split at commas and then at hyphens: "alone" has one part and "a-b-c" three, so both
  // are dropped and two pairs remain.
  app.customGroup = "tier-gold,alone,a-b-c,city-Aleppo";
  Quolly::CustomDevice device;
  device.isCanUseLocation = false;
  device.customLocation = "36.2,37.15";
  device.customOaid = "oaid-1";
  app.customDevice = device;
  manager->setupForeignParams(app);

  const AdPrivacy& given = AdNetwork::Current().Privacy();
  EXPECT_EQ(given.age, 17);
  EXPECT_EQ(given.age_restricted, AdPrivacy::Status::Yes);
  EXPECT_EQ(given.consent, AdPrivacy::Status::No);
  EXPECT_EQ(given.adult, AdPrivacy::Status::Undetermined);
  EXPECT_EQ(given.personalised, AdPrivacy::Status::No);
  EXPECT_EQ(given.targeting, (AdPrivacy::Pairs{{"tier", "gold"}, {"city", "Aleppo"}}));
  // The configuration holds no such pair; the manager adds it for its own placement.
  EXPECT_EQ(given.placement_targeting.at(RewardADManager::rewardADSlotId()),
            (AdPrivacy::Pairs{{"qa", "test"}}));
  ASSERT_TRUE(given.device);
  EXPECT_FALSE(given.device->can_use_location);
  EXPECT_EQ(given.device->location, std::make_pair(36.2, 37.15));
  EXPECT_EQ(given.device->oaid, "oaid-1");
  ASSERT_EQ(given.extra.size(), 2u);
  EXPECT_EQ(given.extra[0].first, "social_app_id");

  // One number, a word in place of a number, or three numbers leave the location unset, while the
  // device itself is still passed on.
  for (const char* unreadable : {"36.2", "east,37", "36.2,37,1", ""}) {
    app.customDevice->customLocation = unreadable;
    manager->setupForeignParams(app);
    EXPECT_FALSE(AdNetwork::Current().Privacy().device->location) << unreadable;
  }
  app.customDevice.reset();
  app.customGroup.reset();
  // A new call replaces what the last one gave instead of merging with it, so the missing device
  // and group clear the earlier values.
  manager->setupForeignParams(app);
  EXPECT_FALSE(AdNetwork::Current().Privacy().device);
  EXPECT_TRUE(AdNetwork::Current().Privacy().targeting.empty());
  // The network outlives this test, so its privacy is reset for the tests that follow.
  AdNetwork::Current().SetPrivacy({});
}

}  // namespace
