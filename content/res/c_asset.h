#pragma once
// CAsset: the handle of one loaded asset, pooled. It stays alive while its referencer set
// is not empty; when the set empties it queues its key for the context's sweep and lets go
// of its bundle.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/res/ab_object.h"
#include "content/res/ab_task.h"
#include "content/res/ab_work.h"
#include "content/res/res_type.h"

class AssetLoader;
class CBundle;

namespace engine {
class SceneObject;
}

class CAsset : public AbTask {
 public:
  CAsset();
  ~CAsset() override;

  std::string key;
  enResType m_resType = enResType::eInvalid;
  std::string assetName;
  bool isAbRes = false;
  bool IsLoadImme = false;
  std::shared_ptr<CBundle> bundle;
  std::unique_ptr<AssetLoader> loader;
  std::shared_ptr<const AbObject> resObject;
  bool mIsDisposed = false;
  std::set<AbRef> mReferenceSet;
  std::vector<AssetCallback> onDoneCallback;

  void InitAsset(const std::string& key, enResType resType, const std::string& assetName, AbWork* context,
                 std::shared_ptr<AbResConfig> abConfig, std::shared_ptr<AbResItem> abConfigItem, bool isAbRes,
                 bool isLoadImme);
  void InitImmeAsset(const std::string& key, enResType resType, const std::string& assetName, AbWork* context,
                     std::shared_ptr<AbResConfig> abConfig, std::shared_ptr<AbResItem> abConfigItem, bool isAbRes);
  void InitAsyncAsset(const std::string& key, enResType resType, const std::string& assetName, AbWork* context,
                      std::shared_ptr<AbResConfig> abConfig, std::shared_ptr<AbResItem> abConfigItem, bool isAB);

  bool Update() override;
  bool IsDone(bool bRecursively) override;
  float Progress(bool bRecursively) override;
  void Retain(const AbRef& referencer) override;
  void Release(const AbRef& referencer, bool bRecursively) override;
  void AddCall(AssetCallback callback);
  void DoneInvoke() override;
  void Clear() override;
  void Dispose();
  std::string ToString() const override;
  int retainCount() const { return static_cast<int>(mReferenceSet.size()); }

  // Typed views: the object when it is of that engine type, else null.
  std::shared_ptr<const engine::Template> resPrefab() const;
  std::shared_ptr<engine::Sprite> resSprite() const;
  std::shared_ptr<engine::Texture> resTexture2D() const;
  std::shared_ptr<const std::string> resTextAsset() const;
  std::shared_ptr<const std::string> resAudioClip() const;
  std::shared_ptr<const std::string> resScriptableObject() const;
  // A new instance of the template without parent; null when the object is no template.
  engine::SceneObject* Instantiate() const;

  // Lets go of the bundle after a failed immediate start (the load is being undone).
  void DropBundle();

 private:
  void OnLoadFinish();
  std::shared_ptr<CAsset> Self();
  std::uint32_t bundleSeq_ = 0;     // the bundle's loan when it was taken
  bool bundleReleased_ = false;     // the bundle was let go when the set emptied
};
