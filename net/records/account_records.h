/*
 * Gives the account, version, host and bulletin replies a typed shape. Each struct is followed by
 * a macro line that repeats its type name and its members, so a member that is added, renamed or
 * removed has to change in both places. Getimpinfo and VersionCont are wrappers: the code that
 * uses them picks the record type T that sits under their one key.
 */
#pragma once
// Reply records of the story service: account, user and service information. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct ThirdPartyLoginInfo {
  std::int32_t code = 0;
  Text msg;
  Text token;
};
REDBLUE_REPLY_RECORD(ThirdPartyLoginInfo, code, msg, token)

struct Userinfo {
  std::int32_t isfreeticket = 0;
  std::int32_t unreadmsgcount = 0;
  std::int32_t unreceivemsgcount = 0;
  std::int32_t unreadnewscount = 0;
  std::int32_t shopadcount = 0;
  std::int32_t bookadcount = 0;
  std::int32_t activeadcount = 0;
  std::int32_t istaskprice = 0;
};
REDBLUE_REPLY_RECORD(Userinfo, isfreeticket, unreadmsgcount, unreceivemsgcount, unreadnewscount, shopadcount,
    bookadcount, activeadcount, istaskprice)

template <class T>
struct Getimpinfo {
  // Userinfo above and UserInfo in login_records.h are two different types whose names differ only
  // in the case of one letter; check which one is passed as T.
  Ref<T> userinfo;
};
// The _T form takes the bare template name, because Getimpinfo is not a type until T is given.
REDBLUE_REPLY_RECORD_T(Getimpinfo, userinfo)

struct HwUserInfo {
  Text displayName;
  Text gameAuthSign;
  std::int32_t isAuth = 0;
  Text playerId;
  std::int32_t playerLevel = 0;
  Text ts;
  std::int32_t type = 0;
};
REDBLUE_REPLY_RECORD(HwUserInfo, displayName, gameAuthSign, isAuth, playerId, playerLevel, ts, type)

struct IpAdressInfo {
  Text ip;
  Text country;
  Text region;
  Text country_id;
  Text region_id;
  Text city_id;
  Text county_id;
};
REDBLUE_REPLY_RECORD(IpAdressInfo, ip, country, region, country_id, region_id, city_id, county_id)

struct AuditStatusInfo {
  Text status;
};
REDBLUE_REPLY_RECORD(AuditStatusInfo, status)

struct GameVersionInfo {
  Text versionid;
  std::int32_t qdtype = 0;
  Text remark;
  Text updtime;
  Text app_rul;
  std::int32_t isold = 0;
};
REDBLUE_REPLY_RECORD(GameVersionInfo, versionid, qdtype, remark, updtime, app_rul, isold)

template <class T>
struct VersionCont {
  Ref<T> apparr;
};
REDBLUE_REPLY_RECORD_T(VersionCont, apparr)

struct HostItemInfo {
  Text host_ip;
  Text host_name;
  std::int32_t host_port = 0;
  std::int32_t is_online = 0;
  std::int32_t online_num = 0;
};
REDBLUE_REPLY_RECORD(HostItemInfo, host_ip, host_name, host_port, is_online, online_num)

struct SocketInfo {
  std::int32_t uid = 0;
};
REDBLUE_REPLY_RECORD(SocketInfo, uid)

struct GetBulletinBoard {
  // An integer here, while UserInfo::end_time is Text, so the two can't be compared without a
  // conversion.
  std::int32_t end_time = 0;
};
REDBLUE_REPLY_RECORD(GetBulletinBoard, end_time)

}  // namespace net
