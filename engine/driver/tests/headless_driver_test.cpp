/*
 * Runs HeadlessDriver for a few frames at a time and checks what the scene, screen, clock and exit
 * code show. Most tests start a probe behaviour whose callback acts or records inside a given
 * update, then read its log after Run returns. Engine, screen, input and clock state is
 * process-wide, so the fixture resets the first three and the clock tests put the clock back
 * themselves.
 */
#include "engine/driver/headless_driver.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <vector>

#include "driver_probe.h"
#include "engine/base/host_clock.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_probe::Probe;
using testing_probe::StartProbe;

class HeadlessDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "headless-test-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    Application::Reset();
    Screen::Reset();
    Input::Reset();
  }
  void TearDown() override {
    Engine::Instance().Reset();
    Application::Reset();
    Screen::Reset();
    Input::Reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(HeadlessDriverTest, RunsTheFrameLimitAtAFixedStepThenTheQuitHooks) {
  // The check sits in the callback because the current renderer is cleared when the run ends, so
  // looking afterwards would prove nothing.
  StartProbe([](int) { EXPECT_EQ(Renderer::Current(), nullptr); });  // nothing drawn without a screenshot
  HeadlessDriver driver;
  DriverOptions options;
  options.frameLimit = 30;
  EXPECT_EQ(driver.Run(options), 0);
  EXPECT_EQ(driver.FramesRun(), 30);
  const auto& log = Probe::Log();
  EXPECT_EQ(log.updates, 30);
  EXPECT_EQ(Time::frameCount(), 30u);
  for (float dt : log.deltas) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
  EXPECT_EQ(log.hooks, std::vector<std::string>{"quit"});
}

TEST_F(HeadlessDriverTest, ApplicationQuitEndsTheRunAfterThatFrame) {
  StartProbe([](int update) {
    if (update == 5) Application::Quit();
  });
  HeadlessDriver driver;
  EXPECT_EQ(driver.Run({}), 0);  // no frame limit: until the application quits
  // The request comes during update 5. That frame still completes and is counted, and the loop
  // condition stops the sixth.
  EXPECT_EQ(driver.FramesRun(), 5);
  EXPECT_EQ(Probe::Log().quits, 1);

  // A new run starts without the old request.
  StartProbe();
  DriverOptions options;
  options.frameLimit = 2;
  EXPECT_EQ(driver.Run(options), 0);
  EXPECT_EQ(driver.FramesRun(), 2);
}

TEST_F(HeadlessDriverTest, AQuitSignalEndsTheRunThroughTheQuitHooks) {
  for (int quitSignal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(quitSignal);
    StartProbe([quitSignal](int update) {
      // raise returns only after the handler has run, so the signal is noted within update 5 and
      // the run ends after that frame.
      if (update == 5) raise(quitSignal);
    });
    HeadlessDriver driver;
    EXPECT_EQ(driver.Run({}), 0);
    EXPECT_EQ(driver.FramesRun(), 5);
    EXPECT_EQ(Probe::Log().hooks, std::vector<std::string>{"quit"});
    // Outside a run the signal's own handling is back.
    struct sigaction now {};
    // A null new action makes sigaction only report the current one.
    sigaction(quitSignal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
}

TEST_F(HeadlessDriverTest, ScreenshotIsAPngOfTheDesignSizeShowingTheLastFrame) {
  StartProbe();
  int drawn = 0;
  // Kept in a variable because the same delegate is needed to remove the pass again.
  auto pass = Delegate<void(Renderer&)>([&](Renderer& r) {
    ++drawn;
    // Blue in the first frame, red in the last.
    r.FillRect({0, 0, 100, 100}, drawn == 2 ? Color(1, 0, 0) : Color(0, 0, 1));
  });
  Renderer::DrawPasses().Add(pass);
  HeadlessDriver driver;
  DriverOptions options;
  options.frameLimit = 2;
  options.screenshotPath = (dir_ / "shot.png").string();
  const int code = driver.Run(options);
  // Removed before any assertion can leave the test, since the pass refers to the local drawn and
  // the list of passes outlives it.
  Renderer::DrawPasses().Remove(pass);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(drawn, 2);

  std::ifstream in(options.screenshotPath, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic, 8), "\x89PNG\r\n\x1a\n");
  FrameCapture shot = LoadImagePixels(options.screenshotPath);
  EXPECT_EQ(shot.width, 1334);
  EXPECT_EQ(shot.height, 750);
  // Red is in the highest byte and alpha in the lowest, so this is opaque red, the colour of the
  // second frame. The pixel at 500,500 lies outside the 100 by 100 square and shows the opaque
  // black background.
  EXPECT_EQ(shot.PixelRgba(50, 50), 0xFF0000FFu);
  EXPECT_EQ(shot.PixelRgba(500, 500), 0x000000FFu);
  EXPECT_EQ(Renderer::Current(), nullptr);  // the run took its renderer away again
}

TEST_F(HeadlessDriverTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
  StartProbe();
  HeadlessDriver driver;
  DriverOptions options;
  options.frameLimit = 1;
  // The parent folder is never created, so the PNG file cannot be opened.
  options.screenshotPath = (dir_ / "no-such-folder" / "shot.png").string();
  EXPECT_EQ(driver.Run(options), 1);
  EXPECT_EQ(Probe::Log().quits, 1);  // the quit hooks run all the same
}

TEST_F(HeadlessDriverTest, RecordedInputArrivesInItsFrame) {
  std::vector<int> spaceDown;
  StartProbe([&](int update) {
    if (Input::GetKeyDown(KeyCode::Space)) spaceDown.push_back(update);
  });
  InputRecord record;
  record.Press(3, KeyCode::Space);
  record.Press(7, KeyCode::Space);
  InputInjector injector(record);
  DriverOptions options;
  options.frameLimit = 10;
  options.injector = &injector;
  HeadlessDriver driver;
  EXPECT_EQ(driver.Run(options), 0);
  // The injector's frame 0 is the run's first frame.
  EXPECT_EQ(spaceDown, (std::vector<int>{4, 8}));
}

TEST_F(HeadlessDriverTest, ResolutionRequestIsAppliedBeforeTheNextFrame) {
  std::vector<int> widths;
  StartProbe([&](int update) {
    widths.push_back(Screen::Width());
    if (update == 2) Screen::SetResolution(800, 600, false);
  });
  HeadlessDriver driver;
  DriverOptions options;
  options.frameLimit = 3;
  options.screenshotPath = (dir_ / "small.png").string();
  ASSERT_EQ(driver.Run(options), 0);
  // The request made in update 2 waits until the loop starts the next frame, so update 2 itself
  // still has the old width. The output is resized with the screen, and the last frame is
  // therefore saved at 800 by 600.
  EXPECT_EQ(widths, (std::vector<int>{1334, 1334, 800}));
  FrameCapture shot = LoadImagePixels(options.screenshotPath);
  EXPECT_EQ(shot.width, 800);
  EXPECT_EQ(shot.height, 600);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What the wall clock read in each frame of a headless run whose unpinned clock is at
// `dayMs`.
std::vector<std::int64_t> ClockTrace(std::int64_t dayMs, int frames) {
  std::vector<std::int64_t> trace;
  // Stands in for the real clock, so that a run which read it instead of the pinned time would
  // show dayMs in the trace.
  HostClock::SetUtcSource([dayMs] { return dayMs; });
  StartProbe([&](int) { trace.push_back(HostClock::NowUtcMilliseconds()); });
  DriverOptions options;
  options.frameLimit = frames;
  HeadlessDriver().Run(options);
  // The trace thus has one entry more than there were frames, and callers compare this last one
  // separately.
  trace.push_back(HostClock::NowUtcMilliseconds());  // after the run: the source again
  HostClock::SetUtcSource(nullptr);
  return trace;
}

TEST_F(HeadlessDriverTest, TheHostClockIsPinnedForTheRunWhateverTheDay) {
  constexpr std::int64_t kDay = 86400000;
  const std::int64_t monday = 1717372800000;  // 2024-06-03
  const auto a = ClockTrace(monday, 4);
  const auto b = ClockTrace(monday + 400 * kDay, 4);
  const std::int64_t start = HeadlessDriver::kStartUtcMs;
  // The clock moves on before each frame, so the first reading is already one step in. Steps of
  // 16.67 ms add up to 16.67, 33.33, 50 and 66.67, read as whole milliseconds cut down. The
  // fractions must be carried along: adding 16 each time would give 48 in the third frame.
  EXPECT_EQ(std::vector<std::int64_t>(a.begin(), a.end() - 1),
            (std::vector<std::int64_t>{start + 16, start + 33, start + 50, start + 66}));
  // Starting 400 days later must change nothing inside the run.
  EXPECT_EQ(std::vector<std::int64_t>(a.begin(), a.end() - 1), std::vector<std::int64_t>(b.begin(), b.end() - 1));
  EXPECT_EQ(a.back(), monday);
  EXPECT_EQ(b.back(), monday + 400 * kDay);
  EXPECT_FALSE(HostClock::Pinned());
}

TEST_F(HeadlessDriverTest, AClockPinnedBeforeTheRunStaysPinnedAfterIt) {
  HostClock::Pin(5000);
  StartProbe();
  DriverOptions options;
  options.frameLimit = 6;
  HeadlessDriver().Run(options);
  EXPECT_TRUE(HostClock::Pinned());
  // Six steps of 1/60 s make 100 ms on top of the 5000 pinned here. Had the driver pinned the
  // clock again, the reading would start from kStartUtcMs.
  EXPECT_EQ(HostClock::NowUtcMilliseconds(), 5100);
  EXPECT_DOUBLE_EQ(HostClock::SteadySeconds(), 0.1);
  // The driver leaves a clock it did not pin alone, so the test has to release it for those that
  // follow.
  HostClock::Unpin();
}

}  // namespace
}  // namespace engine
