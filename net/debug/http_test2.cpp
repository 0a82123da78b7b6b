/*
 * Sends hand-triggered requests to the story service and shows what comes back. A button drawn by
 * OnGUI leads to Press, which calls a request method; that method builds the address or form and
 * passes it to HttpHelper with a callback wrapped by Handler. The callback logs the reply first,
 * and some then convert it into a field of the panel or into UserDataManager. The requests share
 * TOKEN_, UUID and GameUrlHead, so SetTOKEN has to run before a button that needs a login.
 */
#include "net/debug/http_test2.h"

#include <nlohmann/json.hpp>

#include "core/json/json_helper.h"
#include "engine/log/log_store.h"
#include "net/api/net_settings.h"
#include "net/api/user_data_manager.h"
#include "net/debug/panel_log.h"
#include "net/http/form_encoder.h"
#include "net/http/http_helper.h"
#include "net/http/web_address.h"

namespace net {

namespace {
// GET addresses are joined by hand, so each value has to be escaped here; a raw "&" in a token
// would start a new parameter. POST methods give FormArgs the plain values instead, and escaping
// them here too would encode them twice.
std::string Q(const std::string& v) { return EscapeQueryValue(v); }
std::string N(int v) { return std::to_string(v); }
}  // namespace

// The panel holds the one lasting reference to self_, and handlers keep weak ones, so destroying
// the panel is what invalidates them. Host and device id are copied here once: a later change of
// the settings does not reach a panel that already exists.
HttpTest2::HttpTest2() : self_(std::make_shared<HttpTest2*>(this)) {
  const NetSettings& settings = NetSettings::Current();
  UUID = settings.panelDeviceId;
  GameUrlHead = settings.panelHost;
}

void HttpTest2::SetTOKEN(std::string token) {
  // Registration comes before the move, which leaves the parameter without a dependable value, and
  // before any request can carry the new token into a log line.
  engine::LogStore::Instance().AddSecret(token);
  TOKEN_ = std::move(token);
}

// BtnTextureBg is read once here, so it must be assigned before Awake; a texture set later does
// not reach the style.
void HttpTest2::Awake() {
  style.background = BtnTextureBg;
  style.textColor = engine::Color(0.2f, 0.2f, 0.2f, 1);
  style.fontSize = 28;
  style.alignment = engine::TextAnchor::MiddleCenter;
}

void HttpTest2::OnGUI() {
  // Buttons are 90 high at a step of 100, which leaves a gap of 10: button 3 covers y 300 to 390
  // and button 15 ends at 1590. The index picks both the label and the action.
  for (int n = 0; n < kButtonCount; ++n)
    if (engine::Gui::Button(engine::RectF{0, 100.0f * n, 300, 90}, kLabels[n], &style)) Press(n);
}

void HttpTest2::Press(int n) {
  // The case numbers are indexes into kLabels, so a button that is added or moved must change in
  // both places. A number outside the list does nothing.
  switch (n) {
    case 0:
      LoginByThirdParty(1, kTestEmail, kTestUserName, kTestFaceUrl, kTestGoogleId, TOKEN_, "android", UUID);
      break;
    case 1: GetUserInfo(UUID, TOKEN_); break;
    case 2: GetSelfBookInfo(UUID, TOKEN_); break;
    case 3: GetBookShelf(); break;
    case 4: BuyChapter(1, 2); break;
    case 5: break;  // "LoginByThirdParty" sends nothing
    case 6: GetAppointBookInfo(1); break;
    case 7: GetFreeKey(UUID, TOKEN_); break;
    case 8: GetDayLogin(UUID, TOKEN_); break;
    case 9: SendPlayerProgress(1, 1, 208, 1, 0, 0, 0, kTestRoleName); break;
    case 10: GetUserOptionCostList(1, 1); break;
    case 11: GetShopList(); break;
    case 12: GetRefresshToken(); break;
    case 13: GetUserTicket(Handler(&HttpTest2::GetUserTicketCallBack)); break;
    case 14: LuckyDraw(Handler(&HttpTest2::LuckyDrawCallBack)); break;
    case 15: GetSocketInfo(Handler(&HttpTest2::LuckyDrawCallBack)); break;
    default: break;
  }
}

EventHandler HttpTest2::Handler(void (HttpTest2::*method)(const std::string&)) {
  std::weak_ptr<HttpTest2*> weak = self_;
  // The lambda captures a weak reference, not the panel. When the reply arrives, lock() gives
  // nothing if the panel has been destroyed and the method is not called. The double dereference
  // goes from the shared pointer to the stored HttpTest2 pointer and then to the panel.
  return EventHandler([weak, method](const std::any& sender) {
    if (auto self = weak.lock()) ((**self).*method)(ReplyText(sender));
  });
}

// With an empty GameUrlHead this throws std::invalid_argument while the arguments of the request
// are still being built, so HttpHelper is not reached. The exception passes through Press, and
// during OnGUI it also ends the button loop.
std::string HttpTest2::Url(const std::string& pathAndQuery) const { return PanelBaseUrl(GameUrlHead, "panel server host") + pathAndQuery; }

void HttpTest2::LoginByThirdParty(int vType, const std::string& vEmail, const std::string& vName,
                                  const std::string& vFaceUrl, const std::string& vId, const std::string& vToken,
                                  const std::string& vChannel, const std::string& vUuid) {
  FormArgs form{{"logintype", N(vType)}, {"email", vEmail},     {"username", vName},  {"faceurl", vFaceUrl},
                {"googleid", vId},       {"googletoken", vToken}, {"channel", vChannel}, {"phoneimei", vUuid}};
  HttpHelper::CreatePostHttpResponse(Url("/api_fastLogin"), form, Handler(&HttpTest2::LoginByThirdPartyCallBack),
                                     kWaitTime);
}

void HttpTest2::GetUserInfo(const std::string& vUUID, const std::string& vToken) {
  // The token travels in the address here. Press passes TOKEN_, which SetTOKEN has registered with
  // the log store; another value given by a caller is not registered by this method.
  HttpHelper::CreateGetHttpResponseJson(Url("/api_getuserinfo?phoneimei=" + Q(vUUID) + "&token=" + Q(vToken)),
                                        Handler(&HttpTest2::GetUserInfoCallBack), kWaitTime);
}

void HttpTest2::GetSelfBookInfo(const std::string& vUUID, const std::string& vToken) {
  HttpHelper::CreateGetHttpResponseJson(Url("/api_getIndexData?phoneimei=" + Q(vUUID) + "&token=" + Q(vToken)),
                                        Handler(&HttpTest2::GetSelfBookInfoCallBack), kWaitTime);
}

void HttpTest2::GetBookShelf() {
  HttpHelper::CreateGetHttpResponseJson(Url("/api_getallbook"), Handler(&HttpTest2::GetBookShelfCallBack), kWaitTime);
}

void HttpTest2::BuyChapter(int vBookId, int vChapterId) {
  FormArgs form{{"token", TOKEN_}, {"phoneimei", UUID}, {"bookid", N(vBookId)}, {"chapterid", N(vChapterId)}};
  HttpHelper::CreatePostHttpResponse(Url("/api_chaptercost"), form, Handler(&HttpTest2::GetBookChapterInfoCallBack),
                                     kWaitTime);
}

void HttpTest2::GetAppointBookInfo(int vBookId) {
  HttpHelper::CreateGetHttpResponseJson(
      Url("/api_getbookdetail?bookid=" + Q(N(vBookId)) + "&phoneimei=" + Q(UUID) + "&token=" + Q(TOKEN_)),
      Handler(&HttpTest2::GetAppointBookInfoCallBack), kWaitTime);
}

void HttpTest2::GetFreeKey(const std::string& vUUID, const std::string& vToken) {
  HttpHelper::CreateGetHttpResponseJson(Url("/api_userfirstgift?phoneimei=" + Q(vUUID) + "&token=" + Q(vToken)),
                                        Handler(&HttpTest2::GetFreeKeyCallBack), kWaitTime);
}

void HttpTest2::GetDayLogin(const std::string& vUUID, const std::string& vToken) {
  HttpHelper::CreateGetHttpResponseJson(Url("/api_userdayloginprice?phoneimei=" + Q(vUUID) + "&token=" + Q(vToken)),
                                        Handler(&HttpTest2::GetDayLoginCallBack), kWaitTime);
}

void HttpTest2::SendPlayerProgress(int vBookId, int vChapterId, int vDialogId, int vOption, int vRoldId, int vSkinId,
                                   int vClothId, const std::string& vRoleName) {
  // The field names are the service's and differ from the parameters: vRoldId goes out as "roidid"
  // and vClothId as "garmentid". Fields are sent in the order listed, which the panel's test
  // checks.
  FormArgs form{{"token", TOKEN_},          {"phoneimei", UUID},     {"bookid", N(vBookId)},
                {"chapterid", N(vChapterId)}, {"dialogid", N(vDialogId)}, {"option", N(vOption)},
                {"roidid", N(vRoldId)},     {"skinid", N(vSkinId)},  {"garmentid", N(vClothId)},
                {"role_name", vRoleName}};
  HttpHelper::CreatePostHttpResponse(Url("/api_beginreadchapter"), form,
                                     Handler(&HttpTest2::SendPlayerProgressHandler), kWaitTime);
}

void HttpTest2::GetUserOptionCostList(int vBookId, int vChapterId) {
  FormArgs form{{"token", TOKEN_}, {"phoneimei", UUID}, {"bookid", N(vBookId)}, {"chapterid", N(vChapterId)}};
  HttpHelper::CreatePostHttpResponse(Url("/api_getuseroptioncost"), form,
                                     Handler(&HttpTest2::UserOptionCostListHandler), kWaitTime);
}

void HttpTest2::GetShopList() {
  HttpHelper::CreateGetHttpResponseJson(Url("/api_getmall"), Handler(&HttpTest2::GetShopListCallBack), kWaitTime);
}

void HttpTest2::GetRefresshToken() {
  // The settings are read at each press, unlike the host and device id, so new OAuth values apply
  // at once. The request goes to tokenEndpoint, a full address, and therefore works without
  // GameUrlHead.
  const NetSettings& s = NetSettings::Current();
  FormArgs form{{"grant_type", "authorization_code"},
                {"code", s.oauthCode},
                {"client_id", s.oauthClientId},
                {"client_secret", s.oauthClientSecret},
                {"redirect_uri", s.oauthRedirectUri}};
  HttpHelper::CreatePostHttpResponse(tokenEndpoint, form, Handler(&HttpTest2::GetRefresshTokenCallBack), kWaitTime);
}

void HttpTest2::GetUserTicket(EventHandler vCallBackHandler) {
  // The caller supplies the callback, so code other than the panel can receive the reply; Press
  // passes one made by Handler.
  HttpHelper::CreatePostHttpResponse(Url("/api_getuserticket"), {{"token", TOKEN_}, {"phoneimei", UUID}},
                                     std::move(vCallBackHandler), kWaitTime);
}

void HttpTest2::GetSocketInfo(EventHandler vCallBackHandler) {
  HttpHelper::CreatePostHttpResponse(Url("/api_getusersocker"), {{"token", TOKEN_}, {"phoneimei", UUID}},
                                     std::move(vCallBackHandler), kWaitTime);
}

void HttpTest2::LuckyDraw(EventHandler vCallBackHandler) {
  HttpHelper::CreatePostHttpResponse(Url("/api_luckydraw"), {{"token", TOKEN_}, {"phoneimei", UUID}},
                                     std::move(vCallBackHandler), kWaitTime);
}

void HttpTest2::LoginByThirdPartyCallBack(const std::string& reply) {
  LogReply("----LoginByThirdPartyCallBack---->", reply);
  // The result replaces the field whatever the reply was. The "error" text of a failed POST does
  // not convert, so it clears the envelope of an earlier good login.
  thirdPartyReturnInfo = JsonHelper::JsonToObject<HttpInfoReturn<ThirdPartyReturnInfo>>(reply);
}

void HttpTest2::GetUserInfoCallBack(const std::string& reply) {
  LogReply("----GetUserInfoCallBack---->", reply);
  // The last argument turns exceptions off, so text that is not JSON gives a discarded value
  // instead of throwing out of the callback. Valid JSON that is not an object, such as [1,2], also
  // stops at the next check.
  const nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return;
  std::string code;
  // The code may be a number or a string. dump() turns 200 into "200" but would put quotes around
  // a string, so strings are read directly. Without a code the line holds the dashes alone.
  if (auto it = j.find("code"); it != j.end()) code = it->is_string() ? it->get<std::string>() : it->dump();
  LOG::Info("------------" + code);
}

void HttpTest2::GetSelfBookInfoCallBack(const std::string& reply) {
  LogReply("----GetBookShelfInfoCallBack---->", reply);
  selfBookInfo = JsonHelper::JsonToObject<HttpInfoReturn<SelfBookInfo<SelfBookShelfItemInfo>>>(reply);
}

void HttpTest2::GetBookShelfCallBack(const std::string& reply) {
  LogReply("----GetBookCallBack---->", reply);
  bookShelfInfo = JsonHelper::JsonToObject<HttpInfoReturn<BookList<BookShelfItemInfo>>>(reply);
}

void HttpTest2::GetBookChapterInfoCallBack(const std::string& reply) {
  LogReply("----GetBookChapterInfoCallBack---->", reply);
}

void HttpTest2::GetAppointBookInfoCallBack(const std::string& reply) {
  LogReply("----GetAppointBookInfoCallBack---->", reply);
  bookDetailInfo = JsonHelper::JsonToObject<HttpInfoReturn<BookDetailInfo>>(reply);
}

void HttpTest2::GetFreeKeyCallBack(const std::string& reply) {
  LogReply("----GetFreeKeyCallBack---->", reply);
  freeKeyInfo = JsonHelper::JsonToObject<HttpInfoWithoutData>(reply);
}

void HttpTest2::GetDayLoginCallBack(const std::string& reply) {
  LogReply("----GetDayLoginCallBack---->", reply);
  dayLoginInfo = JsonHelper::JsonToObject<HttpInfoWithoutData>(reply);
}

void HttpTest2::SendPlayerProgressHandler(const std::string& reply) { LogReply("----GetDayLoginCallBack---->", reply); }

void HttpTest2::UserOptionCostListHandler(const std::string& reply) {
  LogReply("----StartReadChapterCallBack---->", reply);
  const auto header = JsonHelper::JsonToJObject(reply);
  // Only the header is looked at first, so a failed or refused request leaves the last good list
  // in UserDataManager. The full conversion below parses the same text again into its typed
  // envelope.
  if (!header || header->code != 200) return;
  UserDataManager::Instance()->bookChapterOptionCostList =
      JsonHelper::JsonToObject<HttpInfoReturn<BookOptionCostCont<BookOptionCostItemInfo>>>(reply);
}

void HttpTest2::GetShopListCallBack(const std::string& reply) {
  LogReply("----GetShopListCallBack---->", reply);
  const auto header = JsonHelper::JsonToJObject(reply);
  // The code inside the body decides, not the HTTP status: a body with code 500 keeps the shop
  // list stored earlier.
  if (!header || header->code != 200) return;
  UserDataManager::Instance()->shopList = JsonHelper::JsonToObject<HttpInfoReturn<ShopListCont>>(reply);
}

// The tokens in this reply are not kept anywhere by the panel; only the masked text goes to the
// log.
void HttpTest2::GetRefresshTokenCallBack(const std::string& reply) { LogReply("----GetRefresshTokenCallBack---->", reply); }

void HttpTest2::GetUserTicketCallBack(const std::string& reply) { LogReply("----GetUserTicket---->", reply); }

void HttpTest2::LuckyDrawCallBack(const std::string& reply) { LogReply("----LuckyDraw---->", reply); }

}  // namespace net
