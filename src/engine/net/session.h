#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Engine::Net {

/// A player of a network session: 0 is the host's own, clients count up from 1.
struct PlayerRef {
  int id = -1;
  bool IsValid() const { return id >= 0; }
  friend bool operator==(PlayerRef a, PlayerRef b) { return a.id == b.id; }
  friend bool operator<(PlayerRef a, PlayerRef b) { return a.id < b.id; }
};

/// How a runner takes part: as the host, as a client of one, or as whichever the address allows
/// (a client when a host answers there, else the host).
enum class GameMode { AutoHostOrClient, Host, Client };

/// Up to 32 buttons as bits.
struct NetworkButtons {
  std::uint32_t bits = 0;
  bool IsSet(int button) const { return (bits >> button) & 1u; }
  void Set(int button, bool down) { bits = down ? bits | (1u << button) : bits & ~(1u << button); }
  /// The buttons down now that were up in `previous`.
  NetworkButtons GetPressed(NetworkButtons previous) const { return {bits & ~previous.bits}; }
};

/// One tick's input of one player: any record of plain values.
class NetworkInput {
 public:
  template <typename T>
  void Set(const T& record) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes.resize(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
  }
  template <typename T>
  bool TryGet(T& record) const {
    static_assert(std::is_trivially_copyable_v<T>);
    if (bytes.size() != sizeof(T)) return false;
    std::memcpy(&record, bytes.data(), sizeof(T));
    return true;
  }
  std::vector<std::uint8_t> bytes;
};

class NetworkObject;
class NetworkRunner;

/// What a runner tells the game, in this order of slots. Implement the ones that matter.
class INetworkRunnerCallbacks {
 public:
  virtual ~INetworkRunnerCallbacks() = default;
  virtual void OnPlayerJoined(NetworkRunner& runner, PlayerRef player) = 0;
  virtual void OnPlayerLeft(NetworkRunner& runner, PlayerRef player) = 0;
  /// Asks for the local player's input of the coming tick.
  virtual void OnInput(NetworkRunner& runner, NetworkInput& input) = 0;
  virtual void OnInputMissing(NetworkRunner& runner, PlayerRef player, NetworkInput& input) = 0;
  virtual void OnShutdown(NetworkRunner& runner, const std::string& reason) = 0;
  virtual void OnConnectedToServer(NetworkRunner& runner) = 0;
  virtual void OnDisconnectedFromServer(NetworkRunner& runner) = 0;
  virtual void OnConnectRequest(NetworkRunner& runner, PlayerRef player, bool& accept) = 0;
  virtual void OnConnectFailed(NetworkRunner& runner, const std::string& reason) = 0;
  virtual void OnUserSimulationMessage(NetworkRunner& runner, const std::string& message) = 0;
  virtual void OnSessionListUpdated(NetworkRunner& runner,
                                    const std::vector<std::string>& sessions) = 0;
  virtual void OnCustomAuthenticationResponse(NetworkRunner& runner,
                                              const std::map<std::string, std::string>& data) = 0;
  virtual void OnHostMigration(NetworkRunner& runner) = 0;
  virtual void OnReliableDataReceived(NetworkRunner& runner, PlayerRef player,
                                      const std::vector<std::uint8_t>& data) = 0;
  virtual void OnSceneLoadDone(NetworkRunner& runner) = 0;
  virtual void OnSceneLoadStart(NetworkRunner& runner) = 0;
};

/// Puts the objects a session spawns into the current scene; one on the runner's object.
class NetworkSceneManagerDefault : public Component {
 public:
  /// The scene the session plays in.
  std::string scene;
  static void Describe(Schema<NetworkSceneManagerDefault>& schema);
  SceneObject* Instantiate(const TemplateRef& source);
};

struct StartGameArgs {
  GameMode mode = GameMode::AutoHostOrClient;
  std::string session_name;
  std::string scene;
  NetworkSceneManagerDefault* scene_manager = nullptr;
};

