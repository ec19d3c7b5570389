/*
 * Wires the game's parts together and drives them frame by frame. Start sets up storage, types and
 * content, then the window, the renderer and the world, each after what it depends on. Run calls
 * Start and then repeats Frame, which passes input to the world, steps it, updates sound and
 * interface, and hands over to Draw. The quit flag is shared: window events, the game itself or a
 * termination request can set it, and the loop looks at it before the next frame. Content errors
 * travel as exceptions up to RunApplication, which turns them into an exit code.
 */
#include "app/application.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "campaign/diplomacy/map_city_ai.h"
#include "core/definitions/definition_source.h"
#include "core/register_types.h"
#include "engine/audio/audio_system.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/input/input.h"
#include "engine/input/window_events.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/command_line.h"
#include "engine/platform/display.h"
#include "engine/platform/language.h"
#include "engine/platform/memory.h"
#include "engine/render/bitmap.h"
#include "engine/render/components/render_system.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/theme.h"
#include "engine/widgets/ui_painter.h"
#include "engine/widgets/ui_system.h"
#include "narrative/check/narrative_check.h"
#include "narrative/events/event_trigger.h"
#include "narrative/register_narrative_types.h"
#include "online/register_online_types.h"
#include "ui/register_types.h"

namespace Vessaro {
namespace {

/// The quality preset of a first start: the middle one.
constexpr int kDefaultQualityLevel = 2;

/// The scenes the game may open first, in the order they are tried.
constexpr const char* kStartScenes[] = {"StartGame", "Bagdad"};

}  // namespace

// Only stores the options. The parts held by pointer stay null until Start makes them, so the
// accessors that dereference them must wait for it.
Application::Application(AppOptions options) : options_(std::move(options)) {}

// The display's backend reaches into this application's window and renderer, and the widgets'
// current theme is this application's own.
Application::~Application() {
  // This body runs before the members are destroyed, so the window and renderer still exist while
  // the display is reset.
  Engine::Display::Reset();
  // The current theme is shared by the whole process, so it is cleared only if it is still this
  // one; a theme set by someone else stays.
  if (Engine::Theme::Current() == &theme_) Engine::Theme::SetCurrent(nullptr);
}

// Needs content_ to be set, since the icon's path starts from its folder. A missing icon is no
// failure, but a missing window, renderer or sprite batch is.
bool Application::OpenWindow() {
  Engine::WindowSettings settings;
  settings.title = "Vessaro";
  settings.allow_offscreen = options_.headless || !options_.screenshots.empty();
  window_ = Engine::Window::Open(settings);
  if (!window_) return false;
  renderer_ = Engine::Renderer::Create();
  sprites_ = Engine::SpriteBatch::Create();
  if (!renderer_ || !sprites_) return false;
  renderer_->HoldPicture(true);
  Engine::Bitmap icon = Engine::Bitmap::Load(content_->folder() + "/ui/window_icon.png");
  if (!icon.Empty()) window_->SetIcon(icon);
  return true;
}

// The callbacks capture this and use window_, renderer_, content_ and render_assets_ when they are
// called, so they must not outlive the application.
void Application::InstallDisplay() {
  Engine::Display::Backend backend;
  backend.set_mode = [this](const Engine::Display::Mode& mode) {
    window_->SetMode(mode.fullscreen ? Engine::WindowMode::Fullscreen
                                     : Engine::WindowMode::Windowed);
    window_->SetResolution(mode.width, mode.height, mode.refresh_rate);
  };
  backend.set_quality = [this](int level) {
    // The level may come from stored preferences, so it is bounded before the cast to the enum: -1
    // becomes 0, and a number past the end becomes the last level.
    level = std::clamp(level, 0, static_cast<int>(Engine::kQualityNames.size()) - 1);
    renderer_->SetQuality(static_cast<Engine::QualityLevel>(level));
  };
  backend.set_cursor = [this](const std::string& picture, glm::vec2 hot_spot, bool software) {
    if (software) {
      cursor_.SetPicture(render_assets_->GetTexture(picture), hot_spot);
    } else {
      // Drops the picture the game would draw itself, so that the window's cursor image takes
      // over.
      cursor_.SetPicture(nullptr, hot_spot);
      Engine::Bitmap image = Engine::Bitmap::Load(content_->folder() + "/" + picture);
      window_->SetCursorImage(image, static_cast<int>(hot_spot.x), static_cast<int>(hot_spot.y));
    }
    // The system's pointer gives way while the game draws its own.
    window_->SetCursorVisible(cursor_.Visible() && !cursor_.Active());
  };
  backend.set_cursor_visible = [this](bool visible) {
    cursor_.SetVisible(visible);
    window_->SetCursorVisible(visible && !cursor_.Active());
  };
  glm::ivec2 size = window_->Size();
  Engine::Display::Mode opened;
  opened.width = size.x;
  opened.height = size.y;
  opened.fullscreen = window_->Mode() != Engine::WindowMode::Windowed;
  // The window as it opened, remembered before the backend could ask for it again.
  Engine::Display::SetMode(opened);
  Engine::Display::Install(std::move(backend));
}

// A scene named in the options is returned without asking whether it exists; a wrong name shows up
// only when Start tries to load it. An empty result means that no start scene was found.
std::string Application::FirstScene() const {
  if (!options_.scene.empty()) return options_.scene;
  for (const char* name : kStartScenes) {
    if (content_->Exists(name)) return name;
  }
  return "";
}

// Returns 1 when the window or renderer cannot be made. A content check also returns 0 but sets
// checked_, leaving window and world unmade. Exceptions are not caught here, so a driver that
// calls Start itself has to expect them.
int Application::Start() {
  Engine::SetCurrentLanguage(options_.language);
  if (options_.seed != 0) Engine::Random::Shared().Seed(options_.seed);
  // The folder is set first because the cleanup and the log below both ask for DataFolder().
  Engine::Storage::SetDataFolder(Engine::Storage::ResolveDataFolder(options_.data_dir));
  // Writes of an earlier run that was killed halfway leave their temporary files.
  Engine::Storage::RemoveStaleTemporaries(Engine::Storage::DataFolder());
  Engine::Log::OpenFile(Engine::Storage::DataFolder() + "/vessaro.log");

  Engine::RegisterEngineTypes();
  RegisterColonyTypes();
  RegisterGameTypes();
  RegisterNarrativeTypes();
  RegisterOnlineTypes();
  // The world map's rebellions and attacks are told by the story.
  MapCityAi::trigger_event = [](const std::string& event_id) {
    // An id that matches no event is passed over without a message.
    if (Events::EventTrigger* event = Events::EventTrigger::Get(event_id)) event->Trigger(nullptr);
  };
  content_ = std::make_unique<Engine::ContentDatabase>(options_.content_dir);
  SetDefinitionSource([this](std::string_view folder) { return content_->LoadFolder(folder); });
  // Panels name the theme's colours and pictures, so it comes before any content is read.
  if (theme_.Load(options_.content_dir)) Engine::Theme::SetCurrent(&theme_);
  // The check ends before any window is opened, so it needs no display.
  if (options_.check) {
    auto report = content_->CheckAll();
    Events::CheckNarrative(*content_);
    Engine::Log::Info("Content is sound: {} definitions, {} templates, {} scenes",
                      report.definitions, report.templates, report.scenes);
    checked_ = true;
    return 0;
  }

  if (!OpenWindow()) return 1;
  render_assets_ = std::make_unique<Engine::RenderAssets>(options_.content_dir);
  render_ = std::make_unique<Engine::RenderSystem>(*render_assets_, renderer_.get());
  // Installed after render_assets_ exists, which the cursor callback uses, and before the quality
  // level is set, so that the level has a backend to reach.
  InstallDisplay();
  Engine::Display::SetQualityLevel(
      Engine::PlayerPreferences().GetInt("QualityLevel", kDefaultQualityLevel));
  audio_ = std::make_unique<Engine::AudioSystem>();
  input_ =
      std::make_unique<Engine::Input>(Engine::DetectDeviceKind(options_.touch), window_->Size());
  world_ = std::make_unique<Engine::World>();
  world_->SetInput(input_.get());
  world_->SetSceneSource(content_.get());
  ui_ = std::make_unique<Engine::UiSystem>(*world_);
  painter_ = std::make_unique<Engine::UiPainter>(options_.content_dir);

  // With an empty name LoadScene is not called at all. A scene that fails to load is only a
  // warning, and Start still returns 0.
  std::string first = FirstScene();
  if (first.empty() || !world_->LoadScene(first))
    Engine::Log::Warning("No scene \"{}\" in the content; the world stays empty", first);
  return 0;
}

int Application::Run() {
  Engine::InstallTerminationHandler();
  if (int failed = Start(); failed != 0 || checked_) return failed;

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; !quit_; ++frame) {
    // frame counts from 0, so a limit of 3 runs frames 0, 1 and 2; a limit of 0 never stops the
    // loop.
    if (options_.frames > 0 && frame >= options_.frames) break;
    auto now = Clock::now();
    float elapsed = std::chrono::duration<float>(now - last).count();
    last = now;
    // A stall of 2 s reaches the world as 0.1 s, so the simulation falls behind real time instead
    // of taking one huge step.
    Frame(std::clamp(elapsed, 0.0f, kMaxFrameTime));
    if (!options_.screenshots.empty() && ScreenshotsDone(frame)) break;
    window_->Present();
    if (Engine::TerminationRequested()) quit_ = true;
  }
  return 0;
}

