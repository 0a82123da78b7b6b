/*
 * Covers both log classes, the placeholder formatter and the masking of credentials. The logging
 * tests call LOG or Log and read the store back through LogCapture, while the formatter and the
 * mask are checked against tables of input and expected text. The GameLog test changes static
 * flags that other tests in the same run share, so it puts them back at its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/base/build_switches.h"
#include "core/log/game_log.h"
#include "core/log/log.h"
#include "core/log/secret_mask.h"
#include "core/log/tests/log_capture.h"
#include "core/log/text_format.h"

using testing::HasSubstr;
using testing::StartsWith;
using testing_support::LogCapture;

TEST(LogAssert, FalseConditionsBecomeOneErrorEntryEach) {
  LogCapture logs;
  LOG::Assert(true);
  // A true condition returns before the format is looked at.
  LOG::Assert(true, "never {0}", 1);
  EXPECT_TRUE(logs.Entries().empty());

  LOG::Assert(false, "openOrder = {0}, 该值必须大于0", 0);
  LOG::Assert(false, "plain {0} text");
  LOG::Assert(false, "");
  LOG::Assert(false);
  auto errors = logs.Errors();
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "Assert failed! openOrder = 0, 该值必须大于0");
  // Without arguments the format stands as it is.
  EXPECT_EQ(errors[1], "Assert failed! plain {0} text");
  // Two blanks, because the prefix "Assert failed! " ends with one and the detail " no assert
  // detail" begins with one.
  EXPECT_THAT(errors[2], StartsWith("Assert failed!  no assert detail, stacktrace is :"));
  EXPECT_THAT(errors[2], HasSubstr("at "));
  EXPECT_THAT(errors[3], StartsWith("Assert failed! , stacktrace is :"));
  // Assertions ask for the call stack, so it is stored beside the message even when the text does
  // not show it.
  for (const auto& e : logs.Entries()) EXPECT_FALSE(e.callStack.empty());
}

TEST(LogAssert, AFormattingFailureIsLoggedInsteadOfTheAssertion) {
  LogCapture logs;
  // {1} has no argument here, so formatting throws inside AssertFailed, which catches the
  // exception and logs it.
  EXPECT_NO_THROW(LOG::Assert(false, "{0} and {1}", 5));
  auto errors = logs.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("FormatError"));
  EXPECT_THAT(errors[0], Not(HasSubstr("Assert failed!")));
}

// Doubled braces give one brace, and an index may be used again. A positive width pads on the left
// and a negative one on the right: "ab" in {0,4} becomes two blanks and "ab".
TEST(TextFormat, PlaceholdersEscapesAndSpecifiers) {
  struct Case {
    const char* format;
    std::vector<core::FormatArg> args;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"{0}-{1}-{0}", {1, "b"}, "1-b-1"},
      {"{{literal}} {0}", {7}, "{literal} 7"},
      {"{0:F2}", {1.5}, "1.50"},
      {"{0:D3}", {7}, "007"},
      {"[{0,4}][{0,-4}]", {"ab"}, "[  ab][ab  ]"},
      {"{0}", {true}, "True"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::FormatText(c.format, c.args), c.expected) << c.format;
  // With 1.5 as the single argument, {1} is out of range, a lone brace is unfinished, x is no
  // index, and D does not take a fraction.
  for (const char* bad : {"{1}", "{", "}", "{x}", "{0:D}"})
    EXPECT_THROW(core::FormatText(bad, {1.5}), core::FormatError) << bad;
}

TEST(GameLog, WritesOnlyWhileTheDebugFlagIsSet) {
  LogCapture logs;
  const bool saved = core::BuildSwitches::isDebug;
  core::BuildSwitches::isDebug = false;
  Log::Error("hidden");
  Log::PlayInfo("hidden");
  Log::Info("hidden");
  EXPECT_TRUE(logs.Entries().empty());

  core::BuildSwitches::isDebug = true;
  Log::Error("这个组件点字典中不存在：Key");
  Log::PlayInfo("still hidden: the play log is closed");
  Log::Info("never written");
  EXPECT_THAT(logs.Errors(), testing::ElementsAre("这个组件点字典中不存在：Key"));
  // The debug flag alone is not enough for PlayInfo, which also needs PlayLogOpen, set below.
  EXPECT_TRUE(logs.Infos().empty());

  Log::PlayLogOpen = true;
  Log::PlayInfo("play line");
  EXPECT_THAT(logs.Infos(), testing::ElementsAre("play line"));
  Log::PlayLogOpen = false;
  core::BuildSwitches::isDebug = saved;
}

// A key counts when it contains a key word, so userToken and access_token are masked, while
// "token" as the value of msg stays. An unquoted value such as 12345 becomes *** in the key's kind
// of quote, an unclosed one is masked to the end of the text, and a key with no value after it is
// left as it is.
TEST(SecretMask, MasksCredentialFieldsOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const std::vector<Case> cases = {
      {R"({"code":200,"token":"abc123secret"})", R"({"code":200,"token":"***"})"},
      {R"({"userToken" : "x\"y", "msg":"ok"})", R"({"userToken" : "***", "msg":"ok"})"},
      {R"({"password":12345,"n":1})", R"({"password":"***","n":1})"},
      {R"({"data":{"access_token":"t"}})", R"({"data":{"access_token":"***"}})"},
      {R"({"msg":"token"})", R"({"msg":"token"})"},
      {R"(not json "token": "v")", R"(not json "token": "***")"},
      {R"({"token":)", R"({"token":)"},
      // Single-quoted keys; a quoted value keeps its kind of quote.
      {R"({'token': 'abc123'})", R"({'token': '***'})"},
      {R"({'password':12345})", R"({'password':'***'})"},
      {R"({"data":{'access_token':'t'}})", R"({"data":{'access_token':'***'}})"},
      {R"({'token':'abc)", R"({'token':'***')"},
      // The cash-out request's bank details; the holder's name and the amounts stay.
      {R"({"bankCode":"BCA","account":"1234567890","name":"Jane","bonus":1.5})",
       R"({"bankCode":"***","account":"***","name":"Jane","bonus":1.5})"},
      {R"({'bank_code': "014", 'accountNo': 99})", R"({'bank_code': "***", 'accountNo': '***'})"},
      // An apostrophe in a value or in plain text does not hide the key after it.
      {R"({"msg":"it's","token":"x"})", R"({"msg":"it's","token":"***"})"},
      {R"(user's "token": "abc")", R"(user's "token": "***")"},
      {R"({"msg":"don't log 'secret' here"})", R"({"msg":"don't log 'secret' here"})"},
      {R"({"amount":5,"currency":"USD"})", R"({"amount":5,"currency":"USD"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::MaskJsonSecrets(c.in), c.out) << c.in;
}
