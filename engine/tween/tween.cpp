/*
 * Moves tweens through time and runs their callbacks. Advance uses up the delay, then Goto turns
 * elapsed time into a position within one loop and hands it to Render; Finish ends the tween. A
 * Sequence is itself a tween whose Render places its nested tweens with Goto, bypassing their
 * Advance, so their delays are folded into start times and their update callbacks do not run.
 * Since callbacks and setters may kill tweens, dead_ is checked again after them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/log/log_store.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
// A null id means no target was set, and such a tween is never gone. An object merely marked for
// destruction already counts as gone.
bool TargetGone(const Ref<Object>& target) {
  if (target.id().IsNull()) return false;
  Object* o = target.Get();
  return !o || o->IsDestroying();
}

// Logs what a callback throws, so the caller carries on. Render is not wrapped this way: an
// exception from a setter leaves Goto and Advance.
void Guarded(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  World::HookScope scope;
  try {
    fn();
  } catch (const std::exception& e) {
    LogStore::Instance().Add(LogSeverity::Error, std::string("Exception in a tween ") + what + ": " + e.what());
  } catch (...) {
    LogStore::Instance().Add(LogSeverity::Error, std::string("Exception in a tween ") + what + ": unknown exception");
  }
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // delayLeft_ is what Advance counts down; delay_ keeps the full value for Sequence::Add.
  delay_ = delayLeft_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::SetId(Ref<Object> id) {
  id_ = id.id();
  return *this;
}
Tween& Tween::SetTarget(Ref<Object> target) {
  target_ = target;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}

bool Tween::Gone() const { return TargetGone(target_); }

float Tween::EasedAt(float time) const {
  if (duration_ <= 0) return 1;
  return Evaluate(ease_, time / duration_);
}

float Tween::RunLength() const {
  if (loops_ < 0) return std::numeric_limits<float>::max();
  return duration_ * static_cast<float>(loops_);
}

int Tween::CompletedLoops() const {
  if (duration_ <= 0) return completed_ ? std::max(loops_, 1) : 0;
  const int n = static_cast<int>(std::floor(elapsed_ / duration_ + 1e-6f));
  return loops_ < 0 ? n : std::min(n, loops_);
}

void Tween::Goto(float t) {
  // Begin waits for the first Goto, so a delayed or nested tween reads its start value only when
  // its turn comes.
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  const float run = RunLength();
  t = std::clamp(t, 0.0f, run);
  elapsed_ = t;
  if (duration_ <= 0) {
    Render(0);
    return;
  }
  int loop;
  float local;
  // Without this case, the end of a 1 s tween with 3 loops would count as loop 3 at local time 0,
  // and a restarting tween would finish on its start value.
  if (t >= run) {  // the end of the last loop
    loop = loops_ - 1;
    local = duration_;
  } else {
    loop = static_cast<int>(std::floor(t / duration_));
    local = t - static_cast<float>(loop) * duration_;
  }
  // Odd loops run backwards: with a duration of 1, t = 1.25 is loop 1 at 0.25, rendered as 0.75.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) local = duration_ - local;
  Render(local);
}

void Tween::Finish() {
  // Set before the callback, so a Kill from inside it returns at once instead of completing again.
  dead_ = true;
  completed_ = true;
  Guarded(onComplete_, "completion callback");
}

// Returns true while the tween still has time to run, false once it is dead.
bool Tween::Advance(float dt) {
  if (dead_) return false;
  if (Gone()) {
    dead_ = true;
    return false;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return true;
    // The part of the frame beyond the delay goes to the tween: 0.1 s of delay left and a dt of
    // 0.25 give it 0.15 s.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  Goto(elapsed_ + dt);
  if (dead_) return false;  // killed by what it drove
  if (Gone()) {
    dead_ = true;
    return false;
  }
  Guarded(onUpdate_, "update callback");
  if (dead_ || Gone()) {
    dead_ = true;
    return false;
  }
  // A few microseconds of slack, so float durations meet frame times summed in binary.
  if (loops_ >= 0 && elapsed_ + 1e-5f >= RunLength()) {
    // When the slack ended the tween slightly early, this renders the exact end value.
    if (elapsed_ < RunLength()) Goto(RunLength());
    Finish();
    return false;
  }
  return true;
}

void Tween::Kill(bool complete) {
  if (dead_) return;
  if (!complete || Gone()) {
    dead_ = true;
    return;
  }
  const int loops = loops_;
  if (loops_ < 0) loops_ = 1;  // an endless tween completes at the end of one run
  Goto(RunLength());
  // Restored so that the tween still reports itself as endless.
  loops_ = loops;
  if (dead_) return;
  Finish();
}

// --- Sequence ---

void Sequence::Add(float at, const std::shared_ptr<Tween>& tween) {
  if (!tween) throw std::invalid_argument("Sequence: null tween");
  if (tween->nested_) throw std::logic_error("Sequence: the tween already belongs to a sequence");
  if (tween->loops_ < 0) tween->loops_ = 1;  // an endless nested tween would never end
  tween->nested_ = true;
  tween->dead_ = false;
  // The nested tween's own delay shifts its start: inserted at 0.5 with a delay of 0.2, it starts
  // at 0.7.
  at = std::max(0.0f, at) + tween->delay_;
  items_.push_back({at, tween, nullptr, false});
  duration_ = std::max(duration_, at + tween->RunLength());
}

// Append goes after everything so far, inserted items included.
Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
  // Join uses this start, taken before the tween's delay is added.
  lastStart_ = duration_;
  Add(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
  Add(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(float at, const std::shared_ptr<Tween>& tween) {
  Add(at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  duration_ += std::max(0.0f, seconds);
  lastStart_ = duration_;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  lastStart_ = duration_;
  items_.push_back({duration_, nullptr, std::move(fn), false});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  at = std::max(0.0f, at);
  items_.push_back({at, nullptr, std::move(fn), false});
  duration_ = std::max(duration_, at);
  return *this;
}

// One lost target among the nested tweens stops the whole sequence, even if that tween has not
// begun.
bool Sequence::Gone() const {
  if (Tween::Gone()) return true;
  for (const Item& i : items_)
    if (i.tween && i.tween->Gone()) return true;
  return false;
}

void Sequence::Render(float time) {
  if (time < lastTime_) {  // a restarted loop runs its callbacks again
    for (Item& i : items_) i.reached = false;
  }
  const bool first = lastTime_ < 0;
  lastTime_ = time;
  // Indexing stays valid if a callback adds items, which could invalidate iterators.
  for (std::size_t n = 0; n < items_.size(); ++n) {
    if (IsComplete() || !IsActive()) return;
    Item& i = items_[n];
    if (time + 1e-6f < i.start && !(first && i.start <= 0)) {
      if (i.tween && i.tween->begun_) i.tween->Goto(0);  // running backwards (yoyo)
      continue;
    }
    if (i.callback) {
      if (!i.reached) {
        i.reached = true;
        auto fn = i.callback;  // the callback may kill this sequence
        Guarded(fn, "sequence callback");
      }
      continue;
    }
    Tween& t = *i.tween;
    if (t.Gone()) return;  // Advance stops the sequence
    // Goto clamps, so a tween whose time is over is held at its end value.
    t.Goto(time - i.start);
    // Nested tweens never reach Finish here, so their completion callback is run from this place,
    // with reached keeping it from repeating while time moves forward.
    if (!i.reached && t.elapsed_ + 1e-5f >= t.RunLength()) {
      i.reached = true;
      Guarded(t.onComplete_, "completion callback");
    }
  }
}

}  // namespace engine
