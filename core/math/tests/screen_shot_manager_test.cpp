// Screenshots: the drawn frame of the headless software renderer saved as a JPEG in the
// pictures folder and handed to the host's media scanner; file names and watermarks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/math/screen_shot_manager.h"
#include "engine/bridge/fake_java_bridge.h"
#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary pictures folder named by process id, a fake host bridge that records
// calls, and a 320x180 software renderer that the draw phase fills with red. The bridge, renderer,
// clock and environment variable are process-wide, so TearDown puts each of them back.
class ScreenShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::LogStore::Instance().ClearRecent();
    pictures_ = fs::temp_directory_path() / ("redblue-shots-" + std::to_string(::getpid()));
    // Clears leftovers under the same name, so checks for an absent file start from nothing. The
    // folder is not made here; saving has to cope with that.
    fs::remove_all(pictures_);
    setenv("XDG_PICTURES_DIR", pictures_.c_str(), 1);
    host_ = std::make_shared<engine::FakeJavaBridge>();
    engine::JavaBridge::SetCurrent(host_);
    renderer_ = engine::Renderer::CreateSoftware(320, 180);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
    // manager_.
    ASSERT_NE(renderer_, nullptr);
    engine::Renderer::SetCurrent(renderer_.get());
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Draw,
                                               [this] { renderer_->DrawFrame(engine::Color(1, 0, 0, 1)); });
    object_ = engine::SceneObject::Create("ScreenShot");
    manager_ = object_->AddComponent<ScreenShotManager>();
  }
  void TearDown() override {
    // The draw handler captures this fixture, so the engine is reset while the fixture and its
    // renderer are still alive.
    engine::Engine::Instance().Reset();
    engine::Renderer::SetCurrent(nullptr);
    engine::JavaBridge::SetCurrent(nullptr);
    ScreenShotManager::SetClock(nullptr);
    unsetenv("XDG_PICTURES_DIR");
    fs::remove_all(pictures_);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Instance().Frame(1.0 / 60);
  }
  // Looks for an exact match in the recent entries, which SetUp emptied, so a message from an
  // earlier test cannot satisfy it.
  bool Logged(const std::string& text) const {
    for (const auto& e : engine::LogStore::Instance().Recent())
      if (e.message == text) return true;
    return false;
  }

  fs::path pictures_;
  std::shared_ptr<engine::FakeJavaBridge> host_;
  std::unique_ptr<engine::Renderer> renderer_;
  engine::SceneObject* object_ = nullptr;
  ScreenShotManager* manager_ = nullptr;
};

TEST_F(ScreenShotTest, SavesTheDrawnFrameAsAJpegAndAnnouncesIt) {
  ASSERT_EQ(ScreenShotManager::Instance(), manager_);
  Frames(1);  // something has been drawn
  manager_->CaptureScreenshot("shot.jpg");
  EXPECT_TRUE(Logged("图片保存地址shot.jpg"));
  Frames(1);
  EXPECT_FALSE(fs::exists(pictures_ / "shot.jpg"));  // captured, not yet written
  Frames(1);
  const fs::path file = pictures_ / "shot.jpg";
  ASSERT_TRUE(fs::exists(file));

  const engine::FrameCapture back = engine::LoadImagePixels(file.string());
  ASSERT_FALSE(back.Empty());
  EXPECT_EQ(back.width, 320);
  EXPECT_EQ(back.height, 180);
  // PixelRgba packs red in the top byte, then green, blue and alpha. JPEG is lossy, so red need
  // only exceed 224 and the other two stay below 32.
  const std::uint32_t centre = back.PixelRgba(160, 90);
  EXPECT_GT(centre >> 24, 0xE0u);                // red
  EXPECT_LT((centre >> 16) & 0xFF, 0x20u);       // no green
  EXPECT_LT((centre >> 8) & 0xFF, 0x20u);        // no blue

  const auto calls = host_->CallsOf(ScreenShotManager::kScannerClass, "ToScanner");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 3u);
  EXPECT_EQ(calls[0].args[1], engine::JavaValue::Strings({file.string()}));
  EXPECT_EQ(calls[0].args[2], engine::JavaValue::Strings({"image/jpeg"}));
}

