/*
 * Plays a hand-built controller on a four-joint skeleton whose poses can be worked out on paper.
 * The fixture holds skeleton, clips and controller, and players made from it look clips up there
 * and report clip events into one shared list. A test sets parameters or calls Play, advances the
 * player with Update, then reads states, poses or joint matrices. Those reads describe the last
 * update, so a change has to be followed by another update, if only of zero seconds, before it
 * shows in the pose.
 */
#include "engine/animation/animator_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include <glm/glm.hpp>

namespace Engine {
namespace {

// Makes a channel of two keys, at 0 and at length, so halfway through the value lies midway
// between them. A rotation is written here as x, y, z, w, with w last, unlike the rest rotations
// in SetUp, which put w first.
AnimationChannel Line(int joint, AnimationChannel::Path path, float length, glm::vec4 from,
                      glm::vec4 to) {
  AnimationChannel channel;
  channel.joint = joint;
  channel.path = path;
  channel.times = {0, length};
  channel.values = {from, to};
  return channel;
}

/// A small figure: hips with a spine and a leg, a right hand on the spine; clips to walk (hips
/// move 1 m along x each second), idle, strike with the hand and fall.
class AnimatorPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto skeleton = std::make_shared<Skeleton>();
    // Each joint names its parent by index and parents come before their children. The rest
    // offsets add up along the chain: the hand rests at (0.5, 1, 0), half a metre out from the
    // spine, which is 1 m above the hips.
    skeleton->joints = {{"hips", -1, glm::mat4(1), {}},
                        {"spine", 0, glm::mat4(1), {{0, 1, 0}, {1, 0, 0, 0}, {1, 1, 1}}},
                        {"hand_r", 1, glm::mat4(1), {{0.5f, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}}},
                        {"leg", 0, glm::mat4(1), {{0, -1, 0}, {1, 0, 0, 0}, {1, 1, 1}}}};
    this->skeleton = skeleton;
    using Path = AnimationChannel::Path;
    // Sine and cosine of 45 degrees are both this number, so a quaternion with s on one axis and s
    // as w is a quarter turn about that axis.
    const float s = std::sqrt(0.5f);
    clips["idle"] = {"idle", 1, {Line(0, Path::Translation, 1, {0, 0, 0, 0}, {0, 0, 0, 0})}};
    clips["walk"] = {"walk", 1, {Line(0, Path::Translation, 1, {0, 0, 0, 0}, {1, 0, 0, 0})}};
    // The strike also turns the leg, about x, although its layer is masked to the spine. Without
    // that channel the mask test would have nothing to hold back.
    clips["attack"] = {"attack",
                       0.5f,
                       {Line(2, Path::Rotation, 0.5f, {0, 0, 0, 1}, {0, s, 0, s}),
                        Line(3, Path::Rotation, 0.5f, {0, 0, 0, 1}, {s, 0, 0, s})}};
    clips["death"] = {"death", 1, {Line(0, Path::Translation, 1, {0, 0, 0, 0}, {0, -1, 0, 0})}};

    auto controller = std::make_shared<AnimatorController>();
    // The order gives the indices: move 0, attack 1, death 2. The test of large controllers counts
    // on it when it expects death at 42 behind 40 others.
    controller->parameters = {{"move", AnimatorParameterType::Bool, false},
                              {"attack", AnimatorParameterType::Trigger, false},
                              {"death", AnimatorParameterType::Bool, false}};
    AnimatorLayer base;
    base.name = "Base";
    base.default_state = "Idle";
    base.states = {
        {"Idle", "idle", 1, true}, {"Walk", "walk", 1, true}, {"Death", "death", 1, false}};
    // After the conditions come the fade in seconds and the point of the clip at which to leave:
    // -1 does not wait for the clip, while 1 leaves once it has played through.
    base.transitions = {{"", "Death", {{"death", true}}, 0, -1},
                        {"Idle", "Walk", {{"move", true}}, 0.2f, -1},
                        {"Walk", "Idle", {{"move", false}}, 0.2f, -1}};
    AnimatorLayer upper;
    upper.name = "Upper";
    // Naming the spine takes in what hangs from it, so this layer moves joints 1 and 2 and leaves
    // the hips and the leg to the base layer.
    upper.mask = {"spine"};
    upper.default_state = "Empty";
    upper.states = {{"Empty", "", 1, true}, {"Attack", "attack", 1, false}};
    upper.transitions = {{"", "Attack", {{"attack", true}}, 0, -1}, {"Attack", "Empty", {}, 0, 1}};
    controller->layers = {base, upper};
    controller->events = {{"attack", "hit", 0.25f}, {"walk", "step", 0.5f}};
    this->controller = controller;
  }

