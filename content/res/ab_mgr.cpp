/*
 * Drives queued load tasks, holds assets by tag and forwards load requests to one shared UI
 * facade. Awake publishes the instance, Update then pumps abAsyncLoadList, and FixedUpdate or GC
 * sweeps through the facade's bundle member. The base and derived managers each keep their own
 * instance pointer, so both are set and cleared separately.
 */
#include "content/res/ab_mgr.h"

#include <chrono>
#include <stdexcept>

#include "content/res/ab_task.h"
#include "content/res/c_asset.h"
#include "content/res/c_bundle.h"
#include "content/ui_res/ab_ui_system.h"
#include "core/log/log.h"
#include "core/pool/class_pool.h"
#include "core/util/game_utility.h"
#include "engine/time/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace {
double NowMs() {
  if (ABMgr::s_clockMs) return ABMgr::s_clockMs();
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<AbUISystem>& UiSlot() {
  // Built on first use. ResetForTesting replaces the object, so a reference taken from ui() must
  // not be kept across that call.
  static std::unique_ptr<AbUISystem> ui = std::make_unique<AbUISystem>();
  return ui;
}
}  // namespace

ABMgr::ABMgr() { abAsyncLoadList.reserve(512); }

ABMgr::~ABMgr() {
  if (s_instance == this) s_instance = nullptr;
}

void ABMgr::Awake() {
  BasePool<CBundle>::Retain("ABManager");
  BasePool<CAsset>::Retain("ABManager");
  s_instance = this;
  // The manager serves every scene of the run.
  if (sceneObject() && !sceneObject()->transform().parent())
    engine::SceneManager::Instance().DontDestroyOnLoad(sceneObject());
  isUseAssetBundle = !GameUtility::isEditorMode();
  Init();
}

void ABMgr::OnDestroy() {
  // Clears the pointer only if it is still this object, so an older manager going away does not
  // unregister a newer one.
  if (s_instance == this) s_instance = nullptr;
}

void ABMgr::EditorAssertLoadAb(const std::string& assetName) {
  if (assetName.find('\\') != std::string::npos) throw std::invalid_argument("asset name路径分隔符必须为[/]");
}

void ABMgr::AddAssetTag(const std::string& tag, const std::shared_ptr<CAsset>& asset) {
  if (tag.empty() || !asset) return;
  // Retains only on a first insertion, so tagging twice still leaves one hold for the one Release
  // on removal.
  if (assetTagMap[tag].insert(asset).second) asset->Retain(tag);
}

void ABMgr::RemoveAssetTag(const std::string& tag, const std::shared_ptr<CAsset>& asset) {
  auto it = assetTagMap.find(tag);
  if (it == assetTagMap.end() || !it->second.erase(asset)) return;
  asset->Release(tag, true);
}

void ABMgr::ClearAssetTag(const std::string& tag) {
  auto it = assetTagMap.find(tag);
  if (it == assetTagMap.end()) return;
  // The set is moved out and its entry erased before any Release, so the loop does not depend on
  // the map staying unchanged.
  std::set<std::shared_ptr<CAsset>> assets = std::move(it->second);
  assetTagMap.erase(it);
  for (const auto& asset : assets) {
    if (!asset) {
      LOG::Error("CAsset为空:" + tag, true);
      continue;
    }
    asset->Release(tag, true);
  }
}

// A finished task is erased and the next one slides into its index. For example, 400 ms of
// updates, a 900 ms callback and 100 ms more count as 500 ms, under the 1001 budget.
void ABMgr::PumpTasks() {
  double start = NowMs();
  double charged = 0;
  std::size_t index = 0;
  while (index < abAsyncLoadList.size()) {
    // This copy keeps the task alive after the erase, for DoneInvoke and the log text.
    std::shared_ptr<AbTask> task = abAsyncLoadList[index];
    if (task->Update()) {
      ++index;
    } else if (task->IsDone(true)) {
      // Erased before its callback runs, so a callback that queues more loads finds the list
      // already consistent.
      abAsyncLoadList.erase(abAsyncLoadList.begin() + static_cast<std::ptrdiff_t>(index));
      // Callbacks are not charged to the budget.
      charged += NowMs() - start;
      task->DoneInvoke();
      start = NowMs();
    }
    const double used = charged + (NowMs() - start);
    if (used >= kPumpBudgetMs) {
      LOG::Error("加载时间过长:index=" + std::to_string(index) + " use time=" +
                     std::to_string(static_cast<long long>(used)) + "ms,op = " + task->ToString(),
                 false);
      return;
    }
  }
}

// ABSystem

AbUISystem& ABSystem::ui() { return *UiSlot(); }

void ABSystem::ResetForTesting() {
  UiSlot() = std::make_unique<AbUISystem>();
  AbTask::cur_bundle_async_num = 0;
  AbTask::cur_asset_async_num = 0;
}

void ABSystem::Awake() {
  // Runs Init as well, so ABSystem::Instance() is not yet set during Init.
  ABMgr::Awake();
  s_instance = this;
}

void ABSystem::OnDestroy() {
  ABMgr::OnDestroy();
  if (s_instance == this) s_instance = nullptr;
}

void ABSystem::Update() {
  if (engine::Time::frameCount() % 6 != 0) PumpTasks();
}

void ABSystem::FixedUpdate() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // lastProcessTime starts at 0, so the first sweep comes once real time reaches 5 s.
  if (now - lastProcessTime < 5.0) return;
  lastProcessTime = now;
  ui().bundle.FixedUpdate();
}

void ABSystem::GC() {
  // Ignores the 5 s spacing and leaves lastProcessTime alone, so the timed sweep keeps its
  // schedule.
  ui().bundle.FixedUpdate();
  // The engine keeps no unused-asset store of its own to purge, and memory is reference
  // counted, so the sweep is the whole collection here.
}

std::shared_ptr<const AbObject> ABSystem::LoadAssetInEditor(const std::string&, EngineType) { return nullptr; }

std::shared_ptr<CAsset> ABSystem::LoadAsync(const std::string& refTag, enResType resType,
                                            const std::string& strAssetName, AssetCallback finishFunc, bool isAbRes) {
  return ui().bundle.LoadAsync(refTag, resType, strAssetName, std::move(finishFunc), isAbRes);
}

std::shared_ptr<CAsset> ABSystem::LoadImme(const std::string& refTag, enResType resType,
                                           const std::string& strAssetName, bool isAbRes) {
  return ui().bundle.LoadImme(refTag, resType, strAssetName, isAbRes);
}
