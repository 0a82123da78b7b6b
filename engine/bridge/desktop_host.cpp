/*
 * Answers static Java calls on a desktop from a table of C++ functions keyed by "Class.method".
 * CallStatic looks up the entry, checks the arguments against its signature and runs it on the
 * caller's thread; whatever must reach a listener is posted to a queue ordered by due time, which
 * a single host thread drains. Three mutexes split the shared state: mutex_ guards the queue and
 * its flags, notifyMutex_ the registered callbacks, logMutex_ the event log. The constructor fills
 * the table before it starts the thread, and the table does not change afterwards, so lookups take
 * no lock.
 */
#include "engine/bridge/desktop_host.h"

#include <cstdlib>
#include <ctime>
#include <future>
#include <sstream>
#include <system_error>

#include "engine/bridge/host_classes.h"
#include "engine/device/paths.h"
#include "engine/device/system_info.h"
#include "engine/log/log_store.h"

namespace engine {

namespace {

using namespace host_classes;

// A class handle that remembers which host issued it. The owner pointer is only compared, never
// followed, so CallStatic can turn away a handle made by another bridge.
class DesktopClass : public JavaClass {
 public:
  DesktopClass(std::string name, const void* owner) : JavaClass(std::move(name)), owner_(owner) {}
  const void* Owner() const { return owner_; }

 private:
  const void* owner_;
};

class DesktopActivity : public JavaObject {
 public:
  std::string ClassName() const override { return "android.app.Activity"; }
};

// Text of a string argument for logs and handlers. Accepts lets null strings through, so null is
// turned into the word "null" before AsString is reached.
std::string Text(const JavaValue& v) {
  if (v.IsNull()) return "null";
  return v.AsString();
}

// A path inside the packaged data: relative, and never climbing out of it.
bool IsPackagedPath(const std::filesystem::path& p) {
  // A root name is tested as well because a path can have one without being absolute, as "C:x"
  // does on Windows.
  if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
  // Compared part by part, so "a/../b" is refused while a file called "a..b" passes.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

std::string UtcStamp(std::int64_t ms) {
  // Rounds down for times before 1970 too, so that the millisecond part stays between 0 and 999.
  // For ms = -1 this gives second -1 and 999 ms, where plain division would give second 0 and -1
  // ms.
  std::int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms - seconds * 1000));
  return buf;
}

}  // namespace

// One entry of the method table: the signature and the code behind it. CallStatic runs the code
// only after Accepts has agreed, which is why the handlers index and convert their arguments
// without checking them again.
struct DesktopHost::Method {
  struct Param {
    // Not explicit on purpose: the parameter lists in RegisterMethods are written as {T::Bool} or
    // {T::Object, name} and rely on this conversion.
    Param(JavaType t, std::string i = {}) : type(t), iface(std::move(i)) {}
    JavaType type;
    std::string iface;  // for a listener: the interface it must implement
  };
  std::vector<Param> params;
  JavaType result = JavaType::Void;
  std::function<JavaValue(const JavaArgs&)> run;

  // Matches arguments by count and then by type, with no widening: an Int is refused where a Long
  // is declared, so a wrong signature on the calling side shows up here.
  bool Accepts(const JavaArgs& args) const {
    if (args.size() != params.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const JavaValue& a = args[i];
      const Param& p = params[i];
      switch (p.type) {
        case JavaType::Bool:
        case JavaType::Int:
        case JavaType::Long:
        case JavaType::Float:
        case JavaType::Double:
          // Java primitives cannot be null, so both the type and a value are required.
          if (a.Type() != p.type || a.IsNull()) return false;
          break;
        case JavaType::String:
        case JavaType::Bytes:
        case JavaType::Strings:
          // A null may be typed as the parameter or as a plain Object; a real value needs the
          // exact type.
          if (a.IsNull() ? (a.Type() != p.type && a.Type() != JavaType::Object) : a.Type() != p.type) return false;
          break;
        case JavaType::Object:
          // A null of whatever type fits an object parameter. For a listener this means that
          // nobody wants the answer, and CallBack copes with it.
          if (a.IsNull()) break;
          if (!p.iface.empty()) {
            // A listener must be a proxy for exactly the declared interface; the name is compared
            // as text, with no notion of inheritance.
            auto proxy = a.AsProxy();
            if (!proxy || proxy->InterfaceName() != p.iface) return false;
          } else if (a.Type() != JavaType::Object) {
            return false;
          }
          break;
        case JavaType::Void:
          return false;
      }
    }
    return true;
  }
};

