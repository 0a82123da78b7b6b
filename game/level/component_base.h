#pragma once
// ComponentBase: the base of every level component (the characters, doors, keys, coins,
// the magnet, water pools, the stone, elevators and their switches, levers, gate blocks,
// the pulley). It carries the component's identity within its level and the operations
// through which the assembly opens and closes it and through which a switch or lever
// commands the part it drives.
//
// Life: created by the assembly under its point (it then listens to "CleanComponent"),
// numbered, opened once after the whole batch exists, destroyed with its level or on
// "CleanComponent" (OnClose runs, then the listener goes).

#include <cstdint>
#include <string>

#include "core/event/notification.h"
#include "engine/scene/component.h"

class ComponentBase : public engine::Behaviour {
 public:
  // The spawn number within the level, from 1.
  std::int32_t ComponentId = 0;
  // Point name + "_" + ComponentId.
  std::string ComponentKey;

  // Called once by the assembly after every component of the batch exists.
  virtual void OnOpen() {}
  // Nothing overrides or calls it.
  virtual void ToDo() {}
  // The command a switch or lever sends to the part it drives (true: travel to the
  // over point, false: travel back); its meaning is the driven component's.
  virtual void ToDo(bool isEnter) { (void)isEnter; }
  // Called when the component's object is destroyed.
  virtual void OnClose() {}

  // Calls OnOpen (nothing in the game calls it).
  void Init() { OnOpen(); }
  // Destroys the component's own object when it still exists.
  void CleanComponent(Notification* notification);

  void Awake() override;
  void OnDestroy() override;

 protected:
  // A component type with a creation step of its own (the elevator platform) returns
  // false: it then does not listen to "CleanComponent".
  virtual bool ListensToCleanComponent() const { return true; }

 private:
  bool listening_ = false;
};
