#include "online/entry/entry_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/net/local_server.h"
#include "engine/platform/browser.h"
#include "engine/render/bitmap.h"
#include "engine/services/store_account.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/text_field.h"
#include "engine/widgets/widget_fixture.h"
#include "online/backend/api_client.h"
#include "online/online_settings.h"
#include "online/share/moskeen_func.h"

namespace {

/// The start scene's online forms over a backend that answers what each test says.
class EntryTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    EntryGame::first_in = true;
    Engine::PlayerPreferences().DeleteAll();
    Vessaro::OnlineSettings settings;
    settings.package_id = "vessaro.test";
    settings.key = "k3y";
    Vessaro::OnlineSettings::Override(settings);
    server = std::make_unique<Engine::Net::LocalServer>([this](const Engine::Net::LocalRequest& r) {
      std::lock_guard lock(guard);
      const std::string path = r.raw_url.substr(0, r.raw_url.find('?'));
      paths.push_back(path);
      if (path == "/banner.png") return Engine::Net::LocalResponse{200, {}, banner, "image/png"};
      auto found = replies.find(path);
      if (found == replies.end())
        return Engine::Net::LocalResponse{404, {}, "{}", "application/json"};
      return Engine::Net::LocalResponse{200, {}, found->second, "application/json"};
    });
    ASSERT_TRUE(server->Start());
    Engine::Bitmap picture(4, 2, {200, 100, 50, 255});
    const auto png = picture.EncodePng();
    banner.assign(png.begin(), png.end());
  }
  void TearDown() override {
    Vessaro::OnlineSettings::Override({});
    Engine::Services::StoreAccount::Install(nullptr);
  }

  void MakeScene() {
    Engine::SceneObject* root = Widget(canvas_object, "Start", {}, {1280, 720});
    root->SetActive(false);
    if (!client) {
      client = world.CreateObject("Api")->AddComponent<Korvane::ApiClient>();
      client->server_url = server->BaseUrl();
    }
    Engine::SceneObject* form = Widget(root, "RealName", {}, {400, 300});
    Widget(form, "Name", {0, 60}, {300, 40})->AddComponent<Engine::TextField>();
    Widget(form, "Id", {0, 10}, {300, 40})->AddComponent<Engine::TextField>();
    Widget(form, "Msg", {0, -40}, {300, 40})->AddComponent<Engine::Label>();
    Widget(form, "Confirm", {0, -100}, {120, 40})->AddComponent<Engine::Button>();
    Engine::SceneObject* gift = Widget(root, "Gift", {}, {400, 200});
    Widget(gift, "Code", {}, {300, 40})->AddComponent<Engine::TextField>();
    Widget(gift, "Confirm", {0, -60}, {120, 40})->AddComponent<Engine::Button>();
    Engine::SceneObject* banners = Widget(root, "Activities", {}, {800, 200});
    for (int i = 0; i < 3; ++i) {
      Engine::SceneObject* slot = Widget(banners, "Slot", {i * 260.0f - 260, 0}, {240, 160});
      Widget(slot, "Image", {}, {240, 120});
      Widget(slot, "Jump", {0, -70}, {120, 30})->AddComponent<Engine::Button>();
      slot->AddComponent<ActivitySlot>();
    }
    store = root->AddComponent<MoskeenFunc>();
    entry = root->AddComponent<EntryGame>();
    entry->moskeen = store;
    entry->RealNamePanel = form;
    entry->GiftCodePanel = gift;
    entry->ActivitiesPanel = banners;
    root->SetActive(true);
  }
  void Settle(int frames = 60) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  int Sent(const std::string& path) {
    std::lock_guard lock(guard);
    return static_cast<int>(std::count(paths.begin(), paths.end(), path));
  }
  /// What the backend answers on a path from now on; the listener reads it on its own thread.
  void Reply(const std::string& path, const std::string& body) {
    std::lock_guard lock(guard);
    replies[path] = body;
  }
  bool Shown(const Engine::Handle<Engine::SceneObject>& object) { return object->activeSelf(); }

  std::unique_ptr<Engine::Net::LocalServer> server;
  std::mutex guard;
  std::map<std::string, std::string> replies;
  std::vector<std::string> paths;
  std::string banner;
  Korvane::ApiClient* client = nullptr;
  MoskeenFunc* store = nullptr;
  EntryGame* entry = nullptr;
};

