/*
 * Covers chapter costs, recommendations and the results of reading actions. Six result structs
 * hold bkey and diamond, and five of them hold nothing else, yet each is a type of its own, so one
 * can't be passed where another is expected. Recommendation lists name their record type, while
 * BookCostChapterListCont and BookDetailCont leave it to T.
 */
#pragma once
// Reply records of the story service: books, reading and recommendations. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct BookCostChapterItemInfo {
  std::int32_t bookid = 0;
  std::int32_t chapterid = 0;
};
REDBLUE_REPLY_RECORD(BookCostChapterItemInfo, bookid, chapterid)

template <class T>
struct BookCostChapterListCont {
  // BookOptionCostCont uses the key costarr too, so the T given to the wrapper, not the key,
  // decides what an entry holds.
  List<Ref<T>> costarr;
};
REDBLUE_REPLY_RECORD_T(BookCostChapterListCont, costarr)

template <class T>
struct BookDetailCont {
  // A single record; the members named bookarr in RecommendABookListCont and GetNewRecommandbook
  // are lists.
  Ref<T> bookarr;
};
REDBLUE_REPLY_RECORD_T(BookDetailCont, bookarr)

struct BookOptionSelectInfo {
  // Entries are Text, so matching one with the integer BookUserLogInfo::option needs a conversion.
  List<Text> options_arr;
};
REDBLUE_REPLY_RECORD(BookOptionSelectInfo, options_arr)

struct BookServerData {
};
// No member list to give, hence the _EMPTY form.
REDBLUE_REPLY_RECORD_EMPTY(BookServerData)

struct RecommandbookInfo {
  std::int32_t bookid = 0;
  Text bookname;
  std::int32_t bookshelfid = 0;
  std::int32_t bookicon = 0;
  std::int32_t booktype = 0;
  std::int32_t isopen = 0;
  Text opentime;
  Text endtime;
};
REDBLUE_REPLY_RECORD(RecommandbookInfo, bookid, bookname, bookshelfid, bookicon, booktype, isopen, opentime,
    endtime)

struct RecommendABookList {
  std::int32_t bookid = 0;
  Text bookname;
  // Text here but an integer in RecommandbookInfo, so the two recommendation records need separate
  // handling of the type.
  Text booktype;
};
REDBLUE_REPLY_RECORD(RecommendABookList, bookid, bookname, booktype)

struct RecommendABookListCont {
  List<Ref<::net::RecommendABookList>> bookarr;
};
REDBLUE_REPLY_RECORD(RecommendABookListCont, bookarr)

struct GetNewRecommandbook {
  List<Ref<::net::RecommandbookInfo>> bookarr;
};
REDBLUE_REPLY_RECORD(GetNewRecommandbook, bookarr)

struct ResetBookOrChapterResultInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(ResetBookOrChapterResultInfo, bkey, diamond)

struct SetProgressResultInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
  std::int32_t rewardtype = 0;
  std::int32_t rewardamount = 0;
};
REDBLUE_REPLY_RECORD(SetProgressResultInfo, bkey, diamond, rewardtype, rewardamount)

struct UserOptionCostResultInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(UserOptionCostResultInfo, bkey, diamond)

struct ChoicesClothResultInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(ChoicesClothResultInfo, bkey, diamond)

struct ClearRecordResultInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(ClearRecordResultInfo, bkey, diamond)

struct BuyChapterResultInfo {
  std::int32_t bkey = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(BuyChapterResultInfo, bkey, diamond)

struct EmojiMsgListInfo {
  std::int32_t bookid = 0;
  std::int32_t dialogid = 0;
  // phiz1 to phiz4 are separate members and not a list, so a fifth would need a new member and a
  // new name in the macro line.
  std::int32_t phiz1 = 0;
  std::int32_t phiz2 = 0;
  std::int32_t phiz3 = 0;
  std::int32_t phiz4 = 0;
};
REDBLUE_REPLY_RECORD(EmojiMsgListInfo, bookid, dialogid, phiz1, phiz2, phiz3, phiz4)

struct Getbookgrade {
  std::int32_t isgrade = 0;
  std::int32_t gradecount = 0;
};
REDBLUE_REPLY_RECORD(Getbookgrade, isgrade, gradecount)

}  // namespace net
