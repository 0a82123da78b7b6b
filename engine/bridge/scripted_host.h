#pragma once
// A Java host interface played in-process. It knows no host application: whoever does
// registers the static methods it offers (class name and method name, the parameter types
// and the result, to a handler). It gives the handlers what a device host has:
//
//   a thread of its own   callbacks into our proxies run there, never on the caller's
//                         thread; Post queues work on it, now or after a delay
//   an event log          host-events.log under the writable path, one time-stamped line
//                         per event, masked like every log line (registered secrets never
//                         reach it) and readable by the owner alone
//
// A subclass that posts work touching its own members calls Shutdown first in its
// destructor, so no task runs on a half-destroyed host.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/bridge/java_bridge.h"

namespace engine {

struct ScriptedHostOptions {
  std::filesystem::path writablePath;  // empty: Paths::WritablePath()
  // Milliseconds since 1970-01-01 UTC, for the event log's stamps; empty: the host clock.
  std::function<std::int64_t()> nowMs;
};

class ScriptedHost : public JavaBridge {
 public:
  static constexpr const char* kEventLogName = "host-events.log";

  // One parameter of a host method. An Object parameter with an interface name accepts
  // only our proxies of that interface (or null); without one, any reference.
  struct Param {
    Param(JavaType t, std::string i = {}) : type(t), iface(std::move(i)) {}
    JavaType type;
    std::string iface;
  };
  // Runs on the caller's thread with arguments that fit the parameters.
  using Handler = std::function<JavaValue(const JavaArgs& args)>;
  using Task = std::function<void()>;

  explicit ScriptedHost(ScriptedHostOptions options = {});
  // Drops tasks still queued: their listeners are not called.
  ~ScriptedHost() override;
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  // Offers className.method(params) returning `result`. One method per name and class
  // (Java overloads are not played); registering a name again replaces it.
  void Register(const std::string& className, const std::string& method, std::vector<Param> params,
                JavaType result, Handler handler);

  std::shared_ptr<JavaClass> FindClass(const std::string& className) override;
  // Raises JavaException (java.lang.NoSuchMethodError) for a method not registered, for
  // arguments that do not fit and for a result type other than the registered one.
  JavaValue CallStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args,
                       JavaType result) override;
  JavaValue CurrentActivity() override;

  // Runs the task on the host thread after `delay`; false once the host is shutting down.
  bool Post(Task task, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  // Calls the listener's method as the host would: nothing when the listener is not one of
  // our proxies; an exception thrown by it is logged, and ends that callback only.
  void CallBack(const JavaValue& listener, const std::string& method, const JavaArgs& args);
  // The same on the host thread, waiting for the listener's answer; null when there is no
  // listener, it failed, or the host is shutting down.
  JavaValue CallBackAndWait(const JavaValue& listener, const std::string& method, const JavaArgs& args);

  // Waits until no task is queued or running.
  void WaitIdle();
  // Stops the host thread and drops what is still queued. Later posts are refused.
  void Shutdown();

  // Appends one line to the event log, after the log store's masking.
  void Event(const std::string& line);
  std::filesystem::path EventLogPath() const { return writable_ / kEventLogName; }
  const std::filesystem::path& WritablePath() const { return writable_; }
  std::int64_t NowMs() const;

 private:
  struct Method {
    std::vector<Param> params;
    JavaType result = JavaType::Void;
    Handler run;
    bool Accepts(const JavaArgs& args) const;
  };

  void Run();
  std::shared_ptr<const Method> Find(const std::string& className, const std::string& method) const;

  ScriptedHostOptions options_;
  std::filesystem::path writable_;
  std::shared_ptr<JavaObject> activity_;

  mutable std::mutex methodsMutex_;
  std::map<std::string, std::shared_ptr<const Method>> methods_;  // "Class.method"

  std::mutex logMutex_;
  int logFd_ = -1;

  // The host thread: tasks by due time.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::multimap<std::chrono::steady_clock::time_point, Task> tasks_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
