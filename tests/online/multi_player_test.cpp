/*
 * Plays a whole multiplayer session inside one process, with a host world and a client world
 * stepped in turn over a loopback port. A runner that finds nobody on the port becomes the host,
 * and the next one joins it. The host's spawner keeps the heroes by player in playerList, so the
 * tests send input into the client's world and look at the client's hero in the host's world to
 * see what arrived. Two tests need no session: one touches a networked property on an object that
 * was not spawned, the other checks the clamping of input axes.
 */
#include "online/multiplayer/multi_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <random>
#include <thread>

#include "engine/actors/hero.h"
#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "online/register_online_types.h"

namespace {

/// Stands in for a character's movement: keeps the direction it was last asked for.
class RecordedMove : public Engine::Component, public Engine::Actors::ICharacterMove {
 public:
  static void Describe(Engine::Schema<RecordedMove>&) {}
  void SetInputAxis(const glm::vec3& axis) override { last = axis; }
  glm::vec3 InputAxisValue() const override { return last; }
  // Overwritten by each call, so a test sees the latest direction and no history; it stays zero
  // until the first call.
  glm::vec3 last{0};
};

/// One game of the trial: a world with a runner and the spawner, on a shared loopback port.
struct Peer {
  Engine::World world;
  Engine::Net::NetworkRunner* runner = nullptr;
  MultiPlayerBasicSpawner* spawner = nullptr;

