/*
 * Runs a shared game session over ENet. The host simulates the networked objects and sends out
 * spawns, despawns and poses; clients mirror these and send back their input. StartGame creates a
 * Session, which holds the connection, the objects and the inputs, and OnUpdate then drives it:
 * network events first, then either the wait for a host or the fixed ticks. Each message is a type
 * byte followed by fields that Writer and Reader must handle in the same order.
 */
#include "engine/net/session.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>

#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Engine::Net {
namespace {

// Counts remote peers only; the host's own player is not a peer, so a full session has 17 players.
constexpr std::size_t kMaxClients = 16;
constexpr int kChannels = 2;
// Channel numbers, which must stay below kChannels. How a packet is delivered is decided by its
// flag in Writer::Packet.
constexpr std::uint8_t kReliable = 0;
constexpr std::uint8_t kUnreliable = 1;
constexpr std::size_t kMaxInputBytes = 256;

// These values are the first byte on the wire, so host and clients must agree on the order:
// kWelcome is 1 and kInput is 5.
enum Message : std::uint8_t { kWelcome = 1, kSpawn, kDespawn, kState, kInput };

// The static is set on the first call and the result is kept, so a failed start is not tried
// again. The clean-up is registered only after a success.
bool InitialiseOnce() {
  static const bool ready = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ready;
}

/// The session's name travels in the connection request as this number, so that a client of
/// another session is turned away.
std::uint32_t SessionCode(std::string_view name) {
  // This is the FNV-1a hash. The product wraps at 32 bits, which is well defined for unsigned
  // numbers.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

/// Little-endian writing and bounds-checked reading of the messages.
class Writer {
 public:
  explicit Writer(Message type) { bytes_.push_back(type); }
  template <typename T>
  Writer& Put(const T& value) {
    // Put copies the value's memory as it stands, so the width of T is part of the message format;
    // callers cast to a fixed-width type where the width matters.
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
    bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
    return *this;
  }
  // The data follows a 16-bit length, so 3 bytes of data take 5 in the message. GetBytes reads the
  // same layout.
  Writer& PutBytes(const std::uint8_t* data, std::size_t size) {
    Put(static_cast<std::uint16_t>(size));
    bytes_.insert(bytes_.end(), data, data + size);
    return *this;
  }
  Writer& PutText(std::string_view text) {
    return PutBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  // Seven numbers, with the rotation's w before x, y and z; GetPose must keep this order.
  Writer& PutPose(const glm::vec3& position, const glm::quat& rotation) {
    Put(position.x).Put(position.y).Put(position.z);
    return Put(rotation.w).Put(rotation.x).Put(rotation.y).Put(rotation.z);
  }
  // ENet copies the bytes, so the Writer may be a temporary. Unsequenced packets can be lost or
  // arrive out of order, so only messages that a later one replaces should use them.
  ENetPacket* Packet(bool reliable) const {
    return enet_packet_create(bytes_.data(), bytes_.size(),
                              reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <typename T>
  bool Get(T& value) {
    // at_ never passes size_, so the subtraction cannot wrap. A failed read leaves both the value
    // and the position unchanged.
    if (size_ - at_ < sizeof(T)) return false;
    // A copy is used because a field can start at any offset, where a direct typed read might be
    // misaligned.
    std::memcpy(&value, data_ + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  // The length must fit both the caller's limit and the bytes that remain: with a limit of 256, a
  // length of 300 fails even if 300 bytes follow.
  bool GetBytes(std::vector<std::uint8_t>& out, std::size_t limit) {
    std::uint16_t size = 0;
    if (!Get(size) || size > limit || size_ - at_ < size) return false;
    out.assign(data_ + at_, data_ + at_ + size);
    at_ += size;
    return true;
  }
  bool GetText(std::string& out) {
    std::vector<std::uint8_t> bytes;
    if (!GetBytes(bytes, 1024)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
  }
  // Reading stops at the first missing number, so the outputs may be partly filled and count only
  // when this returns true.
  bool GetPose(glm::vec3& position, glm::quat& rotation) {
    return Get(position.x) && Get(position.y) && Get(position.z) && Get(rotation.w) &&
           Get(rotation.x) && Get(rotation.y) && Get(rotation.z);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

void ReportUnspawnedAccess(std::string_view type, std::string_view name) {
  Log::Error(
      "Error when accessing {}.{}. Networked properties can only be accessed when Spawned() has "
      "been called.",
      type, name);
}

void NetworkSceneManagerDefault::Describe(Schema<NetworkSceneManagerDefault>& schema) {
  schema.Field("scene", &NetworkSceneManagerDefault::scene);
}

SceneObject* NetworkSceneManagerDefault::Instantiate(const TemplateRef& source) {
  ContentDatabase* content = ContentDatabase::Current();
  // Each of these cases gives null, which Session::Make reports as a warning.
  if (!content || source.path.empty() || !content->HasTemplate(source.path)) return nullptr;
  return content->Instantiate(source, world().scene());
}

// The state of one attempt to play, replaced by each StartGame. The role starts as Connecting and
// becomes Host through OpenHost or Client through the host's welcome. Only a host fills `peers`
// and `inputs`; only the client side sets `server`.
struct NetworkRunner::Session {
  enum class Role { Connecting, Host, Client };

  NetworkRunner& runner;
  Role role = Role::Connecting;
  GameMode mode = GameMode::AutoHostOrClient;
  std::string name;
  std::string scene;
  Handle<NetworkSceneManagerDefault> scene_manager;
  ENetHost* host = nullptr;
  ENetPeer* server = nullptr;
  float waited = 0;
  /// The host went away; the runner shuts down once the events are handled.
  bool lost = false;
  PlayerRef local;
  // The host is player 0 and joining players count from 1. Numbers only rise, so a player who
  // leaves does not pass theirs on within the session.
  int next_player = 1;
  std::uint32_t next_id = 1;
  std::map<ENetPeer*, PlayerRef> peers;
  // Held as handles because an object can be destroyed outside the session; users must check Get()
  // before touching it.
  std::map<std::uint32_t, Handle<NetworkObject>> objects;
  // The latest input of each player. It stays until a newer one replaces it, so a lost packet
  // means the previous input is used again.
  std::map<PlayerRef, NetworkInput> inputs;

  explicit Session(NetworkRunner& owner) : runner(owner) {}
  ~Session() { Close(); }

  void Close() {
    // Lets the destructor run after an explicit Close without freeing anything twice.
    if (!host) return;
    for (auto& [peer, player] : peers) enet_peer_disconnect_now(peer, 0);
    if (server) enet_peer_disconnect_now(server, 0);
    enet_host_flush(host);
    // This frees the peers too, so the pointers to them are cleared below. Name, scene and mode
    // stay, which lets OnUpdate call OpenHost on the same session.
    enet_host_destroy(host);
    host = nullptr;
    server = nullptr;
    peers.clear();
  }

  ENetAddress Address() const {
    ENetAddress address{};
    enet_address_set_host(&address, runner.address.c_str());
    address.port = static_cast<enet_uint16>(runner.port);
    return address;
  }

  bool OpenHost() {
    ENetAddress address = Address();
    // The two zeros leave the bandwidth unlimited in both directions. The result is null when the
    // address or port cannot be used.
    host = enet_host_create(&address, kMaxClients, kChannels, 0, 0);
    if (!host) return false;
    role = Role::Host;
    local = PlayerRef{0};
    return true;
  }

  bool OpenClient() {
    // Without an address ENet accepts no incoming connections; the single peer slot is for the
    // link to the host.
    host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!host) return false;
    ENetAddress address = Address();
    // This only begins the handshake; the outcome arrives later as an event in Service. The
    // session code reaches the host as event.data in OnConnect.
    server = enet_host_connect(host, &address, kChannels, SessionCode(name));
    if (!server) return false;
    role = Role::Connecting;
    waited = 0;
    return true;
  }

  void Broadcast(const Writer& message, bool reliable) {
    if (role != Role::Host || peers.empty()) return;
    enet_host_broadcast(host, reliable ? kReliable : kUnreliable, message.Packet(reliable));
  }

  // Carries the object's present pose, so a client that joins late sees it where it is now. The
  // fields must match the kSpawn case in OnReceive.
  Writer SpawnMessage(const NetworkObject& object) const {
    Writer message(kSpawn);
    message.Put(object.Id).Put(object.InputAuthority.id);
    message.PutPose(object.object().transform().position(), object.object().transform().rotation());
    message.PutText(object.Source);
    return message;
  }

  // Used both by the host's Spawn and by a client's kSpawn message, so both sides build an object
  // in the same way.
  NetworkObject* Make(const std::string& source, std::uint32_t id, PlayerRef authority,
                      const glm::vec3& position, const glm::quat& rotation) {
    NetworkSceneManagerDefault* manager = scene_manager.Get();
    SceneObject* made = manager ? manager->Instantiate(TemplateRef{source}) : nullptr;
    if (!made) {
      Log::Warning("The session cannot make \"{}\"", source);
      return nullptr;
    }
    made->transform().SetPosition(position);
    made->transform().SetRotation(rotation);
    NetworkObject* net = made->GetComponent<NetworkObject>();
    if (!net) net = made->AddComponent<NetworkObject>();
    net->Id = id;
    net->InputAuthority = authority;
    net->Source = source;
    net->Runner = &runner;
    objects[id] = Handle<NetworkObject>(net);
    // Called last, when the id, authority, runner and pose are in place, so that Spawned() can
    // already rely on them.
    for (NetworkBehaviour* behaviour : made->GetComponents<NetworkBehaviour>())
      behaviour->Spawned();
    return net;
  }

  void Remove(std::uint32_t id) {
    auto found = objects.find(id);
    if (found == objects.end()) return;
    if (NetworkObject* net = found->second.Get()) {
      // Despawned() runs while Runner is still set, so behaviours can reach the session one last
      // time.
      for (NetworkBehaviour* behaviour : net->object().GetComponents<NetworkBehaviour>()) {
        behaviour->Despawned();
      }
      net->Runner = nullptr;
      net->object().Destroy();
    }
    objects.erase(found);
  }

  void Service() {
    if (!host) return;
    ENetEvent event;
    // A timeout of 0 keeps this from blocking the frame; the loop goes on until no event is
    // waiting.
    while (host && enet_host_service(host, &event, 0) > 0) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: OnConnect(event); break;
        case ENET_EVENT_TYPE_RECEIVE:
          OnReceive(event.peer, event.packet->data, event.packet->dataLength);
          // A received packet belongs to the receiver. OnReceive copies what it keeps, so nothing
          // points into the packet afterwards.
          enet_packet_destroy(event.packet);
          break;
        case ENET_EVENT_TYPE_DISCONNECT: OnDisconnect(event.peer); break;
        case ENET_EVENT_TYPE_NONE: break;
      }
    }
  }

  void OnConnect(const ENetEvent& event) {
    if (role != Role::Host) return;  // a client waits for the host's welcome
    if (event.data != SessionCode(name)) {
      enet_peer_disconnect_now(event.peer, 0);
      return;
    }
    const PlayerRef player{next_player};
    bool accept = true;
    for (INetworkRunnerCallbacks* callbacks : runner.callbacks_) {
      callbacks->OnConnectRequest(runner, player, accept);
    }
    if (!accept) {
      enet_peer_disconnect_now(event.peer, 0);
      return;
    }
    // A number is used up only on acceptance; a refused player's number is offered to the next
    // one.
    ++next_player;
    peers[event.peer] = player;
    Writer welcome(kWelcome);
    welcome.Put(player.id).PutText(scene);
    enet_peer_send(event.peer, kReliable, welcome.Packet(true));
    // Brings the newcomer up to date with existing objects. The reliable channel keeps order, so
    // the welcome comes first.
    for (auto& [id, handle] : objects) {
      if (NetworkObject* net = handle.Get()) {
        enet_peer_send(event.peer, kReliable, SpawnMessage(*net).Packet(true));
      }
    }
    // The player is listed before the callbacks run. Objects spawned in OnPlayerJoined reach the
    // new client through Broadcast, and not twice, because the loop above has finished.
    runner.players_.push_back(player);
    for (INetworkRunnerCallbacks* callbacks : runner.callbacks_) {
      callbacks->OnPlayerJoined(runner, player);
    }
  }

  void OnDisconnect(ENetPeer* peer) {
    if (role == Role::Host) {
      auto found = peers.find(peer);
      // Peers that were turned away never entered the map, so their going is not reported.
      if (found == peers.end()) return;
      const PlayerRef player = found->second;
      peers.erase(found);
      inputs.erase(player);
      std::erase(runner.players_, player);
      for (INetworkRunnerCallbacks* callbacks : runner.callbacks_) {
        callbacks->OnPlayerLeft(runner, player);
      }
      return;
    }
    if (peer != server) return;
    server = nullptr;
    if (role == Role::Connecting) {
      waited = runner.connect_timeout;  // refused: no need to wait any longer
      return;
    }
    for (INetworkRunnerCallbacks* callbacks : runner.callbacks_) {
      callbacks->OnDisconnectedFromServer(runner);
    }
    // Only a mark, because Shutdown would destroy this session while Service is still looping in
    // it.
    lost = true;
  }

  void OnReceive(ENetPeer* peer, const std::uint8_t* data, std::size_t size) {
    Reader reader(data, size);
    std::uint8_t type = 0;
    if (!reader.Get(type)) return;
    if (role == Role::Host) {
      auto found = peers.find(peer);
      // A host accepts nothing but input, and only from players it has admitted.
      if (found == peers.end() || type != kInput) return;
      std::int32_t tick = 0;
      NetworkInput input;
      // Input that is cut short or over the limit is dropped, and the player's previous input
      // stays.
      if (reader.Get(tick) && reader.GetBytes(input.bytes, kMaxInputBytes)) {
        inputs[found->second] = std::move(input);
      }
      return;
    }
    if (peer != server) return;
    switch (type) {
      case kWelcome: {
        std::int32_t id = -1;
        std::string host_scene;
        if (!reader.Get(id) || !reader.GetText(host_scene) || role != Role::Connecting) return;
        // Role and player are set before the callbacks, so IsClient and LocalPlayer already give
        // the right answers there. A second welcome is ignored by the check above.
        role = Role::Client;
        local = PlayerRef{id};
        // A different scene is only logged; the client still joins.
        if (!scene.empty() && host_scene != scene) {
          Log::Warning(R"(The host plays "{}", this game "{}")", host_scene, scene);
        }
        for (INetworkRunnerCallbacks* callbacks : runner.callbacks_) {
          callbacks->OnConnectedToServer(runner);
        }
        runner.Finish(true);
        break;
      }
      case kSpawn: {
        std::uint32_t id = 0;
        std::int32_t authority = -1;
        glm::vec3 position;
        glm::quat rotation;
        std::string source;
        // A known id is ignored, since making it again would replace the handle and leave the
        // first object untracked.
        if (reader.Get(id) && reader.Get(authority) && reader.GetPose(position, rotation) &&
            reader.GetText(source) && !objects.contains(id)) {
          Make(source, id, PlayerRef{authority}, position, rotation);
        }
        break;
      }
      case kDespawn: {
        std::uint32_t id = 0;
        if (reader.Get(id)) Remove(id);
        break;
      }
      case kState: {
        std::int32_t tick = 0;
        std::uint16_t count = 0;
        if (!reader.Get(tick) || !reader.Get(count)) return;
        for (std::uint16_t i = 0; i < count; ++i) {
          std::uint32_t id = 0;
          glm::vec3 position;
          glm::quat rotation;
          // If the message is cut short, the poses read so far stay applied.
          if (!reader.Get(id) || !reader.GetPose(position, rotation)) return;
          auto found = objects.find(id);
          // State packets are not ordered with spawns and despawns, so an id may be unknown here.
          // The pose has already been read, which leaves the reader at the next entry.
          if (found == objects.end()) continue;
          if (NetworkObject* net = found->second.Get()) {
            net->object().transform().SetPosition(position);
            net->object().transform().SetRotation(rotation);
          }
        }
        break;
      }
      default: break;
    }
  }
};

// Both are defined here because destroying session_ needs the complete Session type.
NetworkRunner::NetworkRunner() = default;
NetworkRunner::~NetworkRunner() = default;

void NetworkRunner::Describe(Schema<NetworkRunner>& schema) {
  schema.Field("address", &NetworkRunner::address)
      .Field("port", &NetworkRunner::port)
      .Field("tick_rate", &NetworkRunner::tick_rate)
      .Field("connect_timeout", &NetworkRunner::connect_timeout);
}

void NetworkRunner::AddCallbacks(INetworkRunnerCallbacks* callbacks) {
  // A second entry for the same object would deliver each event to it twice.
  if (callbacks && std::find(callbacks_.begin(), callbacks_.end(), callbacks) == callbacks_.end())
    callbacks_.push_back(callbacks);
}

void NetworkRunner::RemoveCallbacks(INetworkRunnerCallbacks* callbacks) {
  std::erase(callbacks_, callbacks);
}

// In Host mode `done` is called before this returns. Otherwise a successful opening only starts
// the wait, and `done` follows from OnUpdate, after the welcome or the timeout.
void NetworkRunner::StartGame(const StartGameArgs& args, std::function<void(bool)> done) {
  Shutdown();
  start_done_ = std::move(done);
  if (!InitialiseOnce()) {
    Log::Warning("The network cannot start");
    Finish(false);
    return;
  }
  session_ = std::make_unique<Session>(*this);
  session_->mode = args.mode;
  session_->name = args.session_name;
  session_->scene = args.scene;
  session_->scene_manager = Handle<NetworkSceneManagerDefault>(args.scene_manager);
  // The automatic mode also begins as a client and becomes host only if nobody answers.
  const bool opened = args.mode == GameMode::Host ? session_->OpenHost() : session_->OpenClient();
  if (!opened) {
    for (INetworkRunnerCallbacks* callbacks : callbacks_) {
      callbacks->OnConnectFailed(*this, "the address cannot be used");
    }
    session_.reset();
    Finish(false);
    return;
  }
  if (session_->role == Session::Role::Host) {
    players_ = {session_->local};
    Finish(true);
    for (INetworkRunnerCallbacks* callbacks : callbacks_) {
      callbacks->OnPlayerJoined(*this, session_->local);
    }
  }
}

void NetworkRunner::Finish(bool started) {
  // The member is emptied before the call, so `done` runs at most once and may itself start
  // another game.
  if (auto done = std::exchange(start_done_, nullptr)) done(started);
}

void NetworkRunner::Shutdown() {
  if (!session_) return;
  for (auto& [id, handle] : session_->objects) {
    if (NetworkObject* net = handle.Get()) {
      net->Runner = nullptr;
      net->object().Destroy();
    }
  }
  // Destroying the session closes its connections through Session::Close.
  session_.reset();
  players_.clear();
  accumulated_ = 0;
  for (INetworkRunnerCallbacks* callbacks : callbacks_) callbacks->OnShutdown(*this, "shut down");
}

void NetworkRunner::OnDestroy() {
  session_.reset();
  players_.clear();
}

// An attempt that is still waiting for a host does not count as running.
bool NetworkRunner::IsRunning() const {
  return session_ && session_->role != Session::Role::Connecting;
}
bool NetworkRunner::IsServer() const { return session_ && session_->role == Session::Role::Host; }
bool NetworkRunner::IsClient() const { return session_ && session_->role == Session::Role::Client; }
PlayerRef NetworkRunner::LocalPlayer() const { return session_ ? session_->local : PlayerRef{}; }

NetworkObject* NetworkRunner::Spawn(const TemplateRef& source, const glm::vec3& position,
                                    const glm::quat& rotation, PlayerRef input_authority) {
  // Clients get null; their objects come from the host's kSpawn messages.
  if (!IsServer()) return nullptr;
  NetworkObject* net =
      session_->Make(source.path, session_->next_id++, input_authority, position, rotation);
  // Sent after Make, so a pose changed in Spawned() is included.
  if (net) session_->Broadcast(session_->SpawnMessage(*net), true);
  return net;
}

void NetworkRunner::Despawn(NetworkObject* object) {
  // Runner is cleared when an object is removed, so despawning it again before it is gone does
  // nothing.
  if (!IsServer() || !object || object->Runner != this) return;
  // Copied first because Remove destroys the object.
  const std::uint32_t id = object->Id;
  session_->Remove(id);
  session_->Broadcast(Writer(kDespawn).Put(id), true);
}

// Gives the stored input without using it up. A client stores none, so there the result is false.
bool NetworkRunner::TryGetInputForPlayer(PlayerRef player, NetworkInput& input) const {
  if (!session_) return false;
  auto found = session_->inputs.find(player);
  if (found == session_->inputs.end()) return false;
  input = found->second;
  return true;
}

void NetworkRunner::OnUpdate(float frame_time) {
  if (!session_) return;
  session_->Service();
  if (session_->lost) {
    Shutdown();
    return;
  }
  if (session_->role == Session::Role::Connecting) {
    session_->waited += frame_time;
    if (session_->waited < connect_timeout) return;
    // No host answered in time: in the automatic mode this runner becomes the host.
    const bool automatic = session_->mode == GameMode::AutoHostOrClient;
    session_->Close();
    // Opening can fail, for instance when another program holds the port; the start then counts as
    // failed.
    if (automatic && session_->OpenHost()) {
      players_ = {session_->local};
      Finish(true);
      for (INetworkRunnerCallbacks* callbacks : callbacks_) {
        callbacks->OnPlayerJoined(*this, session_->local);
      }
    } else {
      for (INetworkRunnerCallbacks* callbacks : callbacks_) {
        callbacks->OnConnectFailed(*this, "no host answered");
      }
      session_.reset();
      Finish(false);
    }
    return;
  }
  accumulated_ += frame_time;
  // With a step of 0.25 s, a stall of 2 s is cut to 1 s and runs four ticks. Time short of a full
  // step is carried to the next frame.
  const float step = DeltaTime();
  // A long stall runs a few ticks, not all it missed.
  accumulated_ = std::min(accumulated_, step * 4);
  // The session is checked again each round because a callback in the tick may have shut it down.
  while (session_ && accumulated_ >= step) {
    accumulated_ -= step;
    RunTick();
  }
}

void NetworkRunner::RunTick() {
  ++tick_;
  NetworkInput local;
  if (ProvideInput) {
    for (INetworkRunnerCallbacks* callbacks : callbacks_) callbacks->OnInput(*this, local);
  }
  if (IsClient()) {
    if (ProvideInput && session_->server) {
      Writer message(kInput);
      message.Put(static_cast<std::int32_t>(tick_))
          .PutBytes(local.bytes.data(), local.bytes.size());
      // Sent unreliably because the next tick brings newer input anyway.
      enet_peer_send(session_->server, kUnreliable, message.Packet(false));
    }
    // Sends at once instead of waiting for the next Service. A client's tick ends here; it does
    // not simulate.
    enet_host_flush(session_->host);
    return;
  }
  // The host's own input is stored beside the others, so TryGetInputForPlayer treats all players
  // alike.
  if (ProvideInput) session_->inputs[session_->local] = local;
  for (PlayerRef player : players_) {
    // Only players with no stored input are reported; one whose latest packet was lost still has
    // the earlier input.
    if (session_->inputs.contains(player)) continue;
    NetworkInput missing;
    for (INetworkRunnerCallbacks* callbacks : callbacks_) {
      callbacks->OnInputMissing(*this, player, missing);
    }
  }
  // Behaviours may spawn or despawn during the loop and so change the map, hence the copy. Objects
  // added now are first simulated in the next tick, and removed ones are caught by the null check.
  std::vector<Handle<NetworkObject>> simulated;
  for (auto& [id, handle] : session_->objects) simulated.push_back(handle);
  for (const Handle<NetworkObject>& handle : simulated) {
    NetworkObject* net = handle.Get();
    if (!net || !net->object().activeInHierarchy()) continue;
    for (NetworkBehaviour* behaviour : net->object().GetComponents<NetworkBehaviour>()) {
      if (behaviour->enabled()) behaviour->FixedUpdateNetwork();
    }
  }
  // FixedUpdateNetwork may have ended the session.
  if (!session_) return;
  Writer state(kState);
  state.Put(static_cast<std::int32_t>(tick_));
  // Gathered first because the count goes ahead of the entries and must match them exactly.
  std::vector<NetworkObject*> live;
  for (auto& [id, handle] : session_->objects) {
    if (NetworkObject* net = handle.Get()) live.push_back(net);
  }
  // The count has 16 bits, so of 70000 objects the first 65535 are sent; the loop below uses the
  // same cap.
  state.Put(static_cast<std::uint16_t>(std::min<std::size_t>(live.size(), 0xffff)));
  for (std::size_t i = 0; i < live.size() && i < 0xffff; ++i) {
    state.Put(live[i]->Id)
        .PutPose(live[i]->object().transform().position(),
                 live[i]->object().transform().rotation());
  }
  // Each tick sends every pose again, so a lost packet is made good by the next one.
  session_->Broadcast(state, false);
  enet_host_flush(session_->host);
}

NetworkObject* NetworkBehaviour::Object() const { return object().GetComponent<NetworkObject>(); }

NetworkRunner* NetworkBehaviour::Runner() const {
  NetworkObject* net = Object();
  // Null without a NetworkObject, before Make has set the runner and after Remove has cleared it;
  // IsSpawned relies on this.
  return net ? net->Runner : nullptr;
}

bool NetworkBehaviour::IsSpawned() const { return Runner() != nullptr; }

}  // namespace Engine::Net

namespace Engine {

void RegisterNetTypes() {
  TypeRegistry::Global().Register<Net::NetworkRunner>("NetworkRunner");
  TypeRegistry::Global().Register<Net::NetworkSceneManagerDefault>("NetworkSceneManagerDefault");
}

}  // namespace Engine
