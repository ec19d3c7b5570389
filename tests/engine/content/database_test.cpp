/*
 * Runs the content database over the fixture folder and over small folders written on the spot,
 * checking what templates, definitions and scenes become and what message a faulty file gives. The
 * test fixture supplies a world, a database and a cleared journal; prototypes come from Template,
 * live copies from Instantiate or a scene load, and the journal tells which creation hooks ran.
 * The mistake tests write one faulty file into a temporary folder, let CheckAll read everything
 * and compare the whole text of the error.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content_types.h"
#include "engine/content/clone.h"
#include "engine/content/database.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace {

namespace fs = std::filesystem;
using namespace ContentFixture;
using Engine::ContentDatabase;
using Engine::SceneObject;

const std::string kFixture = std::string(VESSARO_TEST_DATA) + "/content";

class ContentTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite, since the registry is global and outlives each
  // test's own database.
  static void SetUpTestSuite() { RegisterFixtureTypes(); }
  // The journal is shared by the whole process, so entries left by an earlier test would otherwise
  // be counted as this one's.
  void SetUp() override { Journal().clear(); }

  // Declared before the database, so the world is already the current one when prototypes are
  // made, and it is destroyed after the database.
  Engine::World world;
  ContentDatabase content{kFixture};
};

// Returns a reference, so there is no null to hand back, and googletest's ASSERT macros work only
// in functions returning void. The exception ends the test as a failure instead of letting it read
// through a null pointer.
template <typename T>
T& Get(SceneObject* object) {
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) throw std::runtime_error("missing component");
  return *component;
}

TEST_F(ContentTest, BeaconExtendsItsBaseAndStatesOnlyWhatDiffers) {
  SceneObject* beacon = content.Template("buildings/beacon");
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(beacon->name(), "beacon");
  EXPECT_EQ(beacon->tag(), "Building");
  EXPECT_EQ(beacon->layer(), 8);
  EXPECT_FALSE(beacon->activeSelf());  // a prototype never runs
  EXPECT_EQ(Get<Building>(beacon).hp, 100);
  EXPECT_EQ(Get<Building>(beacon).icon.path, "sprites/beacon.png");
  EXPECT_EQ(Get<Building>(beacon).upgrade.path, "buildings/beacon");
  // The template names itself as its upgrade, so the reference has to resolve to the prototype
  // already made, not to a second one.
  EXPECT_EQ(Get<Building>(beacon).upgrade.Get(), beacon);
  // Beacon starts at 4 in code, so 6 can only have come from content.
  EXPECT_FLOAT_EQ(Get<Beacon>(beacon).burn_hours, 6);

  SceneObject* flame = beacon->FindChild("Flame");
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(Get<Beacon>(beacon).flame.Get(), flame);
  EXPECT_FALSE(flame->activeSelf());
  EXPECT_EQ(flame->transform().localPosition(), glm::vec3(0, 4, 0));
  EXPECT_FLOAT_EQ(Get<Fire>(flame).heat, 3);
  // Inherited children come first, in the base's order.
  ASSERT_EQ(beacon->ChildCount(), 2u);
  EXPECT_EQ(beacon->Child(0)->name(), "Door");
  EXPECT_TRUE(Journal().empty());
  // The prototypes' world never takes the place of the running one.
  EXPECT_EQ(Engine::World::Current(), &world);
}

TEST_F(ContentTest, ExtendsChainsMergeFieldsAndInheritedChildren) {
  SceneObject* tall = content.Template("buildings/tall_beacon");
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(tall->name(), "TallBeacon");
  EXPECT_EQ(tall->transform().localScale(), glm::vec3(1, 2, 1));
  // Only hp changed: the icon stays the grandparent's.
  EXPECT_EQ(Get<Building>(tall).hp, 150);
  EXPECT_EQ(Get<Building>(tall).icon.path, "sprites/beacon.png");
  SceneObject* flame = tall->FindChild("Flame");
  // The flame stands at height 4 in the beacon and at 8 here, while its heat of 3 and its inactive
  // state carry over. An inherited child is merged field by field, not replaced.
  EXPECT_EQ(flame->transform().localPosition(), glm::vec3(0, 8, 0));
  EXPECT_FALSE(flame->activeSelf());
  EXPECT_FLOAT_EQ(Get<Fire>(flame).heat, 3);
  EXPECT_EQ(tall->FindChild("Door")->transform().localPosition(), glm::vec3(0, 0, 1));
  EXPECT_EQ(Get<Recorder>(tall->FindChild("Door")).label, "door");
  // Naming an inherited component without fields keeps it as it was.
  EXPECT_FLOAT_EQ(Get<Beacon>(tall).burn_hours, 6);
  EXPECT_EQ(Get<Beacon>(tall).flame.Get(), flame);
  // Each template is realised once.
  EXPECT_EQ(content.Template("buildings/tall_beacon"), tall);
}

// Asking for base, beacon and tall_beacon in turn fixes the order of building. The test before
// this one asks for the last of them first, so the two reach the same values by different ways.
TEST_F(ContentTest, ATemplateBuiltAfterItsBasesAreBuiltReadsThemAgainWhole) {
  // Built bases keep only their prototypes, so the later one reads their files afresh.
  ASSERT_NE(content.Template("buildings/base"), nullptr);
  ASSERT_NE(content.Template("buildings/beacon"), nullptr);
  SceneObject* tall = content.Template("buildings/tall_beacon");
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(Get<Building>(tall).hp, 150);
  EXPECT_EQ(Get<Building>(tall).icon.path, "sprites/beacon.png");
  EXPECT_FLOAT_EQ(Get<Fire>(tall->FindChild("Flame")).heat, 3);
  EXPECT_EQ(Get<Recorder>(tall->FindChild("Door")).label, "door");
  // Building on top of the beacon must not add children to the beacon's own prototype.
  EXPECT_EQ(content.Template("buildings/beacon")->ChildCount(), 2u);
}

TEST_F(ContentTest, InstancesPointAtTheirOwnCopiesAndWakeOnceComplete) {
  SceneObject* prototype = content.Template("units/worker");
  // The quaternion constructor of glm takes w first, so (1, 0, 0, 0) means no rotation.
  SceneObject* worker =
      content.Instantiate("units/worker", world.scene(), glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(worker, nullptr);
  // The template's home is its own root. A handle to something inside the copied tree must be
  // turned to the copy; if it were copied as it stands, the worker's home would be the prototype.
  EXPECT_EQ(Get<Worker>(worker).home.Get(), worker);
  EXPECT_EQ(Get<Worker>(prototype).home.Get(), prototype);
  EXPECT_EQ(worker->transform().position(), glm::vec3(5, 0, 0));
  EXPECT_TRUE(worker->activeInHierarchy());
  // One sorted batch: the early child before the root.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"hands.create", "worker.create"}));

  // Cleared between stages, so that each expectation lists only what the latest calls woke.
  Journal().clear();
  // This form takes a parent object in place of a scene, and the new root becomes its child.
  SceneObject* beacon = content.Instantiate("buildings/beacon", *worker);
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(beacon->parent(), worker);
  SceneObject* flame = beacon->FindChild("Flame");
  EXPECT_EQ(Get<Beacon>(beacon).flame.Get(), flame);
  EXPECT_NE(flame, content.Template("buildings/beacon")->FindChild("Flame"));
  EXPECT_TRUE(Journal().empty());  // the flame is inactive, as authored
  // Creation hooks wait while their object is inactive, so the first activation is what adds the
  // entry.
  flame->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"fire.create"}));

  Journal().clear();
  SceneObject* sleeper = content.Instantiate("units/sleeper", world.scene());
  EXPECT_FALSE(sleeper->activeSelf());
  // A sprite path may end in # and a frame number: file() gives the part before it and frame() the
  // number, here 2. A path without one gives -1, as the beacon's does.
  EXPECT_EQ(Get<Building>(sleeper).icon.file(), "sprites/beacon.png");
  EXPECT_EQ(Get<Building>(sleeper).icon.frame(), 2);
  EXPECT_EQ(Get<Building>(beacon).icon.frame(), -1);
  EXPECT_TRUE(Journal().empty());
  // An unknown name gives null, whereas a template that exists but is faulty throws, as
  // AFailedTemplateLeavesNothingBehindAndFailsAgain expects.
  EXPECT_EQ(content.Instantiate("units/nobody", world.scene()), nullptr);
}

TEST_F(ContentTest, ChangesToATemplateReachLaterInstancesOnly) {
  SceneObject* before = content.Instantiate("units/worker", world.scene());
  // Changes the prototype in memory, not the file. Instances are copied from that prototype when
  // they are made, so the earlier worker keeps 1.5 and the later one gets 4.
  Get<Worker>(content.Template("units/worker")).worker_work_speed = 4;
  SceneObject* after = content.Instantiate("units/worker", world.scene());
  EXPECT_FLOAT_EQ(Get<Worker>(before).worker_work_speed, 1.5f);
  EXPECT_FLOAT_EQ(Get<Worker>(after).worker_work_speed, 4);
}

TEST_F(ContentTest, CloningALiveObjectKeepsOutsideReferencesAndCopiesActivity) {
  SceneObject* outside = world.CreateObject("Outside");
  SceneObject* original = world.CreateObject("Original");
  auto* beacon = original->AddComponent<Beacon>();
  SceneObject* inner = world.scene().CreateObject("Inner", original);
  // One reference leads out of the cloned tree and one leads into it. The first must stay on the
  // same object, and the second must move to the copy's own Fire.
  beacon->flame = outside;
  beacon->fire = inner->AddComponent<Fire>();
  beacon->SetEnabled(false);
  inner->SetActive(false);

  SceneObject* copy = Engine::CloneObject(*original, world.scene());
  EXPECT_EQ(Get<Beacon>(copy).flame.Get(), outside);
  EXPECT_EQ(Get<Beacon>(copy).fire.Get(), copy->FindChild("Inner")->GetComponent<Fire>());
  EXPECT_FALSE(Get<Beacon>(copy).enabled());
  EXPECT_FALSE(copy->FindChild("Inner")->activeSelf());
  // Only the child was switched off, so activity has to be carried over object by object.
  EXPECT_TRUE(copy->activeSelf());
}

TEST_F(ContentTest, DefinitionsLoadOnceSortedByPathAndReferEachOther) {
  // The untyped form gathers definitions of every type, subfolders included. Sorting by path puts
  // cities before items, and plank before wood.
  std::vector<Engine::Asset*> all = content.LoadFolder("Data_en");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->path(), "Data_en/cities/acre");
  EXPECT_EQ(all[1]->path(), "Data_en/items/plank");
  EXPECT_EQ(all[2]->path(), "Data_en/items/wood");

  // The typed form leaves out acre, which is CityData, so two of the three remain and keep their
  // order.
  std::vector<ItemData*> items = content.LoadFolder<ItemData>("Data_en");
  ASSERT_EQ(items.size(), 2u);
  ItemData* plank = items[0];
  ItemData* wood = items[1];
  EXPECT_EQ(plank->name, "Planks");  // authored
  EXPECT_EQ(wood->name, "wood");     // from the file
  EXPECT_FLOAT_EQ(wood->price, 2.5f);
  // The two items name each other as next, so one of them has to be referred to before its file
  // has been read. Both pointers must still end at the single shared object for each path.
  EXPECT_EQ(wood->next, plank);
  EXPECT_EQ(plank->next, wood);
  // Each finishes once, after both of the ring were read.
  EXPECT_EQ(wood->times_loaded, 1);
  EXPECT_EQ(plank->times_loaded, 1);
  // OnLoaded copies the neighbour's title. Had it run as soon as its own file was read, one of
  // these two titles would still have been empty.
  EXPECT_EQ(wood->next_title_when_loaded, "Plank");
  EXPECT_EQ(plank->next_title_when_loaded, "Wood");
  ASSERT_EQ(plank->costs.size(), 1u);
  EXPECT_EQ(plank->costs[0].item, wood);
  EXPECT_EQ(plank->costs[0].quantity, 2);
  auto* acre = content.Load<CityData>("Data_en/cities/acre");
  ASSERT_NE(acre, nullptr);
  EXPECT_EQ(acre->trade, (std::vector<ItemData*>{wood, plank}));
  EXPECT_EQ(acre->type, 3);

  // Identity holds over scene loads and later loads.
  Engine::Handle<Engine::Asset> kept(wood);
  world.SetSceneSource(&content);
  world.LoadScene("Town");
  world.Step(0.016f);
  // Compares pointers, not contents: reading the files a second time would give equal items at new
  // addresses, and pointers held elsewhere would no longer match them.
  EXPECT_EQ(content.LoadFolder<ItemData>("Data_en/items"), items);
  EXPECT_EQ(kept.Get(), wood);
  // A missing definition gives null, and a folder path that climbs out of the content root gives
  // an empty list; neither throws.
  EXPECT_EQ(content.LoadAsset("Data_en/items/stone"), nullptr);
  EXPECT_TRUE(content.LoadFolder("../outside").empty());
}

TEST_F(ContentTest, CallListsCallOperationsWithArgumentsOnTheirOwnersTree) {
  SceneObject* panel = content.Instantiate("ui/panel", world.scene());
  SceneObject* other = content.Instantiate("ui/panel", world.scene());
  // Each press adds the authored argument of 3, so two presses leave 6 and the third one below
  // leaves 9.
  Get<Button>(panel->FindChild("Add")).Press();
  Get<Button>(panel->FindChild("Add")).Press();
  EXPECT_EQ(Get<Counter>(panel).count, 6);
  // Both panels come from one template, so a call bound to the prototype or to the wrong copy
  // would show up in this counter.
  EXPECT_EQ(Get<Counter>(other).count, 0);
  EXPECT_EQ(Get<Button>(panel->FindChild("Add")).resets, 2);
  // Bound by name on the derived class: its own Say hides the base's.
  EXPECT_EQ(Get<Counter>(panel->FindChild("Label")).said, "added!");

  // A target that has gone is skipped, not fatal.
  Engine::Log::Capture capture;
  panel->FindChild("Label")->DestroyImmediate();
  // The call to the label has lost its target, yet the others in the same list still run: the
  // count goes from 6 to 9 and the resets from 2 to 3. The log names the path as it was authored.
  Get<Button>(panel->FindChild("Add")).Press();
  EXPECT_EQ(Get<Counter>(panel).count, 9);
  EXPECT_EQ(Get<Button>(panel->FindChild("Add")).resets, 3);
  EXPECT_TRUE(capture.Contains("../Label"));
}

TEST_F(ContentTest, AWholeSceneWaitingToBeLetInIsBuiltOnce) {
  world.SetSceneSource(&content);
  auto load = world.LoadSceneAsync("Town");
  // While activation is withheld, progress stops at 0.9 and done stays false; the last tenth
  // stands for letting the scene in.
  load->allow_activation = false;
  // The loading screen holds the scene back for a while after it is whole.
  for (int frame = 0; frame < 60; ++frame) world.Step(0.016f);
  EXPECT_FALSE(load->done);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  load->allow_activation = true;
  // A single step is enough here, as the objects were built during the wait.
  world.Step(0.016f);
  ASSERT_TRUE(load->done);
  EXPECT_EQ(world.scene().Roots().size(), 12u) << "one copy of each object";
  // Counting, not just searching, matters: a second copy of the scene would add a second entry.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "square.create"), 1);
}

TEST_F(ContentTest, ScenesBuildInStepsAndWakeOnlyWhenActivated) {
  world.SetSceneSource(&content);
  EXPECT_TRUE(world.SceneExists("Town"));
  // A name that uses .. to step through folders is not accepted as a scene.
  EXPECT_FALSE(world.SceneExists("../content/scenes/Town"));
  auto load = world.LoadSceneAsync("Town");
  std::vector<float> progress;
  // The limit of 30 frames keeps a load that never finishes from hanging the test; the assertion
  // after the loop then reports it.
  for (int frame = 0; frame < 30 && !load->done; ++frame) {
    world.Step(0.016f);
    progress.push_back(load->progress);
    if (!load->done) {
      // Objects are being built during these frames, but no creation hook may run before the whole
      // scene is let in.
      EXPECT_TRUE(Journal().empty());
    }
  }
  ASSERT_TRUE(load->done);
  // One value is noted per frame, so four or more prove that the work was spread out. The sorted
  // check accepts equal neighbours: progress may stand still but not fall.
  EXPECT_GE(progress.size(), 4u);  // the loading screen sees it move
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  Engine::Scene& town = world.scene();
  EXPECT_EQ(town.name(), "Town");
  ASSERT_EQ(town.Roots().size(), 12u);
  SceneObject* beacon = town.Find("Beacon1");
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(beacon->transform().position(), glm::vec3(10, 0, 0));
  // The beacon template has 6 burn hours and 100 hp. The scene changes the first, and the second
  // must come through untouched.
  EXPECT_FLOAT_EQ(Get<Beacon>(beacon).burn_hours, 2);
  EXPECT_EQ(Get<Building>(beacon).hp, 100);
  EXPECT_EQ(Get<Beacon>(beacon).flame.Get(), beacon->FindChild("Flame"));
  SceneObject* worker = town.Find("worker");
  ASSERT_NE(worker, nullptr);
  // In the worker template home is the worker itself; here it leads to another root of the scene,
  // so the reference can only be settled once both exist.
  EXPECT_EQ(Get<Worker>(worker).home.Get(), town.Find("Square"));
  EXPECT_FALSE(town.Find("Hidden")->activeSelf());
  // An inactive object is part of the scene and can be found by name, but its hook has not run.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "hidden.create"), 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "square.create"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "stall2.create"), 1);
}

// A loading screen holds the built scene back for a while; it must come out once, not once per
// frame it waited.
TEST_F(ContentTest, AHeldSceneIsBuiltOnceHoweverLongItWaits) {
  world.SetSceneSource(&content);
  auto load = world.LoadSceneAsync("Town");
  load->allow_activation = false;
  // Sixty steps of 0.016 s make nearly a second of waiting, far longer than the load itself needs.
  for (int frame = 0; frame < 60; ++frame) world.Step(0.016f);
  EXPECT_FALSE(load->done);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  load->allow_activation = true;
  world.Step(0.016f);
  ASSERT_TRUE(load->done);
  EXPECT_EQ(world.scene().Roots().size(), 12u);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "square.create"), 1);
}

TEST_F(ContentTest, DescribedBasesAwayFromTheDerivedAddressStillReadAndCopy) {
  // Reads fields without a template file, so the context is filled by hand: the database to look
  // things up in and the object from which relative paths such as a single dot start.
  Engine::LoadContext context;
  context.database = &content;
  auto* object = world.CreateObject("Padded");
  auto* padded = object->AddComponent<PaddedBeacon>();
  context.object = object;
  const auto& type = *Engine::TypeRegistry::Global().Find<PaddedBeacon>();
  // Padding comes first in PaddedBeacon, so its Beacon part begins at a higher address. A field of
  // Beacon written relative to the derived address would miss its place; burn_hours and the
  // untouched padding below would show that.
  Engine::ReadFields(type, type.Cast(padded),
                     Engine::ParseContent("{burn_hours: 7, extra: 2, flame: .}", "p.yaml"), context,
                     type.name());
  // Steps put off during reading run here, which is why the flame reference is checked only
  // afterwards.
  context.RunDeferred();
  EXPECT_FLOAT_EQ(padded->burn_hours, 7);
  EXPECT_EQ(padded->extra, 2);
  EXPECT_EQ(padded->flame.Get(), object);
  EXPECT_DOUBLE_EQ(padded->padding[0], 1);

  // Copying has to find the Beacon part in the same way, and the flame, which points at the object
  // itself, must lead to the copy.
  SceneObject* copy = Engine::CloneObject(*object, world.scene());
  EXPECT_FLOAT_EQ(Get<PaddedBeacon>(copy).burn_hours, 7);
  EXPECT_EQ(Get<PaddedBeacon>(copy).flame.Get(), copy);
}

TEST(ContentContext, StepsDeferredByADeferredStepRunInOrderAfterIt) {
  // The steps are small enough to be kept inside the list's own storage, which the steps they
  // defer make it move: a step must not be running from there (the sanitizer build tells).
  struct Run {
    // The context and the results share one struct, so a step captures a single reference and its
    // numbers and stays small.
    Engine::LoadContext context;
    std::vector<int> ran;
  } run;
  for (int i = 0; i < 3; ++i) {
    run.context.Defer([&run, i] {
      // These forty steps join the queue behind the outer steps still waiting. That is why 0, 100
      // and 200 are noted before 1 and 2, although each outer step notes its own number last.
      for (int j = 1; j <= 40; ++j)
        run.context.Defer([&run, i, j] { run.ran.push_back(i * 100 + j); });
      run.ran.push_back(i * 100);
    });
  }
  run.context.RunDeferred();
  // Three outer steps and forty from each of them make 123.
  ASSERT_EQ(run.ran.size(), 3u + 3u * 40u);
  EXPECT_EQ((std::vector<int>(run.ran.begin(), run.ran.begin() + 5)),
            (std::vector<int>{0, 100, 200, 1, 2}));
  // The last step in the queue has i = 2 and j = 40, hence 2 * 100 + 40.
  EXPECT_EQ(run.ran.back(), 240);
  bool later_ran_at_once = false;
  run.context.Defer([&] { later_ran_at_once = true; });
  EXPECT_TRUE(later_ran_at_once) << "once complete, a step runs when it is deferred";
}

TEST(ContentCodecs, RotationsTurnAboutZThenXThenY) {
  struct Case {
    const char* text;
    glm::vec3 turned;  // what becomes of the given direction
    glm::vec3 direction;
  };
  // Three numbers are degrees about x, y and z; four are a quaternion. In the row [90, 90, 0] the
  // direction (0, 1, 0) first turns about x to (0, 0, 1) and then about y to (1, 0, 0). With the
  // order swapped it would end at (0, 0, 1), so this row tells the two apart.
  const Case cases[] = {
      {"[0, 90, 0]", {1, 0, 0}, {0, 0, 1}},
      {"[90, 0, 0]", {0, -1, 0}, {0, 0, 1}},
      {"[90, 90, 0]", {1, 0, 0}, {0, 1, 0}},
      {"[0, 0, 90]", {0, 1, 0}, {1, 0, 0}},
      {"[0, 0.70710678, 0, 0.70710678]", {1, 0, 0}, {0, 0, 1}},
      {"[0, 0, 0, 2]", {0, 0, 1}, {0, 0, 1}},
  };
  Engine::LoadContext context;
  for (const Case& c : cases) {
    glm::quat rotation{};
    Engine::FieldCodec<glm::quat>::Read(Engine::ParseContent(c.text, "r.yaml"), rotation, context);
    // Comparing where a direction ends up avoids comparing quaternions, where q and -q differ in
    // every number but are the same rotation.
    glm::vec3 turned = rotation * c.direction;
    EXPECT_NEAR(glm::length(turned - c.turned), 0, 1e-5f) << c.text;
  }
}

TEST_F(ContentTest, CheckAllGoesThroughEverything) {
  ContentDatabase::CheckReport report = content.CheckAll();
  // These totals mirror the fixture folder: adding a definition, template or scene there means
  // raising the number here.
  EXPECT_EQ(report.definitions, 3);
  EXPECT_EQ(report.templates, 7);
  EXPECT_EQ(report.scenes, 1);
  EXPECT_TRUE(Journal().empty());  // no game code ran while checking
}

// ---------------------------------------------------------------------------------------------
// Mistakes: each names the file, the line and the thing.

/// A content folder written for one case, named "content" as the game's is.
class ScratchContent {
 public:
  ScratchContent() {
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for folders made within one program.
    root_ = fs::temp_directory_path() /
            ("content_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    // An earlier process with the same id may have left its folder behind, and its files would be
    // checked along with the new ones.
    fs::remove_all(root_);
    fs::create_directories(root_ / "content");
  }
  ~ScratchContent() { fs::remove_all(root_); }
  void Write(const std::string& relative, const std::string& text) {
    fs::path path = root_ / "content" / relative;
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before a database opens the file.
    std::ofstream(path) << text;
  }
  // The last part of this path matters, since the expected messages begin with it.
  std::string folder() const { return (root_ / "content").string(); }

 private:
  static inline int counter_ = 0;
  fs::path root_;
};

// One faulty file: its place below the content folder, its text, and the complete message that
// must come out.
struct Mistake {
  const char* file;
  const char* text;
  const char* expected;
};

// A correct template for the first mistake to extend, so that the misspelt field is the only thing
// wrong there.
const char* const kFire = "components:\n  Fire: {heat: 1}\n";

// Each row gets a fresh folder, so paths such as templates/a.yaml can be used again and names such
// as buildings/none really are absent. Lines count from 1: in the first row burn_hour stands on
// the fourth line of the text, hence the 4 in its message.
const Mistake kMistakes[] = {
    {"templates/buildings/beacon.yaml",
     "extends: effects/fire\n"
     "tag: Building\n"
     "components:\n"
     "  Beacon: {burn_hour: 6}\n",
     "content/templates/buildings/beacon.yaml:4: Beacon has no field \"burn_hour\""},
    {"templates/a.yaml", "components:\n  Beacn: {}\n",
     "content/templates/a.yaml:2: unknown component \"Beacn\""},
    {"templates/a.yaml", "components:\n  ItemData: {}\n",
     "content/templates/a.yaml:2: \"ItemData\" is not a component"},
    {"templates/a.yaml", "components:\n  Beacon:\n    burn_hours: six\n",
     "content/templates/a.yaml:3: expected a number, got \"six\""},
    {"templates/a.yaml", "flags: 1\n",
     "content/templates/a.yaml:1: an object has no \"flags\" (it has name, tag, layer, active, "
     "position, rotation, scale, components, children and extends)"},
    {"templates/a.yaml", "layer: 40\n", "content/templates/a.yaml:1: a layer is from 0 to 31"},
    {"templates/a.yaml", "position: [1, 2]\n",
     "content/templates/a.yaml:1: expected a list of 3 numbers"},
    {"templates/a.yaml", "rotation: [0, 0, 0, 0]\n",
     "content/templates/a.yaml:1: a rotation quaternion cannot be zero"},
    {"templates/a.yaml", "components:\n  Beacon: {flame: ./Flam}\nchildren:\n  Flame: {}\n",
     "content/templates/a.yaml:2: \"./Flam\" leads to no object"},
    {"templates/a.yaml", "components:\n  Beacon: {flame: Flame}\n",
     "content/templates/a.yaml:2: a reference is written \"./Child\", \"../Sibling\" or "
     "\"/Root/Child\", got \"Flame\""},
    {"templates/a.yaml", "components:\n  Beacon: {flame: ../Square}\n",
     "content/templates/a.yaml:2: \"../Square\" leads out of the template"},
    {"templates/a.yaml", "components:\n  Beacon: {flame: /Square}\n",
     "content/templates/a.yaml:2: \"/Square\" leads out of the template"},
    {"templates/a.yaml", "components:\n  Beacon: {fire: ./Flame}\nchildren:\n  Flame: {}\n",
     "content/templates/a.yaml:2: \"./Flame\" has no Fire"},
    {"templates/a.yaml", "extends: effects/smoke\n",
     "content/templates/a.yaml:1: no template \"effects/smoke\""},
    {"templates/a.yaml", "children:\n  Smoke: {extends: a}\n",
     "content/templates/a.yaml:2: templates extend each other: a -> a"},
    {"templates/a.yaml", "components:\n  Building: {cost: Data_en/items/stone}\n",
     "content/templates/a.yaml:2: no definition \"Data_en/items/stone\""},
    {"templates/a.yaml", "components:\n  Building: {cost: Data_en/acre}\n",
     "content/templates/a.yaml:2: \"Data_en/acre\" is not of type ItemData"},
    {"templates/a.yaml", "components:\n  Building: {icon: sprites/none.png}\n",
     "content/templates/a.yaml:2: no file \"sprites/none.png\""},
    {"templates/a.yaml", "components:\n  Building: {icon: sprites/none.png#1}\n",
     "content/templates/a.yaml:2: no file \"sprites/none.png\""},
    {"templates/a.yaml", "components:\n  Building: {icon: fire.png#x}\n",
     "content/templates/a.yaml:2: a sprite's frame is a number, as in \"sheet.png#3\", got "
     "\"fire.png#x\""},
    {"templates/a.yaml", "components:\n  Building: {model: ../../outside.glb}\n",
     "content/templates/a.yaml:2: no file \"../../outside.glb\""},
    {"templates/a.yaml", "components:\n  Building: {upgrade: buildings/none}\n",
     "content/templates/a.yaml:2: no template \"buildings/none\""},
    {"templates/a.yaml",
     "components:\n  Button:\n    onClick:\n      - {call: Countr.Add, arg: 1}\n",
     "content/templates/a.yaml:4: unknown type \"Countr\""},
    {"templates/a.yaml",
     "components:\n  Button:\n    onClick:\n      - {call: Counter.Sub, arg: 1}\n",
     "content/templates/a.yaml:4: Counter has no operation \"Sub\""},
    {"templates/a.yaml", "components:\n  Button:\n    onClick:\n      - {call: Counter.Add}\n",
     "content/templates/a.yaml:4: Counter.Add needs an argument (int)"},
    {"templates/a.yaml",
     "components:\n  Counter: {}\n  Button:\n    onClick:\n      - {call: Counter.Add, arg: x}\n",
     "content/templates/a.yaml:5: expected a number, got \"x\""},
    {"templates/a.yaml",
     "components:\n  Button:\n    onClick:\n      - {call: Button.Reset, arg: 1}\n",
     "content/templates/a.yaml:4: Button.Reset takes no argument"},
    {"templates/a.yaml",
     "components:\n  Button:\n    onClick:\n      - {target: ./Nope, call: Counter.Add, arg: 1}\n",
     "content/templates/a.yaml:4: \"./Nope\" leads to no object"},
    {"templates/a.yaml",
     "components:\n  Button:\n    onClick:\n      - {call: Counter.Add, arg: 1}\n",
     "content/templates/a.yaml:4: \".\" has no Counter"},
    {"data/Data_en/items/wood.yaml", "type: ItemData\ntitle: Wood\nprise: 2\n",
     "content/data/Data_en/items/wood.yaml:3: ItemData has no field \"prise\""},
    {"data/Data_en/items/wood.yaml", "type: Wood\n",
     "content/data/Data_en/items/wood.yaml:1: unknown definition type \"Wood\""},
    {"data/Data_en/items/wood.yaml", "title: Wood\n",
     "content/data/Data_en/items/wood.yaml:1: a definition needs a type, such as \"type: "
     "ItemData\""},
    {"data/Data_en/items/wood.yaml",
     "type: ItemData\ncosts:\n  - {item: Data_en/items/wood, "
     "quantity: lots}\n",
     "content/data/Data_en/items/wood.yaml:3: expected a number, got \"lots\""},
    {"data/Data_en/items/wood.yaml",
     "type: ItemData\ncosts:\n  - item: Data_en/items/wood\n    qty: 2\n",
     "content/data/Data_en/items/wood.yaml:4: ItemSet has no field \"qty\""},
    {"scenes/Town.yaml", "- name: Square\n- template: buildings/none\n",
     "content/scenes/Town.yaml:2: no template \"buildings/none\""},
    {"scenes/Town.yaml", "- name: A\n  components: {Beacon: {flame: /Nowhere}}\n",
     "content/scenes/Town.yaml:2: \"/Nowhere\" leads to no object"},
    {"scenes/Town.yaml", "name: Square\n",
     "content/scenes/Town.yaml:1: a scene is a list of objects"},
    {"scenes/Town.yaml", "- name: [Square\n",
     "content/scenes/Town.yaml:2: end of sequence flow not found"},
};

TEST(ContentMistakes, NameTheFileTheLineAndTheThing) {
  RegisterFixtureTypes();
  for (const Mistake& mistake : kMistakes) {
    ScratchContent scratch;
    scratch.Write("templates/effects/fire.yaml", kFire);
    // Gives the row that sets a cost to Data_en/acre a definition that exists but is CityData
    // where ItemData is needed.
    scratch.Write("data/Data_en/acre.yaml", "type: CityData\n");
    scratch.Write(mistake.file, mistake.text);
    ContentDatabase content(scratch.folder());
    // Remains if nothing is thrown, so a mistake that goes unnoticed fails the comparison below.
    std::string message = "no error";
    try {
      // Only ContentError is caught here. Another kind of exception ends the test at once, while a
      // wrong message lets the remaining rows run.
      content.CheckAll();
    } catch (const Engine::ContentError& error) {
      message = error.what();
    }
    EXPECT_EQ(message, mistake.expected) << mistake.file << ":\n" << mistake.text;
  }
}

TEST(ContentMistakes, AFailedTemplateLeavesNothingBehindAndFailsAgain) {
  RegisterFixtureTypes();
  ScratchContent scratch;
  // Fire is correct and stands before the faulty Beacon, so the attempt can fail with the object
  // half built.
  scratch.Write("templates/a.yaml", "components:\n  Fire: {heat: 1}\n  Beacon: {burn_hour: 1}\n");
  ContentDatabase content(scratch.folder());
  Engine::World world;
  EXPECT_THROW(content.Instantiate("a", world.scene()), Engine::ContentError);
  // The first failure must not be remembered as a finished template, or this call would hand out
  // the incomplete object instead of throwing.
  EXPECT_THROW(content.Template("a"), Engine::ContentError);
}

TEST(ContentCurrent, TheLastMadeDatabaseStillAliveIsCurrent) {
  // Another database may already be current in this process, so the last check compares with what
  // was found here and not with null.
  ContentDatabase* const before = ContentDatabase::Current();
  auto first = std::make_unique<ContentDatabase>(kFixture);
  EXPECT_EQ(ContentDatabase::Current(), first.get());
  {
    ContentDatabase second(kFixture);
    EXPECT_EQ(ContentDatabase::Current(), &second);
  }
  EXPECT_EQ(ContentDatabase::Current(), first.get()) << "the older one serves again";
  auto third = std::make_unique<ContentDatabase>(kFixture);
  // Here first is destroyed while the newer third is alive, out of the usual last-made, first-gone
  // order.
  first.reset();
  EXPECT_EQ(ContentDatabase::Current(), third.get()) << "an older one going changes nothing";
  // With the newest gone, the search for an older one must not end at first, which no longer
  // exists.
  third.reset();
  EXPECT_EQ(ContentDatabase::Current(), before);
}

}  // namespace
