#pragma once
// A Java host interface for tests: it records every call with its arguments and thread,
// answers with the results the test configured, raises the errors the test configured, and
// lets the test play the host calling back into a proxy (on a thread of the host's own).

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/bridge/java_bridge.h"

namespace engine {

struct FakeJavaCall {
  std::string className;
  std::string method;
  JavaArgs args;
  JavaType result = JavaType::Void;
  std::thread::id thread;
};

class FakeJavaBridge : public JavaBridge {
 public:
  using Answer = std::function<JavaValue(const JavaArgs& args)>;

  std::shared_ptr<JavaClass> FindClass(const std::string& className) override;
  JavaValue CallStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args,
                       JavaType result) override;
  JavaValue CurrentActivity() override;

  // Every class is found unless named here.
  void SetClassMissing(const std::string& className, bool missing = true);
  // How often FindClass found the class.
  int BindCount(const std::string& className) const;

  // What a method answers: a fixed value, or computed from the arguments. Without one a
  // method answers zero, false or null of the requested type.
  void SetResult(const std::string& className, const std::string& method, JavaValue value);
  void SetAnswer(const std::string& className, const std::string& method, Answer answer);
  // The method raises this error (as a host exception would) instead of answering.
  void SetError(const std::string& className, const std::string& method, const JavaException& error);
  void SetActivity(JavaValue activity);

  std::vector<FakeJavaCall> Calls() const;
  // The calls of one method, in order.
  std::vector<FakeJavaCall> CallsOf(const std::string& className, const std::string& method) const;
  void ClearCalls();

  // The proxy passed last to the method (the first proxy argument), null when none.
  std::shared_ptr<JavaProxy> LastProxy(const std::string& className, const std::string& method) const;

  // Calls the proxy as the host would, on a new thread, and waits for it.
  static JavaValue FireOnHostThread(const std::shared_ptr<JavaProxy>& proxy, const std::string& method,
                                    const JavaArgs& args);

 private:
  static std::string Key(const std::string& className, const std::string& method) {
    return className + "." + method;
  }

  mutable std::mutex mutex_;
  std::set<std::string> missing_;
  std::map<std::string, int> binds_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, JavaException> errors_;
  std::vector<FakeJavaCall> calls_;
  JavaValue activity_;
};

}  // namespace engine
