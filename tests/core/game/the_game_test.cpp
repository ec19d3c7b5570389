/*
 * Drives whole colony scenes through the fixture's world and checks the clock, the start events,
 * saving and loading, and changes of scene. Entering a scene builds it with one step of zero
 * length; the next step runs the first update, which raises the start events, so tests subscribe
 * to the game's own events between the two. A scene change likewise takes effect with a following
 * step and brings a new TheGame, while the SaveData record lives outside the world. Effects such
 * as music, camera and black panel are observed through the GameLinks hooks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "colony_scenes.h"
#include "core/definitions/city_data.h"
#include "core/definitions/definition_source.h"
#include "core/game/scene_nav.h"
#include "core/save/save_system.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "support/emptied_list.h"

namespace Vessaro {
namespace {

using GameClock = ColonyTest;

// At normal speed the clock gains 1 / 25 = 0.04 hours a second, so 25 seconds lead from 6 to 7. At
// four times the speed it gains 0.16 hours a second: 6.25 seconds make the next hour, and 0.16 x
// 3600 gives the 576 expected below.
TEST_F(GameClock, NewGameStartsAtSixAndAnHourTakesTwentyFiveSeconds) {
  Enter("Bagdad");
  world_->Step(0);
  EXPECT_EQ(Data().day, 1);
  EXPECT_FLOAT_EQ(Data().day_time, 6);
  EXPECT_FALSE(Game().IsNight());

  Run(25);
  EXPECT_NEAR(Data().day_time, 7, 1e-3);
  EXPECT_FLOAT_EQ(Game().GetGameTimeSpeed(), 0.04f);
  // The extra 0.01 was put on the play time by the first update, although that step had no length.
  EXPECT_NEAR(Data().play_time, 25.01, 1e-3);

  Game().SetGameSpeedMultiplier(4);
  Run(6.25f, 0.25f);
  EXPECT_NEAR(Data().day_time, 8, 1e-3);
  EXPECT_FLOAT_EQ(Game().GetGameTimeSpeedPerHour(), 576);
}

// Each way of pausing has to hold the clock, the play time and both countdowns still, and resuming
// has to set them going again from the same values. The countdowns run in plain seconds: ten
// seconds take 600 to 590 and 300 to 290, while the clock gains 10 x 0.04 = 0.4 hours.
TEST_F(GameClock, EveryPauseStopsClockPlayTimeAndRewardTimers) {
  Enter("Bagdad");
  world_->Step(0);
  struct Case {
    const char* name;
    std::function<void(TheGame&)> pause;
    std::function<void(TheGame&)> resume;
  };
  const Case cases[] = {
      {"player", [](TheGame& g) { g.Pause(); }, [](TheGame& g) { g.Unpause(); }},
      {"gameplay", [](TheGame& g) { g.PauseScript(); }, [](TheGame& g) { g.UnpauseScript(); }},
      {"speed", [](TheGame& g) { g.SetGameSpeedMultiplier(0.0005f); },
       [](TheGame& g) { g.SetGameSpeedMultiplier(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data().viewed2TimeSpeedADTime = 600;
    Data().viewed4TimeSpeedADTime = 300;
    c.pause(Game());
    // The cases share one running game, so the reference values are read afresh in each; the clock
    // has moved 0.4 hours on since the case before.
    float hour = Data().day_time, played = Data().play_time;
    Run(10);
    EXPECT_TRUE(Game().IsPaused());
    EXPECT_FLOAT_EQ(Data().day_time, hour);
    EXPECT_FLOAT_EQ(Data().play_time, played);
    EXPECT_FLOAT_EQ(Data().viewed2TimeSpeedADTime, 600);
    EXPECT_FLOAT_EQ(Data().viewed4TimeSpeedADTime, 300);
    c.resume(Game());
    Run(10);
    EXPECT_FALSE(Game().IsPaused());
    EXPECT_NEAR(Data().day_time, hour + 0.4f, 1e-3);
    EXPECT_FLOAT_EQ(Data().viewed2TimeSpeedADTime, 590);
    EXPECT_FLOAT_EQ(Data().viewed4TimeSpeedADTime, 290);
  }

  // The two pauses are independent: the player's unpause leaves the gameplay pause on.
  Game().PauseScript();
  Game().Unpause();
  EXPECT_TRUE(Game().IsPaused());
}

// From 6 o'clock, 300 seconds add 12 hours and reach 18, where night begins; another 150 add the 6
// hours to midnight. The autosave belongs to midnight, so its file must be absent in the evening
// and present afterwards.
TEST_F(GameClock, EveningAtThreeHundredSecondsAndDayTwoWithAutosaveAtFourHundredFifty) {
  Enter("Bagdad");
  int new_days = 0;
  int saved_day = 0;
  world_->Step(0);
  Game().onNewDay.Subscribe([&] {
    // Counting the calls as well as reading the file shows that midnight raises the event once.
    ++new_days;
    // The autosave was subscribed first, so the file already holds the new day.
    auto saved = SaveSystem::LoadFile("save_001");
    saved_day = saved ? saved->day : 0;
  });

  Run(300);
  EXPECT_NEAR(Data().day_time, 18, 1e-3);
  // One more frame carries the clock to about 18.02, so that rounding in 600 added frames can't
  // leave it just short of nightfall.
  Run(0.5f);
  EXPECT_TRUE(Game().IsNight());
  EXPECT_FALSE(SaveSystem::DoesFileExist("save_001"));

  Run(150);
  EXPECT_EQ(Data().day, 2);
  EXPECT_EQ(new_days, 1);
  EXPECT_EQ(saved_day, 2);
  ASSERT_TRUE(SaveSystem::DoesFileExist("save_001"));
  EXPECT_EQ(SaveSystem::GetLastSave(), "save_001");

  // After a restart the game continues from day 2 at midnight, as the autosave wrote it.
  SaveData::Unload();
  // With the record unloaded above, the new world has to get its game from the file; otherwise the
  // record still in memory would be used and the file would go untested.
  MakeWorld();
  Enter("Bagdad");
  world_->Step(0);
  EXPECT_EQ(Data().day, 2);
  EXPECT_FLOAT_EQ(Data().day_time, 0);
  EXPECT_EQ(Data().current_scene, "Bagdad");
}

// A long frame may overshoot midnight: 23.9 + 10 x 0.04 = 24.3. The clock then starts the new day
// at 0, not at 0.3, and the event is raised once.
TEST_F(GameClock, MidnightDropsTheExcessAndRaisesOneNewDay) {
  Enter("Bagdad");
  world_->Step(0);
  int new_days = 0;
  Game().onNewDay.Subscribe([&] { ++new_days; });
  Data().day_time = 23.9f;
  world_->Step(10);  // 0.4 h in one frame
  EXPECT_EQ(Data().day, 2);
  EXPECT_FLOAT_EQ(Data().day_time, 0);
  EXPECT_EQ(new_days, 1);
}

// The timestamp counts hours as day x 24 plus the hour, so day 3 at 6 gives 72 + 6 = 78. Night
// includes its first bound and excludes its last: 18 is night already, 6 is day again.
TEST_F(GameClock, TimestampAndNightBounds) {
  Enter("Bagdad");
  world_->Step(0);
  Data().day = 3;
  Data().day_time = 6;
  EXPECT_FLOAT_EQ(Game().GetTimestamp(), 78);
  const std::pair<float, bool> hours[] = {{17.99f, false}, {18, true}, {5.99f, true}, {6, false}};
  for (auto [hour, night] : hours) {
    Data().day_time = hour;
    EXPECT_EQ(Game().IsNight(), night) << hour;
  }
}

using GameStart = ColonyTest;

// Follows the start events over three scenes. The first scene of a new game raises start and then
// new game, a later scene raises start and then load, and the back_colony hook comes last in both.
// A change of scene must not count as a new day.
TEST_F(GameStart, FirstUpdateRaisesStartThenNewGameOnceAndLaterScenesCountAsLoaded) {
  std::vector<std::string> journal;
  std::vector<std::string> music;
  scenes_.settings.music_playlist.resize(2);
  scenes_.settings.music_playlist[0].path = "music/a.ogg";
  scenes_.settings.music_playlist[1].path = "music/b.ogg";
  // Writes the arguments of each call into one string, so a single comparison covers how often
  // music was asked for and with which settings.
  GameLinks::Get().play_music = [&](std::string_view channel,
                                    const std::vector<Engine::SoundRef>& clips, bool random,
                                    float volume, int loops, int per_clip, bool fade) {
    music.push_back(fmt::format("{} {} {} {} {} {} {}", channel, clips.size(), random, volume,
                                loops, per_clip, fade));
  };
  GameLinks::Get().back_colony = [&] { journal.emplace_back("army"); };
  scenes_.extra = [&](Engine::Scene&) {};
  // These events belong to one TheGame object, so the subscriptions end with its scene. That is
  // why this is called again after the change to Damascus, before that scene's first update.
  auto listen = [&] {
    TheGame& game = Game();
    game.onStart.Subscribe([&] { journal.emplace_back("start"); });
    game.onStartNewGame.Subscribe([&] { journal.emplace_back("new"); });
    game.onStartLoad.Subscribe([&] { journal.emplace_back("load"); });
  };

  ASSERT_TRUE(world_->LoadScene("Bagdad"));
  world_->Step(0);  // created: the record is in memory, nothing started yet
  listen();
  EXPECT_TRUE(music.empty());
  world_->Step(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "new", "army"}));
  EXPECT_FLOAT_EQ(Data().play_time, 0.01f);
  EXPECT_EQ(music, (std::vector<std::string>{"music 2 false 0.4 -1 3 false"}));
  // Another update, this time with real length, must add nothing: the start events belong to the
  // first update.
  world_->Step(1);
  EXPECT_EQ(journal.size(), 3u);

  journal.clear();
  Data().day = 7;
  TheGame::GoToScene("Damascus", 0);
  world_->Step(0);
  listen();
  int new_days = 0;
  Game().onNewDay.Subscribe([&] { ++new_days; });
  world_->Step(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "load", "army"}));
  EXPECT_EQ(new_days, 0);
  // Two frames of half a second add 0.02 hours each, so the first one passes midnight and day 7
  // becomes day 8 once.
  Data().day_time = 23.99f;
  Run(1);
  EXPECT_EQ(Data().day, 8);
  EXPECT_EQ(new_days, 1);

  // No playlist, no music.
  music.clear();
  scenes_.settings.music_playlist.clear();
  TheGame::GoToScene("Bagdad", 0);
  world_->Step(0);
  world_->Step(0);
  EXPECT_TRUE(music.empty());
}

/// Notes that its object had its first frame.
class FirstFrameProbe : public Engine::Component {
 public:
  std::vector<std::string>* journal = nullptr;

 protected:
  // Writing into the same journal as the spawners puts creation and first frames in one sequence
  // that can be compared.
  void OnFirstFrame() override { journal->push_back("first frame " + object().name()); }
};

/// Records which saved objects were re-created, in order, and makes an object for each.
struct SpawnLog {
  std::vector<std::string> calls;
  template <typename Record>
  void Install(const std::string& kind) {
    // One spawner is set for each record type. It keeps a pointer to this log, so the log has to
    // outlive every scene start that may call it.
    SaveFileSpawners::Set<Record>([this, kind](std::string_view uid, Record&) {
      calls.push_back(kind + ":" + std::string(uid));
      Engine::SceneObject* made = Engine::World::Current()->CreateObject(std::string(uid));
      made->AddComponent<FirstFrameProbe>()->journal = &calls;
      return made;
    });
  }
};

// Records are added with items and zones first and buildings last, so the expected order can come
// from the kinds and not from the order of adding. A record is re-created if it is marked as
// spawned, belongs to the entered scene and its kind has a spawner: that leaves out col2
// (Damascus), house2 (not spawned) and item1 (no spawner).
TEST_F(GameStart, ReCreatesSpawnedRecordsOfThisSceneInKindOrderUnderOneParent) {
  // The game is made before the scene is entered, so the controller finds this record in memory
  // and starts with it.
  SaveData& data = *SaveData::NewGame("colony");
  auto mark = [](auto& record, const char* scene, bool spawned) {
    record.scene = scene;
    record.spawned = spawned;
  };
  mark(data.GetItem("item1"), "Bagdad", true);
  mark(data.GetZone("zone1"), "Bagdad", true);
  mark(data.GetSpawnedObject("prop1"), "Bagdad", true);
  mark(data.GetNPC("npc1"), "Bagdad", true);
  mark(data.GetSoldier("soldier1"), "Bagdad", true);
  mark(data.GetColonist("col1"), "Bagdad", true);
  mark(data.GetColonist("col2"), "Damascus", true);
  mark(data.GetCharacter("char1"), "Bagdad", true);
  mark(data.GetCharacter("placed"), "Bagdad", false);
  // This character isn't spawned, so no object is made for it, yet its saved position must still
  // be handed to the place_character hook.
  data.GetCharacter("placed").pos = Vector3Data(4, 0, 2);
  mark(data.GetBuilding("house1"), "Bagdad", true);
  mark(data.GetBuilding("house2"), "Bagdad", false);

  SpawnLog log;
  log.Install<SaveConstructionData>("building");
  log.Install<SaveCharacterData>("character");
  log.Install<SaveColonistData>("colonist");
  log.Install<SaveSoldierData>("soldier");
  log.Install<SaveNPCData>("npc");
  log.Install<SaveSpawnedData>("prop");
  log.Install<SaveZoneData>("zone");
  // No spawner for world items: those records are skipped.
  std::vector<std::string> posed;
  GameLinks::Get().place_character = [&](std::string_view uid, const glm::vec3& pos,
                                         const glm::quat&) {
    posed.push_back(fmt::format("{} {}", uid, pos.x));
    return true;
  };

  ASSERT_TRUE(world_->LoadScene("Bagdad"));
  world_->Step(0);
  Game().onStart.Subscribe([&] { log.calls.emplace_back("start"); });
  world_->Step(0);
  // What was re-created has its own first frame before the start events.
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"building:house1", "character:char1", "colonist:col1",
                                      "soldier:soldier1", "npc:npc1", "prop:prop1", "zone:zone1",
                                      "first frame house1", "first frame char1", "first frame col1",
                                      "first frame soldier1", "first frame npc1",
                                      "first frame prop1", "first frame zone1", "start"}));
  Engine::SceneObject* parent = world_->scene().Find("SaveFileSpawns");
  ASSERT_TRUE(parent);
  // The seven are one for each kind with a spawner; the names under the parent are the uids.
  EXPECT_EQ(parent->ChildCount(), 7u);
  EXPECT_TRUE(world_->scene().Find("SaveFileSpawns/col1"));
  EXPECT_EQ(posed, (std::vector<std::string>{"char1 0", "placed 4"}));
  EXPECT_EQ(Data().current_scene, "Bagdad");
}

// A game without a saved view must leave the camera where the scene put it. Once a save has stored
// a view, loading rebuilds the scene with the camera at its default place and then calls the
// restore hook once.
TEST_F(GameStart, AFreshGameKeepsTheScenesViewAndASavedViewIsRestored) {
  // Each build of the scene sets this pointer again. The hooks hold it by reference and so reach
  // the camera of the current scene after the load.
  Engine::SceneObject* camera = nullptr;
  scenes_.extra = [&](Engine::Scene& scene) {
    camera = scene.CreateObject("Camera");
    camera->transform().SetPosition({10, 20, -30});
  };
  std::vector<glm::vec3> restored;
  GameLinks::Get().camera_object = [&] { return camera; };
  GameLinks::Get().restore_camera = [&](const glm::vec3& pos, const glm::quat& rot) {
    restored.push_back(pos);
    camera->transform().SetPositionAndRotation(pos, rot);
  };

  Enter("Bagdad");
  world_->Step(0);
  EXPECT_TRUE(restored.empty());
  EXPECT_EQ(camera->transform().position(), glm::vec3(10, 20, -30));

  camera->transform().SetPositionAndRotation({1, 2, 3}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
  ASSERT_TRUE(Game().Save("view"));
  // Saving itself copies the view of the camera into the record.
  EXPECT_FLOAT_EQ(Data().camera_pos.z, 3);
  ASSERT_TRUE(TheGame::Load("view"));
  world_->Step(0);
  world_->Step(0);
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(restored[0], glm::vec3(1, 2, 3));
}

using SaveAndLoad = ColonyTest;

// The game is saved in Damascus and loaded from Bagdad, so arriving in Damascus proves that the
// scene comes from the file.
TEST_F(SaveAndLoad, ANamedSaveIsListedAndReloadsIntoItsScene) {
  Enter("Damascus");
  world_->Step(0);
  Data().SetCustomInt("wells", 5);
  std::vector<std::string> before;
  Game().beforeSave.Subscribe([&](const std::string& name) { before.push_back(name); });
  ASSERT_TRUE(Game().Save("alpha"));
  EXPECT_EQ(before, std::vector<std::string>{"alpha"});
  EXPECT_EQ(SaveSystem::GetAllSave(), std::vector<std::string>{"alpha"});
  EXPECT_EQ(SaveSystem::GetLastSave(), "alpha");

  // Unsaved changes are dropped: the file is read again, also for the game in memory.
  Data().SetCustomInt("wells", 9);
  int after_load = 0;
  // This event is static and outlives worlds and tests. The subscription has to go, as its
  // callback writes to a local counter.
  auto subscription = TheGame::afterLoad.Subscribe([&] { ++after_load; });
  Enter("Bagdad");
  ASSERT_TRUE(TheGame::Load("alpha"));
  TheGame::afterLoad.Unsubscribe(subscription);
  // The event is raised and the record replaced within the call to Load; the change of scene
  // itself waits for the next step.
  EXPECT_EQ(after_load, 1);
  EXPECT_EQ(Data().GetCustomInt("wells"), 5);
  world_->Step(0);
  EXPECT_EQ(SceneNav::GetCurrentScene(), "Damascus");
}

// A name with a dot, one of blanks, an empty one and a path are each refused by saving, loading
// and starting a game alike. A refused call must also leave no scene change waiting, hence the
// check of IsLoading.
TEST_F(SaveAndLoad, InvalidNamesSaveAndLoadNothing) {
  Enter("Bagdad");
  world_->Step(0);
  for (const char* name : {"a.b", "   ", "", "../x"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Game().Save(name));
    EXPECT_FALSE(TheGame::Load(name));
    EXPECT_FALSE(TheGame::NewGame(name, "Damascus"));
  }
  EXPECT_TRUE(SaveSystem::GetAllSave().empty());
  EXPECT_FALSE(world_->IsLoading());
}

TEST_F(SaveAndLoad, AFailedLoadChangesNothingAndPlayGoesOn) {
  Enter("Bagdad");
  world_->Step(0);
  ASSERT_TRUE(Game().Save("mine"));
  {
    // The block ends the stream's life, so its bytes are written out before Load opens the file.
    std::ofstream junk(SavePath("junk"), std::ios::binary);
    junk << "not a colony at all";
  }
  // Comparing the address later shows that the record was not even replaced by an equal one; the
  // unsaved day 4 shows that it was not read again.
  SaveData* before = SaveData::Get();
  Data().day = 4;

  Engine::Log::Capture log;
  EXPECT_FALSE(TheGame::Load("junk"));
  EXPECT_TRUE(log.Contains("Error Loading Data "));
  EXPECT_FALSE(TheGame::Load("missing"));
  EXPECT_EQ(SaveData::Get(), before);
  EXPECT_EQ(SaveData::GetFileLoaded(), "mine");
  EXPECT_EQ(Data().day, 4);
  EXPECT_FALSE(world_->IsLoading());

  // The next autosave goes to the game's own file, never to the one that failed.
  Data().day_time = 23.99f;
  Run(1);
  EXPECT_EQ(SaveSystem::LoadFile("mine")->day, 5);
  EXPECT_EQ(SaveSystem::DoesFileExist("missing"), false);
  EXPECT_TRUE(Game().inited);
}

// The folder points to a path that the test does not create, so the write fails, while the
// preferences stay those of the fixture. The name of the last save may change after a successful
// write, not before.
TEST_F(SaveAndLoad, AFailedWriteReturnsFalseAndKeepsTheLastSave) {
  Enter("Bagdad");
  world_->Step(0);
  ASSERT_TRUE(Game().Save("alpha"));
  SaveServices broken;
  broken.folder = folder_.File("gone/away");
  broken.preferences = preferences_.get();
  SetSaveServices(broken);
  Engine::Log::Capture log;
  EXPECT_FALSE(Game().Save("beta"));
  EXPECT_TRUE(log.Contains("Error Saving Data "));
  EXPECT_EQ(SaveSystem::GetLastSave(), "alpha");
}

// A new game replaces the record in memory at once but writes no file: day 3 becomes day 1, and
// "fresh" appears on disk with the first save.
TEST_F(SaveAndLoad, NewGameAndContinue) {
  Enter("Bagdad");
  world_->Step(0);
  Data().day = 3;
  int after_new = 0;
  auto subscription = TheGame::afterNewGame.Subscribe([&] { ++after_new; });
  ASSERT_TRUE(TheGame::NewGame("fresh", "Damascus"));
  TheGame::afterNewGame.Unsubscribe(subscription);
  EXPECT_EQ(after_new, 1);
  EXPECT_EQ(Data().day, 1);
  EXPECT_FALSE(SaveSystem::DoesFileExist("fresh"));
  world_->Step(0);
  EXPECT_EQ(SceneNav::GetCurrentScene(), "Damascus");
  world_->Step(0);
  ASSERT_TRUE(Game().Save("fresh"));

  // Continue goes to the scene of the last save; a deleted save leaves nothing to go to.
  SaveData::Unload();
  EXPECT_EQ(TheGame::ContinueScene(), "Damascus");
  TheGame::DeleteGame("fresh");
  // Asking for the scene above read the save back into memory. Without this second unload the game
  // in memory would answer and hide the deletion.
  SaveData::Unload();
  EXPECT_EQ(TheGame::ContinueScene(), "");
}

// The home city is held in two places: as an id in the record and as a pointer behind the
// GameLinks hooks. A record with an id sets the pointer when its game starts; a record without one
// takes its id from the pointer.
TEST_F(SaveAndLoad, LoadingAnotherCitysGameKeepsItsOwnHomeCity) {
  // Loading reads the cities below into the shared list: it goes back as it was with the test.
  EmptiedList<std::vector<CityData*>> cities{CityData::clist};
  CityData acre, tyre;
  acre.id = "acre";
  tyre.id = "tyre";
  // The same two cities are given for whichever folder is asked for. They are locals, so the
  // source is removed at the end of the test.
  SetDefinitionSource([&](std::string_view) { return std::vector<Engine::Asset*>{&acre, &tyre}; });
  CityData* origin = nullptr;
  GameLinks::Get().get_origin_city = [&] { return origin; };
  GameLinks::Get().set_origin_city = [&](CityData* city) { origin = city; };

  // A game founded from Acre.
  origin = &acre;
  Enter("Bagdad");
  world_->Step(0);
  EXPECT_EQ(Data().start_city_id, "acre");
  ASSERT_TRUE(Game().Save("acre_game"));

  // A game founded from Tyre, then the Acre game is loaded again.
  ASSERT_TRUE(TheGame::NewGame("tyre_game", "Bagdad"));
  // Set after NewGame and before the steps: the new record takes its home city during those steps,
  // not in the call.
  origin = &tyre;
  world_->Step(0);
  world_->Step(0);
  EXPECT_EQ(Data().start_city_id, "tyre");
  ASSERT_TRUE(Game().Save("tyre_game"));
  ASSERT_TRUE(TheGame::Load("acre_game"));
  world_->Step(0);
  world_->Step(0);
  EXPECT_EQ(Data().start_city_id, "acre");
  // Tyre was still in memory when the Acre game was loaded, so the record's id must have put the
  // pointer back.
  EXPECT_EQ(origin, &acre);

  // A game that never named a home city takes the one in memory.
  origin = nullptr;
  ASSERT_TRUE(TheGame::NewGame("cityless_game", "Bagdad"));
  world_->Step(0);
  world_->Step(0);
  ASSERT_FALSE(Data().start_city_id);
  ASSERT_TRUE(Game().Save("cityless_game"));
  origin = &tyre;
  ASSERT_TRUE(TheGame::Load("cityless_game"));
  world_->Step(0);
  world_->Step(0);
  EXPECT_EQ(Data().start_city_id, "tyre");
  EXPECT_EQ(origin, &tyre);
  SetDefinitionSource({});
}

using SceneChange = ColonyTest;

TEST_F(SceneChange, FadedChangeWaitsASecondBehindTheBlackPanel) {
  std::vector<bool> shown;
  GameLinks::Get().show_black_panel = [&](bool instant) { shown.push_back(instant); };
  Enter("Bagdad");
  world_->Step(0);

  Engine::Log::Capture log;
  Game().TransitionToScene("Atlantis", 0);
  EXPECT_TRUE(log.Contains("Scene don't exist: Atlantis"));
  EXPECT_FALSE(Game().scene_transition);

  Game().TransitionToScene("Damascus", 0);
  Game().TransitionToScene("Bagdad", 0);  // ignored while the first runs
  EXPECT_EQ(shown, std::vector<bool>{false});
  Run(0.9f, 0.3f);
  EXPECT_EQ(SceneNav::GetCurrentScene(), "Bagdad");
  Run(0.3f, 0.3f);
  world_->Step(0);
  EXPECT_EQ(SceneNav::GetCurrentScene(), "Damascus");
  EXPECT_EQ(Data().current_scene, "Damascus");
}

TEST_F(SceneChange, SpeedChangesRefreshTheSpeedButtons) {
  Enter("Bagdad");
  world_->Step(0);
  std::vector<float> seen;
  // Reading the speed inside the hook checks the order: the new multiplier must be in place before
  // the buttons are refreshed, or this would note 1 and 4.
  GameLinks::Get().set_speed_button_image = [&] { seen.push_back(Game().GetSpeedMultiplier()); };
  Game().SetGameSpeedMultiplier(4);
  Game().SetGameSpeedMultiplier(1);  // as the switch to the hero view does
  EXPECT_EQ(seen, (std::vector<float>{4, 1}));
}

TEST(DeviceKind, TouchRulesFollowTheDeviceOfTheProcess) {
  Engine::World world;
  EXPECT_FALSE(TheGame::IsMobile());
  Engine::Input touch(Engine::DeviceKind::Touch);
  world.SetInput(&touch);
  EXPECT_TRUE(TheGame::IsMobile());
  // The input is declared after the world and so is destroyed first; the world must not keep a
  // pointer to it.
  world.SetInput(nullptr);
}

}  // namespace
}  // namespace Vessaro
