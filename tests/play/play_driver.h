#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/application.h"
#include "engine/input/keys.h"

namespace Engine {
class SceneObject;
}

namespace Vessaro::Play {

/// Plays the real game as a player would: the whole application in a window without a display,
/// driven only by the pointer (or a finger) and the keyboard, frame by frame at a steady rate.
class PlayDriver {
 public:
  struct Setup {
    std::string scene;
    std::string language = "en";
    bool touch = false;
    /// A data folder kept by the caller, for a second start of the game over the first one's
    /// saves and preferences; empty for a fresh folder of the driver's own. Its own empty default
    /// lets a designated setup leave it out.
    std::string data_dir{};
    /// The random source's first seed, as the game draws one when it starts; 0 for the draws of
    /// a program just started.
    std::uint32_t seed = 0;
  };

  explicit PlayDriver(const Setup& setup);
  ~PlayDriver();

  /// False when the game could not start (no window can be had on this machine).
  bool Started() const { return started_; }

  void Frames(int count);
  /// Draws only every so many frames from now on (1, the default, draws each): a long play that
  /// looks at what happens rather than at the picture runs faster.
  void DrawEvery(int frames) { draw_every_ = frames < 1 ? 1 : frames; }
  void Seconds(float seconds);

  /// The first active object of that name anywhere in the scene, or null; "Panel/Child" names an
  /// object below the first one called "Panel".
  Engine::SceneObject* Find(std::string_view name) const;
  /// The text of the label on the named object (or on its first labelled descendant).
  std::string Text(std::string_view name) const;

  /// Presses and releases the pointer (or the finger) on the named widget. False when it is not
  /// on screen.
  bool Click(std::string_view name);
  bool ClickAt(float x, float y);
  /// Presses and releases the pointer's other button there; a finger has none, so it taps.
  bool RightClickAt(float x, float y);
  /// Where the pointer goes to point at a place in the world (the pointer counts from the bottom
  /// of the screen); null without a camera or behind it.
  std::optional<glm::vec2> PointerOn(const glm::vec3& world) const;
  /// Moves the pointer there, with no button pressed.
  void PointTo(glm::vec2 at);
  void Press(Engine::Key key);
  /// Holds the key down for some seconds, then lets it go.
  void Hold(Engine::Key key, float seconds);
  /// Types text into the widget that has the keyboard, as a platform's text entry sends it.
  void Type(std::string_view text);
  /// Reads the colony's opening words to their end and declines the guide, as a player who knows
  /// the game would: the bottom of the screen is free afterwards.
  void ReadOpening();
  /// Opens the world map, picks the city and gives it the order ("Raid", "Attack"), then waits for
  /// the battlefield. False when a step cannot be clicked or the battlefield does not come.
  bool MarchOn(std::string_view city, std::string_view action);
  /// Waits for the road back from the battlefield to end in the colony of that scene, then lets
  /// it settle for a second. False when the colony does not come.
  bool ComeHome(std::string_view colony = "Bagdad");
  /// Begins a new game from the start menu, as a player would: the mode of that button
  /// ("Free", "TowerDefense", "Civilization", "TradeTycoon") in the city of that button on the
  /// chart ("Bagdad", "Damascus"), whose opening is then read. False when a step fails.
  bool NewGame(std::string_view mode, std::string_view city);
  /// What a player does when the story stops the clock: picks one of the choices on screen (the
  /// `pick`-th, counting round) or reads on. False when nothing on screen answers.
  bool AnswerStory(unsigned pick);

  Application& app() { return *app_; }

 private:
  std::unique_ptr<Application> app_;
  std::string data_dir_;
  bool touch_ = false;
  int draw_every_ = 1;
  int frame_ = 0;
  bool own_data_dir_ = true;
  bool started_ = false;
};

}  // namespace Vessaro::Play
