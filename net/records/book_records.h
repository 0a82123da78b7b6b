/*
 * Models the shelf, detail, chapter and option-cost replies as nested records. Outer structs reach
 * their parts through Ref for a single object and List<Ref<...>> for an array; BookDetailInfo goes
 * deepest, leading to BookUserLogInfo and from there to a list of BookNpcInfo. A part named with
 * ::net:: has to be declared above the struct that holds it, while the template wrappers take
 * theirs as T and leave that choice to the code that uses them.
 */
#pragma once
// Reply records of the story service: book shelf, home page, book detail and reading costs. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

template <class T>
struct BookList {
  // Null, not empty, in a new record, so test the list before asking for its length.
  List<Ref<T>> bookarr;
};
REDBLUE_REPLY_RECORD_T(BookList, bookarr)

struct BookShelfItemInfo {
  std::int32_t bookid = 0;
  Text bookname;
  std::int32_t bookshelfid = 0;
  std::int32_t bookicon = 0;
  std::int32_t booktype = 0;
  std::int32_t chapteropen = 0;
  std::int32_t isgaybook = 0;
  std::int32_t subscribe_num = 0;
  std::int32_t is_subscribe = 0;
};
REDBLUE_REPLY_RECORD(BookShelfItemInfo, bookid, bookname, bookshelfid, bookicon, booktype, chapteropen,
    isgaybook, subscribe_num, is_subscribe)

template <class T>
struct SelfBookInfo {
  std::int32_t firstbkey = 0;
  std::int32_t loginday = 0;
  std::int32_t dayprice_status = 0;
  std::int32_t is_luckroller = 0;
  std::int32_t is_receive = 0;
  // The item type comes from T, while the five numbers above belong to the reply as a whole and
  // are stored once, not per book.
  List<Ref<T>> userbookarr;
};
REDBLUE_REPLY_RECORD_T(SelfBookInfo, firstbkey, loginday, dayprice_status, is_luckroller, is_receive,
    userbookarr)

struct SelfBookShelfItemInfo {
  std::int32_t bookid = 0;
  std::int32_t chapterid = 0;
  // BookName and ChapterCount have capitals that bookname and chaptercount in BookDetailItemInfo
  // lack. The spelling follows the reply, so making the records uniform would break the match with
  // its keys.
  Text BookName;
  std::int32_t bookicon = 0;
  std::int32_t ChapterCount = 0;
  std::int32_t dialogid = 0;
  std::int32_t type = 0;
  std::int32_t isfav = 0;
};
REDBLUE_REPLY_RECORD(SelfBookShelfItemInfo, bookid, chapterid, BookName, bookicon, ChapterCount, dialogid,
    type, isfav)

struct BookBuyClothItemInfo {
  std::int32_t bookid = 0;
  std::int32_t link_id = 0;
};
REDBLUE_REPLY_RECORD(BookBuyClothItemInfo, bookid, link_id)

struct BookBuyRoleItemInfo {
  std::int32_t bookid = 0;
  std::int32_t link_id = 0;
};
REDBLUE_REPLY_RECORD(BookBuyRoleItemInfo, bookid, link_id)

struct BookNpcInfo {
  std::int32_t npc_id = 0;
  Text npc_name;
  std::int32_t npc_sex = 0;
};
REDBLUE_REPLY_RECORD(BookNpcInfo, npc_id, npc_name, npc_sex)

struct BookUserLogInfo {
  std::int32_t bookid = 0;
  std::int32_t roleid = 0;
  std::int32_t clothid = 0;
  Text role_name;
  std::int32_t phonesceneid = 0;
  std::int32_t phoneroleid = 0;
  std::int32_t chapterid = 0;
  std::int32_t dialogid = 0;
  std::int32_t option = 0;
  std::int32_t isfav = 0;
  List<Ref<::net::BookNpcInfo>> npc_detail;
};
REDBLUE_REPLY_RECORD(BookUserLogInfo, bookid, roleid, clothid, role_name, phonesceneid, phoneroleid,
    chapterid, dialogid, option, isfav, npc_detail)

struct BookDetailItemInfo {
  std::int32_t bookid = 0;
  Text bookname;
  std::int32_t bookicon = 0;
  std::int32_t booktype = 0;
  Text chapterdiscription;
  std::int32_t chaptercount = 0;
  std::int32_t isopen = 0;
  Text opentime;
  Text endtime;
  // Text, unlike the integer chapterPay and payAmount in BookChapterInfo, so it needs converting
  // before any sum or comparison with them.
  Text chapterprice;
  Text descriptioncolor;
  Text dialogcolor;
  Text enternamecolor;
  Text selectioncolor;
  std::int32_t DialogFrameHeight = 0;
};
REDBLUE_REPLY_RECORD(BookDetailItemInfo, bookid, bookname, bookicon, booktype, chapterdiscription,
    chaptercount, isopen, opentime, endtime, chapterprice, descriptioncolor, dialogcolor, enternamecolor,
    selectioncolor, DialogFrameHeight)

struct BookDetailInfo {
  List<Ref<::net::BookBuyClothItemInfo>> clothearr;
  List<Ref<::net::BookBuyRoleItemInfo>> rolearr;
  Ref<::net::BookUserLogInfo> userlog;
  // One book despite the ending of the name: bookarr is a single Ref here and a list in BookList,
  // so it is tested for null and not looped over.
  Ref<::net::BookDetailItemInfo> bookarr;
  Text readcount;
};
REDBLUE_REPLY_RECORD(BookDetailInfo, clothearr, rolearr, userlog, bookarr, readcount)

template <class T>
struct BookChapterCont {
  // A single record as well; costarr in BookOptionCostCont below is a list.
  Ref<T> chapterarr;
};
REDBLUE_REPLY_RECORD_T(BookChapterCont, chapterarr)

struct BookChapterInfo {
  std::int32_t bookid = 0;
  std::int32_t chapter = 0;
  Text chapterName;
  Text dsc;
  std::int32_t open = 0;
  std::int32_t chapterPay = 0;
  std::int32_t payType = 0;
  std::int32_t payAmount = 0;
  std::int32_t rewardType = 0;
  std::int32_t rewardAmount = 0;
};
REDBLUE_REPLY_RECORD(BookChapterInfo, bookid, chapter, chapterName, dsc, open, chapterPay, payType, payAmount,
    rewardType, rewardAmount)

template <class T>
struct BookOptionCostCont {
  List<Ref<T>> costarr;
};
REDBLUE_REPLY_RECORD_T(BookOptionCostCont, costarr)

struct BookOptionCostItemInfo {
  std::int32_t bookid = 0;
  std::int32_t chapterid = 0;
  std::int32_t dialogid = 0;
  // An entry carries no amount, just the book, chapter, dialog and option numbers it refers to.
  std::int32_t option = 0;
};
REDBLUE_REPLY_RECORD(BookOptionCostItemInfo, bookid, chapterid, dialogid, option)

}  // namespace net