  // Uses the controller and skeleton the fixture holds at the time of the call, so a test can swap
  // the controller first. Both lambdas point back into the fixture, which must outlive the player.
  // A std::map does not move its elements, so clip pointers handed out stay good when others are
  // inserted.
  AnimatorPlayer Make() {
    AnimatorPlayer animator(controller, skeleton,
                            [this](std::string_view name) -> const AnimationClip* {
                              auto found = clips.find(std::string(name));
                              return found == clips.end() ? nullptr : &found->second;
                            });
    animator.on_event = [this](std::string_view name) { events.emplace_back(name); };
    return animator;
  }

  // Advances in whole frames, so a span that is no multiple of the frame runs a little over. The
  // margin keeps a rounded sum just short of the end from adding a frame: 0.1 s is meant to be six
  // frames of 1/60.
  static void Step(AnimatorPlayer& animator, float seconds, float frame = 1.0f / 60) {
    for (float t = 0; t < seconds - 1e-6f; t += frame) animator.Update(frame);
  }

  std::shared_ptr<const Skeleton> skeleton;
  std::shared_ptr<const AnimatorController> controller;
  std::map<std::string, AnimationClip> clips;
  // Names in the order they were heard, from all players of Make together; a test that counts for
  // one player has to clear the list first.
  std::vector<std::string> events;
};

TEST_F(AnimatorPlayerTest, BoolsAndTriggersMoveBetweenStates) {
  AnimatorPlayer animator = Make();
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_TRUE(animator.IsInState("Empty", 1));

  animator.SetBool("move", true);
  // The update that sees the condition changes state at once: IsInState already names the target
  // while the fade of 0.2 s is still running.
  animator.Update(0.01f);
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_TRUE(animator.InTransition());
  Step(animator, 0.3f);
  EXPECT_FALSE(animator.InTransition());
  animator.SetBool("move", false);
  animator.Update(0.01f);
  EXPECT_TRUE(animator.IsInState("Idle"));

  animator.SetTrigger("attack");
  animator.Update(0.01f);
  EXPECT_TRUE(animator.IsInState("Attack", 1));
  EXPECT_FALSE(animator.GetBool("attack"));  // a trigger is spent by the transition it fires
  Step(animator, 0.6f);
  EXPECT_TRUE(animator.IsInState("Empty", 1));  // back when the clip has played out

  animator.SetBool("death", true);
  // The condition stays true through all these frames and the clip lasts 1 s. Entering the state
  // again each frame would keep the time near 0, and looping would wrap it.
  Step(animator, 2);
  EXPECT_TRUE(animator.IsInState("Death"));
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1);  // held at its end, not entered again
  EXPECT_FALSE(animator.HasParameter("fly"));
  animator.SetBool("fly", true);  // unknown names change nothing
  EXPECT_FALSE(animator.GetBool("fly"));
}

TEST_F(AnimatorPlayerTest, CrossfadesBlendTheTwoPoses) {
  AnimatorPlayer animator = Make();
  animator.SetBool("move", true);
  // Time in the update that fires a transition is not played into the new state: Walk stands at 0
  // afterwards, not at 0.5 s. The next 0.1 s is half the fade, which gives 0.5 * 0.1 m = 0.05 m.
  animator.Update(0.5f);  // Walk starts, fading in over 0.2 s
  animator.Update(0.1f);  // halfway: walk has the hips at 0.1 m, idle at 0
  EXPECT_NEAR(animator.CurrentPose()[0].translation.x, 0.05f, 1e-4f);
  // Walk is now at 0.1 + 0.2 = 0.3 s and the fade is over, so idle no longer pulls the hips back.
  animator.Update(0.2f);
  EXPECT_NEAR(animator.CurrentPose()[0].translation.x, 0.3f, 1e-4f);
}

