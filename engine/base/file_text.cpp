/*
 * Reads a whole regular file into memory up to a byte limit, and writes a whole buffer to a
 * descriptor. The reader checks the path with stat, opens it, checks the open descriptor again
 * with fstat, then reads chunks until end of file. Each failure returns a WholeFile that carries
 * an error text and no bytes.
 */
#include "engine/base/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Builds a fresh result, so bytes already read before a late failure are dropped and never reach
// the caller.
WholeFile Failed(const std::filesystem::path& path, const std::string& what, bool missing = false) {
  WholeFile f;
  f.error = path.string() + " " + what;
  f.missing = missing;
  return f;
}

// Only exact multiples of 1 MiB are shortened: 268435456 gives "256 MiB", while 1572864 stays
// "1572864 bytes".
std::string LimitText(std::uint64_t limit) {
  if (limit >= (1ull << 20) && limit % (1ull << 20) == 0) return std::to_string(limit >> 20) + " MiB";
  return std::to_string(limit) + " bytes";
}

}  // namespace

std::string FileKindName(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "missing";
  return KindOf(st.st_mode);
}

WholeFile ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Saved first, because building the message strings may change errno.
    const int e = errno;
    return Failed(path, std::string("cannot be read: ") + std::strerror(e), e == ENOENT || e == ENOTDIR);
  }
  if (!S_ISREG(st.st_mode)) return Failed(path, std::string("is ") + KindOf(st.st_mode) + ", not a regular file");
  // A file of exactly the limit passes.
  if (static_cast<std::uint64_t>(st.st_size) > limit)
    return Failed(path, "is " + std::to_string(st.st_size) + " bytes, more than the limit of " + LimitText(limit));

  // Non-blocking, so that a FIFO swapped in since the check cannot hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int e = errno;
    return Failed(path, std::string("cannot be opened: ") + std::strerror(e), e == ENOENT);
  }
  // Closes the descriptor on every return below, error or not.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    return Failed(path, std::string("is ") + KindOf(st.st_mode) + ", not a regular file");

  WholeFile f;
  // Files under /proc and /sys report no size: read until the end, never past the limit.
  f.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[65536];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      return Failed(path, std::string("cannot be read: ") + std::strerror(e));
    }
    if (n == 0) break;
    // Checked before appending, so bytes never holds more than the limit, even when the size
    // reported was 0 or the file grew meanwhile.
    if (f.bytes.size() + static_cast<std::size_t>(n) > limit)
      return Failed(path, "is more than the limit of " + LimitText(limit));
    f.bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return f;
}

bool WriteAllToFd(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal arrived before anything was written; the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace engine
