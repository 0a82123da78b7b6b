/*
 * Holds the screen's facts and at most one resolution request in a single state, reached through
 * Locked so that one mutex covers it all. A request goes in through SetResolution and leaves
 * through TakeResolutionRequest; the width and height that callers read change only when SetSize
 * reports them or Reset restores the defaults.
 */
#include "engine/device/screen.h"

#include <mutex>

#include "engine/base/host_state.h"

namespace engine {

namespace {

struct ScreenState {
  int width = 1334;
  int height = 750;
  bool fullScreen = false;
  float dpi = 96.0f;
  std::optional<Resolution> display;
  std::optional<ResolutionRequest> pending;
  int sleepTimeout = Screen::kSystemSetting;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool portrait = true;
  bool portraitUpsideDown = true;
  bool landscapeLeft = true;
  bool landscapeRight = true;
};

// The mutex sits outside ScreenState because a mutex cannot be assigned: Reset can so overwrite
// the whole state while holding the lock.
struct ScreenPart {
  std::mutex mutex;
  ScreenState state;
};
std::mutex& Mutex() { return HostState::Get().Of<ScreenPart>().mutex; }

ScreenState& State() { return HostState::Get().Of<ScreenPart>().state; }

// Plain `auto` returns by value, so the result is copied out before the lock is released. The
// callback must not call another Screen function: the mutex is not recursive and the thread would
// block on itself.
template <class F>
auto Locked(F&& f) {
  std::lock_guard<std::mutex> lock(Mutex());
  return f(State());
}

}  // namespace

int Screen::Width() { return Locked([](ScreenState& s) { return s.width; }); }
int Screen::Height() { return Locked([](ScreenState& s) { return s.height; }); }
float Screen::Dpi() { return Locked([](ScreenState& s) { return s.dpi; }); }
bool Screen::FullScreen() { return Locked([](ScreenState& s) { return s.fullScreen; }); }

Resolution Screen::CurrentResolution() {
  // Until a display is reported, the drawing area stands in at an assumed 60 Hz: 1334 x 750 at 60
  // with the defaults.
  return Locked([](ScreenState& s) { return s.display.value_or(Resolution{s.width, s.height, 60}); });
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  // A rejected size leaves an earlier pending request in place.
  if (width <= 0 || height <= 0) return;
  Locked([&](ScreenState& s) { s.pending = ResolutionRequest{width, height, fullScreen}; });
}

std::optional<ResolutionRequest> Screen::PendingResolution() {
  return Locked([](ScreenState& s) { return s.pending; });
}

std::optional<ResolutionRequest> Screen::TakeResolutionRequest() {
  // Copying and clearing under one lock hands each request to a single taker, and a request made
  // meanwhile cannot be wiped unseen.
  return Locked([](ScreenState& s) {
    auto r = s.pending;
    s.pending.reset();
    return r;
  });
}

int Screen::SleepTimeout() { return Locked([](ScreenState& s) { return s.sleepTimeout; }); }
void Screen::SetSleepTimeout(int timeout) { Locked([&](ScreenState& s) { s.sleepTimeout = timeout; }); }

ScreenOrientation Screen::Orientation() { return Locked([](ScreenState& s) { return s.orientation; }); }
void Screen::SetOrientation(ScreenOrientation o) { Locked([&](ScreenState& s) { s.orientation = o; }); }

bool Screen::AutorotateToPortrait() { return Locked([](ScreenState& s) { return s.portrait; }); }
bool Screen::AutorotateToPortraitUpsideDown() { return Locked([](ScreenState& s) { return s.portraitUpsideDown; }); }
bool Screen::AutorotateToLandscapeLeft() { return Locked([](ScreenState& s) { return s.landscapeLeft; }); }
bool Screen::AutorotateToLandscapeRight() { return Locked([](ScreenState& s) { return s.landscapeRight; }); }
void Screen::SetAutorotateToPortrait(bool on) { Locked([&](ScreenState& s) { s.portrait = on; }); }
void Screen::SetAutorotateToPortraitUpsideDown(bool on) {
  Locked([&](ScreenState& s) { s.portraitUpsideDown = on; });
}
void Screen::SetAutorotateToLandscapeLeft(bool on) { Locked([&](ScreenState& s) { s.landscapeLeft = on; }); }
void Screen::SetAutorotateToLandscapeRight(bool on) { Locked([&](ScreenState& s) { s.landscapeRight = on; }); }

// The three values change together, but a caller reading Width() and then Height() locks twice and
// may meet a resize in between.
void Screen::SetSize(int width, int height, bool fullScreen) {
  Locked([&](ScreenState& s) {
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
  });
}

void Screen::SetDpi(float dpi) { Locked([&](ScreenState& s) { s.dpi = dpi; }); }

void Screen::SetDisplayResolution(Resolution resolution) {
  Locked([&](ScreenState& s) { s.display = resolution; });
}

// Assigning a fresh state also drops the pending request and the reported display.
void Screen::Reset() { Locked([](ScreenState& s) { s = ScreenState{}; }); }

}  // namespace engine