/// A session over UDP between one host and its clients. The host simulates every spawned object
/// at a fixed tick rate from each player's latest input and sends where the objects are; clients
/// send their input and show the host's objects. Runs on the main thread, from its update.
class NetworkRunner : public Component {
 public:
  /// Where the host listens (and a client looks for it).
  std::string address = "127.0.0.1";
  int port = 27315;
  float tick_rate = 30;
  /// How long a client waits for a host before, in the automatic mode, it becomes one.
  float connect_timeout = 1;
  bool ProvideInput = false;

  NetworkRunner();
  ~NetworkRunner() override;

  static void Describe(Schema<NetworkRunner>& schema);

  void AddCallbacks(INetworkRunnerCallbacks* callbacks);
  void RemoveCallbacks(INetworkRunnerCallbacks* callbacks);
  /// Opens or joins the session; `done(started)` runs once it is known.
  void StartGame(const StartGameArgs& args, std::function<void(bool)> done = {});
  void Shutdown();

  /// Host only: makes an object from the template on every peer, driven by that player's input.
  NetworkObject* Spawn(const TemplateRef& source, const glm::vec3& position,
                       const glm::quat& rotation, PlayerRef input_authority);
  void Despawn(NetworkObject* object);

  bool IsRunning() const;
  bool IsServer() const;
  bool IsClient() const;
  PlayerRef LocalPlayer() const;
  int Tick() const { return tick_; }
  float DeltaTime() const { return 1.0f / tick_rate; }
  /// The input of the player for the tick being simulated; false when none has arrived.
  bool TryGetInputForPlayer(PlayerRef player, NetworkInput& input) const;
  const std::vector<PlayerRef>& ActivePlayers() const { return players_; }

 protected:
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  struct Session;
  friend struct Session;

  void RunTick();
  void Finish(bool started);

  std::unique_ptr<Session> session_;
  std::vector<INetworkRunnerCallbacks*> callbacks_;
  std::vector<PlayerRef> players_;
  std::function<void(bool)> start_done_;
  float accumulated_ = 0;
  int tick_ = 0;
};

/// Marks an object that exists in a session, with its id there and the player whose input moves
/// it.
class NetworkObject : public Component {
 public:
  std::uint32_t Id = 0;
  PlayerRef InputAuthority;
  NetworkRunner* Runner = nullptr;
  /// The template it was made from, by which the peers make their copies.
  std::string Source;

  bool IsSpawned() const { return Runner != nullptr; }
  bool HasInputAuthority() const { return Runner && InputAuthority == Runner->LocalPlayer(); }
};

/// Behaviour of a session's object, simulated by the host once a tick.
class NetworkBehaviour : public Component {
 public:
  NetworkObject* Object() const;
  NetworkRunner* Runner() const;
  bool IsSpawned() const;

  /// This tick's input of the object's player.
  template <typename T>
  bool GetInput(T& record) const {
    NetworkRunner* runner = Runner();
    NetworkObject* net = Object();
    NetworkInput input;
    return runner && net && runner->TryGetInputForPlayer(net->InputAuthority, input) &&
           input.TryGet(record);
  }

  virtual void Spawned() {}
  virtual void FixedUpdateNetwork() {}
  virtual void Despawned() {}
};

/// State of a behaviour that belongs to the session: it may be read or written only once the
/// object is spawned; before that the access fails with an error in the log.
template <typename T>
class Networked {
 public:
  Networked(const NetworkBehaviour* owner, std::string_view type, std::string_view name)
      : owner_(owner), type_(type), name_(name) {}

  T Get() const {
    if (!Check()) return T{};
    return value_;
  }
  void Set(const T& value) {
    if (Check()) value_ = value;
  }

 private:
  bool Check() const;

  const NetworkBehaviour* owner_;
  std::string_view type_;
  std::string_view name_;
  T value_{};
};

/// Logs the failed access of a networked property.
void ReportUnspawnedAccess(std::string_view type, std::string_view name);

template <typename T>
bool Networked<T>::Check() const {
  if (owner_ && owner_->IsSpawned()) return true;
  ReportUnspawnedAccess(type_, name_);
  return false;
}

}  // namespace Engine::Net

namespace Engine {
/// Describes the session's components for content.
void RegisterNetTypes();
}  // namespace Engine
