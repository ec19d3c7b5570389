#include "online/register_online_types.h"

#include "engine/content/schema.h"
#include "online/ads/reward_ad_manager.h"
#include "online/backend/api_client.h"
#include "online/multiplayer/multi_player.h"
#include "online/share/ad_reward_panel.h"
#include "online/share/moskeen_func.h"
#include "online/share/mosk_share_reward.h"

namespace Vessaro {

void RegisterOnlineTypes() {
  // online/backend
  // online/ads
  Engine::TypeRegistry::Global().Register<Sethwyn::AD::RewardADManager>("RewardADManager");
  // online/backend
  Engine::TypeRegistry::Global().Register<Korvane::ApiClient>("ApiClient");
  // online/multiplayer
  Engine::TypeRegistry::Global().Register<MultiPlayerBasicSpawner>("MultiPlayerBasicSpawner");
  Engine::TypeRegistry::Global().Register<SimplePlayerController>("SimplePlayerController");
  // online/share
  Engine::TypeRegistry::Global().Register<AdRewardPanel>("AdRewardPanel");
  Engine::TypeRegistry::Global().Register<MoskeenFunc>("MoskeenFunc");
  Engine::TypeRegistry::Global().Register<MoskShareReward>("MoskShareReward");
}

}  // namespace Vessaro
