/*
 * Builds tweens and runs them from one shared list. The makers wrap a getter and a setter in a
 * ValueTween, give it a target and pass it to Add, which stamps the current frame and appends it.
 * Step advances a snapshot of that list, and the kill functions walk a snapshot too, because
 * callbacks may add or kill tweens meanwhile. Dead tweens stay listed during a walk, and Compact
 * erases them once the outermost walk has ended. Tweens taken into a sequence are passed over when
 * stepping, killing and counting, and leave the list at the end of Step.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <vector>

#include "engine/base/host_state.h"
#include "engine/log/log_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/tween/tint_target.h"

namespace engine {

namespace {
struct State {
  std::vector<std::shared_ptr<Tween>> running;
  // A depth, not a flag: a callback run by Step may call Kill, which raises it to 2 and back to 1,
  // and the list may be compacted only at 0.
  int stepping = 0;
};
State& S() { return HostState::Get().Of<State>(); }

void Compact() {
  if (S().stepping > 0) return;
  auto& r = S().running;
  r.erase(std::remove_if(r.begin(), r.end(), [](const auto& t) { return !t->IsActive(); }), r.end());
}

bool Matches(const Tween& t, const TweenId& id) {
  // A tween without an id holds monostate too, so an empty key has to be refused or it would match
  // all of those.
  return !std::holds_alternative<std::monostate>(id) && t.id() == id;
}
bool MatchesObject(const Tween& t, ObjectId id) {
  // A tween without a target has a null target id, so a null key would otherwise match it.
  if (id.IsNull()) return false;
  // The id is tried first, then the target, so a tween given a text id is still found through the
  // object it moves.
  if (const auto* o = std::get_if<ObjectId>(&t.id()); o && *o == id) return true;
  return t.target().id() == id;
}

// While set, killed tweens stay in the list (someone is walking it).
struct Stepping {
  int& depth;
  explicit Stepping(int& d) : depth(d) { ++depth; }
  ~Stepping() { --depth; }
};

// A getter or setter that throws would throw every frame: the tween is dropped.
template <class Fn>
void DropOnThrow(Tween& t, Fn fn) {
  // Catches std::exception only; anything else passes on to the caller, and Stepping's destructor
  // lowers the depth on the way out. The Kill here does not complete, so the tween does not jump
  // to its end.
  try {
    fn();
  } catch (const std::exception& e) {
    LogStore::Instance().Add(LogSeverity::Error, std::string("Exception in a tween, killed: ") + e.what());
    t.Kill();
  }
}

// Returns how many tweens were picked, including one whose completion threw. Tweens made by
// completion callbacks are not in the copy, so they survive even KillAll(true).
template <class Pred>
int KillWhere(Pred pred, bool complete) {
  // Copied: completion callbacks may make or kill tweens.
  auto list = S().running;
  int n = 0;
  {
    Stepping guard(S().stepping);
    for (auto& t : list) {
      // Checked at each item, since the callback of an earlier one may have killed this tween
      // already; it is then not counted twice.
      if (t->IsActive() && !t->nested() && pred(*t)) {
        DropOnThrow(*t, [&] { t->Kill(complete); });
        ++n;
      }
    }
  }
  Compact();
  return n;
}

template <class V>
std::shared_ptr<Tween> Make(std::function<V()> get, std::function<void(V)> set, V to, float duration,
                            Ref<Object> target) {
  // The getter is not called here: ValueTween reads its start value in Begin, when the tween first
  // runs.
  auto t = std::make_shared<ValueTween<V>>(std::move(get), std::move(set), to, duration);
  t->SetTarget(target);
  Tweens::Add(t);
  return t;
}

// Returns a reference into v, so the same helper serves for reading an axis and for overwriting
// it.
float& AxisOf(Vector3& v, Axis a) { return a == Axis::X ? v.x : a == Axis::Y ? v.y : v.z; }

// The object is looked up again on every step, through its handle.
std::shared_ptr<Tween> TransformTween(SceneObject* object, Vector3 to, float duration, const char* what,
                                      Vector3 (*get)(Transform&), void (*set)(Transform&, Vector3)) {
  // The name in what serves only this message. A null object throws here, while Fade and ColorTo
  // log an error and return null.
  if (!object) throw std::invalid_argument(std::string("Tweens::") + what + ": null object");
  Ref<SceneObject> ref(object);
  auto t = Make<Vector3>([ref, get] { return get(ref->transform()); },
                         [ref, set](Vector3 v) { set(ref->transform(), v); }, to, duration, ref);
  // The object becomes the id as well as the target, so Kill and IsTweening find the tween by
  // either.
  t->SetId(Ref<Object>(ref));
  return t;
}

std::shared_ptr<Tween> AxisTween(SceneObject* object, Axis axis, float to, float duration, bool local) {
  if (!object) throw std::invalid_argument("Tweens::MoveAxis: null object");
  Ref<SceneObject> ref(object);
  auto get = [ref, axis, local] {
    Vector3 p = local ? ref->transform().localPosition() : ref->transform().position();
    return AxisOf(p, axis);
  };
  // Only the one axis is written, so other tweens may drive the rest at the same time.
  auto set = [ref, axis, local](float v) {
    // The position is read afresh at each step: with (1, 2, 3) there, axis Y and v = 5, (1, 5, 3)
    // is written back.
    Transform& tr = ref->transform();
    Vector3 p = local ? tr.localPosition() : tr.position();
    AxisOf(p, axis) = v;
    if (local) tr.SetLocalPosition(p);
    else tr.SetPosition(p);
  };
  auto t = Make<float>(get, set, to, duration, ref);
  t->SetId(Ref<Object>(ref));
  return t;
}

struct ColorAccess {
  std::function<Color()> get;
  std::function<void(Color)> set;
};
// Fills out with accessors that hold a handle to the component, not a raw pointer. When it returns
// false, out is left untouched.
bool AccessOf(Component* c, ColorAccess& out) {
  if (!c) return false;
  if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
    Ref<SpriteRenderer> ref(sr);
    out = {[ref] { return ref->color(); }, [ref](Color v) { ref->SetColor(v); }};
    return true;
  }
  if (auto* tt = dynamic_cast<TintTarget*>(c)) {
    // The handle is to the Component, so each call casts again to reach the TintTarget side of it.
    Ref<Component> ref(c);
    out = {[ref] { return dynamic_cast<TintTarget*>(ref.Get())->tintColor(); },
           [ref](Color v) { dynamic_cast<TintTarget*>(ref.Get())->SetTintColor(v); }};
    (void)tt;
    return true;
  }
  return false;
}
}  // namespace

std::shared_ptr<Tween> Tweens::Move(SceneObject* object, Vector3 to, float duration) {
  return TransformTween(object, to, duration, "Move", [](Transform& t) { return t.position(); },
                        [](Transform& t, Vector3 v) { t.SetPosition(v); });
}
std::shared_ptr<Tween> Tweens::LocalMove(SceneObject* object, Vector3 to, float duration) {
  return TransformTween(object, to, duration, "LocalMove", [](Transform& t) { return t.localPosition(); },
                        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}
std::shared_ptr<Tween> Tweens::MoveAxis(SceneObject* object, Axis axis, float to, float duration) {
  return AxisTween(object, axis, to, duration, false);
}
std::shared_ptr<Tween> Tweens::LocalMoveAxis(SceneObject* object, Axis axis, float to, float duration) {
  return AxisTween(object, axis, to, duration, true);
}
std::shared_ptr<Tween> Tweens::Scale(SceneObject* object, Vector3 to, float duration) {
  return TransformTween(object, to, duration, "Scale", [](Transform& t) { return t.localScale(); },
                        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}
std::shared_ptr<Tween> Tweens::Rotate(SceneObject* object, Vector3 to, float duration) {
  // The angles are interpolated as plain numbers: from 350 to 10 about one axis, the halfway value
  // is 180, not 0.
  return TransformTween(object, to, duration, "Rotate", [](Transform& t) { return t.eulerAngles(); },
                        [](Transform& t, Vector3 v) { t.SetEulerAngles(v); });
}
std::shared_ptr<Tween> Tweens::LocalRotate(SceneObject* object, Vector3 to, float duration) {
  return TransformTween(object, to, duration, "LocalRotate", [](Transform& t) { return t.localEulerAngles(); },
                        [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); });
}

std::shared_ptr<Tween> Tweens::Fade(Component* graphic, float alpha, float duration) {
  ColorAccess a;
  // Covers a null graphic as well. The caller gets null back and must check it before chaining
  // setters.
  if (!AccessOf(graphic, a)) {
    LogStore::Instance().Add(LogSeverity::Error, "Tweens::Fade: the component has no colour to fade");
    return nullptr;
  }
  auto get = a.get;
  auto set = a.set;
  auto t = Make<float>([get] { return get().a; },
                       [get, set](float v) {
                         // The whole colour is read again and only alpha replaced, so changes made
                         // to red, green and blue during the fade are kept.
                         Color c = get();
                         c.a = v;
                         set(c);
                       },
                       alpha, duration, Ref<Object>(graphic));
  t->SetId(Ref<Object>(graphic));
  return t;
}

std::shared_ptr<Tween> Tweens::ColorTo(Component* graphic, Color to, float duration) {
  ColorAccess a;
  if (!AccessOf(graphic, a)) {
    LogStore::Instance().Add(LogSeverity::Error, "Tweens::ColorTo: the component has no colour");
    return nullptr;
  }
  auto t = Make<Color>(a.get, a.set, to, duration, Ref<Object>(graphic));
  t->SetId(Ref<Object>(graphic));
  return t;
}

std::shared_ptr<Tween> Tweens::To(std::function<float()> get, std::function<void(float)> set, float to,
                                  float duration, Ref<Object> target) {
  // No id is set by the To makers, so an object finds such a tween only through the target passed
  // here.
  return Make<float>(std::move(get), std::move(set), to, duration, target);
}
std::shared_ptr<Tween> Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                                  float duration, Ref<Object> target) {
  return Make<Vector2>(std::move(get), std::move(set), to, duration, target);
}
std::shared_ptr<Tween> Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                                  float duration, Ref<Object> target) {
  return Make<Vector3>(std::move(get), std::move(set), to, duration, target);
}
std::shared_ptr<Tween> Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to,
                                  float duration, Ref<Object> target) {
  return Make<Color>(std::move(get), std::move(set), to, duration, target);
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
  auto s = std::make_shared<Sequence>();
  // Added while still empty. Step leaves it alone for the rest of this frame, which gives the
  // caller time to append the items.
  Add(s);
  return s;
}

void Tweens::Add(const std::shared_ptr<Tween>& tween) {
  if (!tween) return;
  // Step compares this stamp with its own frame: a tween made in frame 10 is skipped in 10 and
  // first moves in 11. The makers call Add themselves, so adding their result again would advance
  // it twice per step.
  tween->madeInFrame_ = Time::frameCount();
  S().running.push_back(tween);
}

int Tweens::Kill(const std::string& id, bool complete) {
  const TweenId key = id;
  return KillWhere([&](const Tween& t) { return Matches(t, key); }, complete);
}
int Tweens::Kill(Ref<Object> idOrTarget, bool complete) {
  const ObjectId key = idOrTarget.id();
  return KillWhere([&](const Tween& t) { return MatchesObject(t, key); }, complete);
}
int Tweens::KillAll(bool complete) {
  return KillWhere([](const Tween&) { return true; }, complete);
}

bool Tweens::IsTweening(const std::string& id) {
  const TweenId key = id;
  // Dead and nested tweens can still be listed during a step, hence both checks. A tween waiting
  // out its delay counts as tweening.
  for (const auto& t : S().running)
    if (t->IsActive() && !t->nested() && Matches(*t, key)) return true;
  return false;
}
bool Tweens::IsTweening(Ref<Object> idOrTarget) {
  for (const auto& t : S().running)
    if (t->IsActive() && !t->nested() && MatchesObject(*t, idOrTarget.id())) return true;
  return false;
}

std::size_t Tweens::Count() {
  std::size_t n = 0;
  // The list's size would be too high for the same reason: it may still hold dead or nested
  // entries.
  for (const auto& t : S().running)
    if (t->IsActive() && !t->nested()) ++n;
  return n;
}

void Tweens::Step() {
  State& s = S();
  const std::uint64_t frame = Time::frameCount();
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  {
    Stepping guard(s.stepping);
    const auto list = s.running;  // tweens made by callbacks wait for the next frame
    for (const auto& t : list) {
      // Asked again for each entry, because a callback earlier in this walk may have killed the
      // tween or put it into a sequence.
      if (!t->IsActive() || t->nested()) continue;
      if (t->madeInFrame_ >= frame) continue;
      // Each tween picks its own clock. The result of Advance is not needed, since a finished
      // tween is no longer active and Compact drops it.
      DropOnThrow(*t, [&] { t->Advance(t->unscaled() ? unscaled : scaled); });
    }
  }
  Compact();
  // Tweens taken into a sequence leave the running set.
  auto& r = s.running;
  // Nested tweens may still be active, so Compact does not remove them; from here on only their
  // sequence holds and runs them.
  r.erase(std::remove_if(r.begin(), r.end(), [](const auto& t) { return t->nested(); }), r.end());
}

// Drops the tweens without killing them, so no completion callback runs.
void Tweens::Clear() { S().running.clear(); }

}  // namespace engine