DesktopHost::DesktopHost(DesktopHostOptions options) : options_(std::move(options)) {
  writable_ = options_.writablePath.empty() ? Paths::WritablePath() : options_.writablePath;
  readonly_ = options_.readonlyPath.empty() ? Paths::ReadonlyPath() : options_.readonlyPath;
  pictures_ = options_.picturesPath.empty() ? Paths::PicturesPath() : options_.picturesPath;
  std::error_code ec;
  // The error code is not looked at here: if the directory cannot be made, opening the log below
  // fails and that is reported.
  std::filesystem::create_directories(writable_, ec);
  // Append mode keeps the events of earlier runs. Without an open log the host still works, and
  // Event drops its lines.
  log_.open(EventLogPath(), std::ios::app);
  if (!log_) LogStore::Instance().Add(LogSeverity::Error, "host: cannot write " + EventLogPath().string());
  activity_ = std::make_shared<DesktopActivity>();
  RegisterMethods();
  // Must stay last: Run begins at once on the new thread and the tasks it takes use the members
  // set up above.
  thread_ = std::thread([this] { Run(); });
}

// Sets the stop flag and empties the queue in one locked step, so no waiting task can start
// afterwards and Post refuses new ones. A task already running is not cut short; join waits for
// it, because it still uses this object.
DesktopHost::~DesktopHost() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<JavaClass> DesktopHost::FindClass(const std::string& className) {
  // The closing dot keeps a class from matching a longer name, as "a.Tool" would match
  // "a.ToolBox.run". Keys are sorted, so the first one not below the prefix tells whether any key
  // begins with it.
  std::string prefix = className + ".";
  auto it = methods_.lower_bound(prefix);
  if (it == methods_.end() || it->first.compare(0, prefix.size(), prefix) != 0) return nullptr;
  return std::make_shared<DesktopClass>(className, this);
}

// Runs a table entry on the calling thread with no lock held. An unknown method, unfitting
// arguments and a wrong result type all end in the same NoSuchMethodError, as a failed lookup by
// signature would in Java.
JavaValue DesktopHost::CallStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args,
                                  JavaType result) {
  auto* own = dynamic_cast<const DesktopClass*>(&cls);
  if (!own || own->Owner() != this) throw JavaException("class handle of another bridge: " + cls.Name());
  auto it = methods_.find(cls.Name() + "." + method);
  // Asking for Void accepts a method with any result, and the value is dropped at the end. Any
  // other type must equal the declared one.
  if (it == methods_.end() || !it->second->Accepts(args) ||
      (result != JavaType::Void && result != it->second->result)) {
    std::string shown;
    for (const auto& a : args) shown += (shown.empty() ? "" : ", ") + std::string(JavaTypeName(a.Type()));
    throw JavaException("no static method " + cls.Name() + "." + method + "(" + shown + ") returning " +
                            std::string(JavaTypeName(result)),
                        "java.lang.NoSuchMethodError");
  }
  JavaValue out = it->second->run(args);
  // The attribution and device answers go to the event log as well, so a desktop run
  // shows what the game asked its host at start-up.
  if (cls.Name() == kVostraBaseTool && it->second->result != JavaType::Void)
    Event("query " + method + " = " + out.Describe());
  return result == JavaType::Void ? JavaValue() : out;
}

JavaValue DesktopHost::CurrentActivity() { return JavaValue(activity_); }

