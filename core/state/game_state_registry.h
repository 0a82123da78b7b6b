#pragma once
// Registration of marked state classes. Without reflection a class is "marked" by adding
// it to the ordered list of its marker; each layer marks its states in its registration
// function (core::RegisterCoreTypes, then the layers above), called from the composition:
//
//   Framework::MarkedStates<CGameStateMgr::GameStateAttribute>::Add<CLoadingState>();
//
// Each class appears once per marker, in the order it was first marked.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/base/type_name.h"
#include "core/state/game_state.h"

namespace Framework {

// Base of the markers.
class AutoRegisterAttribute {};

template <class TAttribute>
class MarkedStates {
 public:
  struct Entry {
    std::string className;  // short class name
    std::function<std::shared_ptr<FSM::IState>()> create;
  };

  static const std::vector<Entry>& Classes() { return List(); }

  // Adds T with its parameterless constructor; a second mark of the same class is ignored.
  template <class T>
  static bool Add() {
    static_assert(std::is_base_of_v<AutoRegisterAttribute, TAttribute>, "not a marker");
    static_assert(std::is_base_of_v<FSM::IState, T>, "a marked class must be a state");
    static_assert(!std::is_abstract_v<T>, "abstract classes cannot be marked");
    std::string name = core::ShortTypeName(core::DottedTypeName(typeid(T)));
    for (const auto& e : List())
      if (e.className == name) return false;
    List().push_back(Entry{name, [] { return std::shared_ptr<FSM::IState>(std::make_shared<T>()); }});
    return true;
  }

  // Tests only: forget one class.
  static void Remove(const std::string& className) {
    auto& list = List();
    std::erase_if(list, [&](const Entry& e) { return e.className == className; });
  }

 private:
  static std::vector<Entry>& List() {
    static std::vector<Entry> list;
    return list;
  }
};

}  // namespace Framework
