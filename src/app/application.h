#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/software_cursor.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/theme.h"

namespace Engine {
class AudioSystem;
class ContentDatabase;
class Renderer;
class RenderAssets;
class RenderSystem;
class Scene;
class SpriteBatch;
class UiPainter;
class UiSystem;
class Window;
class World;
}  // namespace Engine

namespace Vessaro {

/// The longest frame the simulation is given: a long stall is cut to this.
inline constexpr float kMaxFrameTime = 0.1f;

/// Everything the running game is made of, wired once, in the order each part needs the others.
/// `Run` is the whole program; a driver that plays the game itself calls `Start`, then `Frame`
/// with events it `Inject`s, and looks at the world in between.
class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The main loop; returns the exit code.
  int Run();

  /// Prepares the game and opens its first scene; 0 when it is ready (or only checked content).
  int Start();
  /// One frame: the platform's events and the injected ones, the simulation, the picture. A
  /// driver that plays for hours may leave the picture out of most frames.
  void Frame(float frame_time, bool draw = true);
  /// An event for the next frame, as if the platform had reported it.
  void Inject(const Engine::InputEvent& event);
  bool QuitRequested() const { return quit_; }

  Engine::World& world() { return *world_; }
  Engine::Input& input() { return *input_; }
  Engine::UiSystem& ui() { return *ui_; }
  Engine::Window& window() { return *window_; }
  /// What the last picture cost: the world's draw calls and the interface's together. Waits for
  /// the picture to be finished, so that a caller can time the whole frame.
  Engine::FrameStats FinishPicture();
  /// The draw calls of the last picture's interface alone.
  int InterfaceDrawCalls() const;

 private:
  bool OpenWindow();
  void InstallDisplay();
  std::string FirstScene() const;
  void Draw();
  bool ScreenshotsDone(int frame);

  AppOptions options_;
  std::unique_ptr<Engine::ContentDatabase> content_;
  std::unique_ptr<Engine::Window> window_;
  std::unique_ptr<Engine::Renderer> renderer_;
  std::unique_ptr<Engine::SpriteBatch> sprites_;
  std::unique_ptr<Engine::RenderAssets> render_assets_;
  std::unique_ptr<Engine::RenderSystem> render_;
  std::unique_ptr<Engine::AudioSystem> audio_;
  std::unique_ptr<Engine::Input> input_;
  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<Engine::UiSystem> ui_;
  std::unique_ptr<Engine::UiPainter> painter_;
  Engine::Theme theme_;
  Engine::DrawList draw_list_;
  Engine::SoftwareCursor cursor_;
  /// The scene of the last drawn frame; compared only, never followed.
  const Engine::Scene* drawn_scene_ = nullptr;
  std::vector<Engine::InputEvent> injected_;
  bool quit_ = false;
  bool checked_ = false;
};

/// Runs the game with these options; returns the exit code.
int RunApplication(const AppOptions& options);

}  // namespace Vessaro
