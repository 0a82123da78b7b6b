/*
 * Builds the start-up data and keeps a server clock, made of a base time and the engine clock
 * reading taken when that base was set.
 */
#include "core/data/game_data_mgr.h"

#include <cmath>

#include "core/log/log.h"
#include "engine/base/host_clock.h"
#include "engine/time/time.h"

void GameDataMgr::Init() {
  CSingleton<GameDataMgr>::Init();
  if (s_createXlsxData)
    m_table = s_createXlsxData();
  else
    LOG::Error("GameDataMgr::s_createXlsxData 未设置：没有设计表", false);
  SimulationSvrData();
}

void GameDataMgr::SimulationSvrData() {
  m_userData = std::make_shared<SimulationUserData>();
  SetServerTime(GetLocalUtcTimestamp());
}

std::int64_t GameDataMgr::GetLocalUtcTimestamp() { return engine::HostClock::NowUtcSeconds(); }

void GameDataMgr::SetServerTime(std::int64_t serverTime) {
  m_svrTime = serverTime;
  s_upToLoginSec = engine::Time::realtimeSinceStartupAsDouble();
}

std::int64_t GameDataMgr::GetCurrentUTCTime() const {
  // With base 1000 set at 5.0 and the clock now at 7.9, the elapsed 2.9 is cut to 2, giving 1002.
  double elapsed = engine::Time::realtimeSinceStartupAsDouble() - s_upToLoginSec;
  return m_svrTime + static_cast<std::int64_t>(std::trunc(elapsed));
}
