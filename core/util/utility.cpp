/*
 * Holds helpers for scene objects, bytes and text, files, hashing and CPU clocks as free functions
 * that keep no state of their own. Lookups and conversions are built on one another: the component
 * overload of FindChildByName uses the object overload, the three clock probes share GetCpuClock,
 * and signed bytes become text by way of unsigned ones. Failures are reported in different ways: a
 * null or empty result, false, zero, a log line or an exception. A caller has to know which one
 * applies.
 */
#include "core/util/utility.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/base/file_text.h"
#include "engine/log/log_store.h"
#include "engine/render/renderer_component.h"
#include "engine/template/component_registry.h"

namespace Utility {

void SetActiveEx(engine::SceneObject* obj, bool bActive) {
  if (obj && obj->activeSelf() != bActive) obj->SetActive(bActive);
}

void SetChildrenActive(engine::SceneObject* root, bool active) {
  if (!root) return;
  // Copy first: a child's activation hooks may reorder the children.
  std::vector<engine::SceneObject*> children;
  for (std::size_t i = 0; i < root->childCount(); ++i) children.push_back(root->GetChild(i));
  for (engine::SceneObject* child : children) SetActiveEx(child, active);
}

engine::SceneObject* FindChild(engine::SceneObject* p, std::string_view path) {
  if (!p) return nullptr;
  return p->Find(path);
}

engine::SceneObject* FindChildSafe(engine::SceneObject* p, std::string_view path) { return FindChild(p, path); }

// Looks at direct children only, one path piece at a time, and moves `current` down on each match.
// For "A/B" the first slash is at 1, so the piece is "A"; the search then restarts at 2 and the
// piece "B" runs to the end.
engine::SceneObject* FindChildByName(engine::SceneObject* root, std::string_view childpath) {
  if (!root) return nullptr;
  engine::SceneObject* current = root;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = childpath.find('/', start);
    std::string_view piece = childpath.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                                      : slash - start);
    engine::SceneObject* next = nullptr;
    for (std::size_t i = 0; i < current->childCount(); ++i) {
      engine::SceneObject* child = current->GetChild(i);
      if (child && child->name() == piece) {
        next = child;
        break;
      }
    }
    // A missing name ends the walk but keeps what was found so far, so the result can be an object
    // above the one asked for.
    if (!next) break;
    current = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // If the walk never left root, not even the first name matched.
  return current == root ? nullptr : current;
}

engine::SceneObject* FindChildByName(engine::Component* component, std::string_view childpath) {
  return component ? FindChildByName(component->sceneObject(), childpath) : nullptr;
}

// Takes the largest extent on each axis separately, not a box around the whole. Sizes (4, 1, 0)
// and (2, 3, 0) give (4, 3, 0), and the distance between the renderers plays no part.
engine::Vector3 GetGameObjectSize(engine::SceneObject* obj) {
  engine::Vector3 size;
  if (!obj) return size;
  if (auto* own = obj->GetComponent<engine::RendererComponent>()) size = own->bounds().size;
  for (auto* r : obj->GetComponentsInChildren<engine::RendererComponent>()) {
    const engine::Vector3 s = r->bounds().size;
    size = {std::max(size.x, s.x), std::max(size.y, s.y), std::max(size.z, s.z)};
  }
  return size;
}

// A text that fills the buffer loses its last byte to the 0. With a shorter text the bytes between
// its end and the last one keep their old values: "ab" in a buffer of 5 leaves bytes 2 and 3
// untouched.
void StringToByteArray(std::string_view str, std::vector<std::uint8_t>& buffer) {
  if (buffer.empty()) return;
  const std::size_t n = std::min(str.size(), buffer.size());
  std::copy_n(reinterpret_cast<const std::uint8_t*>(str.data()), n, buffer.begin());
  buffer.back() = 0;
}

void StringToSByteArray(std::string_view str, std::vector<std::int8_t>& buffer) {
  if (buffer.empty()) return;
  const std::size_t n = std::min(str.size(), buffer.size());
  for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<std::int8_t>(static_cast<unsigned char>(str[i]));
  buffer.back() = 0;
}

std::vector<std::int8_t> ByteArrToSByte(const std::vector<std::uint8_t>& p) {
  std::vector<std::int8_t> out(p.size());
  std::transform(p.begin(), p.end(), out.begin(), [](std::uint8_t b) { return static_cast<std::int8_t>(b); });
  return out;
}

std::vector<std::uint8_t> SByteArrToByte(const std::vector<std::int8_t>& p) {
  std::vector<std::uint8_t> out(p.size());
  std::transform(p.begin(), p.end(), out.begin(), [](std::int8_t b) { return static_cast<std::uint8_t>(b); });
  return out;
}

std::string UTF8Convert(std::string_view str) { return std::string(str); }

std::string UTF8Convert(const std::vector<std::uint8_t>& p) { return std::string(p.begin(), p.end()); }

std::string UTF8Convert(const std::vector<std::int8_t>& p, int) { return UTF8Convert(SByteArrToByte(p)); }

// Only zeros at the end are cut; a zero between other characters stays.
std::vector<std::uint8_t> BytesConvert(std::string_view s) {
  while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
  return {s.begin(), s.end()};
}

const engine::ComponentTypeInfo* GetType(std::string_view typeName) {
  if (typeName.empty()) return nullptr;
  return engine::ComponentRegistry::Instance().Find(typeName);
}

