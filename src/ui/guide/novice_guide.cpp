/*
 * Leads the player through a list of steps taken from the panel's child objects. The tip panel
 * offers the guide and starts step 0 after a short wait; ExcuteStep records the wanted step and
 * schedules Excute, which hands the step's target to the GuideController. NextStep repeats this
 * until the last step, then sets the finished flag in the save data. Both panels poll that flag in
 * their updates and close themselves, so setting it elsewhere ends the guide as well.
 */
#include "ui/guide/novice_guide.h"

#include "core/camera/the_camera.h"
#include "core/input/controls_links.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "narrative/narrative_links.h"
#include "ui/guide/guide_controller.h"

namespace Vessaro {
namespace {

constexpr float kEnterDelay = 0.2f;

// Without save data the guide counts as unfinished, so the polling closes nothing.
bool GuideFinishedInGame() {
  const SaveData* data = SaveData::Get();
  return data && data->has_finished_guide;
}

void UnlockCamera() {
  if (TheCamera* camera = TheCamera::Get()) camera->Unlock();
}

Engine::Canvas* CanvasAbove(const Engine::SceneObject& object) {
  return object.GetComponentInParent<Engine::Canvas>();
}

}  // namespace

void View::Describe(Engine::Schema<View>& schema) {
  schema.Operation("Show", &View::Show).Operation("Hide", &View::Hide);
}

void View::Show() { object().SetActive(true); }

void View::Hide() { object().SetActive(false); }

// The id and guideController are left out because InitSteps and Excute fill them at run time.
void Step::Describe(Engine::Schema<Step>& schema) {
  schema.Base<View>()
      .Field("EventName", &Step::EventName)
      .Field("target", &Step::target)
      .Field("guideType", &Step::guideType)
      .Field("scale", &Step::scale)
      .Field("scaleTime", &Step::scaleTime)
      .Field("translateType", &Step::translateType)
      .Field("transTime", &Step::transTime)
      .Field("targetPos", &Step::targetPos)
      .Field("delayTime", &Step::delayTime);
}

void Step::Excute(GuideController* controller, Engine::Canvas* canvas) {
  // Kept for OnUpdate, which needs the controller after this call has returned.
  guideController = controller;
  Show();
  if (controller) {
    controller->Guide(canvas, target.Get(), guideType, scale, scaleTime, translateType, transTime);
  }
}

// Copies the controller's centre to the marker at each update, so the marker keeps up while the
// centre is moving.
void Step::OnUpdate(float /*frame_time*/) {
  Engine::RectTransform* marker = targetPos.Get();
  GuideController* controller = guideController.Get();
  if (marker && controller) marker->SetPosition(glm::vec2(controller->Center()));
}

// The content name "onFinshGuide" is bound to the call list on_finish_guide, not to the event
// member that bears that name. The casts choose between the overloads of NextStep and ExcuteStep.
void NoviceGuidePanel::Describe(Engine::Schema<NoviceGuidePanel>& schema) {
  schema.Base<View>()
      .Field("onFinshGuide", &NoviceGuidePanel::on_finish_guide)
      .Operation("Excute", &NoviceGuidePanel::Excute)
      .Operation("NextStep", static_cast<void (NoviceGuidePanel::*)()>(&NoviceGuidePanel::NextStep))
      .Operation("FinshiGuide", &NoviceGuidePanel::FinshiGuide)
      .Operation("ExcuteStep",
                 static_cast<void (NoviceGuidePanel::*)(int)>(&NoviceGuidePanel::ExcuteStep));
}

void NoviceGuidePanel::OnCreate() {
  _instance = this;
  guideController = object().GetComponent<GuideController>();
  if (steps.empty()) InitSteps();
  canvas = CanvasAbove(object());
  // The callback captures nothing and looks the panel up when it runs, so it does nothing once the
  // panel is gone.
  ControlsLinks::Get().next_guide_step = [] {
    if (NoviceGuidePanel* panel = NoviceGuidePanel::Get()) panel->NextStep();
  };
}

void NoviceGuidePanel::OnDestroy() {
  // If another panel has meanwhile become the instance, the link is now its own and must stay.
  if (_instance.Get() == this || !_instance) ControlsLinks::Get().next_guide_step = nullptr;
}

// A child without a Step still takes an empty entry, so step numbers equal child positions: if
// child 1 has none, child 2 is still steps[2] with id 2. Code that walks the list must therefore
// test its entries.
void NoviceGuidePanel::InitSteps() {
  steps.clear();
  for (std::size_t i = 0; i < object().ChildCount(); ++i) {
    Step* step = object().Child(i)->GetComponent<Step>();
    steps.emplace_back(step);
    if (step) step->id = static_cast<int>(i);
  }
}

void NoviceGuidePanel::ExcuteStep(int step) {
  // A request made while another step is waiting out its delay is dropped, not queued.
  if (isExcuting) return;
  if (steps.empty()) InitSteps();
  Show();
  HideAllSteps();
  isExcuting = true;
  // CurrentStep is left alone until Excute runs, so during the delay it still names the previous
  // step.
  tempStep = step;
  if (step < 0 || step >= static_cast<int>(steps.size())) return;
  Step* next = steps[step].Get();
  // An empty entry gets no delay; Excute then finds no step and merely ends the waiting state.
  CallLater("Excute", next ? next->delayTime : 0);
}

void NoviceGuidePanel::ExcuteStep(const std::string& eventName) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!steps[i] || steps[i]->EventName != eventName) continue;
    // The first step is started by the tip panel alone.
    if (i >= 1) ExcuteStep(static_cast<int>(i));
    // The first matching name ends the search, even when it belongs to step 0 and nothing was
    // started.
    return;
  }
}

