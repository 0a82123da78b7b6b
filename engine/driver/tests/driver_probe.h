#pragma once
// A behaviour that writes down what the drivers make happen, for the driver tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/frame/engine.h"
#include "engine/time/time.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine::testing_probe {

struct ProbeLog {
  int updates = 0;
  int quits = 0;
  std::vector<float> deltas;
  std::vector<std::string> hooks;  // "pause:1", "focus:0", "quit" in order
  std::function<void(int update)> onUpdate;
};

class Probe : public Behaviour {
 public:
  static ProbeLog& Log() {
    static ProbeLog log;
    return log;
  }
  void Update() override {
    auto& log = Log();
    ++log.updates;
    log.deltas.push_back(Time::deltaTime());
    if (log.onUpdate) log.onUpdate(log.updates);
  }
  void OnApplicationPause(bool paused) override { Log().hooks.push_back(std::string("pause:") + (paused ? "1" : "0")); }
  void OnApplicationFocus(bool focused) override {
    Log().hooks.push_back(std::string("focus:") + (focused ? "1" : "0"));
  }
  void OnApplicationQuit() override {
    ++Log().quits;
    Log().hooks.push_back("quit");
  }
};

// A fresh engine with one probe in the scene.
inline void StartProbe(std::function<void(int)> onUpdate = nullptr) {
  Engine::Instance().Reset();
  Probe::Log() = ProbeLog{};
  Probe::Log().onUpdate = std::move(onUpdate);
  SceneObject::Create("Probe")->AddComponent<Probe>();
}

}  // namespace engine::testing_probe