// The parts of the time are joined without padding: 2024, 6, 1, 9, 3, 0 gives 202461930.
TEST_F(ScreenShotTest, AnEmptyNameTakesTheTimeRunTogether) {
  ScreenShotManager::SetClock([] { return DateTime(2024, 6, 1, 9, 3, 0); });
  EXPECT_EQ(ScreenShotManager::GetCurTime(), "202461930");
  EXPECT_EQ(ScreenShotManager::GetCurTime(DateTime(2024, 12, 31, 23, 59, 58)), "20241231235958");
  Frames(1);
  manager_->CaptureScreenshot("");
  Frames(2);
  EXPECT_TRUE(fs::exists(pictures_ / "Screenshot_202461930.jpg"));
  EXPECT_TRUE(Logged("图片保存地址Screenshot_202461930.jpg"));
}

// The first frame after "a" captures it, the next writes "a" and captures "b", and the last writes
// "b"; one shared pending slot would lose a file.
TEST_F(ScreenShotTest, OverlappingCapturesEachWriteTheirFile) {
  Frames(1);
  manager_->CaptureScreenshot("a.jpg");
  Frames(1);
  manager_->CaptureScreenshot("b.jpg");
  Frames(2);
  EXPECT_TRUE(fs::exists(pictures_ / "a.jpg"));
  EXPECT_TRUE(fs::exists(pictures_ / "b.jpg"));
  EXPECT_EQ(host_->CallsOf(ScreenShotManager::kScannerClass, "ToScanner").size(), 2u);
}

TEST_F(ScreenShotTest, NothingToCaptureOrNowhereToWriteEndsWithoutAFile) {
  // The draw handler uses renderer_ directly, so frames still run while no renderer is current.
  engine::Renderer::SetCurrent(nullptr);  // headless without drawing
  manager_->CaptureScreenshot("none.jpg");
  // One frame more than a successful capture needs, so a late write would still be noticed.
  Frames(3);
  EXPECT_FALSE(fs::exists(pictures_ / "none.jpg"));

  engine::Renderer::SetCurrent(renderer_.get());
  fs::create_directories(pictures_.parent_path());
  {
    // The stream can take this name only while no folder has it; the inner scope closes the file
    // before the capture runs.
    std::ofstream blocker(pictures_);  // a file where the folder should be
  }
  Frames(1);
  manager_->CaptureScreenshot("blocked.jpg");
  Frames(3);
  EXPECT_TRUE(host_->CallsOf(ScreenShotManager::kScannerClass, "ToScanner").empty());
  fs::remove(pictures_);
}

TEST(WatermarkTest, BlendsByAlphaTenFromTheRightAndEightFromTheBottom) {
  // An all-zero background lets the test count written bytes.
  engine::FrameCapture bg{20, 12, std::vector<std::uint8_t>(20 * 12 * 4, 0)};
  engine::FrameCapture mark{2, 1, {255, 255, 255, 255, 200, 100, 0, 0}};  // opaque white, clear
  ScreenShotManager::AddWatermark(bg, mark);
  // x0 = 20 - 2 - 10 = 8; bottom-up y = 8 is row 12 - 1 - 8 = 3 from the top.
  EXPECT_EQ(bg.PixelRgba(8, 3), 0xFFFFFFFFu);
  EXPECT_EQ(bg.PixelRgba(9, 3), 0u);  // alpha 0 leaves the background
  // One opaque white pixel sets four bytes and the clear one sets none, so 4 also proves nothing
  // was drawn elsewhere.
  int changed = 0;
  for (std::size_t i = 0; i < bg.rgba.size(); ++i) changed += bg.rgba[i] != 0;
  EXPECT_EQ(changed, 4);

  // Half alpha: half way on every channel, alpha included.
  engine::FrameCapture grey{11, 9, std::vector<std::uint8_t>(11 * 9 * 4, 100)};
  engine::FrameCapture half{1, 1, {200, 0, 100, 128}};  // as wide as the background minus 10
  ScreenShotManager::AddWatermark(grey, half);
  // The weight is 128/255, about 0.502: 100 towards 200 gives 150 (0x96), towards 0 gives 49.8,
  // rounded to 50 (0x32), 100 stays 0x64, and alpha towards 128 gives 114 (0x72).
  EXPECT_EQ(grey.PixelRgba(0, 0), 0x96326472u);  // starts at x 0; row 9 - 1 - 8 = 0
  // Too big for the background: only what fits is drawn.
  engine::FrameCapture big{40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255)};
  // x0 = 11 - 40 - 10 = -39, so only the mark's last column reaches x 0, and its bottom row lands
  // on the background's top row: a single pixel changes.
  ScreenShotManager::AddWatermark(grey, big);
  EXPECT_EQ(grey.PixelRgba(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(grey.PixelRgba(1, 0), 0x64646464u);
  EXPECT_EQ(grey.PixelRgba(0, 1), 0x64646464u);
}

}  // namespace
