#include "ui/widgets/action_button.h"

#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/selectable.h"
#include "units/actions/action_basic.h"

namespace Vessaro {

void ActionButton::Describe(Engine::Schema<ActionButton>& schema) {
  schema.Field("action", &ActionButton::action).Operation("OnClick", &ActionButton::OnClick);
}

void ActionButton::OnFirstFrame() {
  if (auto* button = object().GetComponent<Engine::Button>())
    button->onClick.Subscribe(this, [this] { OnClick(); });
}

}  // namespace Vessaro
