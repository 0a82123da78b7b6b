#pragma once
// Drives the main-thread side of the request layer in tests: engine frames run the
// main-thread queue, and the update hub advances only by the time a test gives it, so
// time-outs fire exactly when the test says. Waits for the worker are bounded.

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/thread/loom_util.h"
#include "core/timer/update_manager.h"
#include "core/util/game_utility.h"
#include "engine/frame/engine.h"
#include "net/http/http_client.h"

namespace net::testing {

class MainThreadPump {
 public:
  static constexpr std::chrono::seconds kBound{20};

  MainThreadPump() {
    // Loopback traffic never goes through a proxy the environment may name.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    engine::Engine::Instance().Reset();
    LoomUtil::ResetForTesting();
    GameUtility::SetMainThreadForTesting(std::this_thread::get_id());
    UpdateManager::DisposeInstance();
    LoomUtil::Current();
  }
  ~MainThreadPump() {
    WaitIdle();
    Frame();
    UpdateManager::DisposeInstance();
    engine::Engine::Instance().Reset();
    GameUtility::ResetForTesting();
  }

  // One engine frame (runs the main-thread queue), then one hub pass of hubSeconds.
  void Frame(float hubSeconds = 0.0f) {
    engine::Engine::Instance().Frame(1.0 / 60.0);
    UpdateManager::GetInstance()->Update(hubSeconds);
  }

  // Frames without hub time until `done` holds; false when the bound passed first.
  bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kBound;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Until every transfer has ended, then two frames so that what they posted is delivered.
  bool WaitIdle() {
    const bool idle = Until([] { return HttpClient::Instance().InFlight() == 0; });
    Frame();
    Frame();
    return idle;
  }
};

// A callback that records every text it gets.
struct Results {
  std::vector<std::string> texts;
  EventHandler Handler() {
    return EventHandler([this](const std::any& v) { texts.push_back(std::any_cast<std::string>(v)); });
  }
};

}  // namespace net::testing
