/*
 * Holds three separate profile replies. ProfileData joins a type number to two parts, select and
 * info; ProfileConfigInfo is a list of ProfileItemInfo; ProfileRefreshData is flat and refers to
 * no other record.
 */
#pragma once
// Reply records of the story service: the character profile. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct ProfileBaseInfo {
  std::int32_t Select1 = 0;
  std::int32_t Select2 = 0;
  Text RefreshInterpretation;
};
REDBLUE_REPLY_RECORD(ProfileBaseInfo, Select1, Select2, RefreshInterpretation)

struct ProfileDetailInfo {
  std::int32_t option_num = 0;
  std::int32_t mature = 0;
  std::int32_t rigorous = 0;
  std::int32_t reasonable = 0;
  std::int32_t curious = 0;
  std::int32_t tsundere = 0;
  Text trait_type;
  Text trait_value;
  std::int32_t refresh_count = 0;
};
REDBLUE_REPLY_RECORD(ProfileDetailInfo, option_num, mature, rigorous, reasonable, curious, tsundere,
    trait_type, trait_value, refresh_count)

struct ProfileData {
  std::int32_t type = 0;
  // select and info are both null in a new record. Test the one that is about to be read, because
  // type alone doesn't prove that it is set.
  Ref<::net::ProfileBaseInfo> select;
  Ref<::net::ProfileDetailInfo> info;
};
REDBLUE_REPLY_RECORD(ProfileData, type, select, info)

struct ProfileItemInfo {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::int32_t res = 0;
  std::int32_t param = 0;
  std::int32_t sort = 0;
  Text remark;
};
REDBLUE_REPLY_RECORD(ProfileItemInfo, id, type, res, param, sort, remark)

struct ProfileConfigInfo {
  List<Ref<::net::ProfileItemInfo>> ornamentarr;
};
REDBLUE_REPLY_RECORD(ProfileConfigInfo, ornamentarr)

struct ProfileRefreshData {
  // The first nine members repeat ProfileDetailInfo in name, type and order, and diamond and bkey
  // follow. To C++ the two types are unrelated, so moving a refresh into ProfileData::info means
  // copying member by member, and a new trait has to be added to both.
  std::int32_t option_num = 0;
  std::int32_t mature = 0;
  std::int32_t rigorous = 0;
  std::int32_t reasonable = 0;
  std::int32_t curious = 0;
  std::int32_t tsundere = 0;
  Text trait_type;
  Text trait_value;
  std::int32_t refresh_count = 0;
  std::int32_t diamond = 0;
  std::int32_t bkey = 0;
};
REDBLUE_REPLY_RECORD(ProfileRefreshData, option_num, mature, rigorous, reasonable, curious, tsundere,
    trait_type, trait_value, refresh_count, diamond, bkey)

}  // namespace net
