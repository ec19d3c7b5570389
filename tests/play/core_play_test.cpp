#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/audio/the_audio.h"
#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/generator/biome_data.h"
#include "core/generator/biome_generator.h"
#include "core/ids/unique_id.h"
#include "core/input/the_controls.h"
#include "core/modes/pattern_manager.h"
#include "core/presentation/view_mode_change.h"
#include "core/save/save_data.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/lighting.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/theme.h"
#include "play_driver.h"
#include "ui/root/the_ui.h"
#include "ui/tech/tech_panel.h"
#include "world/buildings/construction.h"

namespace Vessaro::Play {
namespace {

/// A data folder of its own that outlives one play, so that the game can be started again on it.
class KeptFolder {
 public:
  explicit KeptFolder(std::string_view name)
      : path_((std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(getpid())))
                  .string()) {
    std::filesystem::remove_all(path_);
  }
  ~KeptFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

float DayTime() { return SaveData::Get() ? SaveData::Get()->day_time : -1; }

Engine::Light* FirstLight(Engine::LightType type) {
  for (Engine::Light* light : Engine::Light::Snapshot()) {
    if (light->type == type && light->IsActiveAndEnabled()) return light;
  }
  return nullptr;
}

/// Plays on as a player who reads whatever the colony's people say, takes the first answer they
/// offer and declines the guide, so that the clock is not held by a message waiting to be read.
void PlayOn(PlayDriver& play, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % 15 == 0) {
      if (play.Find("DialoguePanel/Ok")) play.Click("DialoguePanel/Ok");
      if (play.Find("DialoguePanel/Choices/Choice1")) play.Click("DialoguePanel/Choices/Choice1");
      if (play.Find("TipPanel/Skip")) play.Click("TipPanel/Skip");
    }
    play.Frames(1);
  }
}

/// Plays on until the clock shows that hour of the current day (or the next day has begun), the
/// last stretch frame by frame so as to stop on it.
void PlayUntilHour(PlayDriver& play, float hour) {
  const int day = SaveData::Get()->day;
  auto reached = [&] { return SaveData::Get()->day > day || DayTime() >= hour; };
  for (int chunk = 0; chunk < 2000 && !reached() && hour - DayTime() > 0.25f; ++chunk)
    PlayOn(play, 15);
  for (int frame = 0; frame < 600 && !reached(); ++frame) play.Frames(1);
}

void HoldKey(PlayDriver& play, Engine::Key key, float seconds) {
  play.app().Inject(Engine::KeyEvent{key, true, false});
  play.Seconds(seconds);
  play.app().Inject(Engine::KeyEvent{key, false, false});
  play.Frames(1);
}

// A new game's clock from its first morning to the next day, and the game continued after the
// program is started again.
TEST(CorePlay, TheDayTurnsToNightThenTheNewDayIsSavedAndContinuedAfterARestart) {
  KeptFolder folder("vessaro-play-day");
  {
    PlayDriver play({.scene = "Bagdad", .data_dir = folder.Path()});
    if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
    EXPECT_EQ(SaveData::Get()->day, 1);
    EXPECT_NEAR(DayTime(), 6, 0.01f);
    play.Seconds(1);
    play.ReadOpening();

    // A game hour lasts 25 s at speed 1 and 6.25 s at speed 4.
    TheGame* game = TheGame::Get();
    ASSERT_NE(game, nullptr);
    float before = DayTime();
    play.Seconds(5);
    EXPECT_NEAR(DayTime() - before, 0.2f, 0.005f);
    EXPECT_FLOAT_EQ(game->GetGameTimeSpeed(), 1 / 25.0f);
    game->SetGameSpeedMultiplier(4);
    before = DayTime();
    play.Seconds(6.25f);
    EXPECT_NEAR(DayTime() - before, 1, 0.01f);
    EXPECT_FLOAT_EQ(game->GetGameTimeSpeed(), 1 / 6.25f);
    // Any pause stops it.
    game->Pause();
    before = DayTime();
    play.Seconds(2);
    EXPECT_EQ(DayTime(), before);
    game->Unpause();
    game->PauseScript();
    play.Seconds(2);
    EXPECT_EQ(DayTime(), before);
    game->UnpauseScript();

    // At 18:00 the light fades to night: ambient and sun to half in 2.5 s, shadows to 0.2. The
    // afternoon passes as the rates above say, so the clock is put on to its last half hour.
    SaveData::Get()->day_time = 17.5f;
    PlayUntilHour(play, 18);
    EXPECT_TRUE(game->IsNight());
    Engine::Light* sun = FirstLight(Engine::LightType::Directional);
    Engine::Light* sky = FirstLight(Engine::LightType::Ambient);
    ASSERT_TRUE(sun && sky);
    EXPECT_NEAR(sun->intensity, 1, 0.02f);
    play.Seconds(1.25f);
    EXPECT_NEAR(sky->intensity, 0.75f, 0.02f);
    play.Seconds(1.3f);
    EXPECT_NEAR(sun->intensity, 0.5f, 0.01f);
    EXPECT_NEAR(sky->intensity, 0.5f, 0.01f);
    play.Seconds(1.6f);
    EXPECT_NEAR(sun->shadow_strength, 0.2f, 0.01f);

    // Midnight: day 2 begins and the game is written under its name.
    EXPECT_FALSE(SaveSystem::DoesFileExist("save_001"));
    SaveData::Get()->day_time = 23.75f;
    PlayUntilHour(play, 24);
    EXPECT_EQ(SaveData::Get()->day, 2);
    EXPECT_TRUE(SaveSystem::DoesFileExist("save_001"));
    play.Seconds(2);
  }
  PlayDriver again({.scene = "Bagdad", .data_dir = folder.Path()});
  ASSERT_TRUE(again.Started());
  EXPECT_EQ(SaveData::GetFileLoaded(), "save_001");
  EXPECT_EQ(SaveData::Get()->day, 2);
  EXPECT_LT(DayTime(), 0.01f) << "the game goes on from midnight, as it was written";
  EXPECT_FALSE(SaveData::Get()->IsNewGame());
}

