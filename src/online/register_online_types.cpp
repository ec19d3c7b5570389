#include "online/register_online_types.h"

#include "engine/content/schema.h"
#include "online/ads/reward_ad_manager.h"
#include "online/backend/api_client.h"

namespace Vessaro {

void RegisterOnlineTypes() {
  // online/backend
  // online/ads
  Engine::TypeRegistry::Global().Register<Sethwyn::AD::RewardADManager>("RewardADManager");
  // online/backend
  Engine::TypeRegistry::Global().Register<Korvane::ApiClient>("ApiClient");
}

}  // namespace Vessaro
