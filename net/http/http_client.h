#pragma once
// HttpClient: the transfers under the request layer, on libcurl's multi interface in one
// worker thread (the layer's "pool thread"). A transfer is started from any thread and
// ends exactly once: its completion runs on the worker thread with the status and the
// whole body, or with an error (refused, reset, aborted, body over the size limit).
// Aborting a transfer that has already ended does nothing.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net {

class HttpClient {
 public:
  struct Request {
    std::string url;
    std::string method = "GET";
    std::string contentType;
    std::string body;
    // Wall-clock ceiling of the whole transfer; 0 for none.
    long transferLimitMs = 0;
  };
  struct Response {
    bool completed = false;  // an HTTP reply arrived whole
    long status = 0;
    std::string body;
    std::string error;  // why it did not complete
    bool ok() const { return completed && status >= 200 && status < 300; }
  };
  using Completion = std::function<void(Response)>;

  class Transfer;

  // Replies are read whole; one beyond this size is a failure, never an exhausted memory.
  static constexpr std::size_t kMaxBodyBytes = 16u << 20;

  static HttpClient& Instance();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<Transfer> Start(Request request, Completion completion);
  // Any thread: ends the transfer with the error "aborted" unless it has ended.
  void Abort(const std::shared_ptr<Transfer>& transfer);

  // Transfers started and not yet ended (their completions have returned).
  std::size_t InFlight() const { return inFlight_.load(); }

 private:
  HttpClient();
  void Run();

  std::mutex lock_;
  std::vector<std::shared_ptr<Transfer>> pending_;
  std::vector<std::shared_ptr<Transfer>> aborts_;
  bool stop_ = false;
  std::atomic<std::size_t> inFlight_{0};
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
};

}  // namespace net
