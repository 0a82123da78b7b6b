#pragma once
// One JVM for the whole test executable, started on first use with the bridge classes
// (our invocation handler and the stand-in host classes) on its class path. It is never
// destroyed: a JVM cannot be started twice in one process.

#include <jni.h>

#include <stdexcept>
#include <string>

namespace bridge_test {

inline JavaVM* EmbeddedJvm() {
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + REDBLUE_BRIDGE_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leave SIGINT, SIGTERM and SIGQUIT to the process
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
      throw std::runtime_error("cannot start the JVM");
    }
    return created;
  }();
  return vm;
}

inline JNIEnv* Env() {
  JNIEnv* env = nullptr;
  JavaVM* vm = EmbeddedJvm();
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) {
    vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
  }
  return env;
}

}  // namespace bridge_test
