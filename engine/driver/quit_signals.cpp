/*
 * Turns SIGINT and SIGTERM into a flag the run loop can poll. The saved handlers and the flag are
 * process-wide, so only one instance should live at a time.
 */
#include "engine/driver/quit_signals.h"

#include <csignal>
#include <cstring>
#include <string>

#include "engine/log/log_store.h"

namespace engine {

namespace {

// volatile sig_atomic_t is a type that a signal handler may write.
volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};

extern "C" void NoteQuitSignal(int signal) { g_received = signal; }

}  // namespace

QuitSignals::QuitSignals() {
  // Cleared before the handlers go in, so a signal arriving straight after is kept.
  g_received = 0;
  struct sigaction action {};
  action.sa_handler = &NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  // The first signal asks the run to end; a second one is not caught.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, &g_previousInt);
  sigaction(SIGTERM, &action, &g_previousTerm);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGINT, &g_previousInt, nullptr);
  sigaction(SIGTERM, &g_previousTerm, nullptr);
}

int QuitSignals::Received() const { return g_received; }

void QuitSignals::LogReceived() const {
  if (const int signal = g_received)
    LogStore::Instance().Add(LogSeverity::Info, std::string("quitting on ") + sigabbrev_np(signal));
}

}  // namespace engine
