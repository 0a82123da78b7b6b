// Every reply record read from a full reply, from one of nulls and from one with a value
// of the wrong kind; generic containers hold BookNpcInfo items.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "net/records/account_records.h"
#include "net/records/book_records.h"
#include "net/records/comment_records.h"
#include "net/records/invite_records.h"
#include "net/records/login_records.h"
#include "net/records/mail_records.h"
#include "net/records/old_protocol_records.h"
#include "net/records/order_records.h"
#include "net/records/pet_records.h"
#include "net/records/profile_records.h"
#include "net/records/reading_records.h"
#include "net/records/reward_records.h"
#include "net/records/shop_records.h"
#include "net/records/socket_records.h"

namespace {

// One row of the table: a record type reduced to three callables and the JSON texts to feed them.
// The type itself appears only inside the callables, which is what lets rows for unrelated structs
// share one array and one loop. Rows are filled by position, so the order of these fields is part
// of the table's format: moving one, or inserting one in the middle, means changing the rows as
// well. The three JSON texts and the expected problem are all strings, so swapping two of those
// would still compile and show up only when the test runs.
struct RecordCase {
  // Used for the failure trace alone; no lookup depends on it. It repeats the type's name without
  // the namespace, and for the generic containers without the template argument.
  const char* name;
  // The sample values are picked to differ from a new record: 7 for ordinary whole numbers, "t"
  // for texts, and two entries for lists. A member that the reader skipped would still be 0 or
  // empty and make the predicate false. 9000000000 stands where the number must survive beyond 32
  // bits, and 1.5 is exact in binary, so comparing the float with == is sound. For a nested record
  // only its presence is checked, as its members have a row of their own.
  std::function<bool(const nlohmann::json&)> readsAll;  // full reply: every member read
  // Called on two replies, the row's nulls text and one that has none of the record's members,
  // because both must leave the record in the same state. Numbers are compared with 0, while
  // texts, lists and nested records must have no value at all; an empty text or an empty list
  // would not do. Records without members use a predicate that returns true, so for them the call
  // proves just that the read does not throw.
  std::function<bool(const nlohmann::json&)> readsNulls;  // all null: every member as constructed
  // Does the conversion and drops the record, for the case where the exception is the result of
  // interest. It needs no predicate, since a read that returns at all has already failed the
  // expectation.
  std::function<void(const nlohmann::json&)> read;
  // Names each member once with a value of the right kind. Lists of records hold one filled entry
  // followed by null, and the matching predicate expects the first entry to be present and the
  // second to be empty. That shows that a null entry keeps its place and is neither dropped nor
  // refused. Lists of numbers are [1,2], where checking the size and the second entry also shows
  // that order is kept.
  std::string full;
  // Has the same keys as the full reply, each set to null, so the reader does find every member
  // and must decide to leave it alone. This is a different path from a missing key, although both
  // end in the same early return of ReadField. Records without members have no keys to set and use
  // an empty object.
  std::string nulls;
  // The full reply with its last member given the wrong kind. Whole numbers, texts and lists get
  // an object; nested records get an array, because an object would be the right kind for them;
  // the float member of UserInfo gets an array too. The rest of the reply stays valid, so the
  // error can come from that one member only. For records without members the whole document is an
  // array instead.
  std::string bad;
  // The beginning of the expected what() text, not necessarily all of it. It opens with the member
  // path, which shows that ReadField added the key to the error thrown by the value reader: a
  // rewardAmount of {} yields "expected a whole number, found an object" and comes out as
  // "rewardAmount: expected a whole number, found an object". For nested records the text stops at
  // "expected an object", before the type name and the kind found. For records without members
  // there is no path, as the document itself is wrong.
  std::string badProblem;
};

// Turns a predicate over a record into one over JSON. T is named by the row, because it cannot be
// deduced from a generic lambda, while F is deduced from the argument. The conversion goes through
// nlohmann's get<T>(), which finds the from_json generated by the record macros, so the rows
// exercise the same entry point as other users of get<T>() and not ReadValue directly.
template <class T, class F>
std::function<bool(const nlohmann::json&)> Check(F f) {
  // f is captured by value because the returned function outlives this call; a reference to the
  // parameter would dangle by the time the test runs. The record made by get<T>() is a temporary
  // that lives until the predicate has returned, which is enough for the const auto& parameters
  // used in the table. A RecordError from the conversion is not caught here: it leaves the
  // callable, and the test must cope with it.
  return [f](const nlohmann::json& j) { return f(j.get<T>()); };
}

// The counterpart of Check for replies that must be refused. T occurs in no parameter, so each row
// has to name it. The result has the same type for every T, which lets it sit in the read field of
// RecordCase.
template <class T>
std::function<void(const nlohmann::json&)> Read() {
  // The cast to void marks the record as dropped on purpose. The conversion still runs in full, so
  // a RecordError from any depth comes out to the caller with its member path complete.
  return [](const nlohmann::json& j) { (void)j.get<T>(); };
}

// Each row reads: name, predicate for the full reply, predicate for the empty state, plain reader,
// then the full, null and bad texts and the start of the expected problem. The predicates must
// name each member by hand, so a member added to a record has to be added to both predicates and
// to the texts here; nothing else would notice that it is left out. The J in R"J(...)J" is the raw
// string delimiter, which lets the JSON keep its quotes unescaped. A new row also changes the
// count that the test expects.
const RecordCase kCases[] = {
    {"ThirdPartyReturnInfo", Check<net::ThirdPartyReturnInfo>([](const auto& r) { return r.token == net::Text("t") &&
                                 r.isfirst == 7; }),
     Check<net::ThirdPartyReturnInfo>([](const auto& r) { return !r.token &&
                                 r.isfirst == 0; }), Read<net::ThirdPartyReturnInfo>(),
     R"J({"token":"t","isfirst":7})J",
     R"J({"token":null,"isfirst":null})J",
     R"J({"token":"t","isfirst":{}})J", "isfirst: expected a whole number, found an object"},
    {"UserInfoCont", Check<net::UserInfoCont<net::BookNpcInfo>>([](const auto& r) { return r.userinfo.has_value(); }),
     Check<net::UserInfoCont<net::BookNpcInfo>>([](const auto& r) { return !r.userinfo; }), Read<net::UserInfoCont<net::BookNpcInfo>>(),
     R"J({"userinfo":{"npc_id":7,"npc_name":"t","npc_sex":7}})J",
     R"J({"userinfo":null})J",
     R"J({"userinfo":[]})J", "userinfo: expected an object"},
    {"UserInfo", Check<net::UserInfo>([](const auto& r) { return r.uid == net::Text("t") &&
                                 r.diamond == 7 &&
                                 r.bkey == 7 &&
                                 r.firstbkey == 7 &&
                                 r.type == 7 &&
                                 r.status == 7 &&
                                 r.lastLoginTime == net::Text("t") &&
                                 r.email == net::Text("t") &&
                                 r.nickname == net::Text("t") &&
                                 r.faceicon == 7 &&
                                 r.firstplay == 7 &&
                                 r.unreadmsgcount == 7 &&
                                 r.newpackage_status == 7 &&
                                 r.current_time == net::Text("t") &&
                                 r.is_receive == 7 &&
                                 r.end_time == net::Text("t") &&
                                 r.is_vip == 7 &&
                                 r.ispay == 7 &&
                                 r.facecircle == 7 &&
                                 r.background == 7 &&
                                 r.paybkeytotal == net::Text("t") &&
                                 r.paydiamondtotal == net::Text("t") &&
                                 r.booklist && r.booklist->size() == 2 && (*r.booklist)[1] == 2 &&
                                 r.yardid == 7 &&
                                 r.isscreenad == 7 &&
                                 r.ad_nexttime == 1.5f; }),
     Check<net::UserInfo>([](const auto& r) { return !r.uid &&
                                 r.diamond == 0 &&
                                 r.bkey == 0 &&
                                 r.firstbkey == 0 &&
                                 r.type == 0 &&
                                 r.status == 0 &&
                                 !r.lastLoginTime &&
                                 !r.email &&
                                 !r.nickname &&
                                 r.faceicon == 0 &&
                                 r.firstplay == 0 &&
                                 r.unreadmsgcount == 0 &&
                                 r.newpackage_status == 0 &&
                                 !r.current_time &&
                                 r.is_receive == 0 &&
                                 !r.end_time &&
                                 r.is_vip == 0 &&
                                 r.ispay == 0 &&
                                 r.facecircle == 0 &&
                                 r.background == 0 &&
                                 !r.paybkeytotal &&
                                 !r.paydiamondtotal &&
                                 !r.booklist &&
                                 r.yardid == 0 &&
                                 r.isscreenad == 0 &&
                                 r.ad_nexttime == 0; }), Read<net::UserInfo>(),
     R"J({"uid":"t","diamond":7,"bkey":7,"firstbkey":7,"type":7,"status":7,"lastLoginTime":"t","email":"t","nickname":"t","faceicon":7,"firstplay":7,"unreadmsgcount":7,"newpackage_status":7,"current_time":"t","is_receive":7,"end_time":"t","is_vip":7,"ispay":7,"facecircle":7,"background":7,"paybkeytotal":"t","paydiamondtotal":"t","booklist":[1,2],"yardid":7,"isscreenad":7,"ad_nexttime":1.5})J",
     R"J({"uid":null,"diamond":null,"bkey":null,"firstbkey":null,"type":null,"status":null,"lastLoginTime":null,"email":null,"nickname":null,"faceicon":null,"firstplay":null,"unreadmsgcount":null,"newpackage_status":null,"current_time":null,"is_receive":null,"end_time":null,"is_vip":null,"ispay":null,"facecircle":null,"background":null,"paybkeytotal":null,"paydiamondtotal":null,"booklist":null,"yardid":null,"isscreenad":null,"ad_nexttime":null})J",
     R"J({"uid":"t","diamond":7,"bkey":7,"firstbkey":7,"type":7,"status":7,"lastLoginTime":"t","email":"t","nickname":"t","faceicon":7,"firstplay":7,"unreadmsgcount":7,"newpackage_status":7,"current_time":"t","is_receive":7,"end_time":"t","is_vip":7,"ispay":7,"facecircle":7,"background":7,"paybkeytotal":"t","paydiamondtotal":"t","booklist":[1,2],"yardid":7,"isscreenad":7,"ad_nexttime":[]})J", "ad_nexttime: expected a number, found an array"},
    {"BookList", Check<net::BookList<net::BookNpcInfo>>([](const auto& r) { return r.bookarr && r.bookarr->size() == 2 && (*r.bookarr)[0] && !(*r.bookarr)[1]; }),
     Check<net::BookList<net::BookNpcInfo>>([](const auto& r) { return !r.bookarr; }), Read<net::BookList<net::BookNpcInfo>>(),
     R"J({"bookarr":[{"npc_id":7,"npc_name":"t","npc_sex":7},null]})J",
     R"J({"bookarr":null})J",
     R"J({"bookarr":{}})J", "bookarr: expected an array, found an object"},
    {"BookShelfItemInfo", Check<net::BookShelfItemInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.bookname == net::Text("t") &&
                                 r.bookshelfid == 7 &&
                                 r.bookicon == 7 &&
                                 r.booktype == 7 &&
                                 r.chapteropen == 7 &&
                                 r.isgaybook == 7 &&
                                 r.subscribe_num == 7 &&
                                 r.is_subscribe == 7; }),
     Check<net::BookShelfItemInfo>([](const auto& r) { return r.bookid == 0 &&
                                 !r.bookname &&
                                 r.bookshelfid == 0 &&
                                 r.bookicon == 0 &&
                                 r.booktype == 0 &&
                                 r.chapteropen == 0 &&
                                 r.isgaybook == 0 &&
                                 r.subscribe_num == 0 &&
                                 r.is_subscribe == 0; }), Read<net::BookShelfItemInfo>(),
     R"J({"bookid":7,"bookname":"t","bookshelfid":7,"bookicon":7,"booktype":7,"chapteropen":7,"isgaybook":7,"subscribe_num":7,"is_subscribe":7})J",
     R"J({"bookid":null,"bookname":null,"bookshelfid":null,"bookicon":null,"booktype":null,"chapteropen":null,"isgaybook":null,"subscribe_num":null,"is_subscribe":null})J",
     R"J({"bookid":7,"bookname":"t","bookshelfid":7,"bookicon":7,"booktype":7,"chapteropen":7,"isgaybook":7,"subscribe_num":7,"is_subscribe":{}})J", "is_subscribe: expected a whole number, found an object"},
    {"SelfBookInfo", Check<net::SelfBookInfo<net::BookNpcInfo>>([](const auto& r) { return r.firstbkey == 7 &&
                                 r.loginday == 7 &&
                                 r.dayprice_status == 7 &&
                                 r.is_luckroller == 7 &&
                                 r.is_receive == 7 &&
                                 r.userbookarr && r.userbookarr->size() == 2 && (*r.userbookarr)[0] && !(*r.userbookarr)[1]; }),
     Check<net::SelfBookInfo<net::BookNpcInfo>>([](const auto& r) { return r.firstbkey == 0 &&
                                 r.loginday == 0 &&
                                 r.dayprice_status == 0 &&
                                 r.is_luckroller == 0 &&
                                 r.is_receive == 0 &&
                                 !r.userbookarr; }), Read<net::SelfBookInfo<net::BookNpcInfo>>(),
     R"J({"firstbkey":7,"loginday":7,"dayprice_status":7,"is_luckroller":7,"is_receive":7,"userbookarr":[{"npc_id":7,"npc_name":"t","npc_sex":7},null]})J",
     R"J({"firstbkey":null,"loginday":null,"dayprice_status":null,"is_luckroller":null,"is_receive":null,"userbookarr":null})J",
     R"J({"firstbkey":7,"loginday":7,"dayprice_status":7,"is_luckroller":7,"is_receive":7,"userbookarr":{}})J", "userbookarr: expected an array, found an object"},
    {"SelfBookShelfItemInfo", Check<net::SelfBookShelfItemInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.chapterid == 7 &&
                                 r.BookName == net::Text("t") &&
                                 r.bookicon == 7 &&
                                 r.ChapterCount == 7 &&
                                 r.dialogid == 7 &&
                                 r.type == 7 &&
                                 r.isfav == 7; }),
     Check<net::SelfBookShelfItemInfo>([](const auto& r) { return r.bookid == 0 &&
                                 r.chapterid == 0 &&
                                 !r.BookName &&
                                 r.bookicon == 0 &&
                                 r.ChapterCount == 0 &&
                                 r.dialogid == 0 &&
                                 r.type == 0 &&
                                 r.isfav == 0; }), Read<net::SelfBookShelfItemInfo>(),
     R"J({"bookid":7,"chapterid":7,"BookName":"t","bookicon":7,"ChapterCount":7,"dialogid":7,"type":7,"isfav":7})J",
     R"J({"bookid":null,"chapterid":null,"BookName":null,"bookicon":null,"ChapterCount":null,"dialogid":null,"type":null,"isfav":null})J",
     R"J({"bookid":7,"chapterid":7,"BookName":"t","bookicon":7,"ChapterCount":7,"dialogid":7,"type":7,"isfav":{}})J", "isfav: expected a whole number, found an object"},
    {"BookDetailInfo", Check<net::BookDetailInfo>([](const auto& r) { return r.clothearr && r.clothearr->size() == 2 && (*r.clothearr)[0] && !(*r.clothearr)[1] &&
                                 r.rolearr && r.rolearr->size() == 2 && (*r.rolearr)[0] && !(*r.rolearr)[1] &&
                                 r.userlog.has_value() &&
                                 r.bookarr.has_value() &&
                                 r.readcount == net::Text("t"); }),
     Check<net::BookDetailInfo>([](const auto& r) { return !r.clothearr &&
                                 !r.rolearr &&
                                 !r.userlog &&
                                 !r.bookarr &&
                                 !r.readcount; }), Read<net::BookDetailInfo>(),
     R"J({"clothearr":[{"bookid":7,"link_id":7},null],"rolearr":[{"bookid":7,"link_id":7},null],"userlog":{"bookid":7,"roleid":7,"clothid":7,"role_name":"t","phonesceneid":7,"phoneroleid":7,"chapterid":7,"dialogid":7,"option":7,"isfav":7,"npc_detail":[{"npc_id":7,"npc_name":"t","npc_sex":7},null]},"bookarr":{"bookid":7,"bookname":"t","bookicon":7,"booktype":7,"chapterdiscription":"t","chaptercount":7,"isopen":7,"opentime":"t","endtime":"t","chapterprice":"t","descriptioncolor":"t","dialogcolor":"t","enternamecolor":"t","selectioncolor":"t","DialogFrameHeight":7},"readcount":"t"})J",
     R"J({"clothearr":null,"rolearr":null,"userlog":null,"bookarr":null,"readcount":null})J",
     R"J({"clothearr":[{"bookid":7,"link_id":7},null],"rolearr":[{"bookid":7,"link_id":7},null],"userlog":{"bookid":7,"roleid":7,"clothid":7,"role_name":"t","phonesceneid":7,"phoneroleid":7,"chapterid":7,"dialogid":7,"option":7,"isfav":7,"npc_detail":[{"npc_id":7,"npc_name":"t","npc_sex":7},null]},"bookarr":{"bookid":7,"bookname":"t","bookicon":7,"booktype":7,"chapterdiscription":"t","chaptercount":7,"isopen":7,"opentime":"t","endtime":"t","chapterprice":"t","descriptioncolor":"t","dialogcolor":"t","enternamecolor":"t","selectioncolor":"t","DialogFrameHeight":7},"readcount":{}})J", "readcount: expected a text, found an object"},
    {"BookDetailItemInfo", Check<net::BookDetailItemInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.bookname == net::Text("t") &&
                                 r.bookicon == 7 &&
                                 r.booktype == 7 &&
                                 r.chapterdiscription == net::Text("t") &&
                                 r.chaptercount == 7 &&
                                 r.isopen == 7 &&
                                 r.opentime == net::Text("t") &&
                                 r.endtime == net::Text("t") &&
                                 r.chapterprice == net::Text("t") &&
                                 r.descriptioncolor == net::Text("t") &&
                                 r.dialogcolor == net::Text("t") &&
                                 r.enternamecolor == net::Text("t") &&
                                 r.selectioncolor == net::Text("t") &&
                                 r.DialogFrameHeight == 7; }),
     Check<net::BookDetailItemInfo>([](const auto& r) { return r.bookid == 0 &&
                                 !r.bookname &&
                                 r.bookicon == 0 &&
                                 r.booktype == 0 &&
                                 !r.chapterdiscription &&
                                 r.chaptercount == 0 &&
                                 r.isopen == 0 &&
                                 !r.opentime &&
                                 !r.endtime &&
                                 !r.chapterprice &&
                                 !r.descriptioncolor &&
                                 !r.dialogcolor &&
                                 !r.enternamecolor &&
                                 !r.selectioncolor &&
                                 r.DialogFrameHeight == 0; }), Read<net::BookDetailItemInfo>(),
     R"J({"bookid":7,"bookname":"t","bookicon":7,"booktype":7,"chapterdiscription":"t","chaptercount":7,"isopen":7,"opentime":"t","endtime":"t","chapterprice":"t","descriptioncolor":"t","dialogcolor":"t","enternamecolor":"t","selectioncolor":"t","DialogFrameHeight":7})J",
     R"J({"bookid":null,"bookname":null,"bookicon":null,"booktype":null,"chapterdiscription":null,"chaptercount":null,"isopen":null,"opentime":null,"endtime":null,"chapterprice":null,"descriptioncolor":null,"dialogcolor":null,"enternamecolor":null,"selectioncolor":null,"DialogFrameHeight":null})J",
     R"J({"bookid":7,"bookname":"t","bookicon":7,"booktype":7,"chapterdiscription":"t","chaptercount":7,"isopen":7,"opentime":"t","endtime":"t","chapterprice":"t","descriptioncolor":"t","dialogcolor":"t","enternamecolor":"t","selectioncolor":"t","DialogFrameHeight":{}})J", "DialogFrameHeight: expected a whole number, found an object"},
    {"BookUserLogInfo", Check<net::BookUserLogInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.roleid == 7 &&
                                 r.clothid == 7 &&
                                 r.role_name == net::Text("t") &&
                                 r.phonesceneid == 7 &&
                                 r.phoneroleid == 7 &&
                                 r.chapterid == 7 &&
                                 r.dialogid == 7 &&
                                 r.option == 7 &&
                                 r.isfav == 7 &&
                                 r.npc_detail && r.npc_detail->size() == 2 && (*r.npc_detail)[0] && !(*r.npc_detail)[1]; }),
     Check<net::BookUserLogInfo>([](const auto& r) { return r.bookid == 0 &&
                                 r.roleid == 0 &&
                                 r.clothid == 0 &&
                                 !r.role_name &&
                                 r.phonesceneid == 0 &&
                                 r.phoneroleid == 0 &&
                                 r.chapterid == 0 &&
                                 r.dialogid == 0 &&
                                 r.option == 0 &&
                                 r.isfav == 0 &&
                                 !r.npc_detail; }), Read<net::BookUserLogInfo>(),
     R"J({"bookid":7,"roleid":7,"clothid":7,"role_name":"t","phonesceneid":7,"phoneroleid":7,"chapterid":7,"dialogid":7,"option":7,"isfav":7,"npc_detail":[{"npc_id":7,"npc_name":"t","npc_sex":7},null]})J",
     R"J({"bookid":null,"roleid":null,"clothid":null,"role_name":null,"phonesceneid":null,"phoneroleid":null,"chapterid":null,"dialogid":null,"option":null,"isfav":null,"npc_detail":null})J",
     R"J({"bookid":7,"roleid":7,"clothid":7,"role_name":"t","phonesceneid":7,"phoneroleid":7,"chapterid":7,"dialogid":7,"option":7,"isfav":7,"npc_detail":{}})J", "npc_detail: expected an array, found an object"},
    {"BookNpcInfo", Check<net::BookNpcInfo>([](const auto& r) { return r.npc_id == 7 &&
                                 r.npc_name == net::Text("t") &&
                                 r.npc_sex == 7; }),
     Check<net::BookNpcInfo>([](const auto& r) { return r.npc_id == 0 &&
                                 !r.npc_name &&
                                 r.npc_sex == 0; }), Read<net::BookNpcInfo>(),
     R"J({"npc_id":7,"npc_name":"t","npc_sex":7})J",
     R"J({"npc_id":null,"npc_name":null,"npc_sex":null})J",
     R"J({"npc_id":7,"npc_name":"t","npc_sex":{}})J", "npc_sex: expected a whole number, found an object"},
    {"BookBuyClothItemInfo", Check<net::BookBuyClothItemInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.link_id == 7; }),
     Check<net::BookBuyClothItemInfo>([](const auto& r) { return r.bookid == 0 &&
                                 r.link_id == 0; }), Read<net::BookBuyClothItemInfo>(),
     R"J({"bookid":7,"link_id":7})J",
     R"J({"bookid":null,"link_id":null})J",
     R"J({"bookid":7,"link_id":{}})J", "link_id: expected a whole number, found an object"},
    {"BookBuyRoleItemInfo", Check<net::BookBuyRoleItemInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.link_id == 7; }),
     Check<net::BookBuyRoleItemInfo>([](const auto& r) { return r.bookid == 0 &&
                                 r.link_id == 0; }), Read<net::BookBuyRoleItemInfo>(),
     R"J({"bookid":7,"link_id":7})J",
     R"J({"bookid":null,"link_id":null})J",
     R"J({"bookid":7,"link_id":{}})J", "link_id: expected a whole number, found an object"},
    {"BookChapterCont", Check<net::BookChapterCont<net::BookNpcInfo>>([](const auto& r) { return r.chapterarr.has_value(); }),
     Check<net::BookChapterCont<net::BookNpcInfo>>([](const auto& r) { return !r.chapterarr; }), Read<net::BookChapterCont<net::BookNpcInfo>>(),
     R"J({"chapterarr":{"npc_id":7,"npc_name":"t","npc_sex":7}})J",
     R"J({"chapterarr":null})J",
     R"J({"chapterarr":[]})J", "chapterarr: expected an object"},
    {"BookChapterInfo", Check<net::BookChapterInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.chapter == 7 &&
                                 r.chapterName == net::Text("t") &&
                                 r.dsc == net::Text("t") &&
                                 r.open == 7 &&
                                 r.chapterPay == 7 &&
                                 r.payType == 7 &&
                                 r.payAmount == 7 &&
                                 r.rewardType == 7 &&
                                 r.rewardAmount == 7; }),
     Check<net::BookChapterInfo>([](const auto& r) { return r.bookid == 0 &&
                                 r.chapter == 0 &&
                                 !r.chapterName &&
                                 !r.dsc &&
                                 r.open == 0 &&
                                 r.chapterPay == 0 &&
                                 r.payType == 0 &&
                                 r.payAmount == 0 &&
                                 r.rewardType == 0 &&
                                 r.rewardAmount == 0; }), Read<net::BookChapterInfo>(),
     R"J({"bookid":7,"chapter":7,"chapterName":"t","dsc":"t","open":7,"chapterPay":7,"payType":7,"payAmount":7,"rewardType":7,"rewardAmount":7})J",
     R"J({"bookid":null,"chapter":null,"chapterName":null,"dsc":null,"open":null,"chapterPay":null,"payType":null,"payAmount":null,"rewardType":null,"rewardAmount":null})J",
     R"J({"bookid":7,"chapter":7,"chapterName":"t","dsc":"t","open":7,"chapterPay":7,"payType":7,"payAmount":7,"rewardType":7,"rewardAmount":{}})J", "rewardAmount: expected a whole number, found an object"},
    {"BookOptionCostCont", Check<net::BookOptionCostCont<net::BookNpcInfo>>([](const auto& r) { return r.costarr && r.costarr->size() == 2 && (*r.costarr)[0] && !(*r.costarr)[1]; }),
     Check<net::BookOptionCostCont<net::BookNpcInfo>>([](const auto& r) { return !r.costarr; }), Read<net::BookOptionCostCont<net::BookNpcInfo>>(),
     R"J({"costarr":[{"npc_id":7,"npc_name":"t","npc_sex":7},null]})J",
     R"J({"costarr":null})J",
     R"J({"costarr":{}})J", "costarr: expected an array, found an object"},
    {"BookOptionCostItemInfo", Check<net::BookOptionCostItemInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.chapterid == 7 &&
                                 r.dialogid == 7 &&
                                 r.option == 7; }),
     Check<net::BookOptionCostItemInfo>([](const auto& r) { return r.bookid == 0 &&
                                 r.chapterid == 0 &&
                                 r.dialogid == 0 &&
                                 r.option == 0; }), Read<net::BookOptionCostItemInfo>(),
     R"J({"bookid":7,"chapterid":7,"dialogid":7,"option":7})J",
     R"J({"bookid":null,"chapterid":null,"dialogid":null,"option":null})J",
     R"J({"bookid":7,"chapterid":7,"dialogid":7,"option":{}})J", "option: expected a whole number, found an object"},
    {"ShopListCont", Check<net::ShopListCont>([](const auto& r) { return r.bkeyarr && r.bkeyarr->size() == 2 && (*r.bkeyarr)[0] && !(*r.bkeyarr)[1] &&
                                 r.diamondarr && r.diamondarr->size() == 2 && (*r.diamondarr)[0] && !(*r.diamondarr)[1] &&
                                 r.ticketarr && r.ticketarr->size() == 2 && (*r.ticketarr)[0] && !(*r.ticketarr)[1] &&
                                 r.packagearr && r.packagearr->size() == 2 && (*r.packagearr)[0] && !(*r.packagearr)[1]; }),
     Check<net::ShopListCont>([](const auto& r) { return !r.bkeyarr &&
                                 !r.diamondarr &&
                                 !r.ticketarr &&
                                 !r.packagearr; }), Read<net::ShopListCont>(),
     R"J({"bkeyarr":[{"id":7,"price":"t","count":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7},null],"diamondarr":[{"id":7,"price":"t","count":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7},null],"ticketarr":[{"id":7,"price":"t","count":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7},null],"packagearr":[{"id":7,"price":"t","bkey_qty":7,"diamond_qty":7,"ticket_qty":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7},null]})J",
     R"J({"bkeyarr":null,"diamondarr":null,"ticketarr":null,"packagearr":null})J",
     R"J({"bkeyarr":[{"id":7,"price":"t","count":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7},null],"diamondarr":[{"id":7,"price":"t","count":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7},null],"ticketarr":[{"id":7,"price":"t","count":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7},null],"packagearr":{}})J", "packagearr: expected an array, found an object"},
    {"ShopItemInfo", Check<net::ShopItemInfo>([](const auto& r) { return r.id == 7 &&
                                 r.price == net::Text("t") &&
                                 r.count == 7 &&
                                 r.pricetype == 7 &&
                                 r.productName == net::Text("t") &&
                                 r.GamePriceName == net::Text("t") &&
                                 r.DiscountName == net::Text("t") &&
                                 r.IconID == 7; }),
     Check<net::ShopItemInfo>([](const auto& r) { return r.id == 0 &&
                                 !r.price &&
                                 r.count == 0 &&
                                 r.pricetype == 0 &&
                                 !r.productName &&
                                 !r.GamePriceName &&
                                 !r.DiscountName &&
                                 r.IconID == 0; }), Read<net::ShopItemInfo>(),
     R"J({"id":7,"price":"t","count":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7})J",
     R"J({"id":null,"price":null,"count":null,"pricetype":null,"productName":null,"GamePriceName":null,"DiscountName":null,"IconID":null})J",
     R"J({"id":7,"price":"t","count":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":{}})J", "IconID: expected a whole number, found an object"},
    {"PackageItemInfo", Check<net::PackageItemInfo>([](const auto& r) { return r.id == 7 &&
                                 r.price == net::Text("t") &&
                                 r.bkey_qty == 7 &&
                                 r.diamond_qty == 7 &&
                                 r.ticket_qty == 7 &&
                                 r.pricetype == 7 &&
                                 r.productName == net::Text("t") &&
                                 r.GamePriceName == net::Text("t") &&
                                 r.DiscountName == net::Text("t") &&
                                 r.IconID == 7; }),
     Check<net::PackageItemInfo>([](const auto& r) { return r.id == 0 &&
                                 !r.price &&
                                 r.bkey_qty == 0 &&
                                 r.diamond_qty == 0 &&
                                 r.ticket_qty == 0 &&
                                 r.pricetype == 0 &&
                                 !r.productName &&
                                 !r.GamePriceName &&
                                 !r.DiscountName &&
                                 r.IconID == 0; }), Read<net::PackageItemInfo>(),
     R"J({"id":7,"price":"t","bkey_qty":7,"diamond_qty":7,"ticket_qty":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7})J",
     R"J({"id":null,"price":null,"bkey_qty":null,"diamond_qty":null,"ticket_qty":null,"pricetype":null,"productName":null,"GamePriceName":null,"DiscountName":null,"IconID":null})J",
     R"J({"id":7,"price":"t","bkey_qty":7,"diamond_qty":7,"ticket_qty":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":{}})J", "IconID: expected a whole number, found an object"},
    {"AccountLoginInfo", Check<net::AccountLoginInfo>([](const auto& r) { return r.UserId == 9000000000LL &&
                                 r.Token == net::Text("t") &&
                                 r.Due == 9000000000LL &&
                                 r.IP == net::Text("t") &&
                                 r.Port == 7 &&
                                 r.Snode == 7; }),
     Check<net::AccountLoginInfo>([](const auto& r) { return r.UserId == 0 &&
                                 !r.Token &&
                                 r.Due == 0 &&
                                 !r.IP &&
                                 r.Port == 0 &&
                                 r.Snode == 0; }), Read<net::AccountLoginInfo>(),
     R"J({"UserId":9000000000,"Token":"t","Due":9000000000,"IP":"t","Port":7,"Snode":7})J",
     R"J({"UserId":null,"Token":null,"Due":null,"IP":null,"Port":null,"Snode":null})J",
     R"J({"UserId":9000000000,"Token":"t","Due":9000000000,"IP":"t","Port":7,"Snode":{}})J", "Snode: expected a whole number, found an object"},
    {"AccountValue", Check<net::AccountValue>([](const auto& r) { return r.account == 9000000000LL &&
                                 r.channel == net::Text("t") &&
                                 r.due == 9000000000LL &&
                                 r.token == net::Text("t") &&
                                 r.snode == 7; }),
     Check<net::AccountValue>([](const auto& r) { return r.account == 0 &&
                                 !r.channel &&
                                 r.due == 0 &&
                                 !r.token &&
                                 r.snode == 0; }), Read<net::AccountValue>(),
     R"J({"account":9000000000,"channel":"t","due":9000000000,"token":"t","snode":7})J",
     R"J({"account":null,"channel":null,"due":null,"token":null,"snode":null})J",
     R"J({"account":9000000000,"channel":"t","due":9000000000,"token":"t","snode":{}})J", "snode: expected a whole number, found an object"},
    {"SignInMsg", Check<net::SignInMsg>([](const auto& r) { return r.Id == 7 &&
                                 r.Name == net::Text("t") &&
                                 r.Diamond == 7 &&
                                 r.Key == 7 &&
                                 r.AddKeyTime == 7 &&
                                 r.Link == net::Text("t"); }),
     Check<net::SignInMsg>([](const auto& r) { return r.Id == 0 &&
                                 !r.Name &&
                                 r.Diamond == 0 &&
                                 r.Key == 0 &&
                                 r.AddKeyTime == 0 &&
                                 !r.Link; }), Read<net::SignInMsg>(),
     R"J({"Id":7,"Name":"t","Diamond":7,"Key":7,"AddKeyTime":7,"Link":"t"})J",
     R"J({"Id":null,"Name":null,"Diamond":null,"Key":null,"AddKeyTime":null,"Link":null})J",
     R"J({"Id":7,"Name":"t","Diamond":7,"Key":7,"AddKeyTime":7,"Link":{}})J", "Link: expected a text, found an object"},
    {"BookInfo", Check<net::BookInfo>([](const auto& r) { return r.Ids && r.Ids->size() == 2 && (*r.Ids)[1] == 2; }),
     Check<net::BookInfo>([](const auto& r) { return !r.Ids; }), Read<net::BookInfo>(),
     R"J({"Ids":[1,2]})J",
     R"J({"Ids":null})J",
     R"J({"Ids":{}})J", "Ids: expected an array, found an object"},
    {"ChapterInfo", Check<net::ChapterInfo>([](const auto& r) { return r.Ids && r.Ids->size() == 2 && (*r.Ids)[1] == 2 &&
                                 r.ChapterId == 7; }),
     Check<net::ChapterInfo>([](const auto& r) { return !r.Ids &&
                                 r.ChapterId == 0; }), Read<net::ChapterInfo>(),
     R"J({"Ids":[1,2],"ChapterId":7})J",
     R"J({"Ids":null,"ChapterId":null})J",
     R"J({"Ids":[1,2],"ChapterId":{}})J", "ChapterId: expected a whole number, found an object"},
    {"DialogInfo", Check<net::DialogInfo>([](const auto& r) { return r.Dialogs && r.Dialogs->size() == 2 && (*r.Dialogs)[1] == 2; }),
     Check<net::DialogInfo>([](const auto& r) { return !r.Dialogs; }), Read<net::DialogInfo>(),
     R"J({"Dialogs":[1,2]})J",
     R"J({"Dialogs":null})J",
     R"J({"Dialogs":{}})J", "Dialogs: expected an array, found an object"},
    {"BuyChapterInfo", Check<net::BuyChapterInfo>([](const auto& r) { return r.Key == net::Text("t") &&
                                 r.AddKeyTime == 7; }),
     Check<net::BuyChapterInfo>([](const auto& r) { return !r.Key &&
                                 r.AddKeyTime == 0; }), Read<net::BuyChapterInfo>(),
     R"J({"Key":"t","AddKeyTime":7})J",
     R"J({"Key":null,"AddKeyTime":null})J",
     R"J({"Key":"t","AddKeyTime":{}})J", "AddKeyTime: expected a whole number, found an object"},
    {"BuyDialogInfo", Check<net::BuyDialogInfo>([](const auto& r) { return r.Diamond == 7; }),
     Check<net::BuyDialogInfo>([](const auto& r) { return r.Diamond == 0; }), Read<net::BuyDialogInfo>(),
     R"J({"Diamond":7})J",
     R"J({"Diamond":null})J",
     R"J({"Diamond":{}})J", "Diamond: expected a whole number, found an object"},
    {"AddKeyInfo", Check<net::AddKeyInfo>([](const auto& r) { return r.Key == 7 &&
                                 r.AddKeyTime == 7; }),
     Check<net::AddKeyInfo>([](const auto& r) { return r.Key == 0 &&
                                 r.AddKeyTime == 0; }), Read<net::AddKeyInfo>(),
     R"J({"Key":7,"AddKeyTime":7})J",
     R"J({"Key":null,"AddKeyTime":null})J",
     R"J({"Key":7,"AddKeyTime":{}})J", "AddKeyTime: expected a whole number, found an object"},
    {"ThirdPartyLoginInfo", Check<net::ThirdPartyLoginInfo>([](const auto& r) { return r.code == 7 &&
                                 r.msg == net::Text("t") &&
                                 r.token == net::Text("t"); }),
     Check<net::ThirdPartyLoginInfo>([](const auto& r) { return r.code == 0 &&
                                 !r.msg &&
                                 !r.token; }), Read<net::ThirdPartyLoginInfo>(),
     R"J({"code":7,"msg":"t","token":"t"})J",
     R"J({"code":null,"msg":null,"token":null})J",
     R"J({"code":7,"msg":"t","token":{}})J", "token: expected a text, found an object"},
    {"Userinfo", Check<net::Userinfo>([](const auto& r) { return r.isfreeticket == 7 &&
                                 r.unreadmsgcount == 7 &&
                                 r.unreceivemsgcount == 7 &&
                                 r.unreadnewscount == 7 &&
                                 r.shopadcount == 7 &&
                                 r.bookadcount == 7 &&
                                 r.activeadcount == 7 &&
                                 r.istaskprice == 7; }),
     Check<net::Userinfo>([](const auto& r) { return r.isfreeticket == 0 &&
                                 r.unreadmsgcount == 0 &&
                                 r.unreceivemsgcount == 0 &&
                                 r.unreadnewscount == 0 &&
                                 r.shopadcount == 0 &&
                                 r.bookadcount == 0 &&
                                 r.activeadcount == 0 &&
                                 r.istaskprice == 0; }), Read<net::Userinfo>(),
     R"J({"isfreeticket":7,"unreadmsgcount":7,"unreceivemsgcount":7,"unreadnewscount":7,"shopadcount":7,"bookadcount":7,"activeadcount":7,"istaskprice":7})J",
     R"J({"isfreeticket":null,"unreadmsgcount":null,"unreceivemsgcount":null,"unreadnewscount":null,"shopadcount":null,"bookadcount":null,"activeadcount":null,"istaskprice":null})J",
     R"J({"isfreeticket":7,"unreadmsgcount":7,"unreceivemsgcount":7,"unreadnewscount":7,"shopadcount":7,"bookadcount":7,"activeadcount":7,"istaskprice":{}})J", "istaskprice: expected a whole number, found an object"},
    {"Getimpinfo", Check<net::Getimpinfo<net::BookNpcInfo>>([](const auto& r) { return r.userinfo.has_value(); }),
     Check<net::Getimpinfo<net::BookNpcInfo>>([](const auto& r) { return !r.userinfo; }), Read<net::Getimpinfo<net::BookNpcInfo>>(),
     R"J({"userinfo":{"npc_id":7,"npc_name":"t","npc_sex":7}})J",
     R"J({"userinfo":null})J",
     R"J({"userinfo":[]})J", "userinfo: expected an object"},
    {"HwUserInfo", Check<net::HwUserInfo>([](const auto& r) { return r.displayName == net::Text("t") &&
                                 r.gameAuthSign == net::Text("t") &&
                                 r.isAuth == 7 &&
                                 r.playerId == net::Text("t") &&
                                 r.playerLevel == 7 &&
                                 r.ts == net::Text("t") &&
                                 r.type == 7; }),
     Check<net::HwUserInfo>([](const auto& r) { return !r.displayName &&
                                 !r.gameAuthSign &&
                                 r.isAuth == 0 &&
                                 !r.playerId &&
                                 r.playerLevel == 0 &&
                                 !r.ts &&
                                 r.type == 0; }), Read<net::HwUserInfo>(),
     R"J({"displayName":"t","gameAuthSign":"t","isAuth":7,"playerId":"t","playerLevel":7,"ts":"t","type":7})J",
     R"J({"displayName":null,"gameAuthSign":null,"isAuth":null,"playerId":null,"playerLevel":null,"ts":null,"type":null})J",
     R"J({"displayName":"t","gameAuthSign":"t","isAuth":7,"playerId":"t","playerLevel":7,"ts":"t","type":{}})J", "type: expected a whole number, found an object"},
    {"IpAdressInfo", Check<net::IpAdressInfo>([](const auto& r) { return r.ip == net::Text("t") &&
                                 r.country == net::Text("t") &&
                                 r.region == net::Text("t") &&
                                 r.country_id == net::Text("t") &&
                                 r.region_id == net::Text("t") &&
                                 r.city_id == net::Text("t") &&
                                 r.county_id == net::Text("t"); }),
     Check<net::IpAdressInfo>([](const auto& r) { return !r.ip &&
                                 !r.country &&
                                 !r.region &&
                                 !r.country_id &&
                                 !r.region_id &&
                                 !r.city_id &&
                                 !r.county_id; }), Read<net::IpAdressInfo>(),
     R"J({"ip":"t","country":"t","region":"t","country_id":"t","region_id":"t","city_id":"t","county_id":"t"})J",
     R"J({"ip":null,"country":null,"region":null,"country_id":null,"region_id":null,"city_id":null,"county_id":null})J",
     R"J({"ip":"t","country":"t","region":"t","country_id":"t","region_id":"t","city_id":"t","county_id":{}})J", "county_id: expected a text, found an object"},
    {"AuditStatusInfo", Check<net::AuditStatusInfo>([](const auto& r) { return r.status == net::Text("t"); }),
     Check<net::AuditStatusInfo>([](const auto& r) { return !r.status; }), Read<net::AuditStatusInfo>(),
     R"J({"status":"t"})J",
     R"J({"status":null})J",
     R"J({"status":{}})J", "status: expected a text, found an object"},
    {"GameVersionInfo", Check<net::GameVersionInfo>([](const auto& r) { return r.versionid == net::Text("t") &&
                                 r.qdtype == 7 &&
                                 r.remark == net::Text("t") &&
                                 r.updtime == net::Text("t") &&
                                 r.app_rul == net::Text("t") &&
                                 r.isold == 7; }),
     Check<net::GameVersionInfo>([](const auto& r) { return !r.versionid &&
                                 r.qdtype == 0 &&
                                 !r.remark &&
                                 !r.updtime &&
                                 !r.app_rul &&
                                 r.isold == 0; }), Read<net::GameVersionInfo>(),
     R"J({"versionid":"t","qdtype":7,"remark":"t","updtime":"t","app_rul":"t","isold":7})J",
     R"J({"versionid":null,"qdtype":null,"remark":null,"updtime":null,"app_rul":null,"isold":null})J",
     R"J({"versionid":"t","qdtype":7,"remark":"t","updtime":"t","app_rul":"t","isold":{}})J", "isold: expected a whole number, found an object"},
    {"VersionCont", Check<net::VersionCont<net::BookNpcInfo>>([](const auto& r) { return r.apparr.has_value(); }),
     Check<net::VersionCont<net::BookNpcInfo>>([](const auto& r) { return !r.apparr; }), Read<net::VersionCont<net::BookNpcInfo>>(),
     R"J({"apparr":{"npc_id":7,"npc_name":"t","npc_sex":7}})J",
     R"J({"apparr":null})J",
     R"J({"apparr":[]})J", "apparr: expected an object"},
    {"HostItemInfo", Check<net::HostItemInfo>([](const auto& r) { return r.host_ip == net::Text("t") &&
                                 r.host_name == net::Text("t") &&
                                 r.host_port == 7 &&
                                 r.is_online == 7 &&
                                 r.online_num == 7; }),
     Check<net::HostItemInfo>([](const auto& r) { return !r.host_ip &&
                                 !r.host_name &&
                                 r.host_port == 0 &&
                                 r.is_online == 0 &&
                                 r.online_num == 0; }), Read<net::HostItemInfo>(),
     R"J({"host_ip":"t","host_name":"t","host_port":7,"is_online":7,"online_num":7})J",
     R"J({"host_ip":null,"host_name":null,"host_port":null,"is_online":null,"online_num":null})J",
     R"J({"host_ip":"t","host_name":"t","host_port":7,"is_online":7,"online_num":{}})J", "online_num: expected a whole number, found an object"},
    {"SocketInfo", Check<net::SocketInfo>([](const auto& r) { return r.uid == 7; }),
     Check<net::SocketInfo>([](const auto& r) { return r.uid == 0; }), Read<net::SocketInfo>(),
     R"J({"uid":7})J",
     R"J({"uid":null})J",
     R"J({"uid":{}})J", "uid: expected a whole number, found an object"},
    {"GetBulletinBoard", Check<net::GetBulletinBoard>([](const auto& r) { return r.end_time == 7; }),
     Check<net::GetBulletinBoard>([](const auto& r) { return r.end_time == 0; }), Read<net::GetBulletinBoard>(),
     R"J({"end_time":7})J",
     R"J({"end_time":null})J",
     R"J({"end_time":{}})J", "end_time: expected a whole number, found an object"},
    {"BookCostChapterItemInfo", Check<net::BookCostChapterItemInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.chapterid == 7; }),
     Check<net::BookCostChapterItemInfo>([](const auto& r) { return r.bookid == 0 &&
                                 r.chapterid == 0; }), Read<net::BookCostChapterItemInfo>(),
     R"J({"bookid":7,"chapterid":7})J",
     R"J({"bookid":null,"chapterid":null})J",
     R"J({"bookid":7,"chapterid":{}})J", "chapterid: expected a whole number, found an object"},
    {"BookCostChapterListCont", Check<net::BookCostChapterListCont<net::BookNpcInfo>>([](const auto& r) { return r.costarr && r.costarr->size() == 2 && (*r.costarr)[0] && !(*r.costarr)[1]; }),
     Check<net::BookCostChapterListCont<net::BookNpcInfo>>([](const auto& r) { return !r.costarr; }), Read<net::BookCostChapterListCont<net::BookNpcInfo>>(),
     R"J({"costarr":[{"npc_id":7,"npc_name":"t","npc_sex":7},null]})J",
     R"J({"costarr":null})J",
     R"J({"costarr":{}})J", "costarr: expected an array, found an object"},
    {"BookDetailCont", Check<net::BookDetailCont<net::BookNpcInfo>>([](const auto& r) { return r.bookarr.has_value(); }),
     Check<net::BookDetailCont<net::BookNpcInfo>>([](const auto& r) { return !r.bookarr; }), Read<net::BookDetailCont<net::BookNpcInfo>>(),
     R"J({"bookarr":{"npc_id":7,"npc_name":"t","npc_sex":7}})J",
     R"J({"bookarr":null})J",
     R"J({"bookarr":[]})J", "bookarr: expected an object"},
    {"BookOptionSelectInfo", Check<net::BookOptionSelectInfo>([](const auto& r) { return r.options_arr && r.options_arr->size() == 2 && (*r.options_arr)[0] == net::Text("a") && !(*r.options_arr)[1]; }),
     Check<net::BookOptionSelectInfo>([](const auto& r) { return !r.options_arr; }), Read<net::BookOptionSelectInfo>(),
     R"J({"options_arr":["a",null]})J",
     R"J({"options_arr":null})J",
     R"J({"options_arr":{}})J", "options_arr: expected an array, found an object"},
    {"BookServerData", Check<net::BookServerData>([](const auto&) { return true; }),
     Check<net::BookServerData>([](const auto&) { return true; }), Read<net::BookServerData>(),
     R"J({})J",
     R"J({})J",
     R"J([])J", "expected an object for BookServerData"},
    {"RecommandbookInfo", Check<net::RecommandbookInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.bookname == net::Text("t") &&
                                 r.bookshelfid == 7 &&
                                 r.bookicon == 7 &&
                                 r.booktype == 7 &&
                                 r.isopen == 7 &&
                                 r.opentime == net::Text("t") &&
                                 r.endtime == net::Text("t"); }),
     Check<net::RecommandbookInfo>([](const auto& r) { return r.bookid == 0 &&
                                 !r.bookname &&
                                 r.bookshelfid == 0 &&
                                 r.bookicon == 0 &&
                                 r.booktype == 0 &&
                                 r.isopen == 0 &&
                                 !r.opentime &&
                                 !r.endtime; }), Read<net::RecommandbookInfo>(),
     R"J({"bookid":7,"bookname":"t","bookshelfid":7,"bookicon":7,"booktype":7,"isopen":7,"opentime":"t","endtime":"t"})J",
     R"J({"bookid":null,"bookname":null,"bookshelfid":null,"bookicon":null,"booktype":null,"isopen":null,"opentime":null,"endtime":null})J",
     R"J({"bookid":7,"bookname":"t","bookshelfid":7,"bookicon":7,"booktype":7,"isopen":7,"opentime":"t","endtime":{}})J", "endtime: expected a text, found an object"},
    {"RecommendABookList", Check<net::RecommendABookList>([](const auto& r) { return r.bookid == 7 &&
                                 r.bookname == net::Text("t") &&
                                 r.booktype == net::Text("t"); }),
     Check<net::RecommendABookList>([](const auto& r) { return r.bookid == 0 &&
                                 !r.bookname &&
                                 !r.booktype; }), Read<net::RecommendABookList>(),
     R"J({"bookid":7,"bookname":"t","booktype":"t"})J",
     R"J({"bookid":null,"bookname":null,"booktype":null})J",
     R"J({"bookid":7,"bookname":"t","booktype":{}})J", "booktype: expected a text, found an object"},
    {"RecommendABookListCont", Check<net::RecommendABookListCont>([](const auto& r) { return r.bookarr && r.bookarr->size() == 2 && (*r.bookarr)[0] && !(*r.bookarr)[1]; }),
     Check<net::RecommendABookListCont>([](const auto& r) { return !r.bookarr; }), Read<net::RecommendABookListCont>(),
     R"J({"bookarr":[{"bookid":7,"bookname":"t","booktype":"t"},null]})J",
     R"J({"bookarr":null})J",
     R"J({"bookarr":{}})J", "bookarr: expected an array, found an object"},
    {"GetNewRecommandbook", Check<net::GetNewRecommandbook>([](const auto& r) { return r.bookarr && r.bookarr->size() == 2 && (*r.bookarr)[0] && !(*r.bookarr)[1]; }),
     Check<net::GetNewRecommandbook>([](const auto& r) { return !r.bookarr; }), Read<net::GetNewRecommandbook>(),
     R"J({"bookarr":[{"bookid":7,"bookname":"t","bookshelfid":7,"bookicon":7,"booktype":7,"isopen":7,"opentime":"t","endtime":"t"},null]})J",
     R"J({"bookarr":null})J",
     R"J({"bookarr":{}})J", "bookarr: expected an array, found an object"},
    {"ResetBookOrChapterResultInfo", Check<net::ResetBookOrChapterResultInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::ResetBookOrChapterResultInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::ResetBookOrChapterResultInfo>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"SetProgressResultInfo", Check<net::SetProgressResultInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7 &&
                                 r.rewardtype == 7 &&
                                 r.rewardamount == 7; }),
     Check<net::SetProgressResultInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0 &&
                                 r.rewardtype == 0 &&
                                 r.rewardamount == 0; }), Read<net::SetProgressResultInfo>(),
     R"J({"bkey":7,"diamond":7,"rewardtype":7,"rewardamount":7})J",
     R"J({"bkey":null,"diamond":null,"rewardtype":null,"rewardamount":null})J",
     R"J({"bkey":7,"diamond":7,"rewardtype":7,"rewardamount":{}})J", "rewardamount: expected a whole number, found an object"},
    {"UserOptionCostResultInfo", Check<net::UserOptionCostResultInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::UserOptionCostResultInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::UserOptionCostResultInfo>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"ChoicesClothResultInfo", Check<net::ChoicesClothResultInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::ChoicesClothResultInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::ChoicesClothResultInfo>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"ClearRecordResultInfo", Check<net::ClearRecordResultInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::ClearRecordResultInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::ClearRecordResultInfo>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"BuyChapterResultInfo", Check<net::BuyChapterResultInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::BuyChapterResultInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::BuyChapterResultInfo>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"EmojiMsgListInfo", Check<net::EmojiMsgListInfo>([](const auto& r) { return r.bookid == 7 &&
                                 r.dialogid == 7 &&
                                 r.phiz1 == 7 &&
                                 r.phiz2 == 7 &&
                                 r.phiz3 == 7 &&
                                 r.phiz4 == 7; }),
     Check<net::EmojiMsgListInfo>([](const auto& r) { return r.bookid == 0 &&
                                 r.dialogid == 0 &&
                                 r.phiz1 == 0 &&
                                 r.phiz2 == 0 &&
                                 r.phiz3 == 0 &&
                                 r.phiz4 == 0; }), Read<net::EmojiMsgListInfo>(),
     R"J({"bookid":7,"dialogid":7,"phiz1":7,"phiz2":7,"phiz3":7,"phiz4":7})J",
     R"J({"bookid":null,"dialogid":null,"phiz1":null,"phiz2":null,"phiz3":null,"phiz4":null})J",
     R"J({"bookid":7,"dialogid":7,"phiz1":7,"phiz2":7,"phiz3":7,"phiz4":{}})J", "phiz4: expected a whole number, found an object"},
    {"Getbookgrade", Check<net::Getbookgrade>([](const auto& r) { return r.isgrade == 7 &&
                                 r.gradecount == 7; }),
     Check<net::Getbookgrade>([](const auto& r) { return r.isgrade == 0 &&
                                 r.gradecount == 0; }), Read<net::Getbookgrade>(),
     R"J({"isgrade":7,"gradecount":7})J",
     R"J({"isgrade":null,"gradecount":null})J",
     R"J({"isgrade":7,"gradecount":{}})J", "gradecount: expected a whole number, found an object"},
    {"ChapterCommentCont", Check<net::ChapterCommentCont<net::BookNpcInfo>>([](const auto& r) { return r.msgarr && r.msgarr->size() == 2 && (*r.msgarr)[0] && !(*r.msgarr)[1] &&
                                 r.msgarr_count == 7 &&
                                 r.pages_total == 7; }),
     Check<net::ChapterCommentCont<net::BookNpcInfo>>([](const auto& r) { return !r.msgarr &&
                                 r.msgarr_count == 0 &&
                                 r.pages_total == 0; }), Read<net::ChapterCommentCont<net::BookNpcInfo>>(),
     R"J({"msgarr":[{"npc_id":7,"npc_name":"t","npc_sex":7},null],"msgarr_count":7,"pages_total":7})J",
     R"J({"msgarr":null,"msgarr_count":null,"pages_total":null})J",
     R"J({"msgarr":[{"npc_id":7,"npc_name":"t","npc_sex":7},null],"msgarr_count":7,"pages_total":{}})J", "pages_total: expected a whole number, found an object"},
    {"ChapterCommentItemInfo", Check<net::ChapterCommentItemInfo>([](const auto& r) { return r.discussid == 7 &&
                                 r.nickname == net::Text("t") &&
                                 r.createtime == net::Text("t") &&
                                 r.content == net::Text("t") &&
                                 r.bestests == 7 &&
                                 r.noagree == 7 &&
                                 r.discusstype == 7 &&
                                 r.replyarr && r.replyarr->size() == 2 && (*r.replyarr)[0] && !(*r.replyarr)[1]; }),
     Check<net::ChapterCommentItemInfo>([](const auto& r) { return r.discussid == 0 &&
                                 !r.nickname &&
                                 !r.createtime &&
                                 !r.content &&
                                 r.bestests == 0 &&
                                 r.noagree == 0 &&
                                 r.discusstype == 0 &&
                                 !r.replyarr; }), Read<net::ChapterCommentItemInfo>(),
     R"J({"discussid":7,"nickname":"t","createtime":"t","content":"t","bestests":7,"noagree":7,"discusstype":7,"replyarr":[{"replyid":7,"discussid":7,"content":"t","createtime":"t"},null]})J",
     R"J({"discussid":null,"nickname":null,"createtime":null,"content":null,"bestests":null,"noagree":null,"discusstype":null,"replyarr":null})J",
     R"J({"discussid":7,"nickname":"t","createtime":"t","content":"t","bestests":7,"noagree":7,"discusstype":7,"replyarr":{}})J", "replyarr: expected an array, found an object"},
    {"replyarrInfo", Check<net::replyarrInfo>([](const auto& r) { return r.replyid == 7 &&
                                 r.discussid == 7 &&
                                 r.content == net::Text("t") &&
                                 r.createtime == net::Text("t"); }),
     Check<net::replyarrInfo>([](const auto& r) { return r.replyid == 0 &&
                                 r.discussid == 0 &&
                                 !r.content &&
                                 !r.createtime; }), Read<net::replyarrInfo>(),
     R"J({"replyid":7,"discussid":7,"content":"t","createtime":"t"})J",
     R"J({"replyid":null,"discussid":null,"content":null,"createtime":null})J",
     R"J({"replyid":7,"discussid":7,"content":"t","createtime":{}})J", "createtime: expected a text, found an object"},
    {"CommentBackInfo", Check<net::CommentBackInfo>([](const auto& r) { return r.replyid == 7 &&
                                 r.nickname == net::Text("t") &&
                                 r.createtime == net::Text("t") &&
                                 r.content == net::Text("t") &&
                                 r.bestests == 7 &&
                                 r.noagree == 7 &&
                                 r.discusstype == 7; }),
     Check<net::CommentBackInfo>([](const auto& r) { return r.replyid == 0 &&
                                 !r.nickname &&
                                 !r.createtime &&
                                 !r.content &&
                                 r.bestests == 0 &&
                                 r.noagree == 0 &&
                                 r.discusstype == 0; }), Read<net::CommentBackInfo>(),
     R"J({"replyid":7,"nickname":"t","createtime":"t","content":"t","bestests":7,"noagree":7,"discusstype":7})J",
     R"J({"replyid":null,"nickname":null,"createtime":null,"content":null,"bestests":null,"noagree":null,"discusstype":null})J",
     R"J({"replyid":7,"nickname":"t","createtime":"t","content":"t","bestests":7,"noagree":7,"discusstype":{}})J", "discusstype: expected a whole number, found an object"},
    {"DiscussCommentResultInfo", Check<net::DiscussCommentResultInfo>([](const auto& r) { return r.discussid == 7; }),
     Check<net::DiscussCommentResultInfo>([](const auto& r) { return r.discussid == 0; }), Read<net::DiscussCommentResultInfo>(),
     R"J({"discussid":7})J",
     R"J({"discussid":null})J",
     R"J({"discussid":{}})J", "discussid: expected a whole number, found an object"},
    {"SendCommentResultCont", Check<net::SendCommentResultCont>([](const auto& r) { return r.msgarr.has_value(); }),
     Check<net::SendCommentResultCont>([](const auto& r) { return !r.msgarr; }), Read<net::SendCommentResultCont>(),
     R"J({"msgarr":{"discussid":7,"nickname":"t","createtime":"t","content":"t","bestests":7,"noagree":7,"discusstype":7,"replyarr":[{"replyid":7,"discussid":7,"content":"t","createtime":"t"},null]}})J",
     R"J({"msgarr":null})J",
     R"J({"msgarr":[]})J", "msgarr: expected an object"},
    {"Getcomment", Check<net::Getcomment>([](const auto& r) { return r.count == 7 &&
                                 r.pages_total == 7 &&
                                 r.commentlist && r.commentlist->size() == 2 && (*r.commentlist)[0] && !(*r.commentlist)[1]; }),
     Check<net::Getcomment>([](const auto& r) { return r.count == 0 &&
                                 r.pages_total == 0 &&
                                 !r.commentlist; }), Read<net::Getcomment>(),
     R"J({"count":7,"pages_total":7,"commentlist":[{"commentid":7,"uid":7,"username":"t","face":"t","content":"t","bestests":7,"replies":7,"ctime":"t","is_praise":7,"is_vip":7,"replay":{"replyid":7,"commentid":7,"uid":7,"username":"t","face":"t","to_uid":7,"to_username":"t","to_face":"t","content":"t"}},null]})J",
     R"J({"count":null,"pages_total":null,"commentlist":null})J",
     R"J({"count":7,"pages_total":7,"commentlist":{}})J", "commentlist: expected an array, found an object"},
    {"commentlist", Check<net::commentlist>([](const auto& r) { return r.commentid == 7 &&
                                 r.uid == 7 &&
                                 r.username == net::Text("t") &&
                                 r.face == net::Text("t") &&
                                 r.content == net::Text("t") &&
                                 r.bestests == 7 &&
                                 r.replies == 7 &&
                                 r.ctime == net::Text("t") &&
                                 r.is_praise == 7 &&
                                 r.is_vip == 7 &&
                                 r.replay.has_value(); }),
     Check<net::commentlist>([](const auto& r) { return r.commentid == 0 &&
                                 r.uid == 0 &&
                                 !r.username &&
                                 !r.face &&
                                 !r.content &&
                                 r.bestests == 0 &&
                                 r.replies == 0 &&
                                 !r.ctime &&
                                 r.is_praise == 0 &&
                                 r.is_vip == 0 &&
                                 !r.replay; }), Read<net::commentlist>(),
     R"J({"commentid":7,"uid":7,"username":"t","face":"t","content":"t","bestests":7,"replies":7,"ctime":"t","is_praise":7,"is_vip":7,"replay":{"replyid":7,"commentid":7,"uid":7,"username":"t","face":"t","to_uid":7,"to_username":"t","to_face":"t","content":"t"}})J",
     R"J({"commentid":null,"uid":null,"username":null,"face":null,"content":null,"bestests":null,"replies":null,"ctime":null,"is_praise":null,"is_vip":null,"replay":null})J",
     R"J({"commentid":7,"uid":7,"username":"t","face":"t","content":"t","bestests":7,"replies":7,"ctime":"t","is_praise":7,"is_vip":7,"replay":[]})J", "replay: expected an object"},
    {"replay", Check<net::replay>([](const auto& r) { return r.replyid == 7 &&
                                 r.commentid == 7 &&
                                 r.uid == 7 &&
                                 r.username == net::Text("t") &&
                                 r.face == net::Text("t") &&
                                 r.to_uid == 7 &&
                                 r.to_username == net::Text("t") &&
                                 r.to_face == net::Text("t") &&
                                 r.content == net::Text("t"); }),
     Check<net::replay>([](const auto& r) { return r.replyid == 0 &&
                                 r.commentid == 0 &&
                                 r.uid == 0 &&
                                 !r.username &&
                                 !r.face &&
                                 r.to_uid == 0 &&
                                 !r.to_username &&
                                 !r.to_face &&
                                 !r.content; }), Read<net::replay>(),
     R"J({"replyid":7,"commentid":7,"uid":7,"username":"t","face":"t","to_uid":7,"to_username":"t","to_face":"t","content":"t"})J",
     R"J({"replyid":null,"commentid":null,"uid":null,"username":null,"face":null,"to_uid":null,"to_username":null,"to_face":null,"content":null})J",
     R"J({"replyid":7,"commentid":7,"uid":7,"username":"t","face":"t","to_uid":7,"to_username":"t","to_face":"t","content":{}})J", "content: expected a text, found an object"},
    {"Getcommentreplay", Check<net::Getcommentreplay>([](const auto& r) { return r.count == 7 &&
                                 r.pages_total == 7 &&
                                 r.commentlist && r.commentlist->size() == 2 && (*r.commentlist)[0] && !(*r.commentlist)[1]; }),
     Check<net::Getcommentreplay>([](const auto& r) { return r.count == 0 &&
                                 r.pages_total == 0 &&
                                 !r.commentlist; }), Read<net::Getcommentreplay>(),
     R"J({"count":7,"pages_total":7,"commentlist":[{"replyid":7,"commentid":7,"uid":7,"username":"t","face":"t","to_uid":7,"to_username":"t","to_face":"t","content":"t","bestests":7,"ctime":"t","is_praise":7},null]})J",
     R"J({"count":null,"pages_total":null,"commentlist":null})J",
     R"J({"count":7,"pages_total":7,"commentlist":{}})J", "commentlist: expected an array, found an object"},
    {"commentlists", Check<net::commentlists>([](const auto& r) { return r.replyid == 7 &&
                                 r.commentid == 7 &&
                                 r.uid == 7 &&
                                 r.username == net::Text("t") &&
                                 r.face == net::Text("t") &&
                                 r.to_uid == 7 &&
                                 r.to_username == net::Text("t") &&
                                 r.to_face == net::Text("t") &&
                                 r.content == net::Text("t") &&
                                 r.bestests == 7 &&
                                 r.ctime == net::Text("t") &&
                                 r.is_praise == 7; }),
     Check<net::commentlists>([](const auto& r) { return r.replyid == 0 &&
                                 r.commentid == 0 &&
                                 r.uid == 0 &&
                                 !r.username &&
                                 !r.face &&
                                 r.to_uid == 0 &&
                                 !r.to_username &&
                                 !r.to_face &&
                                 !r.content &&
                                 r.bestests == 0 &&
                                 !r.ctime &&
                                 r.is_praise == 0; }), Read<net::commentlists>(),
     R"J({"replyid":7,"commentid":7,"uid":7,"username":"t","face":"t","to_uid":7,"to_username":"t","to_face":"t","content":"t","bestests":7,"ctime":"t","is_praise":7})J",
     R"J({"replyid":null,"commentid":null,"uid":null,"username":null,"face":null,"to_uid":null,"to_username":null,"to_face":null,"content":null,"bestests":null,"ctime":null,"is_praise":null})J",
     R"J({"replyid":7,"commentid":7,"uid":7,"username":"t","face":"t","to_uid":7,"to_username":"t","to_face":"t","content":"t","bestests":7,"ctime":"t","is_praise":{}})J", "is_praise: expected a whole number, found an object"},
    {"DayLoginInfo", Check<net::DayLoginInfo>([](const auto& r) { return r.bKey == 7 &&
                                 r.diamond == 7 &&
                                 r.rewardType == 7 &&
                                 r.rewardAmount == 7; }),
     Check<net::DayLoginInfo>([](const auto& r) { return r.bKey == 0 &&
                                 r.diamond == 0 &&
                                 r.rewardType == 0 &&
                                 r.rewardAmount == 0; }), Read<net::DayLoginInfo>(),
     R"J({"bKey":7,"diamond":7,"rewardType":7,"rewardAmount":7})J",
     R"J({"bKey":null,"diamond":null,"rewardType":null,"rewardAmount":null})J",
     R"J({"bKey":7,"diamond":7,"rewardType":7,"rewardAmount":{}})J", "rewardAmount: expected a whole number, found an object"},
    {"FreeKeyInfo", Check<net::FreeKeyInfo>([](const auto& r) { return r.bKey == 7 &&
                                 r.diamond == 7; }),
     Check<net::FreeKeyInfo>([](const auto& r) { return r.bKey == 0 &&
                                 r.diamond == 0; }), Read<net::FreeKeyInfo>(),
     R"J({"bKey":7,"diamond":7})J",
     R"J({"bKey":null,"diamond":null})J",
     R"J({"bKey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"FreeKeyApply", Check<net::FreeKeyApply>([](const auto& r) { return r.end_time == net::Text("t"); }),
     Check<net::FreeKeyApply>([](const auto& r) { return !r.end_time; }), Read<net::FreeKeyApply>(),
     R"J({"end_time":"t"})J",
     R"J({"end_time":null})J",
     R"J({"end_time":{}})J", "end_time: expected a text, found an object"},
    {"GetAdsRewardResultInfo", Check<net::GetAdsRewardResultInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::GetAdsRewardResultInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::GetAdsRewardResultInfo>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"ShareAwardInfo", Check<net::ShareAwardInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7 &&
                                 r.ticket == 7; }),
     Check<net::ShareAwardInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0 &&
                                 r.ticket == 0; }), Read<net::ShareAwardInfo>(),
     R"J({"bkey":7,"diamond":7,"ticket":7})J",
     R"J({"bkey":null,"diamond":null,"ticket":null})J",
     R"J({"bkey":7,"diamond":7,"ticket":{}})J", "ticket: expected a whole number, found an object"},
    {"LuckyDrawInfo", Check<net::LuckyDrawInfo>([](const auto& r) { return r.option == 7 &&
                                 r.price_type == 7 &&
                                 r.price_count == 7 &&
                                 r.bkey == 7 &&
                                 r.diamond == 7 &&
                                 r.ticket == 7; }),
     Check<net::LuckyDrawInfo>([](const auto& r) { return r.option == 0 &&
                                 r.price_type == 0 &&
                                 r.price_count == 0 &&
                                 r.bkey == 0 &&
                                 r.diamond == 0 &&
                                 r.ticket == 0; }), Read<net::LuckyDrawInfo>(),
     R"J({"option":7,"price_type":7,"price_count":7,"bkey":7,"diamond":7,"ticket":7})J",
     R"J({"option":null,"price_type":null,"price_count":null,"bkey":null,"diamond":null,"ticket":null})J",
     R"J({"option":7,"price_type":7,"price_count":7,"bkey":7,"diamond":7,"ticket":{}})J", "ticket: expected a whole number, found an object"},
    {"GetUserTickInfo", Check<net::GetUserTickInfo>([](const auto& r) { return r.isfreeticket == 7 &&
                                 r.user_ticket == 7; }),
     Check<net::GetUserTickInfo>([](const auto& r) { return r.isfreeticket == 0 &&
                                 r.user_ticket == 0; }), Read<net::GetUserTickInfo>(),
     R"J({"isfreeticket":7,"user_ticket":7})J",
     R"J({"isfreeticket":null,"user_ticket":null})J",
     R"J({"isfreeticket":7,"user_ticket":{}})J", "user_ticket: expected a whole number, found an object"},
    {"TicketCont", Check<net::TicketCont<net::BookNpcInfo>>([](const auto& r) { return r.ticketarr && r.ticketarr->size() == 2 && (*r.ticketarr)[0] && !(*r.ticketarr)[1]; }),
     Check<net::TicketCont<net::BookNpcInfo>>([](const auto& r) { return !r.ticketarr; }), Read<net::TicketCont<net::BookNpcInfo>>(),
     R"J({"ticketarr":[{"npc_id":7,"npc_name":"t","npc_sex":7},null]})J",
     R"J({"ticketarr":null})J",
     R"J({"ticketarr":{}})J", "ticketarr: expected an array, found an object"},
    {"TicketItemInfo", Check<net::TicketItemInfo>([](const auto& r) { return r.pid == 7 &&
                                 r.pname == net::Text("t") &&
                                 r.price_type == 7 &&
                                 r.price_count == 7; }),
     Check<net::TicketItemInfo>([](const auto& r) { return r.pid == 0 &&
                                 !r.pname &&
                                 r.price_type == 0 &&
                                 r.price_count == 0; }), Read<net::TicketItemInfo>(),
     R"J({"pid":7,"pname":"t","price_type":7,"price_count":7})J",
     R"J({"pid":null,"pname":null,"price_type":null,"price_count":null})J",
     R"J({"pid":7,"pname":"t","price_type":7,"price_count":{}})J", "price_count: expected a whole number, found an object"},
    {"HiddenEggInfo", Check<net::HiddenEggInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::HiddenEggInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::HiddenEggInfo>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"NewUserEggInfo", Check<net::NewUserEggInfo>([](const auto& r) { return r.diamond == 7 &&
                                 r.bkey == 7 &&
                                 r.add == 7 &&
                                 r.is_end == 7; }),
     Check<net::NewUserEggInfo>([](const auto& r) { return r.diamond == 0 &&
                                 r.bkey == 0 &&
                                 r.add == 0 &&
                                 r.is_end == 0; }), Read<net::NewUserEggInfo>(),
     R"J({"diamond":7,"bkey":7,"add":7,"is_end":7})J",
     R"J({"diamond":null,"bkey":null,"add":null,"is_end":null})J",
     R"J({"diamond":7,"bkey":7,"add":7,"is_end":{}})J", "is_end: expected a whole number, found an object"},
    {"NewUserEggState", Check<net::NewUserEggState>([](const auto& r) { return r.is_end == 7; }),
     Check<net::NewUserEggState>([](const auto& r) { return r.is_end == 0; }), Read<net::NewUserEggState>(),
     R"J({"is_end":7})J",
     R"J({"is_end":null})J",
     R"J({"is_end":{}})J", "is_end: expected a whole number, found an object"},
    {"OldUserRewardInfo", Check<net::OldUserRewardInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::OldUserRewardInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::OldUserRewardInfo>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"Achieveallmsgprice", Check<net::Achieveallmsgprice>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7 &&
                                 r.ticket == 7; }),
     Check<net::Achieveallmsgprice>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0 &&
                                 r.ticket == 0; }), Read<net::Achieveallmsgprice>(),
     R"J({"bkey":7,"diamond":7,"ticket":7})J",
     R"J({"bkey":null,"diamond":null,"ticket":null})J",
     R"J({"bkey":7,"diamond":7,"ticket":{}})J", "ticket: expected a whole number, found an object"},
    {"Achievetaskprice", Check<net::Achievetaskprice>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7 &&
                                 r.ticket == 7; }),
     Check<net::Achievetaskprice>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0 &&
                                 r.ticket == 0; }), Read<net::Achievetaskprice>(),
     R"J({"bkey":7,"diamond":7,"ticket":7})J",
     R"J({"bkey":null,"diamond":null,"ticket":null})J",
     R"J({"bkey":7,"diamond":7,"ticket":{}})J", "ticket: expected a whole number, found an object"},
    {"Getusertask", Check<net::Getusertask>([](const auto& r) { return r.box_status == 7 &&
                                 r.taskarr && r.taskarr->size() == 2 && (*r.taskarr)[0] && !(*r.taskarr)[1] &&
                                 r.userstar == net::Text("t") &&
                                 r.boxarr && r.boxarr->size() == 2 && (*r.boxarr)[1] == 2 &&
                                 r.open_boxarr && r.open_boxarr->size() == 2 && (*r.open_boxarr)[1] == 2; }),
     Check<net::Getusertask>([](const auto& r) { return r.box_status == 0 &&
                                 !r.taskarr &&
                                 !r.userstar &&
                                 !r.boxarr &&
                                 !r.open_boxarr; }), Read<net::Getusertask>(),
     R"J({"box_status":7,"taskarr":[{"id":7,"task_name":"t","bkey_qty":7,"diamond_qty":7,"star_qty":7,"remark":"t","gold":7,"finished_times":7,"task_status":7},null],"userstar":"t","boxarr":[1,2],"open_boxarr":[1,2]})J",
     R"J({"box_status":null,"taskarr":null,"userstar":null,"boxarr":null,"open_boxarr":null})J",
     R"J({"box_status":7,"taskarr":[{"id":7,"task_name":"t","bkey_qty":7,"diamond_qty":7,"star_qty":7,"remark":"t","gold":7,"finished_times":7,"task_status":7},null],"userstar":"t","boxarr":[1,2],"open_boxarr":{}})J", "open_boxarr: expected an array, found an object"},
    {"taskarr", Check<net::taskarr>([](const auto& r) { return r.id == 7 &&
                                 r.task_name == net::Text("t") &&
                                 r.bkey_qty == 7 &&
                                 r.diamond_qty == 7 &&
                                 r.star_qty == 7 &&
                                 r.remark == net::Text("t") &&
                                 r.gold == 7 &&
                                 r.finished_times == 7 &&
                                 r.task_status == 7; }),
     Check<net::taskarr>([](const auto& r) { return r.id == 0 &&
                                 !r.task_name &&
                                 r.bkey_qty == 0 &&
                                 r.diamond_qty == 0 &&
                                 r.star_qty == 0 &&
                                 !r.remark &&
                                 r.gold == 0 &&
                                 r.finished_times == 0 &&
                                 r.task_status == 0; }), Read<net::taskarr>(),
     R"J({"id":7,"task_name":"t","bkey_qty":7,"diamond_qty":7,"star_qty":7,"remark":"t","gold":7,"finished_times":7,"task_status":7})J",
     R"J({"id":null,"task_name":null,"bkey_qty":null,"diamond_qty":null,"star_qty":null,"remark":null,"gold":null,"finished_times":null,"task_status":null})J",
     R"J({"id":7,"task_name":"t","bkey_qty":7,"diamond_qty":7,"star_qty":7,"remark":"t","gold":7,"finished_times":7,"task_status":{}})J", "task_status: expected a whole number, found an object"},
    {"Getboxlist", Check<net::Getboxlist>([](const auto& r) { return r.boxarr && r.boxarr->size() == 2 && (*r.boxarr)[0] && !(*r.boxarr)[1]; }),
     Check<net::Getboxlist>([](const auto& r) { return !r.boxarr; }), Read<net::Getboxlist>(),
     R"J({"boxarr":[{"box_id":7,"star_count":7,"bkey_qty":7,"diamond_qty":7},null]})J",
     R"J({"boxarr":null})J",
     R"J({"boxarr":{}})J", "boxarr: expected an array, found an object"},
    {"boxarr", Check<net::boxarr>([](const auto& r) { return r.box_id == 7 &&
                                 r.star_count == 7 &&
                                 r.bkey_qty == 7 &&
                                 r.diamond_qty == 7; }),
     Check<net::boxarr>([](const auto& r) { return r.box_id == 0 &&
                                 r.star_count == 0 &&
                                 r.bkey_qty == 0 &&
                                 r.diamond_qty == 0; }), Read<net::boxarr>(),
     R"J({"box_id":7,"star_count":7,"bkey_qty":7,"diamond_qty":7})J",
     R"J({"box_id":null,"star_count":null,"bkey_qty":null,"diamond_qty":null})J",
     R"J({"box_id":7,"star_count":7,"bkey_qty":7,"diamond_qty":{}})J", "diamond_qty: expected a whole number, found an object"},
    {"Getvipcard", Check<net::Getvipcard<net::BookNpcInfo>>([](const auto& r) { return r.is_buy == 7 &&
                                 r.day == 7 &&
                                 r.is_receive == 7 &&
                                 r.vipinfo.has_value(); }),
     Check<net::Getvipcard<net::BookNpcInfo>>([](const auto& r) { return r.is_buy == 0 &&
                                 r.day == 0 &&
                                 r.is_receive == 0 &&
                                 !r.vipinfo; }), Read<net::Getvipcard<net::BookNpcInfo>>(),
     R"J({"is_buy":7,"day":7,"is_receive":7,"vipinfo":{"npc_id":7,"npc_name":"t","npc_sex":7}})J",
     R"J({"is_buy":null,"day":null,"is_receive":null,"vipinfo":null})J",
     R"J({"is_buy":7,"day":7,"is_receive":7,"vipinfo":[]})J", "vipinfo: expected an object"},
    {"vipinfo", Check<net::vipinfo>([](const auto& r) { return r.get_bkey_qty == 7 &&
                                 r.get_diamond_qty == 7 &&
                                 r.day_bkey_qty == 7 &&
                                 r.day_diamond_qty == 7 &&
                                 r.mallid == 7 &&
                                 r.account == net::Text("t") &&
                                 r.original_account == net::Text("t") &&
                                 r.add_rate == 7 &&
                                 r.day == 7; }),
     Check<net::vipinfo>([](const auto& r) { return r.get_bkey_qty == 0 &&
                                 r.get_diamond_qty == 0 &&
                                 r.day_bkey_qty == 0 &&
                                 r.day_diamond_qty == 0 &&
                                 r.mallid == 0 &&
                                 !r.account &&
                                 !r.original_account &&
                                 r.add_rate == 0 &&
                                 r.day == 0; }), Read<net::vipinfo>(),
     R"J({"get_bkey_qty":7,"get_diamond_qty":7,"day_bkey_qty":7,"day_diamond_qty":7,"mallid":7,"account":"t","original_account":"t","add_rate":7,"day":7})J",
     R"J({"get_bkey_qty":null,"get_diamond_qty":null,"day_bkey_qty":null,"day_diamond_qty":null,"mallid":null,"account":null,"original_account":null,"add_rate":null,"day":null})J",
     R"J({"get_bkey_qty":7,"get_diamond_qty":7,"day_bkey_qty":7,"day_diamond_qty":7,"mallid":7,"account":"t","original_account":"t","add_rate":7,"day":{}})J", "day: expected a whole number, found an object"},
    {"Getvipcardreceive", Check<net::Getvipcardreceive>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::Getvipcardreceive>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::Getvipcardreceive>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"OrderFormInfo", Check<net::OrderFormInfo>([](const auto& r) { return r.paytype == 7 &&
                                 r.account == net::Text("t") &&
                                 r.paycount == 7 &&
                                 r.payment_name == net::Text("t") &&
                                 r.recharge_no == net::Text("t") &&
                                 r.notify_url == net::Text("t") &&
                                 r.sign == net::Text("t"); }),
     Check<net::OrderFormInfo>([](const auto& r) { return r.paytype == 0 &&
                                 !r.account &&
                                 r.paycount == 0 &&
                                 !r.payment_name &&
                                 !r.recharge_no &&
                                 !r.notify_url &&
                                 !r.sign; }), Read<net::OrderFormInfo>(),
     R"J({"paytype":7,"account":"t","paycount":7,"payment_name":"t","recharge_no":"t","notify_url":"t","sign":"t"})J",
     R"J({"paytype":null,"account":null,"paycount":null,"payment_name":null,"recharge_no":null,"notify_url":null,"sign":null})J",
     R"J({"paytype":7,"account":"t","paycount":7,"payment_name":"t","recharge_no":"t","notify_url":"t","sign":{}})J", "sign: expected a text, found an object"},
    {"OrderFormSubmitResultInfo", Check<net::OrderFormSubmitResultInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7 &&
                                 r.ticket == 7 &&
                                 r.google_orderid == net::Text("t"); }),
     Check<net::OrderFormSubmitResultInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0 &&
                                 r.ticket == 0 &&
                                 !r.google_orderid; }), Read<net::OrderFormSubmitResultInfo>(),
     R"J({"bkey":7,"diamond":7,"ticket":7,"google_orderid":"t"})J",
     R"J({"bkey":null,"diamond":null,"ticket":null,"google_orderid":null})J",
     R"J({"bkey":7,"diamond":7,"ticket":7,"google_orderid":{}})J", "google_orderid: expected a text, found an object"},
    {"HwBuyResultInfo", Check<net::HwBuyResultInfo>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7; }),
     Check<net::HwBuyResultInfo>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0; }), Read<net::HwBuyResultInfo>(),
     R"J({"bkey":7,"diamond":7})J",
     R"J({"bkey":null,"diamond":null})J",
     R"J({"bkey":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"Getuserpackage", Check<net::Getuserpackage>([](const auto& r) { return r.package && r.package->size() == 2 && (*r.package)[0] && !(*r.package)[1]; }),
     Check<net::Getuserpackage>([](const auto& r) { return !r.package; }), Read<net::Getuserpackage>(),
     R"J({"package":[{"id":7,"price":"t","old_price":"t","bkey_qty":7,"diamond_qty":7,"tickey_qty":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7,"activity_start":"t","activity_end":"t"},null]})J",
     R"J({"package":null})J",
     R"J({"package":{}})J", "package: expected an array, found an object"},
    {"package", Check<net::package>([](const auto& r) { return r.id == 7 &&
                                 r.price == net::Text("t") &&
                                 r.old_price == net::Text("t") &&
                                 r.bkey_qty == 7 &&
                                 r.diamond_qty == 7 &&
                                 r.tickey_qty == 7 &&
                                 r.pricetype == 7 &&
                                 r.productName == net::Text("t") &&
                                 r.GamePriceName == net::Text("t") &&
                                 r.DiscountName == net::Text("t") &&
                                 r.IconID == 7 &&
                                 r.activity_start == net::Text("t") &&
                                 r.activity_end == net::Text("t"); }),
     Check<net::package>([](const auto& r) { return r.id == 0 &&
                                 !r.price &&
                                 !r.old_price &&
                                 r.bkey_qty == 0 &&
                                 r.diamond_qty == 0 &&
                                 r.tickey_qty == 0 &&
                                 r.pricetype == 0 &&
                                 !r.productName &&
                                 !r.GamePriceName &&
                                 !r.DiscountName &&
                                 r.IconID == 0 &&
                                 !r.activity_start &&
                                 !r.activity_end; }), Read<net::package>(),
     R"J({"id":7,"price":"t","old_price":"t","bkey_qty":7,"diamond_qty":7,"tickey_qty":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7,"activity_start":"t","activity_end":"t"})J",
     R"J({"id":null,"price":null,"old_price":null,"bkey_qty":null,"diamond_qty":null,"tickey_qty":null,"pricetype":null,"productName":null,"GamePriceName":null,"DiscountName":null,"IconID":null,"activity_start":null,"activity_end":null})J",
     R"J({"id":7,"price":"t","old_price":"t","bkey_qty":7,"diamond_qty":7,"tickey_qty":7,"pricetype":7,"productName":"t","GamePriceName":"t","DiscountName":"t","IconID":7,"activity_start":"t","activity_end":{}})J", "activity_end: expected a text, found an object"},
    {"Getuserpaymallid", Check<net::Getuserpaymallid>([](const auto& r) { return r.mallarr && r.mallarr->size() == 2 && (*r.mallarr)[1] == 2; }),
     Check<net::Getuserpaymallid>([](const auto& r) { return !r.mallarr; }), Read<net::Getuserpaymallid>(),
     R"J({"mallarr":[1,2]})J",
     R"J({"mallarr":null})J",
     R"J({"mallarr":{}})J", "mallarr: expected an array, found an object"},
    {"GetBookGiftBag", Check<net::GetBookGiftBag>([](const auto& r) { return r.count == 7 &&
                                 r.pages_total == 7 &&
                                 r.giftlist && r.giftlist->size() == 2 && (*r.giftlist)[0] && !(*r.giftlist)[1]; }),
     Check<net::GetBookGiftBag>([](const auto& r) { return r.count == 0 &&
                                 r.pages_total == 0 &&
                                 !r.giftlist; }), Read<net::GetBookGiftBag>(),
     R"J({"count":7,"pages_total":7,"giftlist":[{"giftid":7,"title":"t","thumb":"t","content":"t","original_bkey":7,"original_diamond":7,"bkey_qty":7,"diamond_qty":7,"creamsort":7,"begintime":7,"endtime":7,"booklist":[{"id":7,"bookname":"t"},null]},null]})J",
     R"J({"count":null,"pages_total":null,"giftlist":null})J",
     R"J({"count":7,"pages_total":7,"giftlist":{}})J", "giftlist: expected an array, found an object"},
    {"giftlist", Check<net::giftlist>([](const auto& r) { return r.giftid == 7 &&
                                 r.title == net::Text("t") &&
                                 r.thumb == net::Text("t") &&
                                 r.content == net::Text("t") &&
                                 r.original_bkey == 7 &&
                                 r.original_diamond == 7 &&
                                 r.bkey_qty == 7 &&
                                 r.diamond_qty == 7 &&
                                 r.creamsort == 7 &&
                                 r.begintime == 7 &&
                                 r.endtime == 7 &&
                                 r.booklist && r.booklist->size() == 2 && (*r.booklist)[0] && !(*r.booklist)[1]; }),
     Check<net::giftlist>([](const auto& r) { return r.giftid == 0 &&
                                 !r.title &&
                                 !r.thumb &&
                                 !r.content &&
                                 r.original_bkey == 0 &&
                                 r.original_diamond == 0 &&
                                 r.bkey_qty == 0 &&
                                 r.diamond_qty == 0 &&
                                 r.creamsort == 0 &&
                                 r.begintime == 0 &&
                                 r.endtime == 0 &&
                                 !r.booklist; }), Read<net::giftlist>(),
     R"J({"giftid":7,"title":"t","thumb":"t","content":"t","original_bkey":7,"original_diamond":7,"bkey_qty":7,"diamond_qty":7,"creamsort":7,"begintime":7,"endtime":7,"booklist":[{"id":7,"bookname":"t"},null]})J",
     R"J({"giftid":null,"title":null,"thumb":null,"content":null,"original_bkey":null,"original_diamond":null,"bkey_qty":null,"diamond_qty":null,"creamsort":null,"begintime":null,"endtime":null,"booklist":null})J",
     R"J({"giftid":7,"title":"t","thumb":"t","content":"t","original_bkey":7,"original_diamond":7,"bkey_qty":7,"diamond_qty":7,"creamsort":7,"begintime":7,"endtime":7,"booklist":{}})J", "booklist: expected an array, found an object"},
    {"booklist", Check<net::booklist>([](const auto& r) { return r.id == 7 &&
                                 r.bookname == net::Text("t"); }),
     Check<net::booklist>([](const auto& r) { return r.id == 0 &&
                                 !r.bookname; }), Read<net::booklist>(),
     R"J({"id":7,"bookname":"t"})J",
     R"J({"id":null,"bookname":null})J",
     R"J({"id":7,"bookname":{}})J", "bookname: expected a text, found an object"},
    {"EmailListCont", Check<net::EmailListCont>([](const auto& r) { return r.sysarr_count == 7 &&
                                 r.pages_total == 7 &&
                                 r.unreadcount == 7 &&
                                 r.sysarr && r.sysarr->size() == 2 && (*r.sysarr)[0] && !(*r.sysarr)[1]; }),
     Check<net::EmailListCont>([](const auto& r) { return r.sysarr_count == 0 &&
                                 r.pages_total == 0 &&
                                 r.unreadcount == 0 &&
                                 !r.sysarr; }), Read<net::EmailListCont>(),
     R"J({"sysarr_count":7,"pages_total":7,"unreadcount":7,"sysarr":[{"msgid":7,"title":"t","content":"t","createtime":"t","status":7,"msg_type":7,"isprice":7,"price_bkey":7,"price_diamond":7,"price_ticket":7,"price_status":7,"email_pic":"t","email_url":"t"},null]})J",
     R"J({"sysarr_count":null,"pages_total":null,"unreadcount":null,"sysarr":null})J",
     R"J({"sysarr_count":7,"pages_total":7,"unreadcount":7,"sysarr":{}})J", "sysarr: expected an array, found an object"},
    {"EmailItemInfo", Check<net::EmailItemInfo>([](const auto& r) { return r.msgid == 7 &&
                                 r.title == net::Text("t") &&
                                 r.content == net::Text("t") &&
                                 r.createtime == net::Text("t") &&
                                 r.status == 7 &&
                                 r.msg_type == 7 &&
                                 r.isprice == 7 &&
                                 r.price_bkey == 7 &&
                                 r.price_diamond == 7 &&
                                 r.price_ticket == 7 &&
                                 r.price_status == 7 &&
                                 r.email_pic == net::Text("t") &&
                                 r.email_url == net::Text("t"); }),
     Check<net::EmailItemInfo>([](const auto& r) { return r.msgid == 0 &&
                                 !r.title &&
                                 !r.content &&
                                 !r.createtime &&
                                 r.status == 0 &&
                                 r.msg_type == 0 &&
                                 r.isprice == 0 &&
                                 r.price_bkey == 0 &&
                                 r.price_diamond == 0 &&
                                 r.price_ticket == 0 &&
                                 r.price_status == 0 &&
                                 !r.email_pic &&
                                 !r.email_url; }), Read<net::EmailItemInfo>(),
     R"J({"msgid":7,"title":"t","content":"t","createtime":"t","status":7,"msg_type":7,"isprice":7,"price_bkey":7,"price_diamond":7,"price_ticket":7,"price_status":7,"email_pic":"t","email_url":"t"})J",
     R"J({"msgid":null,"title":null,"content":null,"createtime":null,"status":null,"msg_type":null,"isprice":null,"price_bkey":null,"price_diamond":null,"price_ticket":null,"price_status":null,"email_pic":null,"email_url":null})J",
     R"J({"msgid":7,"title":"t","content":"t","createtime":"t","status":7,"msg_type":7,"isprice":7,"price_bkey":7,"price_diamond":7,"price_ticket":7,"price_status":7,"email_pic":"t","email_url":{}})J", "email_url: expected a text, found an object"},
    {"EmailGetAwardInfo", Check<net::EmailGetAwardInfo>([](const auto& r) { return r.diamond == 7 &&
                                 r.bkey == 7 &&
                                 r.ticket == 7; }),
     Check<net::EmailGetAwardInfo>([](const auto& r) { return r.diamond == 0 &&
                                 r.bkey == 0 &&
                                 r.ticket == 0; }), Read<net::EmailGetAwardInfo>(),
     R"J({"diamond":7,"bkey":7,"ticket":7})J",
     R"J({"diamond":null,"bkey":null,"ticket":null})J",
     R"J({"diamond":7,"bkey":7,"ticket":{}})J", "ticket: expected a whole number, found an object"},
    {"ReadEmaillListCont", Check<net::ReadEmaillListCont<net::BookNpcInfo>>([](const auto& r) { return r.sysarr.has_value(); }),
     Check<net::ReadEmaillListCont<net::BookNpcInfo>>([](const auto& r) { return !r.sysarr; }), Read<net::ReadEmaillListCont<net::BookNpcInfo>>(),
     R"J({"sysarr":{"npc_id":7,"npc_name":"t","npc_sex":7}})J",
     R"J({"sysarr":null})J",
     R"J({"sysarr":[]})J", "sysarr: expected an object"},
    {"ReadEmaillList", Check<net::ReadEmaillList>([](const auto& r) { return r.msgid == 7 &&
                                 r.title == net::Text("t") &&
                                 r.content == net::Text("t") &&
                                 r.createtime == net::Text("t") &&
                                 r.status == 7 &&
                                 r.msg_type == 7 &&
                                 r.isprice == 7 &&
                                 r.price_bkey == 7 &&
                                 r.price_diamond == 7 &&
                                 r.price_ticket == 7 &&
                                 r.price_status == 7 &&
                                 r.email_pic == net::Text("t") &&
                                 r.email_url == net::Text("t") &&
                                 r.sign_name == net::Text("t") &&
                                 r.sign_url == net::Text("t") &&
                                 r.button_name == net::Text("t"); }),
     Check<net::ReadEmaillList>([](const auto& r) { return r.msgid == 0 &&
                                 !r.title &&
                                 !r.content &&
                                 !r.createtime &&
                                 r.status == 0 &&
                                 r.msg_type == 0 &&
                                 r.isprice == 0 &&
                                 r.price_bkey == 0 &&
                                 r.price_diamond == 0 &&
                                 r.price_ticket == 0 &&
                                 r.price_status == 0 &&
                                 !r.email_pic &&
                                 !r.email_url &&
                                 !r.sign_name &&
                                 !r.sign_url &&
                                 !r.button_name; }), Read<net::ReadEmaillList>(),
     R"J({"msgid":7,"title":"t","content":"t","createtime":"t","status":7,"msg_type":7,"isprice":7,"price_bkey":7,"price_diamond":7,"price_ticket":7,"price_status":7,"email_pic":"t","email_url":"t","sign_name":"t","sign_url":"t","button_name":"t"})J",
     R"J({"msgid":null,"title":null,"content":null,"createtime":null,"status":null,"msg_type":null,"isprice":null,"price_bkey":null,"price_diamond":null,"price_ticket":null,"price_status":null,"email_pic":null,"email_url":null,"sign_name":null,"sign_url":null,"button_name":null})J",
     R"J({"msgid":7,"title":"t","content":"t","createtime":"t","status":7,"msg_type":7,"isprice":7,"price_bkey":7,"price_diamond":7,"price_ticket":7,"price_status":7,"email_pic":"t","email_url":"t","sign_name":"t","sign_url":"t","button_name":{}})J", "button_name: expected a text, found an object"},
    {"NewInfoCont", Check<net::NewInfoCont>([](const auto& r) { return r.count == 7 &&
                                 r.unread == 7 &&
                                 r.pages_total == 7 &&
                                 r.newlist && r.newlist->size() == 2 && (*r.newlist)[0] && !(*r.newlist)[1]; }),
     Check<net::NewInfoCont>([](const auto& r) { return r.count == 0 &&
                                 r.unread == 0 &&
                                 r.pages_total == 0 &&
                                 !r.newlist; }), Read<net::NewInfoCont>(),
     R"J({"count":7,"unread":7,"pages_total":7,"newlist":[{"newid":7,"title":"t","thumb":"t","thumb_details":"t","content":"t","author":"t","createtime":"t","story_type":7,"story_value":"t","articletype":7,"is_read":7,"is_bestests":7,"sign_name":"t","sign_url":"t","button_name":"t","com_total":7},null]})J",
     R"J({"count":null,"unread":null,"pages_total":null,"newlist":null})J",
     R"J({"count":7,"unread":7,"pages_total":7,"newlist":{}})J", "newlist: expected an array, found an object"},
    {"NewInfoList", Check<net::NewInfoList>([](const auto& r) { return r.newid == 7 &&
                                 r.title == net::Text("t") &&
                                 r.thumb == net::Text("t") &&
                                 r.thumb_details == net::Text("t") &&
                                 r.content == net::Text("t") &&
                                 r.author == net::Text("t") &&
                                 r.createtime == net::Text("t") &&
                                 r.story_type == 7 &&
                                 r.story_value == net::Text("t") &&
                                 r.articletype == 7 &&
                                 r.is_read == 7 &&
                                 r.is_bestests == 7 &&
                                 r.sign_name == net::Text("t") &&
                                 r.sign_url == net::Text("t") &&
                                 r.button_name == net::Text("t") &&
                                 r.com_total == 7; }),
     Check<net::NewInfoList>([](const auto& r) { return r.newid == 0 &&
                                 !r.title &&
                                 !r.thumb &&
                                 !r.thumb_details &&
                                 !r.content &&
                                 !r.author &&
                                 !r.createtime &&
                                 r.story_type == 0 &&
                                 !r.story_value &&
                                 r.articletype == 0 &&
                                 r.is_read == 0 &&
                                 r.is_bestests == 0 &&
                                 !r.sign_name &&
                                 !r.sign_url &&
                                 !r.button_name &&
                                 r.com_total == 0; }), Read<net::NewInfoList>(),
     R"J({"newid":7,"title":"t","thumb":"t","thumb_details":"t","content":"t","author":"t","createtime":"t","story_type":7,"story_value":"t","articletype":7,"is_read":7,"is_bestests":7,"sign_name":"t","sign_url":"t","button_name":"t","com_total":7})J",
     R"J({"newid":null,"title":null,"thumb":null,"thumb_details":null,"content":null,"author":null,"createtime":null,"story_type":null,"story_value":null,"articletype":null,"is_read":null,"is_bestests":null,"sign_name":null,"sign_url":null,"button_name":null,"com_total":null})J",
     R"J({"newid":7,"title":"t","thumb":"t","thumb_details":"t","content":"t","author":"t","createtime":"t","story_type":7,"story_value":"t","articletype":7,"is_read":7,"is_bestests":7,"sign_name":"t","sign_url":"t","button_name":"t","com_total":{}})J", "com_total: expected a whole number, found an object"},
    {"InviteListInfo", Check<net::InviteListInfo>([](const auto& r) { return r.user_info.has_value() &&
                                 r.inviteList && r.inviteList->size() == 2 && (*r.inviteList)[0] && !(*r.inviteList)[1]; }),
     Check<net::InviteListInfo>([](const auto& r) { return !r.user_info &&
                                 !r.inviteList; }), Read<net::InviteListInfo>(),
     R"J({"user_info":{"codes":"t","exchange_invite":7,"newuser_invite":7},"inviteList":[{"invite_id":7,"type":7,"rewarddiamonds":7,"rewardkey":7,"rewardweek":7,"param":7,"icon":7,"is_receive":7,"taskddescribe":"t","sort":7},null]})J",
     R"J({"user_info":null,"inviteList":null})J",
     R"J({"user_info":{"codes":"t","exchange_invite":7,"newuser_invite":7},"inviteList":{}})J", "inviteList: expected an array, found an object"},
    {"InviteUserInfo", Check<net::InviteUserInfo>([](const auto& r) { return r.codes == net::Text("t") &&
                                 r.exchange_invite == 7 &&
                                 r.newuser_invite == 7; }),
     Check<net::InviteUserInfo>([](const auto& r) { return !r.codes &&
                                 r.exchange_invite == 0 &&
                                 r.newuser_invite == 0; }), Read<net::InviteUserInfo>(),
     R"J({"codes":"t","exchange_invite":7,"newuser_invite":7})J",
     R"J({"codes":null,"exchange_invite":null,"newuser_invite":null})J",
     R"J({"codes":"t","exchange_invite":7,"newuser_invite":{}})J", "newuser_invite: expected a whole number, found an object"},
    {"InviteItemInfo", Check<net::InviteItemInfo>([](const auto& r) { return r.invite_id == 7 &&
                                 r.type == 7 &&
                                 r.rewarddiamonds == 7 &&
                                 r.rewardkey == 7 &&
                                 r.rewardweek == 7 &&
                                 r.param == 7 &&
                                 r.icon == 7 &&
                                 r.is_receive == 7 &&
                                 r.taskddescribe == net::Text("t") &&
                                 r.sort == 7; }),
     Check<net::InviteItemInfo>([](const auto& r) { return r.invite_id == 0 &&
                                 r.type == 0 &&
                                 r.rewarddiamonds == 0 &&
                                 r.rewardkey == 0 &&
                                 r.rewardweek == 0 &&
                                 r.param == 0 &&
                                 r.icon == 0 &&
                                 r.is_receive == 0 &&
                                 !r.taskddescribe &&
                                 r.sort == 0; }), Read<net::InviteItemInfo>(),
     R"J({"invite_id":7,"type":7,"rewarddiamonds":7,"rewardkey":7,"rewardweek":7,"param":7,"icon":7,"is_receive":7,"taskddescribe":"t","sort":7})J",
     R"J({"invite_id":null,"type":null,"rewarddiamonds":null,"rewardkey":null,"rewardweek":null,"param":null,"icon":null,"is_receive":null,"taskddescribe":null,"sort":null})J",
     R"J({"invite_id":7,"type":7,"rewarddiamonds":7,"rewardkey":7,"rewardweek":7,"param":7,"icon":7,"is_receive":7,"taskddescribe":"t","sort":{}})J", "sort: expected a whole number, found an object"},
    {"ReceiveInviteResult", Check<net::ReceiveInviteResult>([](const auto& r) { return r.bkey == 7 &&
                                 r.diamond == 7 &&
                                 r.bookid == 7; }),
     Check<net::ReceiveInviteResult>([](const auto& r) { return r.bkey == 0 &&
                                 r.diamond == 0 &&
                                 r.bookid == 0; }), Read<net::ReceiveInviteResult>(),
     R"J({"bkey":7,"diamond":7,"bookid":7})J",
     R"J({"bkey":null,"diamond":null,"bookid":null})J",
     R"J({"bkey":7,"diamond":7,"bookid":{}})J", "bookid: expected a whole number, found an object"},
    {"ProfileData", Check<net::ProfileData>([](const auto& r) { return r.type == 7 &&
                                 r.select.has_value() &&
                                 r.info.has_value(); }),
     Check<net::ProfileData>([](const auto& r) { return r.type == 0 &&
                                 !r.select &&
                                 !r.info; }), Read<net::ProfileData>(),
     R"J({"type":7,"select":{"Select1":7,"Select2":7,"RefreshInterpretation":"t"},"info":{"option_num":7,"mature":7,"rigorous":7,"reasonable":7,"curious":7,"tsundere":7,"trait_type":"t","trait_value":"t","refresh_count":7}})J",
     R"J({"type":null,"select":null,"info":null})J",
     R"J({"type":7,"select":{"Select1":7,"Select2":7,"RefreshInterpretation":"t"},"info":[]})J", "info: expected an object"},
    {"ProfileBaseInfo", Check<net::ProfileBaseInfo>([](const auto& r) { return r.Select1 == 7 &&
                                 r.Select2 == 7 &&
                                 r.RefreshInterpretation == net::Text("t"); }),
     Check<net::ProfileBaseInfo>([](const auto& r) { return r.Select1 == 0 &&
                                 r.Select2 == 0 &&
                                 !r.RefreshInterpretation; }), Read<net::ProfileBaseInfo>(),
     R"J({"Select1":7,"Select2":7,"RefreshInterpretation":"t"})J",
     R"J({"Select1":null,"Select2":null,"RefreshInterpretation":null})J",
     R"J({"Select1":7,"Select2":7,"RefreshInterpretation":{}})J", "RefreshInterpretation: expected a text, found an object"},
    {"ProfileDetailInfo", Check<net::ProfileDetailInfo>([](const auto& r) { return r.option_num == 7 &&
                                 r.mature == 7 &&
                                 r.rigorous == 7 &&
                                 r.reasonable == 7 &&
                                 r.curious == 7 &&
                                 r.tsundere == 7 &&
                                 r.trait_type == net::Text("t") &&
                                 r.trait_value == net::Text("t") &&
                                 r.refresh_count == 7; }),
     Check<net::ProfileDetailInfo>([](const auto& r) { return r.option_num == 0 &&
                                 r.mature == 0 &&
                                 r.rigorous == 0 &&
                                 r.reasonable == 0 &&
                                 r.curious == 0 &&
                                 r.tsundere == 0 &&
                                 !r.trait_type &&
                                 !r.trait_value &&
                                 r.refresh_count == 0; }), Read<net::ProfileDetailInfo>(),
     R"J({"option_num":7,"mature":7,"rigorous":7,"reasonable":7,"curious":7,"tsundere":7,"trait_type":"t","trait_value":"t","refresh_count":7})J",
     R"J({"option_num":null,"mature":null,"rigorous":null,"reasonable":null,"curious":null,"tsundere":null,"trait_type":null,"trait_value":null,"refresh_count":null})J",
     R"J({"option_num":7,"mature":7,"rigorous":7,"reasonable":7,"curious":7,"tsundere":7,"trait_type":"t","trait_value":"t","refresh_count":{}})J", "refresh_count: expected a whole number, found an object"},
    {"ProfileConfigInfo", Check<net::ProfileConfigInfo>([](const auto& r) { return r.ornamentarr && r.ornamentarr->size() == 2 && (*r.ornamentarr)[0] && !(*r.ornamentarr)[1]; }),
     Check<net::ProfileConfigInfo>([](const auto& r) { return !r.ornamentarr; }), Read<net::ProfileConfigInfo>(),
     R"J({"ornamentarr":[{"id":7,"type":7,"res":7,"param":7,"sort":7,"remark":"t"},null]})J",
     R"J({"ornamentarr":null})J",
     R"J({"ornamentarr":{}})J", "ornamentarr: expected an array, found an object"},
    {"ProfileItemInfo", Check<net::ProfileItemInfo>([](const auto& r) { return r.id == 7 &&
                                 r.type == 7 &&
                                 r.res == 7 &&
                                 r.param == 7 &&
                                 r.sort == 7 &&
                                 r.remark == net::Text("t"); }),
     Check<net::ProfileItemInfo>([](const auto& r) { return r.id == 0 &&
                                 r.type == 0 &&
                                 r.res == 0 &&
                                 r.param == 0 &&
                                 r.sort == 0 &&
                                 !r.remark; }), Read<net::ProfileItemInfo>(),
     R"J({"id":7,"type":7,"res":7,"param":7,"sort":7,"remark":"t"})J",
     R"J({"id":null,"type":null,"res":null,"param":null,"sort":null,"remark":null})J",
     R"J({"id":7,"type":7,"res":7,"param":7,"sort":7,"remark":{}})J", "remark: expected a text, found an object"},
    {"ProfileRefreshData", Check<net::ProfileRefreshData>([](const auto& r) { return r.option_num == 7 &&
                                 r.mature == 7 &&
                                 r.rigorous == 7 &&
                                 r.reasonable == 7 &&
                                 r.curious == 7 &&
                                 r.tsundere == 7 &&
                                 r.trait_type == net::Text("t") &&
                                 r.trait_value == net::Text("t") &&
                                 r.refresh_count == 7 &&
                                 r.diamond == 7 &&
                                 r.bkey == 7; }),
     Check<net::ProfileRefreshData>([](const auto& r) { return r.option_num == 0 &&
                                 r.mature == 0 &&
                                 r.rigorous == 0 &&
                                 r.reasonable == 0 &&
                                 r.curious == 0 &&
                                 r.tsundere == 0 &&
                                 !r.trait_type &&
                                 !r.trait_value &&
                                 r.refresh_count == 0 &&
                                 r.diamond == 0 &&
                                 r.bkey == 0; }), Read<net::ProfileRefreshData>(),
     R"J({"option_num":7,"mature":7,"rigorous":7,"reasonable":7,"curious":7,"tsundere":7,"trait_type":"t","trait_value":"t","refresh_count":7,"diamond":7,"bkey":7})J",
     R"J({"option_num":null,"mature":null,"rigorous":null,"reasonable":null,"curious":null,"tsundere":null,"trait_type":null,"trait_value":null,"refresh_count":null,"diamond":null,"bkey":null})J",
     R"J({"option_num":7,"mature":7,"rigorous":7,"reasonable":7,"curious":7,"tsundere":7,"trait_type":"t","trait_value":"t","refresh_count":7,"diamond":7,"bkey":{}})J", "bkey: expected a whole number, found an object"},
    {"Getpetinfo", Check<net::Getpetinfo>([](const auto& r) { return r.petarr_count == 7 &&
                                 r.pages_total == 7 &&
                                 r.petarr && r.petarr->size() == 2 && (*r.petarr)[0] && !(*r.petarr)[1]; }),
     Check<net::Getpetinfo>([](const auto& r) { return r.petarr_count == 0 &&
                                 r.pages_total == 0 &&
                                 !r.petarr; }), Read<net::Getpetinfo>(),
     R"J({"petarr_count":7,"pages_total":7,"petarr":[{"id":7,"pet_name":"t","personality":"t","level":7,"diamond_qty":7,"headres":7,"remark":"t","lockstatus":7,"lasttime":"t","isfit":7,"nofitseason":7},null]})J",
     R"J({"petarr_count":null,"pages_total":null,"petarr":null})J",
     R"J({"petarr_count":7,"pages_total":7,"petarr":{}})J", "petarr: expected an array, found an object"},
    {"petarr", Check<net::petarr>([](const auto& r) { return r.id == 7 &&
                                 r.pet_name == net::Text("t") &&
                                 r.personality == net::Text("t") &&
                                 r.level == 7 &&
                                 r.diamond_qty == 7 &&
                                 r.headres == 7 &&
                                 r.remark == net::Text("t") &&
                                 r.lockstatus == 7 &&
                                 r.lasttime == net::Text("t") &&
                                 r.isfit == 7 &&
                                 r.nofitseason == 7; }),
     Check<net::petarr>([](const auto& r) { return r.id == 0 &&
                                 !r.pet_name &&
                                 !r.personality &&
                                 r.level == 0 &&
                                 r.diamond_qty == 0 &&
                                 r.headres == 0 &&
                                 !r.remark &&
                                 r.lockstatus == 0 &&
                                 !r.lasttime &&
                                 r.isfit == 0 &&
                                 r.nofitseason == 0; }), Read<net::petarr>(),
     R"J({"id":7,"pet_name":"t","personality":"t","level":7,"diamond_qty":7,"headres":7,"remark":"t","lockstatus":7,"lasttime":"t","isfit":7,"nofitseason":7})J",
     R"J({"id":null,"pet_name":null,"personality":null,"level":null,"diamond_qty":null,"headres":null,"remark":null,"lockstatus":null,"lasttime":null,"isfit":null,"nofitseason":null})J",
     R"J({"id":7,"pet_name":"t","personality":"t","level":7,"diamond_qty":7,"headres":7,"remark":"t","lockstatus":7,"lasttime":"t","isfit":7,"nofitseason":{}})J", "nofitseason: expected a whole number, found an object"},
    {"Getpetgiftinfo", Check<net::Getpetgiftinfo>([](const auto& r) { return r.feedback_count == 7 &&
                                 r.pages_total == 7 &&
                                 r.feedback && r.feedback->size() == 2 && (*r.feedback)[0] && !(*r.feedback)[1]; }),
     Check<net::Getpetgiftinfo>([](const auto& r) { return r.feedback_count == 0 &&
                                 r.pages_total == 0 &&
                                 !r.feedback; }), Read<net::Getpetgiftinfo>(),
     R"J({"feedback_count":7,"pages_total":7,"feedback":[{"id":7,"pet_name":"t","love_qty":7,"diamond_qty":7,"plan_time":"t","remark":"t","pid":7,"shop_id":7,"isprice":7,"decorations_id":7},null]})J",
     R"J({"feedback_count":null,"pages_total":null,"feedback":null})J",
     R"J({"feedback_count":7,"pages_total":7,"feedback":{}})J", "feedback: expected an array, found an object"},
    {"feedback", Check<net::feedback>([](const auto& r) { return r.id == 7 &&
                                 r.pet_name == net::Text("t") &&
                                 r.love_qty == 7 &&
                                 r.diamond_qty == 7 &&
                                 r.plan_time == net::Text("t") &&
                                 r.remark == net::Text("t") &&
                                 r.pid == 7 &&
                                 r.shop_id == 7 &&
                                 r.isprice == 7 &&
                                 r.decorations_id == 7; }),
     Check<net::feedback>([](const auto& r) { return r.id == 0 &&
                                 !r.pet_name &&
                                 r.love_qty == 0 &&
                                 r.diamond_qty == 0 &&
                                 !r.plan_time &&
                                 !r.remark &&
                                 r.pid == 0 &&
                                 r.shop_id == 0 &&
                                 r.isprice == 0 &&
                                 r.decorations_id == 0; }), Read<net::feedback>(),
     R"J({"id":7,"pet_name":"t","love_qty":7,"diamond_qty":7,"plan_time":"t","remark":"t","pid":7,"shop_id":7,"isprice":7,"decorations_id":7})J",
     R"J({"id":null,"pet_name":null,"love_qty":null,"diamond_qty":null,"plan_time":null,"remark":null,"pid":null,"shop_id":null,"isprice":null,"decorations_id":null})J",
     R"J({"id":7,"pet_name":"t","love_qty":7,"diamond_qty":7,"plan_time":"t","remark":"t","pid":7,"shop_id":7,"isprice":7,"decorations_id":{}})J", "decorations_id: expected a whole number, found an object"},
    {"Getpetfoodinfo", Check<net::Getpetfoodinfo>([](const auto& r) { return r.shoparr_count == 7 &&
                                 r.pages_total == 7 &&
                                 r.shoparr && r.shoparr->size() == 2 && (*r.shoparr)[0] && !(*r.shoparr)[1]; }),
     Check<net::Getpetfoodinfo>([](const auto& r) { return r.shoparr_count == 0 &&
                                 r.pages_total == 0 &&
                                 !r.shoparr; }), Read<net::Getpetfoodinfo>(),
     R"J({"shoparr_count":7,"pages_total":7,"shoparr":[{"id":7,"product_name":"t","pay_type":7,"love_qty":7,"diamond_qty":7,"product_type":7,"res":"t","remark":"t"},null]})J",
     R"J({"shoparr_count":null,"pages_total":null,"shoparr":null})J",
     R"J({"shoparr_count":7,"pages_total":7,"shoparr":{}})J", "shoparr: expected an array, found an object"},
    {"shoparr", Check<net::shoparr>([](const auto& r) { return r.id == 7 &&
                                 r.product_name == net::Text("t") &&
                                 r.pay_type == 7 &&
                                 r.love_qty == 7 &&
                                 r.diamond_qty == 7 &&
                                 r.product_type == 7 &&
                                 r.res == net::Text("t") &&
                                 r.remark == net::Text("t"); }),
     Check<net::shoparr>([](const auto& r) { return r.id == 0 &&
                                 !r.product_name &&
                                 r.pay_type == 0 &&
                                 r.love_qty == 0 &&
                                 r.diamond_qty == 0 &&
                                 r.product_type == 0 &&
                                 !r.res &&
                                 !r.remark; }), Read<net::shoparr>(),
     R"J({"id":7,"product_name":"t","pay_type":7,"love_qty":7,"diamond_qty":7,"product_type":7,"res":"t","remark":"t"})J",
     R"J({"id":null,"product_name":null,"pay_type":null,"love_qty":null,"diamond_qty":null,"product_type":null,"res":null,"remark":null})J",
     R"J({"id":7,"product_name":"t","pay_type":7,"love_qty":7,"diamond_qty":7,"product_type":7,"res":"t","remark":{}})J", "remark: expected a text, found an object"},
    {"Getpetmsg", Check<net::Getpetmsg>([](const auto& r) { return r.ispetstory == 7; }),
     Check<net::Getpetmsg>([](const auto& r) { return r.ispetstory == 0; }), Read<net::Getpetmsg>(),
     R"J({"ispetstory":7})J",
     R"J({"ispetstory":null})J",
     R"J({"ispetstory":{}})J", "ispetstory: expected a whole number, found an object"},
    {"Getpetstory", Check<net::Getpetstory>([](const auto& r) { return r.storypetarr && r.storypetarr->size() == 2 && (*r.storypetarr)[0] && !(*r.storypetarr)[1]; }),
     Check<net::Getpetstory>([](const auto& r) { return !r.storypetarr; }), Read<net::Getpetstory>(),
     R"J({"storypetarr":[{"id":7,"pid":7,"pet_name":"t","storys_isused":7,"storys":7,"max_story":7},null]})J",
     R"J({"storypetarr":null})J",
     R"J({"storypetarr":{}})J", "storypetarr: expected an array, found an object"},
    {"storypetarr", Check<net::storypetarr>([](const auto& r) { return r.id == 7 &&
                                 r.pid == 7 &&
                                 r.pet_name == net::Text("t") &&
                                 r.storys_isused == 7 &&
                                 r.storys == 7 &&
                                 r.max_story == 7; }),
     Check<net::storypetarr>([](const auto& r) { return r.id == 0 &&
                                 r.pid == 0 &&
                                 !r.pet_name &&
                                 r.storys_isused == 0 &&
                                 r.storys == 0 &&
                                 r.max_story == 0; }), Read<net::storypetarr>(),
     R"J({"id":7,"pid":7,"pet_name":"t","storys_isused":7,"storys":7,"max_story":7})J",
     R"J({"id":null,"pid":null,"pet_name":null,"storys_isused":null,"storys":null,"max_story":null})J",
     R"J({"id":7,"pid":7,"pet_name":"t","storys_isused":7,"storys":7,"max_story":{}})J", "max_story: expected a whole number, found an object"},
    {"Getuserhomepet", Check<net::Getuserhomepet>([](const auto& r) { return r.petarr.has_value(); }),
     Check<net::Getuserhomepet>([](const auto& r) { return !r.petarr; }), Read<net::Getuserhomepet>(),
     R"J({"petarr":{"id":7,"adoptid":7,"pet_name":"t","personality":"t","appearance":"t","petlimit":"t","level":7,"diamond_qty":7,"headres":"t","remark":"t","dif_level":7,"isadopt":7,"isfullpet":7,"intimacy":7,"storys_isused":7,"storys":7,"max_story":7,"visits":7,"visit_min":7,"isfit":7,"nofitseason":7}})J",
     R"J({"petarr":null})J",
     R"J({"petarr":[]})J", "petarr: expected an object"},
    {"homepetpetarr", Check<net::homepetpetarr>([](const auto& r) { return r.id == 7 &&
                                 r.adoptid == 7 &&
                                 r.pet_name == net::Text("t") &&
                                 r.personality == net::Text("t") &&
                                 r.appearance == net::Text("t") &&
                                 r.petlimit == net::Text("t") &&
                                 r.level == 7 &&
                                 r.diamond_qty == 7 &&
                                 r.headres == net::Text("t") &&
                                 r.remark == net::Text("t") &&
                                 r.dif_level == 7 &&
                                 r.isadopt == 7 &&
                                 r.isfullpet == 7 &&
                                 r.intimacy == 7 &&
                                 r.storys_isused == 7 &&
                                 r.storys == 7 &&
                                 r.max_story == 7 &&
                                 r.visits == 7 &&
                                 r.visit_min == 7 &&
                                 r.isfit == 7 &&
                                 r.nofitseason == 7; }),
     Check<net::homepetpetarr>([](const auto& r) { return r.id == 0 &&
                                 r.adoptid == 0 &&
                                 !r.pet_name &&
                                 !r.personality &&
                                 !r.appearance &&
                                 !r.petlimit &&
                                 r.level == 0 &&
                                 r.diamond_qty == 0 &&
                                 !r.headres &&
                                 !r.remark &&
                                 r.dif_level == 0 &&
                                 r.isadopt == 0 &&
                                 r.isfullpet == 0 &&
                                 r.intimacy == 0 &&
                                 r.storys_isused == 0 &&
                                 r.storys == 0 &&
                                 r.max_story == 0 &&
                                 r.visits == 0 &&
                                 r.visit_min == 0 &&
                                 r.isfit == 0 &&
                                 r.nofitseason == 0; }), Read<net::homepetpetarr>(),
     R"J({"id":7,"adoptid":7,"pet_name":"t","personality":"t","appearance":"t","petlimit":"t","level":7,"diamond_qty":7,"headres":"t","remark":"t","dif_level":7,"isadopt":7,"isfullpet":7,"intimacy":7,"storys_isused":7,"storys":7,"max_story":7,"visits":7,"visit_min":7,"isfit":7,"nofitseason":7})J",
     R"J({"id":null,"adoptid":null,"pet_name":null,"personality":null,"appearance":null,"petlimit":null,"level":null,"diamond_qty":null,"headres":null,"remark":null,"dif_level":null,"isadopt":null,"isfullpet":null,"intimacy":null,"storys_isused":null,"storys":null,"max_story":null,"visits":null,"visit_min":null,"isfit":null,"nofitseason":null})J",
     R"J({"id":7,"adoptid":7,"pet_name":"t","personality":"t","appearance":"t","petlimit":"t","level":7,"diamond_qty":7,"headres":"t","remark":"t","dif_level":7,"isadopt":7,"isfullpet":7,"intimacy":7,"storys_isused":7,"storys":7,"max_story":7,"visits":7,"visit_min":7,"isfit":7,"nofitseason":{}})J", "nofitseason: expected a whole number, found an object"},
    {"Getadoptpet", Check<net::Getadoptpet>([](const auto& r) { return r.max_pet == 7 &&
                                 r.gold_pet == 7 &&
                                 r.level_next_str == net::Text("t") &&
                                 r.petarr && r.petarr->size() == 2 && (*r.petarr)[0] && !(*r.petarr)[1]; }),
     Check<net::Getadoptpet>([](const auto& r) { return r.max_pet == 0 &&
                                 r.gold_pet == 0 &&
                                 !r.level_next_str &&
                                 !r.petarr; }), Read<net::Getadoptpet>(),
     R"J({"max_pet":7,"gold_pet":7,"level_next_str":"t","petarr":[{"id":7,"pet_name":"t","personality":"t","appearance":"t","level":7,"intimacy":7,"headres":7,"remark":"t","adopt_status":7,"end_time":7,"stay_time":7,"fid":7,"love":7,"diamond":7},null]})J",
     R"J({"max_pet":null,"gold_pet":null,"level_next_str":null,"petarr":null})J",
     R"J({"max_pet":7,"gold_pet":7,"level_next_str":"t","petarr":{}})J", "petarr: expected an array, found an object"},
    {"Getadoptpetpetarr", Check<net::Getadoptpetpetarr>([](const auto& r) { return r.id == 7 &&
                                 r.pet_name == net::Text("t") &&
                                 r.personality == net::Text("t") &&
                                 r.appearance == net::Text("t") &&
                                 r.level == 7 &&
                                 r.intimacy == 7 &&
                                 r.headres == 7 &&
                                 r.remark == net::Text("t") &&
                                 r.adopt_status == 7 &&
                                 r.end_time == 7 &&
                                 r.stay_time == 7 &&
                                 r.fid == 7 &&
                                 r.love == 7 &&
                                 r.diamond == 7; }),
     Check<net::Getadoptpetpetarr>([](const auto& r) { return r.id == 0 &&
                                 !r.pet_name &&
                                 !r.personality &&
                                 !r.appearance &&
                                 r.level == 0 &&
                                 r.intimacy == 0 &&
                                 r.headres == 0 &&
                                 !r.remark &&
                                 r.adopt_status == 0 &&
                                 r.end_time == 0 &&
                                 r.stay_time == 0 &&
                                 r.fid == 0 &&
                                 r.love == 0 &&
                                 r.diamond == 0; }), Read<net::Getadoptpetpetarr>(),
     R"J({"id":7,"pet_name":"t","personality":"t","appearance":"t","level":7,"intimacy":7,"headres":7,"remark":"t","adopt_status":7,"end_time":7,"stay_time":7,"fid":7,"love":7,"diamond":7})J",
     R"J({"id":null,"pet_name":null,"personality":null,"appearance":null,"level":null,"intimacy":null,"headres":null,"remark":null,"adopt_status":null,"end_time":null,"stay_time":null,"fid":null,"love":null,"diamond":null})J",
     R"J({"id":7,"pet_name":"t","personality":"t","appearance":"t","level":7,"intimacy":7,"headres":7,"remark":"t","adopt_status":7,"end_time":7,"stay_time":7,"fid":7,"love":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"Petadopt", Check<net::Petadopt>([](const auto& r) { return r.love == 7 &&
                                 r.diamond == 7; }),
     Check<net::Petadopt>([](const auto& r) { return r.love == 0 &&
                                 r.diamond == 0; }), Read<net::Petadopt>(),
     R"J({"love":7,"diamond":7})J",
     R"J({"love":null,"diamond":null})J",
     R"J({"love":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"adoptchange", Check<net::adoptchange>([](const auto& r) { return r.pid == 7 &&
                                 r.change_status == 7 &&
                                 r.intimacy == 7 &&
                                 r.intimacy_new == 7 &&
                                 r.story_new == 7 &&
                                 r.love == 7 &&
                                 r.diamond == 7; }),
     Check<net::adoptchange>([](const auto& r) { return r.pid == 0 &&
                                 r.change_status == 0 &&
                                 r.intimacy == 0 &&
                                 r.intimacy_new == 0 &&
                                 r.story_new == 0 &&
                                 r.love == 0 &&
                                 r.diamond == 0; }), Read<net::adoptchange>(),
     R"J({"pid":7,"change_status":7,"intimacy":7,"intimacy_new":7,"story_new":7,"love":7,"diamond":7})J",
     R"J({"pid":null,"change_status":null,"intimacy":null,"intimacy_new":null,"story_new":null,"love":null,"diamond":null})J",
     R"J({"pid":7,"change_status":7,"intimacy":7,"intimacy_new":7,"story_new":7,"love":7,"diamond":{}})J", "diamond: expected a whole number, found an object"},
    {"SceneInfo", Check<net::SceneInfo>([](const auto& r) { return r.packarr && r.packarr->size() == 2 && (*r.packarr)[0] && !(*r.packarr)[1] &&
                                 r.firstpetarr && r.firstpetarr->size() == 2 && (*r.firstpetarr)[0] && !(*r.firstpetarr)[1] &&
                                 r.firstgift.has_value() &&
                                 r.usermoney.has_value() &&
                                 r.adopt_change && r.adopt_change->size() == 2 && (*r.adopt_change)[0] && !(*r.adopt_change)[1] &&
                                 r.robot && r.robot->size() == 2 && (*r.robot)[0] && !(*r.robot)[1]; }),
     Check<net::SceneInfo>([](const auto& r) { return !r.packarr &&
                                 !r.firstpetarr &&
                                 !r.firstgift &&
                                 !r.usermoney &&
                                 !r.adopt_change &&
                                 !r.robot; }), Read<net::SceneInfo>(),
     R"J({"packarr":[{"id":7,"pay_type":7,"link_id":7,"shop_id":7,"count":7,"place":"t","weight":7,"remark":"t"},null],"firstpetarr":[{"pid":7,"shop_id":7,"place":"t","decorations_id":7,"food_id":7,"create_time":"t","plan_time":"t"},null],"firstgift":{"id":7,"shop_id":7,"link_id":7,"count":7,"weight":7,"place":"t","remark":"t"},"usermoney":{"love":7,"diamond":7,"otherfood":7,"usergift_status":7},"adopt_change":[{"pid":7,"change_status":7,"intimacy":7,"intimacy_new":7,"story_new":7,"love":7,"diamond":7},null],"robot":[{"shop_id":7,"begintime":7,"endtime":7,"utime":7,"time":7},null]})J",
     R"J({"packarr":null,"firstpetarr":null,"firstgift":null,"usermoney":null,"adopt_change":null,"robot":null})J",
     R"J({"packarr":[{"id":7,"pay_type":7,"link_id":7,"shop_id":7,"count":7,"place":"t","weight":7,"remark":"t"},null],"firstpetarr":[{"pid":7,"shop_id":7,"place":"t","decorations_id":7,"food_id":7,"create_time":"t","plan_time":"t"},null],"firstgift":{"id":7,"shop_id":7,"link_id":7,"count":7,"weight":7,"place":"t","remark":"t"},"usermoney":{"love":7,"diamond":7,"otherfood":7,"usergift_status":7},"adopt_change":[{"pid":7,"change_status":7,"intimacy":7,"intimacy_new":7,"story_new":7,"love":7,"diamond":7},null],"robot":{}})J", "robot: expected an array, found an object"},
    {"packarr", Check<net::packarr>([](const auto& r) { return r.id == 7 &&
                                 r.pay_type == 7 &&
                                 r.link_id == 7 &&
                                 r.shop_id == 7 &&
                                 r.count == 7 &&
                                 r.place == net::Text("t") &&
                                 r.weight == 7 &&
                                 r.remark == net::Text("t"); }),
     Check<net::packarr>([](const auto& r) { return r.id == 0 &&
                                 r.pay_type == 0 &&
                                 r.link_id == 0 &&
                                 r.shop_id == 0 &&
                                 r.count == 0 &&
                                 !r.place &&
                                 r.weight == 0 &&
                                 !r.remark; }), Read<net::packarr>(),
     R"J({"id":7,"pay_type":7,"link_id":7,"shop_id":7,"count":7,"place":"t","weight":7,"remark":"t"})J",
     R"J({"id":null,"pay_type":null,"link_id":null,"shop_id":null,"count":null,"place":null,"weight":null,"remark":null})J",
     R"J({"id":7,"pay_type":7,"link_id":7,"shop_id":7,"count":7,"place":"t","weight":7,"remark":{}})J", "remark: expected a text, found an object"},
    {"firstpetarr", Check<net::firstpetarr>([](const auto& r) { return r.pid == 7 &&
                                 r.shop_id == 7 &&
                                 r.place == net::Text("t") &&
                                 r.decorations_id == 7 &&
                                 r.food_id == 7 &&
                                 r.create_time == net::Text("t") &&
                                 r.plan_time == net::Text("t"); }),
     Check<net::firstpetarr>([](const auto& r) { return r.pid == 0 &&
                                 r.shop_id == 0 &&
                                 !r.place &&
                                 r.decorations_id == 0 &&
                                 r.food_id == 0 &&
                                 !r.create_time &&
                                 !r.plan_time; }), Read<net::firstpetarr>(),
     R"J({"pid":7,"shop_id":7,"place":"t","decorations_id":7,"food_id":7,"create_time":"t","plan_time":"t"})J",
     R"J({"pid":null,"shop_id":null,"place":null,"decorations_id":null,"food_id":null,"create_time":null,"plan_time":null})J",
     R"J({"pid":7,"shop_id":7,"place":"t","decorations_id":7,"food_id":7,"create_time":"t","plan_time":{}})J", "plan_time: expected a text, found an object"},
    {"firstgift", Check<net::firstgift>([](const auto& r) { return r.id == 7 &&
                                 r.shop_id == 7 &&
                                 r.link_id == 7 &&
                                 r.count == 7 &&
                                 r.weight == 7 &&
                                 r.place == net::Text("t") &&
                                 r.remark == net::Text("t"); }),
     Check<net::firstgift>([](const auto& r) { return r.id == 0 &&
                                 r.shop_id == 0 &&
                                 r.link_id == 0 &&
                                 r.count == 0 &&
                                 r.weight == 0 &&
                                 !r.place &&
                                 !r.remark; }), Read<net::firstgift>(),
     R"J({"id":7,"shop_id":7,"link_id":7,"count":7,"weight":7,"place":"t","remark":"t"})J",
     R"J({"id":null,"shop_id":null,"link_id":null,"count":null,"weight":null,"place":null,"remark":null})J",
     R"J({"id":7,"shop_id":7,"link_id":7,"count":7,"weight":7,"place":"t","remark":{}})J", "remark: expected a text, found an object"},
    {"usermoney", Check<net::usermoney>([](const auto& r) { return r.love == 7 &&
                                 r.diamond == 7 &&
                                 r.otherfood == 7 &&
                                 r.usergift_status == 7; }),
     Check<net::usermoney>([](const auto& r) { return r.love == 0 &&
                                 r.diamond == 0 &&
                                 r.otherfood == 0 &&
                                 r.usergift_status == 0; }), Read<net::usermoney>(),
     R"J({"love":7,"diamond":7,"otherfood":7,"usergift_status":7})J",
     R"J({"love":null,"diamond":null,"otherfood":null,"usergift_status":null})J",
     R"J({"love":7,"diamond":7,"otherfood":7,"usergift_status":{}})J", "usergift_status: expected a whole number, found an object"},
    {"BagInfo", Check<net::BagInfo>([](const auto& r) { return r.foodpack && r.foodpack->size() == 2 && (*r.foodpack)[0] && !(*r.foodpack)[1] &&
                                 r.decorationspack && r.decorationspack->size() == 2 && (*r.decorationspack)[0] && !(*r.decorationspack)[1] &&
                                 r.robot && r.robot->size() == 2 && (*r.robot)[0] && !(*r.robot)[1]; }),
     Check<net::BagInfo>([](const auto& r) { return !r.foodpack &&
                                 !r.decorationspack &&
                                 !r.robot; }), Read<net::BagInfo>(),
     R"J({"foodpack":[{"id":7,"link_id":7,"option_name":"t","count":7,"weight":7,"isUsed":7,"remark":"t","shop_id":7},null],"decorationspack":[{"id":7,"link_id":7,"option_name":"t","isUsed":7,"remark":"t","place":"t","shop_id":7},null],"robot":[{"shop_id":7,"begintime":7,"endtime":7,"utime":7,"time":7},null]})J",
     R"J({"foodpack":null,"decorationspack":null,"robot":null})J",
     R"J({"foodpack":[{"id":7,"link_id":7,"option_name":"t","count":7,"weight":7,"isUsed":7,"remark":"t","shop_id":7},null],"decorationspack":[{"id":7,"link_id":7,"option_name":"t","isUsed":7,"remark":"t","place":"t","shop_id":7},null],"robot":{}})J", "robot: expected an array, found an object"},
    {"FoodBagItem", Check<net::FoodBagItem>([](const auto& r) { return r.id == 7 &&
                                 r.link_id == 7 &&
                                 r.option_name == net::Text("t") &&
                                 r.count == 7 &&
                                 r.weight == 7 &&
                                 r.isUsed == 7 &&
                                 r.remark == net::Text("t") &&
                                 r.shop_id == 7; }),
     Check<net::FoodBagItem>([](const auto& r) { return r.id == 0 &&
                                 r.link_id == 0 &&
                                 !r.option_name &&
                                 r.count == 0 &&
                                 r.weight == 0 &&
                                 r.isUsed == 0 &&
                                 !r.remark &&
                                 r.shop_id == 0; }), Read<net::FoodBagItem>(),
     R"J({"id":7,"link_id":7,"option_name":"t","count":7,"weight":7,"isUsed":7,"remark":"t","shop_id":7})J",
     R"J({"id":null,"link_id":null,"option_name":null,"count":null,"weight":null,"isUsed":null,"remark":null,"shop_id":null})J",
     R"J({"id":7,"link_id":7,"option_name":"t","count":7,"weight":7,"isUsed":7,"remark":"t","shop_id":{}})J", "shop_id: expected a whole number, found an object"},
    {"DecorationBagItem", Check<net::DecorationBagItem>([](const auto& r) { return r.id == 7 &&
                                 r.link_id == 7 &&
                                 r.option_name == net::Text("t") &&
                                 r.isUsed == 7 &&
                                 r.remark == net::Text("t") &&
                                 r.place == net::Text("t") &&
                                 r.shop_id == 7; }),
     Check<net::DecorationBagItem>([](const auto& r) { return r.id == 0 &&
                                 r.link_id == 0 &&
                                 !r.option_name &&
                                 r.isUsed == 0 &&
                                 !r.remark &&
                                 !r.place &&
                                 r.shop_id == 0; }), Read<net::DecorationBagItem>(),
     R"J({"id":7,"link_id":7,"option_name":"t","isUsed":7,"remark":"t","place":"t","shop_id":7})J",
     R"J({"id":null,"link_id":null,"option_name":null,"isUsed":null,"remark":null,"place":null,"shop_id":null})J",
     R"J({"id":7,"link_id":7,"option_name":"t","isUsed":7,"remark":"t","place":"t","shop_id":{}})J", "shop_id: expected a whole number, found an object"},
    {"CatRobotInfo", Check<net::CatRobotInfo>([](const auto& r) { return r.shop_id == 7 &&
                                 r.begintime == 7 &&
                                 r.endtime == 7 &&
                                 r.utime == 7 &&
                                 r.time == 7; }),
     Check<net::CatRobotInfo>([](const auto& r) { return r.shop_id == 0 &&
                                 r.begintime == 0 &&
                                 r.endtime == 0 &&
                                 r.utime == 0 &&
                                 r.time == 0; }), Read<net::CatRobotInfo>(),
     R"J({"shop_id":7,"begintime":7,"endtime":7,"utime":7,"time":7})J",
     R"J({"shop_id":null,"begintime":null,"endtime":null,"utime":null,"time":null})J",
     R"J({"shop_id":7,"begintime":7,"endtime":7,"utime":7,"time":{}})J", "time: expected a whole number, found an object"},
    {"CatServerData", Check<net::CatServerData>([](const auto&) { return true; }),
     Check<net::CatServerData>([](const auto&) { return true; }), Read<net::CatServerData>(),
     R"J({})J",
     R"J({})J",
     R"J([])J", "expected an object for CatServerData"},
    {"GoodsInfo", Check<net::GoodsInfo>([](const auto& r) { return r.diamond == 7 &&
                                 r.love == 7; }),
     Check<net::GoodsInfo>([](const auto& r) { return r.diamond == 0 &&
                                 r.love == 0; }), Read<net::GoodsInfo>(),
     R"J({"diamond":7,"love":7})J",
     R"J({"diamond":null,"love":null})J",
     R"J({"diamond":7,"love":{}})J", "love: expected a whole number, found an object"},
    {"BuyItemResult", Check<net::BuyItemResult>([](const auto& r) { return r.love == 7 &&
                                 r.diamond == 7 &&
                                 r.shop_id == 7; }),
     Check<net::BuyItemResult>([](const auto& r) { return r.love == 0 &&
                                 r.diamond == 0 &&
                                 r.shop_id == 0; }), Read<net::BuyItemResult>(),
     R"J({"love":7,"diamond":7,"shop_id":7})J",
     R"J({"love":null,"diamond":null,"shop_id":null})J",
     R"J({"love":7,"diamond":7,"shop_id":{}})J", "shop_id: expected a whole number, found an object"},
    {"YardInfo", Check<net::YardInfo>([](const auto& r) { return r.yard_data.has_value() &&
                                 r.yard_next_data.has_value(); }),
     Check<net::YardInfo>([](const auto& r) { return !r.yard_data &&
                                 !r.yard_next_data; }), Read<net::YardInfo>(),
     R"J({"yard_data":{"id":7,"yard_name":"t","diamond_qty":7,"max_pet":7,"remark":"t"},"yard_next_data":{"id":7,"yard_name":"t","diamond_qty":7,"space_qty":7,"pet_qty":7,"remark":"t"}})J",
     R"J({"yard_data":null,"yard_next_data":null})J",
     R"J({"yard_data":{"id":7,"yard_name":"t","diamond_qty":7,"max_pet":7,"remark":"t"},"yard_next_data":[]})J", "yard_next_data: expected an object"},
    {"yard_data", Check<net::yard_data>([](const auto& r) { return r.id == 7 &&
                                 r.yard_name == net::Text("t") &&
                                 r.diamond_qty == 7 &&
                                 r.max_pet == 7 &&
                                 r.remark == net::Text("t"); }),
     Check<net::yard_data>([](const auto& r) { return r.id == 0 &&
                                 !r.yard_name &&
                                 r.diamond_qty == 0 &&
                                 r.max_pet == 0 &&
                                 !r.remark; }), Read<net::yard_data>(),
     R"J({"id":7,"yard_name":"t","diamond_qty":7,"max_pet":7,"remark":"t"})J",
     R"J({"id":null,"yard_name":null,"diamond_qty":null,"max_pet":null,"remark":null})J",
     R"J({"id":7,"yard_name":"t","diamond_qty":7,"max_pet":7,"remark":{}})J", "remark: expected a text, found an object"},
    {"yard_next_data", Check<net::yard_next_data>([](const auto& r) { return r.id == 7 &&
                                 r.yard_name == net::Text("t") &&
                                 r.diamond_qty == 7 &&
                                 r.space_qty == 7 &&
                                 r.pet_qty == 7 &&
                                 r.remark == net::Text("t"); }),
     Check<net::yard_next_data>([](const auto& r) { return r.id == 0 &&
                                 !r.yard_name &&
                                 r.diamond_qty == 0 &&
                                 r.space_qty == 0 &&
                                 r.pet_qty == 0 &&
                                 !r.remark; }), Read<net::yard_next_data>(),
     R"J({"id":7,"yard_name":"t","diamond_qty":7,"space_qty":7,"pet_qty":7,"remark":"t"})J",
     R"J({"id":null,"yard_name":null,"diamond_qty":null,"space_qty":null,"pet_qty":null,"remark":null})J",
     R"J({"id":7,"yard_name":"t","diamond_qty":7,"space_qty":7,"pet_qty":7,"remark":{}})J", "remark: expected a text, found an object"},
    {"WebSocketData", Check<net::WebSocketData>([](const auto&) { return true; }),
     Check<net::WebSocketData>([](const auto&) { return true; }), Read<net::WebSocketData>(),
     R"J({})J",
     R"J({})J",
     R"J([])J", "expected an object for WebSocketData"},
    {"WSBindInfo", Check<net::WSBindInfo>([](const auto& r) { return r.status == 7 &&
                                 r.type == 7; }),
     Check<net::WSBindInfo>([](const auto& r) { return r.status == 0 &&
                                 r.type == 0; }), Read<net::WSBindInfo>(),
     R"J({"status":7,"type":7})J",
     R"J({"status":null,"type":null})J",
     R"J({"status":7,"type":{}})J", "type: expected a whole number, found an object"},
    {"WSChatRecorList", Check<net::WSChatRecorList>([](const auto& r) { return r.status == 7 &&
                                 r.type == 7 &&
                                 r.recordList && r.recordList->size() == 2 && (*r.recordList)[0] && !(*r.recordList)[1]; }),
     Check<net::WSChatRecorList>([](const auto& r) { return r.status == 0 &&
                                 r.type == 0 &&
                                 !r.recordList; }), Read<net::WSChatRecorList>(),
     R"J({"status":7,"type":7,"recordList":[{"uid":7,"touid":7,"text":"t","ctime":"t","is_read":7},null]})J",
     R"J({"status":null,"type":null,"recordList":null})J",
     R"J({"status":7,"type":7,"recordList":{}})J", "recordList: expected an array, found an object"},
    {"WSChatRecordItemInfo", Check<net::WSChatRecordItemInfo>([](const auto& r) { return r.uid == 7 &&
                                 r.touid == 7 &&
                                 r.text == net::Text("t") &&
                                 r.ctime == net::Text("t") &&
                                 r.is_read == 7; }),
     Check<net::WSChatRecordItemInfo>([](const auto& r) { return r.uid == 0 &&
                                 r.touid == 0 &&
                                 !r.text &&
                                 !r.ctime &&
                                 r.is_read == 0; }), Read<net::WSChatRecordItemInfo>(),
     R"J({"uid":7,"touid":7,"text":"t","ctime":"t","is_read":7})J",
     R"J({"uid":null,"touid":null,"text":null,"ctime":null,"is_read":null})J",
     R"J({"uid":7,"touid":7,"text":"t","ctime":"t","is_read":{}})J", "is_read: expected a whole number, found an object"},
    {"WSReceiveMsgInfo", Check<net::WSReceiveMsgInfo>([](const auto& r) { return r.status == 7 &&
                                 r.type == 7 &&
                                 r.msg == 7 &&
                                 r.senderinfo == net::Text("t") &&
                                 r.uid == 7 &&
                                 r.sex == 7 &&
                                 r.nickname == net::Text("t") &&
                                 r.face == net::Text("t"); }),
     Check<net::WSReceiveMsgInfo>([](const auto& r) { return r.status == 0 &&
                                 r.type == 0 &&
                                 r.msg == 0 &&
                                 !r.senderinfo &&
                                 r.uid == 0 &&
                                 r.sex == 0 &&
                                 !r.nickname &&
                                 !r.face; }), Read<net::WSReceiveMsgInfo>(),
     R"J({"status":7,"type":7,"msg":7,"senderinfo":"t","uid":7,"sex":7,"nickname":"t","face":"t"})J",
     R"J({"status":null,"type":null,"msg":null,"senderinfo":null,"uid":null,"sex":null,"nickname":null,"face":null})J",
     R"J({"status":7,"type":7,"msg":7,"senderinfo":"t","uid":7,"sex":7,"nickname":"t","face":{}})J", "face: expected a text, found an object"},
};