TEST(CorePlay, AClosedGameLeavesNoThemeForTheWidgetsOfTheNext) {
  {
    PlayDriver play({});
    if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
    ASSERT_NE(Engine::Theme::Current(), nullptr);
  }
  EXPECT_EQ(Engine::Theme::Current(), nullptr) << "the theme went with its game";
}

// Saves by name from the running game: a good name lists and reloads, a bad one writes nothing,
// and a file that is no save leaves the game playing.
TEST(CorePlay, NamedSavesAndAGarbageFile) {
  KeptFolder folder("vessaro-play-names");
  PlayDriver play({.scene = "Bagdad", .data_dir = folder.Path()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  TheGame* game = TheGame::Get();
  ASSERT_TRUE(game->Save("alpha"));
  EXPECT_TRUE(SaveSystem::DoesFileExist("alpha"));
  EXPECT_FALSE(game->Save("a.b"));
  EXPECT_FALSE(game->Save("   "));
  EXPECT_EQ(SaveSystem::GetAllSave(), std::vector<std::string>{"alpha"});

  SaveData::Get()->day = 5;
  ASSERT_TRUE(TheGame::Load("alpha"));
  play.Frames(3);
  EXPECT_EQ(play.app().world().scene().name(), "Bagdad");
  EXPECT_EQ(SaveData::Get()->day, 1) << "read again from the file";

  std::ofstream(folder.Path() + "/junk.colony") << "these are not the bytes of a saved game";
  Engine::Log::Capture log;
  EXPECT_FALSE(TheGame::Load("junk"));
  EXPECT_TRUE(log.Contains("Error Loading Data ")) << log.Text();
  EXPECT_EQ(SaveData::GetFileLoaded(), "alpha");
  const float before = DayTime();
  play.Seconds(2);
  EXPECT_GT(DayTime(), before) << "play goes on";
}

// The view under the keyboard and the wheel, the hero's view, and the colony's music.
TEST(CorePlay, TheViewAnswersKeysAndWheelAndVSwitchesToTheHero) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  TheCamera* camera = TheCamera::Get();
  ASSERT_NE(camera, nullptr);
  const glm::vec2 centre = glm::vec2(play.app().world().input().ScreenSize()) * 0.5f;
  play.app().Inject(Engine::PointerMoveEvent{centre, glm::vec2(0)});
  play.Frames(2);

  // About 16.7 units a second at the starting zoom.
  glm::vec3 start = camera->GetTargetPos();
  HoldKey(play, Engine::Key::W, 2);
  EXPECT_NEAR(glm::distance(camera->GetTargetPos(), start), 2 * 16.67f, 1);

  // A quarter turn a second.
  play.Seconds(0.5f);
  const glm::vec3 front = camera->GetFacingFront();
  HoldKey(play, Engine::Key::Q, 1);
  play.Seconds(0.5f);
  const float turned = glm::degrees(std::acos(glm::dot(front, camera->GetFacingFront())));
  EXPECT_NEAR(turned, 90, 4);

  // The wheel spans half to twice the distance; 10 notches reach either end.
  auto distance = [&] {
    return glm::distance(camera->object().transform().position(), camera->GetTargetPos());
  };
  const float base = distance() / (1 - camera->current_zoom);
  for (int notch = 0; notch < 10; ++notch) {
    play.app().Inject(Engine::WheelEvent{{0, 1}});
    play.Frames(1);
  }
  play.Seconds(0.5f);
  EXPECT_NEAR(distance(), base * 0.5f, base * 0.02f);
  for (int notch = 0; notch < 10; ++notch) {
    play.app().Inject(Engine::WheelEvent{{0, -1}});
    play.Frames(1);
  }
  play.Seconds(0.5f);
  EXPECT_NEAR(distance(), base * 2, base * 0.02f);

  // The outer ten pixels scroll.
  play.app().Inject(Engine::PointerMoveEvent{{5, centre.y}, glm::vec2(0)});
  play.Frames(1);
  EXPECT_NEAR(TheControls::Get()->GetEdgeMove().x, -0.5f, 0.01f);
  play.app().Inject(Engine::PointerMoveEvent{centre, glm::vec2(0)});
  play.Frames(1);

  // The colony's music plays on its channel at 0.4.
  const Engine::AudioSource* music = TheAudio::Get()->GetMusicChannel("music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->volume, 0.4f, 1e-4f);

  // V: the hero at speed 1 without the interface, then back.
  ViewModeChange* view = play.app().world().FindComponent<ViewModeChange>();
  ASSERT_TRUE(view && view->player);
  TheGame::Get()->SetGameSpeedMultiplier(4);
  play.Press(Engine::Key::V);
  EXPECT_TRUE(view->player->activeSelf());
  EXPECT_FALSE(TheUI::Get()->object().activeSelf());
  EXPECT_EQ(TheGame::Get()->GetSpeedMultiplier(), 1);
  play.Press(Engine::Key::V);
  EXPECT_FALSE(view->player->activeSelf());
  EXPECT_TRUE(TheUI::Get()->object().activeSelf());
}

/// Each generated object of the colony's scatter by id: where it stands.
std::map<std::string, glm::vec3> Scatter() {
  std::map<std::string, glm::vec3> found;
  auto* generator = Engine::World::Current()->FindComponent<Generator::BiomeGenerator>();
  if (!generator) return found;
  for (const auto& item : generator->spawned_items) {
    const Engine::SceneObject* object = item.Get();
    const auto* id = object ? object->GetComponent<UniqueID>() : nullptr;
    if (id) found[id->uid] = object->transform().position();
  }
  return found;
}

// The scatter of the colony: each group within its aim, nothing standing in another's room, the
// same after a load and another in a new game.
TEST(CorePlay, TheGeneratedScatterKeepsItsRoomAndComesBackTheSameAfterALoad) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  auto* generator = play.app().world().FindComponent<Generator::BiomeGenerator>();
  ASSERT_TRUE(generator && generator->data);
  for (const Generator::BiomeSpawnData* group : generator->data->spawns) {
    const Engine::SceneObject* made = generator->object().FindChild(group->name);
    ASSERT_NE(made, nullptr) << group->name;
    EXPECT_LE(static_cast<int>(made->ChildCount()), generator->GroupTarget(*group) + 1)
        << group->name;
  }
  const auto& items = generator->spawned_items;
  ASSERT_GT(items.size(), 50u);
  int crowded = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const Engine::SceneObject* a = items[i].Get();
      const Engine::SceneObject* b = items[j].Get();
      const float room = generator->collider_size.at(a) + generator->collider_size.at(b);
      if (glm::distance(a->transform().position(), b->transform().position()) < room) ++crowded;
    }
  }
  EXPECT_EQ(crowded, 0) << "objects stand within one another's room";

  const auto scatter = Scatter();
  ASSERT_EQ(scatter.size(), items.size()) << "every object has an id of its own";
  ASSERT_TRUE(TheGame::Get()->Save("scatter"));
  ASSERT_TRUE(TheGame::Load("scatter"));
  play.Seconds(1);
  EXPECT_EQ(Scatter(), scatter) << "the load scattered anew";

  ASSERT_TRUE(TheGame::Get()->NewGame("other", "Bagdad"));
  play.Seconds(1);
  const auto other = Scatter();
  EXPECT_FALSE(other.empty());
  EXPECT_NE(other, scatter) << "a new game has the same scatter";
}

