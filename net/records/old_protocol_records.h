#pragma once
// Reply records of the story service: the older "/logic?func=" protocol and its account server. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct AccountLoginInfo {
  std::int64_t UserId = 0;
  Text Token;
  std::int64_t Due = 0;
  Text IP;
  std::int32_t Port = 0;
  std::int32_t Snode = 0;
};
REDBLUE_REPLY_RECORD(AccountLoginInfo, UserId, Token, Due, IP, Port, Snode)

struct AccountValue {
  std::int64_t account = 0;
  Text channel;
  std::int64_t due = 0;
  Text token;
  std::int32_t snode = 0;
};
REDBLUE_REPLY_RECORD(AccountValue, account, channel, due, token, snode)

struct SignInMsg {
  std::int32_t Id = 0;
  Text Name;
  std::int32_t Diamond = 0;
  std::int32_t Key = 0;
  std::int32_t AddKeyTime = 0;
  Text Link;
};
REDBLUE_REPLY_RECORD(SignInMsg, Id, Name, Diamond, Key, AddKeyTime, Link)

struct BookInfo {
  List<std::int32_t> Ids;
};
REDBLUE_REPLY_RECORD(BookInfo, Ids)

struct ChapterInfo {
  List<std::int32_t> Ids;
  std::int32_t ChapterId = 0;
};
REDBLUE_REPLY_RECORD(ChapterInfo, Ids, ChapterId)

struct DialogInfo {
  List<std::int32_t> Dialogs;
};
REDBLUE_REPLY_RECORD(DialogInfo, Dialogs)

struct BuyChapterInfo {
  Text Key;
  std::int32_t AddKeyTime = 0;
};
REDBLUE_REPLY_RECORD(BuyChapterInfo, Key, AddKeyTime)

struct BuyDialogInfo {
  std::int32_t Diamond = 0;
};
REDBLUE_REPLY_RECORD(BuyDialogInfo, Diamond)

struct AddKeyInfo {
  std::int32_t Key = 0;
  std::int32_t AddKeyTime = 0;
};
REDBLUE_REPLY_RECORD(AddKeyInfo, Key, AddKeyTime)

}  // namespace net
