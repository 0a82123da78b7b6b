#pragma once
// HttpHelper: the server client's requests. Every operation starts one request and
// returns at once; later the callback gets exactly one text on the main thread: the reply
// body, or "error" where the operation reports failures (see each). A form POST is also
// guarded by a time-out on the update hub's time; a request that times out delivers
// nothing, even when the server answers afterwards. The layer keeps no list of requests.
//
// A URL that is not an http or https address throws std::invalid_argument in the caller,
// before anything is sent. Logged URLs, forms, bodies and replies have their credential
// values masked.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "core/timer/update_manager.h"
#include "net/http/form_encoder.h"
#include "net/http/http_client.h"

namespace net {

class HttpHelper {
 public:
  // The failure result of the POSTs.
  static constexpr const char* kError = "error";

  // The state of one form POST or GET, shared by the steps of that request.
  struct HttpState {
    std::shared_ptr<HttpClient::Transfer> request;
    EventHandler callback;
    FormArgs args;
    int waitTime = 0;
    std::atomic<bool> timeout{false};
    // 0 pending, 1 answered, 2 timed out: whichever step claims it first is the outcome.
    std::atomic<int> outcome{0};
  };
  // The state of the text-body POST.
  struct HttpStateJson {
    std::shared_ptr<HttpClient::Transfer> request;
    EventHandler callback;
    std::string args;
    int waitTime = 0;
    std::atomic<bool> timeout{false};
    std::atomic<int> outcome{0};
  };

  // Form POST: logs the URL and the form; the result reaches the callback through the
  // main-thread queue. HTTP error statuses and network failures give "error"; a callback
  // that throws on the body is called once more with "error".
  static void CreatePostHttpResponse(const std::string& url, const FormArgs& args, EventHandler callback,
                                     int waitTime);
  // Form POST without log lines; the result reaches the main thread through the update
  // hub's next-frame call.
  static void CreatePostHttpResponse2(const std::string& url, const FormArgs& args, EventHandler callback,
                                      int waitTime);
  // POST of a ready body (sent unchanged; none sends an empty body), logged with its reply.
  static void CreatePostHttpResponseJson(const std::string& url, const std::optional<std::string>& args,
                                         EventHandler callback, int waitTime);
  // GET, content type "text/json": the body reaches the callback through the main-thread
  // queue only when it is valid JSON; failures call nothing. waitTime bounds the transfer
  // in wall-clock time, so that a server that stalls cannot keep it forever.
  static void CreateGetHttpResponseJson(const std::string& url, EventHandler callback, int waitTime);
  // The same GET without its log line.
  static void CreatePostHttpResponseJson(const std::string& url, EventHandler callback, int waitTime);

 private:
  enum class Delivery { MainQueueReadOnMain, NextFrame };
  static void StartFormPost(const std::string& url, const FormArgs& args, EventHandler callback, int waitTime,
                            Delivery delivery);
  static void StartGet(const std::string& url, EventHandler callback, int waitTime, bool log);
};

}  // namespace net
