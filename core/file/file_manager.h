#pragma once
// CFileManager: static file utility over the device's file system. Reads, writes and
// deletions try three times in a row and report a final failure through one replaceable
// callback (s_delegateOnOperateFileFail); they never throw. Main thread only.

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "engine/base/delegate.h"

class CFileManager {
 public:
  enum class enFileOperation : int {
    ReadFile = 0,
    WriteFile = 1,
    DeleteFile = 2,
    CreateDirectory = 3,
    DeleteDirectory = 4,
  };

  // (full path, report text, operation, error of the last try or null).
  using DelegateOnOperateFileFail =
      engine::Delegate<void(const std::string&, const std::string&, enFileOperation, std::exception_ptr)>;

  static constexpr std::uint32_t c_fileBufferSize = 4194304;  // 4 MiB
  static inline const std::string s_ifsExtractFolder = "Resources";

  // Does nothing by default; replace it to observe failures.
  static DelegateOnOperateFileFail s_delegateOnOperateFileFail;
  static void ResetFailureDelegate();

  // Existence and size.
  static bool IsFileExist(const std::string& filePath);
  static bool IsDirectoryExist(const std::string& directory);
  // 0 for a missing file; after three failed tries a log line and 0.
  static int GetFileLength(const std::string& filePath);

  // Retried operations.
  static bool CreateDirectory(const std::string& directory);
  static bool DeleteDirectory(const std::string& directory);
  // The whole file; empty when it is missing or every try failed (an empty read fails).
  static std::vector<std::uint8_t> ReadFile(const std::string& filePath);
  // Reads the whole file into buffer from index 0 and returns the byte count, or 0. A file
  // longer than bufferSize (or than the buffer) fails the try after an assertion line.
  static std::uint32_t ReadFile(const std::string& filePath, std::span<std::uint8_t> buffer,
                                std::uint32_t bufferSize);
  // Replaces the file atomically (a temporary file beside it, flushed, renamed over it): a
  // write that fails keeps the old content. The ranged form writes data[offset, offset+length).
  static bool WriteFile(const std::string& filePath, std::span<const std::uint8_t> data);
  static bool WriteFile(const std::string& filePath, std::span<const std::uint8_t> data, int offset, int length);
  static bool DeleteFile(const std::string& filePath);

  // Overwrites dstFile; errors reach the caller.
  static void CopyFile(const std::string& srcFile, const std::string& dstFile);
  // A packaged data file, through the host application where one is present. A missing
  // file raises, like any other error, to the caller; so does a path outside the packaged
  // data (absolute, or through "..").
  static std::vector<std::uint8_t> ReadRawFile(const std::string& filePath);
  // Deletes the files directly in fullPath, then its subdirectories; stops at the first error.
  static bool ClearDirectory(const std::string& fullPath);
  // Deletes the files whose full path contains any of fileExtensionFilter and the
  // subdirectories whose full path contains any of folderFilter (null: none of that kind).
  // False when the listing or any of the deletions failed.
  static bool ClearDirectory(const std::string& fullPath, const std::vector<std::string>* fileExtensionFilter,
                             const std::vector<std::string>* folderFilter);

  // MD5 digests as 32 uppercase hexadecimal digits.
  static std::string GetFileMd5(const std::string& filePath);
  static std::string GetMd5(std::span<const std::uint8_t> data);
  static std::string GetMd5(const std::string& str);

  // Path rules.
  static std::string CombinePath(const std::string& path1, const std::string& path2);
  static std::string CombinePaths(const std::vector<std::string>& values);
  // Drops "." and lets ".." take back a folder named earlier in the path; it never climbs
  // above a leading "/", and a relative path keeps the ".." it cannot resolve.
  static std::string RelativeToAbsolutePath(const std::string& relativePath);
  static std::string GetFullName(const std::string& fullPath);
  static std::string EraseExtension(const std::string& fullName);
  static std::string GetExtension(const std::string& fullName);
  static std::string GetFullDirectory(const std::string& fullPath);
  static std::string GetFullPathInResources(const std::string& fileFullPath);
  static std::string GetFullPathInProject(const std::string& fileFullPath);
  static std::string GetCachePath();
  static std::string GetCachePath(const std::string& fileName);
  static std::string GetCachePathWithHeader(const std::string& fileName);
  static std::string GetLocalPathHeader() { return "file://"; }
  static std::string GetIFSExtractPath();
  static std::string GetStreamingAssetsPathWithHeader(const std::string& fileName);

  // The shared 4 MiB buffer; one holder at a time. A second lock asserts and hands out the
  // same buffer again.
  static std::span<std::uint8_t> LockFileBuffer();
  static void UnLockFileBuffer();
  static bool IsFileBufferLocked() { return s_isFileBufferLocked; }

  // Tests only: forget the cached paths so the next read takes the engine's paths again.
  static void ResetCachedPaths();

 private:
  static inline bool s_isFileBufferLocked = false;
};
