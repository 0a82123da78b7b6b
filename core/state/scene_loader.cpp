/*
 * Loads a scene through two chained routines: BundleRoutine waits for the bundle, then starts
 * SceneRoutine and waits for that to end. Both share the progress value and the handles that Reset
 * clears. A generation counter separates the current load from completion actions left over from
 * earlier ones.
 */
#include "core/state/scene_loader.h"

#include <filesystem>

#include "core/framework/game_framework.h"
#include "core/log/log.h"

namespace UniGameLib {

namespace {

// The framework object that runs the routines; null when there is none.
engine::Behaviour* RoutineHost() {
  return Framework::GameFramework::HasInstance() ? Framework::GameFramework::Instance() : nullptr;
}

}  // namespace

SceneLoader::~SceneLoader() { StopRoutines(); }

bool SceneLoader::IsRunning() const {
  return (mCoroutine && engine::RoutineScheduler::Instance().IsRunning(mCoroutine)) ||
         (mSceneCoroutine && engine::RoutineScheduler::Instance().IsRunning(mSceneCoroutine));
}

void SceneLoader::StopRoutines() {
  if (mSceneCoroutine) engine::RoutineScheduler::Instance().Stop(mSceneCoroutine);
  if (mCoroutine) engine::RoutineScheduler::Instance().Stop(mCoroutine);
  mSceneCoroutine = {};
  mCoroutine = {};
}

void SceneLoader::Reset() {
  LOG::Info("Scene Mgr Loader Reset", true);
  mIsLoadAbFinish = false;
  nCurProgress = 0;
  m_levelName.clear();
  m_curScenePath.clear();
  mAbLoadData.reset();
  // Makes completion actions of earlier loads stale: they compare their stored number with this
  // one and return.
  ++*m_generation;
  StopRoutines();
  mAsync.reset();
}

void SceneLoader::Load(const std::string& /*tag*/, const std::string& strScenePath,
                       std::shared_ptr<ISceneBundle> abLoadData) {
  if (strScenePath == m_curScenePath) {
    LOG::Warn("场景已经在加载中:" + strScenePath, true);
    return;
  }
  // Comes before the fields are filled, since it clears them, and before the generation is read
  // for the new action.
  Reset();
  m_levelName = std::filesystem::path(strScenePath).stem().string();
  m_curScenePath = strScenePath;
  mAbLoadData = std::move(abLoadData);
  if (mAbLoadData) {
    std::weak_ptr<int> generation = m_generation;
    int expected = *m_generation;
    mAbLoadData->AddCall([this, generation, expected] {
      // An expired pointer means the loader is gone, so the action returns before touching this.
      std::shared_ptr<int> alive = generation.lock();
      if (!alive || *alive != expected) return;
      LOG::Info("加载场景assetbundle完成:" + m_levelName, true);
      mIsLoadAbFinish = true;
    });
  } else {
    LOG::Info("加载场景assetbundle完成:" + m_levelName, true);
    mIsLoadAbFinish = true;
  }
  if (engine::Behaviour* host = RoutineHost()) mCoroutine = host->StartRoutine(BundleRoutine());
}

engine::Routine SceneLoader::BundleRoutine() {
  LOG::Info("load scene res is start!!!", true);
  if (!mAbLoadData) {
    nCurProgress = 50;
  } else {
    while (!mAbLoadData->IsDone(true)) {
      // The bundle stage fills the first half: a progress of 0.5 gives 50 / 2 = 25.
      nCurProgress = static_cast<int>(mAbLoadData->Progress(true) * 100) / 2;
      co_await nullptr;
    }
    nCurProgress = 50;
  }
  // The bundle can report done before its completion action has run, so the flag is awaited
  // separately.
  while (!mIsLoadAbFinish) {
    LOG::Info("mIsLoadAbFinish is false", true);
    co_await nullptr;
  }
  LOG::Info("场景bundle加载完成:" + std::to_string(nCurProgress), true);
  if (engine::Behaviour* host = RoutineHost()) {
    mSceneCoroutine = host->StartRoutine(SceneRoutine());
    // A copy, so the wait keeps following this routine even if the member is cleared.
    engine::RoutineHandle scene = mSceneCoroutine;
    co_await engine::WaitUntil([scene] { return !engine::RoutineScheduler::Instance().IsRunning(scene); });
  }
}

engine::Routine SceneLoader::SceneRoutine() {
  if (!s_isUseAssetBundle) LOG::Error("registration point unset: SceneLoader::s_isUseAssetBundle", false);
  if (s_isUseAssetBundle && s_isUseAssetBundle())
    mAsync = engine::SceneManager::Instance().LoadSceneAsync(m_levelName);
  if (!mAsync) LOG::Error("mAsync is null:True,levelName:" + m_levelName, true);
  while (true) {
    if (!mAsync || mAsync->isDone()) {
      nCurProgress = 100;
      co_return;
    }
    // The second half: 0.5 gives 50 / 2 + 50 = 75.
    nCurProgress = static_cast<int>(mAsync->progress() * 100) / 2 + 50;
    co_await nullptr;
  }
}

}  // namespace UniGameLib
