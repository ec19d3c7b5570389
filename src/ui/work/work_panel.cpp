#include "ui/work/work_panel.h"

#include "core/camera/the_camera.h"
#include "core/save/save_data.h"
#include "core/save/save_records.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/selectable.h"
#include "ui/framework/quiet_set.h"
#include "ui/root/the_ui.h"
#include "ui/widgets/action_button.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/needs/colonist_attribute.h"
#include "units/works/work_basic.h"
#include "units/works/works.h"
#include "world/buildings/construction.h"
#include "world/housing/bonus_aura.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

/// The save id of the first loaded work of a kind; empty when none is loaded.
template <typename Work>
std::string WorkId() {
  const Work* work = WorkBasic::Get<Work>();
  return work ? work->id : std::string();
}

}  // namespace

// A line.

void WorkLine::Describe(Engine::Schema<WorkLine>& schema) {
  schema.Field("title", &WorkLine::title)
      .Field("status", &WorkLine::status)
      .Field("fight_toggle", &WorkLine::fight_toggle)
      .Field("harvest_toggle", &WorkLine::harvest_toggle)
      .Field("build_toggle", &WorkLine::build_toggle)
      .Field("produce_toggle", &WorkLine::produce_toggle)
      .Field("eat_button", &WorkLine::eat_button)
      .Field("sleep_button", &WorkLine::sleep_button)
      .Field("cure_button", &WorkLine::cure_button)
      .Field("DrinkButton", &WorkLine::DrinkButton)
      .Operation("OnClickColonist", &WorkLine::OnClickColonist);
}

void WorkLine::OnFirstFrame() {
  for (Engine::Toggle* toggle :
       {fight_toggle.Get(), harvest_toggle.Get(), build_toggle.Get(), produce_toggle.Get()}) {
    if (toggle) toggle->onValueChanged.Subscribe(this, [this](bool on) { OnChangeToggle(on); });
  }
  for (ActionButton* button : object().GetComponentsInChildren<ActionButton>(true))
    button->onClick.Subscribe(this, [this](ActionBasic* action) { OnClickAction(action); });
}

Colonist* WorkLine::LivingColonist() const {
  Colonist* shown = colonist.Get();
  return shown && !shown->IsDead() ? shown : nullptr;
}

void WorkLine::SetLine(Colonist* shown) {
  colonist = shown;
  if (!shown) return;
  SetLabel(title.Get(), shown->GetName());
  const ColonistAttribute* needs = shown->GetAttributes();
  SetLabel(status.Get(), needs ? needs->GetStatusText() : std::string());
  const SaveColonistData& record = shown->SData();
  auto show_flag = [&record](const Engine::Handle<Engine::Toggle>& toggle, const std::string& id) {
    if (toggle) toggle->SetIsOnWithoutNotify(record.IsActionEnabled(id));
  };
  show_flag(fight_toggle, WorkId<WorkFight>());
  show_flag(harvest_toggle, WorkId<WorkHarvest>());
  show_flag(build_toggle, WorkId<WorkBuild>());
  show_flag(produce_toggle, WorkId<WorkFactory>());
  SetActive(&object(), true);
}

void WorkLine::Hide() { SetActive(&object(), false); }

void WorkLine::OnChangeToggle(bool) {
  Colonist* shown = colonist.Get();
  if (!shown) return;
  SaveColonistData& record = shown->SData();
  auto store_flag = [&record](const Engine::Handle<Engine::Toggle>& toggle, const std::string& id) {
    if (toggle && !id.empty()) record.SetActionEnabled(id, toggle->isOn());
  };
  store_flag(fight_toggle, WorkId<WorkFight>());
  store_flag(harvest_toggle, WorkId<WorkHarvest>());
  store_flag(build_toggle, WorkId<WorkBuild>());
  store_flag(produce_toggle, WorkId<WorkFactory>());
}

void WorkLine::OnClickAction(ActionBasic* action) {
  Colonist* shown = LivingColonist();
  Character* character = shown ? shown->GetCharacter() : nullptr;
  if (!action || !character || !action->CanDoAction(*character, nullptr)) return;
  shown->OrderInterupt(action, nullptr);
}

