/*
 * Checks the software renderer end to end: the 1334 x 750 design space is scaled and centred in
 * the output, drawing lands on the expected pixels, and frames survive a trip through image files.
 * Drawing tests clear, draw, present and only then capture, because a capture holds the last
 * presented frame. Colours are compared as 0xRRGGBBAA, with Near where rounding or lossy
 * compression shifts them. The log store and the draw pass list are shared between tests, so a
 * test that uses one clears it first or unregisters afterwards.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log/log_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0x000000FF;

// Owns a fresh temporary folder and deletes it with its contents at the end of the scope, also
// when a failed ASSERT returns early.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "render-test-XXXXXX").string();
    // mkdtemp rewrites the X's in place, so it needs a writable buffer; the pointer it returns
    // refers to that local string and is copied into path_ before the string goes.
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of the destructor, which
    // would end the test program.
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

// A 2 x 2 picture: red, green on the top row; blue, white below.
std::shared_ptr<Texture> Checker() {
  return Texture::FromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

// Compares byte by byte, so a carry between channels cannot hide or inflate a difference:
// 0x7F7F7FFF and 0x808080FF are 1 apart in three channels. The bytes are held as int because the
// difference can be negative.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    int ca = (a >> shift) & 255, cb = (b >> shift) & 255;
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

// The expected scale is the smaller of width / 1334 and height / 750, with the leftover split
// evenly. For 2000 x 750 that is min(1.499, 1) = 1, leaving (2000 - 1334) / 2 = 333 pixels on each
// side.
TEST(Renderer, DesignSpaceIsLetterboxedIntoTheOutput) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {1334, 750, 1.0f, 0, 0},   {2668, 1500, 2.0f, 0, 0},  {1334, 1000, 1.0f, 0, 125},
      {2000, 750, 1.0f, 333, 0}, {667, 375, 0.5f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto r = Renderer::CreateSoftware(c.w, c.h);
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->Scale(), c.scale);
    EXPECT_FLOAT_EQ(r->Offset().x, c.offsetX);
    EXPECT_FLOAT_EQ(r->Offset().y, c.offsetY);
    const RectF px = r->DesignToPixels({100, 50, 10, 20});
    EXPECT_FLOAT_EQ(px.x, c.offsetX + 100 * c.scale);
    EXPECT_FLOAT_EQ(px.height, 20 * c.scale);
    const Vector2 back = r->PixelsToDesign({px.x, px.y});
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
  }
}

TEST(Renderer, DrawnFrameIsCapturedAfterPresent) {
  auto r = Renderer::CreateSoftware(1334, 1000);  // 125 pixel bars above and below
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->CaptureFrame().Empty());  // nothing drawn yet
  EXPECT_TRUE(r->IsSoftware());
  EXPECT_EQ(r->DeviceName(), "Software Renderer");

  r->Clear(Color(0, 0, 1));
  r->FillRect({0, 0, 100, 100}, Color(1, 0, 0));
  r->FillRect({1234, 650, 100, 100}, Color(0, 1, 0, 1));
  r->Present();

  FrameCapture f = r->CaptureFrame();
  ASSERT_EQ(f.width, 1334);
  ASSERT_EQ(f.height, 1000);
  EXPECT_EQ(f.PixelRgba(0, 124), kBlue);  // the bar: whole output cleared
  EXPECT_EQ(f.PixelRgba(0, 125), kRed);   // design (0, 0)
  // Far edges are exclusive: 100 units from design 0 end at column 99 and row 125 + 99 = 224. The
  // green rectangle likewise ends at column 1333 and row 125 + 749 = 874.
  EXPECT_EQ(f.PixelRgba(99, 224), kRed);
  EXPECT_EQ(f.PixelRgba(100, 125), kBlue);
  EXPECT_EQ(f.PixelRgba(1333, 874), kGreen);  // design bottom-right corner
  EXPECT_EQ(f.PixelRgba(1333, 875), kBlue);
  EXPECT_EQ(r->FramesPresented(), 1);

  // Reading again, and reading between frames, gives the same last frame.
  EXPECT_EQ(r->CaptureFrame().rgba, f.rgba);
}

TEST(Renderer, TexturesScaleFlipAndTint) {
  auto r = Renderer::CreateSoftware(1334, 750);
  auto t = Checker();
  ASSERT_TRUE(r && t);
  EXPECT_EQ(t->Width(), 2);
  EXPECT_EQ(t->PixelRgba(1, 1), kWhite);

  r->Clear();
  r->DrawTexture(*t, nullptr, {0, 0, 100, 100});
  r->DrawTexture(*t, nullptr, {200, 0, 100, 100}, 0, Flip::Horizontal);
  // The source rectangle is in texels, not design units: column 1 of row 0, the green one.
  RectF greenOnly{1, 0, 1, 1};
  r->DrawTexture(*t, &greenOnly, {400, 0, 50, 50});
  r->DrawTexture(*t, nullptr, {600, 0, 100, 100}, 0, Flip::None, Color(0.5f, 0.5f, 0.5f));
  r->Present();
  FrameCapture f = r->CaptureFrame();

  // Each texel covers 50 x 50 pixels, so 25 and 75 hit texel centres, away from edges where
  // scaling could mix neighbours.
  EXPECT_EQ(f.PixelRgba(25, 25), kRed);
  EXPECT_EQ(f.PixelRgba(75, 25), kGreen);
  EXPECT_EQ(f.PixelRgba(25, 75), kBlue);
  EXPECT_EQ(f.PixelRgba(75, 75), kWhite);
  EXPECT_EQ(f.PixelRgba(225, 25), kGreen);  // mirrored
  EXPECT_EQ(f.PixelRgba(275, 25), kRed);
  EXPECT_EQ(f.PixelRgba(425, 25), kGreen);  // the source rectangle alone
  EXPECT_EQ(f.PixelRgba(460, 25), kBlack);
  EXPECT_TRUE(Near(f.PixelRgba(675, 75), 0x808080FF, 2));  // white at half tint
}

TEST(Renderer, DrawPassesRunInOrderBetweenClearAndPresent) {
  auto r = Renderer::CreateSoftware(1334, 750);
  ASSERT_TRUE(r);
  std::vector<int> order;
  auto first = Delegate<void(Renderer&)>([&](Renderer& x) {
    order.push_back(1);
    x.FillRect({0, 0, 10, 10}, Color(1, 0, 0));
  });
  auto second = Delegate<void(Renderer&)>([&](Renderer& x) {
    order.push_back(2);
    x.FillRect({5, 5, 10, 10}, Color(0, 1, 0));
  });
  Renderer::DrawPasses().Add(first);
  Renderer::DrawPasses().Add(second);
  r->DrawFrame(Color(0, 0, 1));
  // The pass list is static and outlives this test, while both delegates hold references to its
  // locals; left registered, they would use dead variables at the next DrawFrame.
  Renderer::DrawPasses().Remove(first);
  Renderer::DrawPasses().Remove(second);

  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  FrameCapture f = r->CaptureFrame();
  EXPECT_EQ(f.PixelRgba(1, 1), kRed);
  EXPECT_EQ(f.PixelRgba(7, 7), kGreen);  // the later pass draws on top
  EXPECT_EQ(f.PixelRgba(20, 20), kBlue);
}

TEST(Renderer, TextureOutlivesItsRendererAndMovesToANewOne) {
  auto t = Checker();
  ASSERT_TRUE(t);
  {
    auto r = Renderer::CreateSoftware(100, 100);
    r->Clear();
    r->DrawTexture(*t, nullptr, {0, 0, 100, 100});
    r->Present();
  }
  // The old upload went with its renderer; drawing with another one uploads again.
  auto r = Renderer::CreateSoftware(1334, 750);
  r->Clear();
  r->DrawTexture(*t, nullptr, {0, 0, 100, 100});
  r->Present();
  EXPECT_EQ(r->CaptureFrame().PixelRgba(10, 10), kRed);

  // A resized software output also starts a new renderer.
  r->SetOutputSize(667, 375);
  EXPECT_TRUE(r->CaptureFrame().Empty());
  r->Clear();
  r->DrawTexture(*t, nullptr, {0, 0, 100, 100});
  r->Present();
  FrameCapture f = r->CaptureFrame();
  EXPECT_EQ(f.width, 667);
  // At half scale, output 10 is design 20, inside the red texel, and output 30 is design 60, past
  // the texel edge at 50.
  EXPECT_EQ(f.PixelRgba(10, 10), kRed);
  EXPECT_EQ(f.PixelRgba(30, 30), kWhite);  // 100 design pixels are 50 output pixels
}

TEST(ImageFiles, ScreenshotAndJpegDecodeToTheFrame) {
  TempFolder dir;
  auto r = Renderer::CreateSoftware(1334, 750);
  r->Clear(Color(0, 0, 1));
  r->FillRect({0, 0, 667, 750}, Color(1, 0, 0));
  r->Present();
  const FrameCapture frame = r->CaptureFrame();

  const std::string png = (dir / "shot.png").string();
  ASSERT_TRUE(r->SaveScreenshotPng(png));
  FrameCapture fromPng = LoadImagePixels(png);
  EXPECT_EQ(fromPng.width, 1334);
  EXPECT_EQ(fromPng.height, 750);
  EXPECT_EQ(fromPng.rgba, frame.rgba);  // lossless

  const std::string jpg = (dir / "shot.jpg").string();
  ASSERT_TRUE(SaveJpeg(frame, jpg, 90));
  std::ifstream in(jpg, std::ios::binary);
  unsigned char magic[3] = {};
  in.read(reinterpret_cast<char*>(magic), 3);
  EXPECT_EQ(magic[0], 0xFF);  // a JPEG start-of-image marker, not a PNG under another name
  EXPECT_EQ(magic[1], 0xD8);
  FrameCapture fromJpg = LoadImagePixels(jpg);
  EXPECT_EQ(fromJpg.width, 1334);
  EXPECT_EQ(fromJpg.height, 750);
  // JPEG is lossy, so colours only come close; both samples also stay well away from the red and
  // blue border at column 667.
  EXPECT_TRUE(Near(fromJpg.PixelRgba(300, 300), kRed, 12));
  EXPECT_TRUE(Near(fromJpg.PixelRgba(1000, 300), kBlue, 12));
}

TEST(ImageFiles, FailuresAreReportedNotCrashes) {
  TempFolder dir;
  // Drops earlier messages, so the search below sees only what this test logs.
  LogStore::Instance().ClearRecent();
  EXPECT_FALSE(SavePng(FrameCapture{}, (dir / "empty.png").string()));
  // A 4 x 4 RGBA picture needs 64 bytes and this has 8; saving must refuse it, not read past the
  // end.
  FrameCapture shortPixels{4, 4, std::vector<std::uint8_t>(8)};
  EXPECT_FALSE(SaveJpeg(shortPixels, (dir / "short.jpg").string()));
  // A valid picture, so only the missing folder can make this save fail.
  FrameCapture ok{1, 1, {1, 2, 3, 255}};
  EXPECT_FALSE(SavePng(ok, (dir / "no-such-folder/x.png").string()));
  EXPECT_TRUE(LoadImagePixels((dir / "missing.png").string()).Empty());
  EXPECT_FALSE(Texture::Load((dir / "missing.png").string()));
  EXPECT_FALSE(Texture::LoadFromMemory({1, 2, 3, 4}, "garbage.png"));
  EXPECT_FALSE(Texture::FromPixels(2, 2, {1, 2, 3}));
  auto r = Renderer::CreateSoftware(10, 10);
  EXPECT_FALSE(r->SaveScreenshotPng((dir / "nothing-drawn.png").string()));

  bool named = false;  // errors name the file they are about
  for (const auto& e : LogStore::Instance().Recent())
    named |= e.severity == LogSeverity::Error && e.message.find("garbage.png") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_FALSE(Renderer::CreateSoftware(0, 10));
}

}  // namespace
}  // namespace engine
