#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "play_driver.h"

namespace Vessaro::Play {
namespace {

// A player who presses anything anywhere: random clicks, drags, wheel turns, keys and typing, with
// saves, loads and scene changes among them. Nothing it does may crash the game or leave it
// without a scene. A short run of a few seeds is part of the tests; the long one is asked for
// through the environment:
//   VESSARO_MONKEY_SEEDS=first-last (or one number)   VESSARO_MONKEY_FRAMES=frames per seed
//   VESSARO_MONKEY_TRACE=1 prints every step, to replay a seed that failed.
//   VESSARO_MONKEY_DRAW_EVERY=N draws every Nth frame (default 4), for a long run on a slow
//   software renderer.

constexpr int kShortFrames = 600;
constexpr float kFrameTime = 1.0f / 30.0f;
/// Every fourth frame is drawn, unless asked otherwise.
constexpr int kDrawEvery = 4;
constexpr std::array kShortSeeds = {3, 4, 5};

constexpr std::array kScenes = {"StartGame", "Bagdad", "Damascus"};
constexpr std::array kSaveNames = {"monkey_a", "monkey_b", "save_001"};

constexpr std::array kKeys = {
    Engine::Key::Escape,    Engine::Key::Space,       Engine::Key::Return,
    Engine::Key::Tab,       Engine::Key::Backspace,   Engine::Key::Delete,
    Engine::Key::Digit1,    Engine::Key::Digit2,      Engine::Key::Digit3,
    Engine::Key::Digit4,    Engine::Key::Digit0,      Engine::Key::A,
    Engine::Key::B,         Engine::Key::C,           Engine::Key::D,
    Engine::Key::E,         Engine::Key::F,           Engine::Key::I,
    Engine::Key::M,         Engine::Key::Q,           Engine::Key::R,
    Engine::Key::S,         Engine::Key::T,           Engine::Key::V,
    Engine::Key::W,         Engine::Key::X,           Engine::Key::Z,
    Engine::Key::LeftArrow, Engine::Key::RightArrow,  Engine::Key::UpArrow,
    Engine::Key::DownArrow, Engine::Key::Home,        Engine::Key::End,
    Engine::Key::LeftShift, Engine::Key::LeftControl, Engine::Key::F1,
    Engine::Key::F5,        Engine::Key::F9,          Engine::Key::F11,
    Engine::Key::Grave,
};

constexpr std::array kTexts = {"a", "Z", "7", " ", "..", "/", "中文", "<>:|?*", "save_001"};

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

std::vector<int> Seeds() {
  const char* value = std::getenv("VESSARO_MONKEY_SEEDS");
  if (!value || !*value) return {kShortSeeds.begin(), kShortSeeds.end()};
  int first = 0;
  int last = 0;
  if (std::sscanf(value, "%d-%d", &first, &last) != 2) last = first = std::atoi(value);
  std::vector<int> seeds;
  for (int seed = first; seed <= last; ++seed) seeds.push_back(seed);
  return seeds;
}

class Monkey {
 public:
  Monkey(PlayDriver& play, int seed, bool touch)
      : play_(play), random_(static_cast<unsigned>(seed)), touch_(touch) {
    trace_ = std::getenv("VESSARO_MONKEY_TRACE") != nullptr;
    draw_every_ = std::max(1, EnvInt("VESSARO_MONKEY_DRAW_EVERY", kDrawEvery));
  }

  /// One thing a player might do, and the frames that follow it.
  void Step() {
    const int roll = Uniform(0, 999);
    if (roll < 380) {
      Click();
    } else if (roll < 520) {
      Drag();
    } else if (roll < 570) {
      if (touch_) {
        Fingers();
      } else {
        Wheel();
      }
    } else if (roll < 800) {
      Key();
    } else if (roll < 840) {
      Type();
    } else if (roll < 900) {
      Move();
    } else if (roll < 930) {
      Save();
    } else if (roll < 955) {
      Load();
    } else if (roll < 970) {
      ChangeScene();
    } else if (roll < 975) {
      SaveData::Delete(Pick(kSaveNames));
    } else {
      Wait(Uniform(10, 120));
    }
    Wait(Uniform(0, 4));
  }

  int frames() const { return frames_; }
  const std::string& last() const { return last_; }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename T, std::size_t N>
  T Pick(const std::array<T, N>& from) {
    return from[static_cast<std::size_t>(Uniform(0, static_cast<int>(N) - 1))];
  }

  glm::vec2 Point() {
    const glm::ivec2 size = play_.app().window().Size();
    // Now and then just outside the window, as a pointer leaving it would be.
    return {static_cast<float>(Uniform(-4, size.x + 3)),
            static_cast<float>(Uniform(-4, size.y + 3))};
  }

  void Note(const std::string& what) {
    last_ = what;
    if (trace_) std::fprintf(stderr, "monkey %d: %s\n", frames_, what.c_str());
  }

  void Wait(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The picture of every frame would cost most of the time in a software renderer.
      play_.app().Frame(kFrameTime, frames_ % draw_every_ == 0);
      ++frames_;
    }
  }

  void Click() {
    const glm::vec2 at = Point();
    const auto button = Uniform(0, 9) < 8 ? Engine::MouseButton::Left : Engine::MouseButton::Right;
    Note("click " + std::to_string(at.x) + "," + std::to_string(at.y));
    play_.app().Inject(Engine::PointerMoveEvent{at, glm::vec2(0)});
    play_.app().Inject(Engine::MouseButtonEvent{button, true, at});
    Wait(Uniform(0, 2));
    play_.app().Inject(Engine::MouseButtonEvent{button, false, at});
    // A double click, sometimes.
    if (Uniform(0, 9) == 0) {
      play_.app().Inject(Engine::MouseButtonEvent{button, true, at});
      play_.app().Inject(Engine::MouseButtonEvent{button, false, at});
    }
  }

