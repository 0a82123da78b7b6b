// What the resource cache holds shows in the engine's list of loaded objects: a bundle's
// template, picture and text with their sizes while loaded, none of them once unloaded.

#include "engine/resources/loaded_objects.h"

#include <algorithm>

#include "content/content_types.h"
#include "content/res/tests/res_fixture.h"
#include "engine/render/image_file.h"

namespace restest {
namespace {

using engine::LoadedKind;
using engine::LoadedObjects;

using LoadedObjectsTest = ResFixture;

// Matches by part of the name, so a case can give just the end of a path and the last check can
// ask for a whole folder.
std::vector<engine::LoadedObjectInfo> Named(const std::string& name) {
  std::vector<engine::LoadedObjectInfo> out;
  for (const auto& e : LoadedObjects::List())
    if (e.name.find(name) != std::string::npos) out.push_back(e);
  return out;
}

TEST_F(LoadedObjectsTest, ABundlesObjectsAreListedWithTheirSizesUntilTheSweepFreesThem) {
  content::RegisterContentTypes();
  // Three by two pixels with four bytes each make 24 bytes of picture data.
  engine::FrameCapture pic{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 0xff)};
  ASSERT_TRUE(engine::SavePng(pic, (root_ / "pic.png").string()));
  const std::string prefab = PrefabJson("Box");
  PackAndInstall({{"assets/bundle/lo.ab",
                   {{"assets/bundle/lo/box.prefab", prefab},
                    {"assets/bundle/lo/pic.png", ReadBytes(root_ / "pic.png")},
                    {"assets/bundle/lo/note.txt", "twelve bytes"}},
                   {}}});
  // The tag is the one referencer of the three assets, so clearing it later releases them
  // together.
  const std::string tag = "LoadedObjectsTest";
  ASSERT_TRUE(work().LoadImme(tag, enResType::ePrefab, "assets/bundle/lo/box.prefab"));
  ASSERT_TRUE(work().LoadImme(tag, enResType::eTexture2D, "assets/bundle/lo/pic.png"));
  ASSERT_TRUE(work().LoadImme(tag, enResType::eText, "assets/bundle/lo/note.txt"));

  struct Case {
    const char* name;
    LoadedKind kind;
    std::uint64_t bytes;
  };
  // Each kind has its own measure: the template counts its JSON text, the texture its 24 bytes of
  // pixels and not the packed PNG's length, and the text its 12 characters.
  for (const Case& c : {Case{"lo/box.prefab", LoadedKind::Template, prefab.size()},
                        Case{"lo/pic.png", LoadedKind::Texture, 3 * 2 * 4},
                        Case{"lo/note.txt", LoadedKind::Text, 12}}) {
    const auto found = Named(c.name);
    // Exactly one entry must match, so an object that is listed twice fails here too.
    ASSERT_EQ(found.size(), 1u) << c.name;
    EXPECT_EQ(found[0].kind, c.kind) << c.name;
    EXPECT_EQ(found[0].bytes, c.bytes) << c.name;
  }
  const auto sprites = LoadedObjects::List(LoadedKind::Sprite);
  // The picture also yields a sprite, listed under the bare file name. That is why the search for
  // "lo/pic.png" above finds the texture alone.
  EXPECT_TRUE(std::any_of(sprites.begin(), sprites.end(), [](const auto& e) { return e.name == "pic.png"; }));

  mgr_->ClearAssetTag(tag);
  Sweep();
  EXPECT_TRUE(work().assetCache.empty());
  EXPECT_TRUE(Named("assets/bundle/lo/").empty()) << "unloaded objects leave the list";
}

}  // namespace
}  // namespace restest
