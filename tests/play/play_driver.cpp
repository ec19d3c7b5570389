/*
 * Runs the application inside the test process and turns a player's steps into injected events
 * followed by frames. After the start the game is advanced only by Frames(), so waits are counted
 * in game time, not in wall time. Find() is the base of the named steps: Click() and Text()
 * resolve their widget through it, and longer steps such as NewGame() and MarchOn() chain clicks
 * with bounded waits. Save and army state is static and outlives an application, so it is cleared
 * around each play.
 */
#include "play_driver.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "campaign/army/army_manager.h"
#include "core/game/scene_nav.h"
#include "core/save/save_data.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/ui_system.h"

namespace Vessaro::Play {
namespace {

constexpr float kFrameTime = 1.0f / 30.0f;

// Searches depth first, a parent before its children. An inactive object ends the search of its
// whole branch, so nothing below a closed panel is found.
Engine::SceneObject* FindIn(Engine::SceneObject& object, std::string_view name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (const auto& child : object.Children()) {
    if (Engine::SceneObject* found = FindIn(*child, name)) return found;
  }
  return nullptr;
}

Engine::Label* LabelIn(Engine::SceneObject& object) {
  if (auto* label = object.GetComponent<Engine::Label>()) return label;
  for (const auto& child : object.Children()) {
    if (Engine::Label* found = LabelIn(*child)) return found;
  }
  return nullptr;
}

}  // namespace

PlayDriver::PlayDriver(const Setup& setup)
    : touch_(setup.touch), own_data_dir_(setup.data_dir.empty()) {
  // The last argument 0 keeps a value already in the environment, so these drivers are only
  // defaults. They must be set before the application starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  static int plays = 0;
  if (own_data_dir_) {
    // Process id and counter keep plays apart, both within one process and between processes
    // running together; the removal below clears what an earlier process with the same id left.
    data_dir_ = (std::filesystem::temp_directory_path() /
                 ("vessaro-play-" + std::to_string(getpid()) + "-" + std::to_string(++plays)))
                    .string();
    std::filesystem::remove_all(data_dir_);
  } else {
    data_dir_ = setup.data_dir;
  }
  // Each play starts a new game: the record loaded by an earlier play in this process goes.
  SaveData::Unload();
  // So does what an earlier play's army kept: its cities and goods went with that game.
  ArmyManager::originCity = nullptr;
  ArmyManager::targetCity = nullptr;
  ArmyManager::loots.clear();
  ArmyManager::soldiers.clear();
  AppOptions options;
  options.language = setup.language;
  options.touch = setup.touch;
  options.data_dir = data_dir_;
  options.content_dir = std::string(VESSARO_SOURCE_DIR) + "/content";
  options.scene = setup.scene;
  options.headless = true;
  // Every play starts from the same draws whatever played before it in this process, as a
  // program started afresh does.
  Engine::Random::Shared().Seed(0);
  options.seed = setup.seed;
  app_ = std::make_unique<Application>(options);
  // Start() gives 0 on success; after a failure no frame is run and Started() stays false.
  started_ = app_->Start() == 0;
  if (started_) Frames(2);
}

PlayDriver::~PlayDriver() {
  // Destroyed here by hand, since members would otherwise go only after this body, when the data
  // folder has already been deleted.
  app_.reset();
  // The definitions went with the application; the army's home city must not point at them.
  ArmyManager::SetOriginCity(nullptr);
  ArmyManager::ForgetMarch();
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing out of the destructor. A folder
  // given by the caller stays for its next start.
  if (own_data_dir_) std::filesystem::remove_all(data_dir_, ignored);
}

void PlayDriver::Frames(int count) {
  // The frame count runs on across calls: with draw_every_ at 3, frames 3, 6 and 9 are drawn, and
  // the others only advance the game.
  for (int i = 0; i < count; ++i) app_->Frame(kFrameTime, ++frame_ % draw_every_ == 0);
}

void PlayDriver::Seconds(float seconds) {
  // Rounds because the division can land just below a whole number: 0.5 seconds is 15 frames,
  // where a plain cast might give 14.
  Frames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

Engine::SceneObject* PlayDriver::Find(std::string_view name) const {
  // "Panel/Child/..." names an object below the first active one called "Panel".
  if (const auto slash = name.find('/'); slash != std::string_view::npos) {
    // Only the first part of the path is searched for everywhere. If the object found lacks the
    // rest, no other object of that name is tried.
    Engine::SceneObject* top = Find(name.substr(0, slash));
    Engine::SceneObject* found = top ? top->FindChild(name.substr(slash + 1)) : nullptr;
    return found && found->activeInHierarchy() ? found : nullptr;
  }
  Engine::World& world = app_->world();
  // The current scene comes before the persistent one, so its object wins when both hold the name.
  for (Engine::Scene* scene : {&world.scene(), &world.persistent()}) {
    for (const auto& root : scene->Roots()) {
      if (Engine::SceneObject* found = FindIn(*root, name)) return found;
    }
  }
  return nullptr;
}

std::string PlayDriver::Text(std::string_view name) const {
  Engine::SceneObject* object = Find(name);
  // A missing object and an object without a label both give an empty string.
  Engine::Label* label = object ? LabelIn(*object) : nullptr;
  // What the player sees: a text still typing out shows only its first part.
  return label ? label->text().substr(0, label->shown_bytes) : std::string();
}

bool PlayDriver::Click(std::string_view name) {
  Engine::SceneObject* object = Find(name);
  if (!object) return false;
  std::optional<glm::vec2> point = app_->ui().ScreenPointOf(*object);
  if (!point) return false;
  // The press goes to a point on the screen, so true means that it was sent there, not that the
  // widget reacted.
  return ClickAt(point->x, point->y);
}

bool PlayDriver::ClickAt(float x, float y) {
  const glm::vec2 at(x, y);
  if (touch_) {
    app_->Inject(Engine::FingerEvent{1, Engine::TouchPhase::Began, at});
    Frames(1);
    app_->Inject(Engine::FingerEvent{1, Engine::TouchPhase::Ended, at});
  } else {
    // Move, press and release each get a frame of their own, so the pointer is already in place
    // when the button goes down and the game sees it held before it is let go.
    app_->Inject(Engine::PointerMoveEvent{at, glm::vec2(0)});
    Frames(1);
    app_->Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, true, at});
    Frames(1);
    app_->Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, false, at});
  }
  Frames(2);
  return true;
}

