#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Vessaro {

class ProgressBar;

/// Seconds as a countdown: "SS" under a minute, else "MM:SS".
std::string ToTimeFormat(float seconds);

/// The rewarded-video service as the HUD uses it; an empty entry does nothing.
struct RewardedVideoLink {
  std::function<void(const std::string& placement)> load;
  std::function<void(const std::string& placement, std::function<void()> reward,
                     const std::string& position)>
      play;
  std::function<void()> dispose;
};

/// The top strip of the colony HUD: day and clock, speed and pause, the rewarded unlocks of
/// double and quadruple speed, the tower-defence countdown and the environment bar, which also
/// sets how many wells may stand.
class GameUI : public Engine::Component {
 public:
  static constexpr const char* _2SpeedNotice = "观看广告解锁临时10分钟";
  static constexpr const char* _2SpeedTimeOut = "2倍数时间到期，\n是否继续看广告解锁？";
  static constexpr const char* _4SpeedNotice = "观看广告解锁临时5分钟";
  static constexpr const char* _4SpeedTimeOut = "4倍数时间到期，\n是否继续看广告解锁？";
  static constexpr float kDoubleSpeedSeconds = 600;
  static constexpr float kQuadSpeedSeconds = 300;
  static constexpr int kInitWaterSum = 1500;

  Engine::Handle<Engine::Label> day;
  Engine::Handle<Engine::Label> time;
  Engine::Handle<Engine::Label> multiplier;
  Engine::Handle<Engine::Label> paused;
  std::vector<Engine::Handle<Engine::SceneObject>> speedButtonsActiveBG;
  Engine::Handle<Engine::SceneObject> AdNotice;
  Engine::Handle<Engine::Button> AdNotice_btn;
  Engine::Handle<Engine::Label> AdNoticeText;
  Engine::Handle<Engine::SceneObject> twoSpeedAdRemianTime;
  Engine::Handle<Engine::SceneObject> forSpeedAdRemianTime;
  Engine::Handle<Engine::Label> twoSpeedAdRemianTimeText;
  Engine::Handle<Engine::Label> forSpeedAdRemianTimeText;
  Engine::Handle<Engine::SceneObject> tower_pattern;
  Engine::Handle<Engine::Label> count_down;
  Engine::Handle<Engine::Label> attack_times;
  Engine::Handle<Engine::Label> text;
  Engine::Handle<Engine::Label> time_name;
  bool is_tower_pattern = false;
  Engine::Handle<Engine::Label> value_text;
  Engine::Handle<ProgressBar> progress;
  Engine::SpriteRef high_sprite;
  Engine::SpriteRef MediumSprite;
  Engine::SpriteRef low_sprite;
  int begin_wood_sum = 0;
  float prev_mult = 1;
  /// The rewarded placement id, a setting of the game.
  std::string placement_id;

  static inline Engine::Handle<GameUI> instance;
  /// How many resource nodes of wood stand now; filled where the resource nodes live.
  static inline std::function<int()> count_wood_nodes;
  static inline RewardedVideoLink rewarded_video;

  static void Describe(Engine::Schema<GameUI>& schema);
  static GameUI* Get() { return instance.Get(); }

  void SetSpeedButtonImage();
  void OnClickSpeed0();
  void OnClickSpeed1();
  void OnClickSpeed2();
  void OnClickSpeed3();
  void OnClickAd2Speed();
  void OnClickAd4Speed();
  void OnFinish2TimeSpeedAD();
  void OnFinish4TimeSpeedAD();
  void TogglePause();
  /// The notice's own close control.
  void CloseAdNotice();
  void UpdateTowerPattern();
  void InitEnvironment();
  void SetEnvironment();
  void SetProgressFill(float value, float lowThreshold, float valueMax);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  void SetSpeed(float speed);
  void ShowClock();
  void ReadKeys();
  void Offer(const char* notice, void (GameUI::*ad)());
  /// Hides the notice and plays a rewarded video that grants `reward` once watched to the end.
  void PlaySpeedAd(void (GameUI::*reward)(), const char* label);
  /// Counts a badge down, or turns it into the expiry prompt when its time has run out.
  void FollowBadge(Engine::SceneObject* badge, Engine::Label* label, float remaining,
                   const char* prompt, void (GameUI::*ad)());
  static int WoodNodes() { return count_wood_nodes ? count_wood_nodes() : 0; }
};

}  // namespace Vessaro
