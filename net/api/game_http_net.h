#pragma once
// GameHttpNet: the server client's API facade, a framework singleton created first at
// start-up and destroyed last at quit. Creating it only fills its fields; it sends
// nothing.

#include <string>

#include "core/framework/singleton.h"

class GameHttpNet : public Framework::CSingleton<GameHttpNet> {
 public:
  GameHttpNet();

  // The device id sent to the service.
  const std::string& UUID() const { return m_UUID; }
  void SetUUID(std::string value) { m_UUID = std::move(value); }

  // The login token. Every token set is registered with the log store, so that no log
  // line ever shows it.
  const std::string& TOKEN() const { return m_TOKEN; }
  void SetTOKEN(std::string value);

  int AuditStatus() const { return mAuditsStatus; }
  void SetAuditStatus(int value) { mAuditsStatus = value; }

  // The server host last chosen.
  const std::string& UrlHead() const { return mGameUrlHead; }

  // The deployment's defaults.
  static const char* const kDefaultDeviceId;
  static const char* const kDefaultServerHost;

 private:
  std::string m_UUID;
  std::string m_TOKEN;
  int mAuditsStatus = 0;
  std::string mGameUrlHead;
};
