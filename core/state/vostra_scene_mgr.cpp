/*
 * Passes scene requests on to the engine or to the scene loader and runs the caller's finish
 * action when the engine reports a loaded scene. The load methods first store the action in
 * sceneLoaded; OnSceneLoaded, bound to the engine's event between Init and UnInit, empties that
 * event and calls what it held. An action thus goes with the next scene reported, whichever one
 * that is.
 */
#include "core/state/vostra_scene_mgr.h"

#include <typeinfo>

#include "core/base/type_name.h"
#include "core/log/log.h"

namespace UniGameLib {

namespace {
using EngineHandler = engine::Event<void(const engine::Scene&, engine::LoadSceneMode)>::Handler;

// Remove finds the handler through an equal binding of the same object and method, so Init and
// UnInit both build it here.
EngineHandler LoadedHandler(VostraSceneMgr* mgr) { return EngineHandler::Bind(mgr, &VostraSceneMgr::OnSceneLoaded); }
}  // namespace

VostraSceneMgr::VostraSceneMgr() : mLoader(std::make_unique<SceneLoader>()) {}

void VostraSceneMgr::Init() {
  CSingleton<VostraSceneMgr>::Init();
  engine::SceneManager::Instance().sceneLoaded().Add(LoadedHandler(this));
  m_subscribed = true;
}

void VostraSceneMgr::UnInit() {
  CSingleton<VostraSceneMgr>::UnInit();
  if (m_subscribed) engine::SceneManager::Instance().sceneLoaded().Remove(LoadedHandler(this));
  m_subscribed = false;
}

void VostraSceneMgr::OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode) {
  std::string handlerText = sceneLoaded.Empty() ? std::string("null") : core::DottedTypeName(typeid(sceneLoaded));
  LOG::Info("加载场景成功:" + scene.name + " sceneLoaded=" + handlerText, true);
  if (sceneLoaded.Empty()) return;
  SceneLoadedEvent finish = sceneLoaded;
  // Emptied before the actions run, so that one which starts another load can store a new action
  // without it being wiped here.
  sceneLoaded.Clear();
  finish.Invoke(scene, mode);
}

void VostraSceneMgr::LoadSceneImme(const std::string& sceneName, FinishDelegate finishDelegate) {
  LOG::Info("load scene:" + sceneName, true);
  // Stored first, since the engine can report the scene before LoadScene returns.
  if (finishDelegate) sceneLoaded.Add(std::move(finishDelegate));
  engine::SceneManager::Instance().LoadScene(sceneName);
}

void VostraSceneMgr::LoadSceneSync(const std::string& sceneName, FinishDelegate finishDelegate) {
  LOG::Info("load scene:" + sceneName, true);
  if (finishDelegate) sceneLoaded.Add(std::move(finishDelegate));
  mLoader->Load("", sceneName, nullptr);
}

void VostraSceneMgr::LoadBundleSceneSync(const std::string& tag, const std::string& sceneName,
                                         FinishDelegate finishDelegate) {
  if (finishDelegate) sceneLoaded.Add(std::move(finishDelegate));
  mLoader->Load(tag, sceneName, nullptr);
}

}  // namespace UniGameLib
