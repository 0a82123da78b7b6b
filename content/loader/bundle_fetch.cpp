/*
 * Chooses how the bytes at a location are obtained: network addresses go to the HTTP download,
 * anything else to a disk read. Callers see the same polled interface for both.
 */
#include "content/loader/bundle_fetch.h"

#include <fstream>
#include <sstream>

#include "content/bundle/ab_utility.h"
#include "content/loader/http_fetch.h"
#include "engine/base/file_text.h"

namespace {

// A plain path: read whole on the first poll.
class FileFetch : public BundleFetch {
 public:
  explicit FileFetch(std::string path) : path_(std::move(path)) {}
  State Poll() override {
    // The read happens once. After it the stored state is returned, so polling again after
    // TakeBytes does not reload the file.
    if (state_ != State::Running) return state_;
    engine::WholeFile read = engine::ReadWholeFile(path_);
    if (!read) {
      error_ = (read.missing ? "文件不存在或无法打开:" : "文件读取失败:") + read.error;
      return state_ = State::Failed;
    }
    bytes_ = std::move(read.bytes);
    return state_ = State::Succeeded;
  }
  float Progress() const override { return state_ == State::Succeeded ? 1.0f : 0.0f; }
  std::string TakeBytes() override { return std::move(bytes_); }
  const std::string& Error() const override { return error_; }

 private:
  std::string path_, bytes_, error_;
  State state_ = State::Running;
};

}  // namespace

std::unique_ptr<BundleFetch> BundleFetch::Start(const std::string& location, int timeoutSeconds) {
  // The timeout applies to downloads only; a disk read ignores it.
  if (AbUtility::IsNetworkAddress(location)) return StartHttpFetch(location, timeoutSeconds);
  return std::make_unique<FileFetch>(location);
}
