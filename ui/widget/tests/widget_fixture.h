#pragma once
// Shared by the widget tests: the form fixture (resources, form manager, event router)
// and a helper that builds a tree from template text.

#include <string>

#include "engine/template/template.h"
#include "engine/time/time.h"
#include "ui/form/tests/form_fixture.h"

namespace widgettest {

class WidgetFixture : public formtest::FormFixture {
 protected:
  static engine::SceneObject* Build(const std::string& json, engine::SceneObject* parent = nullptr) {
    auto tpl = engine::Template::Parse(json, "widget_test.json");
    return engine::Instantiate(tpl, parent);
  }
  // Runs frames of dt seconds through the whole frame loop.
  static void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine::Engine::Instance().Frame(dt);
  }
};

}  // namespace widgettest
