// The shipped language table drawn the way a screen draws it: the look-up in the player's
// language fills a canvas Text, and a headless frame shows real glyphs of Chinese,
// Arabic and Thai, not missing-glyph boxes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unicode/utf8.h>

#include "content/text/res_manager.h"
#include "core/data/player_data_manger.h"
#include "engine/frame/tests/test_support.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"
#include "engine/text/font_chain.h"
#include "engine/text/font_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/text.h"

namespace {

class ScreenTextDrawing : public enginetest::EngineTest {
 protected:
  std::string oldLanguage;
  void SetUp() override {
    EngineTest::SetUp();
    oldLanguage = PlayerDataManger::language;
    PlayerDataManger::ResetInstance();
  }
  void TearDown() override {
    PlayerDataManger::ResetInstance();
    PlayerDataManger::language = oldLanguage;
    engine::Renderer::SetCurrent(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(ScreenTextDrawing, TheLevelReadoutShowsRealGlyphsInChineseArabicAndThai) {
  auto renderer = engine::Renderer::CreateSoftware(engine::Renderer::kDesignWidth, engine::Renderer::kDesignHeight);
  ASSERT_NE(renderer, nullptr);
  engine::Renderer::SetCurrent(renderer.get());
  engine::SceneObject* root = engine::SceneObject::Create("Canvas");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>();

  const char* languages[] = {"Chinese", "Arabic", "Thailand"};
  std::vector<engine::Text*> labels;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* o = engine::SceneObject::Create(languages[i], root);
    auto* rt = o->AddComponent<engine::RectTransform>();
    engine::CanvasSystem::Update();
    rt->SetSizeDelta({1200, 150});
    rt->transform()->SetPosition({667, 600 - 200 * static_cast<float>(i), 0});
    auto* label = o->AddComponent<engine::Text>();
    engine::TextStyle style;
    style.fontSize = 64;
    style.alignment = engine::TextAnchor::MiddleCenter;
    label->SetStyleParts(style);
    PlayerDataManger::language = languages[i];
    // The level readout: row 15 is a format with the level number as its argument.
    const std::string format = ResManager::GetTazmerelStringById(15, label, 1);
    ASSERT_NE(format.find("{0}"), std::string::npos) << languages[i];
    std::string text = format;
    text.replace(text.find("{0}"), 3, "12");
    label->SetText(text);
    labels.push_back(label);
  }
  renderer->DrawFrame();
  const engine::FrameCapture frame = renderer->CaptureFrame();
  ASSERT_FALSE(frame.Empty());
  ASSERT_TRUE(engine::SavePng(frame, "screen_texts.png"));

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(languages[i]);
    const engine::Text& label = *labels[static_cast<std::size_t>(i)];
    // Every character has a face in the chain the label draws with.
    const engine::FontChain chain(label.font(), label.fontStyle(), 64);
    const auto* s = reinterpret_cast<const uint8_t*>(label.text().data());
    const int32_t n = static_cast<int32_t>(label.text().size());
    for (int32_t at = 0; at < n;) {
      UChar32 c;
      U8_NEXT(s, at, n, c);
      EXPECT_GE(chain.FontFor(static_cast<char32_t>(c)), 0) << "U+" << std::hex << c;
    }
    // The band of the frame where the label sits is lit.
    const int top = 150 - 75 + 200 * i;
    int lit = 0;
    for (int y = top; y < top + 150; ++y)
      for (int x = 0; x < frame.width; ++x) lit += (frame.PixelRgba(x, y) >> 8) != 0;
    EXPECT_GT(lit, 800);
  }
  // Chinese and Thai switch to the bold Arial role; Arabic keeps its face.
  EXPECT_EQ(labels[0]->font(), "Arial.ttf");
  EXPECT_EQ(labels[1]->font(), "");
  EXPECT_EQ(labels[2]->font(), "Arial.ttf");
}

}  // namespace
