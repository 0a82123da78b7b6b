#pragma once
// SIGINT and SIGTERM end a driver's run the way closing the window does: the handler only
// notes the signal, the run loop sees it before the next frame and leaves through the quit
// hooks. The handlers are in place while an instance lives (the previous ones come back
// after); a second signal during the tear-down takes its default action and ends the
// process at once.

namespace engine {

class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The signal that arrived since this instance installed the handlers, or 0.
  int Received() const;
  // Logs that the run ends because of the signal; nothing when none arrived.
  void LogReceived() const;
};

}  // namespace engine
