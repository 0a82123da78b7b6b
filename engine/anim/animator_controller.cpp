/*
 * Turns the JSON text of an animation controller into a read-only AnimatorController and shares it
 * between callers. Parse reads the parameters, then the states, then the default state and the
 * transitions, because the later parts name the earlier ones and are stored as indices into them.
 * Reader checks the type of the values it fetches and reports faults as a ControllerError. Load
 * wraps Parse with a resource lookup and a cache in HostState, and turns that error into a log
 * line and null.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/host_state.h"
#include "engine/log/log_store.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {
using nlohmann::json;

// Keeps the file name by reference, so it must not outlive that string; Parse uses one only within
// a call.
struct Reader {
  const std::string& file;
  [[noreturn]] void Fail(const std::string& what) const { throw ControllerError(file + ": " + what); }
  const json& Member(const json& obj, const char* key, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(where + " has no \"" + key + "\"");
    return *it;
  }
  std::string String(const json& obj, const char* key, const std::string& where) const {
    const json& v = Member(obj, key, where);
    if (!v.is_string()) Fail(where + ": \"" + key + "\" must be a text");
    return v.get<std::string>();
  }
  // An absent key gives the fallback, but a present value of the wrong type, null included, is an
  // error. Booleans read as 1 or 0, so a bool parameter can say "default": true.
  float Number(const json& obj, const char* key, const std::string& where, float fallback) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    if (!it->is_number()) Fail(where + ": \"" + key + "\" must be a number");
    const double v = it->get<double>();
    // The negated comparison also refuses NaN. The limit keeps the cast below within float range:
    // 1e39 is a valid double but too large for a float.
    if (!(std::fabs(v) <= 1e30)) Fail(where + ": \"" + key + "\" is out of range");
    return static_cast<float>(v);
  }
  bool Bool(const json& obj, const char* key, const std::string& where, bool fallback) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) Fail(where + ": \"" + key + "\" must be true or false");
    return it->get<bool>();
  }
  const json& Array(const json& obj, const char* key, const std::string& where, bool required) const {
    // Static because a reference to it is returned; a local array would be gone before the
    // caller's loop.
    static const json empty = json::array();
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(where + " has no \"" + key + "\"");
      return empty;
    }
    if (!it->is_array()) Fail(where + ": \"" + key + "\" must be a list");
    return *it;
  }
};

// The references are weak, so the cache alone keeps no controller alive.
struct Cache {
  std::map<std::string, std::weak_ptr<const AnimatorController>> loaded;
  std::uint64_t version = 0;
};
}  // namespace

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The controller is filled locally, so a fault anywhere throws it away and the caller never sees a
// half-built one.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& file) {
  const Reader r{file};
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {  // syntax, and numbers out of range
    r.Fail(std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object()) r.Fail("the controller must be a JSON object");
  auto c = std::make_shared<AnimatorController>();
  c->file_ = file;

  for (const json& p : r.Array(root, "parameters", "the controller", false)) {
    if (!p.is_object()) r.Fail("a parameter must be an object");
    AnimatorParameter param;
    param.name = r.String(p, "name", "a parameter");
    const std::string where = "parameter \"" + param.name + "\"";
    const std::string type = r.String(p, "type", where);
    if (type == "int") param.type = AnimatorParameterType::Int;
    else if (type == "float") param.type = AnimatorParameterType::Float;
    else if (type == "bool") param.type = AnimatorParameterType::Bool;
    else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
    else r.Fail(where + ": unknown type \"" + type + "\" (int, float, bool or trigger)");
    // FindParameter returns the first match, so a second parameter of the same name could not be
    // reached. The test must precede the push.
    if (c->FindParameter(param.name) >= 0) r.Fail(where + " is declared twice");
    param.defaultValue = r.Number(p, "default", where, 0);
    c->parameters_.push_back(std::move(param));
  }

  const json& states = r.Array(root, "states", "the controller", true);
  if (states.empty()) r.Fail("the controller has no states");
  for (const json& s : states) {
    if (!s.is_object()) r.Fail("a state must be an object");
    AnimatorState state;
    state.name = r.String(s, "name", "a state");
    const std::string where = "state \"" + state.name + "\"";
    if (c->FindState(state.name) >= 0) r.Fail(where + " is declared twice");
    state.speed = r.Number(s, "speed", where, 1);
    const json& clip = r.Member(s, "clip", where);
    if (!clip.is_object()) r.Fail(where + ": \"clip\" must be an object");
    state.clip.frameRate = r.Number(clip, "frameRate", where, 12);
    // Tested after the conversion to float, so a rate such as 1e-60 has already become 0 and is
    // refused too. AnimationClip::length divides by this value: 2 frames at 8 a second last 0.25
    // s.
    if (!(state.clip.frameRate > 0)) r.Fail(where + ": the frame rate must be above 0");
    state.clip.loop = r.Bool(clip, "loop", where, true);
    const json& frames = r.Array(clip, "frames", where, true);
    if (frames.empty()) r.Fail(where + ": the clip has no frames");
    for (const json& f : frames) {
      if (!f.is_string()) r.Fail(where + ": a frame must be a sprite path");
      auto sprite = Sprite::Load(f.get<std::string>());
      if (!sprite) r.Fail(where + ": no sprite \"" + f.get<std::string>() + "\"");
      state.clip.frames.push_back(std::move(sprite));
    }
    c->states_.push_back(std::move(state));
  }

  // Without the key defaultState_ keeps its initial 0, which is a valid index because an empty
  // state list was refused above.
  if (auto it = root.find("defaultState"); it != root.end()) {
    if (!it->is_string()) r.Fail("\"defaultState\" must be a state name");
    c->defaultState_ = c->FindState(it->get<std::string>());
    if (c->defaultState_ < 0) r.Fail("the default state \"" + it->get<std::string>() + "\" is not a state");
  }

  for (const json& t : r.Array(root, "transitions", "the controller", false)) {
    if (!t.is_object()) r.Fail("a transition must be an object");
    AnimatorTransition tr;
    const std::string from = r.String(t, "from", "a transition");
    const std::string to = r.String(t, "to", "a transition");
    const std::string where = "transition \"" + from + "\" -> \"" + to + "\"";
    // For "any" no state is looked up and tr.from keeps -1, the mark of an any-state transition.
    if (from != "any") {
      tr.from = c->FindState(from);
      if (tr.from < 0) r.Fail(where + ": no state \"" + from + "\"");
    }
    tr.to = c->FindState(to);
    if (tr.to < 0) r.Fail(where + ": no state \"" + to + "\"");
    // A separate flag is needed because 0 is a valid exit time and cannot also mean absent.
    if (t.contains("exitTime")) {
      tr.hasExitTime = true;
      tr.exitTime = r.Number(t, "exitTime", where, 0);
    }
    tr.canTransitionToSelf = r.Bool(t, "canTransitionToSelf", where, false);
    for (const json& cond : r.Array(t, "conditions", where, false)) {
      if (!cond.is_object()) r.Fail(where + ": a condition must be an object");
      AnimatorCondition ac;
      const std::string name = r.String(cond, "parameter", where);
      ac.parameter = c->FindParameter(name);
      if (ac.parameter < 0) r.Fail(where + ": no parameter \"" + name + "\"");
      const auto type = c->parameters_[static_cast<std::size_t>(ac.parameter)].type;
      const bool numeric = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
      const std::string mode = r.String(cond, "mode", where);
      if (mode == "equals") ac.mode = ConditionMode::Equals;
      else if (mode == "notEquals") ac.mode = ConditionMode::NotEquals;
      else if (mode == "greater") ac.mode = ConditionMode::Greater;
      else if (mode == "less") ac.mode = ConditionMode::Less;
      else if (mode == "if") ac.mode = ConditionMode::If;
      else if (mode == "ifNot") ac.mode = ConditionMode::IfNot;
      else r.Fail(where + ": unknown condition mode \"" + mode + "\"");
      const bool wantsNumber = ac.mode != ConditionMode::If && ac.mode != ConditionMode::IfNot;
      // A bool parameter with "greater" gives wantsNumber true and numeric false, so it is
      // refused; an int with "if" fails the other way round.
      if (wantsNumber != numeric)
        r.Fail(where + ": the mode \"" + mode + "\" does not fit the parameter \"" + name + "\"");
      if (wantsNumber) {
        if (!cond.contains("value")) r.Fail(where + ": the condition on \"" + name + "\" has no value");
        ac.value = r.Number(cond, "value", where, 0);
      }
      tr.conditions.push_back(ac);
    }
    // With no condition to fail and no time to wait for, such a transition would hold on every
    // step.
    if (tr.conditions.empty() && !tr.hasExitTime)
      r.Fail(where + " has neither conditions nor an exit time");
    c->transitions_.push_back(std::move(tr));
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
  Cache& cache = HostState::Get().Of<Cache>();
  // After a change of the resource index the same path may lead to another file, so the entries
  // are dropped. Controllers still held elsewhere live on.
  if (cache.version != Resources::IndexVersion()) {
    cache.loaded.clear();
    cache.version = Resources::IndexVersion();
  }
  const std::string key = Resources::NormalizePath(resourcePath);
  // Once the last holder has let go, lock gives null; the code below then loads the controller
  // again and overwrites the expired entry.
  if (auto it = cache.loaded.find(key); it != cache.loaded.end())
    if (auto c = it->second.lock()) return c;
  auto res = Resources::Load(resourcePath, ResourceKind::Template);
  if (!res) return nullptr;
  // A failed parse stores nothing in the cache, so the next Load of the same path tries again and
  // logs the error again.
  try {
    auto c = Parse(res->bytes, res->file.string());
    cache.loaded[key] = c;
    return c;
  } catch (const ControllerError& e) {
    LogStore::Instance().Add(LogSeverity::Error, std::string("animation controller: ") + e.what());
    return nullptr;
  }
}

}  // namespace engine
