#pragma once
// Reply records of the story service: the shop. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct ShopItemInfo {
  std::int32_t id = 0;
  Text price;
  std::int32_t count = 0;
  std::int32_t pricetype = 0;
  Text productName;
  Text GamePriceName;
  Text DiscountName;
  std::int32_t IconID = 0;
};
REDBLUE_REPLY_RECORD(ShopItemInfo, id, price, count, pricetype, productName, GamePriceName, DiscountName, IconID)

struct PackageItemInfo {
  std::int32_t id = 0;
  Text price;
  std::int32_t bkey_qty = 0;
  std::int32_t diamond_qty = 0;
  std::int32_t ticket_qty = 0;
  std::int32_t pricetype = 0;
  Text productName;
  Text GamePriceName;
  Text DiscountName;
  std::int32_t IconID = 0;
};
REDBLUE_REPLY_RECORD(PackageItemInfo, id, price, bkey_qty, diamond_qty, ticket_qty, pricetype, productName, GamePriceName, DiscountName, IconID)

struct ShopListCont {
  List<Ref<::net::ShopItemInfo>> bkeyarr;
  List<Ref<::net::ShopItemInfo>> diamondarr;
  List<Ref<::net::ShopItemInfo>> ticketarr;
  List<Ref<::net::PackageItemInfo>> packagearr;
};
REDBLUE_REPLY_RECORD(ShopListCont, bkeyarr, diamondarr, ticketarr, packagearr)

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
