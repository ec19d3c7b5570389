#pragma once

#include <string>

#include "core/definitions/localized.h"
#include "engine/scene/component.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

/// An authored caption in both languages: puts the text of the current language on the label
/// of its object whenever the object becomes active.
class LocalizedText : public Engine::Component {
 public:
  std::string text;
  /// Entry 0 is the Chinese text.
  OptionTexts optionText;

  static void Describe(Engine::Schema<LocalizedText>& schema);

  const std::string& Current() const { return Localized(text, optionText); }

 protected:
  void OnEnable() override;
};

}  // namespace Vessaro