// Takes each row through four replies: the full one, the one of nulls, one without any known
// member, and the bad one. The checks are of the EXPECT kind, so a failed one is noted and the
// remaining rows still run. Exceptions are different: only the bad reply is read inside a try, so
// a throw while reading the other three, or a malformed JSON text in the table, leaves the loop
// and GoogleTest reports it as a failure of the test.
TEST(ReplyRecords, EveryRecordReadsEveryMemberNullsAndRefusesWrongKinds) {
  // Ties the test to the size of the table, so that a row lost in an edit is noticed even though
  // the remaining rows pass. The number has to be changed together with the table. It is unsigned
  // to match what std::size returns, which avoids a comparison of signed with unsigned. A mismatch
  // is reported and the loop still runs.
  EXPECT_EQ(std::size(kCases), 151u);
  // Bound by reference, as a copy of a row would duplicate three std::function objects and four
  // strings for nothing.
  for (const auto& c : kCases) {
    // All rows share the same source lines below, so a failure would otherwise not tell which
    // record it is about. The trace adds the name to each failure reported until the end of this
    // pass of the loop, then it is removed again.
    SCOPED_TRACE(c.name);
    // Covers the plain success path: parse the text, build the record through from_json, then
    // compare its members. If a member name in a record's macro does not match the key in the
    // text, that field keeps its initial value and the predicate returns false, since the sample
    // values are neither 0 nor empty. If a field has the wrong type for its sample, the read
    // throws instead.
    EXPECT_TRUE(c.readsAll(nlohmann::json::parse(c.full)));
    // A null must be skipped before the value readers see it. ReadField does this, and without its
    // null check a whole number would throw "expected a whole number, found null". So with
    // {"bKey":null,"diamond":null} both numbers stay 0 and no error is raised.
    EXPECT_TRUE(c.readsNulls(nlohmann::json::parse(c.nulls)));
    // Checks two rules at once with the same predicate: missing members leave their fields as
    // constructed, and a member that the record does not know is ignored. The value of the unknown
    // member does not matter, because readers look up the keys they know and do not walk through
    // the reply's own keys. The text is an object, so it passes the object check, including that
    // of the records without members.
    EXPECT_TRUE(c.readsNulls(nlohmann::json::parse("{\"unknown\":[1]}")));
    // The try covers the bad reply alone. Were the checks above inside it too, a RecordError from
    // a good reply would be caught below and compared with the wrong text, which would hide where
    // it came from.
    try {
      // Expected to throw. The bad text is valid JSON, so parse succeeds and the refusal has to
      // come from the record reader. Members with valid values may already have been read by then;
      // that has no effect, as the half-filled record is discarded during unwinding.
      c.read(nlohmann::json::parse(c.bad));
      // Reached only when the read returned normally, meaning that a value of the wrong kind was
      // taken without complaint. It records a failure without throwing or returning, so the loop
      // goes on with the next row. The reply is printed because the row's name alone does not show
      // which member was wrong.
      ADD_FAILURE() << "accepted " << c.bad;
    } catch (const net::RecordError& e) {
      // rfind with start position 0 can match at the very beginning only, so this is a test for a
      // prefix: it gives 0 on a match and npos otherwise, without searching the rest of the text.
      // A prefix is enough because some rows leave out the end of the message: "userinfo: expected
      // an object" matches "userinfo: expected an object for BookNpcInfo, found an array". On a
      // mismatch the full message is printed, since the compared positions alone would say nothing
      // about it. Changing the wording of an error in the readers therefore means changing the
      // table as well.
      EXPECT_EQ(std::string(e.what()).rfind(c.badProblem, 0), 0u) << e.what();
    }
  }
}

}  // namespace
