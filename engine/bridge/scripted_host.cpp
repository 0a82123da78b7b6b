/*
 * Plays the Java side of the bridge in-process: calls go to registered handlers on the caller's
 * thread, while posted tasks run one at a time on a host thread. A call passes from FindClass to
 * CallStatic, which looks the method up, checks the arguments and runs the handler; a handler that
 * wants to answer later posts a task that uses CallBack. Three mutexes keep the method table, the
 * event log and the task queue apart. The queue's mutex also covers the running and stop flags, on
 * which Run, Post, WaitIdle and Shutdown depend.
 */
#include "engine/bridge/scripted_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <future>
#include <system_error>

#include "engine/base/calendar.h"
#include "engine/base/file_text.h"
#include "engine/base/host_clock.h"
#include "engine/device/paths.h"
#include "engine/log/log_store.h"

namespace engine {

namespace {

// A class handle that remembers which host made it, so CallStatic can refuse one from another
// bridge. It holds no methods: they are looked up at each call, so a later Register also takes
// effect for handles already given out.
class ScriptedClass : public JavaClass {
 public:
  ScriptedClass(std::string name, const void* owner) : JavaClass(std::move(name)), owner_(owner) {}
  const void* Owner() const { return owner_; }

 private:
  const void* owner_;
};

class ScriptedActivity : public JavaObject {
 public:
  std::string ClassName() const override { return "android.app.Activity"; }
};

// "2040-01-01T00:00:00.000Z" for milliseconds since 1970-01-01 UTC.
std::string UtcStamp(std::int64_t ms) {
  // Rounding down, not toward zero, keeps the millisecond part in 0..999 before 1970 too: for ms =
  // -1 the second is -1 and the rest is -1 + 1000 = 999.
  const std::int64_t seconds = calendar::FloorDiv(ms, 1000);
  const calendar::CivilTime t = calendar::CivilFromSeconds(seconds);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02d.%03dZ", static_cast<long long>(t.date.year),
                t.date.month, t.date.day, t.hour, t.minute, t.second, static_cast<int>(ms - seconds * 1000));
  return buf;
}

}  // namespace

// Types must match exactly, with no widening as Java would do: an Int does not fit a Long
// parameter.
bool ScriptedHost::Method::Accepts(const JavaArgs& args) const {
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
        if (a.Type() != p.type || a.IsNull()) return false;
        break;
      case JavaType::String:
      case JavaType::Bytes:
      case JavaType::Strings:
        // A null fits when it is typed as the parameter or as a plain Object; a null typed Bytes
        // does not fit a String.
        if (a.IsNull() ? (a.Type() != p.type && a.Type() != JavaType::Object) : a.Type() != p.type) return false;
        break;
      case JavaType::Object:
        if (a.IsNull()) break;
        if (!p.iface.empty()) {
          auto proxy = a.AsProxy();
          if (!proxy || proxy->InterfaceName() != p.iface) return false;
        } else if (a.Type() != JavaType::Object) {
          return false;
        }
        break;
      // No value fits a Void parameter, so a method registered with one can never be called.
      case JavaType::Void:
        return false;
    }
  }
  return true;
}

ScriptedHost::ScriptedHost(ScriptedHostOptions options) : options_(std::move(options)) {
  writable_ = options_.writablePath.empty() ? Paths::WritablePath() : options_.writablePath;
  std::error_code ec;
  // The error code only keeps this from throwing; a directory that is still missing shows up when
  // the log fails to open below.
  std::filesystem::create_directories(writable_, ec);
  // What was asked of the host can carry the user's texts: the owner alone reads it.
  logFd_ = ::open(EventLogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (logFd_ < 0) {
    LogStore::Instance().Add(LogSeverity::Error, "host: cannot write " + EventLogPath().string());
  } else {
    ::fchmod(logFd_, 0600);  // a file left by an older build may be wider open
  }
  activity_ = std::make_shared<ScriptedActivity>();
  // Started last, once the path, the log and the activity are in place.
  thread_ = std::thread([this] { Run(); });
}

ScriptedHost::~ScriptedHost() {
  // The host thread must be finished before the descriptor is closed, since a running task may
  // still write events.
  Shutdown();
  if (logFd_ >= 0) ::close(logFd_);
}

void ScriptedHost::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Only waiting tasks are dropped; one already running is finished, and the join below waits
    // for it.
    tasks_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  // A task may itself call Shutdown: the host thread cannot join itself, so it leaves its loop
  // once that task returns. A repeated call finds nothing left to join.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void ScriptedHost::Register(const std::string& className, const std::string& method, std::vector<Param> params,
                            JavaType result, Handler handler) {
  if (className.empty() || method.empty() || !handler) {
    throw std::invalid_argument("a host method needs a class, a name and a handler");
  }
  auto m = std::make_shared<Method>();
  m->params = std::move(params);
  m->result = result;
  m->run = std::move(handler);
  std::lock_guard lock(methodsMutex_);
  // Replaces the pointer, not the method behind it: a call already running the old handler keeps
  // it alive through its own shared pointer.
  methods_[className + "." + method] = std::move(m);
}