// Figures of one template share what their players read of the controller; what each plays
// stays its own, and a controller or clip that differs gets a plan of its own.
TEST_F(AnimatorPlayerTest, PlayersOfAlikeControllersKeepTheirOwnPlaying) {
  AnimatorPlayer first = Make();
  // Equal in content but at another address, so the two players can be matched only by what their
  // controllers hold.
  controller = std::make_shared<const AnimatorController>(*controller);  // alike, not the same
  AnimatorPlayer second = Make();
  auto slower = std::make_shared<AnimatorController>(*controller);
  // State 1 of the base layer is Walk; at half speed, 0.5 s of updates plays 0.25 s of the clip.
  slower->layers[0].states[1].speed = 0.5f;
  AnimatorPlayer slow(slower, skeleton,
                      [this](std::string_view name) { return &clips[std::string(name)]; });
  // The same names, another walk: the hips go 1 m in 2 s.
  std::map<std::string, AnimationClip> longer = clips;
  // Length and last key are changed together, so the same metre is spread over 2 s. The controller
  // is the one the second player has, so only the clips tell the two apart.
  longer["walk"].length = 2;
  longer["walk"].channels[0].times = {0, 2};
  AnimatorPlayer long_walk(controller, skeleton,
                           [&longer](std::string_view name) { return &longer[std::string(name)]; });
  // The second player is left out on purpose: it gets the same updates as the others but has to
  // stay in Idle.
  std::vector<AnimatorPlayer*> walking = {&first, &slow, &long_walk};
  for (AnimatorPlayer* player : walking) player->SetBool("move", true);
  for (AnimatorPlayer* player : {&first, &second, &slow, &long_walk}) {
    player->Update(0.3f);  // the walk starts, fading in over 0.2 s
    // The update before only started the walk, so this one plays 0.5 s and outlasts the fade. The
    // hips reach 0.5 m in the plain walk, 0.5 * 0.5 = 0.25 m at half speed and 0.5 / 2 = 0.25 m in
    // the longer clip.
    player->Update(0.5f);
  }
  EXPECT_TRUE(first.IsInState("Walk"));
  EXPECT_TRUE(second.IsInState("Idle"));
  EXPECT_NEAR(first.CurrentPose()[0].translation.x, 0.5f, 1e-4f);
  EXPECT_NEAR(second.CurrentPose()[0].translation.x, 0, 1e-4f);
  EXPECT_NEAR(slow.CurrentPose()[0].translation.x, 0.25f, 1e-4f);
  EXPECT_NEAR(long_walk.CurrentPose()[0].translation.x, 0.25f, 1e-4f);
  second.SetLayerWeight(1, 0);
  first.SetTrigger("attack");
  first.Update(0.01f);
  EXPECT_TRUE(first.IsInState("Attack", 1));
  EXPECT_TRUE(second.IsInState("Empty", 1));
}

// Without a model, alike controllers share one plan as well; each player still plays its own.
TEST_F(AnimatorPlayerTest, PlayersWithoutASkeletonKeepTheirOwnPlaying) {
  // With neither skeleton nor clip lookup the state machine still takes parameters and triggers,
  // and GetSkeleton answers with a skeleton of no joints.
  AnimatorPlayer moving(controller, nullptr, {});
  AnimatorPlayer standing(std::make_shared<const AnimatorController>(*controller), nullptr, {});
  moving.SetBool("move", true);
  moving.SetTrigger("attack");
  moving.Update(0.1f);
  standing.Update(0.1f);
  EXPECT_TRUE(moving.IsInState("Walk"));
  EXPECT_TRUE(moving.IsInState("Attack", 1));
  EXPECT_TRUE(standing.IsInState("Idle"));
  EXPECT_TRUE(standing.IsInState("Empty", 1));
  EXPECT_FALSE(standing.GetBool("move"));
  EXPECT_TRUE(standing.GetSkeleton().joints.empty());
}