// Builds the table; called once, from the constructor. The handlers capture this, which holds
// because they live in methods_ and so go away with the host. Those that answer a listener copy
// what they need and post a task, so the listener is called on the host thread.
void DesktopHost::RegisterMethods() {
  using P = Method::Param;
  using T = JavaType;
  // Stores one entry under "Class.method". The key has no signature in it, so overloads cannot
  // coexist: a second add with the same name replaces the first.
  auto add = [this](const std::string& cls, const std::string& name, std::vector<P> params, T result,
                    std::function<JavaValue(const JavaArgs&)> run) {
    auto m = std::make_unique<Method>();
    m->params = std::move(params);
    m->result = result;
    m->run = std::move(run);
    methods_[cls + "." + name] = std::move(m);
  };
  // Makes a handler for calls that have no effect here beyond a line in the event log. The line is
  // captured by value because the handler outlives this function.
  auto logOnly = [this](std::string line) {
    return [this, line](const JavaArgs&) {
      Event(line);
      return JavaValue();
    };
  };
  const std::string rewardListener = kRewardAdCloseListener;
  const std::string adListener = kAdCloseListener;

  // Advertisements and the rest of the advertisement tool.
  add(kVostraTool, "showRewardAD", {{T::Bool}, {T::String}, {T::Object, rewardListener}}, T::Void,
      [this](const JavaArgs& a) {
        // Copied out of the arguments, since the task runs after adDuration, when the caller's
        // argument list may be gone.
        std::string entrance = Text(a[1]);
        JavaValue listener = a[2];
        Event("showRewardAD entrance=" + entrance + " isFromVostra=" + (a[0].AsBool() ? "true" : "false") +
              ": simulated showing");
        // The showing is a delay in the queue, not a sleep, so the host thread stays free for
        // other callbacks meanwhile.
        Post(
            [this, entrance, listener] {
              int count = options_.rewardCount;
              Event("rewardAD finished entrance=" + entrance + " rewardCount=" + std::to_string(count));
              // The first value says whether a reward was earned, the second how much: a
              // rewardCount of 1 sends (true, 1), and 0 sends (false, 0), which lets a run try out
              // the unrewarded ending.
              CallBack(listener, "adClose", {count > 0, count});
              Event("rewardAD closed entrance=" + entrance);
            },
            options_.adDuration);
        return JavaValue();
      });
  add(kVostraTool, "showFullVideoAD", {{T::Bool}, {T::String}, {T::Object, adListener}}, T::Void,
      [this](const JavaArgs& a) {
        std::string entrance = Text(a[1]);
        JavaValue listener = a[2];
        Event("showFullVideoAD entrance=" + entrance + ": simulated showing");
        Post(
            [this, entrance, listener] {
              Event("fullVideoAD closed entrance=" + entrance);
              CallBack(listener, "adClose", {true});
            },
            options_.adDuration);
        return JavaValue();
      });
  add(kVostraTool, "addFullVideoNoShowIntervalEntrance", {{T::String}}, T::Void, [this](const JavaArgs& a) {
    Event("addFullVideoNoShowIntervalEntrance entrance=" + Text(a[0]));
    return JavaValue();
  });
  add(kVostraTool, "getNetTimeStamp", {}, T::Long, [this](const JavaArgs&) { return JavaValue(NowMs()); });
  add(kVostraTool, "showRateDialog", {{T::Object}}, T::Void, logOnly("showRateDialog: no rate dialog on the desktop"));
  add(kVostraTool, "destroyBannerView", {}, T::Void, logOnly("destroyBannerView: no banner on the desktop"));
  add(kVostraTool, "getCashOutConfigJson", {{T::Object, kGetCashOutConfigListener}},
      T::Void, [this](const JavaArgs& a) {
        Event("getCashOutConfigJson: cash-out is not offered on the desktop");
        JavaValue l = a[0];
        // Posted with no delay, so the listener may be called before or after this handler
        // returns; callers cannot rely on either order.
        Post([this, l] { CallBack(l, "onResult", {false, ""}); });
        return JavaValue();
      });
  add(kVostraTool, "getCashOutRecordsJson", {{T::Object, kGetCashOutRecordsListener}},
      T::Void, [this](const JavaArgs& a) {
        Event("getCashOutRecordsJson: cash-out is not offered on the desktop");
        JavaValue l = a[0];
        Post([this, l] { CallBack(l, "onResult", {false, ""}); });
        return JavaValue();
      });
  add(kVostraTool, "applyCashOut",
      {{T::Long}, {T::String}, {T::Float}, {T::Float}, {T::String}, {T::String}, {T::String}, {T::String},
       {T::Object, kApplyCashOutListener}},
      T::Void, [this](const JavaArgs& a) {
        // The bank code, account and name are the player's: they stay out of the log.
        Event("applyCashOut configId=" + std::to_string(a[0].AsLong()) + " currency=" + Text(a[1]) +
              ": cash-out is not offered on the desktop");
        // The listener is the ninth argument, after the eight values of the request.
        JavaValue l = a[8];
        Post([this, l] { CallBack(l, "applyCashOutResult", {false}); });
        return JavaValue();
      });
  add(kVostraTool, "getCashOutRateJson", {}, T::String, [](const JavaArgs&) { return JavaValue(""); });
  add(kVostraTool, "feedback", {{T::String}, {T::Object, kFeedbackListener}}, T::Void, [this](const JavaArgs& a) {
    Event("feedback content=" + Text(a[0]));
    JavaValue l = a[1];
    Post([this, l] { CallBack(l, "onResult", {true}); });
    return JavaValue();
  });

  // Attribution, device and statistics.
  add(kVostraBaseTool, "appVersion", {}, T::Int, [this](const JavaArgs&) { return JavaValue(options_.appVersion); });
  add(kVostraBaseTool, "appVersionName", {}, T::String,
      [this](const JavaArgs&) { return JavaValue(options_.appVersionName); });
  add(kVostraBaseTool, "mobileId", {}, T::String,
      [](const JavaArgs&) { return JavaValue(SystemInfo::DeviceUniqueIdentifier()); });
  for (const char* name : {"mediaSource", "adCampaign", "adGroup", "adSet"}) {
    // A desktop install comes from no campaign.
    add(kVostraBaseTool, name, {}, T::String, [](const JavaArgs&) { return JavaValue(""); });
  }
  // The locale is read from the environment on each call and not kept, here and for the country.
  add(kVostraBaseTool, "lang", {}, T::String, [this](const JavaArgs&) { return JavaValue(LanguageTagOf(Locale())); });
  add(kVostraBaseTool, "installDays", {}, T::Int, [this](const JavaArgs&) { return JavaValue(InstallDays()); });
  add(kVostraBaseTool, "country", {}, T::String, [this](const JavaArgs&) { return JavaValue(CountryOf(Locale())); });
  add(kVostraBaseTool, "isBonusShow", {}, T::Bool, [](const JavaArgs&) { return JavaValue(false); });
  add(kVostraBaseTool, "statEvent", {{T::String}, {T::String}, {T::String}, {T::String}}, T::Void,
      [this](const JavaArgs& a) {
        Event("statEvent event=" + Text(a[0]) + " location=" + Text(a[1]) + " remark1=" + Text(a[2]) +
              " remark2=" + Text(a[3]));
        return JavaValue();
      });
  add(kVostraBaseTool, "isDebug", {}, T::Bool, [this](const JavaArgs&) { return JavaValue(options_.debug); });
  add(kVostraBaseTool, "whenShowPageLoading", {}, T::Void, logOnly("whenShowPageLoading"));
  add(kVostraBaseTool, "whenShowPageHome", {}, T::Void, logOnly("whenShowPageHome"));

  // The host library's device utilities.
  auto keep = [this](JavaValue DesktopHost::*slot, std::string name) {
    // The member pointer picks which callback field is filled, so three registrations share this
    // code. The lock is needed because the Notify methods read the fields from other threads. Each
    // field holds one callback: a later registration replaces the earlier one, and a null clears
    // it.
    return [this, slot, name](const JavaArgs& a) {
      std::lock_guard lock(notifyMutex_);
      this->*slot = a[0];
      Event(name + ": registered");
      return JavaValue();
    };
  };
  add(kAndroidUtils, "AddRequestPermissionsResult", {{T::Object, "com.game.gamelib.event.IAction$Three"}}, T::Void,
      keep(&DesktopHost::permissionsCallback_, "AddRequestPermissionsResult"));
  add(kAndroidUtils, "AddKeyDownNotify", {{T::Object, "com.game.gamelib.event.IFunc$One"}}, T::Void,
      keep(&DesktopHost::keyDownCallback_, "AddKeyDownNotify"));
  add(kAndroidUtils, "OnApplicationPause", {{T::Object, "com.game.gamelib.event.IAction$One"}}, T::Void,
      keep(&DesktopHost::pauseCallback_, "OnApplicationPause"));
  add(kAndroidUtils, "Reboot", {}, T::Void, logOnly("Reboot: the desktop does not restart the game"));
  add(kAndroidUtils, "Reboot2", {{T::Int}}, T::Void, [this](const JavaArgs& a) {
    Event("Reboot2 delayMS=" + std::to_string(a[0].AsInt()) + ": the desktop does not restart the game");
    return JavaValue();
  });
  add(kAndroidUtils, "RequestFloatViewPermission", {}, T::Void,
      logOnly("RequestFloatViewPermission: nothing to grant on the desktop"));
  add(kAndroidUtils, "CheckSelfPermission", {{T::String}}, T::Int, [](const JavaArgs&) {
    return JavaValue(0);  // granted: the desktop asks for no permissions
  });
  add(kAndroidUtils, "SaveImageToGallery", {{T::String}, {T::String}, {T::Object, "com.game.gamelib.event.IAction$One"}},
      T::Void, [this](const JavaArgs& a) {
        std::string file = Text(a[0]);
        JavaValue cb = a[2];
        // The copying happens on the host thread too, so the caller does not wait for the disk.
        // The callback gets the saved path, or an empty string on failure.
        Post([this, file, cb] { CallBack(cb, "Invoke", {SaveToGallery(file)}); });
        return JavaValue();
      });
  add(kAndroidUtils, "CloseSplash", {}, T::Void, logOnly("CloseSplash: no splash on the desktop"));
  add(kAndroidUtils, "ReadtPhoneState", {}, T::String, [](const JavaArgs&) {
    return JavaValue(SystemInfo::DeviceModel() + "; " + SystemInfo::OperatingSystem() + "; " +
                     std::to_string(SystemInfo::SystemMemorySize()) + " MB");
  });
  add(kAndroidUtils, "ShowDialog", {{T::String}, {T::String}, {T::String}, {T::Object, "com.game.gamelib.event.IAction$Zero"}},
      T::Void, [this](const JavaArgs& a) {
        Event("ShowDialog title=" + Text(a[0]) + " message=" + Text(a[1]) + ": no dialog on the desktop");
        return JavaValue();
      });

  // Packaged files and the media scanner.
  add(kFileUtils, "ReadAssetFileBytes", {{T::String}}, T::Bytes, [this](const JavaArgs& a) { return ReadPackaged(Text(a[0])); });
  // Copies before it returns, on the caller's thread. CopyAssetsSync below, whatever its name
  // suggests, returns at once and copies on the host thread.
  add(kFileUtils, "CopyAssets", {{T::String}, {T::String}}, T::Void, [this](const JavaArgs& a) {
    CopyPackaged(Text(a[0]), Text(a[1]));
    return JavaValue();
  });
  add(kFileUtils, "CopyAssetsSync", {{T::String}, {T::String}, {T::Object, "java.lang.Runnable"}}, T::Void,
      [this](const JavaArgs& a) {
        std::string src = Text(a[0]), dst = Text(a[1]);
        JavaValue cb = a[2];
        Post([this, src, dst, cb] {
          CopyPackaged(src, dst);
          // Called after a refused or failed copy as well: CopyPackaged reports its outcome only
          // in the event log, and run takes no arguments that could carry it.
          CallBack(cb, "run", {});
        });
        return JavaValue();
      });
  add(kPhotoScanner, "ToScanner", {{T::Object}, {T::Strings}, {T::Strings}}, T::Void, [this](const JavaArgs& a) {
    auto paths = a[1].AsStrings();
    auto types = a[2].AsStrings();
    for (std::size_t i = 0; i < paths.size(); ++i) {
      // The lists may differ in length: with two paths and one type, the second path is logged
      // with type "null".
      Event("ToScanner path=" + paths[i] + " type=" + (i < types.size() ? types[i] : std::string("null")));
    }
    return JavaValue();
  });
}

