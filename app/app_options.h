#pragma once
// The command line of the game executable.
//
//   --headless         run without a window (also chosen when no display is reachable)
//   --frames N         run N frames, then quit through the quit hooks (headless default 300)
//   --data-dir DIR     the writable data folder (default: the game's XDG data folder)
//   --screenshot FILE  save the last frame as PNG when the run ends
//   --replay FILE      play the replay FILE from the level it names and print the outcome
//                      (exit status 0 only when the level is won)
//   --debug-panel      open the developer test panel once the framework is up
//   --service-select   open the server environment selection form once the framework is up
//   --help             print the usage and end
//   --trace-state      print a digest of the frame's state after every frame, and the
//                      frames at which a probe timer and a probe delayed call fire (two runs
//                      with the same arguments print the same lines)

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::string dataDir;
  std::string screenshot;
  bool traceState = false;
  std::string replay;
  bool debugPanel = false;
  bool serviceSelect = false;
};

// The options, or an error text for the first argument that is not understood.
struct ParseResult {
  AppOptions options;
  std::string error;
  bool help = false;  // --help: print the usage, run nothing
};
ParseResult ParseArguments(const std::vector<std::string>& args);

const char* Usage();

}  // namespace app
