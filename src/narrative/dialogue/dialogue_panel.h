#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/ui_panel.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class Label;
class RectTransform;
class UiImage;
}  // namespace Engine

namespace Vessaro::Events {

class DialogueChoice;
class DialogueMessage;
class EventLine;

/// One choice button of the dialogue box.
class DialogueChoiceButton : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> text;
  Engine::Handle<Engine::UiImage> highlight;
  Engine::Handle<Engine::Button> button;
  Engine::Handle<Engine::RectTransform> rect;
  int index = 0;
  Engine::Handle<DialogueChoice> choice;

  static void Describe(Engine::Schema<DialogueChoiceButton>& schema);

  void ShowButton(int index, DialogueChoice* choice);
  void HideButton();
  bool CanDoChoice() const;
  void SetHighlight(bool visible);
  Engine::RectTransform* GetRect() const;
  void OnClick();

 protected:
  void OnCreate() override;
};

/// The fading box of the colony HUD in which story messages appear: title, portrait, the text
/// typed out, OK or one button per choice, and the rewarded-video offers.
class DialoguePanel : public UIPanel {
 public:
  static constexpr const char* kEnemyWaves = "enemy_waves";
  static constexpr const char* kLegendOfFarhad = "帕尔哈德的传说";
  static constexpr const char* kLegendOfRostam = "鲁斯塔姆的传说";
  static constexpr const char* kSkipBattleCaption = "观看广告跳过此次战斗";
  static constexpr const char* kInviteCaption = "观看广告直接邀请加入";
  static constexpr const char* kAdPosition = "随机事件";
  static constexpr const char* kChannel = "dialogue";
  static constexpr float kVolume = 0.8f;
  static constexpr float kHideDelay = 0.2f;
  static constexpr float kCameraLockDelay = 0.2f;

  Engine::Handle<Engine::UiImage> portrait;
  Engine::Handle<Engine::Label> title;
  Engine::Handle<Engine::Label> text;
  bool type_fx = true;
  float type_fx_speed = 30;
  Engine::Handle<Engine::Button> ok_button;
  std::vector<Engine::Handle<DialogueChoiceButton>> choices;
  Engine::Handle<Engine::SceneObject> normal_ad_button;
  Engine::Handle<Engine::Label> normal_ad_text;
  Engine::Handle<Engine::SceneObject> add_bonus_ad;
  /// The novice guide's tip panel; may be absent.
  Engine::Handle<Engine::SceneObject> noviceGuideTipPanel;
  /// Listening to the guide's end already.
  bool listening_to_guide = false;
  /// The rewarded placement id, a setting of the game.
  std::string placement_id;
  std::shared_ptr<EventLine> current_line;
  std::string current_text;
  bool text_skipable = false;
  bool event_skipable = false;
  bool should_hide = false;
  float hide_timer = 0;
  Engine::RoutineId text_anim = 0;
  bool text_anim_completed = true;
  /// The shown message has no choice that can be taken, so OK closes it.
  bool closes_with_ok = true;

  static inline Engine::Handle<DialoguePanel> _instance;

  static void Describe(Engine::Schema<DialoguePanel>& schema);

  static DialoguePanel* Get() { return _instance.Get(); }
  EventLine* CurrentLine() const { return current_line.get(); }

  void OnStart(EventLine* line, DialogueMessage* msg);
  void OnEnd(EventLine* line, DialogueMessage* msg);
  void SetDialogue(EventLine* line, DialogueMessage* msg);
  Engine::Routine AnimateText();
  void SkipTextAnim();
  bool IsTextAnimCompleted() const { return text_anim_completed; }
  bool HasChoices() const;
  /// A choice button of the shown line is up and can be pressed; otherwise OK closes the message.
  bool HasTakeableChoice() const;

  void OnClickOk();
  void OnPressCancel();
  void OnClickViewAD();
  void OnFinishAD();
  void OnFinshGuide();
  /// A choice was taken on a line that gives items: the offer of a second helping appears.
  void OfferBonusFor(std::shared_ptr<EventLine> line);

  void Show(bool instant) override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void ShowText(std::size_t characters);
  void DecideNormalOffer(EventLine* line);
  void ShowGuideTip();

  /// The line whose choice earned the bonus offer, so that the video repeats its own gifts.
  std::shared_ptr<EventLine> bonus_line;
};

}  // namespace Vessaro::Events
