#pragma once
// CBundle: the handle of one asset bundle, pooled. It is held by the keys of the assets
// read from it, the names of the bundles that need it and preload owners; it holds the
// bundles it depends on.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/res/ab_task.h"
#include "content/res/ab_work.h"
#include "core/state/scene_loader.h"

class ABLoader;
class AssetBundle;

class CBundle : public AbTask {
 public:
  CBundle();
  ~CBundle() override;

  bool IsLoadImme = false;
  std::shared_ptr<AssetBundle> assetbundle;
  std::vector<std::shared_ptr<CBundle>> dependencyList;
  bool m_IsAsyncComplete = false;
  std::unique_ptr<ABLoader> loader;
  std::set<AbRef> mReferenceSet;
  std::vector<BundleCallback> onDoneCallback;

  // The cached handle of the row's bundle, or a new one started in the mode asked for.
  // An immediate bundle that is not cached throws std::runtime_error unless bundles load
  // from files.
  static std::shared_ptr<CBundle> Get(AbWork* context, const std::shared_ptr<AbResItem>& abConfigItem, bool isLoadImme);

  void InitBundle(AbWork* context, std::shared_ptr<AbResConfig> abConfig, std::shared_ptr<AbResItem> abConfigItem,
                  bool isLoadImme, bool isEncrypt);
  void InitImmeBundle(AbWork* context, std::shared_ptr<AbResConfig> abConfig, std::shared_ptr<AbResItem> abConfigItem,
                      bool isEncrypt);
  void InitAsyncBundle(AbWork* context, std::shared_ptr<AbResConfig> abConfig, std::shared_ptr<AbResItem> abConfigItem,
                       bool isEncrypt);
  void LoadDependency(AbWork* context, const std::shared_ptr<AbResConfig>& abConfig,
                      const std::shared_ptr<AbResItem>& abConfigItem, bool isLoadImme);

  bool Update() override;
  bool IsDone(bool bRecursively) override;
  float Progress(bool bRecursively) override;
  void Retain(const AbRef& referencer) override;
  void Release(const AbRef& referencer, bool bRecursively) override;
  void AddCall(BundleCallback callback);
  void DoneInvoke() override;
  void Clear() override;
  void Unload(bool unloadAllLoadedObjects);
  std::string ToString() const override;
  int retainCount() const { return static_cast<int>(mReferenceSet.size()); }
  const std::string& filename() const;

 private:
  void OnLoadFinish();
  void FreeSlot();
  bool holdsSlot_ = false;
};

// The scene loader's view of a bundle handle (kept apart so the pooled handle needs no
// second base).
class SceneBundleView : public UniGameLib::ISceneBundle {
 public:
  explicit SceneBundleView(std::shared_ptr<CBundle> bundle) : bundle_(std::move(bundle)) {}
  void AddCall(std::function<void()> onLoaded) override;
  bool IsDone(bool bRecursively) override;
  float Progress(bool bRecursively) override;

 private:
  std::shared_ptr<CBundle> bundle_;
};
