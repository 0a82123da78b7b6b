/*
 * Runs one blocking libcurl transfer on a worker thread while the owner polls. The body and error
 * text are shared under a mutex; state, progress and the cancel flag are atomics. The worker sets
 * the final state last, so an owner that sees Succeeded or Failed finds the body or error already
 * complete. Destroying the object cancels the transfer and waits for the thread.
 */
#include "content/loader/http_fetch.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

class HttpFetch : public BundleFetch {
 public:
  HttpFetch(std::string url, int timeoutSeconds) : url_(std::move(url)) {
    // A function-local static is initialised once even with concurrent callers, so libcurl's
    // global setup is done before the first worker uses it.
    static CurlGlobal global;
    worker_ = std::thread([this, timeoutSeconds] { Run(timeoutSeconds); });
  }
  ~HttpFetch() override {
    // The flag must be set before the join: the worker reads it in OnProgress, and without it the
    // join would last as long as the transfer.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
  }

  State Poll() override { return state_.load(); }
  float Progress() const override {
    const double total = total_.load(), now = now_.load();
    if (state_.load() == State::Succeeded) return 1.0f;
    // libcurl reports a total of 0 while the size is unknown, which gives 0 here. With 50 of 200
    // bytes received the result is 0.25.
    return total > 0 ? static_cast<float>(now / total) : 0.0f;
  }
  std::string TakeBytes() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(body_);
  }
  const std::string& Error() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
  }

 private:
  static size_t Write(char* data, size_t size, size_t n, void* self) {
    auto* f = static_cast<HttpFetch*>(self);
    std::lock_guard<std::mutex> lock(f->mutex_);
    f->body_.append(data, size * n);
    // Any other count than the one offered would make libcurl abort the transfer.
    return size * n;
  }
  static int OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* f = static_cast<HttpFetch*>(self);
    f->total_ = static_cast<double>(total);
    f->now_ = static_cast<double>(now);
    // A non-zero return makes libcurl abort, and the transfer then ends through Fail.
    return f->cancel_.load() ? 1 : 0;
  }

  void Run(int timeoutSeconds) {
    CURL* curl = curl_easy_init();
    if (!curl) {
      Fail("curl初始化失败");
      return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so their targets are held to the same two protocols.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 128L);
    // Keeps libcurl from using signals for timeouts, which is needed when transfers run on
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    if (timeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    // The stall limit is set whether or not a total timeout was given.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpFetch::Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpFetch::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // Progress reporting is off by default; without this line OnProgress would not run and
    // cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
      Fail(std::string(curl_easy_strerror(rc)));
      return;
    }
    // libcurl counts a 404 as a completed transfer, so the status is tested separately. Fail then
    // discards the error page held in body_.
    if (status < 200 || status >= 300) {
      Fail("HTTP " + std::to_string(status));
      return;
    }
    state_ = State::Succeeded;
  }

  void Fail(std::string why) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      error_ = std::move(why);
      body_.clear();
    }
    state_ = State::Failed;
  }

  std::string url_;
  mutable std::mutex mutex_;
  std::string body_, error_;
  std::atomic<State> state_{State::Running};
  std::atomic<double> total_{0}, now_{0};
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace

std::unique_ptr<BundleFetch> StartHttpFetch(const std::string& url, int timeoutSeconds) {
  return std::make_unique<HttpFetch>(url, timeoutSeconds);
}
