// The log console: what it lists (severities, stacks, log order, each entry once), its
// filters, its windows, and a loader that registers its listener once.

#include "ui/debug/log_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/log.h"
#include "ui/debug/log_console_buffer.h"
#include "ui/debug/tests/debug_panels_fixture.h"
#include "ui/debug/ui_window_mgr.h"
#include "ui/pointer/event_trigger_listener.h"

namespace {

using debugtest::DebugPanelsTest;
using UGUI::LogConsole;
using UGUI::LogConsoleWindow;
using UGUI::UIWindowMgr;

class LogConsoleTest : public DebugPanelsTest {
 protected:
  // Fetches the component anew after each load, because loading reopens the form. The result is
  // null when the form is not open or has no console on it.
  LogConsole* Load() {
    UGUI::LogConsoleLoader::Load();
    Frame();
    UGUI::CUIForm* form = ui().GetForm(LogConsole::kFormPath);
    return form ? form->sceneObject()->GetComponent<LogConsole>() : nullptr;
  }
  // Keeps only messages containing `part`, since the log may also hold entries written by the
  // fixture or the engine.
  static std::vector<std::string> Messages(const std::vector<engine::LogEntry>& entries, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& e : entries)
      if (e.message.find(part) != std::string::npos) out.push_back(e.message);
    return out;
  }
};

// The first probe is logged before the console exists, so it can reach the list only by being
// handed over when the listener is registered. A second listener, or a replay on the second load,
// would show up as repeated probes.
TEST_F(LogConsoleTest, ListsEveryEntryOnceInLogOrderWithSeverityAndStack) {
  LOG::Info("probe one before the console", false);
  LogConsole* console = Load();
  ASSERT_NE(console, nullptr);
  LOG::Warn("probe two", false);
  LOG::Error("probe three with a stack", true);
  // Loading again reopens the form but adds no second listener.
  const int listener = UGUI::LogConsoleLoader::logListener();
  console = Load();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(UGUI::LogConsoleLoader::logListener(), listener);
  LOG::Info("probe four", false);
  Frame();

  EXPECT_EQ(Messages(console->VisibleEntries(), "probe "),
            (std::vector<std::string>{"probe one before the console", "probe two", "probe three with a stack",
                                      "probe four"}));
  const std::string& shown = console->listText->text();
  const auto two = shown.find("[WARN] probe two");
  const auto three = shown.find("[ERROR] probe three with a stack");
  const auto four = shown.find("[INFO] probe four");
  ASSERT_NE(two, std::string::npos) << shown;
  ASSERT_NE(three, std::string::npos) << shown;
  ASSERT_NE(four, std::string::npos) << shown;
  EXPECT_LT(two, three);
  EXPECT_LT(three, four);
  // Stacks show only when asked for, indented under their entry.
  EXPECT_EQ(shown.find("\n    "), std::string::npos);
  console->toggleStack->SetIsOn(true);
  // No frame runs between the toggle and this read, so switching stacks on has to rebuild the text
  // right away.
  const std::string withStacks = console->listText->text();
  const auto stackAt = withStacks.find("[ERROR] probe three with a stack\n    ");
  EXPECT_NE(stackAt, std::string::npos) << withStacks;
}

// Severity and text filters apply together, and the text match ignores case. With warnings off and
// the filter "alpha", "Alpha warning" falls to the severity toggle and "beta error" to the text,
// which leaves "alpha info".
TEST_F(LogConsoleTest, SeverityTogglesAndTheTextFilterNarrowTheList) {
  LogConsole* console = Load();
  ASSERT_NE(console, nullptr);
  LOG::Info("alpha info", false);
  LOG::Warn("Alpha warning", false);
  LOG::Error("beta error", false);
  Frame();
  struct Case {
    bool info, warn, error;
    const char* filter;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {true, true, true, "", {"alpha info", "Alpha warning", "beta error"}},
      {false, true, true, "", {"Alpha warning", "beta error"}},
      {true, false, false, "", {"alpha info"}},
      {true, true, true, "ALPHA", {"alpha info", "Alpha warning"}},
      {true, false, true, "alpha", {"alpha info"}},
      {true, true, true, "gamma", {}},
  };
  for (const Case& c : cases) {
    console->toggleInfo->SetIsOn(c.info);
    console->toggleWarn->SetIsOn(c.warn);
    console->toggleError->SetIsOn(c.error);
    console->SetFilter(c.filter);
    std::vector<std::string> shown;
    // Counts just the three messages logged here, so unrelated entries cannot disturb the
    // comparison.
    for (const auto& e : console->VisibleEntries())
      if (e.message == "alpha info" || e.message == "Alpha warning" || e.message == "beta error")
        shown.push_back(e.message);
    EXPECT_EQ(shown, c.shown) << c.filter << c.info << c.warn << c.error;
    for (const auto& s : c.shown) EXPECT_NE(console->listText->text().find(s), std::string::npos) << s;
  }
}

