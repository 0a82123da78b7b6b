#include "core/event/event_router.h"

#include "core/log/log.h"

namespace {
// Handler types print by their argument count: "Action", "Action`1" ... "Action`4".
std::string ActionTypeName(std::size_t arity) {
  return arity == 0 ? "Action" : "Action`" + std::to_string(arity);
}
}  // namespace

void EventRouter::LogTypeError(std::size_t storedArity) {
  // The target is always the no-argument action's name, whatever was asked for.
  LOG::Error("消息类型错误:base:" + ActionTypeName(storedArity) + ",target" + ActionTypeName(0), true);
}
