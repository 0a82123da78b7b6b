/*
 * Carries the framework object from start-up through the frame passes to shutdown, with the
 * singletons to create, tick and destroy taken from the shared composition. PrepareGameSystem must
 * run before the managers are of use: it creates them, copies the scene's settings into the data
 * manager and only then enters the first state. Managers left out of the composition are skipped
 * by the instance checks.
 */
#include "core/startup/game_framework_impl.h"

#include "core/data/game_data_mgr.h"
#include "core/framework/game_system_composition.h"
#include "core/log/log.h"
#include "core/pool/game_object_pool.h"
#include "core/state/game_state_mgr.h"
#include "core/timer/timer_manager.h"
#include "core/timer/update_manager.h"
#include "engine/time/time.h"

namespace Framework {

// The instance is published first, so code reached from the base Init can already find it.
void GameFrameworkImpl::Init() {
  s_instance = this;
  GameFramework::Init();
}

void GameFrameworkImpl::PrepareGameSystem() {
  Initialize();
  SetSystemPreparedDone();
}

void GameFrameworkImpl::Initialize() {
  for (const FrameworkSingleton& s : GameSystem::Composition().startUp) {
    s.create();
    LOG::Info("CreateInstance:" + s.name, false);
  }
}

void GameFrameworkImpl::SetSystemPreparedDone() {
  m_isSystemPrepared = true;
  if (GameDataMgr::HasInstance()) GameDataMgr::Instance()->DoLoginGames = false;
  CheckIsNewInstall();
  if (GameDataMgr::HasInstance()) GameDataMgr::Instance()->isdebug = isDubug;
  // Comes last so that the loading state starts with the settings above in place.
  if (CGameStateMgr::HasInstance()) CGameStateMgr::Instance()->GotoState("CLoadingState");
}

void GameFrameworkImpl::CheckIsNewInstall() {
  if (!GameDataMgr::HasInstance()) return;
  GameDataMgr* data = GameDataMgr::Instance();
  data->ServiceType = DefSerType;
  data->ResourceType = DefResType;
}

void GameFrameworkImpl::OnUpdate() {
  // Once torn down, the managers are gone and nothing is ticked again.
  if (m_isTornDown) return;
  const GameSystemComposition& composition = GameSystem::Composition();
  if (composition.uiUpdate) composition.uiUpdate();
  if (CTimerManager::HasInstance()) CTimerManager::Instance()->Update();
  if (CGameObjectPool::HasInstance()) CGameObjectPool::Instance()->Update();
  // The second hub's delayed calls (server replies, time-outs) run here on the main thread.
  if (UpdateManager* hub = UpdateManager::PeekInstance()) hub->Update(static_cast<float>(engine::Time::deltaTime()));
}

void GameFrameworkImpl::OnLateUpdate() {
  if (m_isTornDown) return;
  const GameSystemComposition& composition = GameSystem::Composition();
  if (composition.uiLateUpdate) composition.uiLateUpdate();
}

void GameFrameworkImpl::OnApplicationQuit() {
  // The base class handles the quit while the singletons still exist.
  GameFramework::OnApplicationQuit();
  TearDown();
}

void GameFrameworkImpl::TearDown() {
  LOG::Error("InitGameSystem TearDown", true);
  // Set before the first destroy, so a frame pass from here on returns early and can't touch a
  // half-dismantled set of managers.
  m_isTornDown = true;
  for (const FrameworkSingleton& s : GameSystem::Composition().tearDown) {
    s.destroy();
    LOG::Info("DestroyInstance:" + s.name, false);
  }
}

}  // namespace Framework
