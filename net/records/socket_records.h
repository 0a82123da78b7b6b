#pragma once
// Reply records of the story service: chat over a socket. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct WebSocketData {
};
REDBLUE_REPLY_RECORD_EMPTY(WebSocketData)

struct WSBindInfo {
  std::int32_t status = 0;
  std::int32_t type = 0;
};
REDBLUE_REPLY_RECORD(WSBindInfo, status, type)

struct WSChatRecordItemInfo {
  std::int32_t uid = 0;
  std::int32_t touid = 0;
  Text text;
  Text ctime;
  std::int32_t is_read = 0;
};
REDBLUE_REPLY_RECORD(WSChatRecordItemInfo, uid, touid, text, ctime, is_read)

struct WSChatRecorList {
  std::int32_t status = 0;
  std::int32_t type = 0;
  List<Ref<::net::WSChatRecordItemInfo>> recordList;
};
REDBLUE_REPLY_RECORD(WSChatRecorList, status, type, recordList)

struct WSReceiveMsgInfo {
  std::int32_t status = 0;
  std::int32_t type = 0;
  std::int32_t msg = 0;
  Text senderinfo;
  std::int32_t uid = 0;
  std::int32_t sex = 0;
  Text nickname;
  Text face;
};
REDBLUE_REPLY_RECORD(WSReceiveMsgInfo, status, type, msg, senderinfo, uid, sex, nickname, face)

}  // namespace net
