/*
 * Covers two ways of getting goods from outside the colony, and signing in to the store. Sharing
 * records the day, hides the button and opens the reward panel, whose Confirm pays into the global
 * inventory; a gift code goes through the ApiClient to a backend on loopback, and the reply pays
 * into the same inventory. The fixture replaces the date with its own day and registers wood in
 * the global item list, by which a reply's goods are recognised. The store account test uses no
 * fixture and keeps its profile in a file that it deletes before and after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "engine/log/log.h"
#include "engine/net/local_server.h"
#include "engine/services/share.h"
#include "engine/services/store_account.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/text_field.h"
#include "engine/widgets/widget_fixture.h"
#include "online/backend/api_client.h"
#include "online/backend/stand_in_backend.h"
#include "online/online_settings.h"
#include "online/share/ad_reward_panel.h"
#include "online/share/mosk_share_reward.h"
#include "online/share/moskeen_func.h"
#include "support/emptied_list.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"

namespace {

using Vessaro::Inventory;
using Vessaro::ItemData;

/// A colony's interface with the share button, the gift-code form and the reward panel, over a
/// colony stock, and a backend served on loopback.
class ShareTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Clears any stored share day, so that the first interface of a test counts as never shared.
    Engine::PlayerPreferences().DeleteAll();
    Vessaro::OnlineSettings settings;
    settings.package_id = "vessaro.test";
    settings.key = "k3y";
    Vessaro::OnlineSettings::Override(settings);
    // Reads the day member at the moment of the call, so a test changes the date by assigning to
    // it. It captures the fixture, which is why TearDown clears it.
    MoskShareReward::today = [this] { return day; };
    wood.id = "wood";
    ItemData::ilist.push_back(&wood);
    save = Vessaro::SaveData::NewGame("share");
    world.CreateObject("Stock")->AddComponent<Inventory>();
    client = world.CreateObject("Api")->AddComponent<Korvane::ApiClient>();
  }
  void TearDown() override {
    MoskShareReward::today = nullptr;
    Vessaro::OnlineSettings::Override({});
  }

  /// The interface as a colony scene makes it: inactive while its parts are wired, then shown.
  void MakeInterface(int slots) {
    Engine::SceneObject* ui = Widget(canvas_object, "Interface", {}, {1280, 720});
    ui->SetActive(false);
    Engine::SceneObject* panel_object = Widget(ui, "AdRewardPanel", {}, {400, 300});
    panel_object->AddComponent<Engine::CanvasGroup>();
    panel = panel_object->AddComponent<AdRewardPanel>();
    panel->display_speed = 0;
    for (int i = 0; i < slots; ++i) {
      Engine::SceneObject* slot = Widget(panel_object, "Slot", {i * 80.0f, 0}, {64, 64});
      panel->rewards.emplace_back(slot->AddComponent<Vessaro::CraftSlot>());
    }
    Widget(panel_object, "Confirm", {0, -100}, {120, 48})->AddComponent<Engine::Button>();

    Engine::SceneObject* share_object = Widget(ui, "Share", {-500, 300}, {64, 64});
    auto* share_button = share_object->AddComponent<Engine::Button>();
    Engine::SceneObject* form = Widget(ui, "GiftCode", {0, 200}, {400, 200});
    Widget(form, "Code", {}, {300, 48})->AddComponent<Engine::TextField>();
    Widget(form, "Confirm", {0, -60}, {120, 48})->AddComponent<Engine::Button>();
    reward = ui->AddComponent<MoskShareReward>();
    reward->btn_share = share_button;
    reward->GiftCodePanel = form;
    reward->rewards = {{&wood, 20}};
    ui->SetActive(true);
    // One frame lets the newly active components start before a test looks at them.
    Frame();
  }
  bool ShareShown() { return reward->btn_share->object().activeSelf(); }
  int Wood() { return Inventory::GetGlobal()->CountItem(&wood); }

  /// Serves the stand-in backend, with these gift codes, on loopback.
  void ServeGiftCodes(nlohmann::json codes) {
    backend.SetGiftCodes(std::move(codes));
    server = std::make_unique<Engine::Net::LocalServer>([this](const Engine::Net::LocalRequest& r) {
      std::lock_guard lock(guard);
      auto reply = backend.Answer(r.method, r.raw_url);
      return Engine::Net::LocalResponse{reply.status, {}, reply.body, "application/json"};
    });
    ASSERT_TRUE(server->Start());
    client->server_url = server->BaseUrl();
  }
  // Takes the player's way, through the form and its button, then plays frames until the client is
  // idle. The wait ends after 400 frames at the latest, so a lost reply fails the test's checks
  // instead of hanging it. The last frame lets the interface settle after the reply.
  void Redeem(const std::string& code) {
    reward->ShowGiftCode();
    reward->text_code->SetText(code);
    reward->btn_confirm_gift->Press();
    for (int i = 0; i < 400 && client->IsBusy(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frame();
  }

  EmptiedList<std::vector<ItemData*>> items_{ItemData::ilist};
  ItemData wood;
  Vessaro::SaveData* save = nullptr;
  Korvane::ApiClient* client = nullptr;
  AdRewardPanel* panel = nullptr;
  MoskShareReward* reward = nullptr;
  int day = 45;
  Korvane::StandInBackend backend{"vessaro.test", "k3y"};
  std::mutex guard;
  // Declared last and so destroyed first, before the backend and the mutex its handler uses.
  std::unique_ptr<Engine::Net::LocalServer> server;
};

TEST_F(ShareTest, TheButtonShowsOncePerDayOfTheYearAndTheRewardIsGrantedOnce) {
  MakeInterface(3);
  EXPECT_TRUE(ShareShown()) << "never shared";
  reward->btn_share->Press();
  Frame();
  EXPECT_FALSE(ShareShown());
  EXPECT_EQ(Engine::PlayerPreferences().GetInt("day_year"), 45);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_TRUE(panel->rewards[0]->object().activeSelf());
  // There is one reward for three slots, so the slots beyond it are hidden.
  EXPECT_FALSE(panel->rewards[1]->object().activeSelf());

  // A double press of Confirm during the fade pays once.
  panel->btn_confirm->Press();
  // No frame passes between the two presses, so the panel has to refuse the second by its own
  // state; paying twice would give 40.
  panel->btn_confirm->Press();
  Frame();
  EXPECT_EQ(Wood(), 20);
  EXPECT_FALSE(panel->IsVisible());

  // The same day, even of a later year, shows no button; another day does.
  reward->object().SetActive(false);
  // The new interface reads the stored 45 and compares it with today: 45 hides the button, 46
  // shows it.
  MakeInterface(3);
  EXPECT_FALSE(ShareShown());
  day = 46;
  MakeInterface(3);
  EXPECT_TRUE(ShareShown());
}

TEST_F(ShareTest, SharingPutsTheTextOnTheClipboardAndStillRewardsWithoutOne) {
  MakeInterface(1);
  auto& share =
      dynamic_cast<Engine::Services::ClipboardShare&>(Engine::Services::ShareService::Current());
  reward->Share();
  EXPECT_NE(share.LastText().find("Vessaro"), std::string::npos);
  EXPECT_TRUE(panel->IsVisible()) << "no display, no clipboard, and the reward is offered anyway";
}

TEST_F(ShareTest, AGiftCodeGrantsOnlyKnownGoodsWithAPositiveCount) {
  // Of the three entries only the first pays: "unicorn" is not in the item list and -7 is not a
  // positive count. Had the negative one been applied, the stock would be 43 and not 50.
  ServeGiftCodes({{"GIFT",
                   {{{"product", "wood"}, {"num", 50}},
                    {{"product", "unicorn"}, {"num", 3}},
                    {{"product", "wood"}, {"num", -7}}}},
                  {"EMPTY", nlohmann::json::object()}});
  MakeInterface(1);
  Engine::Log::Capture log;
  Redeem("GIFT");
  EXPECT_EQ(Wood(), 50);
  // An accepted code closes the form, and Redeem opens it again for the next one.
  EXPECT_FALSE(reward->GiftCodePanel->activeSelf());
  Redeem("GIFT");
  EXPECT_EQ(Wood(), 100) << "each accepted reply grants again";

  Redeem("EMPTY");
  EXPECT_EQ(Wood(), 100);
  EXPECT_TRUE(reward->GiftCodePanel->activeSelf()) << "a reply with no list is no answer";
}

TEST(StoreAccount, TheLocalAccountSignsInKeepsItsTokenPrivateAndTellsACancel) {
  const std::string path = Engine::Storage::DataFolder() + "/store_profile_test.json";
  Engine::Storage::Delete(path);
  auto* account = new Engine::Services::LocalStoreAccount(path);
  // Install takes ownership; the plain pointer is kept to arrange a failed login later and is
  // valid until another account is installed.
  Engine::Services::StoreAccount::Install(std::unique_ptr<Engine::Services::StoreAccount>(account));

  Engine::World world;
  auto* func = world.CreateObject("Store")->AddComponent<MoskeenFunc>();
  Engine::Log::Capture log;
  func->CheckLoginState();
  // The first check finds nobody signed in and goes on to sign in and fetch the profile, which
  // these 0.4 s of steps leave time for.
  for (int i = 0; i < 4; ++i) world.Step(0.1f);
  EXPECT_NE(log.Text().find("当前未登录"), std::string::npos);
  EXPECT_NE(log.Text().find("The store profile arrived"), std::string::npos);
  auto bytes = Engine::Storage::ReadFile(path);
  ASSERT_TRUE(bytes);
  const std::string kept(bytes->begin(), bytes->end());
  // The searched text is nine characters long, so adding 9 lands on the first character of the
  // token. Its first 32 characters must not occur in the log.
  const auto token_at = kept.find(R"("token":")") + 9;
  EXPECT_EQ(log.Text().find(kept.substr(token_at, 32)), std::string::npos)
      << "the token is not logged";

  func->CheckLoginState();
  for (int i = 0; i < 2; ++i) world.Step(0.1f);
  // The capture still holds the first check's 当前未登录, but that does not contain 已登录, so it cannot
  // satisfy this search.
  EXPECT_NE(log.Text().find("已登录"), std::string::npos);

  func->LogOut();
  // Signing out first gives Login a new sign-in to make, and that one fails. A cancel is logged
  // twice over: as an error with its code and message, and as a cancelled login.
  account->FailNextLogin({Engine::Services::StoreAccount::kCancelled, "cancelled"});
  func->Login();
  for (int i = 0; i < 2; ++i) world.Step(0.1f);
  EXPECT_NE(log.Text().find("encounter exception:80002 message:cancelled"), std::string::npos);
  EXPECT_NE(log.Text().find("登录取消"), std::string::npos);
  Engine::Services::StoreAccount::Install(nullptr);
  Engine::Storage::Delete(path);
}

}  // namespace
