/*
 * Prints one digest line per frame and keeps two probes running, so that the output of two runs
 * can be compared line by line. Start() sets up a repeating timer and the first delayed call, and
 * that call posts its own successor. Digest() feeds clocks, timers and the scene tree into one
 * hash in a fixed order, so a change in the order of timers or objects alters the result as well.
 */
#include "app/state_tracer.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/timer/timer_manager.h"
#include "core/timer/update_manager.h"
#include "engine/frame/engine.h"
#include "engine/time/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace app {

namespace {

class Fnv {
 public:
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 1099511628211ull;
    }
  }
  // Hashes the bytes in memory, so v should be a plain scalar: padding or pointers in a struct
  // could differ between two equal runs. That is why the position goes in as three separate
  // values.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  // The length goes in first, so that "ab" followed by "c" does not feed the same bytes as "a"
  // followed by "bc".
  void Text(const std::string& s) {
    Value(s.size());
    Bytes(s.data(), s.size());
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

// Walks the tree depth first, parent before children. Rotation, scale and the components' own data
// are not hashed, so a difference there shows up only through its effects.
void HashObject(Fnv& f, const engine::SceneObject* o) {
  f.Text(o->name());
  f.Value(o->activeSelf());
  const engine::Vector3 p = o->transform().localPosition();
  f.Value(p.x);
  f.Value(p.y);
  f.Value(p.z);
  f.Value(o->componentCount());
  for (std::size_t i = 0; i < o->childCount(); ++i) HashObject(f, o->GetChild(i));
}

}  // namespace

std::uint64_t StateTracer::Digest() {
  Fnv f;
  f.Value(engine::Time::frameCount());
  f.Value(engine::Time::timeAsDouble());
  f.Value(engine::Time::unscaledTimeAsDouble());
  f.Value(engine::Time::realtimeSinceStartupAsDouble());
  if (CTimerManager::HasInstance()) {
    for (auto type : {enTimerType::Normal, enTimerType::FrameSync}) {
      for (const auto& t : CTimerManager::Instance()->Timers(type)) {
        if (!t) continue;
        f.Value(t->Sequence());
        f.Value(t->CurrentTime());
        f.Value(t->Loop());
        f.Value(t->IsFinished());
      }
    }
  }
  for (const engine::SceneObject* root : engine::SceneManager::Instance().AllRootObjects()) HashObject(f, root);
  return f.value();
}

void StateTracer::Start() {
  // Checked once: if the timer manager does not exist yet when this starts, the run has no timer
  // probe.
  if (CTimerManager::HasInstance()) {
    // Every 250 ms; the loop count of 0 makes the timer repeat, and the run test counts seven
    // firings.
    CTimerManager::Instance()->AddTimer(250, 0, CTimer::OnTimeUpHandler([](int sequence) {
                                          std::printf("timer fired frame=%llu seq=%d\n",
                                                      static_cast<unsigned long long>(engine::Time::frameCount()),
                                                      sequence);
                                        }));
  }
  PostProbeCall();
}

void StateTracer::PostProbeCall() {
  UpdateManager::GetInstance()->DelayCall(EventHandler::Keyed(this, "probe", [this](const std::any&) {
                                            std::printf("hub call frame=%llu\n",
                                                        static_cast<unsigned long long>(engine::Time::frameCount()));
                                            // A delayed call fires once, so the next one is posted
                                            // from inside it; without this line the probe would
                                            // print a single time.
                                            PostProbeCall();
                                          }),
                                          0.5f, {});
}

void StateTracer::LateUpdate() {
  std::printf("frame=%llu time=%.6f digest=%016llx\n", static_cast<unsigned long long>(engine::Time::frameCount()),
              engine::Time::timeAsDouble(), static_cast<unsigned long long>(Digest()));
  // Output to a file or pipe is buffered in blocks; flushing each frame keeps the lines already
  // printed if the process dies.
  std::fflush(stdout);
}

}  // namespace app
