/*
 * Runs the start screen's talks with the backend as a chain of replies: OnFirstFrame sends the
 * login, its reply leads to the real-name check, and that leads either to the identity form or
 * straight to the activity request, whose reply fills the banner slots and then checks the store
 * sign-in. Replies come back through callbacks that hold a handle to the component and test it
 * first. The static first_in lets a login that succeeded close the chain for later entries in the
 * same process. Each banner slot follows its own picture download frame by frame, and the
 * gift-code form works apart from the chain.
 */
#include "online/entry/entry_game.h"

#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/browser.h"
#include "engine/render/bitmap.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text_field.h"
#include "online/backend/api_client.h"
#include "online/share/moskeen_func.h"

namespace {

constexpr const char* kUserId = "user_id";
constexpr const char* kRealNamePass = "realname_pass";

// A missing parent, a missing child and a child without the component all give the same empty
// handle. Callers therefore need no checks while they look things up, but must test the handle
// when they use it.
template <typename T>
Engine::Handle<T> ChildComponent(Engine::SceneObject* parent, std::string_view name) {
  Engine::SceneObject* child = parent ? parent->FindDescendant(name) : nullptr;
  return Engine::Handle<T>(child ? child->GetComponent<T>() : nullptr);
}

// Looks the client up anew on each call, so the request methods keep no pointer of their own. A
// null return has been logged already, and the callers just stop there.
Korvane::ApiClient* Client() {
  Korvane::ApiClient* client = Korvane::ApiClient::Get();
  if (!client) Engine::Log::Warning("No backend client: the start screen stays offline");
  return client;
}

}  // namespace

// ActivitySlot

void ActivitySlot::Describe(Engine::Schema<ActivitySlot>& schema) {
  schema.Operation("OnClickJump", &ActivitySlot::OnClickJump);
}

void ActivitySlot::OnCreate() {
  image = ChildComponent<Engine::UiImage>(&object(), "Image");
  btn_jump = ChildComponent<Engine::Button>(&object(), "Jump");
  if (Engine::Button* jump = btn_jump.Get())
    jump->onClick.Subscribe(this, [this] { OnClickJump(); });
}

// The addresses are stored before StartDownload because that method takes no arguments and reads
// img_url from the member.
void ActivitySlot::SetSlot(const std::string& img, const std::string& jump) {
  object().SetActive(true);
  img_url = img;
  jump_url = jump;
  StartDownload();
}

// Keeps at most one transfer per slot, with transfer_ as its number and 0 meaning that none is
// running. The result is not awaited here: OnUpdate collects it in a later frame.
void ActivitySlot::StartDownload() {
  Engine::Net::HttpClient& http = Engine::Net::HttpClient::Shared();
  if (transfer_ != 0) http.Abort(transfer_);
  // Cleared even though a new number usually follows, because a refused address returns before
  // Start. With the old number left in place, OnUpdate would go on asking after an aborted
  // transfer.
  transfer_ = 0;
  // Only web addresses are fetched; the transport itself refuses plain http off this machine.
  const std::string url = Engine::NormaliseWebAddress(img_url);
  if (url.empty()) {
    // A refused address takes the same path as a failed download, so both are logged and both
    // change the picture in one place.
    Downloaded(false, 0, "not a web address", "");
    return;
  }
  Engine::Net::HttpRequest request;
  request.url = url;
  transfer_ = http.Start(request);
}

// Asks after the transfer once a frame and returns while it is still running. The client is
// shared, so the slot tests its own number after Poll and leaves other slots' transfers to them.
void ActivitySlot::OnUpdate(float /*frame_time*/) {
  if (transfer_ == 0) return;
  Engine::Net::HttpClient& http = Engine::Net::HttpClient::Shared();
  http.Poll();
  if (!http.IsDone(transfer_)) return;
  Engine::Net::HttpResult result = http.Take(transfer_);
  // Reset before the result is handled, as Take has already collected this transfer and the next
  // frame must not ask for it again.
  transfer_ = 0;
  Downloaded(result.success, static_cast<int>(result.status), result.error, result.body);
}