  explicit Peer(int port, const char* hero = "hero") {
    Engine::SceneObject* object = world.CreateObject("Session");
    runner = object->AddComponent<Engine::Net::NetworkRunner>();
    runner->port = port;
    // Half a second is 15 frames of 1/30 s, so the 30 frames the tests give a lone peer leave it
    // time to give up and host.
    runner->connect_timeout = 0.5f;
    spawner = object->AddComponent<MultiPlayerBasicSpawner>();
    spawner->networkRunner = Engine::Handle<Engine::Net::NetworkRunner>(runner);
    spawner->playerPrefab.path = hero;
  }
  void Press(Engine::Key key, bool down) { world.input().Push(Engine::KeyEvent{key, down, false}); }
  // Counts every NetworkObject in the world, so it stands for the heroes as long as nothing else
  // in these worlds carries that component.
  std::vector<Engine::Net::NetworkObject*> Heroes() {
    return world.FindComponents<Engine::Net::NetworkObject>();
  }
};

class MultiPlayerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The engine's types are registered for the whole program; registering them again here would
    // give the colony's names (such as "Selectable") back to the engine for every later test.
    Vessaro::RegisterOnlineTypes();
    Engine::TypeRegistry::Global().Register<RecordedMove>("RecordedMove");
  }
  // Steps the peers in the order given, so what the first sends can be seen by the second in the
  // same round. The real pause after each round gives the loopback traffic time to arrive: 40
  // frames are about 1.3 s of game time but little more than 80 ms of real time.
  void Step(std::initializer_list<Peer*> peers, int frames) {
    for (int i = 0; i < frames; ++i) {
      for (Peer* peer : peers) {
        peer->world.input().BeginFrame();
        peer->world.Step(1.0f / 30);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  Engine::ContentDatabase content{VESSARO_TEST_DATA "/net"};
  // Lies between 29000 and 30999 and is drawn anew for each test, which makes a clash with another
  // run unlikely; the peers of one test must share it.
  int port = 29000 + static_cast<int>(std::random_device{}() % 2000);
};

TEST_F(MultiPlayerTest, TheFirstGameHostsTheSecondJoinsAndEachPlayerGetsAHero) {
  Peer host(port);
  Step({&host}, 30);  // nobody answers: it becomes the host
  ASSERT_TRUE(host.runner->IsServer());
  ASSERT_EQ(host.Heroes().size(), 1u);

  Peer client(port);
  Step({&host, &client}, 40);
  ASSERT_TRUE(client.runner->IsClient());
  EXPECT_EQ(client.runner->LocalPlayer().id, 1);
  EXPECT_EQ(host.spawner->playerList.size(), 2u);
  EXPECT_EQ(client.Heroes().size(), 2u) << "the client sees both heroes";

  // The client's keys reach its hero on the host; a click presses the attack once.
  Engine::Net::NetworkObject* theirs = host.spawner->playerList[client.runner->LocalPlayer()].Get();
  ASSERT_TRUE(theirs);
  client.Press(Engine::Key::W, true);
  Step({&host, &client}, 10);
  EXPECT_FLOAT_EQ(theirs->object().GetComponent<RecordedMove>()->last.z, 1);
  auto* actor = theirs->object().GetComponent<Engine::Actors::ActorInput>();
  EXPECT_FALSE(actor->GetButton("MainAttack"));
  // Step opens with BeginFrame, so the press is pushed and the client's world stepped by hand,
  // which shows the world the press in the frame it came in. The release follows in the next
  // frame.
  client.world.input().Push(Engine::MouseButtonEvent{Engine::MouseButton::Left, true, {}});
  client.world.Step(1.0f / 30);
  client.world.input().BeginFrame();
  client.world.input().Push(Engine::MouseButtonEvent{Engine::MouseButton::Left, false, {}});
  Step({&host, &client}, 10);
  // TakeButton uses the press up as it reports it, so the GetButton after ten more frames could be
  // true only if the client's state had pressed the button a second time.
  EXPECT_TRUE(actor->TakeButton("MainAttack"));
  Step({&host, &client}, 10);
  EXPECT_FALSE(actor->GetButton("MainAttack")) << "a held or repeated state is no new press";

  // Leaving takes the hero away on the host.
  client.runner->Shutdown();
  Step({&host}, 30);
  EXPECT_EQ(host.spawner->playerList.size(), 1u);
  EXPECT_EQ(host.Heroes().size(), 1u);
}

TEST_F(MultiPlayerTest, NetworkedStateCannotBeTouchedBeforeTheObjectIsSpawned) {
  Engine::World world;
  auto* hero = world.CreateObject("Hero")->AddComponent<SimplePlayerController>();
  Engine::Log::Capture log;
  // No runner is in this world, so the controller is not spawned: the write of 1 is dropped, the
  // read gives 0, and the access is logged as an error.
  hero->ButtonsPrevious.Set({1});
  EXPECT_EQ(hero->ButtonsPrevious.Get().bits, 0u);
  EXPECT_NE(
      log.Text().find("Error when accessing SimplePlayerController.ButtonsPrevious. Networked "
                      "properties can only be accessed when Spawned() has been called."),
      std::string::npos);
}

// Each axis is clamped by itself and not by the vector's length: (7, 0, -3) becomes (1, 0, -1),
// and values already within one pass unchanged. NaN needs a rule of its own, since every
// comparison with it is false and a plain clamp would let it through.
TEST(ClampInputAxis, APeersAxesAreNumbersWithinOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    glm::vec3 sent, taken;
  } cases[] = {
      {{0.5f, 0, -0.25f}, {0.5f, 0, -0.25f}},
      {{nan, nan, nan}, {0, 0, 0}},
      {{inf, 0, -inf}, {1, 0, -1}},
      {{7, 0, -3}, {1, 0, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(ClampInputAxis(c.sent), c.taken);
}

TEST_F(MultiPlayerTest, AJoinedPlayersKeysWalkTheBattleHeroAndItsClickStrikes) {
  Peer host(port, "battle_hero");
  Step({&host}, 30);
  ASSERT_TRUE(host.runner->IsServer());
  Peer client(port, "battle_hero");
  Step({&host, &client}, 40);
  ASSERT_TRUE(client.runner->IsClient());
  Engine::Net::NetworkObject* theirs = host.spawner->playerList[client.runner->LocalPlayer()].Get();
  ASSERT_TRUE(theirs);
  auto* hero = theirs->object().GetComponent<Engine::Actors::HeroController>();
  ASSERT_TRUE(hero);
  int strikes = 0;
  // The handler holds strikes by reference, and strikes is destroyed before the two peers, so this
  // hero must not strike during their teardown.
  hero->onStrike.Subscribe([&] { ++strikes; });

  const glm::vec3 from = theirs->object().transform().position();
  client.Press(Engine::Key::W, true);
  Step({&host, &client}, 20);
  EXPECT_GT(theirs->object().transform().position().z - from.z, 0.5f) << "the client's W walks it";
  client.Press(Engine::Key::W, false);
  client.world.input().Push(Engine::MouseButtonEvent{Engine::MouseButton::Left, true, {}});
  client.world.Step(1.0f / 30);
  client.world.input().BeginFrame();
  client.world.input().Push(Engine::MouseButtonEvent{Engine::MouseButton::Left, false, {}});
  Step({&host, &client}, 10);
  // Exactly one: a lost click would give 0, and a press counted again from a repeated state would
  // give more.
  EXPECT_EQ(strikes, 1) << "the client's click is one strike";
  client.runner->Shutdown();
  Step({&host}, 10);
}

}  // namespace