// The colony's music: each of its two pieces three times over, then again, without end; a
// building finished 25 units from the listener sounds at a quarter, at 40 units not at all.
TEST(CorePlay, TheMusicTakesItsPiecesInTurnAndFarBuildingsFallSilent) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  const Engine::AudioSource* music = TheAudio::Get()->GetMusicChannel("music");
  ASSERT_NE(music, nullptr);
  std::vector<std::string> pieces;
  float last = -1;
  for (int frame = 0; frame < 6000 && pieces.size() < 8; ++frame) {
    play.app().Frame(0.1f, false);
    if (!music->IsPlaying() || !music->Clip()) continue;
    if (music->Time() < last || last < 0) pieces.push_back(music->Clip()->Name());
    last = music->Time();
    EXPECT_NEAR(music->volume, 0.4f, 1e-4f);
  }
  ASSERT_EQ(pieces.size(), 8u);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const char* expected = (i / 3) % 2 == 0 ? "colony_a" : "colony_b";
    EXPECT_NE(pieces[i].find(expected), std::string::npos) << i << ": " << pieces[i];
  }

  // Somewhere the camera looks down on, at two distances.
  Engine::SceneObject& ear = TheCamera::GetCamera()->object();
  const glm::vec3 down = glm::normalize(glm::vec3(0.3f, -1, 0.4f));
  auto finish_house_at = [&](float distance) {
    Construction* house = Construction::Create(ConstructionData::Get("house"),
                                               ear.transform().position() + down * distance);
    ASSERT_NE(house, nullptr);
    house->OnPlaced();
    house->FinishProgress();
  };
  finish_house_at(40);
  const Engine::AudioSource* build = TheAudio::Get()->GetChannel("build");
  EXPECT_TRUE(!build || !build->IsPlaying()) << "a building 40 units away is heard";
  finish_house_at(25);
  build = TheAudio::Get()->GetChannel("build");
  ASSERT_NE(build, nullptr);
  EXPECT_TRUE(build->IsPlaying());
  EXPECT_NEAR(build->volume, 0.25f, 0.01f);
}

