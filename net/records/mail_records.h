/*
 * Holds mail and news replies in two shapes: a paged list with its counts (EmailListCont,
 * NewInfoCont) and a single item (ReadEmaillListCont around T). ReadEmaillList repeats the
 * thirteen members of EmailItemInfo and adds three, but neither derives from the other, so they
 * don't convert and a change to the shared part has to be made twice.
 */
#pragma once
// Reply records of the story service: mail and news. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct EmailItemInfo {
  std::int32_t msgid = 0;
  Text title;
  Text content;
  Text createtime;
  std::int32_t status = 0;
  std::int32_t msg_type = 0;
  std::int32_t isprice = 0;
  // The three amounts start at 0, so a 0 alone doesn't show whether the reply gave a value.
  std::int32_t price_bkey = 0;
  std::int32_t price_diamond = 0;
  std::int32_t price_ticket = 0;
  std::int32_t price_status = 0;
  Text email_pic;
  Text email_url;
};
REDBLUE_REPLY_RECORD(EmailItemInfo, msgid, title, content, createtime, status, msg_type, isprice, price_bkey,
    price_diamond, price_ticket, price_status, email_pic, email_url)

struct EmailListCont {
  std::int32_t sysarr_count = 0;
  std::int32_t pages_total = 0;
  // A stored number, not one worked out from sysarr: changing the status of an entry leaves it as
  // it was.
  std::int32_t unreadcount = 0;
  List<Ref<::net::EmailItemInfo>> sysarr;
};
REDBLUE_REPLY_RECORD(EmailListCont, sysarr_count, pages_total, unreadcount, sysarr)

struct EmailGetAwardInfo {
  std::int32_t diamond = 0;
  std::int32_t bkey = 0;
  std::int32_t ticket = 0;
};
REDBLUE_REPLY_RECORD(EmailGetAwardInfo, diamond, bkey, ticket)

template <class T>
struct ReadEmaillListCont {
  // A single item under the key that EmailListCont uses for a list, so the two replies need
  // different record types.
  Ref<T> sysarr;
};
REDBLUE_REPLY_RECORD_T(ReadEmaillListCont, sysarr)

struct ReadEmaillList {
  std::int32_t msgid = 0;
  Text title;
  Text content;
  Text createtime;
  std::int32_t status = 0;
  std::int32_t msg_type = 0;
  std::int32_t isprice = 0;
  std::int32_t price_bkey = 0;
  std::int32_t price_diamond = 0;
  std::int32_t price_ticket = 0;
  std::int32_t price_status = 0;
  Text email_pic;
  Text email_url;
  // This member and the two after it are the ones EmailItemInfo lacks, so code that holds just a
  // list entry can't show them.
  Text sign_name;
  Text sign_url;
  Text button_name;
};
REDBLUE_REPLY_RECORD(ReadEmaillList, msgid, title, content, createtime, status, msg_type, isprice, price_bkey,
    price_diamond, price_ticket, price_status, email_pic, email_url, sign_name, sign_url, button_name)

struct NewInfoList {
  std::int32_t newid = 0;
  Text title;
  Text thumb;
  Text thumb_details;
  Text content;
  Text author;
  Text createtime;
  std::int32_t story_type = 0;
  Text story_value;
  std::int32_t articletype = 0;
  std::int32_t is_read = 0;
  std::int32_t is_bestests = 0;
  Text sign_name;
  Text sign_url;
  Text button_name;
  std::int32_t com_total = 0;
};
REDBLUE_REPLY_RECORD(NewInfoList, newid, title, thumb, thumb_details, content, author, createtime, story_type,
    story_value, articletype, is_read, is_bestests, sign_name, sign_url, button_name, com_total)

struct NewInfoCont {
  std::int32_t count = 0;
  std::int32_t unread = 0;
  std::int32_t pages_total = 0;
  // NewInfoList is one news item despite its name; the list is this member.
  List<Ref<::net::NewInfoList>> newlist;
};
REDBLUE_REPLY_RECORD(NewInfoCont, count, unread, pages_total, newlist)

}  // namespace net
