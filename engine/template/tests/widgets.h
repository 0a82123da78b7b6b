/*
 * Supplies two component types and the one call that registers them by name. Registration pairs
 * each of the first type's fields with a text name and a member pointer, and the enum has its own
 * table pairing values with text. The second type has no fields, so it registers with a name
 * alone.
 */
#pragma once
// Component types for the template tests, with one field of every built-in kind.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/frame/tests/test_support.h"
#include "engine/template/component_registry.h"

namespace templatetest {

enum class Mode { Simple, Sliced, Tiled };

}  // namespace templatetest

// An explicit specialization has to be declared in a namespace that encloses its template, so
// templatetest is closed before this and opened again after it.
template <>
struct engine::EnumNames<templatetest::Mode> {
  using Mode = templatetest::Mode;
  static constexpr std::pair<Mode, std::string_view> values[] = {
      {Mode::Simple, "Simple"}, {Mode::Sliced, "Sliced"}, {Mode::Tiled, "Tiled"}};
};

namespace templatetest {

class Widget : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  engine::Vector2 size;
  engine::Vector3 offset;
  engine::Color tint;
  Mode mode = Mode::Simple;
  std::vector<int> steps;
  std::vector<std::string> words;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Widget> partner;
  engine::SpriteRef icon;
  std::vector<engine::Ref<engine::SceneObject>> points;

  // Notes whether target was already set when Awake ran: a name() of "A" with a target named "B"
  // gives "A:Awake target=B", and an unset target gives "null".
  void Awake() override {
    enginetest::Note(name() + ":Awake target=" + (target ? target->name() : std::string("null")));
  }
};

class Marker : public engine::Component {};

inline void RegisterTypes() {
  using engine::Field;
  engine::RegisterComponentType<Widget>(
      "Widget", Field("count", &Widget::count), Field("speed", &Widget::speed), Field("flag", &Widget::flag),
      Field("label", &Widget::label), Field("size", &Widget::size), Field("offset", &Widget::offset),
      Field("tint", &Widget::tint), Field("mode", &Widget::mode), Field("steps", &Widget::steps),
      Field("words", &Widget::words), Field("target", &Widget::target), Field("partner", &Widget::partner),
      Field("icon", &Widget::icon), Field("points", &Widget::points));
  engine::RegisterComponentType<Marker>("Marker");
}

}  // namespace templatetest
