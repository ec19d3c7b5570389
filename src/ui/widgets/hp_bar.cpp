#include "ui/widgets/hp_bar.h"

#include "core/camera/the_camera.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "units/combat/destructible.h"

namespace Vessaro {

void HPBar::Describe(Engine::Schema<HPBar>& schema) { schema.Field("fill", &HPBar::fill); }

void HPBar::Bind(Engine::SceneObject& bar, Engine::SceneObject& shown) {
  HPBar* made = bar.GetComponentInChildren<HPBar>(true);
  if (made) made->target = shown.GetComponent<Destructible>();
}

void HPBar::OnFirstFrame() {
  canvas_group = object().GetComponentInChildren<Engine::CanvasGroup>(true);
  if (fill) fill->SetFillAmount(1);
  if (canvas_group) canvas_group->alpha = 0;
  // The first frame shows the bar as every later one does.
  OnUpdate(0);
}

void HPBar::OnUpdate(float) {
  if (const TheCamera* camera = TheCamera::Get())
    object().transform().SetRotation(camera->GetFacingRotation());
  const Destructible* shown = target.Get();
  if (!shown || shown->IsDead()) {
    object().Destroy();
    return;
  }
  const int most = shown->GetMaxHP();
  const float share = most > 0 ? static_cast<float>(shown->GetHP()) / static_cast<float>(most) : 0;
  if (fill && fill->fill_amount != share) fill->SetFillAmount(share);
  if (canvas_group) canvas_group->alpha = share < kShownBelow ? 1.0f : 0.0f;
}

}  // namespace Vessaro
