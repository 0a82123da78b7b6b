#pragma once
// Registration of marked state classes. Without reflection a class is "marked" by a
// registrar object at namespace scope, which appends it to the ordered list of its marker
// at static initialisation:
//
//   REGISTER_GAME_STATE(CLoadingState)   // in the .cpp that defines CLoadingState
//
// Each class appears once per marker, in the order its registrar ran (declaration order
// within a file). Put the registrar in a file that is linked into the program: an object
// file of a static library that nothing references is dropped by the linker with it.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/framework/type_name.h"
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
  // Function-local, so it exists before the first registrar of any file runs.
  static std::vector<Entry>& List() {
    static std::vector<Entry> list;
    return list;
  }
};

}  // namespace Framework

#define REDBLUE_STATE_CONCAT_INNER(a, b) a##b
#define REDBLUE_STATE_CONCAT(a, b) REDBLUE_STATE_CONCAT_INNER(a, b)

// Marks a state class with a marker (a class derived from AutoRegisterAttribute).
#define REGISTER_MARKED_STATE(Attribute, Class)                                          \
  namespace {                                                                            \
  [[maybe_unused]] const bool REDBLUE_STATE_CONCAT(s_registered_state_, __LINE__) =      \
      ::Framework::MarkedStates<Attribute>::template Add<Class>();                       \
  }
