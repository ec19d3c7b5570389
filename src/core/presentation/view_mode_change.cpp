#include "core/presentation/view_mode_change.h"

#include "core/camera/the_camera.h"
#include "core/game/the_game.h"
#include "core/input/the_controls.h"
#include "engine/audio/audio_listener.h"
#include "engine/content/schema.h"
#include "engine/platform/display.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_info.h"

namespace Vessaro {
namespace {

/// The interface's root object, whose component the interface layer registers as "TheUI".
Engine::SceneObject* InterfaceRoot(Engine::World& world) {
  const Engine::TypeInfo* type = Engine::TypeRegistry::Global().Find("TheUI");
  if (!type) return nullptr;
  for (Engine::Component* component : world.FindComponents<Engine::Component>(true)) {
    if (component->type() && component->type()->IsA(*type)) return &component->object();
  }
  return nullptr;
}

void ForEachNamed(Engine::SceneObject& root, std::string_view name,
                  const std::function<void(Engine::SceneObject&)>& visit) {
  if (root.name() == name) visit(root);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) ForEachNamed(*root.Child(i), name, visit);
}

}  // namespace

void ViewModeChange::Describe(Engine::Schema<ViewModeChange>& schema) {
  schema.Field("cameraMain", &ViewModeChange::cameraMain)
      .Field("player", &ViewModeChange::player)
      .Field("PlayerMessageCanvas", &ViewModeChange::PlayerMessageCanvas)
      .Operation("ChangeViewMode", &ViewModeChange::ChangeViewMode);
}

void ViewModeChange::OnFirstFrame() {
  cameraMain = TheCamera::GetCamera();
  ChangeViewMode();
  // The colony is played with the pointer, whatever the scene before left it as.
  Engine::Display::SetCursorVisible(true);
}

void ViewModeChange::OnUpdate(float) {
  // Read even while the controls are disabled: that is the hero view's way back.
  const TheControls* controls = TheControls::Get();
  if (controls && controls->press_viewmode) ChangeViewMode();
}

bool ViewModeChange::IsHeroView() const { return player && player->activeSelf(); }

void ViewModeChange::ChangeViewMode() {
  // Without a hero there is no view to switch to, and hiding the interface would strand the player.
  if (!player) return;
  if (IsHeroView()) {
    EnterColonyView();
  } else {
    EnterHeroView();
  }
}

void ViewModeChange::EnterColonyView() {
  if (dismount) ForEachNamed(*player, kRiderName, dismount);
  player->SetActive(false);
  SetColonyViewParts(true);
}

void ViewModeChange::EnterHeroView() {
  if (TheGame* game = TheGame::Get()) game->SetGameSpeedMultiplier(1);
  player->SetActive(true);
  SetColonyViewParts(false);
}

void ViewModeChange::SetColonyViewParts(bool on) {
  if (Engine::SceneObject* ui = InterfaceRoot(world())) ui->SetActive(on);
  if (TheControls* controls = TheControls::Get()) controls->enable = on;
  if (cameraMain) {
    if (auto* listener = cameraMain->GetComponent<Engine::AudioListener>()) {
      listener->SetEnabled(on);
    }
    cameraMain->SetEnabled(on);
  }
  if (PlayerMessageCanvas) PlayerMessageCanvas->SetActive(!on);
}

}  // namespace Vessaro
