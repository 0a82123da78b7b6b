#pragma once
// An atlas sheet of 8 x 4 pixels (columns 0-1 red, 2-3 green, 4-7 blue) as a built-in
// sprite, and an atlas template "Icons" over it, on top of the resource fixture.

#include <string>

#include "content/atlas/ab_atlas.h"
#include "content/atlas/ab_atlas_mgr.h"
#include "content/content_types.h"
#include "content/res/tests/res_fixture.h"
#include "content/ui_res/resource_manager.h"
#include "core/state/launch_state.h"
#include "core/state/scene_loader.h"
#include "content/lua/lua_manager.h"
#include "engine/render/image_file.h"

namespace atlastest {

constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF;

// ok.png twice (the first wins), a row that does not fit the sheet, and a null row.
inline const std::string kIconsAtlas = R"({"name": "Icons", "components": [{"type": "AbAtlas",
  "texture": "UI/AtlasSheets/Icons",
  "spriteSheet": [
    {"name": "ok.png", "rect": [0, 0, 2, 4], "pivot": [0.5, 0.25], "border": [1, 0, 1, 2], "pixelsPerUnit": 50},
    {"name": "cancel.png", "rect": [2, 0, 2, 4]},
    {"name": "ok.png", "rect": [4, 0, 4, 4]},
    {"name": "huge.png", "rect": [0, 0, 9, 4]},
    null]}]})";

class AtlasFixture : public restest::ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    content::RegisterContentTypes();
    engine::FrameCapture sheet{8, 4, {}};
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        const std::uint32_t c = x < 2 ? kRed : x < 4 ? kGreen : kBlue;
        for (int s = 24; s >= 0; s -= 8) sheet.rgba.push_back(static_cast<std::uint8_t>(c >> s));
      }
    std::filesystem::create_directories(root_ / "resources/UI/AtlasSheets");
    ASSERT_TRUE(engine::SavePng(sheet, (root_ / "resources/UI/AtlasSheets/Icons.png").string()));
    engine::Resources::RebuildIndex();
  }
  void TearDown() override {
    ResourceManager::spriteDates.clear();
    ResourceManager::DestroyInstance();
    CLaunchState::s_initAssetSystem = nullptr;
    UniGameLib::SceneLoader::s_isUseAssetBundle = nullptr;
    LuaManager::SetResourceAccess({});
    ResFixture::TearDown();
  }
  AbUISystem& ui() { return ABSystem::ui(); }
  void AddBuiltinAtlas(const std::string& name, const std::string& json = kIconsAtlas) {
    AddResource("UI/Atlas/" + name + ".json", json);
  }
};

}  // namespace atlastest
