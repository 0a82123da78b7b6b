#pragma once
// Reply records of the story service: invitations. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct InviteUserInfo {
  Text codes;
  std::int32_t exchange_invite = 0;
  std::int32_t newuser_invite = 0;
};
REDBLUE_REPLY_RECORD(InviteUserInfo, codes, exchange_invite, newuser_invite)

struct InviteItemInfo {
  std::int32_t invite_id = 0;
  std::int32_t type = 0;
  std::int32_t rewarddiamonds = 0;
  std::int32_t rewardkey = 0;
  std::int32_t rewardweek = 0;
  std::int32_t param = 0;
  std::int32_t icon = 0;
  std::int32_t is_receive = 0;
  Text taskddescribe;
  std::int32_t sort = 0;
};
REDBLUE_REPLY_RECORD(InviteItemInfo, invite_id, type, rewarddiamonds, rewardkey, rewardweek, param, icon,
    is_receive, taskddescribe, sort)

struct InviteListInfo {
  Ref<::net::InviteUserInfo> user_info;
  List<Ref<::net::InviteItemInfo>> inviteList;
};
REDBLUE_REPLY_RECORD(InviteListInfo, user_info, inviteList)

struct ReceiveInviteResult {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
  std::int32_t bookid = 0;
};
REDBLUE_REPLY_RECORD(ReceiveInviteResult, bkey, diamond, bookid)

}  // namespace net
