#pragma once
// ABMgr and ABSystem: the resource manager component on an object of the first scene. It
// pumps the asynchronous load tasks on five frames of every six within a time budget,
// keeps the tag sets, and runs the release sweep at most every 5 s of real time.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/res/ab_object.h"
#include "content/res/ab_work.h"
#include "engine/scene/component.h"

class AbTask;
class CAsset;
class AbUISystem;

class ABMgr : public engine::Behaviour {
 public:
  // Milliseconds of a monotonic clock for the pump's budget (tests inject their own).
  static inline std::function<double()> s_clockMs;
  static constexpr double kPumpBudgetMs = 1001;

  static ABMgr* Instance() { return s_instance; }

  bool isUseAssetBundle = false;
  std::vector<std::shared_ptr<AbTask>> abAsyncLoadList;
  std::map<std::string, std::set<std::shared_ptr<CAsset>>> assetTagMap;

  ABMgr();
  ~ABMgr() override;

  void Awake() override;  // the set-up; ends with Init
  void OnDestroy() override;
  virtual void Init() {}
  virtual void GC() {}
  // Throws when the name holds a backslash.
  virtual void EditorAssertLoadAb(const std::string& assetName);
  virtual void AddAsyncList(const std::string& /*assetName*/) {}
  virtual void RemoveAsyncList(const std::string& /*assetName*/) {}
  virtual std::shared_ptr<const AbObject> LoadAssetInEditor(const std::string& assetName, EngineType type) = 0;
  virtual std::shared_ptr<CAsset> LoadAsync(const std::string& refTag, enResType resType,
                                            const std::string& strAssetName, AssetCallback finishFunc,
                                            bool isAbRes = true) = 0;
  virtual std::shared_ptr<CAsset> LoadImme(const std::string& refTag, enResType resType,
                                           const std::string& strAssetName, bool isAbRes = true) = 0;

  void AddAssetTag(const std::string& tag, const std::shared_ptr<CAsset>& asset);
  void RemoveAssetTag(const std::string& tag, const std::shared_ptr<CAsset>& asset);
  void ClearAssetTag(const std::string& tag);

  // One pass of the task pump.
  void PumpTasks();

 private:
  static inline ABMgr* s_instance = nullptr;
};

class ABSystem : public ABMgr {
 public:
  static ABSystem* Instance() { return s_instance; }
  // The one UI resource facade; its work context carries every load.
  static AbUISystem& ui();

  double lastProcessTime = 0;

  void Awake() override;
  void OnDestroy() override;
  void Init() override {}
  void Update() override;        // the pump, on frames whose count is not a multiple of 6
  void FixedUpdate() override;   // the sweep check
  void GC() override;
  std::shared_ptr<const AbObject> LoadAssetInEditor(const std::string& assetName, EngineType type) override;
  std::shared_ptr<CAsset> LoadAsync(const std::string& refTag, enResType resType, const std::string& strAssetName,
                                    AssetCallback finishFunc, bool isAbRes = true) override;
  std::shared_ptr<CAsset> LoadImme(const std::string& refTag, enResType resType, const std::string& strAssetName,
                                   bool isAbRes = true) override;

  // Tests: a fresh facade and zeroed counters.
  static void ResetForTesting();

 private:
  static inline ABSystem* s_instance = nullptr;
};
