/*
 * Drives the older protocol by hand from a column of debug buttons. The order of use matters: an
 * account login yields the game server's address, user id and token, the sign-in there yields a
 * link, and the book, purchase, key and ping requests need that link. Apart from the ping, each
 * request names a member callback that logs the reply and parses it into a field of the panel,
 * where the next step finds it. Values placed in an address go through EscapeQueryValue first.
 */
#include "net/debug/http_test.h"

#include <cctype>
#include <span>

#include "core/file/file_manager.h"
#include "core/json/json_helper.h"
#include "engine/gui/gui.h"
#include "engine/log/log_store.h"
#include "net/api/net_settings.h"
#include "net/debug/panel_log.h"
#include "net/http/form_encoder.h"
#include "net/http/http_helper.h"
#include "net/http/web_address.h"

namespace net {

namespace {
std::string Q(const std::string& v) { return EscapeQueryValue(v); }
template <class T>
std::string N(T v) {
  return std::to_string(v);
}
}  // namespace

// The shared cell holds only the panel's address and dies with the panel, which is how a late
// reply learns that the panel is gone.
HttpTest::HttpTest() : self_(std::make_shared<HttpTest*>(this)) {}

void HttpTest::OnGUI() {
  for (int n = 0; n < kButtonCount; ++n)
    if (engine::Gui::Button(engine::RectF{0, 100.0f * n, 100, 100}, kLabels[n])) Press(n);
}

void HttpTest::Press(int n) {
  switch (n) {
    case 0: SignIn(kChannel); break;
    case 1: GetBook(); break;
    case 2: GetChapters(1); break;
    case 3: GetDialog(1, 1); break;
    case 4: BuyChapter(1, 1); break;
    case 5: BuyDialog(1, 1, 1, 1); break;
    case 6: AddKey(); break;
    case 7: DoPing(); break;
    case 8: AccountLogin(NetSettings::Current().testAccountName, kChannel, kChannel); break;
    default: break;
  }
}

EventHandler HttpTest::Handler(void (HttpTest::*method)(const std::string&)) {
  std::weak_ptr<HttpTest*> weak = self_;
  return EventHandler([weak, method](const std::any& sender) {
    // lock() fails once the panel is destroyed, and the reply is dropped. It keeps the address
    // cell alive, not the panel, so the panel must not be destroyed on another thread while a
    // callback runs.
    if (auto self = weak.lock()) ((**self).*method)(ReplyText(sender));
  });
}

std::string HttpTest::Md5Text(const std::string& text) {
  std::string hex = CFileManager::GetMd5(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return hex;
}

std::string HttpTest::GameUrl(const std::string& query) const {
  // Before an account login there is no game server to go to.
  return PanelBaseUrl(GameUrlHead, "game server (log in at the account server first)") + query;
}

std::optional<std::string> HttpTest::Link() const {
  if (!signInfo || !signInfo->Msg) return std::nullopt;
  // A sign-in reply without a link gives an empty text, not null, so requests still go out with an
  // empty link=; null means there is no usable sign-in reply yet.
  return signInfo->Msg->Link.value_or("");
}

void HttpTest::LinkRequest(const std::string& query, void (HttpTest::*method)(const std::string&)) {
  const auto link = Link();
  if (!link) {
    LOG::Warn("no link yet: sign in first");
    return;
  }
  // The query must already contain its ?, as the link is appended with &: GetChapters(1) asks for
  // /logic?func=GetChapters&bookcid=1&link= and the encoded link. A null method gives an empty
  // handler, which the ping uses.
  HttpHelper::CreateGetHttpResponseJson(GameUrl(query + "&link=" + Q(*link)),
                                        method ? Handler(method) : EventHandler(), kWaitTime);
}

void HttpTest::AccountLogin(const std::string& vAccountName, const std::string& vChannel, const std::string& vPlatform) {
  // The three texts are joined with no separator, name first, so both their order and their exact
  // spelling decide the token.
  const std::string md5 = Md5Text(vAccountName + vChannel + vPlatform);
  // Registered before the request, because the token is part of the address and would show if that
  // were logged.
  engine::LogStore::Instance().AddSecret(md5);
  HttpHelper::CreateGetHttpResponseJson(PanelBaseUrl(NetSettings::Current().accountServer, "account server") + "/account?account=" +
                                            Q(vAccountName) + "&token=" + Q(md5) + "&channel=" + Q(vChannel) +
                                            "&platform=" + Q(vPlatform),
                                        Handler(&HttpTest::AccLoginCallBack), kWaitTime);
}

void HttpTest::SignIn(const std::string& vChannel) {
  AccountValue value;
  value.account = UserId;
  value.channel = vChannel;
  value.due = Due;
  value.token = Token;
  value.snode = Snode;
  // Sign-in goes out without LinkRequest, since the link is what it fetches. channel and token can
  // be dereferenced because both were set just above.
  HttpHelper::CreateGetHttpResponseJson(
      GameUrl("/logic?func=SigninPlayer&account=" + Q(N(value.account)) + "&channel=" + Q(*value.channel) +
              "&due=" + Q(N(value.due)) + "&token=" + Q(*value.token) + "&snode=" + Q(N(value.snode))),
      Handler(&HttpTest::SignInCallback), kWaitTime);
}

void HttpTest::GetBook() { LinkRequest("/logic?func=GetBooks", &HttpTest::GetBookCallBack); }
void HttpTest::GetChapters(int vBookId) {
  LinkRequest("/logic?func=GetChapters&bookcid=" + Q(N(vBookId)), &HttpTest::GetChapterCallBack);
}
void HttpTest::GetDialog(int vBookId, int vChapterId) {
  LinkRequest("/logic?func=GetDialogs&bookcid=" + Q(N(vBookId)) + "&chaptercid=" + Q(N(vChapterId)),
              &HttpTest::GetDialogCallBack);
}
void HttpTest::BuyChapter(int vBookId, int vChapterId) {
  LinkRequest("/logic?func=BuyChapter&bookcid=" + Q(N(vBookId)) + "&chaptercid=" + Q(N(vChapterId)),
              &HttpTest::BuyChapterCallBack);
}
void HttpTest::BuyDialog(int vBookId, int vChapterId, int vDialog, int vIndex) {
  LinkRequest("/logic?func=BuyDialog&bookcid=" + Q(N(vBookId)) + "&chaptercid=" + Q(N(vChapterId)) +
                  "&dialogcid=" + Q(N(vDialog)) + "&index=" + Q(N(vIndex)),
              &HttpTest::BuyDialogCallBack);
}
void HttpTest::AddKey() { LinkRequest("/logic?func=AddKey", &HttpTest::AddKeyCallBack); }
void HttpTest::DoPing() { LinkRequest("/logic?func=PlayerPing", nullptr); }

void HttpTest::AccLoginCallBack(const std::string& reply) {
  LogReply("----GetChapterCallBack---->", reply);
  accountLoginInfo = JsonHelper::JsonToObject<ResInfoReturn<AccountLoginInfo>>(reply);
  if (!accountLoginInfo || !accountLoginInfo->Msg) return;
  const AccountLoginInfo& msg = *accountLoginInfo->Msg;
  // Checked before anything is copied: on this failure, or when Msg is missing, the earlier
  // address, ids and token stay, though accountLoginInfo already holds the new result.
  const auto head = GameServerHead(msg.IP.value_or(""), msg.Port);
  if (!head) {
    LOG::Error("the account server named no usable game server: " + MaskBody(reply));
    return;
  }
  GameIP = msg.IP.value_or("");
  GamePort = msg.Port;
  Due = msg.Due;
  Snode = msg.Snode;
  UserId = msg.UserId;
  Token = msg.Token.value_or("");
  // Done before SignIn can put the token into an address.
  engine::LogStore::Instance().AddSecret(Token);
  GameUrlHead = *head;
  LOG::Info("key:" + N(UserId) + " AddKeyTime:***" + " ip:" + GameIP + " port:" + N(GamePort));
}

void HttpTest::SignInCallback(const std::string& reply) {
  LogReply("----RegisterCallback---->", reply);
  // A reply that does not parse clears signInfo, and with it the link, so link requests are
  // refused until a later sign-in reply carries a Msg.
  signInfo = JsonHelper::JsonToObject<ResInfoReturn<SignInMsg>>(reply);
  if (!signInfo) return;
  LOG::Info("info---->" + N(signInfo->ErrorCode));
}

void HttpTest::GetBookCallBack(const std::string& reply) {
  LogReply("----GetBookCallBack---->", reply);
  bookInfo = JsonHelper::JsonToObject<ResInfoReturn<BookInfo>>(reply);
  if (!bookInfo || !bookInfo->Msg || !bookInfo->Msg->Ids) return;
  LOG::Info("bookIds:" + N(bookInfo->Msg->Ids->size()));
}

void HttpTest::GetChapterCallBack(const std::string& reply) {
  LogReply("----GetChapterCallBack---->", reply);
  chapterInfo = JsonHelper::JsonToObject<ResInfoReturn<ChapterInfo>>(reply);
  if (!chapterInfo || !chapterInfo->Msg) return;
  // Only whether the list is present is logged, not its ids.
  LOG::Info(std::string("bookIds:") + (chapterInfo->Msg->Ids ? "True" : "False") +
            " chapterId:" + N(chapterInfo->Msg->ChapterId));
}

void HttpTest::GetDialogCallBack(const std::string& reply) {
  LogReply("----GetChapterCallBack---->", reply);
  dialogInfo = JsonHelper::JsonToObject<ResInfoReturn<DialogInfo>>(reply);
  if (!dialogInfo || !dialogInfo->Msg) return;
  LOG::Info(std::string("bookIds:") + (dialogInfo->Msg->Dialogs ? "True" : "False"));
}

void HttpTest::BuyChapterCallBack(const std::string& reply) {
  LogReply("----GetChapterCallBack---->", reply);
  buyChapterInfo = JsonHelper::JsonToObject<ResInfoReturn<BuyChapterInfo>>(reply);
  if (!buyChapterInfo || !buyChapterInfo->Msg) return;
  // Key is an optional text in this record, while AddKeyInfo has a number there.
  LOG::Info("key:" + buyChapterInfo->Msg->Key.value_or("") + " AddKeyTime:" + N(buyChapterInfo->Msg->AddKeyTime));
}

void HttpTest::BuyDialogCallBack(const std::string& reply) {
  LogReply("----GetChapterCallBack---->", reply);
  buyDialogInfo = JsonHelper::JsonToObject<ResInfoReturn<BuyDialogInfo>>(reply);
  if (!buyDialogInfo || !buyDialogInfo->Msg) return;
  LOG::Info("diamond:" + N(buyDialogInfo->Msg->Diamond));
}

void HttpTest::AddKeyCallBack(const std::string& reply) {
  LogReply("----GetChapterCallBack---->", reply);
  addKeyInfo = JsonHelper::JsonToObject<ResInfoReturn<AddKeyInfo>>(reply);
  if (!addKeyInfo || !addKeyInfo->Msg) return;
  LOG::Info("key:" + N(addKeyInfo->Msg->Key) + " AddKeyTime:" + N(addKeyInfo->Msg->AddKeyTime));
}

}  // namespace net
