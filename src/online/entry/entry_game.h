#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "online/backend/records.h"

namespace Engine {
class Button;
class Label;
class SceneObject;
class TextField;
class UiImage;
template <typename T>
class Schema;
}  // namespace Engine

class MoskeenFunc;

/// One banner of the start screen: a picture fetched from the backend's address and a button that
/// opens the banner's page in the browser.
class ActivitySlot : public Engine::Component {
 public:
  /// The largest banner picture taken, in bytes and in pixels a side.
  static constexpr std::size_t kMaxPictureBytes = 4 << 20;
  static constexpr int kMaxPictureSide = 2048;

  Engine::Handle<Engine::UiImage> image;
  Engine::Handle<Engine::Button> btn_jump;
  std::string img_url;
  std::string jump_url;

  static void Describe(Engine::Schema<ActivitySlot>& schema);

  void SetSlot(const std::string& img, const std::string& jump);
  void OnClickJump();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  void StartDownload();
  void Downloaded(bool ok, int status, const std::string& error, const std::string& body);

  std::uint64_t transfer_ = 0;
  std::uint64_t picture_version_ = 0;
};

/// The backend's side of the start scene: it signs the player in, asks for a real identity when
/// the backend wants one, shows the activity banners, then checks the store sign-in. It also holds
/// the start screen's gift-code form.
class EntryGame : public Engine::Component {
 public:
  Engine::Handle<MoskeenFunc> moskeen;
  Engine::Handle<Engine::SceneObject> RealNamePanel;
  Engine::Handle<Engine::TextField> text_name;
  Engine::Handle<Engine::TextField> text_id;
  Engine::Handle<Engine::Button> btn_confirm;
  Engine::Handle<Engine::Label> msg;
  Engine::Handle<Engine::SceneObject> GiftCodePanel;
  Engine::Handle<Engine::TextField> text_code;
  Engine::Handle<Engine::Button> btn_confirm_gift;
  Engine::Handle<Engine::SceneObject> ActivitiesPanel;
  std::vector<Engine::Handle<ActivitySlot>> activitySlots;
  Korvane::LoginResponce login;
  static inline bool first_in = true;
  bool inital = false;

  static void Describe(Engine::Schema<EntryGame>& schema);

  void LoginInitial();
  void RealNameCheck();
  void RealNameConfirm();
  void ActivityRequest();
  void GiftCodeRequest();
  void OnClickConfirm();
  void OnClickConfirmGift();
  /// Opens the start screen's gift-code form, emptied.
  void ShowGiftCode();
  void HideGiftCode();
  void HideActivities();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};
