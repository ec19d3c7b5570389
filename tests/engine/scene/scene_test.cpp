/*
 * Exercises the scene world: component hooks, deferred destruction, handles, lookups, update
 * order, events, routines, transforms and scene loading. Most tests build objects, call Step to
 * advance a frame, and compare what happened with an exact expected sequence. Recorder components
 * write their hooks to one shared journal, which is emptied before each SceneTest and often again
 * in mid-test so that a comparison covers a single frame. Many changes take effect only within
 * Step, so the place of each Step call is part of what is being tested.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/event.h"
#include "engine/scene/registered.h"
#include "engine/scene/scene.h"

namespace {

// Shared by every recorder in the file. A world torn down after a test may still write here, so
// SetUp empties it before the next body runs.
std::vector<std::string> journal;

/// Writes each hook it receives into the journal.
class Recorder : public Engine::Component {
 public:
  explicit Recorder(std::string label = "r") : label(std::move(label)) {}
  std::string label;

 protected:
  void OnCreate() override { journal.push_back(label + ".create"); }
  void OnEnable() override { journal.push_back(label + ".enable"); }
  void OnFirstFrame() override { journal.push_back(label + ".first"); }
  void OnUpdate(float) override { journal.push_back(label + ".update"); }
  void OnDisable() override { journal.push_back(label + ".disable"); }
  void OnDestroy() override {
    // The suffix tells an object destroyed by itself from one that goes down with its scene; the
    // loading test relies on the difference.
    journal.push_back(label + (IsSceneTeardown() ? ".teardown" : ".destroy"));
  }
};

/// Runs before ordinary components.
class Early : public Recorder {
 public:
  using Recorder::Recorder;
  static void Describe(Engine::Schema<Early>& schema) { schema.Priority(-10); }
};

/// Has no update of its own.
class Quiet : public Engine::Component {};

class Counted : public Engine::Component, public Engine::Registered<Counted> {};

/// Notes, as it is destroyed, which components its object still finds.
class Seeker : public Engine::Component {
 protected:
  void OnDestroy() override {
    journal.push_back(GetComponent<Seeker>() ? "self" : "no self");
    journal.push_back(GetComponent<Quiet>() ? "quiet" : "no quiet");
  }
};

/// Counts calls made later by name.
class Lock : public Engine::Component {
 public:
  int locks = 0;
  void DoLock() { ++locks; }
  static void Describe(Engine::Schema<Lock>& schema) { schema.Operation("Lock", &Lock::DoLock); }
};

class SceneTest : public testing::Test {
 protected:
  // Runs once, ahead of the suite's first test, so both types are registered before any test here
  // adds them or calls an operation by name.
  static void SetUpTestSuite() {
    Engine::TypeRegistry::Global().Register<Early>("Early");
    Engine::TypeRegistry::Global().Register<Lock>("Lock");
  }
  void SetUp() override { journal.clear(); }
  Engine::World world;
};

Recorder* AddRecorder(Engine::SceneObject* object, std::string label) {
  return object->AddComponent<Recorder>(std::move(label));
}

TEST_F(SceneTest, HooksRunInOrderAndFirstFramesPrecedeUpdates) {
  auto* a = world.CreateObject("a");
  AddRecorder(a, "a");
  a->AddComponent<Early>("e");
  // Adding a component to an active object runs create and enable at once, in order of addition;
  // priority plays no part until the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "e.create", "e.enable"}));
  journal.clear();
  world.Step(0.016f);
  // The declared priority puts Early first; then creation order.
  EXPECT_EQ(journal, (std::vector<std::string>{"e.first", "a.first", "e.update", "a.update"}));
}

TEST_F(SceneTest, InactiveObjectsWaitUntilActivated) {
  auto* parent = world.CreateObject("parent");
  parent->SetActive(false);
  auto* child = world.CreateObject("child", parent);
  AddRecorder(child, "c");
  // Neither adding the component nor a whole frame may run a hook while the parent is inactive;
  // create itself is put off until activation.
  world.Step(0.016f);
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable"}));
  parent->SetActive(false);
  EXPECT_EQ(journal.back(), "c.disable");
  // Only the parent was switched, so the child's own flag stays true while its state in the
  // hierarchy turns false.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(SceneTest, ObjectsMadeDuringFirstFramesGetTheirsBeforeAnyUpdate) {
  // Logs its own first frame before spawning, which fixes p.first ahead of s.create in the
  // expected journal.
  class Spawner : public Recorder {
   public:
    using Recorder::Recorder;

   protected:
    void OnFirstFrame() override {
      Recorder::OnFirstFrame();
      AddRecorder(world().CreateObject("spawned"), "s");
    }
  };
  world.CreateObject("x")->AddComponent<Spawner>("p");
  // Drops p.create and p.enable, written when the component was added.
  journal.clear();
  world.Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.first", "s.create", "s.enable", "s.first",
                                               "p.update", "s.update"}));
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndHandlesReadNull) {
  auto* object = world.CreateObject("doomed");
  Engine::Handle<Recorder> handle(AddRecorder(object, "d"));
  Engine::Handle<Engine::SceneObject> object_handle(object);
  object->Destroy();
  // Destroy only schedules the end: the handle still finds the component until the next Step has
  // finished.
  EXPECT_TRUE(handle);
  world.Step(0.016f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(object_handle);
  EXPECT_EQ(journal.back(), "d.destroy");

  auto* later = world.CreateObject("later");
  Engine::Handle<Engine::SceneObject> later_handle(later);
  // The delay outlasts one step but not two: 0.03 is short of 0.05, while 0.03 + 0.03 = 0.06 is
  // past it.
  later->Destroy(0.05f);
  world.Step(0.03f);
  EXPECT_TRUE(later_handle);
  world.Step(0.03f);
  EXPECT_FALSE(later_handle);
}

// A dead object's place, in the handles' table and in its pool, goes to the next one made: the old
// handles must not find the newcomer there.
TEST_F(SceneTest, HandlesToTheDeadStayNullWhenTheirPlaceIsTakenAgain) {
  std::vector<Engine::Handle<Recorder>> first;
  for (int i = 0; i < 300; ++i)
    first.emplace_back(AddRecorder(world.CreateObject("first"), "f" + std::to_string(i)));
  // Kills the even-numbered half, 150 of 300, leaving gaps between the living. The 150 newcomers
  // below match that number, so freed places can be filled again.
  for (int i = 0; i < 300; i += 2) first[i]->object().Destroy();
  world.Step(0.016f);
  std::vector<Engine::Handle<Recorder>> second;
  for (int i = 0; i < 150; ++i)
    second.emplace_back(AddRecorder(world.CreateObject("second"), "s" + std::to_string(i)));
  for (int i = 0; i < 300; ++i) {
    if (i % 2 == 0) {
      EXPECT_FALSE(first[i]) << i;
    } else {
      ASSERT_TRUE(first[i]) << i;
      // A survivor must still lead to its own component, so the label is compared as well as the
      // handle being non-null.
      EXPECT_EQ(first[i]->label, "f" + std::to_string(i));
    }
  }
  for (int i = 0; i < 150; ++i) {
    ASSERT_TRUE(second[i]) << i;
    EXPECT_EQ(second[i]->label, "s" + std::to_string(i));
    // Converting to a handle of the base type must keep pointing at the same component.
    const Engine::Handle<Engine::Component> widened = second[i];
    EXPECT_TRUE(widened == second[i].Get());
  }
  // An occupant of a reused place must be able to die in its turn and leave its handle null.
  second.front()->object().Destroy();
  world.Step(0.016f);
  EXPECT_FALSE(second.front());
}

// An object freed and made again and again takes the same place each time; once that place has
// counted out every generation it can tell apart, it must not come back to life for the first.
TEST(HandleTest, AHandleToTheDeadStaysNullThroughEveryReuseOfItsPlace) {
  struct Plain : Engine::Object {};
  auto* first = new Plain;
  const Engine::Handle<Plain> kept(first);
  delete first;
  // Going 16 past the last generation makes the loop cross the point where a place has used up its
  // generations, where a plain counter would wrap round and match the kept handle again.
  constexpr std::uint32_t kReuses = Engine::detail::Slot::kLastGeneration + 16;
  std::uint32_t came_back = 0;
  for (std::uint32_t i = 0; i < kReuses; ++i) {
    auto* again = new Plain;
    const Engine::Handle<Plain> fresh(again);
    // Two things are checked while the newcomer lives: the old handle stays null and the new
    // handle finds exactly the new object. Failures are counted and not reported one by one, as
    // the loop may run very many times.
    if (kept || fresh.Get() != again) ++came_back;
    delete again;
    if (fresh) ++came_back;
  }
  EXPECT_EQ(came_back, 0u);
}

TEST_F(SceneTest, ComponentLookupsFollowEveryAdditionAndRemoval) {
  auto* object = world.CreateObject("o");
  // A lookup that found nothing, then one that found a component, each asked again after the
  // components changed.
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  // The lookup just above found nothing, so a remembered miss would show here as a null answer.
  Recorder* recorder = AddRecorder(object, "r");
  EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
  EXPECT_EQ(object->GetComponent<Early>(), nullptr);
  auto* early = object->AddComponent<Early>("e");
  EXPECT_EQ(object->GetComponent<Early>(), early);
  // Early is also a Recorder, but the plain one was added first and so remains the answer.
  EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
  object->RemoveComponent(recorder);
  // Removal waits for the frame's end, so the component is still found until the Step below. After
  // it, the Early answers for its base type.
  EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
  world.Step(0.016f);
  EXPECT_EQ(object->GetComponent<Recorder>(), early);

  // A component being destroyed is gone for its own hook, while the siblings after it remain.
  auto* seeking = world.CreateObject("s");
  seeking->AddComponent<Seeker>();
  seeking->AddComponent<Quiet>();
  EXPECT_NE(seeking->GetComponent<Seeker>(), nullptr);
  EXPECT_NE(seeking->GetComponent<Quiet>(), nullptr);
  journal.clear();
  seeking->Destroy();
  world.Step(0.016f);
  ASSERT_GE(journal.size(), 2u);
  // Only the last two entries are compared, the ones Seeker writes while being destroyed. Its
  // sibling was added after it and is therefore still found.
  EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()),
            (std::vector<std::string>{"no self", "quiet"}));
}

TEST_F(SceneTest, ComponentsWithoutAnUpdateLeaveTheWalk) {
  for (int i = 0; i < 5; ++i) world.CreateObject("q")->AddComponent<Quiet>();
  AddRecorder(world.CreateObject("r"), "r");
  world.Step(0.016f);
  world.Step(0.016f);
  // Of six components only the recorder overrides the update, so the list shrinks from the five
  // Quiet ones and it to one.
  EXPECT_EQ(world.UpdateListSize(), 1u);
}

/// Leaves the walk after each update until woken.
class Sleeper : public Recorder {
 public:
  using Recorder::Recorder;
  bool awake = false;
  void Wake() {
    // Set before resuming: with the flag still false, the next update would pause the sleeper
    // again.
    awake = true;
    ResumeUpdates();
  }

 protected:
  void OnUpdate(float frame_time) override {
    Recorder::OnUpdate(frame_time);
    if (!awake) PauseUpdates();
  }
};

/// Wakes its sleepers in its update.
class Waker : public Recorder {
 public:
  using Recorder::Recorder;
  std::vector<Sleeper*> wakes;

 protected:
  void OnUpdate(float frame_time) override {
    Recorder::OnUpdate(frame_time);
    for (Sleeper* sleeper : wakes) sleeper->Wake();
    // Emptied so that each wake happens once; later updates of the waker leave the sleepers alone.
    wakes.clear();
  }
};

TEST_F(SceneTest, PausedUpdatesComeBackInTheirPlaceAlsoWhenWokenDuringTheWalk) {
  auto* before = world.CreateObject("before")->AddComponent<Sleeper>("b");
  auto* waker = world.CreateObject("waker")->AddComponent<Waker>("w");
  auto* after = world.CreateObject("after")->AddComponent<Sleeper>("a");
  // All three update in this first frame, after which both sleepers pause themselves. The second
  // frame then holds the waker alone.
  world.Step(0.016f);
  journal.clear();
  world.Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"w.update"}));
  EXPECT_EQ(world.UpdateListSize(), 1u);

  // Woken by an update between them: the one still to come runs this frame, the one already
  // passed from the next, and the walk neither repeats nor skips anyone.
  waker->wakes = {before, after};
  journal.clear();
  world.Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"w.update", "a.update"}));
  journal.clear();
  world.Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.update", "w.update", "a.update"}));

  // Asleep again and woken between frames.
  before->awake = after->awake = false;
  // Both sleepers still update in this frame and pause at its end of their own accord; only the
  // later one is then woken, which leaves two in the list.
  world.Step(0.016f);
  after->Wake();
  journal.clear();
  world.Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"w.update", "a.update"}));
  EXPECT_EQ(world.UpdateListSize(), 2u);
}

TEST_F(SceneTest, EventsToleratChangesDuringARaiseAndDropDeadOwners) {
  Engine::Event<int> event;
  std::vector<int> seen;
  // Declared ahead of the handlers because the first one captures it by reference and reads it at
  // raise time, when it holds the id assigned below.
  Engine::SubscriptionId second = 0;
  event.Subscribe([&](int v) {
    seen.push_back(v);
    event.Unsubscribe(second);
    event.Subscribe([&](int w) { seen.push_back(w * 100); });
  });
  second = event.Subscribe([&](int v) { seen.push_back(-v); });
  event.Raise(1);
  // Subscribers removed during a raise are not called, and those added during it wait for a later
  // one: neither -1 from the second handler nor 100 from the new one appears.
  EXPECT_EQ(seen, (std::vector<int>{1}));

  auto* owner = world.CreateObject("owner")->AddComponent<Quiet>();
  int owned_calls = 0;
  Engine::Event<> plain;
  plain.Subscribe(owner, [&] { ++owned_calls; });
  plain.Raise();
  // The owner dies at once, without a Step, so the next raise must already pass over its handler;
  // afterwards the subscription is no longer counted.
  owner->object().DestroyImmediate();
  plain.Raise();
  EXPECT_EQ(owned_calls, 1);
  EXPECT_EQ(plain.Count(), 0u);
}

TEST_F(SceneTest, RegistryKeepsCreationOrderAndSurvivesRemovalWhileWalked) {
  std::vector<Engine::SceneObject*> objects;
  for (int i = 0; i < 4; ++i) {
    objects.push_back(world.CreateObject("c" + std::to_string(i)));
    objects.back()->AddComponent<Counted>();
  }
  std::vector<std::string> names;
  for (Counted* counted : Counted::All()) {
    names.push_back(counted->object().name());
    // Removes c2 while the walk stands at c0. The entry still ahead must be skipped without losing
    // c3 behind it.
    if (names.size() == 1) objects[2]->DestroyImmediate();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"c0", "c1", "c3"}));
  EXPECT_EQ(Counted::Count(), 3u);

  // A prototype held for a template is built like an instance but never listed.
  auto holding = Engine::World::MakeHolding();
  holding->CreateObject("prototype")->AddComponent<Counted>();
  EXPECT_EQ(Counted::Count(), 3u);
  EXPECT_EQ(Counted::Snapshot().size(), 3u);
  // Count, Snapshot and the walk must agree, so the held prototype is looked for in all three.
  std::size_t walked = 0;
  for (Counted* counted : Counted::All()) walked += counted ? 1 : 0;
  EXPECT_EQ(walked, 3u);
}

// The parameters are references, and the routine's frame keeps only those, so the vector and the
// world must outlive the routine.
Engine::Routine Blink(std::vector<float>& marks, Engine::World& world) {
  co_await Engine::WaitSeconds{0.5f};
  marks.push_back(world.time());
  // Waiting for the next frame yields that frame's length in seconds, which is why 0.2 is the
  // second mark.
  float step = co_await Engine::NextFrame();
  marks.push_back(step);
}

Engine::Routine Outer(std::vector<float>& marks, Engine::World& world) {
  // Waits for the inner routine to run to its end, so -1 must come after both of its marks.
  co_await Blink(marks, world);
  marks.push_back(-1);
}

TEST_F(SceneTest, RoutinesCountRealSecondsNestAndEndWithTheirComponent) {
  auto* host = world.CreateObject("host")->AddComponent<Quiet>();
  std::vector<float> marks;
  host->StartRoutine(Outer(marks, world));
  for (int i = 0; i < 5; ++i) world.Step(0.2f);
  ASSERT_EQ(marks.size(), 3u);
  // Steps of 0.2 bring the clock to 0.2, 0.4 and 0.6; the half second is first covered at 0.6, so
  // that is the time recorded.
  EXPECT_NEAR(marks[0], 0.6f, 1e-5);
  EXPECT_NEAR(marks[1], 0.2f, 1e-5);
  EXPECT_EQ(marks[2], -1);

  std::vector<float> cut;
  host->StartRoutine(Outer(cut, world));
  // The host goes at the end of the first frame, 0.2 seconds into a wait of 0.5, so the routine
  // ends before its first mark.
  host->object().Destroy();
  for (int i = 0; i < 5; ++i) world.Step(0.2f);
  EXPECT_TRUE(cut.empty());
}

/// Waits, notes that it ran, then hands over to a routine of its own making on the same owner,
/// as a request's completion starts the next request.
Engine::Routine Relay(Engine::Component& owner, std::vector<int>& marks, int left) {
  co_await Engine::WaitSeconds{0.1f};
  marks.push_back(left);
  // The new routine waits before it marks anything, so this one can still write its closing mark
  // first. With left at 2 the order is 2, -2, then 1, -1, and finally 0 twice, as -0 is 0.
  if (left > 0) owner.StartRoutine(Relay(owner, marks, left - 1));
  marks.push_back(-left);
}

TEST_F(SceneTest, ARoutineMayStartAnotherOnItsOwnComponent) {
  auto* host = world.CreateObject("host")->AddComponent<Quiet>();
  std::vector<int> marks;
  host->StartRoutine(Relay(*host, marks, 2));
  // Each step of 0.11 outlasts a wait of 0.1, and six steps leave room to spare for the three
  // routines in the chain.
  for (int i = 0; i < 6; ++i) world.Step(0.11f);
  // Each routine finishes its own stretch before the next one runs; none resumes from inside.
  EXPECT_EQ(marks, (std::vector<int>{2, -2, 1, -1, 0, 0}));
}

TEST_F(SceneTest, DelayedCallsByName) {
  auto* lock = world.CreateObject("camera")->AddComponent<Lock>();
  // The name is the one Lock's Describe gives its operation. After 0.1 the call is still due;
  // after 0.21 it has run once and is no longer pending.
  lock->CallLater("Lock", 0.2f);
  EXPECT_TRUE(lock->IsCallPending("Lock"));
  world.Step(0.1f);
  EXPECT_EQ(lock->locks, 0);
  world.Step(0.11f);
  EXPECT_EQ(lock->locks, 1);
  EXPECT_FALSE(lock->IsCallPending("Lock"));
}

TEST_F(SceneTest, ReparentingKeepsWorldPoseAndPathsFindChildren) {
  auto* a = world.CreateObject("a");
  a->transform().SetLocalPosition({10, 0, 0});
  auto* b = world.CreateObject("b");
  b->transform().SetLocalPosition({3, 0, 0});
  auto* c = world.CreateObject("c", b);
  // By default the world place is kept: b stays at x = 3, so its local x under a parent at 10
  // becomes 3 - 10 = -7.
  b->SetParent(a);
  EXPECT_NEAR(b->transform().position().x, 3, 1e-5);
  EXPECT_NEAR(b->transform().localPosition().x, -7, 1e-5);
  EXPECT_EQ(world.Find("a/b/c"), c);
  EXPECT_EQ(a->FindChild("b/c"), c);
  EXPECT_EQ(c->Path(), "a/b/c");
}

TEST_F(SceneTest, EveryMoveOfAnAncestorReachesTheWorldPlaceAndVersionOfItsDescendants) {
  auto* a = world.CreateObject("a");
  auto* b = world.CreateObject("b", a);
  auto* c = world.CreateObject("c", b);
  b->transform().SetLocalPosition({0, 1, 0});
  EXPECT_NEAR(c->transform().position().y, 1, 1e-6f);
  // Two moves with no look in between, then a look only at the top: the second move finds the
  // subtree dirty already, and the leaf must still see both.
  unsigned seen = c->transform().version();
  a->transform().SetLocalPosition({5, 0, 0});
  a->transform().SetLocalPosition({7, 0, 0});
  // Reading the top cleans a alone. The version of c is asked for before its position, so the
  // version by itself must notice the moves above.
  EXPECT_NEAR(a->transform().position().x, 7, 1e-6f);
  EXPECT_NE(c->transform().version(), seen);
  EXPECT_NEAR(c->transform().position().x, 7, 1e-6f);
  seen = c->transform().version();
  b->transform().SetLocalPosition({0, 2, 0});
  EXPECT_NE(c->transform().version(), seen);
  EXPECT_NEAR(c->transform().position().y, 2, 1e-6f);
  seen = c->transform().version();
  EXPECT_EQ(c->transform().version(), seen) << "nothing moved";

  // Moving under another parent is a change even when the new line has changed less often.
  auto* d = world.CreateObject("d");
  // Passing false keeps the local pose in place of the world one, so c drops from x = 7 to the
  // origin, where d stands.
  c->SetParent(d, false);
  EXPECT_NE(c->transform().version(), seen);
  EXPECT_NEAR(c->transform().position().x, 0, 1e-6f);
  d->transform().SetLocalPosition({0, 0, 4});
  EXPECT_NEAR(c->transform().position().z, 4, 1e-6f);
}

TEST_F(SceneTest, AChildReadBetweenMovesSeesEachWhileItsUnreadSiblingsCatchUpWhenRead) {
  auto* a = world.CreateObject("a");
  auto* read = world.CreateObject("read", a);
  auto* unread = world.CreateObject("unread", a);
  auto* leaf = world.CreateObject("leaf", unread);
  for (float x : {1.0f, 2.0f, 3.0f}) {
    a->transform().SetLocalPosition({x, 0, 0});
    // Only this child is read inside the loop; the other branch stays dirty through all three
    // moves and must arrive directly at the last, x = 3.
    EXPECT_NEAR(read->transform().position().x, x, 1e-6f);
  }
  EXPECT_NEAR(leaf->transform().position().x, 3, 1e-6f);
  // Reading the leaf cleaned its whole line: the next moves above it must reach it again.
  a->transform().SetLocalPosition({9, 0, 0});
  EXPECT_NEAR(leaf->transform().position().x, 9, 1e-6f);
  unread->transform().SetLocalPosition({0, 1, 0});
  EXPECT_NEAR(leaf->transform().position().y, 1, 1e-6f);
  EXPECT_NEAR(read->transform().position().x, 9, 1e-6f);
}

TEST_F(SceneTest, AFollowedTransformCountsEveryMoveOfItsOwnOrOfAnAncestor) {
  auto* cart = world.CreateObject("cart");
  auto* load = world.CreateObject("load", cart);
  auto* walker = world.CreateObject("walker");
  load->transform().Follow();
  // Relocations is a static count shared by all transforms, so tests compare it with an earlier
  // reading and not with a fixed number.
  std::uint64_t seen = Engine::Transform::Relocations();
  walker->transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(Engine::Transform::Relocations(), seen) << "nobody follows the walker";

  struct Move {
    const char* what;
    std::function<void()> move;
  };
  const Move moves[] = {
      {"its parent's move",
       [&] {
         cart->transform().SetLocalPosition({4, 0, 0});
       }},
      {"its own move",
       [&] {
         load->transform().SetLocalPosition({0, 1, 0});
       }},
      {"another parent", [&] { load->SetParent(walker); }},
      {"its new parent's turn",
       [&] {
         walker->transform().SetLocalRotation({0, 0, 1, 0});
       }},
  };
  for (const Move& move : moves) {
    move.move();
    EXPECT_NE(Engine::Transform::Relocations(), seen) << move.what;
    // Taken afresh after each move, so that every case must raise the count by itself.
    seen = Engine::Transform::Relocations();
    // The cache takes the places again, which leaves them clean for the next move.
    load->transform().position();
  }
  EXPECT_EQ(Engine::Transform::Relocations(), seen) << "nothing moved";
}

/// Builds one named scene with a recorder per step.
class StepSource : public Engine::SceneSource {
 public:
  bool Exists(std::string_view name) const override { return name == "Town"; }
  // The return value is the progress made: steps 0, 1 and 2 give 1/3, 2/3 and 1, so the scene is
  // complete after three calls.
  float Build(Engine::Scene& scene, std::string_view, int step) override {
    AddRecorder(scene.CreateObject("part" + std::to_string(step)), "t" + std::to_string(step));
    return (step + 1) / 3.0f;
  }
};

TEST_F(SceneTest, ScenesLoadAtFrameEndInStepsWithHeldActivationAndKeptObjects) {
  StepSource source;
  world.SetSceneSource(&source);
  AddRecorder(world.CreateObject("old"), "old");
  auto* kept = world.CreateObject("kept");
  AddRecorder(kept, "k");
  kept->KeepOverLoads();
  world.Step(0.016f);
  EXPECT_FALSE(world.LoadScene("Nowhere"));

  auto load = world.LoadSceneAsync("Town");
  // Holds the built scene back. Five frames are more than its three steps need, yet progress rests
  // at 0.9 and no create hook of the new parts has run.
  load->allow_activation = false;
  journal.clear();
  for (int i = 0; i < 5; ++i) world.Step(0.016f);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->done);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "t0.create"), 0);
  load->allow_activation = true;
  // Cleared so that the hooks found below belong to the one frame in which the old scene leaves
  // and the new one starts.
  journal.clear();
  world.Step(0.016f);
  EXPECT_TRUE(load->done);
  EXPECT_EQ(world.scene().name(), "Town");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "old.teardown"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "t2.enable"), journal.end());
  // The kept object must survive the change of scene without its teardown hook, unlike the
  // recorder on the old one.
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "k.teardown"), journal.end());
  EXPECT_NE(world.Find("kept"), nullptr);
  EXPECT_NE(world.Find("part2"), nullptr);
  EXPECT_EQ(world.Find("part3"), nullptr) << "a held scene was built again while it waited";
}

}  // namespace