// Ends each download, good or bad. The bitmap starts empty and is filled only from a successful
// body within the byte limit, so one test below covers a failed transfer, an oversized body and
// data that does not decode.
void ActivitySlot::Downloaded(bool ok, int status, const std::string& error,
                              const std::string& body) {
  Engine::UiImage* picture = image.Get();
  Engine::Bitmap bitmap;
  // The limit itself is allowed: 4 << 20 is 4194304 bytes, and a body one byte longer is not
  // decoded at all.
  if (ok && body.size() <= kMaxPictureBytes) {
    bitmap =
        Engine::Bitmap::Decode(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
  }
  // The sides are checked after decoding, since a small file can unpack to a very large picture. A
  // bitmap of 2048 by 2048 passes, one of 2049 by 10 does not.
  if (bitmap.Empty() || bitmap.width > kMaxPictureSide || bitmap.height > kMaxPictureSide) {
    // After a successful transfer the error text does not describe the trouble, so a fixed reason
    // is logged in its place.
    Engine::Log::Warning("Error: {}", ok ? std::string("not a picture") : error);
    Engine::Log::Warning("{}", status);
    if (picture) picture->SetSprite("");
    return;
  }
  if (!picture) return;
  // Each slot draws from a picture of its own that the interface takes from memory.
  const std::string name =
      "live/activity/" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  // The name is built from the slot's address, so two slots alive together never share one, while
  // a later picture of the same slot reuses its entry.
  const Engine::TextureId id = Engine::TextureTable::Intern(name);
  // The version is raised before it is passed: the slot's first picture carries 1, the next one 2.
  // The pixels are put in the table before the sprite is pointed at the name.
  Engine::TextureTable::SetLive(id, bitmap.width, bitmap.height, bitmap.pixels, ++picture_version_);
  picture->SetSprite(name);
}

void ActivitySlot::OnDestroy() {
  // A banner still coming when the start screen goes is not waited for.
  if (transfer_ != 0) {
    Engine::Net::HttpClient::Shared().Abort(transfer_);
    Engine::Net::HttpClient::Shared().Take(transfer_);
    transfer_ = 0;
  }
}

// A banner without a page is a silent no-op. The warning is kept for an address that was given but
// that OpenInBrowser turned down.
void ActivitySlot::OnClickJump() {
  if (!jump_url.empty() && !Engine::OpenInBrowser(jump_url)) {
    Engine::Log::Warning("The banner's page is no web address and is not opened");
  }
}

// EntryGame

void EntryGame::Describe(Engine::Schema<EntryGame>& schema) {
  // The panels and the store component are described here, while the fields, labels and buttons
  // inside the panels are not: OnCreate finds those by name.
  schema.Field("moskeen", &EntryGame::moskeen)
      .Field("RealNamePanel", &EntryGame::RealNamePanel)
      .Field("GiftCodePanel", &EntryGame::GiftCodePanel)
      .Field("ActivitiesPanel", &EntryGame::ActivitiesPanel)
      .Operation("OnClickConfirm", &EntryGame::OnClickConfirm)
      .Operation("OnClickConfirmGift", &EntryGame::OnClickConfirmGift)
      .Operation("ShowGiftCode", &EntryGame::ShowGiftCode)
      .Operation("HideGiftCode", &EntryGame::HideGiftCode)
      .Operation("HideActivities", &EntryGame::HideActivities);
}

// Resolves the widgets under each panel and leaves the panels hidden until a reply or a call shows
// them. A panel that is not set is skipped, and its handles stay empty.
void EntryGame::OnCreate() {
  if (Engine::SceneObject* form = RealNamePanel.Get()) {
    form->SetActive(false);
    text_name = ChildComponent<Engine::TextField>(form, "Name");
    text_id = ChildComponent<Engine::TextField>(form, "Id");
    msg = ChildComponent<Engine::Label>(form, "Msg");
    // Both forms have a child named "Confirm", so each search starts at its own form and not at
    // this component's object.
    btn_confirm = ChildComponent<Engine::Button>(form, "Confirm");
    if (Engine::Button* confirm = btn_confirm.Get())
      confirm->onClick.Subscribe(this, [this] { OnClickConfirm(); });
  }
  if (Engine::SceneObject* form = GiftCodePanel.Get()) {
    form->SetActive(false);
    text_code = ChildComponent<Engine::TextField>(form, "Code");
    btn_confirm_gift = ChildComponent<Engine::Button>(form, "Confirm");
    if (Engine::Button* confirm = btn_confirm_gift.Get())
      confirm->onClick.Subscribe(this, [this] { OnClickConfirmGift(); });
  }
  if (Engine::SceneObject* panel = ActivitiesPanel.Get()) {
    activitySlots.clear();
    // The order found here decides which banner goes where: entry i of the backend's list lands in
    // activitySlots[i].
    for (ActivitySlot* slot : panel->GetComponentsInChildren<ActivitySlot>(true)) {
      activitySlots.emplace_back(slot);
      slot->object().SetActive(false);
    }
    panel->SetActive(false);
  }
}

// Starts the login chain unless an earlier entry in this process has finished it, there is no
// client, or the client has no package id.
void EntryGame::OnFirstFrame() {
  Korvane::ApiClient* client = Korvane::ApiClient::Get();
  if (!client) Engine::Log::Warning("No backend client: the start screen stays offline");
  if (!first_in || !client || client->package_id.empty()) return;
  Engine::Preferences& preferences = Engine::PlayerPreferences();
  // With no stored user id, an old identity pass must not count for the new player. This has to
  // come before the login, whose reply stores the id and would hide that it was missing.
  if (!preferences.HasKey(kUserId)) preferences.SetInt(kRealNamePass, 0);
  LoginInitial();
}

void EntryGame::OnUpdate(float /*frame_time*/) {
  const Engine::Input& input = world().input();
  // Typing a C into a name or a code is no request to forget everything.
  if (!input.GetKeyDown(Engine::Key::C) || input.IsTextEntryActive()) return;
  // Wipes the stored user id and identity pass along with all other preferences. The login record
  // and first_in live in memory and are not touched.
  Engine::PlayerPreferences().DeleteAll();
  if (MoskeenFunc* store = moskeen.Get()) store->LogOut();
}

// Sends the login and returns at once. A failed or unreadable reply leaves first_in true, which is
// what lets a later entry try again.
void EntryGame::LoginInitial() {
  Korvane::ApiClient* client = Client();
  if (!client) return;
  // The reply may come after the start screen is gone, so the callback holds a handle and looks
  // the component up, where a captured this could dangle.
  Engine::Handle<EntryGame> self(this);
  client->SendRequest(client->BuildUrl("/v1/user/login", {{"game_version", client->game_version}}),
                      "GET", "", [self](const Korvane::WebResponse& response) {
                        EntryGame* entry = self.Get();
                        if (!entry || !response.success) return;
                        auto envelope =
                            Korvane::tuskwenResponse<Korvane::LoginResponce>::Read(response.data);
                        // A body that is no envelope is no answer: nothing is stored and the next
                        // entry retries.
                        if (!envelope.readable) return;
                        entry->login = envelope.data;
                        Engine::PlayerPreferences().SetString(kUserId, entry->login.user_id);
                        entry->inital = true;
                        // The user id is the player's credential: the log says only that it came.
                        Engine::Log::Info("初始化成功");
                        // RealNameCheck needs inital true and first_in still true. Clearing
                        // first_in before this call would make the check return at once, and
                        // neither the form nor the banners would appear.
                        entry->RealNameCheck();
                        first_in = false;
                      });
}

// Chooses the next step. With need_real_name 1 and a stored pass of 0 the form opens and the chain
// waits for the player; with a stored pass of 1, or need_real_name 0, the banners are requested
// directly.
void EntryGame::RealNameCheck() {
  if (!inital || !first_in) return;
  if (login.need_real_name != 0 && Engine::PlayerPreferences().GetInt(kRealNamePass) != 1) {
    if (Engine::SceneObject* form = RealNamePanel.Get()) form->SetActive(true);
    return;
  }
  ActivityRequest();
}

void EntryGame::OnClickConfirm() { RealNameConfirm(); }

// Sends what was typed without checking it here; a missing field goes out as empty text.
// Acceptance is the backend's decision, given as can_entry_game equal to 1.
void EntryGame::RealNameConfirm() {
  Korvane::ApiClient* client = Client();
  if (!client) return;
  const std::string id = text_id ? text_id->text() : std::string();
  const std::string name = text_name ? text_name->text() : std::string();
  Engine::Handle<EntryGame> self(this);
  client->SendRequest(
      client->BuildUrl("/v1/user/setidcard", {{"id_card", id}, {"true_name", name}}), "GET", "",
      [self](const Korvane::WebResponse& response) {
        EntryGame* entry = self.Get();
        if (!entry || !response.success) return;
        auto envelope = Korvane::tuskwenResponse<Korvane::RealNameResponce>::Read(response.data);
        if (!envelope.readable) return;
        if (envelope.data.can_entry_game == 1) {
          if (Engine::SceneObject* form = entry->RealNamePanel.Get()) form->SetActive(false);
          // Stored so that RealNameCheck skips the form on later runs, for as long as the user id
          // stays stored too.
          Engine::PlayerPreferences().SetInt(kRealNamePass, 1);
          // Goes on directly and not through RealNameCheck, which returns early now that the login
          // reply has cleared first_in.
          entry->ActivityRequest();
          return;
        }
        // The refusal may repeat what was typed: it is shown, never logged.
        Engine::Log::Info("The identity was not accepted");
        if (Engine::Label* label = entry->msg.Get()) label->SetText(envelope.data.msg);
      });
}

// The last request of the chain, reached from RealNameCheck or from an accepted identity.
void EntryGame::ActivityRequest() {
  Korvane::ApiClient* client = Client();
  if (!client) return;
  Engine::Handle<EntryGame> self(this);
  client->SendRequest(
      client->BuildUrl("/v1/activity"), "GET", "", [self](const Korvane::WebResponse& response) {
        EntryGame* entry = self.Get();
        if (!entry || !response.success) return;
        auto envelope = Korvane::tuskwenResponse<Korvane::ActivityList>::Read(response.data);
        // No list reads as an empty one; entries beyond the slots are left out.
        if (envelope.data && !envelope.data->empty()) {
          if (Engine::SceneObject* panel = entry->ActivitiesPanel.Get()) panel->SetActive(true);
          const auto& list = *envelope.data;
          // Stops at the shorter of the two: five entries with three slots fill three, and two
          // entries leave the third slot hidden as OnCreate set it.
          for (std::size_t i = 0; i < list.size() && i < entry->activitySlots.size(); ++i) {
            if (ActivitySlot* slot = entry->activitySlots[i].Get())
              slot->SetSlot(list[i].img_url, list[i].jump_url);
          }
        }
        // Stands outside the list test, so a successful reply without banners still leads on to
        // the store sign-in check.
        if (MoskeenFunc* store = entry->moskeen.Get()) store->CheckLoginState();
      });
}

void EntryGame::OnClickConfirmGift() { GiftCodeRequest(); }

void EntryGame::ShowGiftCode() {
  if (Engine::TextField* code = text_code.Get()) code->SetText("");
  if (Engine::SceneObject* form = GiftCodePanel.Get()) form->SetActive(true);
}

void EntryGame::HideGiftCode() {
  if (Engine::SceneObject* form = GiftCodePanel.Get()) form->SetActive(false);
}

void EntryGame::HideActivities() {
  if (Engine::SceneObject* panel = ActivitiesPanel.Get()) panel->SetActive(false);
}

// Sends the typed code and closes the form when the reply carries a list, even an empty one.
// Otherwise the form stays open with the code still in it.
void EntryGame::GiftCodeRequest() {
  Korvane::ApiClient* client = Client();
  if (!client) return;
  const std::string code = text_code ? text_code->text() : std::string();
  Engine::Handle<EntryGame> self(this);
  client->SendRequest(client->BuildUrl("/v1/user/giftcode", {{"code", code}}), "GET", "",
                      [self](const Korvane::WebResponse& response) {
                        EntryGame* entry = self.Get();
                        if (!entry || !response.success) return;
                        auto envelope =
                            Korvane::tuskwenResponse<Korvane::GiftCodeList>::Read(response.data);
                        // The start screen grants nothing; a reply with no list leaves the form.
                        if (!envelope.data) return;
                        entry->HideGiftCode();
                      });
}
