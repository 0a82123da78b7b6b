/*
 * Holds parsed server replies by value, one std::optional slot per kind, as plain data with no
 * methods. A caller parses a reply text into its envelope and assigns the result to the matching
 * slot; readers then test the slot before they look inside. UserDataManager inherits the struct
 * publicly, so a slot is reached straight from the manager, as in users->shopList, and lives as
 * long as that object. Because an optional stores its value in place, the envelope types must be
 * complete here; forward declarations would not compile.
 */
#pragma once
// The reply cache of the user-data manager: the last reply of each kind of the story
// service, null until one is stored.

#include <optional>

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
#include "net/records/reply_envelopes.h"
#include "net/records/reward_records.h"
#include "net/records/shop_records.h"
#include "net/records/socket_records.h"

namespace net {

// Two levels can be null: the slot itself and the data inside the envelope, so a reader checks
// both, as in users->shopList && users->shopList->data. Assigning replaces the whole earlier
// reply, and assigning an empty parse result clears the slot, so references into a stored reply
// must not be kept across a store. The slots have no lock of their own: a store and a read on
// different threads have to be ordered by the callers.
struct ReplyCache {
  std::optional<net::HttpInfoReturn<net::ThirdPartyReturnInfo>> thirdPartyLoginInfo;
  // Not the same slot as Userinfo further down: the two names differ only in letter case but hold
  // different payloads, UserInfoCont<UserInfo> here and Userinfo there, so a slip in case picks
  // another reply.
  std::optional<net::HttpInfoReturn<net::UserInfoCont<net::UserInfo>>> userInfo;
  std::optional<net::HttpInfoReturn<net::SelfBookInfo<net::SelfBookShelfItemInfo>>> selfBookInfo;
  std::optional<net::HttpInfoReturn<net::BookList<net::BookShelfItemInfo>>> bookShelfInfo;
  std::optional<net::HttpInfoReturn<net::DayLoginInfo>> dayLoginInfo;
  std::optional<net::HttpInfoReturn<net::FreeKeyInfo>> freeKeyInfo;
  std::optional<net::HttpInfoReturn<net::UserOptionCostResultInfo>> userOptionCostResultInfo;
  // Three layers deep: the envelope, a container and its item type. Where the container is a
  // template, the item type is part of the slot's type, so a reply has to be parsed with the same
  // arguments to be assignable.
  std::optional<net::HttpInfoReturn<net::BookOptionCostCont<net::BookOptionCostItemInfo>>> bookChapterOptionCostList;
  std::optional<net::HttpInfoReturn<net::HiddenEggInfo>> hiddenEggInfo;
  std::optional<net::HttpInfoReturn<net::NewUserEggState>> newUserEggState;
  std::optional<net::HttpInfoReturn<net::NewUserEggInfo>> newUserEggInfo;
  std::optional<net::HttpInfoReturn<net::ChoicesClothResultInfo>> choicesClothResultInfo;
  std::optional<net::HttpInfoReturn<net::BookDetailInfo>> bookDetailInfo;
  std::optional<net::HttpInfoReturn<net::ResetBookOrChapterResultInfo>> resetChapterOrBookInfo;
  std::optional<net::HttpInfoReturn<net::SetProgressResultInfo>> setProgressResultInfo;
  std::optional<net::HttpInfoReturn<net::BookCostChapterListCont<net::BookCostChapterItemInfo>>> bookCostChapterList;
  std::optional<net::HttpInfoReturn<net::ShopListCont>> shopList;
  std::optional<net::HttpInfoReturn<net::OrderFormInfo>> orderFormInfo;
  std::optional<net::HttpInfoReturn<net::OrderFormSubmitResultInfo>> orderFormSubmitResultInfo;
  std::optional<net::HttpInfoReturn<net::HwBuyResultInfo>> hwBuyResultInfo;
  std::optional<net::HttpInfoReturn<net::GetAdsRewardResultInfo>> adsRewardResultInfo;
  std::optional<net::HttpInfoReturn<net::ClearRecordResultInfo>> clearRecordResultInfo;
  std::optional<net::HttpInfoReturn<net::BuyChapterResultInfo>> buyChapterResultInfo;
  std::optional<net::HttpInfoReturn<net::RecommendABookListCont>> recommendABookListCont;
  std::optional<net::HttpInfoReturn<net::VersionCont<net::GameVersionInfo>>> gameVersionInfo;
  std::optional<net::HttpInfoReturn<net::AuditStatusInfo>> auditStatusInfo;
  std::optional<net::HttpInfoReturn<net::DiscussCommentResultInfo>> discussCommentResultInfo;
  // This slot and the next share the container template but not the item type. To the compiler
  // they are separate types, so a reply parsed for one is not a value for the other.
  std::optional<net::HttpInfoReturn<net::ChapterCommentCont<net::ChapterCommentItemInfo>>> chapterCommentList;
  std::optional<net::HttpInfoReturn<net::ChapterCommentCont<net::CommentBackInfo>>> chapterCommenBackInfo;
  std::optional<net::HttpInfoReturn<net::SendCommentResultCont>> sendCommentResultInfo;
  std::optional<net::HttpInfoReturn<net::GetUserTickInfo>> userTickInfo;
  std::optional<net::HttpInfoReturn<net::LuckyDrawInfo>> luckyDrawInfo;
  std::optional<net::HttpInfoReturn<net::EmojiMsgListInfo>> emojiMsgListInfo;
  std::optional<net::HttpInfoReturn<net::TicketCont<net::TicketItemInfo>>> tickListInfo;
  std::optional<net::HttpInfoReturn<net::EmailListCont>> EmailList;
  std::optional<net::HttpInfoReturn<net::ReadEmaillListCont<net::ReadEmaillList>>> ReadEmaillList;
  std::optional<net::HttpInfoReturn<net::EmailGetAwardInfo>> emailGetAwardInfo;
  std::optional<net::HttpInfoReturn<net::FreeKeyApply>> FreeKeyApplyInfo;
  std::optional<net::HttpInfoReturn<net::GetNewRecommandbook>> RecommandbookList;
  std::optional<net::HttpInfoReturn<net::SocketInfo>> socketInfo;
  // The member has the same name as its record type. The net:: in front keeps the type reachable:
  // inside the struct the bare name would mean the member once it is declared, and using it for
  // both is an error. The same holds for the later slots named after their types, such as
  // SceneInfo and usermoney.
  std::optional<net::HttpInfoReturn<net::NewInfoCont>> NewInfoCont;
  std::optional<net::HttpInfoReturn<net::ShareAwardInfo>> shareAward;
  std::optional<net::HttpInfoReturn<net::GetBookGiftBag>> GetBookGiftBag;
  std::optional<net::HttpInfoReturn<net::Userinfo>> Userinfo;
  std::optional<net::HttpInfoReturn<net::Getuserpackage>> Getuserpackage;
  std::optional<net::HttpInfoReturn<net::Getuserpaymallid>> Getuserpaymallid;
  std::optional<net::HttpInfoReturn<net::GetBulletinBoard>> GetBulletinBoard;
  std::optional<net::HttpInfoReturn<net::Getvipcard<net::vipinfo>>> Getvipcard;
  std::optional<net::HttpInfoReturn<net::Getvipcardreceive>> Getvipcardreceive;
  std::optional<net::HttpInfoReturn<net::Getusertask>> Getusertask;
  std::optional<net::HttpInfoReturn<net::Achievetaskprice>> Achievetaskprice;
  std::optional<net::HttpInfoReturn<net::Getboxlist>> Getboxlist;
  std::optional<net::HttpInfoReturn<net::InviteListInfo>> inviteListInfo;
  std::optional<net::HttpInfoReturn<net::ReceiveInviteResult>> receiveInviteResult;
  std::optional<net::HttpInfoReturn<net::Achieveallmsgprice>> achieveallmsgprice;
  std::optional<net::HttpInfoReturn<net::Getcomment>> Getcomment;
  std::optional<net::HttpInfoReturn<net::Getcommentreplay>> Getcommentreplay;
  std::optional<net::HttpInfoReturn<net::ProfileData>> profileData;
  std::optional<net::HttpInfoReturn<net::ProfileConfigInfo>> profileConfigInfo;
  std::optional<net::HttpInfoReturn<net::ProfileRefreshData>> profileRefreshData;
  std::optional<net::HttpInfoReturn<net::Getbookgrade>> Getbookgrade;
  std::optional<net::HttpInfoReturn<net::Getpetinfo>> Getpetinfo;
  std::optional<net::HttpInfoReturn<net::Getpetgiftinfo>> Getpetgiftinfo;
  std::optional<net::HttpInfoReturn<net::Getpetfoodinfo>> Getpetfoodinfo;
  std::optional<net::HttpInfoReturn<net::BuyItemResult>> BuyItemResult;
  std::optional<net::HttpInfoReturn<net::BagInfo>> BagInfoContent;
  std::optional<net::HttpInfoReturn<net::SceneInfo>> SceneInfo;
  std::optional<net::HttpInfoReturn<net::usermoney>> usermoney;
  std::optional<net::HttpInfoReturn<net::YardInfo>> YardInfo;
  std::optional<net::HttpInfoReturn<net::Getadoptpet>> Getadoptpet;
  std::optional<net::HttpInfoReturn<net::GoodsInfo>> goodinfo;
  std::optional<net::HttpInfoReturn<net::Getuserhomepet>> Getuserhomepet;
  std::optional<net::HttpInfoReturn<net::Getpetstory>> Getpetstory;
  std::optional<net::HttpInfoReturn<net::Petadopt>> Petadopt;
  std::optional<net::HttpInfoReturn<net::Getpetmsg>> Getpetmsg;
  std::optional<net::HttpInfoReturn<net::BookOptionSelectInfo>> BookOptSelInfo;
  // The one slot with the HttpInfoWithoutMsg envelope. Code that treats the slots alike through
  // HttpInfoReturn has to handle this one apart, and its reply must be parsed as
  // HttpInfoWithoutMsg.
  std::optional<net::HttpInfoWithoutMsg<net::IpAdressInfo>> userIpAddressInfo;
};

}  // namespace net
