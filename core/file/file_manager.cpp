/*
 * Reads, writes, deletes and digests files, manages folders and shapes path text. Creating,
 * deleting, reading and writing go through Retry, which tries three times and then hands the
 * failure to a replaceable callback, so callers see a false, zero or empty result. CopyFile and
 * ReadRawFile stay outside that scheme and throw. The failure callback, the two cached paths and
 * the lockable file buffer are static and shared by all callers. The path helpers work on text
 * alone, apart from those that start from a platform folder.
 */
#include "core/file/file_manager.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/bridge/android_helper.h"
#include "core/log/log.h"
#include "core/util/game_utility.h"
#include "engine/base/file_text.h"
#include "engine/bridge/java_bridge.h"
#include "engine/device/paths.h"
#include "engine/log/log_store.h"

namespace fs = std::filesystem;

namespace {

void IgnoreFileFailure(const std::string&, const std::string&, CFileManager::enFileOperation, std::exception_ptr) {}

constexpr int kTryCount = 3;

std::optional<std::string>& CachePath() {
  static std::optional<std::string> path;
  return path;
}
std::optional<std::string>& IfsExtractPath() {
  static std::optional<std::string> path;
  return path;
}

// The pattern must contain "{0}"; without it find returns npos and replace throws. "TryCount =
// {0}" becomes "TryCount = 3".
std::string ReportText(const char* pattern) {
  std::string text = pattern;
  text.replace(text.find("{0}"), 3, std::to_string(kTryCount));
  return text;
}

// Up to three tries in a row; `attempt` returns true on success, false for a try that
// failed without an error, or throws. After the last failure `cleanup` runs and the
// failure callback gets the error of the last try (null when it failed without one).
template <class Attempt, class Cleanup>
bool Retry(const std::string& path, const char* report, CFileManager::enFileOperation kind, Attempt attempt,
           Cleanup cleanup) {
  std::exception_ptr last;
  for (int i = 0; i < kTryCount; ++i) {
    try {
      if (attempt()) return true;
      // An exception from an earlier try must not be reported for a later one that failed without
      // an error.
      last = nullptr;
    } catch (...) {
      last = std::current_exception();
    }
  }
  cleanup();
  if (CFileManager::s_delegateOnOperateFileFail)
    CFileManager::s_delegateOnOperateFileFail(path, ReportText(report), kind, last);
  return false;
}

// Reads errno as it stands at the call, so nothing that can change errno may run in between.
[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path);
}

// Files of 2 GiB or more cannot be held.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
  engine::WholeFile read = engine::ReadWholeFile(path, static_cast<std::uint64_t>(INT_MAX) - 1);
  if (!read) throw std::runtime_error(read.error);
  return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

// Replaces the file as a whole: the bytes go to a temporary file beside it, which is
// flushed to disk and renamed over the old one, so a failed write keeps the old content.
void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t length) {
  static unsigned sequence = 0;
  const fs::path target(path);
  fs::path temp = target;
  // The process id and a counter make a new name for each try, such as "save.dat.tmp-1234-0" and
  // then "save.dat.tmp-1234-1". Staying in the target's folder keeps both names on one file
  // system, which rename needs.
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(sequence++);
  // O_EXCL makes an existing file of that name an error instead of writing into it. The mode
  // belongs to the new file that replaces the target, so the old file's permissions are not
  // carried over.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno("cannot create", temp.string());
  std::size_t done = 0;
  // write may take only part of the bytes: 4096 taken out of 10000 leaves 5904 for the next pass.
  // A call interrupted before it wrote anything is simply repeated.
  while (done < length) {
    const ssize_t n = ::write(fd, data + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close and unlink can overwrite errno, so it is kept and put back for ThrowErrno.
      const int e = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = e;
      ThrowErrno("cannot write", path);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    errno = e;
    ThrowErrno("cannot write", path);
  }
  // Comes after the flush and the close, so the target's name passes only to a completely written
  // file.
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    errno = e;
    ThrowErrno("cannot replace", path);
  }
}

// On POSIX a backslash is an ordinary character in a name, so such paths must be converted before
// they can be split into parts.
std::string Slashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// The rule of the host's packaged-file reader: relative, and never through "..".
bool IsPackagedPath(const std::string& path) {
  const fs::path p(path);
  if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
  // Compares whole parts, so "a\..\b" is refused while "a..b/c" passes.
  for (const auto& part : fs::path(Slashes(path)))
    if (part == "..") return false;
  return true;
}

