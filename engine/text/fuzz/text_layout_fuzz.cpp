// A text from the content tables, any bytes: splitting it into font runs, laying it out
// and drawing its glyphs never fails, and the lines stay inside the rectangle vertically
// when they are truncated.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/log_store.h"
#include "engine/text/text_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::LogStore::Instance().SetEchoToStderr(false), true);
  (void)quiet;
  if (size < 2) return 0;
  // Two bytes of settings, the rest is the text.
  const std::uint8_t a = data[0], b = data[1];
  engine::TextStyle style;
  style.font = (a & 1) ? "Arial.ttf" : "";
  style.fontStyle = static_cast<engine::FontStyle>((a >> 1) & 3);
  style.alignment = static_cast<engine::TextAnchor>(((a >> 3) & 15) % 9);
  style.horizontalOverflow = (a & 0x80) ? engine::HorizontalWrapMode::Overflow : engine::HorizontalWrapMode::Wrap;
  style.verticalOverflow = (b & 1) ? engine::VerticalWrapMode::Overflow : engine::VerticalWrapMode::Truncate;
  style.bestFit = (b & 2) != 0;
  style.rightToLeft = (b & 4) != 0;
  style.fontSize = 8 + (b >> 3);
  style.minSize = 8;
  style.maxSize = 24;
  const std::string text(reinterpret_cast<const char*>(data + 2), std::min<std::size_t>(size - 2, 400));

  engine::TextBlock block;
  block.SetStyle(style);
  block.SetSize(180, 60);
  block.SetText(text);
  const engine::TextLayout& layout = block.Layout();
  if (style.verticalOverflow == engine::VerticalWrapMode::Truncate && !layout.lines.empty() &&
      layout.bounds.y + layout.bounds.height > 60.5f)
    std::abort();
  block.Render();
  return 0;
}
