/*
 * Builds the service's request addresses and form fields and passes them to HttpHelper, which
 * answers through the caller's callback. Identity values come from NetSettings when the object is
 * created, while the host is chosen again for each request from GameDataMgr's ServiceType. Two of
 * the requests drop the failure result through UnlessError; GetUserInfo hands it on.
 */
#include "net/api/game_http_net.h"

#include "core/data/game_data_mgr.h"
#include "engine/log/log_store.h"
#include "net/api/net_settings.h"
#include "net/api/user_data_manager.h"
#include "net/http/form_encoder.h"
#include "net/http/http_helper.h"
#include "net/http/web_address.h"

namespace {

// The caller's callback, except for the request layer's failure result.
EventHandler UnlessError(EventHandler callback) {
  return EventHandler([callback = std::move(callback)](const std::any& result) {
    // The pointer form of any_cast gives null for other types instead of throwing, so a result
    // that is not a text goes on to the callback.
    const auto* text = std::any_cast<std::string>(&result);
    if (text && *text == net::HttpHelper::kError) return;
    // An empty callback is allowed; calling an empty std::function would throw.
    if (callback) callback(result);
  });
}

}  // namespace

GameHttpNet::GameHttpNet() {
  const net::NetSettings& settings = net::NetSettings::Current();
  m_UUID = settings.deviceId;
  PayFinishKey = settings.payFinishKey;
  FaceBookTestID = settings.faceBookTestId;
  // UrlHead returns this production host until the first GameUrlHead call chooses one.
  mGameUrlHead = settings.hostProduction;
}

void GameHttpNet::SetTOKEN(std::string value) {
  // Must come before the move, which leaves value without its text.
  engine::LogStore::Instance().AddSecret(value);
  m_TOKEN = std::move(value);
}

const std::string& GameHttpNet::GameUrlHead() {
  const net::NetSettings& settings = net::NetSettings::Current();
  int type = 0;
  // Before GameDataMgr exists the type stays 0, which selects the production host.
  if (GameDataMgr::HasInstance()) type = GameDataMgr::Instance()->ServiceType;
  switch (type) {
    case 1: mGameUrlHead = settings.hostDeveloper; break;
    case 2: mGameUrlHead = settings.hostTest; break;
    case 3:
    case 4: mGameUrlHead = settings.hostProduction2; break;
    default: mGameUrlHead = settings.hostProduction; break;
  }
  return mGameUrlHead;
}

std::string GameHttpNet::Url(const std::string& path) { return net::BaseUrl(GameUrlHead()) + path; }

void GameHttpNet::GetServerDomain(EventHandler vCallBackHandler) {
  net::HttpHelper::CreatePostHttpResponse(Url("/api_getServerDomain"), {{"type", "1"}},
                                          UnlessError(std::move(vCallBackHandler)), kWaitTime);
}

void GameHttpNet::GetUserInfo(EventHandler vCallBackHandler) {
  const bool firstLogin = GameDataMgr::HasInstance() && GameDataMgr::Instance()->DoLoginGames;
  const UserData* user = UserDataManager::Instance()->GetUserData();
  // Without user data the push id is sent empty; the parameter itself stays in the query.
  const std::string jpush = user ? user->JPushId : std::string();
  using net::EscapeQueryValue;
  // The values are escaped because a & or = inside one would otherwise split the query.
  const std::string url = Url("/api_getuserinfo") + "?phoneimei=" + EscapeQueryValue(m_UUID) +
                          "&token=" + EscapeQueryValue(m_TOKEN) + "&jpushid=" + EscapeQueryValue(jpush) +
                          "&is_first=" + (firstLogin ? "0" : "1") + "&system_type=" + "1";
  // The callback goes in unwrapped, so it must itself recognise HttpHelper::kError.
  net::HttpHelper::CreateGetHttpResponseJson(url, std::move(vCallBackHandler), kWaitTime);
}

void GameHttpNet::LoginByThirdParty(int vType, const std::string& vEmail, const std::string& vName,
                                    const std::string& vFaceUrl, const std::string& vId, const std::string& vToken,
                                    const std::string& vChannel, EventHandler vCallBackHandler) {
  // The id and token travel as "googleid" and "googletoken" whatever vType is; "logintype" alone
  // carries the type.
  net::FormArgs args = {{"logintype", std::to_string(vType)},
                        {"email", vEmail},
                        {"username", vName},
                        {"faceurl", vFaceUrl},
                        {"googleid", vId},
                        {"googletoken", vToken},
                        {"channel", vChannel},
                        {"phoneimei", m_UUID}};
  net::HttpHelper::CreatePostHttpResponse(Url("/api_fastLogin"), args, UnlessError(std::move(vCallBackHandler)),
                                          kWaitTime);
}
