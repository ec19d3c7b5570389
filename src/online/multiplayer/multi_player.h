#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>

#include "engine/actors/actor_input.h"
#include "engine/content/references.h"
#include "engine/net/session.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

/// The buttons of the networked hero's input, as bits.
enum class InputButtons { JUMP = 0, MainAttack = 1 };

/// What a player's devices say in one tick, sent to the host.
struct NetworkInputData {
  glm::vec3 movementInput{0};
  Engine::Net::NetworkButtons buttons;
  glm::vec3 m_InputAxis{0};
  Engine::Net::NetworkButtons MainAttack;
};

/// A trial of a networked hero: it opens a session (host or client, whichever the address
/// allows), gives each joining player a hero and feeds the keys and mouse to the session.
class MultiPlayerBasicSpawner : public Engine::Component,
                                public Engine::Net::INetworkRunnerCallbacks {
 public:
  Engine::Handle<Engine::Net::NetworkRunner> networkRunner;
  Engine::TemplateRef playerPrefab;
  std::map<Engine::Net::PlayerRef, Engine::Handle<Engine::Net::NetworkObject>> playerList;
  Engine::Actors::InputAxis Horizontal{"Horizontal", true, true};
  Engine::Actors::InputAxis Vertical{"Vertical", true, true};
  /// The session's name: players of one name meet.
  std::string session_name = "vessaro-trial";

  static void Describe(Engine::Schema<MultiPlayerBasicSpawner>& schema);

  void StartGame(Engine::Net::GameMode mode);

  void OnPlayerJoined(Engine::Net::NetworkRunner& runner, Engine::Net::PlayerRef player) override;
  void OnPlayerLeft(Engine::Net::NetworkRunner& runner, Engine::Net::PlayerRef player) override;
  void OnInput(Engine::Net::NetworkRunner& runner, Engine::Net::NetworkInput& input) override;
  void OnInputMissing(Engine::Net::NetworkRunner&, Engine::Net::PlayerRef,
                      Engine::Net::NetworkInput&) override {}
  void OnShutdown(Engine::Net::NetworkRunner&, const std::string&) override {}
  void OnConnectedToServer(Engine::Net::NetworkRunner&) override {}
  void OnDisconnectedFromServer(Engine::Net::NetworkRunner&) override {}
  void OnConnectRequest(Engine::Net::NetworkRunner&, Engine::Net::PlayerRef, bool&) override {}
  void OnConnectFailed(Engine::Net::NetworkRunner&, const std::string&) override {}
  void OnUserSimulationMessage(Engine::Net::NetworkRunner&, const std::string&) override {}
  void OnSessionListUpdated(Engine::Net::NetworkRunner&, const std::vector<std::string>&) override {
  }
  void OnCustomAuthenticationResponse(Engine::Net::NetworkRunner&,
                                      const std::map<std::string, std::string>&) override {}
  void OnHostMigration(Engine::Net::NetworkRunner&) override {}
  void OnReliableDataReceived(Engine::Net::NetworkRunner&, Engine::Net::PlayerRef,
                              const std::vector<std::uint8_t>&) override {}
  void OnSceneLoadDone(Engine::Net::NetworkRunner&) override {}
  void OnSceneLoadStart(Engine::Net::NetworkRunner&) override {}

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;
};

/// A peer's movement axes as the character may take them: each within -1..1, and anything that is
/// no number (NaN) as 0, so that a peer cannot fling the hero or poison its position.
glm::vec3 ClampInputAxis(const glm::vec3& axis);

/// The networked hero: each tick of the host it passes its player's axes to the character's
/// movement and presses "MainAttack" on a newly pressed attack button.
class SimplePlayerController : public Engine::Net::NetworkBehaviour {
 public:
  Engine::Handle<Engine::Component> networkCharacterController;
  float moveSpeed = 15;
  Engine::Net::Networked<Engine::Net::NetworkButtons> ButtonsPrevious{
      this, "SimplePlayerController", "ButtonsPrevious"};
  Engine::Actors::ICharacterMove* mCharacterMove = nullptr;
  Engine::Handle<Engine::Actors::ActorInput> input;
  NetworkInputData data;

  static void Describe(Engine::Schema<SimplePlayerController>& schema);

  void FixedUpdateNetwork() override;

 protected:
  void OnCreate() override;
};

/// Starting the game anew.
namespace AndroidStaticFunctions {
/// Starts the executable again with its arguments and ends this process.
void RestartApplication();
}  // namespace AndroidStaticFunctions
