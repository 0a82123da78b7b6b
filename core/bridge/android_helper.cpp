/*
 * Finds a host class by name for each static call and returns the raw Java value. Call is the
 * common path; its nullopt means that no call was made, which the header's templates turn into a
 * default or pass on to their caller.
 */
#include "core/bridge/android_helper.h"

#include "core/log/log.h"
#include "core/util/game_utility.h"
#include "core/bridge/host_classes.h"

void AndroidHelper::CallStaticMethod(const std::string& className, const std::string& methodName,
                                     const engine::JavaArgs& args) {
  Call(className, methodName, args, engine::JavaType::Void);
}

std::optional<engine::JavaValue> AndroidHelper::Call(const std::string& className, const std::string& methodName,
                                                     const engine::JavaArgs& args, engine::JavaType result) {
  if (GameUtility::isEditorMode()) return std::nullopt;
  std::shared_ptr<engine::JavaBridge> bridge = engine::JavaBridge::Current();
  // Held for this call only: dropping it releases the class, also when the call throws.
  std::shared_ptr<engine::JavaClass> cls = bridge ? bridge->FindClass(className) : nullptr;
  // A missing bridge ends here as well, with the same log line as a missing class.
  if (!cls) {
    LOG::Error("获取Android类失败:" + className, true);
    return std::nullopt;
  }
  return bridge->CallStatic(*cls, methodName, args, result);
}

std::optional<std::vector<std::uint8_t>> AndroidHelper::ReadAssetFileBytes(const std::string& filePath) {
  std::optional<engine::JavaValue> bytes =
      Call(bridge::host_classes::kFileUtils, "ReadAssetFileBytes", {filePath}, engine::JavaType::Bytes);
  // An empty file is not a missing one: a non-null value of zero bytes gives an empty vector, not
  // nullopt.
  if (!bytes || bytes->IsNull()) return std::nullopt;
  return bytes->AsBytes();
}

engine::JavaValue AndroidHelper::CurrentActivity() {
  if (GameUtility::isEditorMode()) return {};
  std::shared_ptr<engine::JavaBridge> bridge = engine::JavaBridge::Current();
  return bridge ? bridge->CurrentActivity() : engine::JavaValue();
}
