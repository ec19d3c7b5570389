#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/battle/battle_manager.h"
#include "core/definitions/item_data.h"
#include "core/game/scene_nav.h"
#include "engine/net/local_server.h"
#include "engine/storage/temp_folder.h"
#include "online/entry/entry_game.h"
#include "online/online_settings.h"
#include "play_driver.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

/// A backend on this machine that answers each path with the reply a test gives it, and counts
/// what it was asked.
class Backend {
 public:
  Backend()
      : server_([this](const Engine::Net::LocalRequest& request) {
          std::lock_guard lock(guard_);
          const std::string path = request.raw_url.substr(0, request.raw_url.find('?'));
          asked_.push_back(path);
          auto found = replies_.find(path);
          if (found == replies_.end()) return Engine::Net::LocalResponse{404, {}, "{}"};
          return Engine::Net::LocalResponse{200, {}, found->second, "application/json"};
        }) {}

  bool Start() {
    if (!server_.Start()) return false;
    OnlineSettings settings;
    settings.server_url = server_.BaseUrl();
    settings.package_id = "vessaro.play";
    settings.key = "play-key";
    OnlineSettings::Override(settings);
    return true;
  }
  ~Backend() { OnlineSettings::Override({}); }

  void Reply(const std::string& path, std::string body) {
    std::lock_guard lock(guard_);
    replies_[path] = std::move(body);
  }
  int Asked(const std::string& path) {
    std::lock_guard lock(guard_);
    return static_cast<int>(std::count(asked_.begin(), asked_.end(), path));
  }
  std::string BaseUrl() const { return server_.BaseUrl(); }

 private:
  std::mutex guard_;
  std::map<std::string, std::string> replies_;
  std::vector<std::string> asked_;
  Engine::Net::LocalServer server_;
};

/// Puts an opener of web addresses first on the search path that writes down what it was given,
/// in place of the desktop's browser.
class RecordingOpener {
 public:
  RecordingOpener() {
    const std::string script = folder_.Path() + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << folder_.Path()
                          << "/opened\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder_.Path() + ":" + old_path_).c_str(), 1);
  }
  ~RecordingOpener() { setenv("PATH", old_path_.c_str(), 1); }

  std::string Opened() const {
    std::ifstream in(folder_.Path() + "/opened");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  TempFolder folder_;
  std::string old_path_;
};

// A first start against a configured backend that wants a real name: the form opens after the
// intro, a refusal shows the backend's reason, an acceptance closes it and shows the two banners,
// whose button opens its address; the next start asks no more.
TEST(OnlinePlay, TheNameFormTellsARefusalAndAnAcceptedNameShowsTheBannersAndHolds) {
  Backend backend;
  ASSERT_TRUE(backend.Start());
  RecordingOpener opener;
  backend.Reply("/v1/user/login", R"({"errno":1,"data":{"need_real_name":1,"user_id":"u-17"}})");
  backend.Reply("/v1/user/setidcard",
                R"({"errno":1,"data":{"can_entry_game":0,"msg":"The name and number differ"}})");
  backend.Reply("/v1/activity", R"({"errno":1,"data":[
      {"img_url":")" + backend.BaseUrl() +
                                    R"(/one.png","jump_url":"https://example.org/feast"},
      {"img_url":")" + backend.BaseUrl() +
                                    R"(/two.png","jump_url":"https://example.org/fair"}]})");
  TempFolder folder;
  {
    EntryGame::first_in = true;
    PlayDriver play({.scene = "", .data_dir = folder.Path()});
    if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
    play.Frames(5);
    play.Press(Engine::Key::Escape);  // the intro
    play.Seconds(1);
    ASSERT_NE(play.Find("EntryForms/RealName"), nullptr) << "the backend asked for a name";
    EXPECT_EQ(backend.Asked("/v1/activity"), 0) << "no banners before the name is accepted";

    ASSERT_TRUE(play.Click("RealName/Name"));
    play.Type("Usama ibn Munqidh");
    ASSERT_TRUE(play.Click("RealName/Id"));
    play.Type("1095");
    ASSERT_TRUE(play.Click("RealName/Confirm"));
    play.Seconds(1);
    EXPECT_EQ(play.Text("RealName/Msg"), "The name and number differ");
    EXPECT_NE(play.Find("EntryForms/RealName"), nullptr);

    backend.Reply("/v1/user/setidcard", R"({"errno":1,"data":{"can_entry_game":1}})");
    ASSERT_TRUE(play.Click("RealName/Confirm"));
    play.Seconds(1);
    EXPECT_EQ(play.Find("EntryForms/RealName"), nullptr);
    ASSERT_NE(play.Find("EntryForms/Activities"), nullptr);
    EXPECT_NE(play.Find("Activities/Slot1"), nullptr);
    EXPECT_NE(play.Find("Activities/Slot2"), nullptr);
    EXPECT_EQ(play.Find("Activities/Slot3"), nullptr) << "two activities, two banners";

    ASSERT_TRUE(play.Click("Slot2/Jump"));
    for (int i = 0; i < 40 && opener.Opened().empty(); ++i) play.Frames(1);
    EXPECT_EQ(opener.Opened(), "https://example.org/fair");
  }
  {
    EntryGame::first_in = true;  // as in a new process
    PlayDriver play({.scene = "", .data_dir = folder.Path()});
    play.Frames(5);
    play.Seconds(1);
    EXPECT_EQ(play.Find("EntryForms/RealName"), nullptr) << "the accepted name holds";
    EXPECT_NE(play.Find("EntryForms/Activities"), nullptr);
    EXPECT_EQ(backend.Asked("/v1/user/setidcard"), 2);
  }
}

