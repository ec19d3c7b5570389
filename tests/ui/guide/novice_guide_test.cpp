/*
 * Plays a three-step guide frame by frame and reads the results from the mask materials, the click
 * filter, the save flag and the camera lock. The fixtures build the objects inactive, wire them
 * and then activate them, so the components become active with their fields set. Time passes only
 * through Frame and Seconds, so the expected hole sizes and positions follow from the durations
 * given to AddStep.
 */
#include "ui/guide/novice_guide.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/camera/the_camera.h"
#include "core/game/game_links.h"
#include "core/input/controls_links.h"
#include "core/save/save_data.h"
#include "engine/widgets/widget_fixture.h"
#include "ui/guide/guide_controller.h"

namespace Vessaro {
namespace {

/// A guide over two buttons: a round step on the left one, a rectangular sliding step on the
/// right one, and a last step without a target.
class GuideTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    rect_mat.shape = GuideType::Rect;
    circle_mat.shape = GuideType::Circle;
    SaveData::NewGame("guide");
    camera = world.CreateObject("Camera")->AddComponent<TheCamera>();
    // Locked up front, so that a later isLocked of false shows that the guide released the camera.
    camera->Lock();
    left = Widget(canvas_object, "Left", {-300, -200}, {60, 80});
    right = Widget(canvas_object, "Right", {300, 100}, {100, 40});

    Engine::SceneObject* root = Widget(canvas_object, "Guide", {0, 0}, {1280, 720});
    root->SetActive(false);
    root->RemoveComponent(root->GetComponent<Engine::UiImage>());
    mask = root->AddComponent<GuideMask>();
    root->AddComponent<CircleGuide>();
    root->AddComponent<RectGuide>();
    controller = root->AddComponent<GuideController>();
    controller->rectMat = &rect_mat;
    controller->circleMat = &circle_mat;
    AddStep(root, "round", left, GuideType::Circle, 2, TranslateType::Direct, 0.5f);
    AddStep(root, "slide", right, GuideType::Rect, 1, TranslateType::Slow, 0);
    AddStep(root, "last", nullptr, GuideType::Rect, 1, TranslateType::Direct, 0);
    guide = root->AddComponent<NoviceGuidePanel>();
    guide->onFinshGuide.Subscribe([this] { ++finished; });
    root->SetActive(true);
    Frame();
  }
  // Both link tables outlive the test; next_guide_step would otherwise still lead to a guide whose
  // scene is gone.
  void TearDown() override {
    SaveData::Unload();
    GameLinks::Get() = {};
    ControlsLinks::Get() = {};
  }

  // Adds an inactive step below the root; a null aim gives a step without a target. Shrinking and
  // sliding both last one second, so the seconds after the delay equal the finished fraction.
  void AddStep(Engine::SceneObject* root, const char* name, Engine::SceneObject* aim,
               GuideType type, float scale, TranslateType move, float delay) {
    Engine::SceneObject* object = world.scene().CreateObject(name, root);
    object->AddComponent<Engine::RectTransform>()->Stretch();
    object->SetActive(false);
    auto* step = object->AddComponent<Step>();
    step->EventName = name;
    step->target = aim ? aim->GetComponent<Engine::RectTransform>() : nullptr;
    step->guideType = type;
    step->scale = scale;
    step->scaleTime = 1;
    step->translateType = move;
    step->transTime = 1;
    step->delayTime = delay;
  }
  // Counts sixty frames to a second. Rounding keeps float error in the product from costing a
  // frame.
  void Seconds(float seconds) {
    for (long i = 0; i < std::lround(seconds * 60); ++i) Frame();
  }
  glm::vec2 Centre(const GuideMaterial& material) { return material.GetVector("_Center"); }

  GuideMaterial rect_mat, circle_mat;
  TheCamera* camera = nullptr;
  Engine::SceneObject* left = nullptr;
  Engine::SceneObject* right = nullptr;
  GuideMask* mask = nullptr;
  GuideController* controller = nullptr;
  NoviceGuidePanel* guide = nullptr;
  int finished = 0;
};

TEST_F(GuideTest, ARoundStepWaitsItsDelayAndShrinksFromTwiceTheHalfDiagonal) {
  guide->ExcuteStep(0);
  guide->ExcuteStep(1);  // ignored while the first waits
  Seconds(0.4f);
  EXPECT_TRUE(guide->isExcuting);
  // 0.6 s in all: the 0.5 s delay is over and the shrink has run for about 0.1 s.
  Seconds(0.2f);
  EXPECT_FALSE(guide->isExcuting);
  EXPECT_EQ(guide->CurrentStep, 0);
  EXPECT_EQ(mask->material, &circle_mat);
  // Half of the 60 by 80 button gives sides of 30 and 40, so r is 50 and the hole shrinks from 100
  // to 50.
  const float r = glm::length(glm::vec2(30, 40));
  EXPECT_EQ(Centre(circle_mat), glm::vec2(-300, -200));
  EXPECT_GT(circle_mat.GetFloat("_Slider"), 1.8f * r);
  Seconds(0.5f);
  // Some 0.6 s into a second's shrink.
  EXPECT_NEAR(circle_mat.GetFloat("_Slider"), 1.4f * r, 0.06f * r);
  Seconds(0.6f);
  EXPECT_NEAR(circle_mat.GetFloat("_Slider"), r, 0.02f * r);
}

