#pragma once
// Downloads over HTTP or HTTPS on a worker thread (libcurl), polled from the main thread.

#include <memory>
#include <string>

#include "content/loader/bundle_fetch.h"

// timeoutSeconds > 0 bounds the whole transfer; 0 ends a transfer that stalls instead
// (less than 1 byte/s for kLowSpeedSeconds), so a hung server counts as an ordinary error.
std::unique_ptr<BundleFetch> StartHttpFetch(const std::string& url, int timeoutSeconds);

inline constexpr long kLowSpeedSeconds = 15;
