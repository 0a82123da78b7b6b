// The core's time readings come from the host clock, which a headless run pins: two runs
// on different days read the same times frame for frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/game_data_mgr.h"
#include "core/framework/game_framework.h"
#include "core/math/screen_shot_manager.h"
#include "engine/base/host_clock.h"
#include "engine/driver/headless_driver.h"
#include "engine/frame/host_reset.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace {

std::vector<std::string>* g_trace = nullptr;

class TimeReader : public engine::Behaviour {
 public:
  void Update() override {
    g_trace->push_back(std::to_string(GameDataMgr::GetLocalUtcTimestamp()) + " " +
                       Framework::FormatQuitTime(engine::HostClock::NowUtcSeconds()) + " " +
                       ScreenShotManager::GetCurTime());
  }
};

std::vector<std::string> HeadlessTrace(std::int64_t dayMs) {
  engine::ResetHostState();
  engine::HostClock::SetUtcSource([dayMs] { return dayMs; });
  std::vector<std::string> trace;
  g_trace = &trace;
  engine::SceneObject::Create("Reader")->AddComponent<TimeReader>();
  engine::DriverOptions options;
  options.frameLimit = 90;
  engine::HeadlessDriver().Run(options);
  g_trace = nullptr;
  engine::ResetHostState();
  return trace;
}

}  // namespace

TEST(PinnedClock, TwoHeadlessRunsOnDifferentDaysReadTheSameTimes) {
  const std::int64_t day = 1717400000000;  // 2024-06-03, 07:33:20 UTC
  const auto a = HeadlessTrace(day);
  const auto b = HeadlessTrace(day + 1000LL * 86400 * 37 + 12345);
  ASSERT_EQ(a.size(), 90u);
  EXPECT_EQ(a, b);
  // The pinned start, 2024-01-01 00:00:00 UTC, is 08:00 in the game's local time; the run
  // moves on by 1/60 s a frame.
  EXPECT_EQ(a.front().substr(0, 31), "1704067200 2024-01-01-08_00_00 ");
  EXPECT_EQ(a.back().substr(0, 31), "1704067201 2024-01-01-08_00_01 ");
}

TEST(PinnedClock, UnpinnedTheCoreReadsTheClockSource) {
  engine::ResetHostState();
  engine::HostClock::SetUtcSource([] { return std::int64_t{1709251198999}; });
  EXPECT_EQ(GameDataMgr::GetLocalUtcTimestamp(), 1709251198);
  engine::HostClock::Pin(86400000);
  EXPECT_EQ(GameDataMgr::GetLocalUtcTimestamp(), 86400);
  engine::ResetHostState();
}