TEST_F(AnimatorPlayerTest, AMaskedLayerMovesOnlyTheBonesBelowItsMask) {
  AnimatorPlayer animator = Make();
  animator.SetBool("move", true);
  Step(animator, 0.5f);
  animator.SetTrigger("attack");
  // The first update enters Attack at time 0 and the second brings it to 0.49 s, just before its
  // end at 0.5 s, where the layer would leave for Empty. The hand has then turned about 88 of its
  // 90 degrees, hence the tolerance of 0.02.
  animator.Update(0.01f);
  animator.Update(0.49f);
  const SkeletonPose& pose = animator.CurrentPose();
  EXPECT_NEAR(pose[2].rotation.y, std::sqrt(0.5f), 0.02f);  // the hand strikes
  EXPECT_NEAR(pose[3].rotation.w, 1, 1e-6f);                // the leg is outside the mask
  // The walk has played for about 0.98 s, short of the 1 s at which the loop would bring the hips
  // back to 0.
  EXPECT_GT(pose[0].translation.x, 0.5f);                   // the hips still walk

  // Column 3 of a glm matrix is the translation. The strike turns the hand about its own origin,
  // so it keeps the spine's height of 1 m.
  glm::vec3 hand = glm::vec3(animator.BoneTransform("hand_r")[3]);
  EXPECT_NEAR(hand.y, 1, 1e-4f);
  EXPECT_EQ(animator.BoneTransform("nothing"), glm::mat4(1));

  animator.SetLayerWeight(1, 0);
  // An update of zero seconds takes up the new weight without moving any clip on.
  animator.Update(0);
  EXPECT_NEAR(animator.CurrentPose()[2].rotation.w, 1, 1e-6f);
}

TEST_F(AnimatorPlayerTest, ClipEventsFireOncePerPassAndFollowThePlayingSpeed) {
  AnimatorPlayer animator = Make();
  animator.SetTrigger("attack");
  Step(animator, 1);
  EXPECT_EQ(events, std::vector<std::string>{"hit"});

  struct Case {
    float speed;
    int steps;
  };
  // Walk lasts 1 s and passes its event once in each loop: 3 s gives three passes, at double speed
  // six, and at speed 0 the clip stands still. The frame that starts the walk is not played, but
  // the last event lies half a loop before the end, so the counts hold.
  for (Case c : {Case{1, 3}, Case{2, 6}, Case{0, 0}}) {
    AnimatorPlayer walker = Make();
    walker.SetBool("move", true);
    walker.SetSpeed(c.speed);
    events.clear();
    Step(walker, 3.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "step"), c.steps) << "speed " << c.speed;
  }
  EXPECT_FLOAT_EQ(animator.ClipLength("attack"), 0.5f);
  EXPECT_FLOAT_EQ(animator.ClipLength("swim"), 0);
}

TEST_F(AnimatorPlayerTest, PlayJumpsToAStateAtOnce) {
  AnimatorPlayer animator = Make();
  // Set before the jump, since with move false the next update would start the transition from
  // Walk back to Idle.
  animator.SetBool("move", true);
  animator.Play("Walk", 0, 0.5f);
  animator.Update(0);
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_FALSE(animator.InTransition());
  EXPECT_NEAR(animator.CurrentPose()[0].translation.x, 0.5f, 1e-4f);
  EXPECT_EQ(animator.LayerIndex("Upper"), 1);
  animator.Play("Nowhere");
  EXPECT_TRUE(animator.IsInState("Walk"));
}

