// The bundle preload's progress form: the label's format, progress that only grows, the
// glide to each reading and the one completion call.

#include <gtest/gtest.h>

#include <string>

#include "engine/template/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/hud/tests/screen_test_fixture.h"
#include "engine/tween/tween.h"
#include "game/screens/launch_loading_form.h"
#include "ui/widget/progress_bar.h"

namespace {

// Builds a small launch form from an inline JSON template, opens it and checks how it turns
// progress readings into a label and a bar. SetUp instantiates the template and calls OnOpen
// itself, so no form manager takes part. The tests then feed readings through SetProgress, which
// applies at once, or DoProgress, which glides there as the frame clock is stepped by RunSeconds.
// Label and Bar read back what the form's own references show.
class LaunchLoading : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    auto tpl = engine::Template::Parse(R"({"name": "Launch", "rectTransform": {},
      "components": [
        {"type": "LaunchLoadingForm", "LoadDuration": 1, "orignalString": "下载中 ",
         "progressBar": "Bar", "Percentage": "Label", "BgGroup": "."},
        {"type": "CanvasGroup", "alpha": 0}],
      "children": [
        {"name": "Bar", "rectTransform": {}, "components": [
          {"type": "Image", "imageType": "Filled"}, {"type": "ProgressBar", "ProgressBarImage": "Bar", "FillFlag": true}]},
        {"name": "Label", "rectTransform": {}, "components": [{"type": "Text"}]}]})",
                                       "launch.json");
    form = engine::Instantiate(*tpl)->GetComponent<LaunchLoadingForm>();
    ASSERT_NE(form, nullptr);
    form->OnOpen();
  }
  std::string Label() const { return form->Percentage->text(); }
  float Bar() const { return form->progressBar->Value(); }

  LaunchLoadingForm* form = nullptr;
};

TEST_F(LaunchLoading, TheLabelShowsTheScaledProgressAndProgressOnlyGrowsUnlessForced) {
  // The template starts the group at alpha 0, so a 1 here shows that the form was made visible.
  EXPECT_FLOAT_EQ(form->BgGroup->alpha(), 1);
  EXPECT_EQ(Label(), "下载中 0 %");
  struct Step {
    float p;
    bool force;
    float shown;
    const char* label;
  };
  // Each shown value is p times 0.7: 0.5 gives 0.35 and a forced 0.123 gives 0.0861, printed as
  // 8.6. The second step would give 0.14, below the current 0.35, so it changes nothing.
  for (const Step& s : {Step{0.5f, false, 0.35f, "下载中 35 %"}, Step{0.2f, false, 0.35f, "下载中 35 %"},
                        Step{0.123f, true, 0.0861f, "下载中 8.6 %"}, Step{1, false, 0.7f, "下载中 70 %"}}) {
    form->SetProgress(s.p, s.force);
    EXPECT_NEAR(Bar(), s.shown, 1e-5) << s.p;
    EXPECT_EQ(Label(), s.label) << s.p;
  }
}

TEST_F(LaunchLoading, ReadingsGlideUpAndTheFullBarCallsBackOnce) {
  int calls = 0;
  // A call with false adds 100, so a total of 1 can only mean one call, with true.
  form->onComplete = [&calls](bool done) { calls += done ? 1 : 100; };
  form->mPersent = 1;
  form->m_isComplete = false;
  form->DoProgress(0.6f);
  // LoadDuration is 1 s: 0.5 s lies inside the glide, and 1.05 s in all lies just past its end.
  RunSeconds(0.5);
  EXPECT_GT(form->m_progress, 0);
  EXPECT_LT(form->m_progress, 0.6f);
  RunSeconds(0.55);
  EXPECT_FLOAT_EQ(form->m_progress, 0.6f);
  // The same reading again, or a lower one, starts nothing.
  form->DoProgress(0.6f);
  form->DoProgress(0.3f);
  EXPECT_FALSE(form->tweener->IsActive());
  form->DoProgress(1);
  RunSeconds(1.1);
  EXPECT_EQ(Label(), "下载中 100 %");
  EXPECT_EQ(calls, 1);

  // Once the preload is done, the glide's end fills the bar and calls back on a timer.
  calls = 0;
  form->m_isComplete = true;
  form->DoProgress(1);
  RunSeconds(1.1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
