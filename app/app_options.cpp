#include "app/app_options.h"

#include <charconv>

namespace app {

ParseResult ParseArguments(const std::vector<std::string>& args) {
  ParseResult r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--trace-state") {
      r.options.traceState = true;
    } else if (a == "--frames") {
      if (!value(text)) return r;
      std::int64_t n = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (ec != std::errc() || end != text.data() + text.size() || n < 0) {
        r.error = "--frames needs a whole number of frames, not \"" + text + "\"";
        return r;
      }
      r.options.frames = n;
    } else if (a == "--data-dir") {
      if (!value(r.options.dataDir)) return r;
    } else if (a == "--screenshot") {
      if (!value(r.options.screenshot)) return r;
    } else {
      r.error = "unknown argument \"" + a + "\"";
      return r;
    }
  }
  return r;
}

const char* Usage() {
  return "usage: redblue [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE] [--trace-state]\n";
}

}  // namespace app
