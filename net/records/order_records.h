/*
 * Holds purchase replies: the order form, purchase results, packages, mall ids and gift bags. The
 * deepest path goes from GetBookGiftBag to a list of giftlist, where each entry has its own list
 * of booklist. These members have the names of the types they hold, so the types are written with
 * ::net:: to keep type and member apart.
 */
#pragma once
// Reply records of the story service: orders, packages and gift bags. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct OrderFormInfo {
  std::int32_t paytype = 0;
  Text account;
  std::int32_t paycount = 0;
  Text payment_name;
  Text recharge_no;
  Text notify_url;
  Text sign;
};
REDBLUE_REPLY_RECORD(OrderFormInfo, paytype, account, paycount, payment_name, recharge_no, notify_url, sign)

struct OrderFormSubmitResultInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
  std::int32_t ticket = 0;
  Text google_orderid;
};
REDBLUE_REPLY_RECORD(OrderFormSubmitResultInfo, bkey, diamond, ticket, google_orderid)

struct HwBuyResultInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(HwBuyResultInfo, bkey, diamond)

struct package {
  std::int32_t id = 0;
  // Both prices are Text while the quantities are integers. Convert them before comparing, since
  // character order puts "9.99" after "10.99".
  Text price;
  Text old_price;
  std::int32_t bkey_qty = 0;
  std::int32_t diamond_qty = 0;
  std::int32_t tickey_qty = 0;
  std::int32_t pricetype = 0;
  Text productName;
  Text GamePriceName;
  Text DiscountName;
  std::int32_t IconID = 0;
  Text activity_start;
  Text activity_end;
};
REDBLUE_REPLY_RECORD(package, id, price, old_price, bkey_qty, diamond_qty, tickey_qty, pricetype, productName,
    GamePriceName, DiscountName, IconID, activity_start, activity_end)

struct Getuserpackage {
  List<Ref<::net::package>> package;
};
REDBLUE_REPLY_RECORD(Getuserpackage, package)

struct Getuserpaymallid {
  List<std::int32_t> mallarr;
};
REDBLUE_REPLY_RECORD(Getuserpaymallid, mallarr)

struct booklist {
  std::int32_t id = 0;
  Text bookname;
};
REDBLUE_REPLY_RECORD(booklist, id, bookname)

struct giftlist {
  std::int32_t giftid = 0;
  Text title;
  Text thumb;
  Text content;
  std::int32_t original_bkey = 0;
  std::int32_t original_diamond = 0;
  std::int32_t bkey_qty = 0;
  std::int32_t diamond_qty = 0;
  std::int32_t creamsort = 0;
  std::int32_t begintime = 0;
  // An integer here, but Text in BookDetailItemInfo and RecommandbookInfo.
  std::int32_t endtime = 0;
  // Entries are records with an id and a name, whereas UserInfo::booklist holds bare integers.
  // This list can be null even when the gift that contains it is set.
  List<Ref<::net::booklist>> booklist;
};
REDBLUE_REPLY_RECORD(giftlist, giftid, title, thumb, content, original_bkey, original_diamond, bkey_qty,
    diamond_qty, creamsort, begintime, endtime, booklist)

struct GetBookGiftBag {
  std::int32_t count = 0;
  std::int32_t pages_total = 0;
  List<Ref<::net::giftlist>> giftlist;
};
REDBLUE_REPLY_RECORD(GetBookGiftBag, count, pages_total, giftlist)

}  // namespace net
