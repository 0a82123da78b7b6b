#pragma once
// The one reader of whole files. Only a regular file (or a link to one) is read: a FIFO
// would block the reader forever and a device may never end, so both are refused before
// they are opened, with a message naming what the path is. Reads stop at a size limit.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Larger files are refused unless the caller gives its own limit.
inline constexpr std::uint64_t kWholeFileLimit = 256ull << 20;  // 256 MiB

struct WholeFile {
  std::string bytes;
  // Empty when the read succeeded; otherwise "<path> <what is wrong>", ready for a log line.
  std::string error;
  // The path names nothing (a dangling link, or a path through a file, counts as nothing).
  bool missing = false;
  explicit operator bool() const { return error.empty(); }
};

WholeFile ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit = kWholeFileLimit);

// The bytes alone, or nothing when ReadWholeFile fails (it tells why).
inline std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
  WholeFile read = ReadWholeFile(path);
  if (!read) return std::nullopt;
  return std::move(read.bytes);
}

// Writes all of `data` to the descriptor, retrying short writes and interruptions; false on
// the first error (errno tells which).
bool WriteAllToFd(int fd, std::string_view data);

// What a file-system object is, in words ("a FIFO", "a directory", ...), for messages.
std::string FileKindName(const std::filesystem::path& path);

}  // namespace engine
