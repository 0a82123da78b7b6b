#include "core/log/game_log.h"

#include "core/data/player_data_manger.h"
#include "engine/log/log_store.h"

void Log::Error(std::string_view st) {
  if (!PlayerDataManger::isDebug) return;
  engine::LogStore::Instance().Add(engine::LogSeverity::Error, st, false);
}

void Log::PlayInfo(std::string_view st) {
  if (!PlayLogOpen || !PlayerDataManger::isDebug) return;
  engine::LogStore::Instance().Add(engine::LogSeverity::Info, st, false);
}

void Log::Info(std::string_view) {}
