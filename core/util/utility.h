#pragma once
// Utility: scene-object helpers (above all SetActiveEx, which shows and hides objects
// without a change notification for an unchanged one), byte and text conversions, type
// look-up and copies, files, an MD5 digest as text, CPU clock probes and two id tests.
// Utility is a namespace so that its time and text helpers can live beside it in
// core/text. Main thread, except the pure conversions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
struct ComponentTypeInfo;
}

namespace Utility {

// Sets the object's own active flag only when it differs; nothing for a missing object.
void SetActiveEx(engine::SceneObject* obj, bool bActive);
// SetActiveEx on each direct child of root (root itself excluded).
void SetChildrenActive(engine::SceneObject* root, bool active);
// The object at the "/"-separated path below p, or null.
engine::SceneObject* FindChild(engine::SceneObject* p, std::string_view path);
engine::SceneObject* FindChildSafe(engine::SceneObject* p, std::string_view path);
// Walks the path one name at a time through direct children (first match), stopping at
// the first name not found; the deepest object reached, or null when that is root.
engine::SceneObject* FindChildByName(engine::SceneObject* root, std::string_view childpath);
engine::SceneObject* FindChildByName(engine::Component* component, std::string_view childpath);

// The component of type T on the object at the path below p, or null.
template <class T>
T* GetComponetInChild(engine::SceneObject* p, std::string_view path) {
  if (!p) return nullptr;
  engine::SceneObject* child = p->Find(path);
  return child ? child->GetComponent<T>() : nullptr;
}

// The component-wise maximum of the world bounds sizes of the object's renderer and of
// every renderer of the active objects below it; zero without renderers (or object).
engine::Vector3 GetGameObjectSize(engine::SceneObject* obj);

// The text's UTF-8 bytes, as many as fit, then the buffer's last byte set to 0. An empty
// buffer is left as it is.
void StringToByteArray(std::string_view str, std::vector<std::uint8_t>& buffer);
void StringToSByteArray(std::string_view str, std::vector<std::int8_t>& buffer);
std::vector<std::int8_t> ByteArrToSByte(const std::vector<std::uint8_t>& p);
std::vector<std::uint8_t> SByteArrToByte(const std::vector<std::int8_t>& p);
std::string UTF8Convert(std::string_view str);
std::string UTF8Convert(const std::vector<std::uint8_t>& p);
// len is not used.
std::string UTF8Convert(const std::vector<std::int8_t>& p, int len);
// The UTF-8 bytes of s without its trailing characters of code 0.
std::vector<std::uint8_t> BytesConvert(std::string_view s);

// The registered component type of that name, or null (also for an empty name).
const engine::ComponentTypeInfo* GetType(std::string_view typeName);

// A copy that shares nothing with the original: values are copied, and what a shared
// pointer points to is copied too.
template <class T>
T DeepCopyByReflection(const T& obj) {
  return obj;
}
template <class T>
std::shared_ptr<T> DeepCopyByReflection(const std::shared_ptr<T>& obj) {
  return obj ? std::make_shared<T>(DeepCopyByReflection(*obj)) : nullptr;
}
template <class T>
std::vector<T> DeepCopyByReflection(const std::vector<T>& obj) {
  std::vector<T> out;
  out.reserve(obj.size());
  for (const auto& e : obj) out.push_back(DeepCopyByReflection(e));
  return out;
}

// Serialisation to bytes is JSON text (the types need nlohmann conversions).
template <class T>
std::vector<std::uint8_t> ObjectToBytes(const T& obj) {
  const std::string text = nlohmann::json(obj).dump();
  return {text.begin(), text.end()};
}
template <class T>
T BytesToObject(const std::vector<std::uint8_t>& bytes) {
  return nlohmann::json::parse(bytes.begin(), bytes.end()).template get<T>();
}
template <class T>
T DeepCopyBySerialization(const T& obj) {
  return BytesToObject<T>(ObjectToBytes(obj));
}

// Nothing when the file does not exist; a read error is thrown to the caller.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);
// Creates or truncates the file and writes all bytes; false on any error.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Deletes the folder's files (read-only ones too) and clears, the same way, subfolders
// that directly hold a file; with deleteDirSelf the folder itself goes last (it must be
// empty by then, or the error reaches the caller).
void ClearDirectory(const std::string& path, bool deleteDirSelf);

// MD5 of the text's ASCII form (each other character becomes "?") as 32 hexadecimal
// digits, lower-case when stringCase is true.
std::string CreateMD5Hash(std::string_view input, bool stringCase);

float Divide(std::uint32_t a, std::uint32_t b);
float Divide(std::int32_t a, std::uint32_t b);
void VibrateHelper();

int GetCpuCurrentClock();
int GetCpuMaxClock();
int GetCpuMinClock();
// The file's number in kHz as MHz (integer division), 0 when it does not parse.
int GetCpuClock(const std::string& cpuFile);
// The whole file as text; on an error, a console line with the error and nothing.
std::optional<std::string> getFileContent(const std::string& path);

bool IsValidPlayer(std::int64_t uid, int logicWorldId);
bool IsSamePlatform(std::uint32_t logicWorldId1, std::uint32_t logicWorldId2);

}  // namespace Utility
