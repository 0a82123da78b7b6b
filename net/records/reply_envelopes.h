#pragma once
// The envelopes the story service's replies come in. Their members carry the reply's
// member names; a new envelope holds 0 and nulls, and reading fills what the reply has
// (the rules of net/records/record_reader.h). The reply header alone is JsonObject
// (core/json), read by JsonHelper::JsonToJObject.

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

// {code, msg, data}: code 200 is success.
template <class T>
struct HttpInfoReturn {
  std::int32_t code = 0;
  Text msg;
  Ref<T> data;
};
REDBLUE_REPLY_RECORD_T(HttpInfoReturn, code, msg, data)

template <class T>
struct HttpInfoWithoutMsg {
  std::int32_t code = 0;
  Ref<T> data;
};
REDBLUE_REPLY_RECORD_T(HttpInfoWithoutMsg, code, data)

struct HttpInfoWithoutData {
  std::int32_t code = 0;
  Text msg;
  Text data;
};
REDBLUE_REPLY_RECORD(HttpInfoWithoutData, code, msg, data)

// The older protocol's envelope.
template <class T>
struct ResInfoReturn {
  std::int32_t ErrorCode = 0;
  Text Error;
  Ref<T> Msg;
};
REDBLUE_REPLY_RECORD_T(ResInfoReturn, ErrorCode, Error, Msg)

}  // namespace net
