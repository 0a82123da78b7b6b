/*
 * Adapts plain work to the queue's callback form, whose std::any argument is unused here.
 */
#include "core/bridge/main_thread_relay.h"

#include <any>
#include <utility>

#include "core/thread/loom_util.h"

namespace bridge {

void RelayToMainThread(std::function<void()> work) {
  LoomUtil::QueueOnMainThread([work = std::move(work)](const std::any&) { work(); }, std::any());
}

}  // namespace bridge
