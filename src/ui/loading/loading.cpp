/*
 * Puts up a loading screen, loads the named scene behind it and lets that scene take over once the
 * bar is full and a minimum time has passed. Begin stores the scene name, OnFirstFrame starts the
 * load with activation held back, and the LoadScenes routine then climbs the bar and releases it.
 * OnUpdate turns the pictures independently of the load.
 */
#include "ui/loading/loading.h"

#include <algorithm>
#include <cmath>

#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"

namespace Vessaro {
namespace {

/// While activation is held back the load reports no more than this.
constexpr float kHeldProgress = 0.9f;

}  // namespace

void Loading::Describe(Engine::Schema<Loading>& schema) {
  schema.Field("BG", &Loading::BG)
      .Field("backgrounds", &Loading::backgrounds)
      .Field("refreshTime", &Loading::refreshTime)
      .Field("sceneName", &Loading::sceneName)
      .Field("m_pProgress", &Loading::m_pProgress)
      .Field("m_confirmButton", &Loading::m_confirmButton)
      .Field("title", &Loading::title)
      .Field("time", &Loading::time)
      .Operation("OnClickConfirmButton", &Loading::OnClickConfirmButton);
}

Loading* Loading::Begin(const std::string& scene) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  if (!content || !world || !content->HasTemplate(kTemplate)) {
    Engine::Log::Warning("No loading screen template \"{}\"", kTemplate);
    return nullptr;
  }
  Engine::SceneObject* made = content->Instantiate(kTemplate, world->scene());
  Loading* loading = made ? made->GetComponentInChildren<Loading>(true) : nullptr;
  if (loading) loading->sceneName = scene;
  return loading;
}

void Loading::OnCreate() {
  if (Engine::Button* confirm = m_confirmButton.Get()) {
    confirm->onClick.Subscribe(this, [this] { OnClickConfirmButton(); });
    confirm->object().SetActive(false);
  }
  if (Engine::SceneObject* caption = title.Get()) caption->SetActive(true);
}

void Loading::OnFirstFrame() {
  async = world().LoadSceneAsync(sceneName);
  if (async->failed) {
    // Nothing would ever replace this screen: leave the player where they were.
    Engine::Log::Warning("The scene \"{}\" cannot be loaded", sceneName);
    // With async empty, a later click on the confirm button finds nothing to release.
    async.reset();
    object().Destroy();
    return;
  }
  // Set before the routine starts: while held, the load stops at kHeldProgress, which is what ends
  // the first loop of LoadScenes.
  async->allow_activation = false;
  // The screen covers the scene being left, so that scene is no longer drawn.
  for (Engine::Camera* camera : world().scene().FindComponents<Engine::Camera>())
    camera->SetEnabled(false);
  startTime = world().time();
  StartRoutine(LoadScenes());
}

void Loading::OnUpdate(float frame_time) {
  counter += frame_time;
  // The empty test also guards the indexing below, since index 0 is no valid entry of an empty
  // list.
  if (counter <= refreshTime || backgrounds.empty()) return;
  counter = 0;
  // Three pictures give 1, 2, 0, 1: the index moves before the picture is set, so entry 0 first
  // comes up after a full round.
  index = index + 1 >= static_cast<int>(backgrounds.size()) ? 0 : index + 1;
  if (Engine::UiImage* picture = BG.Get()) picture->SetSprite(backgrounds[index].path);
}

Engine::Routine Loading::LoadScenes() {
  shown_ = 0;
  SetBar(0);
  while (async && async->progress < kHeldProgress) {
    progress = static_cast<int>(async->progress * 100);
    while (shown_ < progress) {
      SetBar(shown_ + 1);
      co_await Engine::NextFrame();
    }
    co_await Engine::NextFrame();
  }
  // The held load reports nothing beyond 0.9, so the rest is counted here. Even a load that is
  // ready at once takes 100 frames to fill the bar.
  progress = 100;
  while (shown_ < 100) {
    SetBar(shown_ + 1);
    co_await Engine::NextFrame();
  }
  float waited = world().time() - startTime;
  // With time at 1 and a climb of 0.4 seconds, 0.6 seconds are still waited; a climb longer than
  // time adds no wait.
  if (waited < time) co_await Engine::WaitSeconds{time - waited};
  if (Engine::SceneObject* caption = title.Get()) caption->SetActive(false);
  if (async) async->allow_activation = true;
}

void Loading::OnClickConfirmButton() {
  if (async) async->allow_activation = true;
}

void Loading::SetBar(int percent) {
  // Recorded even without a slider, because the loops in LoadScenes end only when shown_ reaches
  // their target.
  shown_ = percent;
  if (Engine::Slider* bar = m_pProgress.Get()) bar->SetValue(static_cast<float>(percent) / 100);
}

}  // namespace Vessaro
