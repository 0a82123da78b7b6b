#pragma once
// GameHttpNet: the server client's API facade, a framework singleton created first at
// start-up and destroyed last at quit. Creating it only fills its fields from the
// deployment settings (NetSettings); it sends nothing. Its calls run on the main thread,
// return at once and answer later on the main thread.

#include <string>

#include "core/framework/singleton.h"
#include "core/timer/update_manager.h"

class GameHttpNet : public Framework::CSingleton<GameHttpNet> {
 public:
  GameHttpNet();

  // The device id sent to the service as "phoneimei".
  const std::string& UUID() const { return m_UUID; }
  void SetUUID(std::string value) { m_UUID = std::move(value); }

  // The login token. Every token set is registered with the log store, so that no log
  // line ever shows it.
  const std::string& TOKEN() const { return m_TOKEN; }
  void SetTOKEN(std::string value);

  int AuditStatus() const { return mAuditsStatus; }
  void SetAuditStatus(int value) { mAuditsStatus = value; }

  // The server host for GameDataMgr's ServiceType, read anew on every call: 1 the
  // developer machine, 2 the test server, 3 and 4 the second production server, any other
  // value the production server.
  const std::string& GameUrlHead();
  // The host last chosen.
  const std::string& UrlHead() const { return mGameUrlHead; }

  // Form POST of "type" = "1" to "/api_getServerDomain"; a failure calls nothing.
  void GetServerDomain(EventHandler vCallBackHandler);
  // GET of "/api_getuserinfo" with the device id, the token, the push id, whether this is
  // the first login and the system type; every reply goes to the callback.
  void GetUserInfo(EventHandler vCallBackHandler);
  // Form POST to "/api_fastLogin"; a failure calls nothing.
  void LoginByThirdParty(int vType, const std::string& vEmail, const std::string& vName, const std::string& vFaceUrl,
                         const std::string& vId, const std::string& vToken, const std::string& vChannel,
                         EventHandler vCallBackHandler);

  static constexpr int kWaitTime = 10000;

  // Nothing in the game reads these; they come from the deployment settings.
  std::string PayFinishKey;
  std::string FaceBookTestID;

 private:
  std::string Url(const std::string& path);

  std::string m_UUID;
  std::string m_TOKEN;
  int mAuditsStatus = 0;
  std::string mGameUrlHead;
};