void WorkLine::PressAction(Engine::Button* button) {
  const ActionButton* command = button ? button->object().GetComponent<ActionButton>() : nullptr;
  if (command) OnClickAction(command->action);
}

void WorkLine::OnClickColonist() {
  Colonist* shown = LivingColonist();
  Selectable* selectable = shown ? shown->GetSelectable() : nullptr;
  if (!selectable) return;
  Selectable::UnselectAll();
  selectable->Select();
  if (TheCamera* camera = TheCamera::Get())
    camera->MoveToTarget(shown->object().transform().position());
  if (WorkPanel* panel = WorkPanel::Get()) panel->Hide(false);
}

// The panel.

void WorkPanel::Describe(Engine::Schema<WorkPanel>& schema) {
  schema.Base<UIPanel>()
      .Field("lines_content", &WorkPanel::lines_content)
      .Field("openButton", &WorkPanel::openButton)
      .Field("closeButton", &WorkPanel::closeButton)
      .Operation("OnOpenHappyCircle", &WorkPanel::OnOpenHappyCircle)
      .Operation("OnCloseHappyCircle", &WorkPanel::OnCloseHappyCircle)
      .Operation("OnEat", &WorkPanel::OnEat)
      .Operation("OnSleep", &WorkPanel::OnSleep)
      .Operation("OnCure", &WorkPanel::OnCure)
      .Operation("OnDrink", &WorkPanel::OnDrink);
}

void WorkPanel::OnCreate() {
  UIPanel::OnCreate();
  instance = this;
  lines.clear();
  if (Engine::SceneObject* content = lines_content.Get()) {
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
      if (auto* line = content->Child(i)->GetComponent<WorkLine>()) lines.emplace_back(line);
    }
  }
  if (SaveData* save = SaveData::Get()) save->SetCustomString(kHappyCircleKey, "false");
}

void WorkPanel::OnFirstFrame() {
  UIPanel::OnFirstFrame();
  const SaveData* save = SaveData::Get();
  const std::string state = save ? save->GetCustomString(kHappyCircleKey) : std::string();
  if (openButton) SetActive(&openButton->object(), state == "false");
  if (closeButton) SetActive(&closeButton->object(), state == "true");
}

void WorkPanel::Show(bool instant) {
  UIPanel::Show(instant);
  if (TheUI* root = TheUI::Get()) root->now_bottom_bar = BottomBar::Work;
  RefreshPanel();
}

void WorkPanel::RefreshPanel() {
  for (const auto& line : lines) {
    if (line) line->Hide();
  }
  lines_used.clear();
  std::size_t next = 0;
  for (Colonist* colonist : Colonist::GetAll().All()) {
    if (next >= lines.size()) break;
    WorkLine* line = lines[next++].Get();
    if (!line) continue;
    line->SetLine(colonist);
    lines_used.emplace_back(line);
  }
}

void WorkPanel::ShowHappyCircles(bool show) {
  if (SaveData* save = SaveData::Get())
    save->SetCustomString(kHappyCircleKey, show ? "true" : "false");
  if (openButton) SetActive(&openButton->object(), !show);
  if (closeButton) SetActive(&closeButton->object(), show);
  for (Construction* building : Construction::GetAll().All()) {
    if (BonusAura* aura = building ? building->Bonue() : nullptr) aura->ShowHappyBonusRange(show);
  }
}

void WorkPanel::OnOpenHappyCircle() { ShowHappyCircles(true); }
void WorkPanel::OnCloseHappyCircle() { ShowHappyCircles(false); }

void WorkPanel::PressAll(Engine::Handle<Engine::Button> WorkLine::*button) {
  for (const auto& used : lines_used) {
    if (WorkLine* line = used.Get()) line->PressAction((line->*button).Get());
  }
}

void WorkPanel::OnEat() { PressAll(&WorkLine::eat_button); }
void WorkPanel::OnSleep() { PressAll(&WorkLine::sleep_button); }
void WorkPanel::OnCure() { PressAll(&WorkLine::cure_button); }
void WorkPanel::OnDrink() { PressAll(&WorkLine::DrinkButton); }

}  // namespace Vessaro
