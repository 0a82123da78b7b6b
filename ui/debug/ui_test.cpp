/*
 * Builds the developer panel's buttons and runs the action behind each. TestActions pairs a label
 * with a member function; Awake copies the button template once per pair and binds the click to
 * that function on this panel. The actions open other tools: the log console through UIWindowMgr,
 * the dump forms through CUIManager, and the GoogleSDK form after its prefab has loaded.
 */
#include "ui/debug/ui_test.h"

#include "content/res/ab_mgr.h"
#include "content/res/c_asset.h"
#include "content/ui_res/ab_ui_system.h"
#include "core/log/log.h"
#include "engine/template/template.h"
#include "engine/ui/text.h"
#include "ui/debug/ui_window_mgr.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"
#include "ui/pointer/event_trigger_listener.h"

namespace UGUI {

// To add a test, write a method and give it a pair here; Awake needs no change. The table is built
// on first use and shared by all panels.
const std::vector<UITest::TestAttribute>& UITest::TestActions() {
  static const std::vector<TestAttribute> actions = {
      {"显示日志控制台", &UITest::ShowWindowConsole},
      {"资源检测", &UITest::AbResCheck},
      {"Google SDK", &UITest::GoogleSDK},
      {"资源包检测", &UITest::AbBundleCheck},
  };
  return actions;
}

void UITest::Awake() {
  if (engine::SceneObject* close = btnClose.Get()) {
    EventTriggerListener::Get(close)->onClick =
        EventTriggerListener::VoidDelegate::Keyed(this, "UITest.close", [this](engine::SceneObject*) {
          if (auto* form = GetComponentInParent<CUIForm>(true)) form->Close();
        });
  }
  engine::SceneObject* prefab = prefabButton.Get();
  // Without a template the panel gets no action buttons, but its close button is already wired.
  if (!prefab) return;
  prefab->SetActive(false);
  engine::Transform* parent = prefab->transform().parent();
  for (const TestAttribute& action : TestActions()) {
    engine::SceneObject* button = engine::Instantiate(prefab, parent ? parent->sceneObject() : nullptr, false);
    // The copies come from a template hidden just above, so each is switched on here.
    button->SetActive(true);
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->SetText(action.name);
    const auto method = action.method;
    // The action's name is part of the key, which keeps the keys of this panel's buttons distinct
    // as long as the labels are.
    EventTriggerListener::Get(button)->onClick = EventTriggerListener::VoidDelegate::Keyed(
        this, "UITest." + action.name, [this, method](engine::SceneObject*) { (this->*method)(); });
  }
}

void UITest::ShowWindowConsole() {
  UIWindowMgr* mgr = UIWindowMgr::Instance();
  // A console already on show is left as it is, so its place among its siblings does not change.
  if (mgr && mgr->IsVisible(LogConsoleWindow::Console)) return;
  if (!mgr) {
    LOG::Error("UIWindowMgr is not found!!!", true);
    return;
  }
  // Passing false hides the detector window when the console comes up.
  mgr->PopUpWindow(LogConsoleWindow::Console, false);
}

void UITest::AbResCheck() {
  if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(CUIID::Canvas_Dump_Res, false, false, false);
}

void UITest::AbBundleCheck() {
  if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(CUIID::Canvas_Dump_AB, false, false, false);
}

void UITest::GoogleSDK() {
  // The load may finish after the panel is gone; the callback tests this reference first and then
  // opens nothing.
  engine::Ref<UITest> self(this);
  // A referencer of this panel alone: instance ids are never handed out twice.
  const std::string referencer = std::string(kLoadTag) + "#" + std::to_string(GetInstanceID());
  ABSystem::ui().bundle.LoadAsync(kLoadTag, enResType::ePrefab, CUIID::Canvas_GoogleSDK,
                                  [self, referencer](const std::shared_ptr<CAsset>& asset) {
                                    if (!self.Get() || !asset || !asset->resPrefab()) return;
                                    // The prefab is retained before the form is opened, under a
                                    // name belonging to this panel instance.
                                    asset->Retain(referencer);
                                    if (CUIManager* ui = CUIManager::Instance())
                                      ui->OpenForm(CUIID::Canvas_GoogleSDK, false, false, false);
                                  },
                                  true);
}

}  // namespace UGUI