// Nothing is returned for a folder or other non-regular path too, not just for a missing file. A
// regular file that cannot be read throws a runtime_error with the reader's message.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  // With an error code, the check reports a failure as false instead of throwing.
  std::error_code exists;
  if (!std::filesystem::is_regular_file(path, exists)) return std::nullopt;
  engine::WholeFile read = engine::ReadWholeFile(path);
  if (!read) throw std::runtime_error(read.error);
  return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream buffers its output, so without this flush an error such as a full disk could show
  // up only after the result was returned.
  out.flush();
  return static_cast<bool>(out);
}

void ClearDirectory(const std::string& path, bool deleteDirSelf) {
  namespace fs = std::filesystem;
  // The entries are collected first because removing files during a directory walk leaves it
  // unspecified whether the walk still sees them.
  std::vector<fs::directory_entry> entries;
  for (const auto& e : fs::directory_iterator(path)) entries.push_back(e);
  for (const auto& e : entries) {
    if (e.is_directory()) {
      // Looks one level down only. A subfolder whose entries are folders is left whole, even if
      // files lie deeper inside it.
      bool holdsFile = false;
      for (const auto& inner : fs::directory_iterator(e.path()))
        if (!inner.is_directory()) {
          holdsFile = true;
          break;
        }
      if (holdsFile) ClearDirectory(e.path().string(), true);
    } else {
      // A read-only file is made writable before it goes.
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
      fs::remove(e.path());
    }
  }
  // remove() takes a folder only when it is empty, so this must come after the loop.
  if (deleteDirSelf) fs::remove(path);
}

std::string CreateMD5Hash(std::string_view input, bool stringCase) {
  // The ASCII form: every character outside ASCII (one UTF-8 sequence) becomes "?".
  std::string ascii;
  ascii.reserve(input.size());
  // Each byte is judged by its top bits. For a two-byte character such as C3 A9, C3 starts a
  // sequence and adds "?", while A9 continues it and adds nothing. In 61 80 80 the first 80
  // follows an ASCII byte and adds "?", and the second is skipped, so the result is "a?".
  for (std::size_t i = 0; i < input.size(); ++i) {
    const auto c = static_cast<unsigned char>(input[i]);
    if (c < 0x80) {
      ascii += static_cast<char>(c);
    } else if ((c & 0xC0) != 0x80) {
      ascii += '?';
    } else if (i == 0 || (static_cast<unsigned char>(input[i - 1]) & 0x80) == 0) {
      ascii += '?';  // a stray continuation byte counts as one character
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(ascii.data(), ascii.size(), digest, &length, EVP_md5(), nullptr);
  std::string out;
  // Room for two hexadecimal digits and the terminating zero that snprintf writes.
  char buf[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(buf, sizeof buf, stringCase ? "%02x" : "%02X", digest[i]);
    out += buf;
  }
  return out;
}

// A double holds any 32-bit integer exactly, while a float does so only up to 2^24; so precision
// is lost in the result, not in the operands. Division by zero gives 0.
float Divide(std::uint32_t a, std::uint32_t b) {
  return b == 0 ? 0.0f : static_cast<float>(static_cast<double>(a) / static_cast<double>(b));
}

// Separate from the unsigned form so that a negative numerator keeps its sign.
float Divide(std::int32_t a, std::uint32_t b) {
  return b == 0 ? 0.0f : static_cast<float>(static_cast<double>(a) / static_cast<double>(b));
}

void VibrateHelper() {}

// These probes read the kernel's frequency files for the first CPU core only.
int GetCpuCurrentClock() { return GetCpuClock("/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq"); }
int GetCpuMaxClock() { return GetCpuClock("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"); }
int GetCpuMinClock() { return GetCpuClock("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_min_freq"); }

int GetCpuClock(const std::string& cpuFile) {
  std::string s = engine::ReadWholeFile(cpuFile, 4096).bytes;
  // The parameter is unsigned char because isspace is undefined for a negative char value.
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // Searching backwards and taking base() gives the position just after the last character that is
  // not a space.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  int khz = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), khz);
  // from_chars skips no white space and may stop early, so the trimmed text must be used up
  // completely. "1800 MHz", an empty text and a number too large for int all give 0.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return 0;
  return khz / 1000;
}

// Unlike ReadFile, a read error is logged here and not thrown, so the caller sees the same empty
// result for a missing and an unreadable file.
std::optional<std::string> getFileContent(const std::string& path) {
  engine::WholeFile read = engine::ReadWholeFile(path);
  if (!read) {
    engine::LogStore::Instance().Add(engine::LogSeverity::Error,
                                     read.missing ? "Could not find file '" + path + "'." : read.error);
    return std::nullopt;
  }
  // A member of a local object is not moved by a plain return, so the move is written out to avoid
  // copying the text.
  return std::move(read.bytes);
}

bool IsValidPlayer(std::int64_t uid, int logicWorldId) { return uid != 0 && logicWorldId > 0; }

// Drops the last three digits of both ids, so 2000 to 2999 form one group.
bool IsSamePlatform(std::uint32_t logicWorldId1, std::uint32_t logicWorldId2) {
  return logicWorldId1 / 1000 == logicWorldId2 / 1000;
}

}  // namespace Utility
