#pragma once
// SceneLoader: loads a scene in two stages spread over frames, first waiting for the
// scene's asset bundle (progress 0..50), then for the engine's asynchronous scene load
// (50..100). Its routines run on the framework object.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/routines.h"
#include "engine/scene/scene_manager.h"

namespace UniGameLib {

// The bundle a scene comes from, as the loader waits on it (the content layer's bundle
// handle implements this).
class ISceneBundle {
 public:
  virtual ~ISceneBundle() = default;
  // Runs the action once the bundle is loaded (at once when it already is).
  virtual void AddCall(std::function<void()> onLoaded) = 0;
  virtual bool IsDone(bool bRecursively) = 0;
  virtual float Progress(bool bRecursively) = 0;
};

class SceneLoader {
 public:
  // Whether scenes come from asset bundles (the asset system answers; false without one).
  static inline std::function<bool()> s_isUseAssetBundle;

  SceneLoader() = default;
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // A path already loading or loaded logs "场景已经在加载中:<path>" and does nothing.
  void Load(const std::string& tag, const std::string& strScenePath, std::shared_ptr<ISceneBundle> abLoadData);
  void Reset();
  void OnLoadFinish() {}

  int nProgress() const { return nCurProgress; }
  const std::string& levelName() const { return m_levelName; }
  const std::string& curScenePath() const { return m_curScenePath; }
  bool isLoadAbFinish() const { return mIsLoadAbFinish; }
  std::shared_ptr<ISceneBundle> sceneLoadData() const { return mAbLoadData; }
  // The engine's load operation, null until the scene stage starts one.
  std::shared_ptr<engine::SceneManager::LoadOperation> asyncOperation() const { return mAsync; }
  bool IsRunning() const;

 private:
  engine::Routine BundleRoutine();
  engine::Routine SceneRoutine();
  void StopRoutines();

  bool mIsLoadAbFinish = false;
  std::shared_ptr<engine::SceneManager::LoadOperation> mAsync;
  int nCurProgress = 0;
  std::string m_levelName;
  engine::RoutineHandle mCoroutine;
  engine::RoutineHandle mSceneCoroutine;
  std::string m_curScenePath;
  std::shared_ptr<ISceneBundle> mAbLoadData;
  // Lets a bundle's late completion action find out that this loader has moved on.
  std::shared_ptr<int> m_generation = std::make_shared<int>(0);
};

}  // namespace UniGameLib
