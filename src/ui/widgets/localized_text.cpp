#include "ui/widgets/localized_text.h"

#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/label.h"

namespace Vessaro {

void LocalizedText::Describe(Engine::Schema<LocalizedText>& schema) {
  schema.Field("text", &LocalizedText::text).Field("optionText", &LocalizedText::optionText);
}

void LocalizedText::OnEnable() {
  auto* label = object().GetComponent<Engine::Label>();
  if (label && label->text() != Current()) label->SetText(Current());
}

void LocalizedOption::Describe(Engine::Schema<LocalizedOption>& schema) {
  schema.Field("text", &LocalizedOption::text).Field("optionText", &LocalizedOption::optionText);
}

void LocalizedOptions::Describe(Engine::Schema<LocalizedOptions>& schema) {
  schema.Field("options", &LocalizedOptions::options);
}

void LocalizedOptions::OnEnable() {
  auto* dropdown = object().GetComponent<Engine::Dropdown>();
  if (!dropdown) return;
  std::vector<std::string> shown;
  for (const LocalizedOption& option : options)
    shown.push_back(Localized(option.text, option.optionText));
  const int chosen = dropdown->value();
  dropdown->SetOptions(std::move(shown));
  dropdown->SetValueWithoutNotify(chosen);
}

}  // namespace Vessaro
