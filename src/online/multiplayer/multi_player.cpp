/*
 * Links a session runner to the game's input and heroes. The spawner starts the session, spawns a
 * hero for each player who joins and fills an input record whenever the runner asks for one. On
 * the other side the controller reads that record in its network tick, limits the axes and turns
 * attack bits into button presses. The two share no state and meet only in NetworkInputData, so a
 * change to the record concerns both.
 */
#include "online/multiplayer/multi_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/platform/command_line.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

using Engine::Net::GameMode;
using Engine::Net::NetworkInput;
using Engine::Net::NetworkRunner;
using Engine::Net::PlayerRef;

void MultiPlayerBasicSpawner::Describe(Engine::Schema<MultiPlayerBasicSpawner>& schema) {
  schema.Field("networkRunner", &MultiPlayerBasicSpawner::networkRunner)
      .Field("playerPrefab", &MultiPlayerBasicSpawner::playerPrefab)
      .Field("session_name", &MultiPlayerBasicSpawner::session_name);
}

void MultiPlayerBasicSpawner::OnFirstFrame() { StartGame(GameMode::AutoHostOrClient); }

// Undoes the AddCallbacks of StartGame, since the runner was given a plain this and must not call
// a destroyed component.
void MultiPlayerBasicSpawner::OnDestroy() {
  if (NetworkRunner* runner = networkRunner.Get()) runner->RemoveCallbacks(this);
}

// ProvideInput and the callbacks are set before the runner starts, so that joins and input
// requests made during the start already reach this object.
void MultiPlayerBasicSpawner::StartGame(GameMode mode) {
  NetworkRunner* runner = networkRunner.Get();
  if (!runner) return;
  runner->ProvideInput = true;
  runner->AddCallbacks(this);
  Engine::Net::StartGameArgs args;
  args.mode = mode;
  args.session_name = session_name;
  args.scene = world().scene().name();
  args.scene_manager = object().AddComponent<Engine::Net::NetworkSceneManagerDefault>();
  args.scene_manager->scene = args.scene;
  runner->StartGame(args);
}

void MultiPlayerBasicSpawner::OnPlayerJoined(NetworkRunner& runner, PlayerRef player) {
  // Each hero starts at the same point, 2 units above the origin. glm takes the quaternion's w
  // first, so (1, 0, 0, 0) means no rotation.
  Engine::Net::NetworkObject* hero =
      runner.Spawn(playerPrefab, glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0), player);
  // A failed spawn is not listed, and OnPlayerLeft then finds nothing to remove for that player.
  if (hero) playerList[player] = Engine::Handle<Engine::Net::NetworkObject>(hero);
}

void MultiPlayerBasicSpawner::OnPlayerLeft(NetworkRunner& runner, PlayerRef player) {
  auto found = playerList.find(player);
  if (found == playerList.end()) return;
  runner.Despawn(found->second.Get());
  playerList.erase(found);
}

void MultiPlayerBasicSpawner::OnInput(NetworkRunner& /*runner*/, NetworkInput& input) {
  const Engine::Input& keys = world().input();
  NetworkInputData record;
  // The keys add up: W with S cancels to 0, and W with D gives (1, 0, 1), which is longer than 1.
  if (keys.GetKey(Engine::Key::W)) record.movementInput += glm::vec3(0, 0, 1);
  if (keys.GetKey(Engine::Key::S)) record.movementInput += glm::vec3(0, 0, -1);
  if (keys.GetKey(Engine::Key::A)) record.movementInput += glm::vec3(-1, 0, 0);
  if (keys.GetKey(Engine::Key::D)) record.movementInput += glm::vec3(1, 0, 0);
  record.buttons.Set(static_cast<int>(InputButtons::JUMP), keys.GetKey(Engine::Key::Space));
  // The controller moves the hero by this axis: Horizontal goes to x, Vertical to z, and y stays
  // 0.
  record.m_InputAxis = glm::vec3(Horizontal.GetValue(world()), 0, Vertical.GetValue(world()));
  record.MainAttack.Set(static_cast<int>(InputButtons::MainAttack),
                        keys.GetMouseButtonDown(Engine::MouseButton::Left));
  input.Set(record);
}

// NaN is tested first because std::clamp would hand it back unchanged. For example (NaN, 3, -0.5)
// becomes (0, 1, -0.5), and an infinity ends at 1 or -1.
glm::vec3 ClampInputAxis(const glm::vec3& axis) {
  glm::vec3 clamped;
  for (int i = 0; i < 3; ++i)
    clamped[i] = std::isnan(axis[i]) ? 0.0f : std::clamp(axis[i], -1.0f, 1.0f);
  return clamped;
}

void SimplePlayerController::Describe(Engine::Schema<SimplePlayerController>& schema) {
  schema.Field("moveSpeed", &SimplePlayerController::moveSpeed);
}

// Movement is found by interface, not by concrete type, and the first component that implements it
// wins. Without one the pointer stays null and the axes are ignored.
void SimplePlayerController::OnCreate() {
  for (Engine::Component* component : object().GetComponents<Engine::Component>()) {
    if (auto* move = dynamic_cast<Engine::Actors::ICharacterMove*>(component)) {
      mCharacterMove = move;
      break;
    }
  }
  input = Engine::Handle<Engine::Actors::ActorInput>(
      object().GetComponent<Engine::Actors::ActorInput>());
}

void SimplePlayerController::FixedUpdateNetwork() {
  // A tick without input changes nothing, ButtonsPrevious included, so the next record is compared
  // with the last one received.
  if (!GetInput(data)) return;
  // The record comes from another machine.
  if (mCharacterMove) mCharacterMove->SetInputAxis(ClampInputAxis(data.m_InputAxis));
  const Engine::Net::NetworkButtons pressed = data.MainAttack.GetPressed(ButtonsPrevious.Get());
  // Must follow GetPressed, or the buttons would be compared with themselves and no press would be
  // seen. With the attack bit at 0, 1, 1, 0, 1 over five ticks, the second and fifth count as
  // presses.
  ButtonsPrevious.Set(data.MainAttack);
  if (pressed.IsSet(static_cast<int>(InputButtons::MainAttack))) {
    if (Engine::Actors::ActorInput* actor = input.Get()) actor->SetButton("MainAttack", true);
  }
}

namespace AndroidStaticFunctions {

void RestartApplication() {
  Engine::Log::Info("Starting the game anew");
  Engine::RestartProcess();
  // Still here: the executable could not be started again, so this process ends as it would have.
  Engine::Log::Error("The game cannot start itself again");
  std::exit(0);
}

}  // namespace AndroidStaticFunctions
