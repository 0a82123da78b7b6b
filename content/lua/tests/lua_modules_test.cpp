// The built-in modules as scripts use them: ffi, lpeg, rapidjson, pb and log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "content/lua/lua_env.h"
#include "content/lua/lua_json_module.h"
#include "content/lua/lua_log_module.h"
#include "content/lua/lua_pb_module.h"
#include "content/lua/tests/lua_test_support.h"
#include "core/log/tests/log_capture.h"

extern "C" int luaopen_lpeg(lua_State* L);

using lua_test::Eval;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// GoogleTest builds a new fixture for each test, so globals and loaded modules from one test are
// not there in the next.
class LuaModulesTest : public testing::Test {
 protected:
  // AddBuildin has to come before the require calls, because those resolve against the registered
  // loaders. The four results go into globals since each DoString or Eval is its own chunk and
  // could not see another chunk's locals. The log module is registered but not required here; its
  // test does that itself.
  void SetUp() override {
    env.AddBuildin("rapidjson", content::OpenRapidJson);
    env.AddBuildin("lpeg", luaopen_lpeg);
    env.AddBuildin("pb", content::OpenPb);
    env.AddBuildin("ffi", luaopen_ffi);
    env.AddBuildin("log", content::OpenLuaLog);
    env.DoString("json = require('rapidjson'); lpeg = require('lpeg'); pb = require('pb'); ffi = require('ffi')");
  }

  // The message of the error `code` raises, or "" when it runs.
  std::string ErrorOf(const std::string& code) {
    try {
      env.DoString(code);
    } catch (const content::LuaException& e) {
      // Only LuaException becomes text; another exception type leaves the helper and fails the
      // test. A chunk that runs cleanly gives "", which cannot contain the fragment a table row
      // expects, so a missing error fails too.
      return e.message();
    }
    return "";
  }

  // Members are destroyed in reverse order, so the capture is in place before the environment
  // starts and outlasts its shutdown.
  testing_support::LogCapture log;
  content::LuaEnv env;
};

TEST_F(LuaModulesTest, FfiCallsIntoC) {
  env.DoString("ffi.cdef[[ int abs(int); size_t strlen(const char*); ]]");
  EXPECT_EQ(Eval(env, "ffi.C.abs(-42)"), "42");
  // strlen returns a size_t, which LuaJIT hands back as a 64-bit cdata that prints with a ULL
  // suffix; tonumber turns it into a plain 4.
  EXPECT_EQ(Eval(env, "tonumber(ffi.C.strlen('lpeg'))"), "4");
}

TEST_F(LuaModulesTest, LpegMatchesAndCaptures) {
  // The closing -1 matches only at the end of the subject. For '3,,4' the list takes 3, the
  // repetition stops because no number follows the first comma, and the end check then fails with
  // ',,4' left, so match returns nil.
  env.DoString(R"(
    local digit = lpeg.R('09')
    local number = lpeg.C(digit^1) / tonumber
    local list = lpeg.Ct(number * (',' * number)^0) * -1
    parsed = list:match('3,14,15')
    rejected = list:match('3,,4')
  )");
  // In Lua + binds tighter than .., so 3 + 14 + 15 is summed before it is joined to the count.
  EXPECT_EQ(Eval(env, "#parsed .. ':' .. parsed[1] + parsed[2] + parsed[3]"), "3:32");
  EXPECT_EQ(Eval(env, "rejected"), "nil");
  // Without a working-folder lookup: the module is the linked-in one.
  EXPECT_EQ(Eval(env, "package.path .. '|' .. package.cpath"), "|");
}

TEST_F(LuaModulesTest, JsonRoundTripKeepsValuesNullsAndContainerKinds) {
  env.DoString(R"(
    text = [[{"a":[1,2.5,"x",null,true],"e":[],"o":{},"s":"\u7ea2\u84dd","n":-7}]]
    v = json.decode(text)
    again = json.decode(json.encode(v))
  )");
  EXPECT_EQ(Eval(env, "v.a[1] + v.a[2]"), "3.5");
  // Null arrives as the json.null value instead of nil. A nil would remove the slot and leave the
  // length of the array undefined.
  EXPECT_EQ(Eval(env, "v.a[4] == json.null"), "true");
  EXPECT_EQ(Eval(env, "#v.a"), "5");
  EXPECT_EQ(Eval(env, "v.s"), "红蓝");
  // Empty arrays and objects keep their kind; nulls inside arrays keep their place.
  EXPECT_EQ(Eval(env, "json.encode({e = v.e, o = v.o})"), R"({"e":[],"o":{}})");
  EXPECT_EQ(Eval(env, "json.encode(again)"), R"({"a":[1,2.5,"x",null,true],"e":[],"n":-7,"o":{},"s":"红蓝"})");
}