// Hands a key press to the registered callback and brings its answer back to the calling thread
// through a promise.
bool DesktopHost::NotifyKeyDown(int keyCode) {
  JavaValue cb;
  {
    std::lock_guard lock(notifyMutex_);
    // Copied under the lock and called outside it, so a callback may register another one without
    // deadlocking on notifyMutex_.
    cb = keyDownCallback_;
  }
  if (cb.IsNull()) return false;
  auto ask = [cb, keyCode] {
    try {
      // AsProxy needs no check here: registration accepts only null or a proxy of the right
      // interface, and null has returned already.
      return cb.AsProxy()->Invoke("Invoke", {keyCode}).AsBool();
    } catch (const std::exception& e) {
      LogStore::Instance().Add(LogSeverity::Error, std::string("host: key-down callback failed: ") + e.what());
      return false;
    }
  };
  // On the host thread the callback is called directly. Posting and waiting would block the one
  // thread that could run the task.
  if (std::this_thread::get_id() == thread_.get_id()) return ask();
  // Shared, because std::function needs a copyable closure and a promise can only be moved.
  auto answer = std::make_shared<std::promise<bool>>();
  auto result = answer->get_future();
  if (!Post([ask, answer] { answer->set_value(ask()); })) return false;
  return result.get();
}

void DesktopHost::NotifyPause(bool paused) {
  JavaValue cb;
  {
    std::lock_guard lock(notifyMutex_);
    cb = pauseCallback_;
  }
  // Returns without waiting for the callback. With none registered the task still runs, and
  // CallBack does nothing.
  Post([this, cb, paused] { CallBack(cb, "Invoke", {paused}); });
}

