#include "ui/widgets/small_widgets.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/definitions/unit_data.h"
#include "core/game/game_links.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"

namespace Vessaro {

void ProgressBar::Describe(Engine::Schema<ProgressBar>& schema) {
  schema.Field("value", &ProgressBar::value)
      .Field("value_max", &ProgressBar::value_max)
      .Field("fill", &ProgressBar::fill);
}

void ProgressBar::OnUpdate(float) {
  if (!fill) return;
  const float amount = value / std::max(value_max, 0.01f);
  if (fill->fill_amount != amount) fill->SetFillAmount(amount);
}

void AttributeUI::Describe(Engine::Schema<AttributeUI>& schema) {
  schema.Field("title", &AttributeUI::title)
      .Field("value_text", &AttributeUI::value_text)
      .Field("progress", &AttributeUI::progress)
      .Field("high_sprite", &AttributeUI::high_sprite)
      .Field("MediumSprite", &AttributeUI::MediumSprite)
      .Field("low_sprite", &AttributeUI::low_sprite)
      .Field("type", &AttributeUI::type)
      .Field("active", &AttributeUI::active);
}

void AttributeUI::OnCreate() {
  if (MediumSprite.path.empty()) MediumSprite = high_sprite;
}

void AttributeUI::OnUpdate(float) {
  if (!active) object().SetActive(false);
}

void AttributeUI::SetBar(float value, float value_max) {
  if (!progress) return;
  progress->value = value;
  progress->value_max = value_max;
}

void AttributeUI::SetAttribute(AttributeType shown, float value, float value_max) {
  const AttributeData* need = AttributeData::Get(shown);
  if (!need) return;
  type = shown;
  level = nullptr;
  if (title) title->SetText(need->GetTitle());
  if (value_text) {
    value_text->SetText(fmt::format("{} / {}", Engine::Math::RoundToInt(value), value_max));
  }
  SetBar(value, value_max);
  active = true;
  object().SetActive(true);
}

void AttributeUI::SetLevel(LevelData* ldata, int value, int value_max) {
  if (!ldata) return;
  type = AttributeType::None;
  level = ldata;
  if (title) title->SetText(ldata->GetTitle());
  if (value_text) value_text->SetText(std::to_string(value));
  SetBar(static_cast<float>(value), static_cast<float>(value_max));
  active = true;
  object().SetActive(true);
}

void AttributeUI::SetProgressFill(float value, const AttributeData* attr) {
  if (!attr) return;
  if (value < attr->low_threshold) {
    SetFillSprite(low_sprite);
  } else if (value < attr->max_value - attr->low_threshold) {
    SetFillSprite(MediumSprite);
  } else {
    SetFillSprite(high_sprite);
  }
}

void AttributeUI::SetLow(bool low) { SetFillSprite(low ? low_sprite : high_sprite); }

void AttributeUI::SetFillSprite(const Engine::SpriteRef& sprite) {
  if (progress && progress->fill) progress->fill->SetSprite(sprite.path);
}

void AttributeUI::Hide() {
  type = AttributeType::None;
  level = nullptr;
  active = false;
}

void IntSelector::Describe(Engine::Schema<IntSelector>& schema) {
  schema.Field("value", &IntSelector::value)
      .Field("value_min", &IntSelector::value_min)
      .Field("value_max", &IntSelector::value_max)
      .Field("value_text", &IntSelector::value_text)
      .Operation("OnClickLeft", &IntSelector::OnClickLeft)
      .Operation("OnClickRight", &IntSelector::OnClickRight)
      .Operation("SetValue", &IntSelector::SetValue);
}

void IntSelector::Refresh() {
  if (value_text) value_text->SetText(std::to_string(value));
}

void IntSelector::SetValue(int set) {
  value = set;
  onChange.Raise(value);
  Refresh();
}

void IntSelector::Step(int delta) {
  int next = value + delta;
  if (next < value_min) {
    next = value_min;
  } else if (next > value_max) {
    next = value_max;
  }
  value = next;
  onChange.Raise(value);
  Refresh();
}

void BlackPanel::Describe(Engine::Schema<BlackPanel>& schema) {
  schema.Base<UIPanel>().Field("text", &BlackPanel::text);
}

void BlackPanel::OnCreate() {
  UIPanel::OnCreate();
  _instance = this;
  if (text) text->SetText("");
  GameLinks::Get().show_black_panel = [](bool instant) {
    if (BlackPanel* black = BlackPanel::Get()) black->Show(instant);
  };
  GameLinks::Get().hide_black_panel = [](bool instant) {
    if (BlackPanel* black = BlackPanel::Get()) black->Hide(instant);
  };
}

void BlackPanel::ShowText(std::string shown, bool instant) {
  if (text) text->SetText(std::move(shown));
  Show(instant);
}

void BlackPanel::Hide(bool instant) {
  UIPanel::Hide(instant);
  if (text) text->SetText("");
}

}  // namespace Vessaro
