/*
 * Loads a bundle archive together with its dependencies and shares it among the assets and bundles
 * that retain it. Get returns the cached handle for a stored file name or starts a new one, which
 * InitBundle caches before dependencies are followed. An immediate start reads the file in place;
 * an asynchronous one is driven by Update, which limits how many files load at once through a
 * static slot count. When the last referencer goes, the row is queued and AbWork's sweep unloads
 * the archive.
 */
#include "content/res/c_bundle.h"

#include <chrono>
#include <exception>
#include <stdexcept>

#include "content/bundle/ab_res_config.h"
#include "content/bundle/ab_utility.h"
#include "content/bundle/asset_bundle.h"
#include "content/loader/ab_loader.h"
#include "content/res/ab_mgr.h"
#include "core/log/log.h"
#include "core/pool/class_pool.h"

CBundle::CBundle() = default;
// A handle destroyed in mid-load must give its slot back, or the static count would stay too high
// and hold up other bundles.
CBundle::~CBundle() { FreeSlot(); }

const std::string& CBundle::filename() const {
  // A static empty string, so the returned reference stays valid when there is no row.
  static const std::string none;
  return abConfigItem ? abConfigItem->filename : none;
}

// Takes no hold for the caller, who has to Retain the result. Null when the row or the context is
// missing.
std::shared_ptr<CBundle> CBundle::Get(AbWork* context, const std::shared_ptr<AbResItem>& row, bool isLoadImme) {
  if (!row || !context) return nullptr;
  if (auto it = context->bundleCache.find(row->fileHashName); it != context->bundleCache.end()) return it->second;
  // Checked before a handle is taken, so a refused request leaves no handle behind.
  if (isLoadImme && AbUtility::loadType != enLoadType::eFile)
    throw std::runtime_error("Web AssetBundle不支持即时加载,缺少预加载资源:" + row->filename);
  std::shared_ptr<CBundle> bundle = ClassPool<CBundle>::Pop();
  std::shared_ptr<AbResConfig> config = row->config.lock();
  // The row refers to its manifest weakly; once that is gone, the context's own manifest serves.
  if (!config) config = context->resConfig;
  if (isLoadImme) {
    try {
      bundle->InitImmeBundle(context, config, row, false);
    } catch (...) {
      // A dependency that cannot load at once: undo this bundle completely.
      context->bundleCache.erase(row->fileHashName);
      // The list holds just the dependencies retained before the throw, and they were retained
      // under this same file name.
      for (const auto& dep : bundle->dependencyList) dep->Release(row->filename, false);
      bundle->PushToPool();
      throw;
    }
  } else {
    bundle->InitAsyncBundle(context, config, row, false);
  }
  return bundle;
}

void CBundle::InitBundle(AbWork* context, std::shared_ptr<AbResConfig> config, std::shared_ptr<AbResItem> row,
                         bool isLoadImme, bool) {
  woker = context;
  IsLoadImme = isLoadImme;
  abConfig = std::move(config);
  abConfigItem = std::move(row);
  // Cached before the dependencies load, so a cycle ends: if A needs B and B needs A, B's look-up
  // finds A here instead of starting it again.
  context->bundleCache[abConfigItem->fileHashName] =
      std::static_pointer_cast<CBundle>(shared_from_this());
}

void CBundle::InitImmeBundle(AbWork* context, std::shared_ptr<AbResConfig> config, std::shared_ptr<AbResItem> row,
                             bool isEncrypt) {
  const auto start = std::chrono::steady_clock::now();
  // Set up front so that an asynchronous bundle depending on this one does not wait for it.
  m_IsAsyncComplete = true;
  InitBundle(context, config, row, true, isEncrypt);
  LoadDependency(context, config, row, true);
  ABLoader_File file;
  file.Load(abConfigItem);
  file.IsDone();
  assetbundle = file.GetAssetBundle(strError);
  // A leftover text would make a good load look failed, as strError marks an error.
  if (assetbundle) strError.clear();
  OnLoadFinish();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  if (ms > 500) LOG::Error("加载ab文件时间过长:" + std::to_string(ms) + "ms,filename=" + filename(), false);
}

void CBundle::InitAsyncBundle(AbWork* context, std::shared_ptr<AbResConfig> config, std::shared_ptr<AbResItem> row,
                              bool isEncrypt) {
  InitBundle(context, config, row, false, isEncrypt);
  auto& list = ABMgr::Instance()->abAsyncLoadList;
  // Each new bundle goes to the front, dependencies after their owner: A with new dependencies B
  // and C gives the order C, B, A, so dependencies are pumped ahead of A in a front-to-back pass.
  list.insert(list.begin(), std::static_pointer_cast<AbTask>(shared_from_this()));
  LoadDependency(context, config, row, false);
}

void CBundle::LoadDependency(AbWork* context, const std::shared_ptr<AbResConfig>& config,
                             const std::shared_ptr<AbResItem>& row, bool isLoadImme) {
  if (!config) return;
  for (const auto& name : row->dependencyList) {
    std::shared_ptr<AbResItem> depRow = config->GetConfigItemByAbName(name);
    // A dependency the manifest does not list is skipped (its look-up logged it).
    std::shared_ptr<CBundle> dep = Get(context, depRow, isLoadImme);
    if (!dep) continue;
    // Held under the dependent's file name, the same name Release passes when it lets go.
    dep->Retain(row->filename);
    dependencyList.push_back(dep);
  }
}

void CBundle::FreeSlot() {
  // Update, Clear and the destructor all come through here; the flag makes sure one slot is
  // counted down once.
  if (holdsSlot_) {
    holdsSlot_ = false;
    --AbTask::cur_bundle_async_num;
  }
}