// The civilization mode scales the needs once, however often the game is loaded, and the trade
// tycoon mode keeps happiness and offers fewer technologies.
TEST(CorePlay, TheCivilizationModeScalesTheNeedsOnceAlsoAfterReloading) {
  KeptFolder folder("vessaro-play-mode");
  PlayDriver play({.scene = "Bagdad", .data_dir = folder.Path()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  ASSERT_NE(PatternManager::Get(), nullptr);
  ASSERT_FALSE(PatternManager::Get()->attributes.empty());
  AttributeData* need = PatternManager::Get()->attributes.front();
  const float authored = need->value_per_hour;
  const AttributeData* happiness = AttributeData::Get(AttributeType::Happiness);
  ASSERT_NE(happiness, nullptr);
  const float happy_rate = happiness->value_per_hour;

  SaveData::Get()->SetCustomInt("GamePattern", 2);
  ASSERT_TRUE(TheGame::Get()->Save("civ"));
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(TheGame::Load("civ"));
    play.Frames(3);
    EXPECT_EQ(need->value_per_hour, authored * 1.5f) << "load " << load;
  }

  // The trade tycoon keeps happiness, halves the rest and offers five technologies.
  SaveData::Get()->SetCustomInt("GamePattern", 3);
  ASSERT_TRUE(TheGame::Get()->Save("trade"));
  ASSERT_TRUE(TheGame::Load("trade"));
  play.Frames(3);
  EXPECT_EQ(need->value_per_hour, authored * 0.5f);
  EXPECT_EQ(happiness->value_per_hour, happy_rate);
  ASSERT_NE(TechPanel::Get(), nullptr);
  EXPECT_EQ(TechPanel::Get()->random_tech.size(), 5u);
}

// A played game's save, kept in the repository so that every later build must read it. Written
// only on request: VESSARO_WRITE_FIXTURES=1 plays to the third day and replaces
// tests/data/day3.colony.
TEST(CorePlay, WritesTheKeptSaveOfAPlayedGame) {
  if (!std::getenv("VESSARO_WRITE_FIXTURES")) GTEST_SKIP() << "set VESSARO_WRITE_FIXTURES=1";
  KeptFolder folder("vessaro-play-day3");
  PlayDriver play({.scene = "Bagdad", .data_dir = folder.Path()});
  ASSERT_TRUE(play.Started());
  play.Seconds(1);
  play.ReadOpening();
  TheGame::Get()->SetGameSpeedMultiplier(4);
  while (SaveData::Get()->day < 3) PlayOn(play, 300);
  ASSERT_TRUE(TheGame::Get()->Save("day3"));
  std::filesystem::copy_file(folder.Path() + "/day3.colony",
                             std::string(VESSARO_SOURCE_DIR) + "/tests/data/day3.colony",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace Vessaro::Play
