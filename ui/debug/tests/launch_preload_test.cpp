// The launch preload over the shipped bundle store: the developer form templates it takes
// first are found in their bundle, and each opens as a form from its bundle path.

#include <gtest/gtest.h>

#include "content/bundle/bundle_packer.h"
#include "ui/debug/tests/debug_panels_fixture.h"
#include "ui/form/ui_form_names.h"

namespace {

using debugtest::DebugPanelsTest;

TEST_F(DebugPanelsTest, TheLaunchPreloadFindsTheDeveloperFormsInTheShippedBundlesAndTheyOpen) {
  PackAndInstall(bundlepack::ReadSourceFolder(std::string(REDBLUE_SOURCE_DIR) + "/assets/bundles"));
  const std::vector<std::string> forms = {UGUI::CUIID::Canvas_Debug, UGUI::CUIID::Canvas_Log, UGUI::CUIID::Canvas_Test};
  ASSERT_EQ(AbUISystem::s_debugFormPaths, forms);

  ABSystem::ui().PreLoad();
  for (const auto& line : log_.Errors()) EXPECT_EQ(line.rfind("预加载失败:type=", 0), std::string::npos) << line;
  auto& tasks = ABSystem::ui().m_preLoadData;
  ASSERT_GE(tasks.size(), forms.size());
  auto formsDone = [&] {
    for (std::size_t i = 0; i < forms.size(); ++i)
      if (!tasks[i]->IsDone(true)) return false;
    return true;
  };
  for (int i = 0; i < 60 && !formsDone(); ++i) Frames(1);
  ASSERT_TRUE(formsDone());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    auto asset = std::dynamic_pointer_cast<CAsset>(tasks[i]);
    ASSERT_TRUE(asset && asset->resPrefab()) << forms[i];
  }

  for (const auto& path : forms) {
    UGUI::CUIForm* form = ui().OpenForm(path, false, false, false);
    ASSERT_NE(form, nullptr) << path;
    EXPECT_TRUE(form->sceneObject()->activeInHierarchy()) << path;
    Frame();
  }
  for (const auto& line : log_.Errors()) EXPECT_EQ(line.find("预加载失败:type="), std::string::npos) << line;
}

}  // namespace
