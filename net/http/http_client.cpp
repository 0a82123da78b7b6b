/*
 * Runs HTTP transfers on one worker thread that alone drives the curl handles. Start and Abort
 * only queue work under the lock and wake the worker, which takes both queues, sets up or ends
 * transfers, lets curl progress and hands each result to its completion. Completions run on that
 * thread, so a slow one holds up all other transfers.
 */
#include "net/http/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <unordered_map>

#include "core/log/log.h"

namespace net {

// Shared by the caller and the worker. After Start, the worker fills in the response and handles;
// other threads go through Abort, which reads only the atomic flag.
class HttpClient::Transfer {
 public:
  Request request;
  Completion completion;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Response response;
  bool tooLarge = false;
  std::atomic<bool> ended{false};

  // The easy handle goes first because it still refers to the header list.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  const size_t n = size * count;
  // A body of exactly 16 MiB (16777216 bytes) is accepted; one more byte ends the transfer.
  if (t->response.body.size() + n > HttpClient::kMaxBodyBytes) {
    t->tooLarge = true;
    return 0;  // makes curl end the transfer with a write error
  }
  t->response.body.append(data, n);
  return n;
}

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

}  // namespace

HttpClient& HttpClient::Instance() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  // Started last, since Run uses the multi handle at once.
  worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  // The wake-up cuts short the worker's poll. The multi handle may be freed only after the join,
  // because Run uses it until it returns.
  curl_multi_wakeup(Multi(multi_));
  if (worker_.joinable()) worker_.join();
  curl_multi_cleanup(Multi(multi_));
}

std::shared_ptr<HttpClient::Transfer> HttpClient::Start(Request request, Completion completion) {
  auto t = std::make_shared<Transfer>();
  t->request = std::move(request);
  t->completion = std::move(completion);
  // Counted before queueing, so the worker cannot subtract a transfer that was not yet added.
  inFlight_.fetch_add(1);
  {
    std::lock_guard<std::mutex> hold(lock_);
    pending_.push_back(t);
  }
  curl_multi_wakeup(Multi(multi_));
  return t;
}

void HttpClient::Abort(const std::shared_ptr<Transfer>& transfer) {
  // Just a shortcut: the transfer may still end before the worker reads the queue, so Run checks
  // again.
  if (!transfer || transfer->ended.load()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    aborts_.push_back(transfer);
  }
  curl_multi_wakeup(Multi(multi_));
}

void HttpClient::Run() {
  std::unordered_map<CURL*, std::shared_ptr<Transfer>> active;
  // The single way to end a transfer while running. The exchange lets only the first call through,
  // and the count drops after the completion has returned.
  auto finish = [&](const std::shared_ptr<Transfer>& t) {
    if (t->ended.exchange(true)) return;
    if (t->easy) {
      curl_multi_remove_handle(Multi(multi_), t->easy);
      active.erase(t->easy);
    }
    try {
      if (t->completion) t->completion(std::move(t->response));
    } catch (const std::exception& e) {
      LOG::Error(std::string("HTTP完成处理异常:") + e.what(), true);
    }
    t->completion = nullptr;
    inFlight_.fetch_sub(1);
  };
  for (;;) {
    std::vector<std::shared_ptr<Transfer>> starts, aborts;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (stop_) break;
      // Swapping keeps the lock short and free during completions, so a completion may call Start
      // or Abort without deadlock.
      starts.swap(pending_);
      aborts.swap(aborts_);
    }
    for (auto& t : starts) {
      t->easy = curl_easy_init();
      if (!t->easy) {
        t->response.error = "no transfer handle";
        finish(t);
        continue;
      }
      CURL* e = t->easy;
      curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
      if (t->request.transferLimitMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->request.transferLimitMs);
      if (!t->request.contentType.empty()) {
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + t->request.contentType).c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
      }
      if (t->request.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl does not copy this data; the body stays valid because the transfer owns it.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request.body.size()));
      } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      }
      if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        t->response.error = "the transfer could not start";
        curl_easy_cleanup(e);
        // Cleared so that finish does not remove a handle that was never added.
        t->easy = nullptr;
        finish(t);
        continue;
      }
      active[e] = t;
    }
    // Handled after the starts, so a transfer queued and aborted in the same round is already set
    // up and ends normally through finish.
    for (auto& t : aborts) {
      if (t->ended.load()) continue;
      t->response = Response{};
      t->response.error = "aborted";
      finish(t);
    }
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active.find(msg->easy_handle);
      if (it == active.end()) continue;
      // A copy keeps the transfer alive when finish erases its entry from the map.
      std::shared_ptr<Transfer> t = it->second;
      if (msg->data.result == CURLE_OK) {
        // Any whole HTTP reply counts, a 404 included; ok() judges the status separately.
        t->response.completed = true;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->response.status);
      } else {
        t->response.error = t->tooLarge ? "the reply is larger than the limit" : curl_easy_strerror(msg->data.result);
        t->response.body.clear();
      }
      finish(t);
    }
    // Waits up to a second for socket activity; a wake-up from Start or Abort ends the wait early.
    curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
  }
  // Shutting down: what is still under way ends without its completion.
  for (auto& [easy, t] : active) {
    curl_multi_remove_handle(Multi(multi_), easy);
    t->ended = true;
    t->completion = nullptr;  // it holds the request's state, which holds the transfer
  }
  std::lock_guard<std::mutex> hold(lock_);
  for (auto& t : pending_) t->completion = nullptr;
  pending_.clear();
}

}  // namespace net
