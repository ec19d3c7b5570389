#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class ActionBasic;

/// A button that stands for one character action: its click hands the action to whoever listens.
class ActionButton : public Engine::Component {
 public:
  ActionBasic* action = nullptr;
  Engine::Event<ActionBasic*> onClick;

  static void Describe(Engine::Schema<ActionButton>& schema);

  void OnClick() { onClick.Raise(action); }

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vessaro