std::string AfterMarker(const std::string& fileFullPath, const std::string& marker) {
  std::string path = Slashes(fileFullPath);
  // The first marker in the path counts. A path without it gives an empty text, as does one that
  // ends with it.
  std::size_t at = path.find(marker);
  if (at == std::string::npos) return {};
  return path.substr(at + marker.size());
}

// The platform's join: a rooted second part replaces the first.
std::string PlatformJoin(const std::string& a, const std::string& b) {
  // Empty sides return early because joining "a" with an empty path would give "a/".
  if (a.empty()) return b;
  if (b.empty()) return a;
  return (fs::path(a) / fs::path(b)).string();
}

}  // namespace

CFileManager::DelegateOnOperateFileFail CFileManager::s_delegateOnOperateFileFail(&IgnoreFileFailure);

void CFileManager::ResetFailureDelegate() { s_delegateOnOperateFileFail = DelegateOnOperateFileFail(&IgnoreFileFailure); }

bool CFileManager::IsFileExist(const std::string& filePath) {
  std::error_code ec;
  return fs::is_regular_file(filePath, ec);
}

bool CFileManager::IsDirectoryExist(const std::string& directory) {
  std::error_code ec;
  return fs::is_directory(directory, ec);
}

// Zero stands for a missing, empty or unmeasurable file alike. Failures go to the log store and
// not to the failure callback; a 3 GiB file ends up there, because its size does not fit an int.
int CFileManager::GetFileLength(const std::string& filePath) {
  if (!IsFileExist(filePath)) return 0;
  std::string error;
  for (int i = 0; i < kTryCount; ++i) {
    try {
      std::uintmax_t size = fs::file_size(filePath);
      if (size > static_cast<std::uintmax_t>(INT_MAX))
        throw std::length_error("file length does not fit 32 bits: " + std::to_string(size));
      return static_cast<int>(size);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  engine::LogStore::Instance().Add(engine::LogSeverity::Error,
                                   "Get FileLength of " + filePath + " Error! Exception = " + error);
  return 0;
}

bool CFileManager::CreateDirectory(const std::string& directory) {
  if (IsDirectoryExist(directory)) return true;
  return Retry(
      directory, "Directory.CreateDirectory() Exception, TryCount = {0}", enFileOperation::CreateDirectory,
      [&] {
        // create_directories returns false when it made nothing new, so that result is ignored and
        // only an exception counts as a failure.
        fs::create_directories(directory);
        return true;
      },
      [] {});
}

bool CFileManager::DeleteDirectory(const std::string& directory) {
  if (!IsDirectoryExist(directory)) return true;
  return Retry(
      directory, "Directory.Delete() Exception, TryCount = {0}", enFileOperation::DeleteDirectory,
      [&] {
        fs::remove_all(directory);
        return true;
      },
      [] {});
}

std::vector<std::uint8_t> CFileManager::ReadFile(const std::string& filePath) {
  if (!IsFileExist(filePath)) return {};
  std::vector<std::uint8_t> bytes;
  Retry(
      filePath, "File.ReadAllBytes() Exception, TryCount = {0}", enFileOperation::ReadFile,
      [&] {
        bytes = ReadAll(filePath);
        // No bytes counts as a failed try, so an empty file is read three times and reported with
        // a null error. A caller that must tell the two apart checks the size first, as GetFileMd5
        // does.
        return !bytes.empty();
      },
      [] {});
  return bytes;
}

// Returns the number of bytes placed in buffer, or 0 when the file is missing, empty or could not
// be read. After a failed read the buffer may hold part of the file.
std::uint32_t CFileManager::ReadFile(const std::string& filePath, std::span<std::uint8_t> buffer,
                                     std::uint32_t bufferSize) {
  if (!IsFileExist(filePath)) return 0;
  std::uint32_t read = 0;
  Retry(
      filePath, "File.ReadAllBytes() Exception, TryCount = {0}", enFileOperation::ReadFile,
      [&] {
        std::ifstream in(filePath, std::ios::binary);
        if (!in) ThrowErrno("cannot open", filePath);
        in.seekg(0, std::ios::end);
        std::streamoff length = in.tellg();
        if (length < 0) ThrowErrno("cannot size", filePath);
        in.seekg(0, std::ios::beg);
        LOG::Assert(length <= static_cast<std::streamoff>(bufferSize),
                    "FileLength is larger than buffer!!! FileLength = {0}, BufferSize = {1}",
                    static_cast<long long>(length), static_cast<unsigned long long>(bufferSize));
        // Both limits must hold, since bufferSize is passed separately from the span: a 10-byte
        // file with bufferSize 16 and an 8-byte span is refused before the buffer is touched.
        if (length > static_cast<std::streamoff>(bufferSize) ||
            length > static_cast<std::streamoff>(buffer.size()))
          throw std::out_of_range("buffer too small for " + filePath);
        if (length > 0 && !in.read(reinterpret_cast<char*>(buffer.data()), length))
          ThrowErrno("cannot read", filePath);
        read = static_cast<std::uint32_t>(length);
        return read > 0;
      },
      [] {});
  return read;
}

// Empty data is valid and leaves an empty file. The parent folder must exist, or the tries fail at
// creating the temporary file.
bool CFileManager::WriteFile(const std::string& filePath, std::span<const std::uint8_t> data) {
  return Retry(
      filePath, "File.WriteAllBytes() Exception, TryCount = {0}", enFileOperation::WriteFile,
      [&] {
        WriteBytes(filePath, data.data(), data.size());
        return true;
      },
      [] {});
}

bool CFileManager::WriteFile(const std::string& filePath, std::span<const std::uint8_t> data, int offset,
                             int length) {
  return Retry(
      filePath, "FileStream.Write() Exception, TryCount = {0}", enFileOperation::WriteFile,
      [&] {
        // Checked inside the attempt, so a bad range is reported like a failed write and not
        // thrown at the caller. The sum is taken in size_t, where two non-negative ints cannot
        // overflow: offset 8 plus length 3 against 10 bytes gives 11 and fails.
        if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > data.size())
          throw std::out_of_range("offset and length lie outside the data");
        WriteBytes(filePath, data.data() + offset, static_cast<std::size_t>(length));
        return true;
      },
      [] {});
}

bool CFileManager::DeleteFile(const std::string& filePath) {
  if (!IsFileExist(filePath)) return true;
  return Retry(
      filePath, "File.Delete() Exception, TryCount = {0}", enFileOperation::DeleteFile,
      [&] {
        // remove returns false when nothing was there; throwing gives the failure report an error
        // to carry.
        if (!fs::remove(filePath)) throw std::runtime_error("file vanished before deletion: " + filePath);
        return true;
      },
      [] {});
}

// There are no tries and no report here: a failed copy throws to the caller. An existing target is
// overwritten.
void CFileManager::CopyFile(const std::string& srcFile, const std::string& dstFile) {
  fs::copy_file(srcFile, dstFile, fs::copy_options::overwrite_existing);
}

std::vector<std::uint8_t> CFileManager::ReadRawFile(const std::string& filePath) {
  // Packaged files belong to the host application when one is present (on the desktop the
  // desktop host reads them from the read-only data path).
  // A file the host does not have is an error here as on the direct read, never an empty
  // file.
  if (!GameUtility::isEditorMode() && engine::JavaBridge::Current()) {
    std::optional<std::vector<std::uint8_t>> bytes = AndroidHelper::ReadAssetFileBytes(filePath);
    if (!bytes) throw std::runtime_error("no packaged file " + filePath);
    return std::move(*bytes);
  }
  // No tries and no report: a missing or unreadable packaged file is the caller's error.
  // As on the host, only paths inside the packaged data are read.
  if (!IsPackagedPath(filePath)) throw std::invalid_argument("refused " + filePath + ": outside the packaged data");
  std::string base = GameUtility::ReadonlyPath();
  if (base.empty()) base = engine::Paths::ReadonlyPath().string();
  // The path check has to come before this join, since PlatformJoin lets a rooted second part
  // replace the base.
  return ReadAll(PlatformJoin(base, filePath));
}

bool CFileManager::ClearDirectory(const std::string& fullPath) {
  try {
    // Names are gathered before anything is deleted, so the iterator does not walk a folder that
    // is changing. The first error stops the clearing: entries already removed stay removed, and
    // the failure callback is not called.
    std::vector<fs::path> files;
    std::vector<fs::path> dirs;
    for (const auto& entry : fs::directory_iterator(fullPath)) {
      if (entry.is_directory()) dirs.push_back(entry.path());
      else files.push_back(entry.path());
    }
    for (const auto& f : files) fs::remove(f);
    for (const auto& d : dirs) fs::remove_all(d);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Looks only at the direct children of fullPath. A null filter leaves its kind alone, so two null
// filters return true without touching the folder; an empty list matches nothing.
bool CFileManager::ClearDirectory(const std::string& fullPath, const std::vector<std::string>* fileExtensionFilter,
                                  const std::vector<std::string>* folderFilter) {
  auto matches = [](const std::string& path, const std::vector<std::string>& filter) {
    // A filter text may stand anywhere in the whole path, not just at the end: ".txt" also matches
    // "a.txt.bak".
    return std::any_of(filter.begin(), filter.end(),
                       [&](const std::string& f) { return path.find(f) != std::string::npos; });
  };
  // A deletion that failed was reported by DeleteFile or DeleteDirectory; it still fails
  // the clearing.
  bool allDeleted = true;
  try {
    if (fileExtensionFilter) {
      std::vector<std::string> files;
      for (const auto& entry : fs::directory_iterator(fullPath))
        if (!entry.is_directory()) files.push_back(entry.path().string());
      for (const auto& f : files)
        if (matches(f, *fileExtensionFilter) && !DeleteFile(f)) allDeleted = false;
    }
    if (folderFilter) {
      std::vector<std::string> dirs;
      for (const auto& entry : fs::directory_iterator(fullPath))
        if (entry.is_directory()) dirs.push_back(entry.path().string());
      for (const auto& d : dirs)
        if (matches(d, *folderFilter) && !DeleteDirectory(d)) allDeleted = false;
    }
    return allDeleted;
  } catch (const std::exception&) {
    return false;
  }
}

std::string CFileManager::GetFileMd5(const std::string& filePath) {
  if (!IsFileExist(filePath)) return "";
  // An empty file has a digest too (that of no bytes); it is not a failed read.
  std::error_code ec;
  if (fs::file_size(filePath, ec) == 0 && !ec) return GetMd5(std::span<const std::uint8_t>());
  std::vector<std::uint8_t> bytes = ReadFile(filePath);
  // The read already reported its failure; there is nothing to digest.
  if (bytes.empty()) return "";
  return GetMd5(std::span<const std::uint8_t>(bytes));
}

std::string CFileManager::GetMd5(std::span<const std::uint8_t> data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // An empty span may carry a null pointer, so a real address is passed along with length 0.
  static const unsigned char kNothing = 0;
  const void* bytes = data.empty() ? &kNothing : static_cast<const void*>(data.data());
  if (EVP_Digest(bytes, data.size(), digest, &size, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest failed");
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // The high half comes first: 0xAF splits into 10 and 15 and is written "AF". MD5's 16 bytes
    // give 32 digits.
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0F];
  }
  return text;
}

std::string CFileManager::GetMd5(const std::string& str) {
  return GetMd5(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(str.data()), str.size()));
}

// Puts one slash at the seam: "a/" and "/b" give "a/b". An empty second part leaves "a/". Unlike
// in PlatformJoin, a rooted second part is appended and does not replace the first.
std::string CFileManager::CombinePath(const std::string& path1, const std::string& path2) {
  std::string left = path1;
  if (!left.empty() && left.back() != '/') left += '/';
  std::string right = (!path2.empty() && path2.front() == '/') ? path2.substr(1) : path2;
  return left + right;
}

std::string CFileManager::CombinePaths(const std::vector<std::string>& values) {
  if (values.empty()) return "";
  // A single value is joined with an empty text, so "a" alone gives "a/".
  std::string result = CombinePath(values[0], values.size() > 1 ? values[1] : std::string());
  for (std::size_t i = 2; i < values.size(); ++i) result = CombinePath(result, values[i]);
  return result;
}

// Works on the text alone and asks neither the disk nor the working folder, so a relative path
// stays relative. "a/b/../c" collects a and b, drops b at the "..", and ends as "a/c"; "../a"
// stays as it is.
std::string CFileManager::RelativeToAbsolutePath(const std::string& relativePath) {
  std::string path = Slashes(relativePath);
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    std::string piece = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (piece == ".") {
    } else if (piece == "..") {
      // ".." takes back the last folder name walked through (with the empty pieces after
      // it); above a rooted path there is nothing to climb to; a relative path with no
      // folder of its own left keeps the "..".
      std::size_t name = out.size();
      while (name > 0 && out[name - 1].empty()) --name;
      if (name > 0 && out[name - 1] != "..") {
        out.resize(name - 1);
      } else if (!out.empty() && out[0].empty()) {
        // The empty first piece stands for the leading slash; keeping it turns "/../x" into "/x".
        out.resize(1);
      } else {
        out.push_back(piece);
      }
    } else {
      out.push_back(piece);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Climbing back to the root leaves only the root's empty piece.
  if (out.size() == 1 && out[0].empty() && !path.empty() && path[0] == '/') return "/";
  std::string joined;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i) joined += '/';
    joined += out[i];
  }
  return joined;
}

// Only forward slashes count. "ui/main.png" gives "main.png", while a path whose only slash is the
// leading one comes back whole.
std::string CFileManager::GetFullName(const std::string& fullPath) {
  std::size_t slash = fullPath.rfind('/');
  if (slash == std::string::npos || slash == 0) return fullPath;
  return fullPath.substr(slash + 1);
}

// Cuts at the last dot, so "a.b.txt" gives "a.b"; a name whose only dot comes first stays whole.
// Dots in folder names count too: "v1.2/data" becomes "v1".
std::string CFileManager::EraseExtension(const std::string& fullName) {
  std::size_t dot = fullName.rfind('.');
  if (dot == std::string::npos || dot == 0) return fullName;
  return fullName.substr(0, dot);
}

// The result keeps its dot, as in ".txt". A name ending in a dot has no extension.
std::string CFileManager::GetExtension(const std::string& fullName) {
  std::size_t dot = fullName.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == fullName.size()) return "";
  return fullName.substr(dot);
}

