#pragma once

#include <string>
#include <vector>

#include "engine/content/call_list.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "ui/guide/guide_mask.h"

namespace Engine {
template <typename T>
class Schema;
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Vessaro {

class GuideController;

/// A part of the guide's interface that is shown and hidden by activating its object.
class View : public Engine::Component {
 public:
  static void Describe(Engine::Schema<View>& schema);

  virtual void Show();
  virtual void Hide();
};

/// One step of the guide: the element it uncovers, the shape of the hole and how it gets there.
class Step : public View {
 public:
  int id = 0;
  std::string EventName;
  Engine::Handle<Engine::RectTransform> target;
  GuideType guideType = GuideType::Rect;
  float scale = 1;
  float scaleTime = 1;
  TranslateType translateType = TranslateType::Direct;
  float transTime = 1;
  Engine::Handle<Engine::RectTransform> targetPos;
  float delayTime = 0;
  Engine::Handle<GuideController> guideController;

  static void Describe(Engine::Schema<Step>& schema);

  void Excute(GuideController* controller, Engine::Canvas* canvas);

 protected:
  void OnUpdate(float frame_time) override;
};

/// Runs the guide's steps one after another, each after its delay, and raises the finish event
/// after the last.
class NoviceGuidePanel : public View {
 public:
  Engine::Handle<GuideController> guideController;
  std::vector<Engine::Handle<Step>> steps;
  int CurrentStep = 0;
  Engine::Handle<Engine::Canvas> canvas;
  static inline Engine::Handle<NoviceGuidePanel> _instance;
  int tempStep = 0;
  bool isExcuting = false;
  /// Listeners set in content run after those added by code.
  Engine::Event<> onFinshGuide;
  Engine::CallList on_finish_guide;

  static void Describe(Engine::Schema<NoviceGuidePanel>& schema);
  static NoviceGuidePanel* Get() { return _instance.Get(); }

  void ExcuteStep(int step);
  void ExcuteStep(const std::string& eventName);
  void Excute();
  void NextStep();
  void NextStep(const std::string& eventName);
  void FinshiGuide();
  void HideAllSteps();
  void InitSteps();
  Step* GetStep(int stepIndex) const;
  Step* GetStep(const std::string& eventName) const;

  void Hide() override;

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  /// Marks the guide finished in the game and raises the finish event.
  void Finish();
  /// A save ended the guide from outside: nothing is left dimmed and the camera is free.
  void CloseFinished();

  bool finish_raised_ = false;
};

/// The offer to follow or skip the guide.
class NoviceGuideTipPanel : public View {
 public:
  Engine::Handle<NoviceGuidePanel> guidePanel;

  static void Describe(Engine::Schema<NoviceGuideTipPanel>& schema);

  virtual void OnBtnSkipClick();
  virtual void OnBtnEnterClick();
  void _OnBtnEnterClick();

 protected:
  void OnUpdate(float frame_time) override;
};

/// Offers the guide when the colony's canvas starts, and closes it once it is done.
class MainCanvas : public Engine::Component {
 public:
  Engine::Handle<NoviceGuideTipPanel> tipPanel;
  bool Novice = true;

  static void Describe(Engine::Schema<MainCanvas>& schema);

  void OnFinishedNovice();

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vessaro