bool PlayDriver::RightClickAt(float x, float y) {
  if (touch_) return ClickAt(x, y);
  const glm::vec2 at(x, y);
  app_->Inject(Engine::PointerMoveEvent{at, glm::vec2(0)});
  Frames(1);
  app_->Inject(Engine::MouseButtonEvent{Engine::MouseButton::Right, true, at});
  Frames(1);
  app_->Inject(Engine::MouseButtonEvent{Engine::MouseButton::Right, false, at});
  Frames(2);
  return true;
}

std::optional<glm::vec2> PlayDriver::PointerOn(const glm::vec3& world) const {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return std::nullopt;
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  // At or behind the camera's plane a projected point would not show where the place is.
  if (screen.z <= 0) return std::nullopt;
  return Engine::FlipScreenY(glm::vec2(screen.x, screen.y),
                             static_cast<int>(camera->View().viewport.y));
}

// Runs no frame itself; the move is taken up by whatever frames the caller plays next.
void PlayDriver::PointTo(glm::vec2 at) { app_->Inject(Engine::PointerMoveEvent{at, glm::vec2(0)}); }

void PlayDriver::Press(Engine::Key key) {
  app_->Inject(Engine::KeyEvent{key, true, false});
  Frames(1);
  app_->Inject(Engine::KeyEvent{key, false, false});
  Frames(1);
}

void PlayDriver::Hold(Engine::Key key, float seconds) {
  app_->Inject(Engine::KeyEvent{key, true, false});
  Seconds(seconds);
  app_->Inject(Engine::KeyEvent{key, false, false});
  Frames(1);
}

void PlayDriver::Type(std::string_view text) {
  app_->Inject(Engine::TextEvent{std::string(text)});
  Frames(1);
}

void PlayDriver::ReadOpening() {
  // Each press of OK first shows the whole text, the next goes on; a few lines at most.
  for (int press = 0; press < 20 && Find("DialoguePanel/Ok"); ++press) {
    Click("DialoguePanel/Ok");
    Seconds(0.3f);
  }
  Seconds(0.5f);
  if (Find("TipPanel/Skip")) Click("TipPanel/Skip");
  Seconds(0.3f);
}

bool PlayDriver::NewGame(std::string_view mode, std::string_view city) {
  Frames(5);
  Press(Engine::Key::Escape);  // past the title
  if (!Click("Buttons/NewGame")) return false;
  Seconds(0.5f);
  if (!Click("Modes/" + std::string(mode))) return false;
  Seconds(0.5f);
  if (!Click("Map/" + std::string(city))) return false;
  Frames(2);
  if (!Click("ChooseCity/Desc/Confirm")) return false;
  // Waits at most 900 frames, 30 seconds of game time, and stops as soon as the city's scene is
  // there; the check after it tells arrival from running out of time.
  for (int frame = 0; frame < 900 && app_->world().scene().name() != city; ++frame) Frames(1);
  if (app_->world().scene().name() != city) return false;
  ReadOpening();
  return true;
}

bool PlayDriver::AnswerStory(unsigned pick) {
  std::vector<std::string> choices;
  for (const char* choice : {"Choice1", "Choice2", "Choice3"}) {
    const std::string path = std::string("DialoguePanel/Choices/") + choice;
    if (Find(path)) choices.push_back(path);
  }
  // Only choices on screen are counted, so any pick is valid: with two shown, pick 5 takes the
  // second, as 5 % 2 is 1.
  if (!choices.empty()) return Click(choices[pick % choices.size()]);
  for (const char* button : {"DialoguePanel/Ok", "TipPanel/Skip", "AdRewardPanel/Confirm"}) {
    if (Find(button)) return Click(button);
  }
  return false;
}

bool PlayDriver::MarchOn(std::string_view city, std::string_view action) {
  constexpr std::string_view kBattlefield = "Battle_Desert03Mobile";
  if (!Click("MainBar/Map")) return false;
  Seconds(0.5f);
  if (!Click(std::string("MapPanel/Frame/Chart/Map/") + std::string(city))) return false;
  Seconds(0.5f);
  if (!Click(std::string("MapPanel/Frame/Desc/Actions/") + std::string(action))) return false;
  for (int i = 0; i < 40 && SceneNav::GetCurrentScene() != kBattlefield; ++i) Seconds(0.25f);
  return SceneNav::GetCurrentScene() == kBattlefield;
}

bool PlayDriver::ComeHome(std::string_view colony) {
  for (int i = 0; i < 60 && SceneNav::GetCurrentScene() != colony; ++i) Seconds(0.25f);
  // The scene is compared again after this second, so a colony that has been left by then counts
  // as a failure.
  Seconds(1);
  return SceneNav::GetCurrentScene() == colony;
}

}  // namespace Vessaro::Play
