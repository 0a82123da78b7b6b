#pragma once
// GameFrameworkImpl: the framework object placed in the first scene. Its fields come
// from that scene; start-up creates the composed singletons in order, marks the framework
// prepared and enters the loading state "CLoadingState"; quitting destroys them in the
// composed order, after which the frame passes call nothing.

#include "core/framework/game_framework.h"
#include "engine/scene/ref.h"

namespace Framework {

class GameFrameworkImpl : public GameFramework {
 public:
  // Read by the launch state and the script host.
  bool debugForwardToVostra = false;
  bool isShowDebugPanel = false;
  // Copied into GameDataMgr::isdebug when the framework is prepared.
  bool isDubug = true;
  // The server environment and the resource location, copied into GameDataMgr.
  int DefSerType = 1;
  int DefResType = 1;

  // The framework object, set by Init; null when there is none.
  static GameFrameworkImpl* Instance() { return s_instance.Get(); }
  static GameFrameworkImpl* getInstance() { return Instance(); }

  void Init() override;
  void PrepareGameSystem() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnApplicationQuit() override;

  void Initialize();
  void SetSystemPreparedDone();
  void CheckIsNewInstall();
  void TearDown();

  bool isTornDown() const { return m_isTornDown; }

 private:
  bool m_isTornDown = false;
  static inline engine::Ref<GameFrameworkImpl> s_instance;
};

}  // namespace Framework
