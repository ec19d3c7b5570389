#pragma once

#include <memory>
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
    /// The player's data folder. Empty: a fresh one, removed afterwards; a folder given here is
    /// kept, so that a later play can start the game again on what this one left.
    std::string data_dir = {};
  };

  explicit PlayDriver(const Setup& setup);
  ~PlayDriver();

  /// False when the game could not start (no window can be had on this machine).
  bool Started() const { return started_; }

  void Frames(int count);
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
  void Press(Engine::Key key);
  /// Reads the colony's opening words to their end and declines the guide, as a player who knows
  /// the game would: the bottom of the screen is free afterwards.
  void ReadOpening();

  Application& app() { return *app_; }

 private:
  std::unique_ptr<Application> app_;
  std::string data_dir_;
  bool keep_data_ = false;
  bool touch_ = false;
  bool started_ = false;
};

}  // namespace Vessaro::Play