TEST_F(EntryTest, AFreshInstallPassesTheIdentityCheckThenSeesTheBanners) {
  Reply("/v1/user/login", R"({"errno":3,"data":{"need_real_name":1,"user_id":"u-7"}})");
  Reply("/v1/user/setidcard", R"({"errno":1,"data":{"can_entry_game":0,"msg":"号码有误 440102"}})");
  const std::string picture = server->BaseUrl() + "/banner.png";
  Reply(
      "/v1/activity",
      R"({"errno":1,"data":[{"img_url":")" + picture +
          R"(","jump_url":"https://example.org/a"},{"img_url":"file:///etc/passwd","jump_url":""}]})");
  Engine::Log::Capture log;
  MakeScene();
  Settle();
  EXPECT_EQ(Engine::PlayerPreferences().GetString("user_id"), "u-7") << "errno is not examined";
  EXPECT_EQ(Engine::PlayerPreferences().GetInt("realname_pass", -1), 0);
  ASSERT_TRUE(Shown(entry->RealNamePanel));
  EXPECT_FALSE(Shown(entry->ActivitiesPanel));

  entry->text_id->SetText("440102");
  entry->btn_confirm->Press();
  Settle();
  EXPECT_EQ(entry->msg->text(), "号码有误 440102");
  EXPECT_TRUE(Shown(entry->RealNamePanel));

  Reply("/v1/user/setidcard", R"({"errno":1,"data":{"can_entry_game":1}})");
  entry->btn_confirm->Press();
  Settle();
  EXPECT_FALSE(Shown(entry->RealNamePanel));
  EXPECT_EQ(Engine::PlayerPreferences().GetInt("realname_pass"), 1);
  ASSERT_TRUE(Shown(entry->ActivitiesPanel));
  EXPECT_TRUE(entry->activitySlots[0]->object().activeSelf());
  EXPECT_TRUE(entry->activitySlots[1]->object().activeSelf());
  EXPECT_FALSE(entry->activitySlots[2]->object().activeSelf());
  const std::string& shown = entry->activitySlots[0]->image->sprite;
  EXPECT_TRUE(Engine::TextureTable::IsLive(Engine::TextureTable::Intern(shown)));
  EXPECT_TRUE(entry->activitySlots[1]->image->sprite.empty()) << "no web address, no picture";
  EXPECT_EQ(Sent("/v1/activity"), 1);

  const std::string& text = log.Text();
  EXPECT_EQ(text.find("u-7"), std::string::npos) << "the user id stays out of the log";
  EXPECT_EQ(text.find("440102"), std::string::npos) << "neither the number nor the refusal";
}

TEST_F(EntryTest, APassedDeviceSkipsTheFormAndALaterEntrySendsNoSecondLogin) {
  Engine::PlayerPreferences().SetString("user_id", "u-1");
  Engine::PlayerPreferences().SetInt("realname_pass", 1);
  Reply("/v1/user/login", R"({"errno":1,"data":{"need_real_name":1,"user_id":"u-1"}})");
  Reply("/v1/activity", R"({"errno":1,"data":[]})");
  MakeScene();
  Settle();
  EXPECT_FALSE(Shown(entry->RealNamePanel));
  EXPECT_FALSE(Shown(entry->ActivitiesPanel)) << "an empty list keeps the banners hidden";
  EXPECT_EQ(Sent("/v1/activity"), 1);

  MakeScene();
  Settle();
  EXPECT_EQ(Sent("/v1/user/login"), 1);
}

TEST_F(EntryTest, AReplyThatIsNoEnvelopeIsNoAnswerAndTheLoginIsTriedAgain) {
  Engine::PlayerPreferences().SetString("user_id", "u-1");
  Reply("/v1/user/login", "<html>busy</html>");
  MakeScene();
  Settle();
  EXPECT_EQ(Engine::PlayerPreferences().GetString("user_id"), "u-1");
  EXPECT_TRUE(EntryGame::first_in);
  EXPECT_EQ(Sent("/v1/activity"), 0);
}

/// A store account that only counts its sign-outs.
class CountingStore : public Engine::Services::StoreAccount {
 public:
  explicit CountingStore(int& logouts) : logouts_(logouts) {}
  void Initialise(const std::string&) override {}
  void GetAccessToken(TokenDone) override {}
  void Login(TokenDone) override {}
  void FetchProfile(ProfileDone) override {}
  void LogOut() override { ++logouts_; }
  void Poll() override {}