// In the colony: a gift code answered with fifty wood and a good the game does not know adds
// exactly the fifty; a refused video offer shows the backend's raw reply on the toast and plays
// nothing; a skipped video sends no reward report.
TEST(OnlinePlay, AGiftCodeGrantsOnlyKnownGoodsAndARefusedOfferIsToldNotPlayed) {
  Backend backend;
  ASSERT_TRUE(backend.Start());
  backend.Reply(
      "/v1/user/giftcode",
      R"({"errno":1,"data":[{"product":"wood","num":50},{"product":"unicorn","num":9}]})");
  backend.Reply("/v1/ad/behavior/click", R"({"errno":0,"data":"Come back tomorrow"})");
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();

  Inventory* stock = Inventory::GetGlobal();
  const ItemData* wood = ItemData::Get("wood");
  const int before = stock->CountItem(wood);
  ASSERT_TRUE(play.Click("Gift"));
  ASSERT_TRUE(play.Click("GiftCodeForm/Code"));
  play.Type("SPRING1150");
  ASSERT_TRUE(play.Click("GiftCodeForm/Confirm"));
  play.Seconds(1);
  EXPECT_EQ(play.Find("GiftCodeForm"), nullptr);
  EXPECT_EQ(stock->CountItem(wood), before + 50);

  play.Press(Engine::Key::Digit2);
  ASSERT_TRUE(play.Click("AdNotice/Confirm"));
  play.Seconds(1);
  EXPECT_EQ(backend.Asked("/v1/ad/behavior/click"), 1);
  EXPECT_EQ(play.Find("RewardFilm"), nullptr) << "a refused offer plays no video";
  EXPECT_EQ(play.Text("Warning/Text"), R"({"errno":0,"data":"Come back tomorrow"})");
  EXPECT_EQ(play.Text("Multiplier"), "X1");

  backend.Reply("/v1/ad/behavior/click", R"({"errno":1,"data":""})");
  play.Press(Engine::Key::Digit2);
  ASSERT_TRUE(play.Click("AdNotice/Confirm"));
  play.Seconds(1);
  ASSERT_TRUE(play.Click("RewardFilm/Skip"));
  play.Seconds(1);
  EXPECT_EQ(play.Text("Multiplier"), "X1");
  EXPECT_EQ(backend.Asked("/v1/ad/behavior/reward"), 0) << "a skipped video is not reported";
}

// The five soldiers of a new colony raid Kufa's forty-five and lose; the defeat screen's retry
// plays a video and then fights the battle again, from the army the first attempt left.
TEST(OnlinePlay, TheRetryVideoAfterADefeatFightsTheBattleAgain) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  ASSERT_TRUE(play.MarchOn("kufa", "Raid"));
  for (int i = 0; i < 360 && !play.Find("BattleCanvas/Defeat"); ++i) play.Seconds(0.5f);
  ASSERT_NE(play.Find("BattleCanvas/Defeat"), nullptr) << "five cannot hold against forty-five";
  Engine::Handle<BattleManager> first(BattleManager::Instance());

  ASSERT_TRUE(play.Click("BattleCanvas/Defeat/Panel/Retry"));
  play.Seconds(1);
  ASSERT_NE(play.Find("RewardFilm"), nullptr) << "the retry is paid for with a video";
  play.Seconds(8);
  for (int i = 0; i < 40 && first; ++i) play.Seconds(0.25f);
  EXPECT_EQ(SceneNav::GetCurrentScene(), "Battle_Desert03Mobile");
  ASSERT_NE(BattleManager::Instance(), nullptr);
  EXPECT_FALSE(first) << "the battlefield was loaded anew";
  EXPECT_EQ(play.Find("BattleCanvas/Defeat"), nullptr);
}

}  // namespace
}  // namespace Vessaro::Play