// IsRaycastLocationValid answers for the mask: true means that the mask takes the click, false
// lets it through to what lies below.
TEST_F(GuideTest, ASlowStepSlidesFromWhereTheHoleWasAndClicksPassOnlyThroughTheTarget) {
  guide->ExcuteStep(0);
  Seconds(0.6f);
  // The round step wrote its centre to circle_mat, so the starting point of the rectangle is put
  // in by hand.
  rect_mat.SetVector("_Center", glm::vec4(-300, -200, 0, 0));
  guide->NextStep();
  // Between two steps the hole covers the screen and every point passes.
  EXPECT_FALSE(controller->IsRaycastLocationValid({5, 5}));
  Frame();
  EXPECT_EQ(guide->CurrentStep, 1);
  EXPECT_EQ(rect_mat.GetFloat("_SliderX"), 50);
  EXPECT_EQ(rect_mat.GetFloat("_SliderY"), 20);
  Seconds(0.5f);
  // Halfway from (-300, -200) to (300, 100) is (0, -50). The tolerances of 10 and 5 are what a
  // steady one-second slide covers in one frame.
  EXPECT_NEAR(Centre(rect_mat).x, 0, 10);
  EXPECT_NEAR(Centre(rect_mat).y, -50, 5);
  Seconds(0.6f);
  EXPECT_EQ(Centre(rect_mat), glm::vec2(300, 100));
  EXPECT_FALSE(controller->IsRaycastLocationValid(At(right))) << "the target can be pressed";
  EXPECT_TRUE(controller->IsRaycastLocationValid(At(left))) << "everything else is covered";
}

TEST_F(GuideTest, StepsAddressedByNameSkipTheFirstAndAnUnknownName) {
  // The step at index 0 does not start by name; the other tests start it by index.
  guide->ExcuteStep(std::string("round"));
  Frame();
  EXPECT_FALSE(guide->isExcuting);
  guide->ExcuteStep(std::string("nothing"));
  EXPECT_FALSE(guide->isExcuting);
  guide->ExcuteStep(std::string("slide"));
  Frame();
  EXPECT_EQ(guide->CurrentStep, 1);
  guide->NextStep(std::string("round"));
  Frame();
  EXPECT_EQ(guide->CurrentStep, 1) << "only the current step's name moves on";
}

TEST_F(GuideTest, TheLastStepFinishesTheGuideOnceAndFreesTheCamera) {
  guide->ExcuteStep(0);
  Seconds(0.6f);
  for (int i = 0; i < 2; ++i) {
    ControlsLinks::Get().next_guide_step();
    Frame();
  }
  EXPECT_EQ(guide->CurrentStep, 2);
  EXPECT_FALSE(SaveData::Get()->has_finished_guide);
  ControlsLinks::Get().next_guide_step();
  EXPECT_TRUE(SaveData::Get()->has_finished_guide) << "finishing counts as done";
  EXPECT_EQ(finished, 1);
  // The flag and the event were checked right after the call. The panel and the camera are checked
  // a frame later, and that frame must not raise the event again.
  Frame();
  EXPECT_FALSE(guide->object().activeSelf());
  EXPECT_FALSE(camera->isLocked);
  EXPECT_EQ(finished, 1);
}

TEST_F(GuideTest, ASaveInTheMiddleEndsTheGuideWithoutLeavingTheScreenDimmed) {
  guide->ExcuteStep(0);
  Seconds(0.6f);
  ControlsLinks::Get().next_guide_step();
  SaveData::Get()->has_finished_guide = true;  // as the autosave does
  // Nothing calls the link again, so the guide has to notice the flag by itself within these two
  // seconds.
  Seconds(2);
  EXPECT_FALSE(guide->object().activeSelf());
  EXPECT_FALSE(camera->isLocked);
  EXPECT_EQ(finished, 1);
}

class TipTest : public GuideTest {
 protected:
  NoviceGuideTipPanel* MakeTip(bool novice) {
    Engine::SceneObject* holder = Widget(canvas_object, "Canvas", {0, 0}, {10, 10});
    holder->SetActive(false);
    Engine::SceneObject* tip_object = Widget(holder, "Tip", {0, 0}, {200, 100});
    // The tip starts switched off, so a visible tip after the frame must come from the canvas.
    tip_object->SetActive(false);
    auto* tip = tip_object->AddComponent<NoviceGuideTipPanel>();
    tip->guidePanel = guide;
    auto* main = holder->AddComponent<MainCanvas>();
    main->tipPanel = tip;
    main->Novice = novice;
    holder->SetActive(true);
    Frame();
    return tip;
  }
};

TEST_F(TipTest, TheOfferAppearsForANoviceAndSkippingEndsTheGuide) {
  NoviceGuideTipPanel* quiet = MakeTip(false);
  EXPECT_FALSE(quiet->object().activeSelf());
  NoviceGuideTipPanel* tip = MakeTip(true);
  EXPECT_TRUE(tip->object().activeSelf());
  tip->OnBtnSkipClick();
  EXPECT_TRUE(SaveData::Get()->has_finished_guide);
  EXPECT_FALSE(camera->isLocked);
  EXPECT_FALSE(tip->object().activeSelf());
}

TEST_F(TipTest, EnteringStartsTheFirstStepAfterAFifthOfASecond) {
  guide->object().SetActive(false);
  NoviceGuideTipPanel* tip = MakeTip(true);
  tip->OnBtnEnterClick();
  EXPECT_TRUE(guide->object().activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(tip->object().activeSelf());
  // 0.25 s after the click the tip is gone, while the first step is still within its own 0.5 s
  // delay, so isExcuting holds.
  Seconds(0.15f);
  EXPECT_FALSE(tip->object().activeSelf());
  EXPECT_TRUE(guide->isExcuting);
}

}  // namespace
}  // namespace Vessaro
