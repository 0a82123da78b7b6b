/*
 * Exercises the Android helpers against a fake host that records calls and returns prepared
 * answers. Tests compare the recorded method names and arguments, then play the host by firing the
 * proxies it was given on another thread. Work relayed to the main thread stays queued until
 * Drain, so checks before and after a drain show which thread does what. The last tests cover the
 * generic helper and proxy templates, including missing classes and wrong arguments.
 */
#include <gmock/gmock.h>

#include <thread>

#include "core/bridge/android_helper.h"
#include "core/bridge/tests/bridge_fixture.h"
#include "core/event/event_router.h"

namespace {

using engine::JavaArgs;
using engine::JavaType;
using engine::JavaValue;
using Framework::AndroidUtils;

// Adds a lookup for the proxies that Init hands to the host.
class AndroidUtilsTest : public BridgeTest {
 protected:
  // The notifications as the host registered them.
  std::shared_ptr<engine::JavaProxy> Registered(const char* method) {
    auto calls = fake_->CallsOf(kUtils, method);
    // Expecting exactly one call also catches a repeated registration. With no call at all the
    // helper returns null instead of reading an absent entry.
    EXPECT_EQ(calls.size(), 1u) << method;
    return calls.empty() ? nullptr : calls.back().args.at(0).AsProxy();
  }
};

TEST_F(AndroidUtilsTest, InitRegistersTheThreeNotificationsOnce) {
  // The fixture sets this flag so that other tests record no registrations; clearing it lets Init
  // do its work.
  AndroidUtils::bInit = false;
  AndroidUtils::Init();
  AndroidUtils::Init();
  AndroidUtils::Reboot();  // a later use registers nothing again
  auto permissions = Registered("AddRequestPermissionsResult");
  auto keys = Registered("AddKeyDownNotify");
  auto pause = Registered("OnApplicationPause");
  // A fatal check, because the lines below dereference all three proxies.
  ASSERT_TRUE(permissions && keys && pause);
  EXPECT_EQ(permissions->InterfaceName(), "com.game.gamelib.event.IAction$Three");
  EXPECT_EQ(keys->InterfaceName(), "com.game.gamelib.event.IFunc$One");
  EXPECT_EQ(pause->InterfaceName(), "com.game.gamelib.event.IAction$One");

  // The back key is consumed at once; any other key goes back to the host.
  EXPECT_EQ(engine::FakeJavaBridge::FireOnHostThread(keys, "Invoke", {4}), JavaValue(true));
  // No drain has happened yet, so the key handler must log and answer on the host's own thread.
  // The host needs the boolean immediately and cannot wait for a later frame.
  EXPECT_TRUE(Logged("拦截android返回键"));
  EXPECT_EQ(engine::FakeJavaBridge::FireOnHostThread(keys, "Invoke", {24}), JavaValue(false));

  // The other two do their work on the main thread, at the next drain.
  engine::FakeJavaBridge::FireOnHostThread(permissions, "Invoke", {7, "android.permission.CAMERA", -1});
  engine::FakeJavaBridge::FireOnHostThread(pause, "Invoke", {true});
  // Both notifications have returned to the host, yet nothing is logged because their work is
  // still queued.
  EXPECT_FALSE(Logged("requestCode = "));
  EXPECT_FALSE(Logged("进入后台:"));
  Drain();
  EXPECT_TRUE(Logged("requestCode = 7 permissions = android.permission.CAMERA grantResults =-1"));
  EXPECT_TRUE(Logged("进入后台:True"));
  engine::FakeJavaBridge::FireOnHostThread(pause, "Invoke", {false});
  Drain();
  EXPECT_TRUE(Logged("进入后台:False"));
}

TEST_F(AndroidUtilsTest, HostCallsTakeTheHostNamesAndTypes) {
  // The denied constant is -1, the value expected from the call below.
  fake_->SetResult(kUtils, "CheckSelfPermission", JavaValue(PackageManager::PERMISSION_DENIED));
  fake_->SetResult(kUtils, "ReadtPhoneState", JavaValue("idle"));
  EXPECT_EQ(AndroidUtils::CheckSelfPermission(AndroidUtils::CAMERA), -1);
  EXPECT_EQ(AndroidUtils::ReadtPhoneState(), "idle");
  // No answer was prepared for this method, so the default false comes back.
  EXPECT_FALSE(AndroidUtils::isAppActivityPause());
  AndroidUtils::Reboot2(250);
  AndroidUtils::CopyAssets("data", "/tmp/d");
  AndroidUtils::CloseSplash();
  AndroidUtils::RequestFloatViewPermission();
  EXPECT_EQ(fake_->CallsOf(kUtils, "CheckSelfPermission")[0].args, JavaArgs{"android.permission.CAMERA"});
  EXPECT_EQ(fake_->CallsOf(kUtils, "Reboot2")[0].args, JavaArgs{250});
  // This call goes to the file helper class, unlike its neighbours, which go to the utilities
  // class.
  EXPECT_EQ(fake_->CallsOf(kFiles, "CopyAssets")[0].args, (JavaArgs{"data", "/tmp/d"}));
  EXPECT_EQ(fake_->CallsOf(kUtils, "CloseSplash").size(), 1u);
  EXPECT_EQ(fake_->CallsOf(kUtils, "RequestFloatViewPermission").size(), 1u);
}

// In the last two rows the prepared answer is a grant, so a denial can only come from the host
// being out of reach. That shows the fallback is denial and not the prepared answer.
TEST_F(AndroidUtilsTest, APermissionTheHostWasNotAskedIsDenied) {
  struct Case {
    const char* what;
    bool classMissing;
    bool noBridge;
    int hostAnswer;
    int expected;
  };
  const Case cases[] = {
      {"host grants", false, false, PackageManager::PERMISSION_GRANTED, PackageManager::PERMISSION_GRANTED},
      {"host denies", false, false, PackageManager::PERMISSION_DENIED, PackageManager::PERMISSION_DENIED},
      {"no host class", true, false, PackageManager::PERMISSION_GRANTED, PackageManager::PERMISSION_DENIED},
      {"no bridge", false, true, PackageManager::PERMISSION_GRANTED, PackageManager::PERMISSION_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fake for each row keeps one row's missing class from affecting the next. It takes the
    // place of the fixture's fake, and TearDown clears whichever bridge is current.
    auto fake = std::make_shared<engine::FakeJavaBridge>();
    fake->SetClassMissing(kUtils, c.classMissing);
    fake->SetResult(kUtils, "CheckSelfPermission", JavaValue(c.hostAnswer));
    engine::JavaBridge::SetCurrent(c.noBridge ? nullptr : fake);
    EXPECT_EQ(AndroidUtils::CheckSelfPermission(AndroidUtils::CAMERA), c.expected);
  }
}

// Covers three kinds of callback: one with a text argument, a Runnable and a dialog listener
// supplied by the caller. All are fired from host threads but must run during the drain.
TEST_F(AndroidUtilsTest, CallbacksHandedToTheHostRunOnTheMainThread) {
  std::vector<std::string> done;
  std::vector<std::thread::id> threads;
  // Records the thread beside the text, so the place of execution can be checked as well as the
  // result.
  auto note = [&](std::string what) {
    done.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  };
  AndroidUtils::SaveImageToGallery("shot.jpg", "a shot", [&](std::string path) { note("saved " + path); });
  AndroidUtils::CopyAssetsSync("data", "/tmp/d", [&] { note("copied"); });
  AndroidUtils::ShowDialog("t", "m", "OK", std::make_shared<JAction::Zero>([&] { note("ok"); }));

  auto gallery = fake_->LastProxy(kUtils, "SaveImageToGallery");
  auto copied = fake_->LastProxy(kFiles, "CopyAssetsSync");
  auto dialog = fake_->LastProxy(kUtils, "ShowDialog");
  ASSERT_TRUE(gallery && copied && dialog);
  EXPECT_EQ(gallery->InterfaceName(), "com.game.gamelib.event.IAction$One");
  EXPECT_EQ(copied->InterfaceName(), "java.lang.Runnable");
  EXPECT_EQ(dialog->InterfaceName(), "com.game.gamelib.event.IAction$Zero");
  engine::FakeJavaBridge::FireOnHostThread(gallery, "Invoke", {"/pics/shot.jpg"});
  engine::FakeJavaBridge::FireOnHostThread(copied, "run", {});
  engine::FakeJavaBridge::FireOnHostThread(dialog, "Invoke", {});
  // The proxies have been fired, but the game's callbacks must not have run on the host threads.
  EXPECT_TRUE(done.empty());
  Drain();
  // The queue keeps the order in which the proxies were fired.
  EXPECT_THAT(done, ::testing::ElementsAre("saved /pics/shot.jpg", "copied", "ok"));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// A permission request is announced through the event router and makes no host call.
TEST_F(AndroidUtilsTest, PermissionRequestsAreBroadcast) {
  // The router is created here and destroyed before the second request, so both the present and
  // the absent case are covered.
  Framework::CSingleton<EventRouter>::CreateInstance();
  std::vector<std::string> heard;
  EventRouter::Instance()->AddEventHandler<int, std::string, int>(
      AndroidUtils::ON_ANDROID_PERMISSION_REQ,
      [&](int code, std::string perms, int zero) { heard.push_back(std::to_string(code) + perms + std::to_string(zero)); });
  AndroidUtils::RequestPermissions(3, AndroidUtils::READ_PHONE_STATE);
  Framework::CSingleton<EventRouter>::DestroyInstance();
  AndroidUtils::RequestPermissions(4, AndroidUtils::CAMERA);  // no router: nothing
  // The handler joins its arguments without separators: code 3, the permission name and a final 0.
  // Request 4 leaves no entry.
  EXPECT_THAT(heard, ::testing::ElementsAre("3android.permission.READ_PHONE_STATE0"));
  EXPECT_TRUE(fake_->Calls().empty());  // no host call
}

TEST_F(AndroidUtilsTest, HelperCallsAnyHostClass) {
  fake_->SetResult(kFiles, "ReadAssetFileBytes", JavaValue::Bytes({'a', 'b'}));
  EXPECT_EQ(AndroidHelper::ReadAssetFileBytes("data/x.bin"), (std::vector<std::uint8_t>{'a', 'b'}));
  EXPECT_EQ(fake_->CallsOf(kFiles, "ReadAssetFileBytes")[0].args, JavaArgs{"data/x.bin"});
  // The requested result type is recorded too, which confirms that the byte vector was mapped to
  // Bytes.
  EXPECT_EQ(fake_->CallsOf(kFiles, "ReadAssetFileBytes")[0].result, JavaType::Bytes);

  fake_->SetResult("com.x.Tool", "count", JavaValue(9));
  EXPECT_EQ(AndroidHelper::CallStaticMethod<int>("com.x.Tool", "count", {}), 9);
  // Nothing was prepared for "name", so the result is the empty string.
  EXPECT_EQ(AndroidHelper::CallStaticMethod<std::string>("com.x.Tool", "name", {}), "");

  // A null activity must still be accepted as an argument.
  fake_->SetActivity(JavaValue::Null());
  AndroidHelper::CallStaticMethod("com.game.gamelib.Scanner.PhotoScanner", "ToScanner",
                                  {AndroidHelper::CurrentActivity(), JavaValue::Strings({"/p/a.jpg"}),
                                   JavaValue::Strings({"image/jpeg"})});
  EXPECT_EQ(fake_->CallsOf("com.game.gamelib.Scanner.PhotoScanner", "ToScanner").size(), 1u);
}

// A missing class gives the default for the requested type: 0, an empty string or an empty vector.
// An exception from a class that exists reaches the caller instead.
TEST_F(AndroidUtilsTest, AMissingHostClassGivesTheErrorEntryAndTheDefault) {
  fake_->SetClassMissing("com.x.Gone");
  EXPECT_EQ(AndroidHelper::CallStaticMethod<int>("com.x.Gone", "count", {}), 0);
  EXPECT_EQ(AndroidHelper::CallStaticMethod<std::string>("com.x.Gone", "name", {}), "");
  EXPECT_TRUE(AndroidHelper::CallStaticMethod<std::vector<std::uint8_t>>("com.x.Gone", "bytes", {}).empty());
  EXPECT_TRUE(Logged("获取Android类失败:com.x.Gone"));
  // The missing class is noticed before any method call is recorded.
  EXPECT_TRUE(fake_->Calls().empty());

  // A failure of the call itself is not caught.
  fake_->SetError("com.x.Tool", "boom", engine::JavaException("boom"));
  EXPECT_THROW(AndroidHelper::CallStaticMethod("com.x.Tool", "boom", {}), engine::JavaException);
}

// Proxies can be invoked directly with C++ values or by the host with Java values, and both routes
// must agree.
TEST_F(AndroidUtilsTest, GenericProxiesForwardToTheirDelegate) {
  // The unary plus turns the lambda into a plain function pointer.
  auto add = std::make_shared<JFunc::Two<int, int, int>>(+[](int a, int b) { return a + b; });
  EXPECT_EQ(add->Invoke(2, 3), 5);
  EXPECT_EQ(engine::FakeJavaBridge::FireOnHostThread(add, "Invoke", {2, 3}), JavaValue(5));
  // With one argument where two are needed, the delegate is not run and the host receives null.
  EXPECT_TRUE(engine::FakeJavaBridge::FireOnHostThread(add, "Invoke", {2}).IsNull());

  std::string seen;
  auto three = std::make_shared<JAction::Three<std::string, bool, std::int64_t>>(
      [&](std::string s, bool b, std::int64_t l) { seen = s + (b ? "+" : "-") + std::to_string(l); });
  // 5000000000 does not fit in 32 bits, so a narrowed value would show up in the text.
  engine::FakeJavaBridge::FireOnHostThread(three, "Invoke", {"x", true, 5000000000LL});
  EXPECT_EQ(seen, "x+5000000000");
  // The count is right here, but an integer stands where a string is expected, which raises an
  // exception instead of giving null.
  EXPECT_THROW(engine::FakeJavaBridge::FireOnHostThread(three, "Invoke", {1, true, 2LL}), engine::JavaException);

  auto name = std::make_shared<JFunc::Zero<std::string>>(+[] { return std::string("red"); });
  EXPECT_EQ(engine::FakeJavaBridge::FireOnHostThread(name, "Invoke", {}), JavaValue("red"));
  // An empty delegate is allowed, and invoking it does nothing.
  JAction::One<int> empty(nullptr);
  EXPECT_NO_THROW(empty.Invoke(1));
}

}  // namespace