TEST_F(LogConsoleTest, TheDetectorCountsAndOpensTheConsoleWhichClosesBackToIt) {
  LogConsole* console = Load();
  ASSERT_NE(console, nullptr);
  // The buffer is shared by the whole process. Without clearing it, entries logged while the form
  // was loading would be counted and the exact detector text below would not hold.
  UGUI::LogConsoleBuffer::Instance().Clear();
  LOG::Warn("w", false);
  LOG::Error("e1", false);
  LOG::Error("e2", false);
  Frame();
  EXPECT_EQ(console->detectorText->text(), "I 0  W 1  E 2");
  auto* mgr = UIWindowMgr::Instance();
  EXPECT_TRUE(mgr->IsVisible(LogConsoleWindow::Detector));
  EXPECT_FALSE(mgr->IsVisible(LogConsoleWindow::Console));
  Click(125, 32);  // the detector, at the top-left corner
  EXPECT_TRUE(mgr->IsVisible(LogConsoleWindow::Console));
  EXPECT_FALSE(mgr->IsVisible(LogConsoleWindow::Detector));
  // Fires the button's click handler directly, with no pointer input, so no frame is needed before
  // the checks.
  EventTriggerListener::TriggerEvent(console->btnClose.Get(), UIEventType::OnClick);
  EXPECT_FALSE(mgr->IsVisible(LogConsoleWindow::Console));
  EXPECT_TRUE(mgr->IsVisible(LogConsoleWindow::Detector));
  // A console form closed since the loader ran leaves the manager without windows.
  ui().CloseForm(LogConsole::kFormPath);
  Frame();
  Frame();
  // The window manager is still used after its form has closed. Asking it for a window then must
  // do nothing, and the window must read as not visible.
  mgr->PopUpWindow(LogConsoleWindow::Console, false);
  EXPECT_FALSE(mgr->IsVisible(LogConsoleWindow::Console));
}

TEST(LogConsoleBufferTest, KeepsLogOrderOnceAndOnlyTheNewest) {
  auto& buffer = UGUI::LogConsoleBuffer::Instance();
  buffer.Clear();
  // The text repeats the sequence number, but order and identity in the buffer are judged by the
  // sequence alone.
  auto entry = [](std::uint64_t seq) {
    engine::LogEntry e;
    e.sequence = seq;
    e.message = std::to_string(seq);
    return e;
  };
  // The 6 arrives after the 7 and must be sorted in before it, while the second 7 and second 5 are
  // dropped as already held. That leaves 5, 6, 7, 8.
  for (std::uint64_t s : {5, 7, 6, 7, 5, 8}) buffer.Add(entry(s));
  std::vector<std::uint64_t> seqs;
  for (const auto& e : buffer.Entries()) seqs.push_back(e.sequence);
  EXPECT_EQ(seqs, (std::vector<std::uint64_t>{5, 6, 7, 8}));
  // Adds three more entries than the buffer holds, on top of the four already there. The seven
  // oldest, 5 to 8 and 100 to 102, must go, so the front becomes 103.
  for (std::uint64_t s = 100; s < 100 + UGUI::LogConsoleBuffer::kLimit + 3; ++s) buffer.Add(entry(s));
  const auto all = buffer.Entries();
  ASSERT_EQ(all.size(), UGUI::LogConsoleBuffer::kLimit);
  EXPECT_EQ(all.front().sequence, 103u);
  // Leaves the shared buffer empty for whichever test runs next.
  buffer.Clear();
}

}  // namespace
