#pragma once
// IState and GameStateBase: the states of the game-state stack. A state's name is the
// short name of its class ("CLoadingState"), which is also the name it is registered under.

#include <string>

namespace FSM {

class IState {
 public:
  virtual ~IState() = default;
  virtual const std::string& name() = 0;
  virtual void OnStateEnter() = 0;
  virtual void OnStateLeave() = 0;
  virtual void OnStateOverride() = 0;
  virtual void OnStateResume() = 0;
};

class GameStateBase : public IState {
 public:
  // Filled on the first read from the object's class.
  const std::string& name() override;
  void OnStateEnter() override {}
  void OnStateLeave() override {}
  void OnStateOverride() override {}
  void OnStateResume() override {}

  bool isLoading() const { return m_isLoading; }
  void setLoading(bool loading) { m_isLoading = loading; }

 private:
  std::string _name;
  bool _nameRead = false;
  bool m_isLoading = false;
};

}  // namespace FSM

namespace core {
// The class name without namespaces: "FSM.CLaunchState" gives "CLaunchState".
std::string ShortTypeName(const std::string& dottedName);
}  // namespace core
