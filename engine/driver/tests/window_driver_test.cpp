#include "engine/driver/window_driver.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "driver_probe.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/device/system_info.h"
#include "engine/input/input.h"
#include "engine/log/log_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_probe::Probe;
using testing_probe::StartProbe;

// A private X server for the test: Xvfb picks a free display and names it once it
// accepts connections.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      std::string fd = std::to_string(ready[1]);
      // -noreset: the server would otherwise reset when its last client leaves, and a
      // client connecting during the reset is refused.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    if (pid_ < 0) {
      close(ready[0]);
      return;
    }
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    // Waits for the server to come up; a missing or broken Xvfb closes the pipe at once.
    while (poll(&p, 1, 20000) > 0) {
      char c;
      if (read(ready[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(ready[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

void PushWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  SDL_PushEvent(&e);
}

// Runs the window driver in a child process (SDL, X and GL keep process-wide state that
// must not leak into the other tests) and returns what the child saw, one fact a line.
// The run ends at update 8 by `quitSignal`, or by closing the window when it is 0.
std::string RunInChild(const std::string& display, const std::string& screenshot, int quitSignal) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    LogStore::Instance().SetEchoToStderr(false);
    std::ostringstream facts;
    facts << "display " << WindowDriver::DisplayAvailable() << "\n";

    std::string input;
    StartProbe([&input, quitSignal](int update) {
      if (update == 1) {  // a phone's back button, and a click near the top-left corner
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&key);
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = 10;
        click.button.y = 20;
        SDL_PushEvent(&click);
      }
      if (update == 2) {
        input = "back " + std::to_string(Input::GetKeyDown(KeyCode::Escape)) + " left " +
                std::to_string(Input::GetMouseButtonDown(0)) + " at " +
                std::to_string(static_cast<int>(Input::MousePosition().x)) + "," +
                std::to_string(static_cast<int>(Input::MousePosition().y));
      }
      if (update == 3) {  // a round trip to the taskbar
        PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
      }
      if (update == 5) {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
      }
      if (update == 8) {
        if (quitSignal) raise(quitSignal);           // Ctrl-C in the terminal, or the session ends
        else PushWindowEvent(SDL_WINDOWEVENT_CLOSE);  // the player closes the window
      }
    });
    Application::SetRunInBackground(true);
    WindowDriver driver;
    DriverOptions options;
    options.screenshotPath = screenshot;
    const int code = driver.Run(options);
    facts << "code " << code << "\n";
    facts << "frames " << driver.FramesRun() << "\n";
    facts << "updates " << Probe::Log().updates << "\n";
    facts << "hooks";
    for (const auto& h : Probe::Log().hooks) facts << " " << h;
    facts << "\n";
    facts << input << "\n";
    facts << "screen " << Screen::Width() << "x" << Screen::Height() << "\n";
    facts << "gpu " << !SystemInfo::GraphicsDeviceName().empty() << "\n";
    const std::string text = facts.str();
    if (write(out[1], text.data(), text.size()) < 0) _exit(2);
    _exit(0);  // no exit handlers: the GL driver's leftovers are not ours to report
  }
  close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return text;
}

TEST(WindowDriver, RunsInAWindowAndTurnsWindowEventsIntoHooks) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no virtual X server (Xvfb) here";
  std::string pattern = (fs::temp_directory_path() / "window-test-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const std::string shot = (dir / "window.png").string();

  // A quit signal ends the run as closing the window does.
  for (int quitSignal : {0, SIGTERM, SIGINT}) {
    SCOPED_TRACE(quitSignal);
    const std::string facts = RunInChild(display.name(), shot, quitSignal);
    EXPECT_EQ(facts,
              "display 1\n"
              "code 0\n"
              "frames 8\n"
              "updates 8\n"
              "hooks pause:1 pause:0 focus:0 focus:1 quit\n"
              "back 1 left 1 at 10,730\n"  // screen positions grow upwards from the bottom
              "screen 1334x750\n"
              "gpu 1\n");
  }
  FrameCapture picture = LoadImagePixels(shot);
  EXPECT_EQ(picture.width, 1334);
  EXPECT_EQ(picture.height, 750);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace engine