void NoviceGuidePanel::Excute() {
  CurrentStep = tempStep;
  Step* step = GetStep(CurrentStep);
  if (step) {
    Engine::RectTransform* aim = step->target.Get();
    // The canvas is looked up from the target, since that may sit under another canvas than the
    // step; without a target the step's own is used. It is kept for Hide.
    canvas = CanvasAbove(aim ? aim->object() : step->object());
    step->Excute(guideController.Get(), canvas.Get());
  }
  isExcuting = false;
}

// With five steps, CurrentStep 3 starts step 4, and CurrentStep 4 finishes the guide. A call
// during a delay asks for the same number again and is stopped by isExcuting.
void NoviceGuidePanel::NextStep() {
  if (CurrentStep + 1 < static_cast<int>(steps.size())) {
    Hide();
    ExcuteStep(CurrentStep + 1);
    return;
  }
  Finish();
}

void NoviceGuidePanel::NextStep(const std::string& eventName) {
  Step* current = GetStep(CurrentStep);
  // Events named for a step other than the current one are ignored, so a late or early event
  // cannot skip a step.
  if (current && current->EventName == eventName) NextStep();
}

void NoviceGuidePanel::FinshiGuide() {
  onFinshGuide.Raise();
  on_finish_guide.Invoke(object());
}

void NoviceGuidePanel::Finish() {
  if (SaveData* data = SaveData::Get()) data->has_finished_guide = true;
  // Set before the event is raised, so CloseFinished, which the saved flag triggers at a later
  // update, does not raise it a second time.
  finish_raised_ = true;
  FinshiGuide();
}

void NoviceGuidePanel::OnUpdate(float /*frame_time*/) {
  if (GuideFinishedInGame()) CloseFinished();
}

void NoviceGuidePanel::CloseFinished() {
  // A step still waiting for its delay would otherwise start after the guide has closed. Excute no
  // longer gets to clear isExcuting, so it is cleared here.
  CancelCalls("Excute");
  isExcuting = false;
  if (!finish_raised_) {
    finish_raised_ = true;
    FinshiGuide();
  }
  UnlockCamera();
  // Hide would not do here: this class overrides it and leaves the object active.
  object().SetActive(false);
}