TEST_F(AnimatorPlayerTest, ParametersSetByIndexDriveTheSameTransitions) {
  AnimatorPlayer animator = Make();
  const int move = animator.ParameterIndex("move");
  ASSERT_GE(move, 0);
  EXPECT_EQ(animator.ParameterIndex("fly"), -1);
  animator.SetBool(move, true);
  animator.Update(0.01f);
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_TRUE(animator.GetBool("move"));
  // ParameterIndex gives -1 for an unknown name, so its result can be passed on unchecked.
  animator.SetBool(-1, true);  // no parameter: nothing
  animator.SetBool(99, true);
  animator.SetBool(move, false);
  Step(animator, 0.3f);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// A controller with more layers and parameters than most plays as the small ones do, and a
// player copied or moved takes its playing along and then goes on by itself.
TEST_F(AnimatorPlayerTest, LargeControllersAndCopiedPlayersPlayAlike) {
  auto large = std::make_shared<AnimatorController>(*controller);
  std::vector<AnimatorParameter> parameters;
  parameters.reserve(40 + large->parameters.size());
  // True for multiples of 3, so spare39 starts true while spare37 and spare38 start false. The
  // spares go in front of the controller's own parameters and shift those by 40.
  for (int i = 0; i < 40; ++i)
    parameters.push_back({"spare" + std::to_string(i), AnimatorParameterType::Bool, i % 3 == 0});
  parameters.insert(parameters.end(), large->parameters.begin(), large->parameters.end());
  large->parameters = parameters;
  for (int i = 0; i < 3; ++i) {
    AnimatorLayer extra = large->layers[1];
    extra.name = "Extra" + std::to_string(i);
    // Replaces the attack trigger as the way into Attack: layers 2, 3 and 4 wait for spare37,
    // spare38 and spare39. Only layer 4 therefore strikes on the first update.
    extra.transitions[0].conditions = {{"spare" + std::to_string(37 + i), true}};
    large->layers.push_back(extra);
  }
  // Kept because Make reads the member, which is about to become the large controller; the loop
  // below runs both.
  const std::shared_ptr<const AnimatorController> small = controller;
  controller = large;
  AnimatorPlayer animator = Make();
  EXPECT_EQ(animator.LayerCount(), 5);
  EXPECT_EQ(animator.LayerIndex("Extra2"), 4);
  EXPECT_EQ(animator.ParameterIndex("death"), 42);
  EXPECT_TRUE(animator.GetBool("spare39"));
  EXPECT_FALSE(animator.GetBool("spare38"));
  animator.Update(0.01f);
  EXPECT_TRUE(animator.IsInState("Attack", 4)) << "set by default";
  EXPECT_TRUE(animator.IsInState("Empty", 3));
  animator.SetBool(animator.ParameterIndex("spare38"), true);
  animator.SetTrigger("attack");
  animator.Update(0.01f);
  EXPECT_TRUE(animator.IsInState("Attack", 3));
  EXPECT_TRUE(animator.IsInState("Attack", 1));
  EXPECT_FALSE(animator.GetBool("attack"));

  for (const auto& tested : {small, std::shared_ptr<const AnimatorController>(large)}) {
    SCOPED_TRACE(tested->layers.size());
    controller = tested;
    AnimatorPlayer player = Make();
    // Never copied or moved, but given the same calls and steps as the copy, so it shows where the
    // copy should be.
    AnimatorPlayer alone = Make();
    for (AnimatorPlayer* walker : {&player, &alone}) {
      walker->SetBool("move", true);
      Step(*walker, 0.5f);
    }
    // Taken in the middle of the walk. The original is then sent to Death, which must not reach
    // the copy.
    AnimatorPlayer copy = player;
    player.SetBool("move", false);
    player.SetBool("death", true);
    Step(player, 0.1f);
    Step(copy, 0.1f);
    Step(alone, 0.1f);
    EXPECT_TRUE(player.IsInState("Death"));
    EXPECT_TRUE(copy.IsInState("Walk"));
    EXPECT_FALSE(copy.GetBool("death"));
    AnimatorPlayer moved = std::move(copy);
    Step(moved, 0.1f);
    Step(alone, 0.1f);
    EXPECT_TRUE(moved.IsInState("Walk"));
    // Compared exactly, not within a tolerance: the same steps on the same state give the same
    // floats.
    EXPECT_EQ(moved.JointMatrices(), alone.JointMatrices());
    EXPECT_EQ(moved.NormalizedTime(), alone.NormalizedTime());
  }
}

// The pose is worked out when read; whatever is changed between an update and the read, the
// joints and the skinning matrices are those of the update, as read at once after it.
TEST_F(AnimatorPlayerTest, APoseReadLateIsThatOfTheLastUpdate) {
  using Change = std::function<void(AnimatorPlayer&)>;
  // The changes pile up: both players keep each one into the next round, so later rounds run with
  // a jump, a crossfade and a changed layer weight already in effect.
  const std::pair<const char*, Change> changes[] = {
      {"nothing", [](AnimatorPlayer&) {}},
      {"walking", [](AnimatorPlayer& a) { a.SetBool("move", true); }},
      {"a jump to a state", [](AnimatorPlayer& a) { a.Play("Death", 0, 0.5f); }},
      {"a crossfade", [](AnimatorPlayer& a) { a.CrossFade("Walk", 0.3f); }},
      {"a strike", [](AnimatorPlayer& a) { a.Play("Attack", 1, 0.4f); }},
      {"a layer's weight", [](AnimatorPlayer& a) { a.SetLayerWeight(1, 0.5f); }},
      {"a look",
       [](AnimatorPlayer& a) {
         a.SetLookAt({1, 2}, glm::vec3(9, 1, 2), 1, 90);
       }},
      {"the look let go", [](AnimatorPlayer& a) { a.ClearLookAt(); }},
  };
  AnimatorPlayer eager = Make();
  AnimatorPlayer late = Make();
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    eager.Update(0.07f);
    late.Update(0.07f);
    // Held as copies, so what the players work out later cannot alter the expected values.
    const std::vector<glm::mat4> joints = eager.JointMatrices();
    const std::vector<glm::mat4> palette = eager.Palette();
    change(eager);
    change(late);
    EXPECT_EQ(late.JointMatrices(), joints);
    EXPECT_EQ(late.Palette(), palette);
    EXPECT_EQ(glm::mat4(late.BoneTransform("hand_r")), joints[2]);
  }
  // Not read for many updates, the pose is that of the last one.
  for (int i = 0; i < 10; ++i) {
    eager.Update(0.05f);
    EXPECT_FALSE(eager.JointMatrices().empty());
  }
  // Nine of these ten updates are never read, yet the clips, fades and look have to advance as
  // they do for the player that is read each time.
  for (int i = 0; i < 10; ++i) late.Update(0.05f);
  EXPECT_EQ(late.JointMatrices(), eager.JointMatrices());
  EXPECT_EQ(late.Palette(), eager.Palette());
}

