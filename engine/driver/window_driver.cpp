/*
 * Opens an SDL window, makes a renderer for it and runs the frame loop until something asks it to
 * stop. A turn of the loop drains SDL's queue into Input, TextInput and the engine's pause and
 * focus hooks, checks the reasons to stop, applies pending screen requests, runs one frame and
 * sleeps off the rest of its period. The helpers in the anonymous namespace translate SDL's keys,
 * buttons, finger ids and window points into engine terms. Teardown order matters: the quit hooks
 * run while the phases and renderer still exist, and the renderer goes before its window.
 */
#include "engine/driver/window_driver.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "engine/device/application.h"
#include "engine/device/quality_settings.h"
#include "engine/device/screen.h"
#include "engine/driver/driver_phases.h"
#include "engine/driver/quit_signals.h"
#include "engine/frame/engine.h"
#include "engine/time/time.h"
#include "engine/input/input.h"
#include "engine/input/text_input.h"
#include "engine/log/log_store.h"

namespace engine {

namespace {

// MapKey casts SDL key codes straight to KeyCode, so the two sets of values must agree. These
// samples cover letters, function keys, arrows and modifiers, and stop the build if they drift
// apart.
static_assert(static_cast<std::int32_t>(KeyCode::Escape) == SDLK_ESCAPE);
static_assert(static_cast<std::int32_t>(KeyCode::A) == SDLK_a);
static_assert(static_cast<std::int32_t>(KeyCode::F1) == SDLK_F1);
static_assert(static_cast<std::int32_t>(KeyCode::F12) == SDLK_F12);
static_assert(static_cast<std::int32_t>(KeyCode::RightArrow) == SDLK_RIGHT);
static_assert(static_cast<std::int32_t>(KeyCode::UpArrow) == SDLK_UP);
static_assert(static_cast<std::int32_t>(KeyCode::LeftControl) == SDLK_LCTRL);
static_assert(static_cast<std::int32_t>(KeyCode::RightCommand) == SDLK_RGUI);
static_assert(static_cast<std::int32_t>(KeyCode::PageDown) == SDLK_PAGEDOWN);

// SDL counts uses per subsystem, so init and quit must be given the same flags.
constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

void LogError(const std::string& text) { LogStore::Instance().Add(LogSeverity::Error, text); }

KeyCode MapKey(SDL_Keycode sym) {
  if (sym == SDLK_AC_BACK) return KeyCode::Escape;  // a phone's back button
  auto key = static_cast<KeyCode>(sym);
  // A code without a name becomes None, which Run drops before it reaches Input.
  return KeyCodeName(key).empty() ? KeyCode::None : key;
}

// SDL orders the buttons left, middle, right; here right is 1 and middle is 2. Run ignores a
// button that gives -1.
int MapButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Finger ids from SDL are arbitrary numbers; game code sees 0, 1, ... as fingers go down.
class FingerIds {
 public:
  // Gives the lowest free number, or the same one again if the finger is already known. With
  // fingers 0 and 1 down, lifting 0 frees it, so the next finger gets 0 while the other keeps 1.
  int Down(SDL_FingerID id) {
    if (auto it = ids_.find(id); it != ids_.end()) return it->second;
    int n = 0;
    while (used_.count(n)) ++n;
    used_.insert(n);
    ids_[id] = n;
    return n;
  }
  // Returns -1 for a finger that has no recorded press.
  int Find(SDL_FingerID id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? -1 : it->second;
  }
  void Up(SDL_FingerID id) {
    if (auto it = ids_.find(id); it != ids_.end()) {
      used_.erase(it->second);
      ids_.erase(it);
    }
  }

 private:
  std::map<SDL_FingerID, int> ids_;
  // Holds the same numbers as the values in ids_; Down and Up must change both together.
  std::set<int> used_;
};

// Window points to screen pixels (high-density displays have more pixels than points),
// with y flipped so that the origin is the bottom-left corner.
Vector2 ToScreen(SDL_Window* window, float x, float y) {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  SDL_GetWindowSize(window, &ww, &wh);
  // A window of zero size falls back to a ratio of 1 instead of dividing by zero. For 800x600
  // points shown with 1600x1200 pixels, the point (100, 50) becomes (200, 1100).
  const float sx = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(ph) / wh : 1.0f;
  return {x * sx, static_cast<float>(ph) - y * sy};
}

void ReportScreen(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window, &w, &h);
  const Uint32 flags = SDL_GetWindowFlags(window);
  // The desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so the borderless mode
  // counts as full screen here too.
  Screen::SetSize(w, h, (flags & SDL_WINDOW_FULLSCREEN) != 0);
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_DisplayMode mode{};
  // When the display or its mode cannot be read, the earlier resolution stays in place; the same
  // goes for the dots per inch below.
  if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0)
    Screen::SetDisplayResolution({mode.w, mode.h, mode.refresh_rate});
  float dpi = 0;
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) Screen::SetDpi(dpi);
}

