#pragma once
// GameDataMgr: the data singleton the framework creates at start-up: the service and
// resource environment numbers, the debug flag, a design-table set and the server time
// base. Time stamps are whole seconds since 1970-01-01 00:00:00 UTC, held in 64 bits.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/data/records.h"
#include "core/framework/singleton.h"

class XlsxData;

class GameDataMgr : public Framework::CSingleton<GameDataMgr> {
 public:
  // Makes the design-table set (the content layer sets this).
  static inline std::function<std::shared_ptr<XlsxData>()> s_createXlsxData;

  // Creates the table set and the simulated user data, and sets the time base.
  void Init() override;

  std::shared_ptr<XlsxData> table() const { return m_table; }
  void setTable(std::shared_ptr<XlsxData> value) { m_table = std::move(value); }
  std::shared_ptr<SimulationUserData> userData() const { return m_userData; }
  void setUserData(std::shared_ptr<SimulationUserData> value) { m_userData = std::move(value); }

  // New simulated user data, and the time base from the device clock.
  void SimulationSvrData();
  // The device's UTC time in whole seconds (cut towards zero).
  static std::int64_t GetLocalUtcTimestamp();
  // The time base is serverTime at the current real time since start-up.
  void SetServerTime(std::int64_t serverTime);
  // The time base plus the real time elapsed since it was set, in whole seconds.
  std::int64_t GetCurrentUTCTime() const;

  bool BaseResLoadFinish = false;
  bool BookReadingFormIsOn = false;
  bool InAutoTest = false;
  bool DoLoginGames = false;
  int ServiceType = 1;
  int ResourceType = 1;
  bool isdebug = false;
  std::int64_t m_svrTime = 0;
  double s_upToLoginSec = 0;

 private:
  std::shared_ptr<XlsxData> m_table;
  std::shared_ptr<SimulationUserData> m_userData;
};
