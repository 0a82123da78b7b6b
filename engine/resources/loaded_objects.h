#pragma once
// What the engine holds loaded: one entry per live loaded object (a template, a decoded
// picture, a sprite, a sound, a text or data asset, a font), with its kind, its name and
// the bytes it keeps in memory. An object carries a LoadedObjectRecord as a member, so its
// entry exists exactly as long as the object does and the list follows loads and unloads
// by itself. The list outlives the host's reset: objects held above the engine may too.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"

namespace engine {

enum class LoadedKind { Template, Texture, Sprite, Audio, Text, Data, Font, Shader, Material };

template <>
struct EnumNames<LoadedKind> {
  static constexpr std::pair<LoadedKind, std::string_view> values[] = {
      {LoadedKind::Template, "Template"}, {LoadedKind::Texture, "Texture"}, {LoadedKind::Sprite, "Sprite"},
      {LoadedKind::Audio, "Audio"},       {LoadedKind::Text, "Text"},       {LoadedKind::Data, "Data"},
      {LoadedKind::Font, "Font"},         {LoadedKind::Shader, "Shader"},   {LoadedKind::Material, "Material"}};
};

struct LoadedObjectInfo {
  std::uint64_t id = 0;  // in load order, never reused
  LoadedKind kind = LoadedKind::Data;
  std::string name;
  std::uint64_t bytes = 0;
};

// The entry of the object that holds it. A copy is a second object and gets an entry of
// its own; so does a moved-to one (the moved-from object still exists).
class LoadedObjectRecord {
 public:
  LoadedObjectRecord(LoadedKind kind, std::string name, std::uint64_t bytes);
  LoadedObjectRecord(const LoadedObjectRecord& other);
  LoadedObjectRecord& operator=(const LoadedObjectRecord& other);
  ~LoadedObjectRecord();

  // For objects whose name or size is known only once they are made.
  void Set(std::string name, std::uint64_t bytes);
  std::uint64_t id() const { return id_; }

  struct Table;

 private:
  std::shared_ptr<Table> table_;
  std::uint64_t id_ = 0;
};

class LoadedObjects {
 public:
  // The live entries in load order, all or of one kind.
  static std::vector<LoadedObjectInfo> List();
  static std::vector<LoadedObjectInfo> List(LoadedKind kind);
};

}  // namespace engine
