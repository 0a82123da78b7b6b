#pragma once
// Items lent by the per-type item pools. Every loan stamps a using sequence on the item
// (0 while it is not lent), so whoever keeps an item can tell through a PoolItemHandle
// whether it has since gone back to its pool and been lent to somebody else.
//
// Items live in std::shared_ptr: a pool keeps its idle items, whoever borrowed one keeps
// it while lent. An item knows its pool only weakly, since a pool may be destroyed while
// some of its items are still out.

#include <cstdint>
#include <memory>
#include <string>

class IPool;

class IPoolItem {
 public:
  virtual ~IPoolItem() = default;
  virtual void SetPoolHolder(std::weak_ptr<IPool> holder) = 0;
  virtual std::uint32_t GetUsingSeq() const = 0;
  virtual void SetUsingSeq(std::uint32_t seq) = 0;
  virtual void OnActive() = 0;
  virtual void OnDeactive() = 0;
};

class IPool {
 public:
  virtual ~IPool() = default;
  virtual std::shared_ptr<IPoolItem> PopItem() = 0;
  virtual void PushItem(const std::shared_ptr<IPoolItem>& item) = 0;
};

class PoolItem : public IPoolItem, public std::enable_shared_from_this<PoolItem> {
 public:
  void SetPoolHolder(std::weak_ptr<IPool> holder) override { m_pool = std::move(holder); }
  std::uint32_t GetUsingSeq() const override { return m_UsingSeq; }
  void SetUsingSeq(std::uint32_t seq) override { m_UsingSeq = seq; }

  // Gives the item back to the pool that lent it. An item with no holder (never lent, or
  // already back) is left alone. When that pool has been destroyed in the meantime the
  // item ends its loan without a pool (see RetireOrphanItem).
  void PushToPool();

 protected:
  std::uint32_t m_UsingSeq = 0;
  std::weak_ptr<IPool> m_pool;
};

// An item given back while its type has no pool: it ends its loan (OnDeactive, sequence 0,
// no holder, so every handle on it reads invalid) and is kept by nobody; the misuse is
// logged as an error naming the type.
void RetireOrphanItem(IPoolItem& item, const std::string& typeName);
