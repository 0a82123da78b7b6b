#pragma once
// The host played by the recording fake, the build switches at their defaults, and the
// main-thread queue, drained by the test (the test's thread is the main thread).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/bridge/android_utils.h"
#include "core/bridge/super_data_sdk.h"
#include "core/bridge/super_sdk.h"
#include "core/base/build_switches.h"
#include "core/thread/loom_util.h"
#include "engine/bridge/fake_java_bridge.h"
#include "engine/log/log_store.h"

class BridgeTest : public ::testing::Test {
 protected:
  static constexpr const char* kTool = SuperSdk::kHostClass;
  static constexpr const char* kBase = SuperDataSdk::kHostClass;
  static constexpr const char* kUtils = Framework::AndroidUtils::kHostClass;
  static constexpr const char* kFiles = Framework::AndroidUtils::kFileUtils;

  void SetUp() override {
    fake_ = std::make_shared<engine::FakeJavaBridge>();
    engine::JavaBridge::SetCurrent(fake_);
    core::BuildSwitches::VostraBuild = false;
    core::BuildSwitches::useSuperSdk = true;
    Framework::AndroidUtils::bInit = true;  // tests of the notifications register them themselves
    ASSERT_NE(LoomUtil::Current(), nullptr);
    Drain();
    engine::LogStore::Instance().ClearRecent();
  }

  void TearDown() override {
    Drain();
    engine::JavaBridge::SetCurrent(nullptr);
    core::BuildSwitches::VostraBuild = false;
    core::BuildSwitches::useSuperSdk = true;
  }

  // One frame's drain of the main-thread queue.
  static void Drain() { LoomUtil::Current()->Update(); }

  static bool Logged(const std::string& text) {
    auto recent = engine::LogStore::Instance().Recent();
    return std::any_of(recent.begin(), recent.end(),
                       [&](const engine::LogEntry& e) { return e.message.find(text) != std::string::npos; });
  }

  std::shared_ptr<engine::FakeJavaBridge> fake_;
};
