/*
 * Prepares each form test with a fresh manager and router over a writable copy of the templates,
 * and gives it a log of component hooks. SetUp registers the probe type and copies the templates
 * before the manager exists; a test then opens forms by short name, and the probes in those forms
 * append to g_hooks. TearDown takes the manager and router down in reverse order and clears the
 * log after them, so hooks fired while they go away do not reach the next test.
 */
#pragma once
// Shared by the form tests: the resource fixture pointed at the small form templates
// here, a form manager and event router, and a probe component that records the hooks
// it receives into one log.

#include <stdexcept>
#include <string>
#include <vector>

#include "content/res/tests/res_fixture.h"
#include "core/event/event_router.h"
#include "engine/template/component_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "ui/form/ui_component.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_manager.h"

namespace formtest {

namespace fs = std::filesystem;
using restest::AnyStartsWith;

// Shared by all probes and filled in call order with entries such as Canvas_A:open, so a test can
// compare the order across components. Clear it just before the step under test.
inline std::vector<std::string> g_hooks;

class FormProbe : public UGUI::CUIComponent {
 public:
  FormProbe() { m_customUpdateFlags = UGUI::eUpdate | UGUI::eLateUpdate; }
  void OnOpen() override { Note("open"); if (onOpen) onOpen(); }
  void OnClose() override { Note("close"); }
  void OnHide() override { Note("hide"); }
  void OnAppear() override { Note("appear"); }
  void SetSortingOrder(int order) override { lastOrder = order; }
  void CustomUpdate() override {
    ++updates;
    if (throwOnUpdate) throw std::runtime_error("probe failed");
  }
  void CustomLateUpdate() override { ++lateUpdates; }
  void UnInitialize() override {
    // Noted before the base call, while isInitialized still tells whether there is anything to
    // tear down.
    if (isInitialized()) Note("uninit");
    CUIComponent::UnInitialize();
  }
  void Note(const std::string& what) {
    std::string n = name();
    // Instantiated objects may carry a (Clone) suffix; cutting it lets Canvas_A(Clone) log as
    // Canvas_A.
    if (auto at = n.find("(Clone)"); at != std::string::npos) n.erase(at);
    g_hooks.push_back(n + ":" + what);
  }

  int updates = 0, lateUpdates = 0, lastOrder = -1;
  bool throwOnUpdate = false;
  std::function<void()> onOpen;
};

class FormFixture : public restest::ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    engine::RegisterComponentType<FormProbe>("FormProbe");
    // The fixture templates, copied into the test's own resource root so that a test
    // can add more of them.
    const fs::path fixtures = fs::path(REDBLUE_FIXTURES) / "resources";
    for (const auto& e : fs::recursive_directory_iterator(fixtures)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path());
      AddResource(fs::relative(e.path(), fixtures).string(),
                  std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    g_hooks.clear();
    EventRouter::CreateInstance();
    UGUI::CUIManager::CreateInstance();
  }
  void TearDown() override {
    UGUI::CUIManager::DestroyInstance();
    EventRouter::DestroyInstance();
    g_hooks.clear();
    ResFixture::TearDown();
  }
  UGUI::CUIManager& ui() { return *UGUI::CUIManager::Instance(); }
  UGUI::CUIForm* Open(const std::string& name, bool pool = false, bool reopen = false) {
    return ui().OpenForm("UIFromPrefb/" + name, pool, true, reopen);
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    // Drops the folder: UIFromPrefb/Canvas_A becomes Canvas_A. A path without a slash is kept
    // whole, since npos + 1 wraps to 0.
    for (auto* f : ui().GetForms()) out.push_back(f->m_formPath.substr(f->m_formPath.find('/') + 1));
    return out;
  }
  static bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  static FormProbe* RootProbe(UGUI::CUIForm* f) { return f->sceneObject()->GetComponent<FormProbe>(); }
  static bool RaycastOn(UGUI::CUIForm* f) { return f->GetGraphicRaycaster()->enabled(); }
};

}  // namespace formtest
