#include "core/state/game_state.h"

#include <typeinfo>

#include "core/base/type_name.h"

namespace FSM {

const std::string& GameStateBase::name() {
  if (!_nameRead) {
    _name = core::ShortTypeName(core::DottedTypeName(typeid(*this)));
    _nameRead = true;
  }
  return _name;
}

}  // namespace FSM

namespace core {

std::string ShortTypeName(const std::string& dottedName) {
  // Template arguments may contain dots of their own; only the outer name counts.
  std::size_t end = dottedName.find('<');
  std::string outer = dottedName.substr(0, end);
  std::size_t dot = outer.rfind('.');
  if (dot == std::string::npos) return dottedName;
  return dottedName.substr(dot + 1);
}

}  // namespace core
