// The developer test panel from its shipped template: one button per test action, and
// what a click on each does, clicked where the window test clicks.

#include "ui/debug/ui_test.h"

#include <gtest/gtest.h>

#include "ui/debug/log_console.h"
#include "ui/debug/tests/debug_panels_fixture.h"
#include "ui/debug/ui_window_mgr.h"
#include "ui/form/ui_form_names.h"

namespace {

using debugtest::DebugPanelsTest;
using UGUI::LogConsoleWindow;
using UGUI::UIWindowMgr;

// Window points of the panel's controls (the window test clicks the same).
constexpr float kConsoleButton[] = {667, 285};
constexpr float kDumpButton[] = {667, 385};
constexpr float kCloseButton[] = {887, 185};

int Count(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const auto& l : lines) n += l.find(text) != std::string::npos;
  return n;
}

TEST_F(DebugPanelsTest, ThePanelMakesOneButtonPerTestActionInOrder) {
  UGUI::CUIForm* form = ui().OpenForm(UGUI::UIFormName::Canvas_Test, true, false, false);
  ASSERT_NE(form, nullptr);
  engine::SceneObject* buttons = form->sceneObject()->Find("Panel/Buttons");
  ASSERT_NE(buttons, nullptr);
  const auto children = buttons->transform().children();
  ASSERT_EQ(children.size(), 5u);
  EXPECT_FALSE(children[0]->sceneObject()->activeSelf());  // the template
  const char* labels[] = {"显示日志控制台", "资源检测", "Google SDK", "资源包检测"};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* b = children[i + 1]->sceneObject();
    EXPECT_TRUE(b->activeInHierarchy()) << labels[i];
    EXPECT_EQ(b->GetComponentInChildren<engine::Text>(true)->text(), labels[i]);
  }
  EXPECT_EQ(UGUI::UITest::TestActions().size(), 4u);
}

TEST_F(DebugPanelsTest, ClicksRunTheActionsAndTheCloseButtonClosesThePanel) {
  ASSERT_NE(ui().OpenForm(UGUI::UIFormName::Canvas_Test, true, false, false), nullptr);
  Frame();

  // Before the loader ran there is no console to show.
  Click(kConsoleButton[0], kConsoleButton[1]);
  const auto entries = log_.Entries();
  int errors = 0;
  for (const auto& e : entries)
    if (e.severity == engine::LogSeverity::Error && e.message == "UIWindowMgr is not found!!!") {
      ++errors;
      EXPECT_FALSE(e.callStack.empty());
    }
  EXPECT_EQ(errors, 1);

  // With the console loaded the click pops its window up, once.
  UGUI::LogConsoleLoader::Load();
  Frame();
  ASSERT_NE(UIWindowMgr::Instance(), nullptr);
  EXPECT_FALSE(UIWindowMgr::Instance()->IsVisible(LogConsoleWindow::Console));
  EXPECT_TRUE(UIWindowMgr::Instance()->IsVisible(LogConsoleWindow::Detector));
  // Only the detector of the console's form is shown, so the panel's buttons stay reachable.
  Click(kConsoleButton[0], kConsoleButton[1]);
  EXPECT_TRUE(UIWindowMgr::Instance()->IsVisible(LogConsoleWindow::Console));
  EXPECT_FALSE(UIWindowMgr::Instance()->IsVisible(LogConsoleWindow::Detector));
  EXPECT_EQ(Count(log_.Errors(), "UIWindowMgr is not found!!!"), 1);

  // The console covers the panel until its own close button sends it back to the detector.
  Click(740, 48);
  EXPECT_FALSE(UIWindowMgr::Instance()->IsVisible(LogConsoleWindow::Console));

  // "资源检测" asks for the resource dump form.
  log_.Clear();
  Click(kDumpButton[0], kDumpButton[1]);
  EXPECT_GE(Count(log_.Errors(), "canvas_dump_res"), 1);

  Click(kCloseButton[0], kCloseButton[1]);
  Frame();
  EXPECT_EQ(ui().GetForm(UGUI::UIFormName::Canvas_Test), nullptr);
}

}  // namespace
