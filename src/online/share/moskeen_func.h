#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Engine {
template <typename T>
class Schema;
}

/// The store account's side of the start scene: it initialises the store's sign-in with the
/// game's client id, checks that the player is signed in, and signs them in when not.
class MoskeenFunc : public Engine::Component {
 public:
  /// The game's client id at the store; empty takes the one of the online settings.
  std::string clientID;

  static void Describe(Engine::Schema<MoskeenFunc>& schema);

  /// Asks the store for the signed-in account, and signs in when there is none.
  void CheckLoginState();
  void Login();
  void LogOut();
  /// Shares the game with no reward.
  void Share();

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};
