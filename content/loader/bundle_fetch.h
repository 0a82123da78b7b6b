#pragma once
// BundleFetch: fetching the bytes at a location, polled once per pump step. A plain path
// is read from disk; a network address (http or https) is downloaded.

#include <memory>
#include <string>

class BundleFetch {
 public:
  enum class State { Running, Succeeded, Failed };
  virtual ~BundleFetch() = default;
  virtual State Poll() = 0;
  virtual float Progress() const = 0;
  // The received bytes once Succeeded (moved out once).
  virtual std::string TakeBytes() = 0;
  virtual const std::string& Error() const = 0;

  // A fetch of the location, started at once. timeoutSeconds bounds a whole download of a
  // manifest; a bundle download instead ends when it stalls.
  static std::unique_ptr<BundleFetch> Start(const std::string& location, int timeoutSeconds = 0);
};
