// The test panels in a real window against a loopback server, their buttons pressed with
// synthetic clicks from xdotool: each press must print its reply to the log. Runs when
// run-under-xvfb provides a display (the window_net_panels test); skipped elsewhere.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/application.h"
#include "engine/driver/window_driver.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_object.h"
#include "net/api/net_settings.h"
#include "net/debug/http_test.h"
#include "net/debug/http_test2.h"
#include "net/tests/loopback_server.h"
#include "net/tests/main_thread_pump.h"

namespace {

using net::testing::LoopbackServer;

constexpr const char* kTitle = "Net panels window test";

// Ends the run once every awaited text has been logged, in order.
class Waiter : public engine::Behaviour {
 public:
  std::vector<std::string> awaited;
  std::atomic<std::size_t> seen{0};
  void Update() override {
    const auto entries = engine::LogStore::Instance().Recent();
    std::size_t next = 0;
    for (const auto& e : entries)
      if (next < awaited.size() && e.message.find(awaited[next]) != std::string::npos) ++next;
    seen = next;
    if (next == awaited.size()) engine::Application::Quit();
  }
};

// Clicks each point in turn, again every second until the waiter has seen that step's
// text, and gives up after the deadline.
void ClickSteps(const std::vector<std::pair<int, int>>& points, const Waiter& waiter, std::atomic<bool>& stop) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  // The window id once it is mapped; xdotool waits for it (bounded by timeout).
  const std::string find = std::string("timeout 60 xdotool search --sync --onlyvisible --name '") + kTitle + "'";
  for (std::size_t i = 0; i < points.size() && !stop; ++i) {
    while (waiter.seen <= i && !stop && std::chrono::steady_clock::now() < deadline) {
      const std::string cmd = find + " mousemove --window %1 " + std::to_string(points[i].first) + " " +
                              std::to_string(points[i].second) + " click 1 >/dev/null 2>&1";
      (void)std::system(cmd.c_str());
      for (int t = 0; t < 10 && waiter.seen <= i && !stop; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}

// Runs a window of the given height with the panel until the waiter saw everything (or
// the frame limit passed); true when it did.
template <class Panel>
bool RunPanel(int height, const std::vector<std::pair<int, int>>& points, std::vector<std::string> awaited) {
  net::testing::MainThreadPump pump;
  engine::Application::ClearQuitRequest();
  engine::SceneObject::Create("Panel")->AddComponent<Panel>();
  auto* waiter = engine::SceneObject::Create("Waiter")->AddComponent<Waiter>();
  waiter->awaited = std::move(awaited);
  std::atomic<bool> stop{false};
  std::thread clicker([&] { ClickSteps(points, *waiter, stop); });
  engine::DriverOptions run;
  run.title = kTitle;
  run.windowHeight = height;
  run.frameLimit = 100 * 60;
  engine::WindowDriver driver;
  const int code = driver.Run(run);
  const bool done = waiter->seen == waiter->awaited.size();
  stop = true;
  clicker.join();
  engine::Application::ClearQuitRequest();
  return code == 0 && done;
}

class PanelsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("REDBLUE_WINDOW_TEST") || !engine::WindowDriver::DisplayAvailable())
      GTEST_SKIP() << "needs the display of run-under-xvfb";
    net::NetSettings s;
    s.panelHost = server.Host();
    s.accountServer = server.Host();
    s.testAccountName = "tester";
    net::NetSettings::SetCurrent(s);
  }
  LoopbackServer server;
};

TEST_F(PanelsWindowTest, StoryServicePanelButtonsPrintTheirReplies) {
  server.Reply("/api_getallbook", 200, R"({"code":200,"msg":"shelf-from-window","data":{}})");
  server.Reply("/api_chaptercost", 200, R"({"code":200,"msg":"bought-from-window"})");
  // "GetBookShelf" (fourth) and "BuyChapter" (fifth), 300 x 90 each, 100 apart.
  EXPECT_TRUE(RunPanel<net::HttpTest2>(750, {{150, 345}, {150, 445}},
                                       {"----GetBookCallBack---->{\"code\":200,\"msg\":\"shelf-from-window\"",
                                        "----GetBookChapterInfoCallBack---->{\"code\":200,\"msg\":\"bought-from-window\""}));
}

TEST_F(PanelsWindowTest, OldProtocolPanelLogsInSignsInAndListsBooks) {
  server.Reply("/account", 200,
               "{\"ErrorCode\":0,\"Msg\":{\"UserId\":5,\"Token\":\"tk-window\",\"Due\":1,\"IP\":\"127.0.0.1\",\"Port\":" +
                   std::to_string(server.Port()) + ",\"Snode\":2}}");
  // The sign-in reply carries the link; every other "/logic" call lists two books.
  server.Set("/logic", {LoopbackServer::Behaviour::Reply, 200,
                        R"({"ErrorCode":0,"Msg":{"Ids":[1,2],"Link":"link-w"}})"});
  // "AccountLogin" (ninth, 100 x 100 at y 800), then "SignIn" (first), then "GetBook".
  EXPECT_TRUE(RunPanel<net::HttpTest>(1000, {{50, 850}, {50, 50}, {50, 150}},
                                      {"key:5 AddKeyTime:*** ip:127.0.0.1", "info---->0", "bookIds:2"}));
}

}  // namespace
