#pragma once
// HttpTest2: a developer panel for trying the story service's API by hand. A scene
// component that draws sixteen immediate-mode buttons; each sends one request and writes
// the reply to the log, and some replies are kept as envelopes. Nothing in the game
// creates it: it works when a scene holds it.
//
// It carries its own server host and device id (the deployment settings panelHost and
// panelDeviceId); the OAuth values of the token exchange are deployment settings too.
// Credential values never reach the log: replies are masked by key, and every token the
// panel sends is registered with the log store.

#include <memory>
#include <optional>
#include <string>

#include "core/timer/update_manager.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_behaviour.h"
#include "net/records/book_records.h"
#include "net/records/login_records.h"
#include "net/records/reply_envelopes.h"

namespace net {

class HttpTest2 : public engine::GuiBehaviour {
 public:
  // Fixed test values of the "SignIn" and "SendPlayerProgress" buttons.
  static constexpr const char* kTestEmail = "tester@example.com";
  static constexpr const char* kTestUserName = "tester";
  static constexpr const char* kTestFaceUrl = "https://example.com/tester.png";
  static constexpr const char* kTestGoogleId = "100000000000000000001";
  static constexpr const char* kTestRoleName = "tester";
  static constexpr int kWaitTime = 10000;
  static constexpr int kButtonCount = 16;
  static constexpr const char* kLabels[kButtonCount] = {
      "SignIn",     "GetUserInfo",        "GetSelfBookInfo",       "GetBookShelf", "BuyChapter",       "LoginByThirdParty",
      "GetAppointBookInfo", "GetFreeKey", "GetDayLogin",           "SendPlayerProgress", "GetUserOptionCostList",
      "GetShopList", "GetRefresshToken",  "GetUserTickInfo",       "LuckyDraw",    "SocketInfo"};

  HttpTest2();

  // Builds the button style from BtnTextureBg.
  void Awake() override;
  void OnGUI() override;
  // Runs the action of the n-th button (0..15), as a press of it does.
  void Press(int n);

  std::shared_ptr<engine::Texture> BtnTextureBg;
  std::optional<HttpInfoReturn<BookList<BookShelfItemInfo>>> bookShelfInfo;
  std::optional<HttpInfoReturn<BookDetailInfo>> bookDetailInfo;
  std::optional<HttpInfoReturn<BookChapterCont<BookChapterInfo>>> bookChapterInfo;  // never filled
  std::optional<HttpInfoReturn<SelfBookInfo<SelfBookShelfItemInfo>>> selfBookInfo;
  std::optional<HttpInfoReturn<ThirdPartyReturnInfo>> thirdPartyReturnInfo;
  std::optional<HttpInfoReturn<UserInfoCont<UserInfo>>> userInfo;  // never filled
  std::optional<HttpInfoWithoutData> freeKeyInfo;
  std::optional<HttpInfoWithoutData> dayLoginInfo;
  std::string UUID;
  const std::string& TOKEN() const { return TOKEN_; }
  void SetTOKEN(std::string token);
  std::string GameUrlHead;
  // Google's token service; tests point it at a loopback server.
  std::string tokenEndpoint = "https://oauth2.googleapis.com/token";
  engine::GuiStyle style;

  void LoginByThirdParty(int vType, const std::string& vEmail, const std::string& vName, const std::string& vFaceUrl,
                         const std::string& vId, const std::string& vToken, const std::string& vChannel,
                         const std::string& vUuid);
  void GetUserInfo(const std::string& vUUID, const std::string& vToken);
  void GetSelfBookInfo(const std::string& vUUID, const std::string& vToken);
  void GetBookShelf();
  void BuyChapter(int vBookId, int vChapterId);
  void GetAppointBookInfo(int vBookId);
  void GetFreeKey(const std::string& vUUID, const std::string& vToken);
  void GetDayLogin(const std::string& vUUID, const std::string& vToken);
  void SendPlayerProgress(int vBookId, int vChapterId, int vDialogId, int vOption, int vRoldId, int vSkinId,
                          int vClothId, const std::string& vRoleName);
  void GetUserOptionCostList(int vBookId, int vChapterId);
  void GetShopList();
  void GetRefresshToken();
  void GetUserTicket(EventHandler vCallBackHandler);
  void GetSocketInfo(EventHandler vCallBackHandler);
  void LuckyDraw(EventHandler vCallBackHandler);

  // Reply handlers; each gets the reply text ("error" for a failed POST).
  void LoginByThirdPartyCallBack(const std::string& reply);
  void GetUserInfoCallBack(const std::string& reply);
  void GetSelfBookInfoCallBack(const std::string& reply);
  void GetBookShelfCallBack(const std::string& reply);
  void GetBookChapterInfoCallBack(const std::string& reply);
  void GetAppointBookInfoCallBack(const std::string& reply);
  void GetFreeKeyCallBack(const std::string& reply);
  void GetDayLoginCallBack(const std::string& reply);
  void SendPlayerProgressHandler(const std::string& reply);
  void UserOptionCostListHandler(const std::string& reply);
  void GetShopListCallBack(const std::string& reply);
  void GetRefresshTokenCallBack(const std::string& reply);
  void GetUserTicketCallBack(const std::string& reply);
  void LuckyDrawCallBack(const std::string& reply);

  // A handler of this panel as the request layer takes it; a reply that arrives after the
  // panel is gone is dropped.
  EventHandler Handler(void (HttpTest2::*method)(const std::string&));

 private:
  std::string Url(const std::string& pathAndQuery) const;
  std::string TOKEN_;
  std::shared_ptr<HttpTest2*> self_;
};

}  // namespace net
