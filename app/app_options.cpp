/*
 * Turns the command line into options in one left-to-right pass and supplies the usage text.
 * Parsing stops at the first argument it cannot accept and leaves a message in the result. The
 * options filled in up to that point stay set, so a caller has to look at help and error before
 * using them.
 */
#include "app/app_options.h"

#include <charconv>

namespace app {

ParseResult ParseArguments(const std::vector<std::string>& args) {
  ParseResult r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i onto it, so the loop's own ++i then steps
    // past it: with {"--frames", "120"} i goes from 0 to 1 and the loop ends at 2. An empty string
    // counts as missing, but "--data-dir --headless" takes "--headless" as the folder.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (a == "--help" || a == "-h") {
      r.help = true;
      // Returns at once, so arguments after --help are not looked at; a bad one before it has
      // already ended the parse.
      return r;
    } else if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--trace-state") {
      r.options.traceState = true;
    } else if (a == "--debug-panel") {
      r.options.debugPanel = true;
    } else if (a == "--service-select") {
      r.options.serviceSelect = true;
    } else if (a == "--frames") {
      if (!value(text)) return r;
      std::int64_t n = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      // from_chars stops at the first character that does not fit, so the end test is what rejects
      // "12x"; "ten" and numbers too large for 64 bits fail through ec. Zero is accepted.
      if (ec != std::errc() || end != text.data() + text.size() || n < 0) {
        r.error = "--frames needs a whole number of frames, not \"" + text + "\"";
        return r;
      }
      r.options.frames = n;
    } else if (a == "--data-dir") {
      if (!value(r.options.dataDir)) return r;
    } else if (a == "--screenshot") {
      if (!value(r.options.screenshot)) return r;
    } else if (a == "--replay") {
      if (!value(r.options.replay)) return r;
    } else {
      r.error = "unknown argument \"" + a + "\"";
      return r;
    }
  }
  return r;
}

const char* Usage() {
  return "usage: redblue [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE] [--trace-state]\n"
         "               [--replay FILE] [--debug-panel] [--service-select] [--help]\n"
         "  --headless         run without a window or audio device (frames of a fixed 1/60 s)\n"
         "  --frames N         run N frames, then quit (headless default 300)\n"
         "  --data-dir DIR     the writable folder (default $XDG_DATA_HOME/redblue)\n"
         "  --screenshot FILE  save the last frame as a PNG\n"
         "  --trace-state      print a digest of the state every frame\n"
         "  --replay FILE      play a recorded level (its \"@level N\" line names it), print\n"
         "                     the outcome; exit status 0 only when the level is won\n"
         "  --debug-panel      open the developer test panel once the framework is up\n"
         "  --service-select   open the server environment selection form once the framework is up\n"
         "  --help             print this and end\n"
         "The packaged data is found from the executable; REDBLUE_ASSETS_DIR overrides it.\n";
}

}  // namespace app
