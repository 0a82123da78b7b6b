#pragma once
// Test servers on 127.0.0.1 (an ephemeral port, nothing else is reached) for the server
// client's tests and the developer panels' tests: LoopbackServer speaks the story
// service's "/api_" paths and the older protocol's account server and "/logic" calls as
// far as tests need, with per-path replies and hostile behaviours; RawServer answers any
// connection with bytes that are no HTTP at all. Every wait is bounded in time.
//
// Header only, a helper of the tests folders.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace net::testing {

class LoopbackServer {
 public:
  struct Seen {
    std::string method;
    std::string path;
    std::string target;  // path and raw query as sent
    std::string contentType;
    std::string body;
    std::multimap<std::string, std::string> params;  // decoded query (and form) fields
  };
  enum class Behaviour { Reply, Stall, Truncated, Huge };
  struct Route {
    Behaviour behaviour = Behaviour::Reply;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
  };

  // The longest a stalled reply is held; the destructor releases it sooner.
  static constexpr std::chrono::seconds kMaxStall{30};
  static constexpr std::size_t kHugeBytes = (16u << 20) + (1u << 20);

  LoopbackServer() {
    server_.set_keep_alive_max_count(1);
    server_.set_read_timeout(5, 0);
    server_.set_write_timeout(5, 0);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~LoopbackServer() {
    ReleaseStalls();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  // "127.0.0.1:port", a host as the deployment settings hold one.
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& pathAndQuery) const { return "http://" + Host() + pathAndQuery; }

  void Set(const std::string& path, Route route) {
    std::lock_guard<std::mutex> hold(lock_);
    routes_[path] = std::move(route);
  }
  void Reply(const std::string& path, int status, std::string body, std::string contentType = "application/json") {
    Set(path, Route{Behaviour::Reply, status, std::move(body), std::move(contentType)});
  }
  // The reply to `path` waits until ReleaseStalls (or kMaxStall), then sends `body`;
  // after a release, calling it again holds replies anew.
  void Stall(const std::string& path, std::string body = "{\"code\":200,\"msg\":\"late\"}") {
    std::lock_guard<std::mutex> hold(lock_);
    released_ = false;
    routes_[path] = Route{Behaviour::Stall, 200, std::move(body)};
  }
  void ReleaseStalls() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      released_ = true;
    }
    cv_.notify_all();
  }
  // Requests whose reply is being held right now.
  int Stalled() const { return stalled_.load(); }

  std::vector<Seen> Requests() const {
    std::lock_guard<std::mutex> hold(lock_);
    return seen_;
  }
  std::size_t RequestCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return seen_.size();
  }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    Route route;
    {
      std::lock_guard<std::mutex> hold(lock_);
      Seen s{req.method, req.path, req.target, req.get_header_value("Content-Type"), req.body, {}};
      for (const auto& [k, v] : req.params) s.params.emplace(k, v);
      seen_.push_back(std::move(s));
      auto it = routes_.find(req.path);
      route = it != routes_.end() ? it->second : DefaultRoute(req);
    }
    switch (route.behaviour) {
      case Behaviour::Reply:
        res.status = route.status;
        res.set_content(route.body, route.contentType.c_str());
        break;
      case Behaviour::Stall: {
        ++stalled_;
        std::unique_lock<std::mutex> hold(lock_);
        cv_.wait_for(hold, kMaxStall, [this] { return released_; });
        hold.unlock();
        --stalled_;
        res.status = 200;
        res.set_content(route.body, route.contentType.c_str());
        break;
      }
      case Behaviour::Truncated: {
        // Promises more than it sends, then drops the connection.
        const std::string half = route.body.substr(0, route.body.size() / 2);
        res.status = 200;
        res.set_content_provider(route.body.size(), route.contentType.c_str(),
                                 [half](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset == 0) sink.write(half.data(), half.size());
                                   return offset == 0;
                                 });
        break;
      }
      case Behaviour::Huge: {
        res.status = 200;
        res.set_content_provider(kHugeBytes, "application/json", [](size_t offset, size_t length, httplib::DataSink& sink) {
          static const std::string chunk(64 * 1024, ' ');
          const size_t n = std::min(length, std::min(chunk.size(), kHugeBytes - offset));
          return sink.write(chunk.data(), n);
        });
        break;
      }
    }
  }

  // The service's replies where a test set none: the older protocol's account server hands
  // over this same server as the game server; everything else succeeds with empty data.
  Route DefaultRoute(const httplib::Request& req) const {
    if (req.path == "/account")
      return Route{Behaviour::Reply, 200,
                   "{\"ErrorCode\":0,\"Error\":\"\",\"Msg\":{\"UserId\":77,\"Token\":\"acc-token-1\",\"Due\":99,"
                   "\"IP\":\"127.0.0.1\",\"Port\":" + std::to_string(port_) + ",\"Snode\":3}}"};
    if (req.path == "/logic" && req.get_param_value("func") == "SigninPlayer")
      return Route{Behaviour::Reply, 200,
                   "{\"ErrorCode\":0,\"Error\":\"\",\"Msg\":{\"Id\":5,\"Name\":\"n\",\"Diamond\":1,\"Key\":2,"
                   "\"AddKeyTime\":3,\"Link\":\"link-9\"}}"};
    return Route{Behaviour::Reply, 200, "{\"code\":200,\"msg\":\"ok\",\"data\":{}}"};
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex lock_;
  std::condition_variable cv_;
  bool released_ = false;
  std::atomic<int> stalled_{0};
  std::map<std::string, Route> routes_;
  std::vector<Seen> seen_;
};

// Answers every connection with `reply` (no HTTP) and closes it.
class RawServer {
 public:
  explicit RawServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~RawServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void Run() {
    // Polls in short slices so that stopping never waits long; at most 100 connections.
    for (int served = 0; !stop_ && served < 100;) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      ++served;
      char buf[4096];
      pollfd q{c, POLLIN, 0};
      if (::poll(&q, 1, 2000) > 0) (void)::recv(c, buf, sizeof buf, 0);
      (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }
  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A loopback port with no listener: connections to it are refused.
inline int RefusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace net::testing