bool CBundle::Update() {
  if (IsLoadImme) return false;
  if (IsDone(true)) return false;
  if (!loader) {
    // With the limit of 4, a fifth bundle stays busy without a loader and tries again on the next
    // step.
    if (AbTask::cur_bundle_async_num >= MAX_BUNDLE_ASYNC_NUM) return true;
    ++AbTask::cur_bundle_async_num;
    holdsSlot_ = true;
    switch (AbUtility::loadType) {
      case enLoadType::eFile: loader = std::make_unique<ABLoader_File>(); break;
      case enLoadType::eWWW: loader = std::make_unique<ABLoader_WWW>(); break;
      case enLoadType::eWeb: loader = std::make_unique<ABLoader_Web>(); break;
    }
    loader->Load(abConfigItem);
  }
  if (!loader->IsDone()) return true;
  // The slot is freed as soon as the bundle's own file is in, before waiting for dependencies.
  // Otherwise four waiting bundles could hold all slots while their dependencies never got one.
  if (!m_IsAsyncComplete) {
    m_IsAsyncComplete = true;
    FreeSlot();
  }
  // Waits for the dependencies' files, not for their mIsDone, so two bundles that need each other
  // can both finish.
  for (const auto& dep : dependencyList)
    if (!dep->m_IsAsyncComplete) return true;
  std::string error;
  assetbundle = loader->GetAssetBundle(error);
  // A failure without a text gets a fixed one, so strError is not empty when the archive is
  // missing.
  strError = assetbundle ? std::string() : (error.empty() ? std::string("加载bundle为空") : error);
  loader.reset();
  OnLoadFinish();
  // Still true on the finishing step; the next call sees IsDone and returns false.
  return true;
}

void CBundle::OnLoadFinish() {
  mIsDone = true;
  if (!assetbundle) {
    LOG::Error("加载bundle失败:" + strError + "\n" + (abConfigItem ? abConfigItem->abFilePath() : std::string()) +
                   "|" + filename(),
               true);
  }
}

bool CBundle::IsDone(bool) {
  // An immediate bundle has finished its whole load inside Get.
  if (IsLoadImme) return true;
  return mIsDone || !strError.empty();
}

float CBundle::Progress(bool bRecursively) {
  if (IsLoadImme) return 1.0f;
  if (IsDone(true)) return 1.0f;
  if (!loader) return 0.0f;
  float p = loader->GetProgress();
  if (!bRecursively) return p;
  // Averages the bundle with its direct dependencies: 0.5 of its own with dependencies at 1.0 and
  // 0.0 gives 1.5 / 3 = 0.5. Passing false stops at one level, so a cycle cannot recurse.
  for (const auto& dep : dependencyList) p += dep->Progress(false);
  return p / static_cast<float>(dependencyList.size() + 1);
}

void CBundle::Retain(const AbRef& referencer) { mReferenceSet.insert(referencer); }

void CBundle::Release(const AbRef& referencer, bool bRecursively) {
  mReferenceSet.erase(referencer);
  if (!woker || !mReferenceSet.empty()) return;
  if (bRecursively)
    for (const auto& dep : dependencyList) dep->Release(filename(), false);
  // The row is queued, not freed: the sweep skips it if someone has retained the bundle by then.
  if (abConfigItem) woker->removeBundleKeys.push_back(abConfigItem);
}

void CBundle::AddCall(BundleCallback callback) {
  if (!callback) return;
  // A finished bundle runs the callback right here, before AddCall returns.
  if (IsDone(true)) {
    try {
      callback(std::static_pointer_cast<CBundle>(shared_from_this()));
    } catch (const std::exception& e) {
      LOG::Error("bundle回调异常:" + ToString() + ": " + e.what(), true);
    }
    return;
  }
  onDoneCallback.push_back(std::move(callback));
}

void CBundle::DoneInvoke() {
  // Taken out first, so a nested DoneInvoke finds no calls left to repeat.
  std::vector<BundleCallback> calls = std::move(onDoneCallback);
  onDoneCallback.clear();
  auto self = std::static_pointer_cast<CBundle>(shared_from_this());
  for (auto& call : calls) {
    try {
      call(self);
    } catch (const std::exception& e) {
      LOG::Error("bundle回调异常:" + ToString() + ": " + e.what(), true);
    } catch (...) {
      LOG::Error("bundle回调异常:" + ToString(), true);
    }
  }
}

void CBundle::Unload(bool) {
  if (assetbundle) {
    // Objects taken from the bundle own their data, so both forms free only the archive.
    assetbundle->Unload();
    assetbundle.reset();
    return;
  }
  LOG::Error((IsDone(true) ? "ab已经释放过:" : "未加载完释放:") + filename(), true);
}

void CBundle::Clear() {
  // A handle recycled in mid-load may still own a slot, which its next loan must not inherit.
  FreeSlot();
  AbTask::Clear();
  IsLoadImme = false;
  assetbundle.reset();
  // Forgets the pointers without releasing them; holds on dependencies have to be given back
  // earlier, as Get does when a start fails.
  dependencyList.clear();
  m_IsAsyncComplete = false;
  loader.reset();
  mReferenceSet.clear();
  onDoneCallback.clear();
}

std::string CBundle::ToString() const { return "[CBundle]" + filename(); }

void SceneBundleView::AddCall(std::function<void()> onLoaded) {
  if (!onLoaded) return;
  // The wrapper owns the caller's function and drops the bundle argument, so scene code sees no
  // CBundle.
  bundle_->AddCall([fn = std::move(onLoaded)](const std::shared_ptr<CBundle>&) { fn(); });
}
bool SceneBundleView::IsDone(bool r) { return bundle_->IsDone(r); }
float SceneBundleView::Progress(bool r) { return bundle_->Progress(r); }