void Application::Frame(float frame_time, bool draw) {
  input_->BeginFrame();
  if (Engine::PumpWindowEvents(*input_, window_->NativeHandle()).quit) quit_ = true;
  // Injected events follow the platform's and are cleared once pushed, so each is delivered in one
  // frame only.
  for (const Engine::InputEvent& event : injected_) input_->Push(event);
  injected_.clear();
  world_->Step(frame_time);
  if (Engine::Display::QuitRequested()) quit_ = true;
  audio_->Update(frame_time);
  ui_->Update(frame_time);
  // Without a picture the scene comparison below is skipped too, so the cleanup after a scene
  // change waits for the next drawn frame.
  if (!draw) return;
  render_->SetScreenSize(window_->Size());
  render_->Sync(frame_time);
  Draw();
  // A new scene has loaded its models and pictures by its first drawn frame; the pictures of the
  // scene left behind go, and what the load decoded and let go is given back.
  if (&world_->scene() != drawn_scene_) {
    drawn_scene_ = &world_->scene();
    painter_->SceneChanged();
    Engine::ReleaseFreedMemory();
  }
}

void Application::Draw() {
  glm::ivec2 size = window_->Size();
  render_->Draw();
  draw_list_.Clear();
  ui_->Draw(draw_list_);
  sprites_->Begin(size);
  // The painter gets a projection for what the interface places at points of the world. The cursor
  // is drawn after it and so lies on top.
  painter_->Paint(draw_list_, *sprites_, size,
                  [this](const glm::vec3& world) { return render_->ProjectForInterface(world); });
  if (!input_->IsTouchDevice()) cursor_.Draw(*sprites_, input_->Pointer(), size.y);
  // The world's picture went to the drawing threads before the interface was laid out.
  renderer_->Present();
  sprites_->End();
  renderer_->EndFrame();
}

