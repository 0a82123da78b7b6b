/*
 * Holds two families of comment replies. One starts at ChapterCommentCont, whose item type is left
 * to T, and includes ChapterCommentItemInfo with its own list of replyarrInfo. The other goes from
 * Getcomment through commentlist to a single replay, and from Getcommentreplay to commentlists.
 * Keep the families apart, since they name similar things differently, such as nickname in the
 * first and username in the second.
 */
#pragma once
// Reply records of the story service: comments. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

template <class T>
struct ChapterCommentCont {
  List<Ref<T>> msgarr;
  // A number of its own: nothing in the record keeps it equal to the length of msgarr, so loop
  // over the list itself.
  std::int32_t msgarr_count = 0;
  std::int32_t pages_total = 0;
};
REDBLUE_REPLY_RECORD_T(ChapterCommentCont, msgarr, msgarr_count, pages_total)

struct replyarrInfo {
  std::int32_t replyid = 0;
  std::int32_t discussid = 0;
  Text content;
  Text createtime;
};
REDBLUE_REPLY_RECORD(replyarrInfo, replyid, discussid, content, createtime)

struct ChapterCommentItemInfo {
  std::int32_t discussid = 0;
  Text nickname;
  Text createtime;
  Text content;
  std::int32_t bestests = 0;
  std::int32_t noagree = 0;
  std::int32_t discusstype = 0;
  List<Ref<::net::replyarrInfo>> replyarr;
};
REDBLUE_REPLY_RECORD(ChapterCommentItemInfo, discussid, nickname, createtime, content, bestests, noagree,
    discusstype, replyarr)

struct CommentBackInfo {
  std::int32_t replyid = 0;
  Text nickname;
  Text createtime;
  Text content;
  std::int32_t bestests = 0;
  std::int32_t noagree = 0;
  std::int32_t discusstype = 0;
};
REDBLUE_REPLY_RECORD(CommentBackInfo, replyid, nickname, createtime, content, bestests, noagree, discusstype)

struct DiscussCommentResultInfo {
  std::int32_t discussid = 0;
};
REDBLUE_REPLY_RECORD(DiscussCommentResultInfo, discussid)

struct SendCommentResultCont {
  // One comment here, but a list under the same name in ChapterCommentCont.
  Ref<::net::ChapterCommentItemInfo> msgarr;
};
REDBLUE_REPLY_RECORD(SendCommentResultCont, msgarr)

struct replay {
  std::int32_t replyid = 0;
  std::int32_t commentid = 0;
  std::int32_t uid = 0;
  Text username;
  Text face;
  std::int32_t to_uid = 0;
  Text to_username;
  Text to_face;
  Text content;
};
REDBLUE_REPLY_RECORD(replay, replyid, commentid, uid, username, face, to_uid, to_username, to_face, content)

struct commentlist {
  std::int32_t commentid = 0;
  std::int32_t uid = 0;
  Text username;
  Text face;
  Text content;
  std::int32_t bestests = 0;
  std::int32_t replies = 0;
  Text ctime;
  std::int32_t is_praise = 0;
  std::int32_t is_vip = 0;
  // The ::net:: is needed because the member has the name of its type; a bare Ref<replay> replay
  // would give one name two meanings in the class, which C++ forbids. The Ref is null in a new
  // record, so test it before reading the reply's content.
  Ref<::net::replay> replay;
};
REDBLUE_REPLY_RECORD(commentlist, commentid, uid, username, face, content, bestests, replies, ctime,
    is_praise, is_vip, replay)

struct Getcomment {
  std::int32_t count = 0;
  std::int32_t pages_total = 0;
  List<Ref<::net::commentlist>> commentlist;
};
REDBLUE_REPLY_RECORD(Getcomment, count, pages_total, commentlist)

struct commentlists {
  std::int32_t replyid = 0;
  std::int32_t commentid = 0;
  std::int32_t uid = 0;
  Text username;
  Text face;
  std::int32_t to_uid = 0;
  Text to_username;
  Text to_face;
  Text content;
  std::int32_t bestests = 0;
  Text ctime;
  std::int32_t is_praise = 0;
};
REDBLUE_REPLY_RECORD(commentlists, replyid, commentid, uid, username, face, to_uid, to_username, to_face,
    content, bestests, ctime, is_praise)

struct Getcommentreplay {
  std::int32_t count = 0;
  std::int32_t pages_total = 0;
  // Holds commentlists, with the extra s, and not the commentlist that Getcomment holds under this
  // same member name. Of the two, commentlists alone has replyid and the to_ members, and
  // commentlist alone has replies, is_vip and replay.
  List<Ref<::net::commentlists>> commentlist;
};
REDBLUE_REPLY_RECORD(Getcommentreplay, count, pages_total, commentlist)

}  // namespace net
