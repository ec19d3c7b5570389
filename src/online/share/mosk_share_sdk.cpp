/*
 * Passes a share request to the engine's share service through one object made on first use, and
 * reads the title, text and app id from the current online settings at each call.
 */
#include "online/share/mosk_share_sdk.h"

#include "engine/services/share.h"
#include "online/online_settings.h"

MoskShareSDK::MoskShareSDK() : aObj(&Engine::Services::ShareService::Current()) {}

MoskShareSDK& MoskShareSDK::GetInstance() {
  if (!sdk) sdk.reset(new MoskShareSDK());
  return *sdk;
}

void MoskShareSDK::Share(const std::string& title, const std::string& content,
                         const std::string& appId, MoskShareIResult it) {
  // Shared ownership keeps the result handler alive after this method returns, for as long as the
  // service holds the lambda.
  auto callback = std::make_shared<MoskShareI>(std::move(it));
  aObj->Share(title, content, appId, [callback](int code) { callback->OnComplete(code); });
}

const std::string& MoskShareSDK::Title() { return Vessaro::OnlineSettings::Current().share_title; }
const std::string& MoskShareSDK::Text() { return Vessaro::OnlineSettings::Current().share_text; }
const std::string& MoskShareSDK::AppId() { return Vessaro::OnlineSettings::Current().share_app_id; }