// Keys running from 1 without a gap make an array; a gap or a string key makes an object with its
// numbers written as strings. A bare {} counts as an object, so an empty array needs json.array(),
// which also fills holes with null.
TEST_F(LuaModulesTest, JsonDecidesArraysAndObjectsFromKeys) {
  struct Case {
    const char* value;
    const char* json;
  } cases[] = {
      {"{1, 2, 3}", "[1,2,3]"},
      {"{}", "{}"},
      {"json.array()", "[]"},
      {"json.object({})", "{}"},
      {"{[1] = 'a', [3] = 'c'}", R"({"1":"a","3":"c"})"},
      {"{x = 1, [2] = true}", R"({"2":true,"x":1})"},
      {"{json.null, 2}", "[null,2]"},
      {"json.array({1, nil, 3})", "[1,null,3]"},
      {"2^53", "9007199254740992"},
      {"0.1", "0.1"},
      {"'q\"\\n'", R"("q\"\n")"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Eval(env, std::string("json.encode(") + c.value + ")"), c.json) << c.value;
}

// The self-referencing table is stopped by the same depth limit as the 2000 nested brackets. The
// sparse case needs json.array, which forces array form: one value at index 1e9 would otherwise
// mean writing a billion entries. Byte 255 can't occur in UTF-8.
TEST_F(LuaModulesTest, JsonRejectsBadInputWithAClearError) {
  struct Case {
    const char* code;
    const char* message;
  } cases[] = {
      {"json.decode('{\"a\": tru}')", "rapidjson.decode: [json.exception.parse_error"},
      {"json.decode('')", "rapidjson.decode: "},
      {"json.decode('[1] [2]')", "rapidjson.decode: "},
      {"json.decode(string.rep('[', 2000) .. string.rep(']', 2000))", "nested deeper than 1000 levels"},
      {"json.encode({f = print})", "cannot encode a function value"},
      {"json.encode(0/0)", "cannot encode NaN or infinity"},
      {"local t = {}; t.self = t; json.encode(t)", "nested deeper than 1000 levels"},
      {"json.encode({[true] = 1})", "an object key must be a string or a number"},
      {"json.encode(json.array({[1e9] = 1}))", "an array too sparse to write (1 values up to index 1000000000)"},
      {"json.encode('\\255')", "not valid UTF-8"},
  };
  for (const Case& c : cases) EXPECT_THAT(ErrorOf(c.code), HasSubstr(c.message)) << c.code;
  // The environment is still usable after them.
  EXPECT_EQ(Eval(env, "json.encode({ok = true})"), R"({"ok":true})");
}

class LuaPbTest : public LuaModulesTest {
 protected:
  // The base SetUp must run first, as it creates the pb global used below. The set is pushed with
  // its length because serialised bytes may contain zeros. It stays in the global `descriptors` so
  // that a test can load it again.
  void SetUp() override {
    LuaModulesTest::SetUp();
    std::ifstream in(LUA_TEST_DESCRIPTORS, std::ios::binary);
    ASSERT_TRUE(in) << LUA_TEST_DESCRIPTORS;
    std::stringstream bytes;
    bytes << in.rdbuf();
    lua_State* L = env.state();
    const std::string set = bytes.str();
    lua_pushlstring(L, set.data(), set.size());
    lua_setglobal(L, "descriptors");
    env.DoString("assert(pb.load(descriptors))");
  }
};

TEST_F(LuaPbTest, EncodesAndDecodesEveryKindOfField) {
  // big is given as a string because 9007199254740993 is 2^53 + 1, which a Lua number would round
  // to 9007199254740992. small lies above the signed 32-bit maximum of 2147483647 but below 2^32.
  // blob starts with a zero byte, so it shows that length is kept.
  env.DoString(R"(
    level = {
      name = '第一关', number = 7, door = 'BLUE', big = '9007199254740993', blob = '\0\1\2',
      done = true, speed = 1.5, small = 4000000000, maybe = 0, tags = {'a', 'b'},
      points = {{x = 1, y = -2}, {x = 3}}, counts = {keys = 2, coins = 9},
    }
    bytes = pb.encode('redblue.test.Level', level)
    back = pb.decode('redblue.test.Level', bytes)
  )");
  struct Case {
    const char* expr;
    const char* value;
  } cases[] = {
      {"back.name", "第一关"},
      {"back.number", "7"},
      {"back.door", "BLUE"},
      {"back.big", "9007199254740993"},
      {"#back.blob .. ':' .. back.blob:byte(3)", "3:2"},
      {"back.done", "true"},
      {"back.speed", "1.5"},
      {"back.small", "4000000000"},
      {"back.maybe", "0"},  // an optional field set to 0 is present
      {"table.concat(back.tags, ',')", "a,b"},
      {"back.points[1].y .. ',' .. back.points[2].x", "-2,3"},
      {"back.points[2].y", "nil"},  // left at its default: absent
      {"back.counts.keys + back.counts.coins", "11"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(env, c.expr), c.value) << c.expr;
  // An enum may be given by number, yet decoding returns its name.
  EXPECT_EQ(Eval(env, "pb.decode('redblue.test.Level', pb.encode('redblue.test.Level', {door = 2})).door"), "BLUE");
  // Zero bytes are a valid message with no field set, so decoding succeeds and x is absent.
  EXPECT_EQ(Eval(env, "pb.decode('redblue.test.Point', '').x"), "nil");
}

// 2^31 is one above the signed 32-bit maximum, and -1 cannot go into the unsigned field. The
// nested {z = 1} error names Point, the inner message, not Level. In the three 255 bytes each byte
// announces another one, so the first tag never ends.
TEST_F(LuaPbTest, RejectsWhatDoesNotFitWithTheFieldNamed) {
  struct Case {
    const char* code;
    const char* message;
  } cases[] = {
      {"pb.encode('redblue.test.Nope', {})", "unknown message type 'redblue.test.Nope'"},
      {"pb.encode('redblue.test.Level', {colour = 1})", "message 'redblue.test.Level' has no field 'colour'"},
      {"pb.encode('redblue.test.Level', {number = 1.5})", "field 'redblue.test.Level.number': expects an integer"},
      {"pb.encode('redblue.test.Level', {number = 2^31})", "expects an integer in range"},
      {"pb.encode('redblue.test.Level', {small = -1})", "expects an integer in range"},
      {"pb.encode('redblue.test.Level', {door = 'GREEN'})", "'GREEN' is not a value of redblue.test.Colour"},
      {"pb.encode('redblue.test.Level', {name = 5})", "expects a string, got a number"},
      {"pb.encode('redblue.test.Level', {name = '\\255'})", "valid UTF-8"},
      {"pb.encode('redblue.test.Level', {points = 'x'})", "a repeated field expects an array"},
      {"pb.encode('redblue.test.Level', {points = {{z = 1}}})", "message 'redblue.test.Point' has no field 'z'"},
      {"pb.decode('redblue.test.Level', '\\255\\255\\255')", "the bytes are not a valid 'redblue.test.Level'"},
      {"pb.load('not a descriptor set \\255')", "not a serialised FileDescriptorSet"},
  };
  for (const Case& c : cases) EXPECT_THAT(ErrorOf(c.code), HasSubstr(c.message)) << c.code;
}

TEST_F(LuaPbTest, DescriptorsBelongToTheirEnvironment) {
  content::LuaEnv other;
  other.AddBuildin("pb", content::OpenPb);
  // pcall returns false and the message; select(2, ...) drops the flag. `other` has the module but
  // never loaded the set, so the type known to `env` is unknown here.
  EXPECT_THAT(Eval(other, "select(2, pcall(require('pb').encode, 'redblue.test.Point', {}))"),
              HasSubstr("unknown message type"));
  // Loading the same set again is harmless.
  EXPECT_EQ(Eval(env, "pb.load(descriptors)"), "true");
}

TEST_F(LuaModulesTest, LogWritesToTheLogStore) {
  // The number 42 has to arrive as the text "42", and each entry must equal the script's text in
  // its own severity list.
  env.DoString("local log = require('log'); log.info('from script'); log.warn(42); log.error('bad')");
  EXPECT_THAT(log.Infos(), testing::Contains("from script"));
  EXPECT_THAT(log.Warnings(), testing::Contains("42"));
  EXPECT_THAT(log.Errors(), testing::Contains("bad"));
}

TEST(LuaEnvTest, ErrorsCarryMessageAndTrace) {
  content::LuaEnv env;
  try {
    env.DoString("local function inner() error('boom') end\ninner()", "chunk");
    // Reached only if DoString returns normally; without it a missing exception would let the test
    // pass.
    FAIL() << "no error";
  } catch (const content::LuaException& e) {
    EXPECT_THAT(e.message(), HasSubstr("boom"));
    EXPECT_THAT(e.stackTrace(), StartsWith("stack traceback:"));
    EXPECT_THAT(e.stackTrace(), HasSubstr("inner"));
  }
  // Text that does not compile raises the same exception type as an error at run time.
  EXPECT_THROW(env.DoString("this is not lua"), content::LuaException);
}

// The order matters: Dispose throws while `bump` is held and leaves the environment open, Reset
// gives up the hold, and the second Dispose then succeeds. After that even a plain DoString
// throws.
TEST(LuaEnvTest, DisposalWaitsForHeldFunctions) {
  content::LuaEnv env;
  env.DoString("calls = 0; function Bump(n) calls = calls + n end");
  content::LuaFunction bump = env.GetGlobalFunction("Bump");
  ASSERT_TRUE(bump);
  EXPECT_FALSE(env.GetGlobalFunction("calls"));  // not a function
  bump.Call({3});
  EXPECT_EQ(Eval(env, "calls"), "3");
  EXPECT_THROW(env.Dispose(), std::logic_error);
  EXPECT_FALSE(env.disposed());
  bump.Reset();
  env.Dispose();
  EXPECT_TRUE(env.disposed());
  EXPECT_THROW(env.DoString("x = 1"), std::logic_error);
}

TEST(LuaEnvTest, AFunctionOutlivingItsEnvironmentRefusesCalls) {
  // Declared outside the block so that the environment is destroyed first. Unlike Dispose,
  // destruction goes ahead with a function still held, and the later call has to throw instead of
  // reaching the closed state.
  content::LuaFunction f;
  {
    content::LuaEnv env;
    env.DoString("function F() end");
    f = env.GetGlobalFunction("F");
  }
  EXPECT_THROW(f.Call(), std::logic_error);
}

}  // namespace