TEST_F(AnimatorPlayerTest, ALookTurnsTheChainTowardsAPointWithinItsLimit) {
  // The spine and the hand, both facing +z at rest, look at a point far off to the right (+x):
  // a quarter turn in all, half of it by the spine.
  auto facing = [](const AnimatorPlayer& animator, int joint) {
    const glm::mat4& m = animator.JointMatrices()[static_cast<std::size_t>(joint)];
    return glm::normalize(glm::mat3(m) * glm::vec3(0, 0, 1));
  };
  auto degrees = [](glm::vec3 a, glm::vec3 b) {
    // Rounding can bring the dot product of two unit vectors slightly above 1, where acos gives
    // NaN; the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
  };
  const glm::vec3 ahead(0, 0, 1), right(1, 0, 0);
  struct Case {
    float weight, limit;
    float hand_turn, spine_turn;
  };
  // The point asks for 90 degrees. A limit of 120 lets that through, a limit of 30 cuts it to 30,
  // and weight 0.5 halves it to 45; the spine takes half in each case.
  for (const Case& c : {Case{1, 120, 90, 45}, Case{1, 30, 30, 15}, Case{0.5f, 120, 45, 22.5f}}) {
    SCOPED_TRACE(testing::Message() << "weight " << c.weight << ", limit " << c.limit);
    AnimatorPlayer animator = Make();
    // At the spine's height, so the turn is purely about y, and so far away that the hand's half
    // metre changes the direction by only about 0.03 degrees.
    animator.SetLookAt({1, 2}, glm::vec3(1000, 1, 0), c.weight, c.limit);
    animator.Update(0.01f);
    EXPECT_NEAR(degrees(facing(animator, 2), ahead), c.hand_turn, 0.5f);
    EXPECT_NEAR(degrees(facing(animator, 1), ahead), c.spine_turn, 0.5f);
    // The angle from straight ahead is the same for a turn to either side; this one tells them
    // apart, as a turn to the left would give more than 90.
    EXPECT_NEAR(degrees(facing(animator, 2), right), 90 - c.hand_turn, 0.5f) << "to the right";
    EXPECT_NEAR(degrees(facing(animator, 3), ahead), 0, 1e-3f) << "the leg is not in the chain";
    // The hand stays on the turned spine: half a metre out along the spine's new right.
    const glm::vec3 hand = glm::vec3(animator.JointMatrices()[2][3]);
    EXPECT_NEAR(glm::distance(hand, glm::vec3(0, 1, 0)), 0.5f, 1e-4f);
    animator.ClearLookAt();
    animator.Update(0.01f);
    EXPECT_NEAR(degrees(facing(animator, 2), ahead), 0, 1e-3f) << "cleared, the clips hold it";
  }
  AnimatorPlayer animator = Make();
  animator.SetLookAt({}, glm::vec3(1000, 1, 0), 1, 90);
  animator.SetLookAt({7, -1}, glm::vec3(1000, 1, 0), 1, 90);  // joints that are not there
  animator.Update(0.01f);
  EXPECT_NEAR(degrees(facing(animator, 2), ahead), 0, 1e-3f);
}

}  // namespace
}  // namespace Engine
