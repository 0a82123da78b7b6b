// Reply texts from outside through the envelopes and records of the story service, the
// older protocol's hand-over of a game server, and the log masking of URLs and bodies.
// A read yields a value or nothing (never an exception); a game server taken from a reply
// is always a well-formed web address; encoded texts hold only their allowed characters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/json_helper.h"
#include "engine/log/log_store.h"
#include "net/http/form_encoder.h"
#include "net/http/log_mask.h"
#include "net/http/web_address.h"
#include "net/records/account_records.h"
#include "net/records/book_records.h"
#include "net/records/comment_records.h"
#include "net/records/login_records.h"
#include "net/records/old_protocol_records.h"
#include "net/records/pet_records.h"
#include "net/records/reply_envelopes.h"
#include "net/records/reward_records.h"
#include "net/records/shop_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::LogStore::Instance().SetEchoToStderr(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  (void)JsonHelper::JsonToObject<net::HttpInfoReturn<net::UserInfoCont<net::UserInfo>>>(text);
  (void)JsonHelper::JsonToObject<net::HttpInfoReturn<net::ThirdPartyReturnInfo>>(text);
  (void)JsonHelper::JsonToObject<net::HttpInfoReturn<net::ShopListCont>>(text);
  (void)JsonHelper::JsonToObject<net::HttpInfoReturn<net::BookDetailInfo>>(text);
  (void)JsonHelper::JsonToObject<net::HttpInfoReturn<net::BookList<net::BookShelfItemInfo>>>(text);
  (void)JsonHelper::JsonToObject<net::HttpInfoReturn<net::Getcomment>>(text);
  (void)JsonHelper::JsonToObject<net::HttpInfoReturn<net::Getusertask>>(text);
  (void)JsonHelper::JsonToObject<net::HttpInfoReturn<net::SceneInfo>>(text);
  (void)JsonHelper::JsonToObject<net::HttpInfoWithoutMsg<net::IpAdressInfo>>(text);
  (void)JsonHelper::JsonToObject<net::HttpInfoWithoutData>(text);
  (void)JsonHelper::JsonToObject<net::ResInfoReturn<net::BookInfo>>(text);
  (void)JsonHelper::JsonToObject<net::ResInfoReturn<net::SignInMsg>>(text);

  if (auto account = JsonHelper::JsonToObject<net::ResInfoReturn<net::AccountLoginInfo>>(text)) {
    if (account->Msg && account->Msg->IP) {
      if (auto head = net::GameServerHead(*account->Msg->IP, account->Msg->Port)) {
        if (!net::IsWebAddress("http://" + *head + "/logic")) __builtin_trap();
      }
    }
  }

  for (unsigned char c : net::FormUrlEncode(text)) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
                    c == '-' || c == '.' || c == '_' || c == '+' || c == '%';
    if (!ok) __builtin_trap();
  }
  if (net::EscapeQueryValue(text).find_first_of("&= +?#") != std::string::npos) __builtin_trap();
  (void)net::MaskUrl(text);
  (void)net::MaskBody(text);
  (void)net::IsWebAddress(text);
  engine::LogStore::Instance().ClearRecent();
  return 0;
}
