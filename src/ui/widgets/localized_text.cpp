#include "ui/widgets/localized_text.h"

#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"

namespace Vessaro {

void LocalizedText::Describe(Engine::Schema<LocalizedText>& schema) {
  schema.Field("text", &LocalizedText::text).Field("optionText", &LocalizedText::optionText);
}

void LocalizedText::OnEnable() {
  auto* label = object().GetComponent<Engine::Label>();
  if (label && label->text() != Current()) label->SetText(Current());
}

}  // namespace Vessaro
