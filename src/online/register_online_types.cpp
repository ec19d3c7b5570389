/*
 * Makes the online component types known to the type registry by name and connects the game
 * screens' rewarded-video hooks to the ad manager. Wiring and registration happen in one call to
 * RegisterOnlineTypes.
 */
#include "online/register_online_types.h"

#include "engine/content/schema.h"
#include "engine/services/rewarded_ads.h"
#include "online/ads/reward_ad_manager.h"
#include "online/ads/reward_film.h"
#include "online/backend/api_client.h"
#include "online/entry/entry_game.h"
#include "online/multiplayer/multi_player.h"
#include "online/share/ad_reward_panel.h"
#include "online/share/mosk_share_reward.h"
#include "online/share/moskeen_func.h"
#include "ui/hud/game_ui.h"

namespace Vessaro {

// Declared here because it is defined below its caller and the header does not offer it.
void WireRewardedVideos();

void RegisterOnlineTypes() {
  WireRewardedVideos();
  // online/backend
  // online/ads
  Engine::TypeRegistry::Global().Register<Sethwyn::AD::RewardADManager>("RewardADManager");
  Engine::TypeRegistry::Global().Register<Sethwyn::AD::RewardFilm>("RewardFilm");
  // online/backend
  Engine::TypeRegistry::Global().Register<Korvane::ApiClient>("ApiClient");
  // online/entry
  Engine::TypeRegistry::Global().Register<ActivitySlot>("ActivitySlot");
  Engine::TypeRegistry::Global().Register<EntryGame>("EntryGame");
  // online/multiplayer
  Engine::TypeRegistry::Global().Register<MultiPlayerBasicSpawner>("MultiPlayerBasicSpawner");
  Engine::TypeRegistry::Global().Register<SimplePlayerController>("SimplePlayerController");
  // online/share
  Engine::TypeRegistry::Global().Register<AdRewardPanel>("AdRewardPanel");
  Engine::TypeRegistry::Global().Register<MoskeenFunc>("MoskeenFunc");
  Engine::TypeRegistry::Global().Register<MoskShareReward>("MoskShareReward");
}

// Assigns static hooks on GameUI, so a second call would replace them and not add to them.
void WireRewardedVideos() {
  using Sethwyn::AD::RewardADManager;
  // On a desktop the ad network's videos are the game's own film, with a skip button.
  if (auto* desktop = dynamic_cast<Engine::Services::DesktopAdNetwork*>(
          &Engine::Services::AdNetwork::Current())) {
    // The cast gives null for another kind of network, which then keeps its own way of showing
    // videos. The network current at this moment gets the presenter, so one installed later would
    // not have it.
    desktop->SetPresenter(std::make_shared<Sethwyn::AD::RewardFilmPresenter>());
  }
  // The colony's screens offer videos through the manager of the scene.
  GameUI::rewarded_video.load = [](const std::string& id) {
    // The manager is looked up on each call and not captured, since the hook outlives a scene and
    // its manager. Without a manager the call does nothing.
    if (RewardADManager* manager = RewardADManager::Get()) manager->loadAction(id);
  };
  // The reward is moved on to the manager. With no manager it is dropped without being called, so
  // nothing is granted for a video that was not shown.
  GameUI::rewarded_video.play = [](const std::string& id, std::function<void()> reward,
                                   const std::string& position) {
    if (RewardADManager* manager = RewardADManager::Get())
      manager->LoadAndPlayAD(id, std::move(reward), position);
  };
  GameUI::rewarded_video.dispose = [] {
    if (RewardADManager* manager = RewardADManager::Get()) manager->DisposeADS();
  };
}

}  // namespace Vessaro
