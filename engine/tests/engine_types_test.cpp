// The host's registration function: nothing the host registers is known before it runs,
// everything is after, and running it again changes nothing. This executable's main
// registers nothing, so the first test sees the bare state.

#include "engine/engine_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/component_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace {

const char* const kTypes[] = {"Camera", "SpriteRenderer", "TextRenderer", "RectTransform"};

bool LogsContain(const std::string& part) {
  for (const auto& e : engine::LogStore::Instance().Recent())
    if (e.message.find(part) != std::string::npos) return true;
  return false;
}

TEST(EngineTypes, UnknownBeforeRegistrationKnownAfterAndAgainHarmless) {
  auto& log = engine::LogStore::Instance();
  log.SetEchoToStderr(false);
  log.ClearRecent();
  engine::Engine::Instance().Reset();
  engine::Resources::SetRoot(std::filesystem::path(REDBLUE_FIXTURES) / "resources");
  auto& registry = engine::ComponentRegistry::Instance();

  for (const char* type : kTypes) EXPECT_EQ(registry.Find(type), nullptr) << type;
  // Without the template layer's reader a scene cannot be read at all.
  EXPECT_FALSE(engine::SceneManager::Instance().LoadScene("Scenes/Viewer"));
  EXPECT_TRUE(LogsContain("no scene reader")) << "the failed load is not reported";

  engine::RegisterEngineTypes();
  for (const char* type : kTypes) EXPECT_NE(registry.Find(type), nullptr) << type;
  const auto names = registry.Names();

  engine::RegisterEngineTypes();
  EXPECT_EQ(registry.Names(), names);
  ASSERT_TRUE(engine::SceneManager::Instance().LoadScene("Scenes/Viewer"));
  engine::SceneObject* viewer = engine::SceneManager::Instance().FindByPath("Main Camera");
  ASSERT_NE(viewer, nullptr);
  auto* camera = viewer->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->TypeName(), "Camera");
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 375);

  engine::Engine::Instance().Reset();
  log.SetEchoToStderr(true);
}

}  // namespace
