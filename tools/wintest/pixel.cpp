// redblue_pixel FILE X Y...: prints the colour of each pixel (x, y from the top-left) of a
// picture as RRGGBBAA in hexadecimal, one a line; exit 1 when the picture cannot be read or
// a point lies outside it.

#include <charconv>
#include <cstdio>
#include <string>

#include "engine/log/log_store.h"
#include "engine/render/image_file.h"

namespace {
bool Number(const char* text, int& out) {
  const std::string s(text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (argc - 2) % 2 != 0) {
    std::fprintf(stderr, "usage: redblue_pixel FILE X Y [X Y ...]\n");
    return 2;
  }
  engine::LogStore::Instance().SetEchoToStderr(true);
  const engine::FrameCapture picture = engine::LoadImagePixels(argv[1]);
  if (picture.Empty()) {
    std::fprintf(stderr, "redblue_pixel: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 2; i + 1 < argc; i += 2) {
    int x = 0, y = 0;
    if (!Number(argv[i], x) || !Number(argv[i + 1], y) || x < 0 || y < 0 || x >= picture.width ||
        y >= picture.height) {
      std::fprintf(stderr, "redblue_pixel: %s,%s is not a point of the %dx%d picture\n", argv[i], argv[i + 1],
                   picture.width, picture.height);
      return 1;
    }
    std::printf("%08X\n", picture.PixelRgba(x, y));
  }
  return 0;
}