void DesktopHost::NotifyPermissionsResult(int requestCode, const std::string& permissions, int grantResult) {
  JavaValue cb;
  {
    std::lock_guard lock(notifyMutex_);
    cb = permissionsCallback_;
  }
  Post([this, cb, requestCode, permissions, grantResult] {
    CallBack(cb, "Invoke", {requestCode, permissions, grantResult});
  });
}

// Delayed tasks count as pending, so this waits out simulated showings as well. It must not be
// called from a callback: running_ stays true until that callback returns.
void DesktopHost::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return (tasks_.empty() && !running_) || stop_; });
}

// Queues a task for the host thread, or drops it and returns false once the host is stopping.
// Tasks with equal due times keep their order of posting, as a multimap inserts behind equal keys.
bool DesktopHost::Post(Task task, std::chrono::milliseconds delay) {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return false;
    tasks_.emplace(std::chrono::steady_clock::now() + delay, std::move(task));
  }
  // Needed even when other tasks are queued: the thread may be sleeping until a later due time
  // than the new task's.
  wake_.notify_all();
  return true;
}

// The host thread's loop. It holds mutex_ except while it sleeps or runs a task, and after each
// wake-up it looks at stop_ and the queue afresh, which also covers spurious wake-ups.
void DesktopHost::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // A copy, not a reference: the wait below releases the lock, and the destructor may clear the
    // queue meanwhile.
    auto due = tasks_.begin()->first;
    if (std::chrono::steady_clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    // Taken off the queue before the lock is released, so the task can call Post itself. running_
    // is set in the same locked step; otherwise WaitIdle could see an empty queue and return while
    // the task is still at work.
    Task task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
    running_ = true;
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      LogStore::Instance().Add(LogSeverity::Error, std::string("host: callback failed: ") + e.what());
    }
    lock.lock();
    running_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
  // Frees WaitIdle callers when the loop ends by stopping instead of by running out of tasks.
  idle_.notify_all();
}

