#pragma once
// Tween: a value driven from its start to an end over a duration, by the frame loop's
// tween slot (see Tweens). A tween runs after its delay, on scaled time unless told
// otherwise; its start value is read when it first runs (after the delay), so a tween
// made now and delayed picks up whatever the value is by then. Loops repeat the run
// (Restart) or run it back and forth (Yoyo); -1 loops forever.
//
// A tween with a target (the object it moves, or one given with SetTarget) stops silently
// once the target is destroyed or marked for destruction: no more values, no callbacks.
// Completion callbacks run once, after the last loop, or on Kill(true).

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"

namespace engine {

// What Tweens::Kill and friends match: nothing, a text, or an object's id.
using TweenId = std::variant<std::monostate, std::string, ObjectId>;

enum class LoopType { Restart, Yoyo };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs on unscaled time, untouched by the time scale.
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetId(std::string id);
  Tween& SetId(Ref<Object> id);
  Tween& SetTarget(Ref<Object> target);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);

  // Stops the tween; with complete, it first jumps to its end value and calls back.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // Neither killed nor finished.
  bool IsActive() const { return !dead_; }
  bool IsComplete() const { return completed_; }
  // One loop, without the delay.
  float Duration() const { return duration_; }
  // Time run since the delay ended, all loops together.
  float Elapsed() const { return elapsed_; }
  int CompletedLoops() const;
  Ease ease() const { return ease_; }
  bool unscaled() const { return unscaled_; }
  const TweenId& id() const { return id_; }
  Ref<Object> target() const { return target_; }
  bool hasTarget() const { return !target_.id().IsNull(); }
  // Part of a sequence, which runs it.
  bool nested() const { return nested_; }

 protected:
  explicit Tween(float duration) : duration_(duration > 0 ? duration : 0) {}
  // Once, when the tween first runs: read the start value.
  virtual void Begin() {}
  // Shows the state `time` seconds into one loop (0..Duration()).
  virtual void Render(float time) = 0;
  // A nested tween's target has gone (sequences look inside).
  virtual bool Gone() const;
  float EasedAt(float time) const;

 private:
  friend class Tweens;
  friend class Sequence;
  // Advances by dt of its clock; false once the tween is finished or stopped.
  bool Advance(float dt);
  // Shows the state at `t` seconds since the delay, loops included, clamped to the run.
  void Goto(float t);
  float RunLength() const;  // every loop; a huge number for endless loops
  void Finish();

  float duration_ = 0;
  float delay_ = 0;
  float delayLeft_ = 0;
  float elapsed_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  bool unscaled_ = false;
  bool begun_ = false;
  bool dead_ = false;
  bool completed_ = false;
  bool nested_ = false;
  std::uint64_t madeInFrame_ = 0;
  TweenId id_;
  Ref<Object> target_;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
};

// Unclamped interpolation, so that back and elastic curves overshoot.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
inline Color TweenLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A tween driving a value through a getter and a setter; the start value is read by
// the getter when the tween begins.
template <class V>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}
  const V& endValue() const { return end_; }

 protected:
  void Begin() override { start_ = get_(); }
  void Render(float time) override { set_(TweenLerp(start_, end_, EasedAt(time))); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V start_{};
  V end_;
};

// A timeline of tweens and callbacks: Append puts an item after everything so far
// (inserted items included), Join runs it with the last appended item, Insert at a fixed time from the sequence's start.
// Tweens handed over belong to the sequence and stop running on their own. A nested
// tween whose target is destroyed stops the whole sequence.
class Sequence : public Tween {
 public:
  Sequence() : Tween(0) {}
  Sequence& Append(const std::shared_ptr<Tween>& tween);
  Sequence& Join(const std::shared_ptr<Tween>& tween);
  Sequence& Insert(float at, const std::shared_ptr<Tween>& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 protected:
  void Render(float time) override;
  bool Gone() const override;

 private:
  struct Item {
    float start = 0;
    std::shared_ptr<Tween> tween;  // or a callback
    std::function<void()> callback;
    bool reached = false;   // the callback ran, or the tween's end was passed
  };
  void Add(float at, const std::shared_ptr<Tween>& tween);
  std::vector<Item> items_;
  float lastStart_ = 0;
  float lastTime_ = -1;
};

}  // namespace engine
