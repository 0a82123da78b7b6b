/*
 * Passes lines to the log store without a call stack, testing the debug flag on each call, so
 * switching it takes effect at once.
 */
#include "core/log/game_log.h"

#include "core/base/build_switches.h"
#include "engine/log/log_store.h"

void Log::Error(std::string_view st) {
  if (!core::BuildSwitches::isDebug) return;
  engine::LogStore::Instance().Add(engine::LogSeverity::Error, st, false);
}

void Log::PlayInfo(std::string_view st) {
  if (!PlayLogOpen || !core::BuildSwitches::isDebug) return;
  engine::LogStore::Instance().Add(engine::LogSeverity::Info, st, false);
}

void Log::Info(std::string_view) {}
