#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "online/ads/app_info.h"

namespace Engine {
template <typename T>
class Schema;
namespace Services {
class RewardedAd;
}
}  // namespace Engine

namespace Sethwyn::AD {

/// The one way the game plays a rewarded video: the backend must accept the offer first, the
/// completion runs when the video's reward arrives, and the reward is then reported back.
class RewardADManager : public Engine::Component {
 public:
  using Action = std::function<void()>;

  static inline Engine::Handle<RewardADManager> instance;
  Quolly::AppInfo appInfo;

  /// Shows a rejected offer's reply to the player: the colony's or the battle's warning. False
  /// when neither screen is there. Filled by the screens' tier at start-up.
  static inline std::function<bool(const std::string&)> showWarning;

  RewardADManager();
  ~RewardADManager() override;

  static void Describe(Engine::Schema<RewardADManager>& schema);
  static RewardADManager* Get() { return instance.Get(); }
  /// The rewarded placement; from the game's settings.
  static std::string rewardADSlotId();

  /// Offers a video; `action` runs once, after the backend accepted the offer and the video's
  /// reward arrived. With an owner, the action is dropped when the owner dies first.
  void LoadAndPlayAD(const std::string& id, Action action, const std::string& position,
                     Engine::Component* owner = nullptr);
  void loadAction(const std::string& id);
  bool playAction(const std::string& id, Action action, Engine::Component* owner = nullptr);
  /// Releases every ad object, stops the waits, and drops the actions not yet run.
  void DisposeADS();
  const std::string& CurPos() const { return cur_pos_; }
  bool HasPendingAction(const std::string& id) const;
  /// Hands the configuration's privacy, targeting and device fields to the ad network.
  void setupForeignParams(const Quolly::AppInfo& app);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  class RewardVideoAdListener;
  struct Pending {
    Action action;
    Engine::Handle<Engine::Component> owner;
    bool has_owner = false;
  };

  Engine::Routine AsyncLoading();
  Engine::Routine _LoadAndPlayAD(std::string id, Pending pending);
  void ClickAdUpload(const std::string& pos, const std::function<void(bool)>& done);
  void FinishAdUpload(const std::string& pos);
  void OnReward(const std::string& placement);

  std::map<std::string, std::unique_ptr<Engine::Services::RewardedAd>> dict;
  std::map<std::string, Pending> rewardActions;
  Engine::RoutineId LoadAndPlayADIEnumerator = 0;
  Engine::RoutineId startup_ = 0;
  bool app_info_read_ = false;
  std::string cur_pos_;
};

}  // namespace Sethwyn::AD
