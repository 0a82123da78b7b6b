#pragma once
// Built-in resources: files under one root folder (assets/resources/ of the repository by
// default), addressed by their path without extension, looked up without regard to letter
// case through an index built once (SetRoot and RebuildIndex rebuild it). The kind of a
// load decides which file is taken:
//   Template  .json          Sprite  .png (+ an optional .sprite.json beside it)
//   Audio     .wav, .ogg     Text / Binary  .txt, .bytes     TileMap  .tmx
// Where a kind has two extensions and both files exist, the first listed wins. Two files
// whose paths differ only in letter case are ambiguous: the index reports them (one error
// line each) and a load of that path fails with an error naming both files.
// Decoding (images, sound) belongs to the loaders of those kinds; this gives them the
// resolved file and its bytes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/resources/async_operation.h"

namespace engine {

enum class ResourceKind { Template, Sprite, Audio, Text, Binary, TileMap };

template <>
struct EnumNames<ResourceKind> {
  static constexpr std::pair<ResourceKind, std::string_view> values[] = {
      {ResourceKind::Template, "template"}, {ResourceKind::Sprite, "sprite"}, {ResourceKind::Audio, "audio"},
      {ResourceKind::Text, "text"},         {ResourceKind::Binary, "binary"}, {ResourceKind::TileMap, "tile map"}};
};

const char* ResourceKindName(ResourceKind kind);

struct ResourceFile {
  std::string path;              // as asked for
  ResourceKind kind = ResourceKind::Text;
  std::filesystem::path file;    // the file on disk
  std::filesystem::path meta;    // the .sprite.json beside a sprite, or empty
};

struct LoadedResource : ResourceFile {
  std::string bytes;             // the file's whole content (any bytes)
  std::string metaBytes;         // the .sprite.json content, or empty
};

class Resources {
 public:
  static void SetRoot(const std::filesystem::path& root);  // rebuilds the index
  static std::filesystem::path Root();
  static void RebuildIndex();
  // Goes up by one with every index build (caches of loaded resources compare it).
  static std::uint64_t IndexVersion();

  // The file a load of path and kind would take; logs nothing. Empty when missing or
  // ambiguous.
  static std::optional<ResourceFile> Resolve(std::string_view path, ResourceKind kind);
  static bool Exists(std::string_view path, ResourceKind kind) { return Resolve(path, kind).has_value(); }

  // Reads the resource. Missing: an error line and null. Ambiguous: an error line naming
  // the files and null. Unreadable: an error line and null.
  static std::shared_ptr<const LoadedResource> Load(std::string_view path, ResourceKind kind);

  class LoadRequest : public AsyncOperation {
   public:
    LoadRequest(std::string path, ResourceKind kind);
    // The resource once done (null when the load failed).
    std::shared_ptr<const LoadedResource> resource() const { return result_; }

   protected:
    bool DoStep() override;

   private:
    std::string path_;
    ResourceKind kind_;
    std::shared_ptr<LoadedResource> result_;
    std::optional<ResourceFile> file_;
    std::uint64_t size_ = 0, read_ = 0;
    int stage_ = 0;
  };
  // The same load spread over frames (the file is read in pieces); the request finishes
  // with resource() null on failure, after the same error line.
  static std::shared_ptr<LoadRequest> LoadAsync(std::string_view path, ResourceKind kind,
                                                std::function<void(LoadRequest&)> done = nullptr);

  // The paths whose files differ only in case, as found by the last index build.
  static std::vector<std::string> AmbiguousPaths();

  // The index key of a path: slashes unified, no leading "./" or "/", case-folded.
  static std::string NormalizePath(std::string_view path);
};

}  // namespace engine
