/*
 * Hands out goods in two ways: a daily share, whose reward goes through AdRewardPanel, and a gift
 * code, whose goods the backend names and the reply handler adds to the global stock. OnCreate
 * wires both buttons and shows the share button unless today's number is already stored under
 * kDayKey. Share hides the button and stores that number, so the two change together. A gift code
 * travels from the text field to the backend in GiftCodeRequest, and the granting happens later,
 * in the reply.
 */
#include "online/share/mosk_share_reward.h"

#include <cstdint>
#include <ctime>

#include "core/definitions/item_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/services/share.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text_field.h"
#include "online/backend/api_client.h"
#include "online/backend/records.h"
#include "online/share/ad_reward_panel.h"
#include "online/share/mosk_share_sdk.h"
#include "world/inventory/inventory.h"

// text_code and btn_confirm_gift are left out because OnCreate finds them inside GiftCodePanel by
// object name.
void MoskShareReward::Describe(Engine::Schema<MoskShareReward>& schema) {
  schema.Field("btn_share", &MoskShareReward::btn_share)
      .Field("rewards", &MoskShareReward::rewards)
      .Field("GiftCodePanel", &MoskShareReward::GiftCodePanel)
      .Operation("Share", &MoskShareReward::Share)
      .Operation("OnClickConfirmGift", &MoskShareReward::OnClickConfirmGift)
      .Operation("ShowGiftCode", &MoskShareReward::ShowGiftCode)
      .Operation("HideGiftCode", &MoskShareReward::HideGiftCode);
}

int MoskShareReward::DayOfYear() {
  // A set `today` replaces the clock entirely. Otherwise tm_yday counts from 0, so 1 is added: 1
  // January gives 0 + 1 = 1, which keeps 0 free to mean that no share was made.
  if (today) return today();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_yday + 1;
}

void MoskShareReward::OnCreate() {
  if (Engine::Button* share = btn_share.Get()) {
    share->object().SetActive(false);
    share->onClick.Subscribe(this, [this] { Share(); });
  }
  Engine::Preferences& preferences = Engine::PlayerPreferences();
  if (!preferences.HasKey(kDayKey)) preferences.SetInt(kDayKey, 0);
  if (Engine::SceneObject* form = GiftCodePanel.Get()) {
    form->SetActive(false);
    if (Engine::SceneObject* code = form->FindDescendant("Code")) {
      text_code = Engine::Handle<Engine::TextField>(code->GetComponent<Engine::TextField>());
    }
    if (Engine::SceneObject* confirm = form->FindDescendant("Confirm")) {
      btn_confirm_gift = Engine::Handle<Engine::Button>(confirm->GetComponent<Engine::Button>());
    }
    if (Engine::Button* confirm = btn_confirm_gift.Get()) {
      confirm->onClick.Subscribe(this, [this] { OnClickConfirmGift(); });
    }
  }
  // Shown only when the stored day differs from today: a stored 0 against day 45 shows it, a
  // stored 45 keeps it hidden. The test runs here, at creation, and not in OnUpdate.
  if (Engine::Button* share = btn_share.Get()) {
    share->object().SetActive(preferences.GetInt(kDayKey) != DayOfYear());
  }
}

void MoskShareReward::OnUpdate(float /*frame_time*/) {
  Engine::Services::ShareService::Current().Poll();
}

void MoskShareReward::Share() {
  AdRewardPanel* panel = AdRewardPanel::Get();
  // With nowhere to take the reward, the day's share is not spent.
  if (!panel) {
    Engine::Log::Warning("No reward panel: the share waits");
    return;
  }
  // The day is stored before the share starts, so it counts as spent whatever result code comes
  // back.
  if (Engine::Button* share = btn_share.Get()) share->object().SetActive(false);
  Engine::PlayerPreferences().SetInt(kDayKey, DayOfYear());
  // The reward is offered whatever the share reports, and also when sharing cannot start.
  MoskShareSDK::GetInstance().Share(MoskShareSDK::Title(), MoskShareSDK::Text(),
                                    MoskShareSDK::AppId(), [](int) {});
  panel->ShowReward(rewards);
}

void MoskShareReward::OnClickConfirmGift() { GiftCodeRequest(); }

void MoskShareReward::ShowGiftCode() {
  if (Engine::TextField* code = text_code.Get()) code->SetText("");
  if (Engine::SceneObject* form = GiftCodePanel.Get()) form->SetActive(true);
}

void MoskShareReward::HideGiftCode() {
  if (Engine::SceneObject* form = GiftCodePanel.Get()) form->SetActive(false);
}

void MoskShareReward::GiftCodeRequest() {
  Korvane::ApiClient* client = Korvane::ApiClient::Get();
  if (!client) {
    Engine::Log::Warning("No backend client: the gift code is not sent");
    return;
  }
  // A form without a text field sends an empty code.
  const std::string code = text_code ? text_code->text() : std::string();
  const std::string url = client->BuildUrl("/v1/user/giftcode", {{"code", code}});
  // The request may outlive the colony: the reply acts only while this form is still there.
  Engine::Handle<MoskShareReward> self(this);
  client->SendRequest(url, "GET", "", [self](const Korvane::WebResponse& response) {
    MoskShareReward* form = self.Get();
    if (!form || !response.success) return;
    auto envelope = Korvane::tuskwenResponse<Korvane::GiftCodeList>::Read(response.data);
    // A reply with no list of goods is no answer: nothing is granted and the form stays.
    if (!envelope.data) return;
    // From here the reply counts as accepted, so the form closes even if the list is empty or its
    // entries are skipped below.
    form->HideGiftCode();
    Vessaro::Inventory* stock = Vessaro::Inventory::GetGlobal();
    for (const Korvane::GiftCodeResponce& entry : *envelope.data) {
      Engine::Log::Info("Gift code product {}", entry.product);
      // The product id is looked up among the item definitions; an unknown one is passed over and
      // the remaining entries are still handled.
      Vessaro::ItemData* item = Vessaro::ItemData::Get(entry.product);
      // A count below 1, or beyond what a stock can hold, grants nothing.
      if (!item || !stock || entry.num < 1 || entry.num > INT32_MAX) continue;
      stock->AddItem(item, static_cast<std::int32_t>(entry.num));
    }
  });
}