void ApplyResolution(SDL_Window* window, const ResolutionRequest& r) {
  if (r.fullScreen) {
    // Borderless full screen over the desktop: the display mode is never changed.
    SDL_SetWindowSize(window, r.width, r.height);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // Full screen is left first, so that the new size applies to an ordinary window.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, r.width, r.height);
  }
}

void ApplySleepTimeout(int timeout) {
  // Only the never-sleep value matters here; other timeouts leave the timing to the system's own
  // settings.
  if (timeout == Screen::kNeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

class Clock {
 public:
  Clock() : start_(SDL_GetPerformanceCounter()), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}
  // The counters are subtracted as integers before the conversion, so a large counter value costs
  // no precision.
  double Now() const { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_; }

 private:
  Uint64 start_;
  double frequency_;
};

}  // namespace

bool WindowDriver::DisplayAvailable() {
  if (SDL_InitSubSystem(kVideo) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // These two drivers start without a display, so a successful init alone proves nothing. The name
  // is compared before the subsystem is shut down.
  const bool real = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
  SDL_QuitSubSystem(kVideo);
  return real;
}

int WindowDriver::Run(const DriverOptions& options) {
  // A request left over from an earlier run would otherwise end the loop before its first frame.
  Application::ClearQuitRequest();
  framesRun_ = 0;
  if (SDL_InitSubSystem(kVideo) != 0) {
    LogError(std::string("window driver: no video: ") + SDL_GetError());
    return 1;
  }
  // Losing focus in full screen must not minimise the game behind the player's back.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  const int width = options.windowWidth > 0 ? options.windowWidth : Renderer::kDesignWidth;
  const int height = options.windowHeight > 0 ? options.windowHeight : Renderer::kDesignHeight;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    LogError(std::string("window driver: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(kVideo);
    return 1;
  }
  auto renderer = Renderer::CreateForWindow(window, QualitySettings::VSyncCount() > 0);
  if (!renderer) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kVideo);
    return 1;
  }
  // Reported before the first frame, so that game code starts with the real size in pixels.
  ReportScreen(window);
  driver_detail::InstallPhases(options.injector, renderer.get());
  Clock clock;
  // The lambda refers to the local clock, so the source has to be taken out again before Run
  // returns.
  Time::SetRealtimeSource([&clock] { return clock.Now(); });

  auto& engine = Engine::Instance();
  FingerIds fingers;
  // Starts from the window's real state, so a first SHOWN event does not send a resume that had no
  // pause before it.
  bool minimized = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
  bool focused = true;
  bool closed = false;
  int sleepTimeout = Screen::SleepTimeout();
  ApplySleepTimeout(sleepTimeout);
  // Taken after the start-up work, which therefore does not count towards the first frame's delta.
  double last = clock.Now();
  double deadline = last;
  // After the video start-up, so these handlers stand in for the ones SDL put in place.
  const QuitSignals signals;

  while (!closed) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          // Only sets a flag: the rest of the queue is still read, and the loop ends at the check
          // below it.
          closed = true;
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
              closed = true;
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              // The flag lets the hook run once per change, even when several window events report
              // the same one.
              if (!minimized) {
                minimized = true;
                engine.SendApplicationPause(true);
              }
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
              if (minimized) {
                minimized = false;
                engine.SendApplicationPause(false);
              }
              break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              if (focused) {
                focused = false;
                engine.SendApplicationFocus(false);
              }
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              if (!focused) {
                focused = true;
                engine.SendApplicationFocus(true);
              }
              break;
            // Sent for changes made by the user and by the program alike, so both reach Screen.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              ReportScreen(window);
              break;
            default:
              break;
          }
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          // Auto-repeat is dropped, so a held key gives one down and one up.
          if (e.key.repeat) break;
          KeyCode key = MapKey(e.key.keysym.sym);
          if (key == KeyCode::None) break;
          Input::Queue(e.type == SDL_KEYDOWN ? InputEvent::KeyDownEvent(key) : InputEvent::KeyUpEvent(key));
          break;
        }
        case SDL_TEXTINPUT:
          TextInput::Queue(e.text.text);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry touches
          int button = MapButton(e.button.button);
          if (button < 0) break;
          Input::Queue(InputEvent::Pointer(
              e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
              Input::kMousePointer, ToScreen(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
              button));
          break;
        }
        case SDL_MOUSEMOTION:
          // SDL also makes mouse motion out of touches, which would move the mouse pointer along
          // with the finger.
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          Input::Queue(InputEvent::Pointer(
              InputEventType::PointerMove, Input::kMousePointer,
              ToScreen(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
          break;
        case SDL_MOUSEWHEEL: {
          InputEvent scroll;
          scroll.type = InputEventType::Scroll;
          // For a scroll event, position carries the wheel movement and not a place on the screen.
          scroll.position = {e.wheel.preciseX, e.wheel.preciseY};
          Input::Queue(scroll);
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          int pw = 0, ph = 0;
          SDL_GetWindowSizeInPixels(window, &pw, &ph);
          // Finger coordinates are fractions of the window, so they are scaled by the pixel size
          // directly, without ToScreen. A y of 0.25 in 1200 pixels gives 900 from the bottom.
          const Vector2 at{e.tfinger.x * pw, ph - e.tfinger.y * ph};
          int id = e.type == SDL_FINGERDOWN ? fingers.Down(e.tfinger.fingerId) : fingers.Find(e.tfinger.fingerId);
          if (id < 0) break;
          InputEventType type = e.type == SDL_FINGERDOWN   ? InputEventType::PointerDown
                                : e.type == SDL_FINGERUP   ? InputEventType::PointerUp
                                                           : InputEventType::PointerMove;
          Input::Queue(InputEvent::Pointer(type, id, at));
          // Released after the lookup and the queueing, so the up event still carries the finger's
          // number.
          if (e.type == SDL_FINGERUP) fingers.Up(e.tfinger.fingerId);
          break;
        }
        default:
          break;
      }
    }
    // A quit asked for during a frame is seen here on the next turn, before another frame can run.
    if (closed || Application::QuitRequested() || signals.Received()) break;
    // A negative limit means no limit; 0 ends the loop before any frame.
    if (options.frameLimit >= 0 && framesRun_ >= options.frameLimit) break;

    if (minimized || (!focused && !Application::RunInBackground())) {
      // With a null event SDL leaves what arrived in the queue for the poll above. The 100 ms
      // limit keeps quit requests and signals checked while nothing happens.
      SDL_WaitEventTimeout(nullptr, 100);
      last = deadline = clock.Now();  // no catch-up burst after the pause
      continue;
    }
    if (auto request = Screen::TakeResolutionRequest()) {
      ApplyResolution(window, *request);
      // Reported at once, so the coming frame sees the new size without waiting for the size
      // event.
      ReportScreen(window);
    }
    if (int timeout = Screen::SleepTimeout(); timeout != sleepTimeout) {
      sleepTimeout = timeout;
      ApplySleepTimeout(timeout);
    }

    const double now = clock.Now();
    // The delta runs from one frame start to the next, so it includes the delay spent on pacing.
    engine.Frame(now - last);
    last = now;
    ++framesRun_;

    // Pace to the target rate; vertical sync, when on, already holds each frame back.
    const double period = 1.0 / Application::EffectiveFrameRate();
    // The deadline moves by whole periods and not from the current time, so a small overrun is
    // made up later. With a period of 0.02 and a deadline of 1.02, a frame ending at 1.025 skips
    // the delay and the next deadline is 1.04.
    deadline += period;
    const double after = clock.Now();
    if (deadline > after) {
      // The cast cuts to whole milliseconds, so 16.7 asks for 16; the remainder is not lost,
      // because the deadline keeps its exact value.
      SDL_Delay(static_cast<Uint32>((deadline - after) * 1000.0));
    } else if (after - deadline > period) {
      deadline = after;  // too far behind: start again instead of racing
    }
  }

  signals.LogReceived();
  int code = 0;
  // Saved while the renderer is alive and before the quit hooks can change anything. A failure
  // sets the exit code, but the teardown still runs in full.
  if (!options.screenshotPath.empty() && !driver_detail::SaveScreenshot(renderer.get(), options.screenshotPath))
    code = 1;
  engine.SendApplicationQuit();
  // The phases were given a raw pointer to the renderer, so they go before it is released.
  driver_detail::RemovePhases();
  Time::SetRealtimeSource(nullptr);
  renderer.reset();
  SDL_DestroyWindow(window);
  SDL_EnableScreenSaver();
  SDL_QuitSubSystem(kVideo);
  return code;
}

}  // namespace engine
