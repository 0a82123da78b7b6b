#pragma once
// HttpTest: a developer panel for the story service's older protocol: log in at the
// account server, which names a game server; sign in there for a link; then call named
// functions as "/logic?func=" GETs carrying the link. A scene component with nine
// immediate-mode buttons; nothing in the game creates it.
//
// The account server (host and port, or a full http/https address) and the test account
// name are deployment settings. The game server a reply names is taken only when it is a
// plain host and a port in range, so a reply cannot send the panel's requests elsewhere.
// The account token and the MD5 text never reach the log.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/timer/update_manager.h"
#include "engine/gui/gui_behaviour.h"
#include "net/records/old_protocol_records.h"
#include "net/records/reply_envelopes.h"

namespace net {

class HttpTest : public engine::GuiBehaviour {
 public:
  static constexpr const char* kChannel = "Brimlet";
  static constexpr int kWaitTime = 10000;
  static constexpr int kButtonCount = 9;
  static constexpr const char* kLabels[kButtonCount] = {"SignIn",    "GetBook",   "GetChapters", "GetDialog",   "BuyChapter",
                                                        "BuyDialog", "AddKey",    "DoPing",      "AccountLogin"};

  HttpTest();

  void OnGUI() override;
  // Runs the action of the n-th button (0..8), as a press of it does.
  void Press(int n);

  std::optional<ResInfoReturn<SignInMsg>> signInfo;
  std::optional<ResInfoReturn<BookInfo>> bookInfo;
  std::optional<ResInfoReturn<ChapterInfo>> chapterInfo;
  std::optional<ResInfoReturn<DialogInfo>> dialogInfo;
  std::optional<ResInfoReturn<BuyChapterInfo>> buyChapterInfo;
  std::optional<ResInfoReturn<BuyDialogInfo>> buyDialogInfo;
  std::optional<ResInfoReturn<AddKeyInfo>> addKeyInfo;
  std::optional<ResInfoReturn<AccountLoginInfo>> accountLoginInfo;
  std::string GameIP;
  std::int32_t GamePort = 0;
  std::int64_t Due = 0;
  std::int32_t Snode = 0;
  std::int64_t UserId = 0;
  std::string Token;
  std::string GameUrlHead;

  void AccountLogin(const std::string& vAccountName, const std::string& vChannel, const std::string& vPlatform);
  void SignIn(const std::string& vChannel);
  void GetBook();
  void GetChapters(int vBookId);
  void GetDialog(int vBookId, int vChapterId);
  void BuyChapter(int vBookId, int vChapterId);
  void BuyDialog(int vBookId, int vChapterId, int vDialog, int vIndex);
  void AddKey();
  void DoPing();

  void AccLoginCallBack(const std::string& reply);
  void SignInCallback(const std::string& reply);
  void GetBookCallBack(const std::string& reply);
  void GetChapterCallBack(const std::string& reply);
  void GetDialogCallBack(const std::string& reply);
  void BuyChapterCallBack(const std::string& reply);
  void BuyDialogCallBack(const std::string& reply);
  void AddKeyCallBack(const std::string& reply);

  // MD5 of the UTF-8 bytes, 32 lower-case hexadecimal digits.
  static std::string Md5Text(const std::string& text);

 private:
  EventHandler Handler(void (HttpTest::*method)(const std::string&));
  // The link of the last sign-in; nothing before one (the link requests then send nothing).
  std::optional<std::string> Link() const;
  void LinkRequest(const std::string& query, void (HttpTest::*method)(const std::string&));
  std::string GameUrl(const std::string& query) const;
  std::shared_ptr<HttpTest*> self_;
};

}  // namespace net
