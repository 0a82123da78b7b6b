#pragma once
// AbTask: a pooled load task, the base of the asset and bundle handles. A task with an
// error text counts as done. AbRef: a referencer, compared by content for texts and by
// identity for objects, so equal tag strings count once.

#include <compare>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "core/pool/pool_item.h"

class AbWork;
class AbResConfig;
class AbResItem;

class AbRef {
 public:
  AbRef(std::string text) : v_(std::move(text)) {}  // NOLINT: referencers convert freely
  AbRef(const char* text) : v_(std::string(text)) {}  // NOLINT
  AbRef(const void* object) : v_(object) {}           // NOLINT
  auto operator<=>(const AbRef&) const = default;
  bool operator==(const AbRef&) const = default;

 private:
  std::variant<std::string, const void*> v_;
};

class AbTask : public PoolItem {
 public:
  static constexpr int MAX_BUNDLE_ASYNC_NUM = 4;
  static inline int cur_bundle_async_num = 0;
  static constexpr int MAX_ASSET_ASYNC_NUM = 8;
  static inline int cur_asset_async_num = 0;

  AbWork* woker = nullptr;
  std::string strError;
  bool mIsDone = false;
  std::shared_ptr<AbResConfig> abConfig;
  std::shared_ptr<AbResItem> abConfigItem;

  void OnActive() override {}
  void OnDeactive() override { Clear(); }

  // One pump step; true while the task stays busy.
  virtual bool Update() = 0;
  virtual bool IsDone(bool bRecursively) = 0;
  virtual float Progress(bool bRecursively) = 0;
  virtual void Retain(const AbRef& referencer) = 0;
  virtual void Release(const AbRef& referencer, bool bRecursively) = 0;
  // Runs and drops the done callbacks; each is guarded, so one that throws is logged and
  // the others still run.
  virtual void DoneInvoke() = 0;
  virtual void Clear();
  virtual std::string ToString() const = 0;
};
