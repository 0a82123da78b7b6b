/*
 * Checks how JSON replies become records: which members are filled, which stay null and which
 * values are refused. Whole replies go through JsonHelper::JsonToObject, which answers a bad reply
 * with null and error log lines. The tests of single values and exact messages call nlohmann's get
 * or net::ReadValue directly, where a refusal arrives as a net::RecordError. The result, its data
 * and the lists inside are checked in turn, because each can be null on its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/json/json_helper.h"
#include "core/log/tests/log_capture.h"
#include "net/records/login_records.h"
#include "net/records/old_protocol_records.h"
#include "net/records/reply_envelopes.h"
#include "net/records/shop_records.h"

using testing::HasSubstr;

namespace {

TEST(ReplyEnvelopes, ALoginReplyFillsEnvelopeAndRecord) {
  auto r = JsonHelper::JsonToObject<net::HttpInfoReturn<net::ThirdPartyReturnInfo>>(
      R"({"code":200,"msg":"登录成功","data":{"token":"tk","isfirst":1,"extra":[1,2]},"more":{}})");
  ASSERT_TRUE(r && r->data);
  EXPECT_EQ(r->code, 200);
  EXPECT_EQ(r->msg, net::Text("登录成功"));
  EXPECT_EQ(r->data->token, net::Text("tk"));
  EXPECT_EQ(r->data->isfirst, 1);

  // A null number reads as 0 and a null text stays unset, so after reading, a null code looks the
  // same as a code of 0.
  auto nulls = JsonHelper::JsonToObject<net::HttpInfoReturn<net::ThirdPartyReturnInfo>>(
      R"({"code":null,"msg":null,"data":{"token":"tk","isfirst":null}})");
  ASSERT_TRUE(nulls && nulls->data);
  EXPECT_EQ(nulls->code, 0);
  EXPECT_FALSE(nulls->msg);
  EXPECT_EQ(nulls->data->isfirst, 0);

  // An empty object is still a valid reply: the envelope exists but its data is null, so a
  // non-null result alone does not permit reading data.
  auto bare = JsonHelper::JsonToObject<net::HttpInfoReturn<net::ThirdPartyReturnInfo>>("{}");
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->data);
}

TEST(ReplyEnvelopes, EachEnvelopeReadsItsOwnMembers) {
  auto withoutMsg = JsonHelper::JsonToObject<net::HttpInfoWithoutMsg<net::ThirdPartyReturnInfo>>(
      R"({"code":201,"msg":"ignored","data":{"isfirst":2}})");
  ASSERT_TRUE(withoutMsg && withoutMsg->data);
  EXPECT_EQ(withoutMsg->code, 201);
  EXPECT_EQ(withoutMsg->data->isfirst, 2);

  // The code arrives as the text "500" and still fills the number; data is a plain text in this
  // envelope, not a nested record.
  auto withoutData = JsonHelper::JsonToObject<net::HttpInfoWithoutData>(R"({"code":"500","msg":"m","data":"d"})");
  ASSERT_TRUE(withoutData);
  EXPECT_EQ(withoutData->code, 500);
  EXPECT_EQ(withoutData->data, net::Text("d"));

  auto old = JsonHelper::JsonToObject<net::ResInfoReturn<net::BookInfo>>(
      R"({"ErrorCode":3,"Error":"e","Msg":{"Ids":[4,5]}})");
  ASSERT_TRUE(old && old->Msg && old->Msg->Ids);
  EXPECT_EQ(old->ErrorCode, 3);
  EXPECT_EQ(old->Error, net::Text("e"));
  EXPECT_EQ(*old->Msg->Ids, (std::vector<std::int32_t>{4, 5}));
  auto empty = JsonHelper::JsonToObject<net::ResInfoReturn<net::BookInfo>>(R"({"Msg":{}})");
  ASSERT_TRUE(empty && empty->Msg);
  EXPECT_FALSE(empty->Msg->Ids);
}

TEST(ReplyEnvelopes, AbsentListsStayNullAndEmptyListsEmpty) {
  auto shop = JsonHelper::JsonToObject<net::ShopListCont>(
      R"({"bkeyarr":[{"id":1,"price":"0.99","count":"5"}],"diamondarr":[],"packagearr":null})");
  ASSERT_TRUE(shop);
  ASSERT_TRUE(shop->bkeyarr);
  ASSERT_EQ(shop->bkeyarr->size(), 1u);
  EXPECT_EQ((*shop->bkeyarr)[0]->count, 5);
  ASSERT_TRUE(shop->diamondarr);
  EXPECT_TRUE(shop->diamondarr->empty());
  // ticketarr is absent and packagearr is an explicit null; both end up null, unlike the [] of
  // diamondarr, which gives a list of size 0.
  EXPECT_FALSE(shop->ticketarr);
  EXPECT_FALSE(shop->packagearr);
}

TEST(FieldReaders, WholeNumbersAcceptTheirFormsWithinRange) {
  struct Case {
    const char* json;
    std::int64_t userId;  // a long member
    std::int32_t port;    // an int member
  };
  // The first two rows sit exactly on the limits of both widths. A quoted number may carry a plus
  // sign, and 1e3 and 2.0, which the parser holds as floating point, pass because they have no
  // fractional part.
  const Case cases[] = {
      {R"({"UserId":9223372036854775807,"Port":2147483647})", INT64_MAX, INT32_MAX},
      {R"({"UserId":-9223372036854775808,"Port":-2147483648})", INT64_MIN, INT32_MIN},
      {R"({"UserId":"42","Port":"+8080"})", 42, 8080},
      {R"({"UserId":1e3,"Port":2.0})", 1000, 2},
  };
  for (const auto& c : cases) {
    // Bypasses JsonToObject, so a refusal would surface as an exception carrying its reason
    // instead of a null.
    auto r = nlohmann::json::parse(c.json).get<net::AccountLoginInfo>();
    EXPECT_EQ(r.UserId, c.userId) << c.json;
    EXPECT_EQ(r.Port, c.port) << c.json;
  }
}

TEST(FieldReaders, ValuesThatDoNotFitAreErrorsNamingTheMember) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The first rows go just past a limit: 2147483648 is INT32_MAX + 1. 3e9 is held as a double,
  // hence the 3000000000.0 in its message. The last row fails before any member is reached, so its
  // message names the record type instead.
  const Case cases[] = {
      {R"({"Port":2147483648})", "Port: 2147483648 is out of range for a 32-bit integer"},
      {R"({"Port":-2147483649})", "Port: -2147483649 is out of range for a 32-bit integer"},
      {R"({"Port":3e9})", "Port: 3000000000.0 is out of range for a 32-bit integer"},
      {R"({"UserId":9223372036854775808})", "UserId: 9223372036854775808 is out of range for a 64-bit integer"},
      {R"({"UserId":"99999999999999999999"})", "UserId: \"99999999999999999999\" is out of range for a 64-bit integer"},
      {R"({"Port":80.5})", "Port: 80.5 is not a whole number"},
      {R"({"Port":"80a"})", "Port: the text \"80a\" is not a whole number"},
      {R"({"Port":""})", "Port: the text \"\" is not a whole number"},
      {R"({"Port":true})", "Port: expected a whole number, found a boolean"},
      {R"({"IP":["x"]})", "IP: expected a text, found an array"},
      {R"([1])", "expected an object for AccountLoginInfo, found an array"},
  };
  for (const auto& c : cases) {
    try {
      (void)nlohmann::json::parse(c.json).get<net::AccountLoginInfo>();
      // Not fatal, so the remaining rows still run after one is wrongly accepted.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const net::RecordError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST(FieldReaders, NestedErrorsGiveTheWholePath) {
  // Indexes count from 0 and a null element keeps its place, so the object after it is
  // packagearr[1]. 4294967296 is 2^32, whose low 32 bits are all 0: plain truncation would give a
  // count of 0 and no error.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"bkeyarr":[{"id":1},{"count":4294967296}]})", "bkeyarr[1].count: 4294967296 is out of range for a 32-bit integer"},
      {R"({"packagearr":[null,{"IconID":{}}]})", "packagearr[1].IconID: expected a whole number, found an object"},
      {R"({"ticketarr":{"id":1}})", "ticketarr: expected an array, found an object"},
  };
  for (const auto& [json, error] : cases) {
    try {
      (void)nlohmann::json::parse(json).get<net::ShopListCont>();
      ADD_FAILURE() << "accepted " << json;
    } catch (const net::RecordError& e) {
      EXPECT_STREQ(e.what(), error);
    }
  }
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, so it must be refused. 2.5 is
  // exact in binary, which makes the plain equality check below valid.
  float f = 0;
  EXPECT_THROW(net::ReadValue(nlohmann::json::parse("1e39"), f), net::RecordError);
  EXPECT_THROW(net::ReadValue(nlohmann::json("x"), f), net::RecordError);
  net::ReadValue(nlohmann::json::parse("\"2.5\""), f);
  EXPECT_EQ(f, 2.5f);
  std::string text;
  net::ReadValue(nlohmann::json::parse("12"), text);
  EXPECT_EQ(text, "12");
}

TEST(FieldReaders, ARefusedReplyYieldsNullAndAMaskedErrorLine) {
  testing_support::LogCapture log;
  auto r = JsonHelper::JsonToObject<net::HttpInfoReturn<net::ThirdPartyReturnInfo>>(
      R"({"code":200,"data":{"token":"tk-secret-1","isfirst":99999999999}})");
  EXPECT_FALSE(r);
  auto errors = log.Errors();
  // Fatal on a wrong count, since the next lines index both entries: the reply with its token
  // masked, then the reason with the member's path.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr(R"("token":"***")"));
  EXPECT_THAT(errors[0], testing::Not(HasSubstr("tk-secret-1")));
  EXPECT_THAT(errors[1], HasSubstr("data.isfirst: 99999999999 is out of range for a 32-bit integer"));

  // Drops the earlier lines so that the count covers the next call alone; text that is not JSON
  // also gives null and two error lines.
  log.Clear();
  EXPECT_FALSE(JsonHelper::JsonToObject<net::HttpInfoWithoutData>("error"));
  EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
