#pragma once

#include <string>
#include <vector>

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

/// One option of a dropdown in both languages.
struct LocalizedOption {
  std::string text;
  OptionTexts optionText;
  static void Describe(Engine::Schema<LocalizedOption>& schema);
};

/// Gives the dropdown on its object its options in the current language, keeping the choice.
class LocalizedOptions : public Engine::Component {
 public:
  std::vector<LocalizedOption> options;

  static void Describe(Engine::Schema<LocalizedOptions>& schema);

 protected:
  void OnEnable() override;
};

}  // namespace Vessaro
