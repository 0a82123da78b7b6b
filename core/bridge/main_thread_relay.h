#pragma once
// Host callbacks arrive on host threads; what they do touches game state, so it runs on
// the main thread: queued on the main-thread queue and run at its next drain.

#include <functional>

namespace bridge {

void RelayToMainThread(std::function<void()> work);

}  // namespace bridge
