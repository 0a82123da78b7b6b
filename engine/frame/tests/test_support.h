#pragma once
// Shared by the host's scene, frame, template and resource tests: a behaviour that writes
// every hook it gets into a journal, and a fixture that starts each test from a fresh
// engine with a quiet, empty log.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_object.h"

namespace enginetest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}
inline void Note(std::string line) { Journal().push_back(std::move(line)); }

// The journal lines that contain `part`.
inline std::vector<std::string> JournalWith(const std::string& part) {
  std::vector<std::string> out;
  for (const auto& l : Journal())
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

// Writes "<object>.<index>:<Hook>" for each hook; throws in the hook named by throwIn.
class Probe : public engine::Behaviour {
 public:
  std::string throwIn;
  int value = 0;

  std::string Label() const {
    std::size_t index = 0;
    if (auto* o = sceneObject())
      for (std::size_t i = 0; i < o->componentCount(); ++i)
        if (o->GetComponentAt(i) == this) index = i;
    return name() + "." + std::to_string(index);
  }
  void Hook(const char* hook) {
    Note(Label() + ":" + hook);
    if (throwIn == hook) throw std::runtime_error(std::string("boom in ") + hook);
  }
  void Awake() override { Hook("Awake"); }
  void OnEnable() override { Hook("OnEnable"); }
  void OnDisable() override { Hook("OnDisable"); }
  void Start() override { Hook("Start"); }
  void FixedUpdate() override { Hook("FixedUpdate"); }
  void Update() override { Hook("Update"); }
  void LateUpdate() override { Hook("LateUpdate"); }
  void OnDestroy() override { Hook("OnDestroy"); }
  void OnApplicationPause(bool p) override { Hook(p ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool f) override { Hook(f ? "Focus" : "Blur"); }
  void OnApplicationQuit() override { Hook("Quit"); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::Engine::Instance().Reset();
    Journal().clear();
    engine::LogStore::Instance().ClearRecent();
  }
  void TearDown() override {
    engine::Engine::Instance().Reset();
    engine::LogStore::Instance().SetEchoToStderr(true);
  }
  static void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine::Engine::Instance().Frame(dt);
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& e : engine::LogStore::Instance().Recent())
      if (e.severity == engine::LogSeverity::Error) out.push_back(e.message);
    return out;
  }
  static bool ErrorContains(const std::string& part) {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace enginetest
