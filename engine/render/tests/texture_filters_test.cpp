// The grey and blur copies the canvas draws effect materials from, checked pixel by pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/tests/drawing_support.h"
#include "engine/render/texture_filters.h"

namespace {

using drawingtest::Picture;

std::uint32_t R(std::uint32_t p) { return p >> 24 & 255; }
std::uint32_t G(std::uint32_t p) { return p >> 16 & 255; }
std::uint32_t B(std::uint32_t p) { return p >> 8 & 255; }
std::uint32_t A(std::uint32_t p) { return p & 255; }

TEST(TextureFilters, GreyIsTheLuminanceWithAlphaKept) {
  struct Case {
    std::uint32_t colour;
    std::uint32_t grey;
  } cases[] = {
      {0xFF0000FF, 76}, {0x00FF00FF, 150}, {0x0000FFFF, 29}, {0xFFFFFFFF, 255}, {0x000000FF, 0}, {0x80808040, 128},
  };
  std::vector<std::uint32_t> colours;
  for (const Case& c : cases) colours.push_back(c.colour);
  auto grey = engine::GreyCopy(*Picture(static_cast<int>(colours.size()), 1, colours));
  ASSERT_TRUE(grey);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::uint32_t p = grey->PixelRgba(static_cast<int>(i), 0);
    SCOPED_TRACE(i);
    EXPECT_EQ(R(p), cases[i].grey);
    EXPECT_EQ(G(p), cases[i].grey);
    EXPECT_EQ(B(p), cases[i].grey);
    EXPECT_EQ(A(p), A(cases[i].colour));
  }
}

// Radius 2 means a 5 x 5 box, here columns and rows 2 to 6. Each of its 25 pixels gets 255 / 25 =
// 10.2, stored as 10, so the sum is 250 and needs the tolerance.
TEST(TextureFilters, BlurSpreadsAPixelOverItsBoxAndNoFurther) {
  // One white pixel in the middle of a black 9 x 9 picture.
  std::vector<std::uint32_t> colours(81, 0x000000FF);
  colours[4 * 9 + 4] = 0xFFFFFFFF;
  auto blurred = engine::BlurCopy(*Picture(9, 9, colours), 2);
  ASSERT_TRUE(blurred);
  std::uint32_t sum = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const std::uint32_t p = blurred->PixelRgba(x, y);
      const bool inBox = std::abs(x - 4) <= 2 && std::abs(y - 4) <= 2;
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(R(p), inBox ? 10u : 0u);  // 255 / 25
      EXPECT_EQ(R(p), B(p));
      EXPECT_EQ(A(p), 255u);
      sum += R(p);
    }
  EXPECT_NEAR(static_cast<int>(sum), 255, 10) << "the light is spread, not lost";
}

// Colour is weighted by alpha: a plain average at x = 1 would darken red to 255 / 3 = 85, but only
// alpha may drop to that. At x = 0 the box reaches only transparent pixels.
TEST(TextureFilters, BlurKeepsTheColourOfPixelsBesideTransparentOnes) {
  // A red pixel between transparent black ones: the spread keeps red, only alpha falls.
  auto blurred = engine::BlurCopy(*Picture(5, 1, {0, 0, 0xFF0000FF, 0, 0}), 1);
  const std::uint32_t beside = blurred->PixelRgba(1, 0);
  EXPECT_EQ(R(beside), 255u);
  EXPECT_EQ(G(beside), 0u);
  EXPECT_NEAR(static_cast<int>(A(beside)), 85, 1);
  EXPECT_EQ(A(blurred->PixelRgba(0, 0)), 0u);
}

// Radius 4 reaches outside a 3 x 3 picture from every pixel. Counting the outside as transparent
// would cut alpha to 255 * 9 / 81 = 28.
TEST(TextureFilters, BlurOfAUniformPictureIsUnchangedUpToItsEdges) {
  auto blurred = engine::BlurCopy(*Picture(3, 3, std::vector<std::uint32_t>(9, 0x3366CCFF)), 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(blurred->PixelRgba(x, y), 0x3366CCFFu) << x << "," << y;
}

}  // namespace