 private:
  int& logouts_;
};

TEST_F(EntryTest, KeyCForgetsEverythingAndSignsOutUnlessTextIsBeingTyped) {
  int logouts = 0;
  Engine::Services::StoreAccount::Install(std::make_unique<CountingStore>(logouts));
  Reply("/v1/user/login", R"({"errno":1,"data":{"need_real_name":0,"user_id":"u-2"}})");
  Reply("/v1/activity", R"({"errno":1})");
  MakeScene();
  Settle();
  ASSERT_TRUE(Engine::PlayerPreferences().HasKey("user_id"));

  world.input().BeginTextEntry({0, 0, 10, 10});
  world.input().Push(Engine::KeyEvent{Engine::Key::C, true, false});
  world.Step(0.02f);
  EXPECT_TRUE(Engine::PlayerPreferences().HasKey("user_id"));
  world.input().EndTextEntry();
  world.input().BeginFrame();
  world.input().Push(Engine::KeyEvent{Engine::Key::C, false, false});
  world.Step(0.02f);
  world.input().BeginFrame();
  world.input().Push(Engine::KeyEvent{Engine::Key::C, true, false});
  world.Step(0.02f);
  EXPECT_FALSE(Engine::PlayerPreferences().HasKey("user_id"));
  EXPECT_EQ(logouts, 1) << "typing a C signed nobody out; the key itself does, once";
}

TEST_F(EntryTest, WithoutABackendClientTheStartScreenWarnsAndStaysOffline) {
  Engine::Log::Capture log;
  Engine::SceneObject* root = Widget(canvas_object, "Start", {}, {1280, 720});
  root->SetActive(false);
  Engine::SceneObject* form = Widget(root, "RealName", {}, {400, 300});
  entry = root->AddComponent<EntryGame>();
  entry->RealNamePanel = form;
  root->SetActive(true);
  Settle(5);
  EXPECT_NE(log.Text().find("No backend client"), std::string::npos);
  EXPECT_TRUE(EntryGame::first_in) << "no login was counted as done";
  EXPECT_FALSE(Engine::PlayerPreferences().HasKey("user_id"));
}

TEST_F(EntryTest, BannersBeyondTheSlotsAreLeftOutAndTheGiftFormClosesOnlyOnAList) {
  Reply("/v1/user/login", R"({"errno":1,"data":{"need_real_name":0,"user_id":"u-3"}})");
  Reply(
      "/v1/activity",
      R"({"errno":1,"data":[{"img_url":""},{"img_url":""},{"img_url":""},{"img_url":""},{"img_url":""}]})");
  Engine::Log::Capture log;
  MakeScene();
  Settle();
  ASSERT_TRUE(Shown(entry->ActivitiesPanel));
  for (const auto& slot : entry->activitySlots) EXPECT_TRUE(slot->object().activeSelf());
  EXPECT_NE(log.Text().find("登录"), std::string::npos) << "the store sign-in is checked after";

  Reply("/v1/user/giftcode", R"({"errno":1})");
  entry->ShowGiftCode();
  entry->text_code->SetText("GIFT");
  entry->btn_confirm_gift->Press();
  Settle();
  EXPECT_TRUE(Shown(entry->GiftCodePanel)) << "a reply with no list is no answer";
  Reply("/v1/user/giftcode", R"({"errno":1,"data":[]})");
  entry->btn_confirm_gift->Press();
  Settle();
  EXPECT_FALSE(Shown(entry->GiftCodePanel));
}

TEST(WebAddress, OnlyWebAddressesWithAHostAreOpened) {
  struct Case {
    const char* given;
    const char* opened;
  };
  for (const Case& c :
       {Case{" https://example.org/x?a=1 ", "https://example.org/x?a=1"},
        Case{"HTTP://example.org", "http://example.org"}, Case{"file:///etc/passwd", ""},
        Case{"javascript:alert(1)", ""}, Case{"https:///nohost", ""}, Case{"https://a.org/x y", ""},
        Case{"--help", ""}, Case{"", ""}}) {
    EXPECT_EQ(Engine::NormaliseWebAddress(c.given), c.opened) << c.given;
  }
}

}  // namespace
