/*
 * Carries the pet, shop, scene, bag and yard replies. Small item structs are declared first and
 * outer structs hold them, by Ref for one object or by List<Ref<...>> for several; SceneInfo
 * combines four lists and two single objects. CatRobotInfo serves both SceneInfo and BagInfo, so a
 * change to it reaches both replies. The same member name can have another type or shape in the
 * next struct, so check the declaration before sharing code between them.
 */
#pragma once
// Reply records of the story service: pets, the yard and the bag. Plain members named as in the
// replies; a new record holds 0 and nulls (see record_reader.h).

#include <cstdint>

#include "net/records/record_reader.h"

namespace net {

struct petarr {
  std::int32_t id = 0;
  Text pet_name;
  Text personality;
  std::int32_t level = 0;
  std::int32_t diamond_qty = 0;
  // An integer here and in Getadoptpetpetarr, but Text in homepetpetarr, so code shared between
  // the pet records can't assume one type.
  std::int32_t headres = 0;
  Text remark;
  std::int32_t lockstatus = 0;
  Text lasttime;
  std::int32_t isfit = 0;
  std::int32_t nofitseason = 0;
};
REDBLUE_REPLY_RECORD(petarr, id, pet_name, personality, level, diamond_qty, headres, remark, lockstatus,
    lasttime, isfit, nofitseason)

struct Getpetinfo {
  // Not computed from the list, so a count above 0 doesn't prove that petarr is set.
  std::int32_t petarr_count = 0;
  std::int32_t pages_total = 0;
  // Inside this struct the bare name petarr means the member, so the type has to be reached as
  // ::net::petarr.
  List<Ref<::net::petarr>> petarr;
};
REDBLUE_REPLY_RECORD(Getpetinfo, petarr_count, pages_total, petarr)

struct feedback {
  std::int32_t id = 0;
  Text pet_name;
  std::int32_t love_qty = 0;
  std::int32_t diamond_qty = 0;
  Text plan_time;
  Text remark;
  // Both pid and id are plain integers, so passing one where the other is meant compiles without
  // complaint.
  std::int32_t pid = 0;
  std::int32_t shop_id = 0;
  std::int32_t isprice = 0;
  std::int32_t decorations_id = 0;
};
REDBLUE_REPLY_RECORD(feedback, id, pet_name, love_qty, diamond_qty, plan_time, remark, pid, shop_id, isprice,
    decorations_id)

struct Getpetgiftinfo {
  std::int32_t feedback_count = 0;
  std::int32_t pages_total = 0;
  List<Ref<::net::feedback>> feedback;
};
REDBLUE_REPLY_RECORD(Getpetgiftinfo, feedback_count, pages_total, feedback)

struct shoparr {
  std::int32_t id = 0;
  Text product_name;
  std::int32_t pay_type = 0;
  std::int32_t love_qty = 0;
  std::int32_t diamond_qty = 0;
  std::int32_t product_type = 0;
  // Text here, while ProfileItemInfo::res is an integer.
  Text res;
  Text remark;
};
REDBLUE_REPLY_RECORD(shoparr, id, product_name, pay_type, love_qty, diamond_qty, product_type, res, remark)

struct Getpetfoodinfo {
  std::int32_t shoparr_count = 0;
  std::int32_t pages_total = 0;
  List<Ref<::net::shoparr>> shoparr;
};
REDBLUE_REPLY_RECORD(Getpetfoodinfo, shoparr_count, pages_total, shoparr)

struct Getpetmsg {
  std::int32_t ispetstory = 0;
};
REDBLUE_REPLY_RECORD(Getpetmsg, ispetstory)

struct storypetarr {
  std::int32_t id = 0;
  std::int32_t pid = 0;
  Text pet_name;
  std::int32_t storys_isused = 0;
  std::int32_t storys = 0;
  std::int32_t max_story = 0;
};
REDBLUE_REPLY_RECORD(storypetarr, id, pid, pet_name, storys_isused, storys, max_story)

struct Getpetstory {
  List<Ref<::net::storypetarr>> storypetarr;
};
REDBLUE_REPLY_RECORD(Getpetstory, storypetarr)

struct homepetpetarr {
  std::int32_t id = 0;
  std::int32_t adoptid = 0;
  Text pet_name;
  Text personality;
  Text appearance;
  Text petlimit;
  std::int32_t level = 0;
  std::int32_t diamond_qty = 0;
  Text headres;
  Text remark;
  std::int32_t dif_level = 0;
  std::int32_t isadopt = 0;
  std::int32_t isfullpet = 0;
  std::int32_t intimacy = 0;
  std::int32_t storys_isused = 0;
  std::int32_t storys = 0;
  std::int32_t max_story = 0;
  std::int32_t visits = 0;
  std::int32_t visit_min = 0;
  std::int32_t isfit = 0;
  std::int32_t nofitseason = 0;
};
REDBLUE_REPLY_RECORD(homepetpetarr, id, adoptid, pet_name, personality, appearance, petlimit, level,
    diamond_qty, headres, remark, dif_level, isadopt, isfullpet, intimacy, storys_isused, storys, max_story,
    visits, visit_min, isfit, nofitseason)

struct Getuserhomepet {
  // One pet, held as homepetpetarr. The name petarr stands for a list of petarr in Getpetinfo and
  // a list of Getadoptpetpetarr in Getadoptpet, so the same key has three different types in these
  // replies.
  Ref<::net::homepetpetarr> petarr;
};
REDBLUE_REPLY_RECORD(Getuserhomepet, petarr)

struct Getadoptpetpetarr {
  std::int32_t id = 0;
  Text pet_name;
  Text personality;
  Text appearance;
  std::int32_t level = 0;
  std::int32_t intimacy = 0;
  std::int32_t headres = 0;
  Text remark;
  std::int32_t adopt_status = 0;
  // end_time and stay_time are integers, whereas petarr::lasttime and feedback::plan_time are
  // Text; times from these records can't be compared as they are.
  std::int32_t end_time = 0;
  std::int32_t stay_time = 0;
  std::int32_t fid = 0;
  std::int32_t love = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(Getadoptpetpetarr, id, pet_name, personality, appearance, level, intimacy, headres,
    remark, adopt_status, end_time, stay_time, fid, love, diamond)

struct Getadoptpet {
  std::int32_t max_pet = 0;
  std::int32_t gold_pet = 0;
  Text level_next_str;
  List<Ref<::net::Getadoptpetpetarr>> petarr;
};
REDBLUE_REPLY_RECORD(Getadoptpet, max_pet, gold_pet, level_next_str, petarr)

struct Petadopt {
  // love comes before diamond here and after it in GoodsInfo, so set them by name. The braces {5,
  // 2} would give love 5 and diamond 2 here, but diamond 5 and love 2 in GoodsInfo.
  std::int32_t love = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(Petadopt, love, diamond)

struct adoptchange {
  std::int32_t pid = 0;
  std::int32_t change_status = 0;
  std::int32_t intimacy = 0;
  // Stored beside intimacy as a second number; the record does no arithmetic that would keep the
  // two in step.
  std::int32_t intimacy_new = 0;
  std::int32_t story_new = 0;
  std::int32_t love = 0;
  std::int32_t diamond = 0;
};
REDBLUE_REPLY_RECORD(adoptchange, pid, change_status, intimacy, intimacy_new, story_new, love, diamond)

struct packarr {
  std::int32_t id = 0;
  std::int32_t pay_type = 0;
  std::int32_t link_id = 0;
  std::int32_t shop_id = 0;
  std::int32_t count = 0;
  Text place;
  std::int32_t weight = 0;
  Text remark;
};
REDBLUE_REPLY_RECORD(packarr, id, pay_type, link_id, shop_id, count, place, weight, remark)

struct firstpetarr {
  std::int32_t pid = 0;
  std::int32_t shop_id = 0;
  Text place;
  std::int32_t decorations_id = 0;
  std::int32_t food_id = 0;
  Text create_time;
  Text plan_time;
};
REDBLUE_REPLY_RECORD(firstpetarr, pid, shop_id, place, decorations_id, food_id, create_time, plan_time)

struct firstgift {
  // Has the members of packarr except pay_type, but in another order, so values can't be carried
  // over by position.
  std::int32_t id = 0;
  std::int32_t shop_id = 0;
  std::int32_t link_id = 0;
  std::int32_t count = 0;
  std::int32_t weight = 0;
  Text place;
  Text remark;
};
REDBLUE_REPLY_RECORD(firstgift, id, shop_id, link_id, count, weight, place, remark)

struct usermoney {
  // love and diamond also appear in several result records of this group. Each record has its own
  // copy, so a newer result doesn't update this one.
  std::int32_t love = 0;
  std::int32_t diamond = 0;
  std::int32_t otherfood = 0;
  std::int32_t usergift_status = 0;
};
REDBLUE_REPLY_RECORD(usermoney, love, diamond, otherfood, usergift_status)

struct CatRobotInfo {
  std::int32_t shop_id = 0;
  std::int32_t begintime = 0;
  std::int32_t endtime = 0;
  std::int32_t utime = 0;
  std::int32_t time = 0;
};
REDBLUE_REPLY_RECORD(CatRobotInfo, shop_id, begintime, endtime, utime, time)

struct SceneInfo {
  List<Ref<::net::packarr>> packarr;
  List<Ref<::net::firstpetarr>> firstpetarr;
  // firstgift and usermoney are single objects, null until filled. Test each one, since having the
  // lists says nothing about these two.
  Ref<::net::firstgift> firstgift;
  Ref<::net::usermoney> usermoney;
  // The type is adoptchange and the member adopt_change; the underscore belongs to the reply's key
  // and has to stay.
  List<Ref<::net::adoptchange>> adopt_change;
  List<Ref<::net::CatRobotInfo>> robot;
};
REDBLUE_REPLY_RECORD(SceneInfo, packarr, firstpetarr, firstgift, usermoney, adopt_change, robot)

struct FoodBagItem {
  std::int32_t id = 0;
  std::int32_t link_id = 0;
  Text option_name;
  std::int32_t count = 0;
  std::int32_t weight = 0;
  std::int32_t isUsed = 0;
  Text remark;
  std::int32_t shop_id = 0;
};
REDBLUE_REPLY_RECORD(FoodBagItem, id, link_id, option_name, count, weight, isUsed, remark, shop_id)

struct DecorationBagItem {
  std::int32_t id = 0;
  std::int32_t link_id = 0;
  Text option_name;
  // A decoration has a place but no count or weight, the reverse of FoodBagItem, so code that
  // handles both kinds has to treat these members separately.
  std::int32_t isUsed = 0;
  Text remark;
  Text place;
  std::int32_t shop_id = 0;
};
REDBLUE_REPLY_RECORD(DecorationBagItem, id, link_id, option_name, isUsed, remark, place, shop_id)

struct BagInfo {
  List<Ref<::net::FoodBagItem>> foodpack;
  List<Ref<::net::DecorationBagItem>> decorationspack;
  List<Ref<::net::CatRobotInfo>> robot;
};
REDBLUE_REPLY_RECORD(BagInfo, foodpack, decorationspack, robot)

struct CatServerData {
};
// The _EMPTY form is for a record without members. Once a member is added, the ordinary form that
// lists it is needed.
REDBLUE_REPLY_RECORD_EMPTY(CatServerData)

struct GoodsInfo {
  std::int32_t diamond = 0;
  std::int32_t love = 0;
};
REDBLUE_REPLY_RECORD(GoodsInfo, diamond, love)

struct BuyItemResult {
  std::int32_t love = 0;
  std::int32_t diamond = 0;
  std::int32_t shop_id = 0;
};
REDBLUE_REPLY_RECORD(BuyItemResult, love, diamond, shop_id)

struct yard_data {
  std::int32_t id = 0;
  Text yard_name;
  std::int32_t diamond_qty = 0;
  std::int32_t max_pet = 0;
  Text remark;
};
REDBLUE_REPLY_RECORD(yard_data, id, yard_name, diamond_qty, max_pet, remark)

struct yard_next_data {
  std::int32_t id = 0;
  Text yard_name;
  std::int32_t diamond_qty = 0;
  // space_qty and pet_qty stand where yard_data has max_pet, so the two yard records can't replace
  // each other.
  std::int32_t space_qty = 0;
  std::int32_t pet_qty = 0;
  Text remark;
};
REDBLUE_REPLY_RECORD(yard_next_data, id, yard_name, diamond_qty, space_qty, pet_qty, remark)

struct YardInfo {
  Ref<::net::yard_data> yard_data;
  // Can be null while yard_data is set, and the other way round, so each needs its own test.
  Ref<::net::yard_next_data> yard_next_data;
};
REDBLUE_REPLY_RECORD(YardInfo, yard_data, yard_next_data)

}  // namespace net
