// The core's registration function: its component types and its game state are unknown
// before it runs, known after, and running it again adds nothing. This executable's main
// registers nothing, so the first test sees the bare state.

#include "core/core_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state/game_state_mgr.h"
#include "engine/log/log_store.h"
#include "engine/scene/component_types.h"

namespace {

using Marked = Framework::MarkedStates<CGameStateMgr::GameStateAttribute>;

std::vector<std::string> MarkedNames() {
  std::vector<std::string> out;
  for (const auto& e : Marked::Classes()) out.push_back(e.className);
  return out;
}

TEST(CoreTypes, UnknownBeforeRegistrationKnownAfterAndAgainHarmless) {
  engine::LogStore::Instance().SetEchoToStderr(false);
  auto& registry = engine::ComponentRegistry::Instance();
  EXPECT_EQ(registry.Find("GameFrameworkImpl"), nullptr);
  EXPECT_EQ(registry.Find("LoomUtil"), nullptr);
  EXPECT_THAT(MarkedNames(), testing::Not(testing::Contains("CLaunchState")));

  core::RegisterCoreTypes();
  const engine::ComponentTypeInfo* framework = registry.Find("GameFrameworkImpl");
  ASSERT_NE(framework, nullptr);
  for (const char* field : {"debugForwardToVostra", "isShowDebugPanel", "isDubug", "DefSerType", "DefResType"})
    EXPECT_NE(framework->FindField(field), nullptr) << field;
  EXPECT_NE(registry.Find("LoomUtil"), nullptr);
  EXPECT_THAT(MarkedNames(), testing::ElementsAre("CLaunchState"));

  core::RegisterCoreTypes();
  EXPECT_THAT(MarkedNames(), testing::ElementsAre("CLaunchState"));
  EXPECT_EQ(registry.Names().size(), 2u);

  // The state manager made now registers the marked state.
  CGameStateMgr::CreateInstance();
  ASSERT_NE(CGameStateMgr::Instance(), nullptr);
  EXPECT_NE(CGameStateMgr::Instance()->gameState()->GetState("CLaunchState"), nullptr);
  CGameStateMgr::DestroyInstance();
  engine::LogStore::Instance().SetEchoToStderr(true);
}

}  // namespace
