#pragma once
// UITest: the developer test panel, a behaviour on its form's root. When created it makes
// one button per test action under the button template's parent, in the order of
// TestActions(), labelled with the action's name; the close button closes its form.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace UGUI {

class UITest : public engine::Behaviour {
 public:
  struct TestAttribute {
    std::string name;
    void (UITest::*method)();
  };
  // The test actions in the order the panel shows them.
  static const std::vector<TestAttribute>& TestActions();
  // The tag of the panel's asynchronous loads.
  static constexpr const char* kLoadTag = "UITest";

  engine::Ref<engine::SceneObject> btnClose;
  engine::Ref<engine::SceneObject> prefabButton;

  void Awake() override;

  // "显示日志控制台"
  void ShowWindowConsole();
  // "资源检测"
  void AbResCheck();
  // "Google SDK"
  void GoogleSDK();
  // "资源包检测": the bundle dump form.
  void AbBundleCheck();
};

}  // namespace UGUI
