/*
 * Drives the store sign-in through StoreAccount, whose calls answer by callback. OnFirstFrame
 * picks the client id and initialises the account, OnUpdate polls it, and CheckLoginState goes on
 * to Login when no token comes back. Login then asks for the profile, and the outcome of each step
 * goes to the log only. Share stands apart and goes through MoskShareSDK.
 */
#include "online/share/moskeen_func.h"

#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/services/store_account.h"
#include "online/online_settings.h"
#include "online/share/mosk_share_sdk.h"

namespace {

using Engine::Services::StoreAccount;

// A cancelled sign-in gets a second, informational line after the warning.
void LogError(const StoreAccount::Error& error) {
  Engine::Log::Warning("encounter exception:{0} message:{1}", error.code, error.message);
  if (error.code == StoreAccount::kCancelled) Engine::Log::Info("登录取消");
}

}  // namespace

void MoskeenFunc::Describe(Engine::Schema<MoskeenFunc>& schema) {
  schema.Field("clientID", &MoskeenFunc::clientID)
      .Operation("CheckLoginState", &MoskeenFunc::CheckLoginState)
      .Operation("Login", &MoskeenFunc::Login)
      .Operation("LogOut", &MoskeenFunc::LogOut)
      .Operation("Share", &MoskeenFunc::Share);
}

void MoskeenFunc::OnFirstFrame() {
  // An id set on the component wins over the settings; if both are empty, Initialise is not
  // called.
  if (clientID.empty()) clientID = Vessaro::OnlineSettings::Current().client_id;
  if (!clientID.empty()) StoreAccount::Current().Initialise(clientID);
}

void MoskeenFunc::OnUpdate(float /*frame_time*/) { StoreAccount::Current().Poll(); }

void MoskeenFunc::CheckLoginState() {
  Engine::Handle<MoskeenFunc> self(this);
  StoreAccount::Current().GetAccessToken(
      [self](const std::string* token, const StoreAccount::Error* /*error*/) {
        if (token) {
          Engine::Log::Info("已登录");
          return;
        }
        Engine::Log::Info("当前未登录");
        // The answer may come after this component is gone, so the handle is resolved again before
        // signing in.
        if (MoskeenFunc* func = self.Get()) func->Login();
      });
}

void MoskeenFunc::Login() {
  StoreAccount::Current().Login([](const std::string* token, const StoreAccount::Error* error) {
    if (!token) {
      // The error pointer is tested before it is read, so a missing token without an error ends
      // quietly.
      if (error) LogError(*error);
      return;
    }
    // The token is the player's credential: it is never written anywhere.
    Engine::Log::Info("Signed in to the store");
    StoreAccount::Current().FetchProfile(
        [](const std::string* profile, const StoreAccount::Error* failed) {
          if (profile) {
            Engine::Log::Info("The store profile arrived");
          } else if (failed) {
            LogError(*failed);
          }
        });
  });
}

void MoskeenFunc::LogOut() { StoreAccount::Current().LogOut(); }

void MoskeenFunc::Share() {
  MoskShareSDK::GetInstance().Share(MoskShareSDK::Title(), MoskShareSDK::Text(),
                                    MoskShareSDK::AppId(), [](int) {});
}
