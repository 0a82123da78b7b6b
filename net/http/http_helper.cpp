#include "net/http/http_helper.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/thread/loom_util.h"
#include "net/http/log_mask.h"
#include "net/http/web_address.h"

namespace net {

namespace {

constexpr int kPending = 0;
constexpr int kAnswered = 1;
constexpr int kTimedOut = 2;

void RequireWebAddress(const std::string& url) {
  if (!IsWebAddress(url)) throw std::invalid_argument("not an http or https address: " + MaskUrl(url));
}

void Call(const EventHandler& callback, const std::string& text) {
  if (callback) callback(std::any(text));
}

// The hub's handler for one request's time-out: its identity is the state, so cancelling
// it leaves the time-outs of other requests armed.
template <class State>
EventHandler TimeOutHandler(const std::shared_ptr<State>& state) {
  std::weak_ptr<State> weak = state;
  return EventHandler::Keyed(state.get(), "HttpHelper.TimeOut", [weak](const std::any&) {
    auto s = weak.lock();
    if (!s) return;
    int expected = kPending;
    if (!s->outcome.compare_exchange_strong(expected, kTimedOut)) return;
    s->timeout = true;
    HttpClient::Instance().Abort(s->request);
  });
}

template <class State>
void ArmTimeOut(const std::shared_ptr<State>& state) {
  UpdateManager::GetInstance()->DelayCall(TimeOutHandler(state), static_cast<float>(state->waitTime) / 1000.0f,
                                          std::any());
}

// The response step's claim: true when the reply is this request's outcome. Cancels the
// request's own time-out.
template <class State>
bool ClaimAnswer(const std::shared_ptr<State>& state) {
  if (state->timeout.load()) return false;
  int expected = kPending;
  if (!state->outcome.compare_exchange_strong(expected, kAnswered)) return false;
  UpdateManager::GetInstance()->RemoveDelayCall(TimeOutHandler(state));
  return true;
}

// Hands the result to the callback in the first update hub pass.
void NextFrame(EventHandler callback, std::string text) {
  if (!callback) return;
  UpdateManager::GetInstance()->DelayCallNextFrame(
      EventHandler([callback, text = std::move(text)](const std::any&) { callback(std::any(text)); }), std::any());
}

}  // namespace

void HttpHelper::CreatePostHttpResponse(const std::string& url, const FormArgs& args, EventHandler callback,
                                        int waitTime) {
  LOG::Info("---POST URL--->" + MaskUrl(url));
  LOG::Info("---POST data--->" + FormLogText(args));
  StartFormPost(url, args, std::move(callback), waitTime, Delivery::MainQueueReadOnMain);
}

void HttpHelper::CreatePostHttpResponse2(const std::string& url, const FormArgs& args, EventHandler callback,
                                         int waitTime) {
  StartFormPost(url, args, std::move(callback), waitTime, Delivery::NextFrame);
}

void HttpHelper::StartFormPost(const std::string& url, const FormArgs& args, EventHandler callback, int waitTime,
                               Delivery delivery) {
  RequireWebAddress(url);
  LoomUtil::Current();  // the queue must exist before the worker posts to it
  auto state = std::make_shared<HttpState>();
  state->callback = std::move(callback);
  state->args = args;
  state->waitTime = waitTime;

  HttpClient::Request request;
  request.url = url;
  request.method = "POST";
  request.contentType = "application/x-www-form-urlencoded";
  request.body = EncodeForm(args);

  // The completion runs on the worker thread; it keeps the state alive until the outcome.
  auto onResponse = [state, delivery](HttpClient::Response response) {
    if (!ClaimAnswer(state)) return;
    if (delivery == Delivery::NextFrame) {
      NextFrame(state->callback, response.ok() ? std::move(response.body) : std::string(kError));
      return;
    }
    LoomUtil::QueueOnMainThread(
        [state, response = std::move(response)](const std::any&) {
          if (!state->callback) return;
          if (!response.ok()) {
            Call(state->callback, kError);
            return;
          }
          try {
            Call(state->callback, response.body);
          } catch (const std::exception& e) {
            LOG::Error(std::string("HTTP回调异常:") + e.what(), true);
            Call(state->callback, kError);
          }
        },
        std::any());
  };
  // Armed before the transfer starts, so that even an immediate reply finds it to cancel.
  ArmTimeOut(state);
  state->request = HttpClient::Instance().Start(std::move(request), std::move(onResponse));
  // A time-out cannot fire before the hub's next update on this thread, so the request
  // handle is in place by then.
}

void HttpHelper::CreatePostHttpResponseJson(const std::string& url, const std::optional<std::string>& args,
                                            EventHandler callback, int waitTime) {
  RequireWebAddress(url);
  LoomUtil::Current();
  auto state = std::make_shared<HttpStateJson>();
  state->callback = std::move(callback);
  state->args = args.value_or(std::string());
  state->waitTime = waitTime;
  if (args) LOG::Info(MaskBody(*args));

  HttpClient::Request request;
  request.url = url;
  request.method = "POST";
  request.contentType = "application/x-www-form-urlencoded";
  request.body = state->args;

  auto onResponse = [state](HttpClient::Response response) {
    if (!ClaimAnswer(state)) return;
    if (!response.ok()) {
      NextFrame(state->callback, kError);
      return;
    }
    LOG::Info("````" + MaskBody(response.body));
    NextFrame(state->callback, std::move(response.body));
  };
  ArmTimeOut(state);
  state->request = HttpClient::Instance().Start(std::move(request), std::move(onResponse));
}

void HttpHelper::CreateGetHttpResponseJson(const std::string& url, EventHandler callback, int waitTime) {
  StartGet(url, std::move(callback), waitTime, true);
}

void HttpHelper::CreatePostHttpResponseJson(const std::string& url, EventHandler callback, int waitTime) {
  StartGet(url, std::move(callback), waitTime, false);
}

void HttpHelper::StartGet(const std::string& url, EventHandler callback, int waitTime, bool log) {
  if (log) LOG::Info("--Get URL--->" + MaskUrl(url));
  RequireWebAddress(url);
  LoomUtil::Current();
  auto state = std::make_shared<HttpState>();
  state->callback = std::move(callback);
  state->waitTime = waitTime;

  HttpClient::Request request;
  request.url = url;
  request.method = "GET";
  request.contentType = "text/json";
  request.transferLimitMs = waitTime > 0 ? waitTime : 0;

  auto onResponse = [state](HttpClient::Response response) {
    if (!response.ok()) return;
    // Parsed once to refuse what is not JSON; the text itself is what the callback gets.
    if (!nlohmann::json::accept(response.body)) return;
    LoomUtil::QueueOnMainThread(
        [state, body = std::move(response.body)](const std::any&) { Call(state->callback, body); }, std::any());
  };
  state->request = HttpClient::Instance().Start(std::move(request), std::move(onResponse));
}

}  // namespace net
