/*
 * Covers what comes back at login: a small token record and a wide user record. UserInfoCont puts
 * the record chosen as T under the key userinfo, so code that reads UserInfo through it passes a
 * Ref that is null until it is filled.
 */
#pragma once
// Reply records of the story service: login and user. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct ThirdPartyReturnInfo {
  Text token;
  std::int32_t isfirst = 0;
};
REDBLUE_REPLY_RECORD(ThirdPartyReturnInfo, token, isfirst)

template <class T>
struct UserInfoCont {
  Ref<T> userinfo;
};
REDBLUE_REPLY_RECORD_T(UserInfoCont, userinfo)

struct UserInfo {
  // Text here but an integer in SocketInfo and the comment records, so matching a user across them
  // needs a conversion.
  Text uid;
  std::int32_t diamond = 0;
  std::int32_t bkey = 0;
  std::int32_t firstbkey = 0;
  std::int32_t type = 0;
  std::int32_t status = 0;
  Text lastLoginTime;
  Text email;
  Text nickname;
  std::int32_t faceicon = 0;
  std::int32_t firstplay = 0;
  std::int32_t unreadmsgcount = 0;
  std::int32_t newpackage_status = 0;
  Text current_time;
  std::int32_t is_receive = 0;
  Text end_time;
  std::int32_t is_vip = 0;
  std::int32_t ispay = 0;
  std::int32_t facecircle = 0;
  std::int32_t background = 0;
  Text paybkeytotal;
  Text paydiamondtotal;
  // Holds the numbers directly, without Ref, so an element can't be null although the list can.
  List<std::int32_t> booklist;
  std::int32_t yardid = 0;
  std::int32_t isscreenad = 0;
  float ad_nexttime = 0;
};
REDBLUE_REPLY_RECORD(UserInfo, uid, diamond, bkey, firstbkey, type, status, lastLoginTime, email, nickname,
    faceicon, firstplay, unreadmsgcount, newpackage_status, current_time, is_receive, end_time, is_vip, ispay,
    facecircle, background, paybkeytotal, paydiamondtotal, booklist, yardid, isscreenad, ad_nexttime)

}  // namespace net
