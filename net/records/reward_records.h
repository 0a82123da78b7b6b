/*
 * Declares plain structs and, right after each, a macro that generates its reader. The macro turns
 * each listed member name into the JSON key to look up, so the C++ spelling is the wire spelling,
 * letter case included. A member left out of the macro's list still compiles but keeps its initial
 * value whatever the reply holds. Lists of records hold nullable entries, so a null entry keeps
 * its place in the list; the two templates take the type of their nested record from the caller.
 */
#pragma once
// Reply records of the story service: rewards, tickets, tasks and membership. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

// The key here is "bKey", as in FreeKeyInfo, while the other records in this header use "bkey".
// Lookup is case-sensitive, so bringing the spellings into line would leave the field at 0.
struct DayLoginInfo {
  std::int32_t bKey = 0;
  std::int32_t diamond = 0;
  std::int32_t rewardType = 0;
  std::int32_t rewardAmount = 0;
};
REDBLUE_REPLY_RECORD(DayLoginInfo, bKey, diamond, rewardType, rewardAmount)

struct FreeKeyInfo {
  std::int32_t bKey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(FreeKeyInfo, bKey, diamond)

struct FreeKeyApply {
  // As a Text this also accepts a JSON number and keeps its digits as text; without the member, or
  // with null, it has no value.
  Text end_time;
};
REDBLUE_REPLY_RECORD(FreeKeyApply, end_time)

struct GetAdsRewardResultInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(GetAdsRewardResultInfo, bkey, diamond)

struct ShareAwardInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
  std::int32_t ticket = 0;
};
REDBLUE_REPLY_RECORD(ShareAwardInfo, bkey, diamond, ticket)

struct LuckyDrawInfo {
  std::int32_t option = 0;
  std::int32_t price_type = 0;
  std::int32_t price_count = 0;
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
  std::int32_t ticket = 0;
};
REDBLUE_REPLY_RECORD(LuckyDrawInfo, option, price_type, price_count, bkey, diamond, ticket)

struct GetUserTickInfo {
  std::int32_t isfreeticket = 0;
  std::int32_t user_ticket = 0;
};
REDBLUE_REPLY_RECORD(GetUserTickInfo, isfreeticket, user_ticket)

template <class T>
struct TicketCont {
  // Three states stay apart: no list (absent or null), an empty list, and a list with empty
  // entries where the reply had null. T needs a ReadValue of its own, which a record macro
  // supplies.
  List<Ref<T>> ticketarr;
};
REDBLUE_REPLY_RECORD_T(TicketCont, ticketarr)

struct TicketItemInfo {
  std::int32_t pid = 0;
  Text pname;
  std::int32_t price_type = 0;
  std::int32_t price_count = 0;
};
REDBLUE_REPLY_RECORD(TicketItemInfo, pid, pname, price_type, price_count)

struct HiddenEggInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(HiddenEggInfo, bkey, diamond)

struct NewUserEggInfo {
  std::int32_t diamond = 0;
  std::int32_t bkey = 0;
  std::int32_t add = 0;
  std::int32_t is_end = 0;
};
REDBLUE_REPLY_RECORD(NewUserEggInfo, diamond, bkey, add, is_end)

struct NewUserEggState {
  std::int32_t is_end = 0;
};
REDBLUE_REPLY_RECORD(NewUserEggState, is_end)

struct OldUserRewardInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(OldUserRewardInfo, bkey, diamond)

struct Achieveallmsgprice {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
  std::int32_t ticket = 0;
};
REDBLUE_REPLY_RECORD(Achieveallmsgprice, bkey, diamond, ticket)

struct Achievetaskprice {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
  std::int32_t ticket = 0;
};
REDBLUE_REPLY_RECORD(Achievetaskprice, bkey, diamond, ticket)

struct taskarr {
  // Describes one entry, although it bears the name of the list member that carries such entries
  // in Getusertask.
  std::int32_t id = 0;
  Text task_name;
  std::int32_t bkey_qty = 0;
  std::int32_t diamond_qty = 0;
  std::int32_t star_qty = 0;
  Text remark;
  std::int32_t gold = 0;
  std::int32_t finished_times = 0;
  std::int32_t task_status = 0;
};
REDBLUE_REPLY_RECORD(taskarr, id, task_name, bkey_qty, diamond_qty, star_qty, remark, gold, finished_times,
    task_status)

struct Getusertask {
  std::int32_t box_status = 0;
  // The type is written with ::net:: because the member has the same name; inside the struct the
  // plain name would come to mean the member.
  List<Ref<::net::taskarr>> taskarr;
  Text userstar;
  // Plain numbers here, whereas boxarr in Getboxlist is a list of records. The entries are not
  // nullable, so a null inside the list is an error, for example "boxarr[0]: expected a whole
  // number, found null".
  List<std::int32_t> boxarr;
  List<std::int32_t> open_boxarr;
};
REDBLUE_REPLY_RECORD(Getusertask, box_status, taskarr, userstar, boxarr, open_boxarr)

struct boxarr {
  std::int32_t box_id = 0;
  std::int32_t star_count = 0;
  std::int32_t bkey_qty = 0;
  std::int32_t diamond_qty = 0;
};
REDBLUE_REPLY_RECORD(boxarr, box_id, star_count, bkey_qty, diamond_qty)

struct Getboxlist {
  // Qualified for the same reason as taskarr in Getusertask: member and entry type share a name.
  List<Ref<::net::boxarr>> boxarr;
};
REDBLUE_REPLY_RECORD(Getboxlist, boxarr)

template <class T>
struct Getvipcard {
  std::int32_t is_buy = 0;
  std::int32_t day = 0;
  std::int32_t is_receive = 0;
  // The nested type is the template argument and not tied to the vipinfo struct declared below; an
  // absent or null member leaves the Ref empty.
  Ref<T> vipinfo;
};
REDBLUE_REPLY_RECORD_T(Getvipcard, is_buy, day, is_receive, vipinfo)

struct vipinfo {
  std::int32_t get_bkey_qty = 0;
  std::int32_t get_diamond_qty = 0;
  std::int32_t day_bkey_qty = 0;
  std::int32_t day_diamond_qty = 0;
  std::int32_t mallid = 0;
  Text account;
  Text original_account;
  std::int32_t add_rate = 0;
  std::int32_t day = 0;
};
REDBLUE_REPLY_RECORD(vipinfo, get_bkey_qty, get_diamond_qty, day_bkey_qty, day_diamond_qty, mallid, account,
    original_account, add_rate, day)

struct Getvipcardreceive {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(Getvipcardreceive, bkey, diamond)

}  // namespace net