// Calls a listener and keeps its exceptions here, so the rest of the task goes on: the "closed"
// line of a rewarded showing is written even if adClose throws.
void DesktopHost::CallBack(const JavaValue& listener, const std::string& method, const JavaArgs& args) {
  auto proxy = listener.AsProxy();
  if (!proxy) return;  // the caller passed no listener
  try {
    proxy->Invoke(method, args);
  } catch (const std::exception& e) {
    // As on a device: an exception in a callback ends that callback, not the host.
    LogStore::Instance().Add(LogSeverity::Error,
                             "host: " + proxy->InterfaceName() + "." + method + " failed: " + e.what());
  }
}

// Called from game threads and the host thread alike; the lock keeps lines whole. The clock is
// read under it, so a nowMs function must not lead back to Event. Flushing each line makes it
// readable in the file straight away.
void DesktopHost::Event(const std::string& line) {
  std::lock_guard lock(logMutex_);
  if (!log_) return;
  log_ << UtcStamp(NowMs()) << ' ' << line << '\n';
  log_.flush();
}

// A nowMs function from the options can be called from several threads at once, since
// getNetTimeStamp comes here without a lock.
std::int64_t DesktopHost::NowMs() const {
  if (options_.nowMs) return options_.nowMs();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The first variable that is set and not empty wins: with LC_ALL="" and LANG="pt_BR.UTF-8" the
// result is the latter.
std::string DesktopHost::Locale() const {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return "";
}

std::string DesktopHost::LanguageTagOf(const std::string& locale) {
  // Cuts off the encoding and the modifier: "de_DE@euro" becomes "de_DE", and then "de-DE" below.
  // Without either mark, find_first_of gives npos and the whole text is kept.
  std::string base = locale.substr(0, locale.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return "en";
  for (auto& c : base) {
    if (c == '_') c = '-';
  }
  return base;
}

std::string DesktopHost::CountryOf(const std::string& locale) {
  std::string base = locale.substr(0, locale.find_first_of(".@"));
  auto sep = base.find('_');
  return sep == std::string::npos ? std::string() : base.substr(sep + 1);
}

int DesktopHost::InstallDays() {
  // The first run of the game on this machine stands for the install.
  const auto file = writable_ / kInstallFileName;
  // Stays 0 when the file is missing or does not begin with a number, and is then treated as a
  // first run.
  std::int64_t installedMs = 0;
  {
    std::ifstream in(file);
    in >> installedMs;
  }
  std::int64_t now = NowMs();
  if (installedMs <= 0) {
    installedMs = now;
    std::ofstream out(file, std::ios::trunc);
    out << installedMs << '\n';
  }
  // Whole days, rounded down: 36 hours are 129,600,000 ms and give 1. A clock set back below the
  // stored time by a day or more gives a negative count, reported as 0.
  std::int64_t days = (now - installedMs) / (24LL * 60 * 60 * 1000);
  if (days < 0) return 0;
  return days > INT32_MAX ? INT32_MAX : static_cast<int>(days);
}

// A refused path and a file that cannot be opened both give a null byte array; an empty file gives
// an array of length 0, so callers can tell them apart.
JavaValue DesktopHost::ReadPackaged(const std::string& path) {
  std::filesystem::path rel(path);
  if (!IsPackagedPath(rel)) {
    Event("ReadAssetFileBytes refused path=" + path + ": outside the packaged data");
    return JavaValue::Null(JavaType::Bytes);
  }
  std::ifstream in(readonly_ / rel, std::ios::binary);
  if (!in) return JavaValue::Null(JavaType::Bytes);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return JavaValue::Bytes(std::move(bytes));
}

// Copies a packaged file or a whole directory tree, overwriting files already there. Errors do not
// throw: ec is reused by every step, so the log line reports the copy itself, the last step taken.
void DesktopHost::CopyPackaged(const std::string& src, const std::string& dst) {
  std::filesystem::path rel(src);
  if (!IsPackagedPath(rel)) {
    Event("CopyAssets refused src=" + src + ": outside the packaged data");
    return;
  }
  std::error_code ec;
  std::filesystem::path to(dst);
  if (std::filesystem::is_directory(readonly_ / rel, ec)) {
    std::filesystem::create_directories(to, ec);
    std::filesystem::copy(readonly_ / rel, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
  } else {
    // A bare file name has no parent, and there is then no directory to create. A missing source
    // also takes this branch, where copy_file fails and sets ec.
    if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path(), ec);
    std::filesystem::copy_file(readonly_ / rel, to, std::filesystem::copy_options::overwrite_existing, ec);
  }
  Event("CopyAssets src=" + src + " dst=" + dst + (ec ? " failed: " + ec.message() : std::string()));
}

// Copies an image into the pictures directory under its own file name, so a second image of the
// same name replaces the first. The returned path becomes the callback's argument.
std::string DesktopHost::SaveToGallery(const std::string& file) {
  std::error_code ec;
  std::filesystem::path from(file);
  std::filesystem::path to = pictures_ / from.filename();
  std::filesystem::create_directories(pictures_, ec);
  // A path ending in a slash has no file name, and the target would then be the pictures directory
  // itself.
  if (!from.has_filename() ||
      !std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec) || ec) {
    Event("SaveImageToGallery file=" + file + " failed" + (ec ? ": " + ec.message() : std::string()));
    return "";
  }
  Event("SaveImageToGallery file=" + file + " saved=" + to.string());
  return to.string();
}

}  // namespace engine
