#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

/// The controller of a colony scene: it makes sure a game is in memory, re-creates the saved
/// objects of the scene, runs the clock of the current game with its pauses and speed, and is the
/// entry point for saving, loading, starting a game and changing scenes.
class TheGame : public Engine::Component {
 public:
  static constexpr float kHoursPerDay = 24;
  static constexpr float kNightStart = 18;
  static constexpr float kNightEnd = 6;
  static constexpr float kPausedSpeed = 0.001f;
  /// The play time that marks a game as begun, given at its first update.
  static constexpr float kBegunPlayTime = 0.01f;
  static constexpr float kTransitionDelay = 1;
  static constexpr float kMusicVolume = 0.4f;
  static constexpr int kMusicPlaysPerClip = 3;

  Engine::Event<const std::string&> beforeSave;
  /// Declared for listeners of the pause; nothing raises it.
  Engine::Event<bool> onPause;
  Engine::Event<> onStart;
  Engine::Event<> onStartLoad;
  Engine::Event<> onStartNewGame;
  Engine::Event<> onNewDay;
  static inline Engine::Event<> afterLoad;
  static inline Engine::Event<> afterNewGame;

  bool paused = false;
  bool paused_gameplay = false;
  bool scene_transition = false;
  float speed_multiplier = 1;
  float game_speed_per_hour = 1;
  float game_speed_per_sec = 0.002f;
  bool inited = false;
  std::int32_t prev_day = 0;

  static inline Engine::Handle<TheGame> instance;

  static void Describe(Engine::Schema<TheGame>& schema);

  static TheGame* Get();

  bool IsPaused() const { return paused || paused_gameplay || speed_multiplier < kPausedSpeed; }
  void Pause() { paused = true; }
  void Unpause() { paused = false; }
  void PauseScript() { paused_gameplay = true; }
  void UnpauseScript() { paused_gameplay = false; }

  /// The speed the player chose (0, 1, 2 or 4); the HUD's speed buttons follow it.
  void SetGameSpeedMultiplier(float mult);
  float GetSpeedMultiplier() const { return speed_multiplier; }
  /// Game hours per real hour.
  float GetGameTimeSpeedPerHour() const { return game_speed_per_hour; }
  /// Game hours per real second: rates per game hour are multiplied by this and the frame time.
  float GetGameTimeSpeed() const { return game_speed_per_sec; }
  /// Game hours since the start of day 0.
  float GetTimestamp() const;
  bool IsNight() const;

  /// Writes the current game under its own name, as it stands.
  void AutoSave();
  void AfterStart();

  /// Saves under the current game's name.
  bool Save();
  /// Saves the current game under a name, with the current scene and view. False when the name is
  /// invalid or the file could not be written; the last-save name then stays as it was.
  bool Save(const std::string& filename);

  /// Changes scene behind the black panel after a second.
  void TransitionToScene(std::string scene, int entry_index);
  Engine::Routine GoToSceneRoutine(std::string scene, int entry_index);

  /// Loads the last save.
  static bool Load();
  /// Reads the save and goes to its scene. False, with nothing changed, when the name is invalid
  /// or the file is missing or unreadable.
  static bool Load(const std::string& filename);
  /// A new game under the last save's name, in the current scene.
  static bool NewGame();
  static bool NewGame(std::string filename, const std::string& scene);
  static void DeleteGame(const std::string& filename);
  /// For the start menu's continue: the scene of the game in memory when it plays in one, else
  /// the last save's, which then becomes current; "" when neither has a scene to go to (then
  /// nothing should be loaded, and nothing in memory has changed).
  static std::string ContinueScene();
  static void GoToScene(const std::string& scene, int entry_index);
  /// Whether the touch rules apply: the device kind of the process.
  static bool IsMobile();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void PlaceCamera();
  void RespawnSavedObjects();
  void RestoreCharacterPoses();
  void ResolveOriginCity();
  void AdvanceClock(float frame_time);
  void StartMusic();

  Engine::Handle<Engine::SceneObject> spawn_parent;
};

}  // namespace Vessaro