bool Application::ScreenshotsDone(int frame) {
  // Give the scene a few frames to settle, then keep one picture of it.
  constexpr int kSettleFrames = 30;
  if (frame < kSettleFrames) return false;
  std::filesystem::create_directories(options_.screenshots);
  std::string name = world_->scene().name().empty() ? "empty" : world_->scene().name();
  std::string path = options_.screenshots + "/" + name + ".png";
  // A failed write is only logged. The result is still true, so Run ends instead of trying again
  // every frame.
  if (!window_->Grab().SavePng(path)) Engine::Log::Error("Cannot write {}", path);
  return true;
}

// Finish comes before the figures are read. With 200 draw calls from the renderer and 15 from the
// sprites the result says 215; without a renderer all figures keep their defaults.
Engine::FrameStats Application::FinishPicture() {
  if (!renderer_) return {};
  renderer_->Finish();
  Engine::FrameStats stats = renderer_->Stats();
  if (sprites_) stats.draw_calls += sprites_->DrawCalls();
  return stats;
}

int Application::InterfaceDrawCalls() const { return sprites_ ? sprites_->DrawCalls() : 0; }

void Application::Inject(const Engine::InputEvent& event) { injected_.push_back(event); }

// Exit code 2 stands for a content error, beside 1 for a failed start. The application is already
// destroyed when the handler logs the message; other exceptions pass through.
int RunApplication(const AppOptions& options) {
  try {
    Application application(options);
    return application.Run();
  } catch (const Engine::ContentError& error) {
    Engine::Log::Error("{}", error.what());
    return 2;
  }
}

}  // namespace Vessaro