std::shared_ptr<const ScriptedHost::Method> ScriptedHost::Find(const std::string& className,
                                                               const std::string& method) const {
  std::lock_guard lock(methodsMutex_);
  auto it = methods_.find(className + "." + method);
  return it == methods_.end() ? nullptr : it->second;
}

std::shared_ptr<JavaClass> ScriptedHost::FindClass(const std::string& className) {
  std::string prefix = className + ".";
  std::lock_guard lock(methodsMutex_);
  // Keys are sorted, so those starting with the prefix lie side by side from here. With "a.B.m"
  // and "a.m" stored, looking for "a" skips the first, which has another dot after "a.", and
  // matches the second.
  auto it = methods_.lower_bound(prefix);
  // "a.B.m" also starts with "a." but belongs to class a.B: the rest must be a bare name.
  for (; it != methods_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    if (it->first.find('.', prefix.size()) == std::string::npos) {
      return std::make_shared<ScriptedClass>(className, this);
    }
  }
  return nullptr;
}

JavaValue ScriptedHost::CallStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args,
                                   JavaType result) {
  auto* own = dynamic_cast<const ScriptedClass*>(&cls);
  if (!own || own->Owner() != this) throw JavaException("class handle of another bridge: " + cls.Name());
  auto m = Find(cls.Name(), method);
  // Asking for Void fits any registered result, and the handler's value is then discarded; any
  // other type must equal the registered one.
  if (!m || !m->Accepts(args) || (result != JavaType::Void && result != m->result)) {
    std::string shown;
    for (const auto& a : args) shown += (shown.empty() ? "" : ", ") + std::string(JavaTypeName(a.Type()));
    throw JavaException("no static method " + cls.Name() + "." + method + "(" + shown + ") returning " +
                            std::string(JavaTypeName(result)),
                        "java.lang.NoSuchMethodError");
  }
  // No lock is held here, so a handler may itself register methods, call others or post tasks.
  JavaValue out = m->run(args);
  return result == JavaType::Void ? JavaValue() : out;
}

JavaValue ScriptedHost::CurrentActivity() { return JavaValue(activity_); }

bool ScriptedHost::Post(Task task, std::chrono::milliseconds delay) {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return false;
    // Tasks with the same due time keep the order they were posted in, as a multimap inserts equal
    // keys at the end of their range.
    tasks_.emplace(std::chrono::steady_clock::now() + delay, std::move(task));
  }
  wake_.notify_all();
  return true;
}

// Delayed tasks count as queued, so this also waits out their delays. It must not be called from a
// task: that task keeps running_ set, and only a shutdown would end the wait.
void ScriptedHost::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return (tasks_.empty() && !running_) || stop_; });
}

void ScriptedHost::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto due = tasks_.begin()->first;
    if (std::chrono::steady_clock::now() < due) {
      // Wakes early when something is posted, then looks at the queue afresh: if the first task is
      // due in 500 ms and a new one in 100 ms, the new one is now at the front.
      wake_.wait_until(lock, due);
      continue;
    }
    Task task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
    // Set under the same lock that took the task out, so WaitIdle never sees an empty queue while
    // the task has yet to run.
    running_ = true;
    // Unlocked while the task runs, so that it can call Post or Shutdown, which take this mutex.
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
  idle_.notify_all();
}

// Runs on whichever thread calls it; to reach the listener on the host thread, call it from a
// posted task.
void ScriptedHost::CallBack(const JavaValue& listener, const std::string& method, const JavaArgs& args) {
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

JavaValue ScriptedHost::CallBackAndWait(const JavaValue& listener, const std::string& method, const JavaArgs& args) {
  auto proxy = listener.AsProxy();
  if (!proxy) return {};
  // Holds copies of the proxy, name and arguments, so the queued task does not rely on the
  // caller's references.
  auto ask = [proxy, method, args]() -> JavaValue {
    try {
      return proxy->Invoke(method, args);
    } catch (const std::exception& e) {
      LogStore::Instance().Add(LogSeverity::Error,
                               "host: " + proxy->InterfaceName() + "." + method + " failed: " + e.what());
      return {};
    }
  };
  // Already on the host thread, the listener is called directly: a queued task could not start
  // until this one returned, so waiting for it would never end.
  if (std::this_thread::get_id() == thread_.get_id()) return ask();
  auto answer = std::make_shared<std::promise<JavaValue>>();
  auto result = answer->get_future();
  if (!Post([ask, answer] { answer->set_value(ask()); })) return {};
  // A shutdown drops the task, and with it the promise: the wait ends without an answer.
  try {
    return result.get();
  } catch (const std::future_error&) {
    return {};
  }
}

void ScriptedHost::Event(const std::string& line) {
  std::string text = LogStore::Instance().Mask(UtcStamp(NowMs()) + ' ' + line) + '\n';
  // Held across the whole write, so lines from different threads do not mix.
  std::lock_guard lock(logMutex_);
  if (logFd_ < 0) return;
  WriteAllToFd(logFd_, text);
}

std::int64_t ScriptedHost::NowMs() const {
  // The supplied clock sets only what this returns, and so the log's stamps; task delays run on
  // the steady clock regardless.
  if (options_.nowMs) return options_.nowMs();
  return HostClock::NowUtcMilliseconds();
}

}  // namespace engine