  void Drag() {
    glm::vec2 at = Point();
    const glm::vec2 to = Point();
    const auto button = Uniform(0, 3) < 3 ? Engine::MouseButton::Left : Engine::MouseButton::Right;
    Note("drag " + std::to_string(at.x) + "," + std::to_string(at.y) + " to " +
         std::to_string(to.x) + "," + std::to_string(to.y));
    play_.app().Inject(Engine::PointerMoveEvent{at, glm::vec2(0)});
    play_.app().Inject(Engine::MouseButtonEvent{button, true, at});
    const int steps = Uniform(1, 12);
    for (int i = 1; i <= steps; ++i) {
      const glm::vec2 next = at + (to - at) / static_cast<float>(steps - i + 1);
      play_.app().Inject(Engine::PointerMoveEvent{next, next - at});
      at = next;
      Wait(1);
    }
    play_.app().Inject(Engine::MouseButtonEvent{button, false, at});
  }

  void Wheel() {
    Note("wheel");
    const glm::vec2 at = Point();
    play_.app().Inject(Engine::PointerMoveEvent{at, glm::vec2(0)});
    play_.app().Inject(Engine::WheelEvent{glm::vec2(0, static_cast<float>(Uniform(-3, 3)))});
  }

  /// One or two fingers that land, wander and lift (or are cancelled).
  void Fingers() {
    const int count = Uniform(1, 2);
    Note("fingers " + std::to_string(count));
    std::array<glm::vec2, 2> at = {Point(), Point()};
    for (int id = 0; id < count; ++id)
      play_.app().Inject(Engine::FingerEvent{id + 1, Engine::TouchPhase::Began, at[id]});
    const int steps = Uniform(0, 10);
    for (int i = 0; i < steps; ++i) {
      Wait(1);
      for (int id = 0; id < count; ++id) {
        at[id] += glm::vec2(Uniform(-40, 40), Uniform(-40, 40));
        play_.app().Inject(Engine::FingerEvent{id + 1, Engine::TouchPhase::Moved, at[id]});
      }
    }
    const auto end = Uniform(0, 9) == 0 ? Engine::TouchPhase::Canceled : Engine::TouchPhase::Ended;
    for (int id = 0; id < count; ++id) play_.app().Inject(Engine::FingerEvent{id + 1, end, at[id]});
  }

  void Key() {
    const Engine::Key key = Pick(kKeys);
    Note("key " + std::to_string(static_cast<int>(key)));
    play_.app().Inject(Engine::KeyEvent{key, true, false});
    // Held for a while, repeating, now and then.
    const int held = Uniform(0, 9) == 0 ? Uniform(2, 30) : 0;
    for (int i = 0; i < held; ++i) {
      Wait(1);
      if (i % 5 == 4) play_.app().Inject(Engine::KeyEvent{key, true, true});
    }
    play_.app().Inject(Engine::KeyEvent{key, false, false});
  }

  void Type() {
    const std::string text = Pick(kTexts);
    Note("type " + text);
    play_.app().Inject(Engine::TextEvent{text});
  }

  void Move() {
    const glm::vec2 at = Point();
    Note("move");
    if (Uniform(0, 9) == 0) {
      play_.app().Inject(Engine::PointerLeaveEvent{});
    } else {
      play_.app().Inject(Engine::PointerMoveEvent{at, glm::vec2(1, 1)});
    }
  }

  void Save() {
    const std::string name = Pick(kSaveNames);
    Note("save " + name);
    if (TheGame* game = TheGame::Get()) game->Save(name);
  }

  void Load() {
    const std::string name = Pick(kSaveNames);
    Note("load " + name);
    TheGame::Load(name);
  }

  void ChangeScene() {
    const std::string scene = Pick(kScenes);
    Note("scene " + scene);
    TheGame::GoToScene(scene, 0);
  }

  PlayDriver& play_;
  std::mt19937 random_;
  bool touch_ = false;
  bool trace_ = false;
  int draw_every_ = kDrawEvery;
  int frames_ = 0;
  std::string last_;
};

TEST(MonkeyPlay, RandomInputSavesLoadsAndSceneChangesNeverBreakTheGame) {
  const int frames = EnvInt("VESSARO_MONKEY_FRAMES", kShortFrames);
  for (int seed : Seeds()) {
    // Every fourth seed plays on a touch screen, every third in Chinese; odd ones open a colony
    // at once, even ones start from the menu.
    const bool touch = seed % 4 == 0;
    PlayDriver play({.scene = seed % 2 ? "Bagdad" : "",
                     .language = seed % 3 == 0 ? "zh" : "en",
                     .touch = touch});
    if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
    Monkey monkey(play, seed, touch);
    while (monkey.frames() < frames) {
      monkey.Step();
      ASSERT_FALSE(play.app().world().scene().name().empty())
          << "seed " << seed << " left the game without a scene at frame " << monkey.frames()
          << " after " << monkey.last();
      if (TheGame::Get()) {
        ASSERT_NE(SaveData::Get(), nullptr)
            << "seed " << seed << ": a colony without a game at frame " << monkey.frames()
            << " after " << monkey.last();
      }
    }
    std::fprintf(stderr, "monkey seed %d: %d frames\n", seed, monkey.frames());
  }
}

}  // namespace
}  // namespace Vessaro::Play