std::string CFileManager::GetFullDirectory(const std::string& fullPath) {
  // The parent is taken before backslashes are converted, so on POSIX only forward slashes split
  // the path. A bare file name gives an empty text.
  return Slashes(fs::path(fullPath).parent_path().string());
}

std::string CFileManager::GetFullPathInResources(const std::string& fileFullPath) {
  return AfterMarker(fileFullPath, "Assets/Resources/");
}

std::string CFileManager::GetFullPathInProject(const std::string& fileFullPath) {
  return AfterMarker(fileFullPath, "Project/");
}

std::string CFileManager::GetCachePath() {
  // Asked for once and kept, so a later change of the writable path shows only after
  // ResetCachedPaths.
  if (!CachePath()) CachePath() = engine::Paths::WritablePath().string();
  return *CachePath();
}

std::string CFileManager::GetCachePath(const std::string& fileName) {
  return CombinePath(GetCachePath(), fileName);
}

std::string CFileManager::GetCachePathWithHeader(const std::string& fileName) {
  return GetLocalPathHeader() + GetCachePath(fileName);
}

std::string CFileManager::GetIFSExtractPath() {
  if (!IfsExtractPath()) IfsExtractPath() = CombinePath(GetCachePath(), s_ifsExtractFolder);
  return *IfsExtractPath();
}

std::string CFileManager::GetStreamingAssetsPathWithHeader(const std::string& fileName) {
  return PlatformJoin(engine::Paths::ReadonlyPath().string(), fileName);
}

// Lends out one buffer shared by all callers and allocated at the first lock. It is not wiped
// between uses, and the lock is a plain flag that does not wait, so each user must unlock when
// done.
std::span<std::uint8_t> CFileManager::LockFileBuffer() {
  static std::vector<std::uint8_t> s_fileBuffer(c_fileBufferSize);
  LOG::Assert(!s_isFileBufferLocked, "Buffer has been locked!!!");
  s_isFileBufferLocked = true;
  return s_fileBuffer;
}

// Clears only the flag; a span from the earlier lock still points at the shared buffer and must no
// longer be used.
void CFileManager::UnLockFileBuffer() { s_isFileBufferLocked = false; }

// Both go together because the extract path is built from the cache path; dropping only one could
// leave them under different roots.
void CFileManager::ResetCachedPaths() {
  CachePath().reset();
  IfsExtractPath().reset();
}