void NoviceGuidePanel::HideAllSteps() {
  for (auto& step : steps) {
    if (step) step->Hide();
  }
}

Step* NoviceGuidePanel::GetStep(int stepIndex) const {
  if (stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) return nullptr;
  return steps[stepIndex].Get();
}

Step* NoviceGuidePanel::GetStep(const std::string& eventName) const {
  for (const auto& step : steps) {
    if (step && step->EventName == eventName) return step.Get();
  }
  return nullptr;
}

// Replaces the base behaviour: instead of deactivating the object, it calls the controller without
// a target, on the canvas last used.
void NoviceGuidePanel::Hide() {
  if (GuideController* controller = guideController.Get())
    controller->Guide(canvas.Get(), nullptr, GuideType::Rect, TranslateType::Direct, 1);
}

void NoviceGuideTipPanel::Describe(Engine::Schema<NoviceGuideTipPanel>& schema) {
  schema.Base<View>()
      .Field("guidePanel", &NoviceGuideTipPanel::guidePanel)
      .Operation("OnBtnSkipClick", &NoviceGuideTipPanel::OnBtnSkipClick)
      .Operation("OnBtnEnterClick", &NoviceGuideTipPanel::OnBtnEnterClick)
      .Operation("_OnBtnEnterClick", &NoviceGuideTipPanel::_OnBtnEnterClick);
}

void NoviceGuideTipPanel::OnBtnSkipClick() {
  if (SaveData* data = SaveData::Get()) data->has_finished_guide = true;
  UnlockCamera();
  Hide();
}

// The offer stays up until the delayed call runs; that call starts the guide and hides the offer.
void NoviceGuideTipPanel::OnBtnEnterClick() {
  if (NoviceGuidePanel* panel = guidePanel.Get()) panel->Show();
  CallLater("_OnBtnEnterClick", kEnterDelay);
}

void NoviceGuideTipPanel::_OnBtnEnterClick() {
  // Started by number, because the overload that takes an event name refuses step 0.
  if (NoviceGuidePanel* panel = guidePanel.Get()) panel->ExcuteStep(0);
  Hide();
}

void NoviceGuideTipPanel::OnUpdate(float /*frame_time*/) {
  // A save while the offer stands ends the guide too.
  if (!GuideFinishedInGame() || IsCallPending("_OnBtnEnterClick")) return;
  UnlockCamera();
  Hide();
}

void MainCanvas::Describe(Engine::Schema<MainCanvas>& schema) {
  // Before the dialogue box, which hides the offer while the opening speaks.
  schema.Priority(-10)
      .Field("tipPanel", &MainCanvas::tipPanel)
      .Field("Novice", &MainCanvas::Novice)
      .Operation("OnFinishedNovice", &MainCanvas::OnFinishedNovice);
}

void MainCanvas::OnFirstFrame() {
  // The story's dialogue box hears of the guide's end through its tip panel.
  Events::NarrativeLinks::Get().guide_finished =
      [](Engine::SceneObject& tip_panel) -> Engine::Event<>* {
    // Looked up at the time of the call. The result is null if the object has no tip panel or the
    // tip panel no guide; otherwise it points into the guide panel and is valid only as long as
    // that panel lives.
    auto* tip = tip_panel.GetComponent<NoviceGuideTipPanel>();
    NoviceGuidePanel* guide = tip ? tip->guidePanel.Get() : nullptr;
    return guide ? &guide->onFinshGuide : nullptr;
  };
  // The link above is set first, so it exists even when no guide is offered.
  if (!Novice) return;
  if (NoviceGuideTipPanel* tip = tipPanel.Get()) tip->Show();
}

void MainCanvas::OnFinishedNovice() {
  Novice = false;
  NoviceGuideTipPanel* tip = tipPanel.Get();
  NoviceGuidePanel* guide = tip ? tip->guidePanel.Get() : nullptr;
  // Deactivates the object directly, as the panel's own Hide keeps it active.
  if (guide) guide->object().SetActive(false);
}

}  // namespace Vessaro
